// A PNG of a few bytes can state an ancillary chunk of hundreds of megabytes. The loader must
// refuse it as truncated without taking memory for the stated length, which libpng did for
// text and calibration chunks before the loader stopped keeping them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"

namespace pondfall {
namespace {

// A fuzzer's find, cut down: signature, IHDR, then a tEXt chunk that states 256 MiB and ends
// after 8 bytes.
const std::string hugetextchunk = PONDFALL_PLATFORM_TESTDATA "/hugetextchunk.png";
constexpr std::size_t chunktypeat = 8 + 25 + 4;  // signature, IHDR chunk, length
constexpr long allowedgrowthkb = 64 * 1024;      // far below the stated 256 MiB

long peakresidentkb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Linux lowers the peak to the present size, so that each case measures only its own load.
long resetpeakresidentkb() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return peakresidentkb();
}

std::vector<std::uint8_t> readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HugeChunk, FileIsRefusedAsTruncatedWithoutItsMemory) {
  const long before = resetpeakresidentkb();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(loadimage(hugetextchunk, -1), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), hugetextchunk + ": file is truncated\n");
  EXPECT_LT(peakresidentkb() - before, allowedgrowthkb);
}

// Each chunk type that libpng reads into memory whole, in the same file.
TEST(HugeChunk, EveryStoredTypeIsRefusedWithoutItsMemory) {
  const std::vector<std::uint8_t> file = readfile(hugetextchunk);
  ASSERT_GT(file.size(), chunktypeat + 4);
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "iCCP", "eXIf"}) {
    SCOPED_TRACE(type);
    std::vector<std::uint8_t> bytes = file;
    std::copy(type, type + 4, bytes.begin() + chunktypeat);
    const long before = resetpeakresidentkb();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(decodeimage(bytes.data(), bytes.size(), "huge.png", -1), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "huge.png: file is truncated\n");
    EXPECT_LT(peakresidentkb() - before, allowedgrowthkb);
  }
}

}  // namespace
}  // namespace pondfall
