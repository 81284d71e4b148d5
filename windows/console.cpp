// The game is a windowed program, so started from Explorer it opens no console. Started from a
// console (cmd.exe, PowerShell), its one-line messages and the final dump of --record belong in
// that console: it attaches to it before main runs. A stream the shell already redirected (to a
// file, a pipe) keeps its handle, so `> file` still captures it.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

bool redirected(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

[[maybe_unused]] const bool attached = [] {
  const bool out = redirected(STD_OUTPUT_HANDLE);
  const bool err = redirected(STD_ERROR_HANDLE);
  if ((out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  // Binary like every program's standard output, so a dump is the same bytes everywhere.
  if (!out && std::freopen("CONOUT$", "w", stdout)) ::_setmode(::_fileno(stdout), _O_BINARY);
  if (!err) std::freopen("CONOUT$", "w", stderr);
  return true;
}();

}  // namespace
