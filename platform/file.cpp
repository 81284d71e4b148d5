#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pondfall {

namespace {

// The kind of an open descriptor, or the reason it is not one the reader takes.
const char* refusal(const struct stat& info, Readable kind) {
  if (S_ISDIR(info.st_mode)) return "is a directory";
  if (S_ISREG(info.st_mode)) return nullptr;
  if (kind == Readable::regularorpipe) return S_ISFIFO(info.st_mode) ? nullptr : "not a regular file or pipe";
  return "not a regular file";
}

// Reading blocks again once the open is done: a pipe's writer may still be writing.
bool blockagain(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool readall(std::FILE* file, std::size_t maxbytes, std::string& bytes, std::string& error) {
  bytes.clear();
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (got > maxbytes - bytes.size()) {
      error = "larger than " + std::to_string(maxbytes >> 20) + " MiB";
      return false;
    }
    bytes.append(buffer, got);
  }
  if (std::ferror(file) != 0) {
    error = "cannot be read";
    return false;
  }
  return true;
}

// Standard input is whatever the shell gave, a terminal included; only a folder is refused.
bool readstandardinput(std::size_t maxbytes, std::string& bytes, std::string& error) {
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "is a directory";
    return false;
  }
  return readall(stdin, maxbytes, bytes, error);
}

}  // namespace

OpenFile openforreading(const std::string& path, Readable kind, std::size_t& size,
                        std::string& error) {
  size = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  const char* reason = ::fstat(fd, &info) != 0 ? std::strerror(errno) : refusal(info, kind);
  if (!reason && !blockagain(fd)) reason = std::strerror(errno);
  std::FILE* file = reason ? nullptr : ::fdopen(fd, "rb");
  if (!file) {
    error = reason ? reason : std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  if (S_ISREG(info.st_mode)) size = static_cast<std::size_t>(info.st_size);
  return OpenFile(file);
}

bool readwholefile(const std::string& path, Readable kind, std::size_t maxbytes,
                   std::string& bytes, std::string& error) {
  if (path == "-") return readstandardinput(maxbytes, bytes, error);
  std::size_t size = 0;
  const OpenFile file = openforreading(path, kind, size, error);
  return file && readall(file.get(), maxbytes, bytes, error);
}

}  // namespace pondfall
