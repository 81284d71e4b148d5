// Files. Every file the programs read is opened here, so that each is checked the same way and
// a bad one is refused with the same one-line reasons, whoever reads it; files written are
// opened here too. Paths are UTF-8 on every system (on Windows they are opened by their wide
// names, so any letter works).
//
//   std::string error;
//   OpenFile file = openforreading(path, Readable::regular, size, error);
//   if (!file) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace pondfall {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// What a reader takes: regular files only, or pipes too (a shell's `<(...)` hands one over by
// a path). A folder or a device is never read.
enum class Readable { regular, regularorpipe };

// Opens `path` for reading, in binary mode. The open never waits for a FIFO's writer, so a
// FIFO left without one reads as empty instead of hanging. `size` is a regular file's size in
// bytes, 0 for a pipe. On failure returns nullptr with the reason in `error`: the system's
// ("No such file or directory"), "is a directory", or "not a regular file" ("not a regular
// file or pipe" where pipes are taken).
OpenFile openforreading(const std::string& path, Readable kind, std::size_t& size,
                        std::string& error);

// Opens `path` for writing, emptied, in binary mode, so that what is written is the same bytes
// on every system. On failure returns nullptr with the system's reason in `error` ("Is a
// directory" for a folder, on Windows too).
OpenFile openforwriting(const std::string& path, std::string& error);
// The same, but what is written goes after what the file already holds.
OpenFile openforappending(const std::string& path, std::string& error);

// Reads the whole of `path` (or of standard input, for "-") into `bytes`, refusing more than
// `maxbytes` with "larger than N MiB" before reading past the limit.
bool readwholefile(const std::string& path, Readable kind, std::size_t maxbytes,
                   std::string& bytes, std::string& error);

// The path named by UTF-8 text, whatever the system's own encoding of names, and back.
std::filesystem::path pathfromutf8(const std::string& text);
std::string utf8frompath(const std::filesystem::path& path);

// Makes a new, empty folder under the system's temporary folder, named `stem` and a random
// suffix. Returns an empty path, with the reason in `error`, when none can be made.
std::filesystem::path newtemporaryfolder(const std::string& stem, std::string& error);

// The device that swallows what is written to it.
#ifdef _WIN32
inline constexpr const char* nulldevice = "NUL";
#else
inline constexpr const char* nulldevice = "/dev/null";
#endif

// Standard error sent to the null device while one of these lives, then restored; for
// libraries that print lines of their own where the program prints one.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved;
};

}  // namespace pondfall
