#!/usr/bin/env bash
# Runs a Windows program under wine for the tests, in the wine prefix PREFIX (a folder of the
# build), with wine's own diagnostics off and its sound drivers left unloaded: the tests expect
# no sound device, and wine's ALSA and Pulse drivers would print lines of their own. The .NET
# and HTML engines are not installed into a new prefix (a dialog would ask for them).
#
#   tests/windows/run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# Wine names files on the Unix side in the locale's character set: a UTF-8 one, whatever the
# machine's, keeps é and 池 in a name as they are.
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="winealsa.drv,winepulse.drv,mscoree,mshtml="
exec wine "$@"
