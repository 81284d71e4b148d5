// Standard input and output in binary mode before main runs, so that a dump or a scenario
// passed through them is the same bytes as on every other system: the C runtime would turn each
// "\n" written into "\r\n" and drop each "\r" read.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

[[maybe_unused]] const bool binary = [] {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  return true;
}();

}  // namespace
