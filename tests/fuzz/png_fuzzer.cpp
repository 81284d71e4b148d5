// Fuzzes the PNG loader. Every input goes through decodeimage, the decoder that loadimage (the
// game's call) shares: the two differ only in where the bytes come from. One input in sixteen
// also goes through loadimage from a file, and the two must agree. A loaded image must be as
// large as it says.
//
// libpng refuses a chunk whose checksum is wrong, so most blind changes would end at the first
// chunk. The mutator therefore rewrites the checksums after most changes, which lets the changes
// reach the decoder; one change in eight keeps them as they fall, for the refusal paths.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image.h"
#include "tests/fuzz/memoryfile.h"

namespace pondfall::fuzz {
namespace {

MemoryFile pngfile;

bool same(const ImageHandle& a, const ImageHandle& b) {
  if (!a || !b) return !a && !b;
  return a->width == b->width && a->height == b->height && a->rgba == b->rgba &&
         a->filtered == b->filtered && a->anchorx == b->anchorx && a->anchory == b->anchory;
}

bool wellformed(const Image& image) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  return image.width > 0 && image.height > 0 && image.rgba.size() == width * height * 4;
}

std::uint32_t bigendian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Walks the chunks after the signature and stores each one's checksum, up to the first chunk
// that runs past the end.
void fixchecksums(std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t signature = 8, framing = 12;  // length, type, checksum
  std::size_t at = signature;
  while (at + framing <= size) {
    const std::size_t length = bigendian(bytes + at);
    if (length > size - at - framing) return;
    const std::uint8_t* typed = bytes + at + 4;
    const auto crc = static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(4 + length)));
    std::uint8_t* stored = bytes + at + 8 + length;
    for (int i = 0; i < 4; ++i) stored[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += framing + length;
  }
}

}  // namespace
}  // namespace pondfall::fuzz

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxsize);

// The loader's line for every refused input would bury libFuzzer's own output. libFuzzer's
// -close_fd_mask=2 discards the program's stderr yet keeps its own lines and the sanitizers'
// reports, which a plain redirection of stderr here would lose too. It goes in as the first
// flag, so that one given on the command line (-close_fd_mask=0 to see the lines) wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char quiet[] = "-close_fd_mask=2";
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc + 1);  // with the closing null
  arguments.insert(arguments.begin() + 1, quiet);
  *argc += 1;
  *argv = arguments.data();
  pondfall::fuzz::pngfile = pondfall::fuzz::makememoryfile("fuzz.png");
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxsize, unsigned seed) {
  size = LLVMFuzzerMutate(data, size, maxsize);
  if (seed % 8 != 0) pondfall::fuzz::fixchecksums(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pondfall;
  using namespace pondfall::fuzz;
  const ImageHandle image = decodeimage(data, size, "fuzz.png", -1);
  if (image && !wellformed(*image)) std::abort();
  if (throughfile(data, size)) {
    fill(pngfile, data, size);
    if (!same(loadimage(pngfile.path, -1), image)) std::abort();
  }
  return 0;
}
