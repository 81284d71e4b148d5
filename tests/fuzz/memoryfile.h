// A file held in memory, handed to the loaders by its /proc/self/fd path just as the programs
// hand them a file on disk. Nothing lands on disk, and parallel fuzzing jobs share nothing.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pondfall::fuzz {

struct MemoryFile {
  int fd = -1;
  std::string path;
};

// A fuzzer without its file cannot test anything, so failing here ends the run.
inline MemoryFile makememoryfile(const char* name) {
  MemoryFile file;
  file.fd = memfd_create(name, MFD_CLOEXEC);
  if (file.fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  file.path = "/proc/self/fd/" + std::to_string(file.fd);
  return file;
}

inline void fill(const MemoryFile& file, const std::uint8_t* bytes, std::size_t size) {
  if (ftruncate(file.fd, 0) != 0 ||
      (size > 0 && pwrite(file.fd, bytes, size, 0) != static_cast<ssize_t>(size))) {
    std::perror("writing the memory file");
    std::abort();
  }
}

// Going through a file costs far more than the parsing itself, so one input in sixteen takes
// that path. The choice hangs on the bytes alone,
// so that an input run again goes the same way.
inline bool throughfile(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash % 16 == 0;
}

}  // namespace pondfall::fuzz
