// Lines the player must see: always on standard error, and in a message box where there is no
// console, as the window's failure to open says it.
#include "platform/message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "platform/window.h"
#include "tests/platform/messageboxes.h"

namespace pondfall {
namespace {

class TellPlayer : public ::testing::TestWithParam<Console> {
 protected:
  void SetUp() override {
    std::string error;
    folder = newtemporaryfolder("pondfall-messages", error);
    ASSERT_FALSE(folder.empty()) << error;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // What a box shows when there is no console; nothing where there is one.
  std::string boxed(const std::string& lines) const {
    return GetParam() == Console::none ? lines : "";
  }

  std::filesystem::path folder;
};

TEST_P(TellPlayer, EachLineGoesToStandardErrorAndOnceInABoxWithoutAConsole) {
  const MessageBoxes boxes(folder, GetParam());
  ::testing::internal::CaptureStderr();
  tellplayer("duck.png: No such file or directory");
  tellplayer("pondfall: unknown option \"--big\"");
  const std::string lines =
      "duck.png: No such file or directory\npondfall: unknown option \"--big\"\n";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), lines);
  EXPECT_EQ(boxes.text(), boxed(lines));
}

TEST_P(TellPlayer, AWindowThatCannotOpenSaysWhy) {
  const MessageBoxes boxes(folder, GetParam());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(openwindow(20000, 600, 0, 60, 0));  // beyond SDL's limit
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(line.starts_with("cannot open a 20000 x 600 window: ")) << line;
  EXPECT_EQ(boxes.text(), boxed(line));
}

INSTANTIATE_TEST_SUITE_P(Message, TellPlayer, ::testing::Values(Console::present, Console::none),
                         [](const auto& info) {
                           return info.param == Console::none ? "withoutAConsole" : "inAConsole";
                         });

}  // namespace
}  // namespace pondfall
