// The one way files are read: what each kind of reader takes, and the one-line reasons for what
// it does not. A FIFO without a writer must not hang either reader.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/testfiles.h"

namespace pondfall {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as two bytes on Windows too. The temporary stream closes at the end of
// the statement, so the file is complete before a reader opens it.
void writetext(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a folder of its own, named after the running test, so that files of different
// tests don't mix.
class FileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("pondfall-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left. In a parameterised test the name holds
    // a slash, as in "ReadsOrSaysWhyNot/regular", so the path has two new levels and needs
    // create_directories.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

struct Case {
  const char* name;
  // Called from the test body, because the folder exists only once SetUp has run.
  std::function<fs::path(const fs::path& folder)> make;  // returns the path to read
  Readable kind;
  bool read;
  const char* result;  // the bytes read, or the reason refused
  bool fifo = false;   // made as a FIFO, which not every system has
};

// All cases are read with a limit of 16 bytes. "atthelimit" has exactly 16 and is accepted, so the
// limit itself is still allowed.
const Case cases[] = {
    {"regular", [](const fs::path& f) { writetext(f / "a.txt", "one\r\ntwo\n"); return f / "a.txt"; },
     Readable::regular, true, "one\r\ntwo\n"},
    {"empty", [](const fs::path& f) { writetext(f / "e.txt", ""); return f / "e.txt"; },
     Readable::regularorpipe, true, ""},
    {"atthelimit", [](const fs::path& f) { writetext(f / "l.txt", std::string(16, 'x')); return f / "l.txt"; },
     Readable::regular, true, "xxxxxxxxxxxxxxxx"},
    {"missing", [](const fs::path& f) { return f / "none.txt"; }, Readable::regular, false,
     "No such file or directory"},
    {"folder", [](const fs::path& f) { return f; }, Readable::regularorpipe, false, "is a directory"},
    {"device", [](const fs::path&) { return fs::path(nulldevice); }, Readable::regular, false,
     "not a regular file"},
    {"deviceforpipes", [](const fs::path&) { return fs::path(nulldevice); },
     Readable::regularorpipe, false, "not a regular file or pipe"},
    {"fifo", [](const fs::path& f) { testfiles::makefifo(f / "p"); return f / "p"; },
     Readable::regular, false, "not a regular file", true},
    // No writer: read as empty, at once.
    {"fifoforpipes", [](const fs::path& f) { testfiles::makefifo(f / "p"); return f / "p"; },
     Readable::regularorpipe, true, "", true},
};

class ReadWholeFile : public FileFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(ReadWholeFile, ReadsOrSaysWhyNot) {
  const Case& c = GetParam();
#ifdef _WIN32
  // Skips before make is called, so no FIFO is attempted on Windows.
  if (c.fifo) GTEST_SKIP() << testfiles::nofifos;
#endif
  const fs::path path = c.make(folder);
  // Filled beforehand so that the cases expecting "" show that a successful read replaces the old
  // contents.
  std::string bytes = "left over";
  std::string error;
  // Stops on a wrong outcome, since the next line picks bytes or error by the expected one.
  ASSERT_EQ(readwholefile(path.string(), c.kind, 16, bytes, error), c.read) << error;
  EXPECT_EQ(c.read ? bytes : error, c.result);
}

// The case names become part of the test names, so they must be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(File, ReadWholeFile, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFolder, MoreThanTheLimitIsRefused) {
  // 1,048,577 bytes against a limit of 1,048,576: one byte too many.
  writetext(folder / "big.txt", std::string((1u << 20) + 1, 'x'));
  std::string bytes, error;
  EXPECT_FALSE(readwholefile((folder / "big.txt").string(), Readable::regular, 1u << 20, bytes, error));
  EXPECT_EQ(error, "larger than 1 MiB");
}

TEST_F(FileFolder, OpeningTellsARegularFilesSize) {
  // The count makes 1234 zero bytes, so the size can't depend on text ending at a NUL.
  writetext(folder / "s.bin", std::string(1234, '\0'));
  std::size_t size = 0;
  std::string error;
  const OpenFile file = openforreading((folder / "s.bin").string(), Readable::regular, size, error);
  ASSERT_NE(file, nullptr) << error;
  EXPECT_EQ(size, 1234u);
}

}  // namespace
}  // namespace pondfall
