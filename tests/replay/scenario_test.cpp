#include <gtest/gtest.h>

#include "platform/input.h"
#include "game/scenario.h"

namespace pondfall {
namespace {

TEST(Scenario, ReadsEveryCommandWithItsArgumentsAndLine) {
  const char* text =
      "# a comment\n"
      "\n"
      "move -20 700\n"
      "  \tpress\tSPACE  \n"
      "release A\r\n"
      "tap MOUSE1\n"
      "   # an indented comment\n"
      "click\nblur\nfocus\nframes 0\nframes 12\ndump\nscreenshot out.png\n"
      "press ESCAPE\nrelease V\npress MOUSE2";
  std::vector<Command> c;
  std::string error;
  ASSERT_TRUE(parsescenario(text, c, error)) << error;
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].kind, Command::move);
  EXPECT_EQ(c[0].x, -20);
  EXPECT_EQ(c[0].y, 700);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Command::press);
  EXPECT_EQ(c[1].key, keyspace);
  EXPECT_FALSE(c[1].button);
  EXPECT_EQ(c[2].key, keya);
  EXPECT_EQ(c[3].kind, Command::tap);
  EXPECT_TRUE(c[3].button);
  EXPECT_EQ(c[3].key, mouseleft);
  EXPECT_EQ(c[4].kind, Command::click);
  EXPECT_EQ(c[5].kind, Command::blur);
  EXPECT_EQ(c[6].kind, Command::focus);
  EXPECT_EQ(c[7].count, 0);
  EXPECT_EQ(c[8].count, 12);
  EXPECT_EQ(c[9].kind, Command::dump);
  EXPECT_EQ(c[10].file, "out.png");
  EXPECT_EQ(c[11].key, keyescape);
  EXPECT_EQ(c[12].key, keyv);
  EXPECT_EQ(c[12].line, 16);
  EXPECT_EQ(c[13].key, mouseright);
  EXPECT_TRUE(c[13].button);
}

// What the recorder writes, read back: every command, and the extremes of its numbers.
TEST(Scenario, ReadsTouchLinesWithTheirSlotPhaseAndPlace) {
  const char* text = "touch 0 down 12 -3\n  touch\t4  move 800 600\ntouch 4 up\n";
  std::vector<Command> c;
  std::string error;
  ASSERT_TRUE(parsescenario(text, c, error)) << error;
  ASSERT_EQ(c.size(), 3u);
  for (const Command& command : c) EXPECT_EQ(command.kind, Command::touch);
  EXPECT_EQ(c[0].slot, 0);
  EXPECT_EQ(c[0].phase, TouchPhase::down);
  EXPECT_EQ(c[0].x, 12);
  EXPECT_EQ(c[0].y, -3);
  EXPECT_EQ(c[1].slot, 4);
  EXPECT_EQ(c[1].phase, TouchPhase::move);
  EXPECT_EQ(c[1].x, 800);
  EXPECT_EQ(c[1].y, 600);
  EXPECT_EQ(c[2].slot, 4);
  EXPECT_EQ(c[2].phase, TouchPhase::up);
  EXPECT_EQ(c[2].line, 3);
}

TEST(Scenario, ALineWrittenReadsBackAsTheSameCommand) {
  const char* lines[] = {"move -2147483648 2147483647",
                         "move 0 -1",
                         "press A",
                         "release V",
                         "tap SPACE",
                         "press ESCAPE",
                         "release MOUSE1",
                         "press MOUSE2",
                         "click",
                         "blur",
                         "focus",
                         "frames 0",
                         "frames 2147483647",
                         "dump",
                         "screenshot shot.png",
                         "touch 0 down 400 300",
                         "touch 9 move -2147483648 2147483647",
                         "touch 3 up"};
  for (const char* line : lines) {
    std::vector<Command> c;
    std::string error;
    ASSERT_TRUE(parsescenario(line, c, error)) << line << ": " << error;
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(scenarioline(c[0]), line);
  }
}

TEST(Scenario, KeysWithoutANameWriteNothing) {
  Command c;
  c.kind = Command::press;
  c.key = 'Z';
  EXPECT_EQ(scenarioline(c), "");
  c.key = 3;
  c.button = true;
  EXPECT_EQ(scenarioline(c), "") << "the middle button";
  c.key = keya;
  EXPECT_EQ(scenarioline(c), "") << "a button numbered as A";
  EXPECT_EQ(keyname(mouseright, true), std::string("MOUSE2"));
  EXPECT_EQ(keyname(keyspace, false), std::string("SPACE"));
  EXPECT_EQ(keyname(keyspace, true), nullptr);
}

