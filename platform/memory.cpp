/*
 * Asks the operating system and the C library how much memory this process uses, with one set of
 * functions for Windows and one for other systems. Each call takes a fresh reading, and the
 * resident figures turn a failed query into -1.
 */
#include "platform/memory.h"

#ifdef _WIN32
#include <malloc.h>
#include <windows.h>
#include <psapi.h>
#else
#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested, because a compiler without __has_feature could not parse the call in the same condition.
#define PONDFALL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PONDFALL_ASAN 1
#endif
#ifdef PONDFALL_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace pondfall {

#ifdef PONDFALL_ASAN
bool residentmeaningful() { return false; }
#else
bool residentmeaningful() { return true; }
#endif

#ifdef _WIN32

namespace {
PROCESS_MEMORY_COUNTERS counters() {
  PROCESS_MEMORY_COUNTERS info{};
  // A cb of 0 tells both callers that the query failed.
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &info, sizeof info)) info.cb = 0;
  return info;
}
}  // namespace

long residentkb() {
  const PROCESS_MEMORY_COUNTERS info = counters();
  return info.cb ? static_cast<long>(info.WorkingSetSize / 1024) : -1;
}

long peakresidentkb() {
  const PROCESS_MEMORY_COUNTERS info = counters();
  return info.cb ? static_cast<long>(info.PeakWorkingSetSize / 1024) : -1;
}

void resetpeakresident() {}

long long heapinuse() {
  long long bytes = 0;
  // A zeroed entry makes _heapwalk start at the first block.
  _HEAPINFO entry{};
  while (::_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) bytes += static_cast<long long>(entry._size);
  }
  return bytes;
}

#else

long residentkb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matches only at the line's start; "VmRSS:   5120 kB" gives 5120, as strtol skips the blanks
    // and stops before the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

long peakresidentkb() {
  rusage usage{};
  return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

void resetpeakresident() { std::ofstream("/proc/self/clear_refs") << "5"; }

long long heapinuse() {
#if defined(PONDFALL_ASAN)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 info = ::mallinfo2();
  // Large blocks that glibc maps separately are counted in hblkhd, not in uordblks.
  return static_cast<long long>(info.uordblks + info.hblkhd);
#else
  return -1;  // a C library without glibc's heap figures (WebAssembly's)
#endif
}

#endif

}  // namespace pondfall
