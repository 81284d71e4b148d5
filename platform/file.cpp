/*
 * Opens files by UTF-8 path, reads them or standard input whole up to a limit, makes temporary
 * folders, and silences standard error for the life of an object. To read, a path is opened first
 * and its kind checked on the open descriptor, so the check describes the very file that is read
 * even if the path changes meanwhile. Failures come back as a short reason without the path.
 * Platform differences stay in the small helpers at the top.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace pondfall {

namespace {

#ifdef _WIN32
using FileInfo = struct _stat64;
int infoof(int fd, FileInfo& info) { return ::_fstat64(fd, &info); }
int duplicate(int fd) { return ::_dup(fd); }
int duplicateonto(int fd, int onto) { return ::_dup2(fd, onto); }
int closefd(int fd) { return ::_close(fd); }
int opennull() { return ::_open(nulldevice, _O_WRONLY); }
constexpr int standardinput = 0;
constexpr int standarderror = 2;
#else
using FileInfo = struct stat;
int infoof(int fd, FileInfo& info) { return ::fstat(fd, &info); }
int duplicate(int fd) { return ::dup(fd); }
int duplicateonto(int fd, int onto) { return ::dup2(fd, onto); }
int closefd(int fd) { return ::close(fd); }
// The close-on-exec flag is not copied by dup2, so a child process still has a standard error.
int opennull() { return ::open(nulldevice, O_WRONLY | O_CLOEXEC); }
constexpr int standardinput = STDIN_FILENO;
constexpr int standarderror = STDERR_FILENO;
#endif

// The kind of an open descriptor, or the reason it is not one the reader takes.
const char* refusal(const FileInfo& info, Readable kind) {
  if (S_ISDIR(info.st_mode)) return "is a directory";
  if (S_ISREG(info.st_mode)) return nullptr;
  // nullptr means accepted. A FIFO passes only for this kind; devices and sockets are refused for
  // both.
  if (kind == Readable::regularorpipe) return S_ISFIFO(info.st_mode) ? nullptr : "not a regular file or pipe";
  return "not a regular file";
}

// Windows refuses to open a folder as a file with EACCES; said as everywhere else.
bool isfolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(pathfromutf8(path), ignored);
}

// The reason a failed open gives. Taken from the open's own error before anything else runs:
// the look at the folder below may fail too and set errno to its own reason.
std::string whyrefused(int openerror, const std::string& path, const char* folderreason) {
  return openerror == EACCES && isfolder(path) ? folderreason : std::strerror(openerror);
}

#ifdef _WIN32
// No FIFOs here, so nothing can make the open wait.
int openforread(const std::string& path) {
  return ::_wopen(pathfromutf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool blockagain(int) { return true; }
std::FILE* streamof(int fd) { return ::_fdopen(fd, "rb"); }
std::FILE* openwritten(const std::string& path, bool append) {
  return ::_wfopen(pathfromutf8(path).c_str(), append ? L"ab" : L"wb");
}
#else
// Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before its kind could be
// checked.
int openforread(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
// Reading blocks again once the open is done: a pipe's writer may still be writing.
bool blockagain(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}
std::FILE* streamof(int fd) { return ::fdopen(fd, "rb"); }
std::FILE* openwritten(const std::string& path, bool append) {
  return std::fopen(path.c_str(), append ? "ab" : "wb");
}
#endif

bool readall(std::FILE* file, std::size_t maxbytes, std::string& bytes, std::string& error) {
  bytes.clear();
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // bytes never exceeds maxbytes, so the subtraction cannot wrap. With a limit of 1048576,
    // sixteen full buffers fit exactly and one byte more is refused.
    if (got > maxbytes - bytes.size()) {
      error = "larger than " + std::to_string(maxbytes >> 20) + " MiB";
      return false;
    }
    bytes.append(buffer, got);
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart. After a failure
  // bytes keeps what was read before it.
  if (std::ferror(file) != 0) {
    error = "cannot be read";
    return false;
  }
  return true;
}

// Standard input is whatever the shell gave, a terminal included; only a folder is refused.
bool readstandardinput(std::size_t maxbytes, std::string& bytes, std::string& error) {
  FileInfo info {};
  if (infoof(standardinput, info) == 0 && S_ISDIR(info.st_mode)) {
    error = "is a directory";
    return false;
  }
  return readall(stdin, maxbytes, bytes, error);
}

OpenFile openwritable(const std::string& path, bool append, std::string& error) {
  std::FILE* file = openwritten(path, append);
  // The EISDIR text makes a folder refused with EACCES read like one refused with EISDIR.
  if (!file) error = whyrefused(errno, path, std::strerror(EISDIR));
  return OpenFile(file);
}

}  // namespace

OpenFile openforreading(const std::string& path, Readable kind, std::size_t& size,
                        std::string& error) {
  size = 0;
  const int fd = openforread(path);
  if (fd < 0) {
    error = whyrefused(errno, path, "is a directory");
    return nullptr;
  }
  FileInfo info {};
  const char* reason = infoof(fd, info) != 0 ? std::strerror(errno) : refusal(info, kind);
  if (!reason && !blockagain(fd)) reason = std::strerror(errno);
  // Once made, the stream owns the descriptor and closes it; until then every failure must close
  // it here.
  std::FILE* file = reason ? nullptr : streamof(fd);
  if (!file) {
    // errno is read before closefd, which may overwrite it.
    error = reason ? reason : std::strerror(errno);
    closefd(fd);
    return nullptr;
  }
  // A pipe leaves size at 0. The size is only what the file had at opening; readall does not rely
  // on it.
  if (S_ISREG(info.st_mode)) size = static_cast<std::size_t>(info.st_size);
  return OpenFile(file);
}

OpenFile openforwriting(const std::string& path, std::string& error) {
  return openwritable(path, false, error);
}

OpenFile openforappending(const std::string& path, std::string& error) {
  return openwritable(path, true, error);
}

bool readwholefile(const std::string& path, Readable kind, std::size_t maxbytes,
                   std::string& bytes, std::string& error) {
  // The name "-" means standard input, whatever the kind asked for; a file of that name can be
  // reached as "./-".
  if (path == "-") return readstandardinput(maxbytes, bytes, error);
  std::size_t size = 0;
  const OpenFile file = openforreading(path, kind, size, error);
  return file && readall(file.get(), maxbytes, bytes, error);
}

std::filesystem::path pathfromutf8(const std::string& text) {
  // A char8_t string is taken as UTF-8 everywhere; a plain one would be read in the native narrow
  // encoding on Windows.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8frompath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path newtemporaryfolder(const std::string& stem, std::string& error) {
  std::error_code failed;
  const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
  std::random_device seed;
  std::mt19937 random(seed());
  // create_directory says false for a name already taken: another is drawn.
  for (int tries = 0; !failed && tries < 100; ++tries) {
    const std::filesystem::path folder = base / pathfromutf8(stem + "-" + std::to_string(random()));
    // Creating the folder is also the test that the name is free, so two processes cannot both get
    // it. A real error sets failed and ends the loop.
    if (std::filesystem::create_directory(folder, failed)) return folder;
  }
  error = failed ? failed.message() : "no free name";
  return {};
}

// Works on the descriptor, so it quiets the whole process, C libraries included. If either
// descriptor cannot be had, standard error stays as it was.
QuietStandardError::QuietStandardError() : saved(duplicate(standarderror)) {
  const int null = opennull();
  if (saved >= 0 && null >= 0) duplicateonto(null, standarderror);
  if (null >= 0) closefd(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved < 0) return;
  // Putting the saved copy back also closes the null device there. Nested objects must end in
  // reverse order.
  duplicateonto(saved, standarderror);
  closefd(saved);
}

}  // namespace pondfall