TEST(Scenario, AnEmptyScenarioIsValid) {
  std::vector<Command> c;
  std::string error;
  EXPECT_TRUE(parsescenario("", c, error));
  EXPECT_TRUE(parsescenario("\n# nothing\n\t\n", c, error));
  EXPECT_TRUE(c.empty());
}

struct Refusal {
  const char* text;
  const char* error;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, TheWholeScenarioWithLineAndReason) {
  std::vector<Command> c;
  std::string error;
  EXPECT_FALSE(parsescenario(GetParam().text, c, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_TRUE(c.empty()) << "nothing of a refused scenario is kept";
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, Refused,
    ::testing::Values(
        Refusal{"dump\njump 3\n", "line 2: unknown command \"jump\""},
        Refusal{"touch\n", "line 1: touch takes SLOT down X Y, SLOT move X Y or SLOT up"},
        Refusal{"touch 0\n", "line 1: touch takes SLOT down X Y, SLOT move X Y or SLOT up"},
        Refusal{"touch 0 press 1 2\n",
                "line 1: touch takes SLOT down X Y, SLOT move X Y or SLOT up"},
        Refusal{"touch down 0 1 2\n",
                "line 1: touch takes SLOT down X Y, SLOT move X Y or SLOT up"},
        Refusal{"touch 0 DOWN 1 2\n",
                "line 1: touch takes SLOT down X Y, SLOT move X Y or SLOT up"},
        Refusal{"touch 0 down 1\n", "line 1: touch SLOT down takes 4 arguments, got 3"},
        Refusal{"touch 0 move\n", "line 1: touch SLOT move takes 4 arguments, got 2"},
        Refusal{"touch 0 up 1 2\n", "line 1: touch SLOT up takes 2 arguments, got 4"},
        Refusal{"touch x down 1 2\n", "line 1: not an integer: \"x\""},
        Refusal{"touch 0 move 1 2.5\n", "line 1: not an integer: \"2.5\""},
        Refusal{"touch -1 up\n", "line 1: no finger slot \"-1\" (0 to 9)"},
        Refusal{"frames 1\ntouch 10 down 1 2\n", "line 2: no finger slot \"10\" (0 to 9)"},
        Refusal{"touch 99999999999 up\n", "line 1: number out of range: \"99999999999\""},
        Refusal{"Dump\n", "line 1: unknown command \"Dump\""},
        Refusal{"move 1\n", "line 1: move takes 2 arguments, got 1"},
        Refusal{"frames\n", "line 1: frames takes 1 argument, got 0"},
        Refusal{"dump now\n", "line 1: dump takes 0 arguments, got 1"},
        Refusal{"click 3 4\n", "line 1: click takes 0 arguments, got 2"},
        Refusal{"move 1 2 3\n", "line 1: move takes 2 arguments, got 3"},
        Refusal{"screenshot\n", "line 1: screenshot takes 1 argument, got 0"},
        Refusal{"\n\n# c\nmove 1.5 2\n", "line 4: not an integer: \"1.5\""},
        Refusal{"move +1 2\n", "line 1: not an integer: \"+1\""},
        Refusal{"move 0x10 2\n", "line 1: not an integer: \"0x10\""},
        Refusal{"frames 10abc\n", "line 1: not an integer: \"10abc\""},
        Refusal{"frames -1\n", "line 1: frame count must not be negative"},
        Refusal{"move 99999999999 0\n", "line 1: number out of range: \"99999999999\""},
        Refusal{"press B\n", "line 1: unknown key \"B\" (A, R, V, SPACE, ESCAPE, MOUSE1 or MOUSE2)"},
        Refusal{"tap a\n", "line 1: unknown key \"a\" (A, R, V, SPACE, ESCAPE, MOUSE1 or MOUSE2)"},
        Refusal{"release MOUSE3\n",
                "line 1: unknown key \"MOUSE3\" (A, R, V, SPACE, ESCAPE, MOUSE1 or MOUSE2)"},
        Refusal{"frames 1\nframes 2\n\x01\x1b[2J\n", "line 3: unknown command \"??[2J\""},
        Refusal{"frames 1111111111111111111111111111111111111111111111111111\n",
                "line 1: number out of range: "
                "\"1111111111111111111111111111111111111111...\""}));

}  // namespace
}  // namespace pondfall
