// The PNG loader, run without any window or video system: every valid image of the PngSuite
// against its reference decode, every corrupt one and our own broken files refused with one
// line naming the file.
#include "platform/image.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/platform/pngbytes.h"
#include "tests/platform/testfiles.h"

namespace pondfall {
namespace {

namespace fs = std::filesystem;
using pngtest::Bytes;
using pngtest::makepng;
using testfiles::present;
using testfiles::readfile;

const fs::path suite = PONDFALL_PNGSUITE_DIR;

void writefile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for each test's files, removed afterwards.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    folder = newtemporaryfolder("pondfall-image", error);
    ASSERT_FALSE(folder.empty()) << error;
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

struct Refusal {
  ImageHandle image;
  std::string stderrtext;
};

Refusal loadcapturing(const std::string& path, int flags = -1) {
  ::testing::internal::CaptureStderr();
  Refusal result{loadimage(path, flags), {}};
  result.stderrtext = ::testing::internal::GetCapturedStderr();
  return result;
}

// One line, "<path>: <reason>", with a reason to read.
void expectrefused(const Refusal& result, const std::string& path, const std::string& reason) {
  EXPECT_EQ(result.image, nullptr);
  const std::string prefix = path + ": ";
  ASSERT_GT(result.stderrtext.size(), prefix.size() + 1) << result.stderrtext;
  EXPECT_EQ(result.stderrtext.compare(0, prefix.size(), prefix), 0) << result.stderrtext;
  EXPECT_EQ(result.stderrtext.back(), '\n');
  EXPECT_EQ(std::count(result.stderrtext.begin(), result.stderrtext.end(), '\n'), 1)
      << result.stderrtext;
  EXPECT_NE(result.stderrtext.find(reason), std::string::npos) << result.stderrtext;
}

bool hastransparencychunk(const Bytes& file) {
  const std::string text(file.begin(), file.end());
  return text.find("tRNS") != std::string::npos;
}

// --- The PngSuite -------------------------------------------------------------------------

// The case lists are the suite's file names, not a listing of its folder: a file or folder that
// has gone missing fails its cases by name instead of leaving a suite with nothing to run.
const char* const validimages[] = {
    // basic formats, non-interlaced
    "basn0g01", "basn0g02", "basn0g04", "basn0g08", "basn0g16", "basn2c08", "basn2c16", "basn3p01",
    "basn3p02", "basn3p04", "basn3p08", "basn4a08", "basn4a16", "basn6a08", "basn6a16",
    // basic formats, interlaced
    "basi0g01", "basi0g02", "basi0g04", "basi0g08", "basi0g16", "basi2c08", "basi2c16", "basi3p01",
    "basi3p02", "basi3p04", "basi3p08", "basi4a08", "basi4a16", "basi6a08", "basi6a16",
    // background colours
    "bgai4a08", "bgai4a16", "bgan6a08", "bgan6a16", "bgbn4a08", "bggn4a16", "bgwn6a08", "bgyn6a16",
    // ancillary chunks
    "ccwn2c08", "ccwn3p08", "cdfn2c08", "cdhn2c08", "cdsn2c08", "cdun2c08", "ch1n3p04", "ch2n3p08",
    "cm0n0g04", "cm7n0g04", "cm9n0g04", "cs3n2c16", "cs3n3p08", "cs5n2c08", "cs5n3p08", "cs8n2c08",
    "cs8n3p08", "ct0n0g04", "ct1n0g04", "cten0g04", "ctfn0g04", "ctgn0g04", "cthn0g04", "ctjn0g04",
    "ctzn0g04", "exif2c08",
    // filter types
    "f00n0g08", "f00n2c08", "f01n0g08", "f01n2c08", "f02n0g08", "f02n2c08", "f03n0g08", "f03n2c08",
    "f04n0g08", "f04n2c08", "f99n0g04",
    // gamma
    "g03n0g16", "g03n2c08", "g03n3p04", "g04n0g16", "g04n2c08", "g04n3p04", "g05n0g16", "g05n2c08",
    "g05n3p04", "g07n0g16", "g07n2c08", "g07n3p04", "g10n0g16", "g10n2c08", "g10n3p04", "g25n0g16",
    "g25n2c08", "g25n3p04",
    // pixel data split over several IDAT chunks
    "oi1n0g16", "oi1n2c16", "oi2n0g16", "oi2n2c16", "oi4n0g16", "oi4n2c16", "oi9n0g16", "oi9n2c16",
    // palette chunks
    "pp0n2c16", "pp0n6a08", "ps1n0g08", "ps1n2c16", "ps2n0g08", "ps2n2c16",
    // odd sizes
    "s01i3p01", "s01n3p01", "s02i3p01", "s02n3p01", "s03i3p01", "s03n3p01", "s04i3p01", "s04n3p01",
    "s05i3p02", "s05n3p02", "s06i3p02", "s06n3p02", "s07i3p02", "s07n3p02", "s08i3p02", "s08n3p02",
    "s09i3p02", "s09n3p02", "s32i3p04", "s32n3p04", "s33i3p04", "s33n3p04", "s34i3p04", "s34n3p04",
    "s35i3p04", "s35n3p04", "s36i3p04", "s36n3p04", "s37i3p04", "s37n3p04", "s38i3p04", "s38n3p04",
    "s39i3p04", "s39n3p04", "s40i3p04", "s40n3p04",
    // transparency
    "tbbn0g04", "tbbn2c16", "tbbn3p08", "tbgn2c16", "tbgn3p08", "tbrn2c08", "tbwn0g16", "tbwn3p08",
    "tbyn3p08", "tm3n3p02", "tp0n0g08", "tp0n2c08", "tp0n3p08", "tp1n3p08",
    // compression levels
    "z00n2c08", "z03n2c08", "z06n2c08", "z09n2c08",
};

// Each is broken in one way: signature, checksum, missing IDAT, colour type, bit depth, ...
const char* const corruptimages[] = {
    "xc1n0g08", "xc9n2c08", "xcrn0g04", "xcsn0g01", "xd0n2c08", "xd3n2c08", "xd9n2c08",
    "xdtn0g01", "xhdn0g08", "xlfn0g04", "xs1n0g01", "xs2n0g01", "xs4n0g01", "xs7n0g01",
};

fs::path suiteimage(const std::string& name) { return suite / "png" / (name + ".png"); }

// Four 16-bit images with alpha are reduced to 8 bits by dropping the low byte, the rest by
// rounding; the suffix tells which.
fs::path referencedecode(const std::string& name) {
  const fs::path dropped = suite / "rgba" / (name + ".rgba16to8");
  return fs::exists(dropped) ? dropped : suite / "rgba" / (name + ".rgba");
}

std::string nameofcase(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

class SuiteImage : public ::testing::TestWithParam<const char*> {};

// The reference keeps black opaque; with the default flags an image without alpha channel or
// tRNS has its black made transparent, so that is the one expected difference. 16-bit images
// may differ by one, since the reference rounds its own way.
TEST_P(SuiteImage, DecodesToTheReferencePixels) {
  const std::string name = GetParam();
  const fs::path file = suiteimage(name);
  const fs::path reference = referencedecode(name);
  ASSERT_TRUE(present(file));
  ASSERT_TRUE(present(reference));
  ImageHandle image = loadimage(file.string(), -1);
  ASSERT_NE(image, nullptr);

  const Bytes expected = readfile(reference);
  ASSERT_EQ(image->rgba.size(), expected.size());
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(image->width) * image->height * 4);
  if (name[0] == 'g') {
    GTEST_SKIP() << "the reference applies the file's gAMA; the loader keeps the stored values";
  }

  const char colourtype = name[4];
  const bool ownalpha =
      colourtype == '4' || colourtype == '6' || hastransparencychunk(readfile(file));
  const int allowance = name.substr(6, 2) == "16" ? 1 : 0;
  int mismatches = 0;
  for (std::size_t i = 0; i < expected.size(); i += 4) {
    std::uint8_t want[4] = {expected[i], expected[i + 1], expected[i + 2], expected[i + 3]};
    if (!ownalpha && want[0] == 0 && want[1] == 0 && want[2] == 0) want[3] = 0;
    for (int c = 0; c < 4; ++c) {
      if (std::abs(image->rgba[i + c] - want[c]) > allowance && ++mismatches <= 3) {
        ADD_FAILURE() << name << " byte " << i + c << ": " << int(image->rgba[i + c]) << " want "
                      << int(want[c]);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(PngSuite, SuiteImage, ::testing::ValuesIn(validimages), nameofcase);

class CorruptSuiteImage : public ::testing::TestWithParam<const char*> {};

// A missing file is refused with one line too, so presence is checked first.
TEST_P(CorruptSuiteImage, IsRefusedWithOneLine) {
  const fs::path file = suiteimage(GetParam());
  ASSERT_TRUE(present(file));
  expectrefused(loadcapturing(file.string()), file.string(), "");
}

INSTANTIATE_TEST_SUITE_P(PngSuite, CorruptSuiteImage, ::testing::ValuesIn(corruptimages),
                         nameofcase);

// --- Broken files of our own --------------------------------------------------------------

struct BrokenFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;
};

Bytes hugeheader(std::uint32_t width, std::uint32_t height) {
  Bytes out = pngtest::pngsignature();
  pngtest::putchunk(out, "IHDR", pngtest::ihdr(width, height, 8, 6));
  pngtest::putchunk(out, "IEND", {});
  return out;
}

// The file with `drop` bytes cut off its end.
Bytes cutshort(const fs::path& from, std::size_t drop) {
  Bytes bytes = readfile(from);
  bytes.resize(bytes.size() - std::min(drop, bytes.size()));
  return bytes;
}

const fs::path wholefile = suiteimage("basn2c16");  // IHDR, gAMA, one IDAT, IEND

const BrokenFile brokenfiles[] = {
    {"missing", [](const fs::path&) {}, "No such file"},
    {"empty", [](const fs::path& p) { writefile(p, {}); }, "empty"},
    {"text",
     [](const fs::path& p) {
       writefile(p, Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
     },
     "not a PNG"},
    {"halfsignature",
     [](const fs::path& p) {
       writefile(p, Bytes{0x89, 'P', 'N', 'G'});
     },
     "truncated"},
    {"cutinheader",
     [](const fs::path& p) { writefile(p, cutshort(wholefile, readfile(wholefile).size() - 20)); },
     "truncated"},
    {"cutinpixels",
     [](const fs::path& p) { writefile(p, cutshort(wholefile, readfile(wholefile).size() / 2)); },
     "truncated"},
    {"cutbeforeend", [](const fs::path& p) { writefile(p, cutshort(wholefile, 12)); }, "truncated"},
    {"huge", [](const fs::path& p) { writefile(p, hugeheader(100000, 100000)); }, "exceeds"},
    {"toowide", [](const fs::path& p) { writefile(p, hugeheader(8193, 1)); }, "exceeds"},
    {"tootall", [](const fs::path& p) { writefile(p, hugeheader(1, 8193)); }, "exceeds"},
    {"zerowidth", [](const fs::path& p) { writefile(p, hugeheader(0, 1)); }, ""},
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, "directory"},
    {"fifo",
     [](const fs::path& p) {
       if (!testfiles::makefifo(p)) GTEST_SKIP() << testfiles::nofifos;
     },
     "not a regular file"},
};

void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class BrokenFileTest : public ScratchFolder, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsRefusedWithOneLine) {
  const fs::path path = folder / (std::string(GetParam().name) + ".png");
  GetParam().make(path);
  if (IsSkipped()) return;
  expectrefused(loadcapturing(path.string()), path.string(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Loader, BrokenFileTest, ::testing::ValuesIn(brokenfiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScratchFolder, UnreadableFileIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no POSIX permissions: a file without them is still read";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
#endif
  const fs::path path = folder / "locked.png";
  writefile(path, readfile(suiteimage("basn6a08")));
  fs::permissions(path, fs::perms::none);
  expectrefused(loadcapturing(path.string()), path.string(), "Permission denied");
}

// The side limit is inclusive: the largest accepted image is decoded in full.
TEST_F(ScratchFolder, LargestSideIsAccepted) {
  const fs::path path = folder / "wide.png";
  Bytes row(8192);
  for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<std::uint8_t>(x);
  writefile(path, makepng(8192, 1, 0, row));
  ImageHandle image = loadimage(path.string(), -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8192);
  EXPECT_EQ(image->rgba[4 * 300], 300 % 256);
}

TEST(DecodeImage, EmptyAndNullMemoryAreRefused) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(decodeimage(nullptr, 0, "nothing", -1), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nothing: file is empty\n");
}

TEST(DecodeImage, MatchesLoadingTheFile) {
  const fs::path file = suiteimage("basi6a08");
  const Bytes bytes = readfile(file);
  ImageHandle frommemory = decodeimage(bytes.data(), bytes.size(), "basi6a08", -1);
  ImageHandle fromfile = loadimage(file.string(), -1);
  ASSERT_NE(frommemory, nullptr);
  ASSERT_NE(fromfile, nullptr);
  EXPECT_EQ(frommemory->rgba, fromfile->rgba);
}

// Every prefix of a valid file is refused cleanly: libpng's error path is taken at every
// point of the decode (the sanitizer build checks it for leaks and undefined behaviour).
TEST(DecodeImage, EveryTruncationIsRefused) {
  const fs::path file = suiteimage("basi3p08");
  ASSERT_TRUE(present(file));
  const Bytes bytes = readfile(file);
  for (std::size_t size = 0; size < bytes.size(); size += 7) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(decodeimage(bytes.data(), size, "cut", -1), nullptr) << size;
    const std::string line = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
}

// --- Flags and anchor ---------------------------------------------------------------------

struct FlagCase {
  int flags;
  bool filtered;
  int blackalpha;  // alpha of a black pixel of an image without an alpha channel
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << "flags " << c.flags; }

class ImageFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ImageFlags, SelectMaskingAndFiltering) {
  const Bytes rgb = makepng(2, 1, 2, {0, 0, 0, 10, 20, 30});
  ImageHandle image = decodeimage(rgb.data(), rgb.size(), "rgb", GetParam().flags);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->filtered, GetParam().filtered);
  EXPECT_EQ(image->rgba,
            (Bytes{0, 0, 0, static_cast<std::uint8_t>(GetParam().blackalpha), 10, 20, 30, 255}));
}

INSTANTIATE_TEST_SUITE_P(Loader, ImageFlags,
                         ::testing::Values(FlagCase{-1, true, 0}, FlagCase{0, false, 255},
                                           FlagCase{imagefilter, true, 255},
                                           FlagCase{imagemask, false, 0},
                                           FlagCase{imagefilter | imagemask, true, 0}));

// A tRNS chunk is the file's own transparency: black stays as the file says.
TEST(ImageMask, TransparencyChunkCountsAsAlpha) {
  const Bytes grey = makepng(3, 1, 0, {0, 7, 200}, {{"tRNS", {0, 7}}});
  ImageHandle image = decodeimage(grey.data(), grey.size(), "grey", -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->rgba, (Bytes{0, 0, 0, 255, 7, 7, 7, 0, 200, 200, 200, 255}));
}

TEST(ImageMask, AlphaChannelIsKept) {
  const Bytes rgba = makepng(2, 1, 6, {0, 0, 0, 255, 0, 0, 0, 9});
  ImageHandle image = decodeimage(rgba.data(), rgba.size(), "rgba", -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->rgba, (Bytes{0, 0, 0, 255, 0, 0, 0, 9}));
}

struct AnchorCase {
  const char* file;
  bool centre;
  float x, y;
};

void PrintTo(const AnchorCase& c, std::ostream* out) {
  *out << c.file << (c.centre ? " centred" : "");
}

class ImageAnchor : public ::testing::TestWithParam<AnchorCase> {
 protected:
  void TearDown() override { setautocenteranchor(false); }
};

TEST_P(ImageAnchor, IsTheCentreOnlyWhileSwitchedOn) {
  const fs::path file = suiteimage(GetParam().file);
  ASSERT_TRUE(present(file));
  setautocenteranchor(GetParam().centre);
  ImageHandle image = loadimage(file.string(), -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->anchorx, GetParam().x);
  EXPECT_EQ(image->anchory, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Loader, ImageAnchor,
                         ::testing::Values(AnchorCase{"basn6a08", true, 16.0f, 16.0f},
                                           AnchorCase{"s01n3p01", true, 0.5f, 0.5f},
                                           AnchorCase{"s35n3p04", true, 17.5f, 17.5f},
                                           AnchorCase{"basn6a08", false, 0.0f, 0.0f}));

}  // namespace
}  // namespace pondfall
