// A PNG of a few bytes can state sizes far beyond itself: a chunk of hundreds of megabytes, or
// an image of 8192 x 8192 pixels. The loader must refuse such a file without taking memory for
// what it states, and still load the most compressed real images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/memory.h"
#include "tests/platform/pngbytes.h"
#include "tests/platform/testfiles.h"

namespace pondfall {
namespace {

const std::string data = PONDFALL_PLATFORM_TESTDATA;
constexpr long allowedgrowthkb = 64 * 1024;  // far below the 256 MiB either file states

// The peak from here on: lowered to the present size where the system can, so that each case
// measures only its own load; elsewhere only a load that passes the earlier peak is seen, which
// a refused file's stated size would.
long resetpeakresidentkb() {
  resetpeakresident();
  return peakresidentkb();
}

struct StatedFile {
  const char* name;
  const char* reason;
};

// Both are the PNG fuzzer's finds, cut down. hugetextchunk: signature, IHDR, then a tEXt chunk that
// states 256 MiB and ends after 8 bytes. hugeimage: an 8192 x 8192 grey image whose pixel data
// is 4 rows of zeros.
const StatedFile statedfiles[] = {
    {"hugetextchunk.png", "file is truncated"},
    {"hugeimage.png", "file is too small for a 8192 x 8192 image"},
};

TEST(StatedSize, FilesAreRefusedWithoutTheirMemory) {
  for (const StatedFile& file : statedfiles) {
    SCOPED_TRACE(file.name);
    const std::string path = data + "/" + file.name;
    ASSERT_TRUE(testfiles::present(path));
    const long before = resetpeakresidentkb();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadimage(path, -1), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), path + ": " + file.reason + "\n");
    EXPECT_LT(peakresidentkb() - before, allowedgrowthkb);
  }
}

// Each chunk type that libpng reads into memory whole, in the place of the tEXt chunk.
TEST(StatedSize, HugeChunksOfEveryStoredTypeAreRefusedWithoutTheirMemory) {
  constexpr std::size_t chunktypeat = 8 + 25 + 4;  // signature, IHDR chunk, length
  const std::vector<std::uint8_t> file = testfiles::readfile(data + "/hugetextchunk.png");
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

// Zeros compress about 1028 times, close to deflate's limit of 1032, on which the size check
// rests: such an image is as small as a real file gets, and must load.
TEST(StatedSize, MostCompressedImageLoads) {
  const pngtest::Bytes bytes = pngtest::makepng(2048, 2048, 0, {});
  ASSERT_LT(bytes.size() * 1000, 2048u * 2049u);
  const ImageHandle image = decodeimage(bytes.data(), bytes.size(), "zeros.png", 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2048);
  EXPECT_EQ(image->height, 2048);
}

}  // namespace
}  // namespace pondfall
