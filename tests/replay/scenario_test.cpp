/*
 * Checks both directions of the scenario text format: parsescenario turns text into a list of
 * Command values, and scenarioline turns one Command back into its line. The tests feed literal
 * text to the parser and compare the fields it fills, or write a command and parse the result
 * again, so that reader and writer are held to the same spelling of numbers, keys and file names.
 * A parameterized test at the end pins the exact message for refused text and that no commands are
 * left from it. The tests share no state, and no game is started.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "session/scenario.h"

namespace pondfall {
namespace {

TEST(Scenario, ReadsEveryCommandWithItsArgumentsAndLine) {
  // The spacing varies on purpose: leading blanks, tabs between words, trailing spaces, a CR LF
  // ending, and a last line with no newline at all must make no difference to the commands read.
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
  // An assertion that stops the test, because the checks below index up to c[13]. The text has 17
  // lines, of which two comments and one blank line give no command, leaving 14.
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].kind, Command::move);
  EXPECT_EQ(c[0].x, -20);
  EXPECT_EQ(c[0].y, 700);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Command::press);
  EXPECT_EQ(c[1].key, keyspace);
  // A key and its button flag are checked together, since a command names either a keyboard key or
  // a mouse button and the number in key is read according to the flag.
  EXPECT_FALSE(c[1].button);
  EXPECT_EQ(c[2].key, keya);
  EXPECT_EQ(c[3].kind, Command::tap);
  EXPECT_TRUE(c[3].button);
  EXPECT_EQ(c[3].key, mouseleft);
  EXPECT_EQ(c[4].kind, Command::click);
  EXPECT_EQ(c[5].kind, Command::blur);
  EXPECT_EQ(c[6].kind, Command::focus);
  // A frame count of zero is valid and stays a command of its own; only negative counts are
  // refused.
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
  // All three lines give the same kind; phase tells them apart. An up line carries only its slot,
  // so no place is checked for c[2].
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
  // Each line is already in the form scenarioline writes: single spaces, no indentation and no
  // line ending. Otherwise the comparison below would fail although the command was read
  // correctly. The numbers reach both ends of a 32-bit int, so neither direction may lose the sign
  // or the last digit.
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
    // A fresh list for each line, so that c[0] is the command of this line and not of an earlier
    // one.
    std::vector<Command> c;
    std::string error;
    ASSERT_TRUE(parsescenario(line, c, error)) << line << ": " << error;
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(scenarioline(c[0]), line);
  }
}

// A name with a space is given in quotes; inside them \" is a quote and every other backslash
// is itself, so Windows paths read as written, in quotes or not.
TEST(Scenario, AQuotedFileNameHoldsSpacesQuotesAndBackslashes) {
  // The line is the scenario text and the file is the name expected from it, both after C++ has
  // resolved its own escapes.
  struct Case {
    const char* line;
    const char* file;
  };
  // Traced for the a\\"b.png case: the first backslash is followed by another backslash, so it
  // stands for itself; the second is followed by a quote, so the pair gives a quote. The name is
  // a\"b.png, with one backslash. In the last case the carriage return is kept because the closing
  // quote comes after it, so it is not part of the line ending.
  const Case cases[] = {
      {"screenshot \"my shots/\xc3\xa9t\xc3\xa9.png\"", "my shots/\xc3\xa9t\xc3\xa9.png"},
      {"snapshot\t\"\xe6\xb1\xa0 pond.pfgame\"  ", "\xe6\xb1\xa0 pond.pfgame"},
      {"restore \"say \\\"hi\\\".pfgame\"", "say \"hi\".pfgame"},
      {"screenshot \"C:\\shots\\a.png\"", "C:\\shots\\a.png"},
      {"screenshot C:\\shots\\a.png", "C:\\shots\\a.png"},
      {"screenshot \"\\\\server\\my share\\a.png\"", "\\\\server\\my share\\a.png"},
      {"screenshot \"a\\\\\"b.png\"", "a\\\"b.png"},  // a backslash, then \"
      {"screenshot \"tab\there.png\"", "tab\there.png"},
      {"screenshot \"plain.png\"", "plain.png"},
      {"screenshot a\"b.png", "a\"b.png"},  // a quote within a word is itself
      {"screenshot \"end\r\"", "end\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Command> commands;
    std::string error;
    ASSERT_TRUE(parsescenario(c.line, commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].file, c.file);
  }
}

// Names are written in quotes only where they need them, so that what was written before reads
// as before; each line written reads back as the very name.
TEST(Scenario, AFileNameIsWrittenInQuotesOnlyWhereItNeedsThem) {
  struct Case {
    const char* file;
    const char* line;
  };
  // Quotes are called for by a space, a tab, a leading quote or a carriage return at the end. A
  // quote, backslash or carriage return elsewhere in the name does not call for them. Once a name
  // is quoted, its own quotes get a backslash but its backslashes are not doubled: C:\my
  // shots\a.png keeps both as they are.
  const Case cases[] = {
      {"shot.png", "screenshot shot.png"},
      {"\xc3\xa9t\xc3\xa9/\xe6\xb1\xa0.png", "screenshot \xc3\xa9t\xc3\xa9/\xe6\xb1\xa0.png"},
      {"C:\\shots\\a.png", "screenshot C:\\shots\\a.png"},
      {"a\"b.png", "screenshot a\"b.png"},
      {"ends\\", "screenshot ends\\"},
      {"my shots/a.png", "screenshot \"my shots/a.png\""},
      {"say \"hi\".png", "screenshot \"say \\\"hi\\\".png\""},
      {"\"lead.png", "screenshot \"\\\"lead.png\""},
      {"C:\\my shots\\a.png", "screenshot \"C:\\my shots\\a.png\""},
      {"tab\there.png", "screenshot \"tab\there.png\""},
      {"end\r", "screenshot \"end\r\""},
      {"mid\rdle", "screenshot mid\rdle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Command written;
    written.kind = Command::screenshot;
    written.file = c.file;
    EXPECT_EQ(scenarioline(written), c.line);
    std::vector<Command> commands;
    std::string error;
    // The CR LF ending is what puts the name ending in a carriage return to the test: its closing
    // quote keeps that character apart from the line ending.
    ASSERT_TRUE(parsescenario(scenarioline(written) + "\r\n", commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].file, c.file);
  }
}

// A name belongs to the pair of key number and button flag, not to the number alone. For a pair
// without one, scenarioline gives an empty string, so a caller must expect that instead of a line
// that could not be read back.
TEST(Scenario, KeysWithoutANameWriteNothing) {
  Command c;
  c.kind = Command::press;
  c.key = 'Z';
  EXPECT_EQ(scenarioline(c), "");
  c.key = 3;
  c.button = true;
  EXPECT_EQ(scenarioline(c), "") << "the middle button";
  // The button flag is still set from the step before, so this is the number of the A key taken as
  // a mouse button.
  c.key = keya;
  EXPECT_EQ(scenarioline(c), "") << "a button numbered as A";
  EXPECT_EQ(keyname(mouseright, true), std::string("MOUSE2"));
  EXPECT_EQ(keyname(keyspace, false), std::string("SPACE"));
  // The result is a null pointer here, so a caller must check it before making a string of it.
  EXPECT_EQ(keyname(keyspace, true), nullptr);
}

TEST(Scenario, AnEmptyScenarioIsValid) {
  std::vector<Command> c;
  std::string error;
  EXPECT_TRUE(parsescenario("", c, error));
  // Comments and lines of blanks alone count as nothing to do, not as an error.
  EXPECT_TRUE(parsescenario("\n# nothing\n\t\n", c, error));
  EXPECT_TRUE(c.empty());
}

// One scenario text and the complete message it must be refused with, line number included.
struct Refusal {
  const char* text;
  const char* error;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, TheWholeScenarioWithLineAndReason) {
  std::vector<Command> c;
  std::string error;
  EXPECT_FALSE(parsescenario(GetParam().text, c, error));
  // The whole message is compared, so rewording one in the parser means changing it in the table
  // below as well.
  EXPECT_EQ(error, GetParam().error);
  // Matters where good lines come before the bad one: in "dump", then "jump 3", the dump was fine,
  // yet it must not be left in the list for a caller to run.
  EXPECT_TRUE(c.empty()) << "nothing of a refused scenario is kept";
}

// The cases also fix which complaint wins. A touch without a known phase word in second place gets
// the general usage; with one, the arguments are counted, slot and phase included, so "touch 0
// down 1" has 3 of 4. Slot -1 is an integer but outside 0 to 9, while 99999999999 already fails as
// a number. Words are case-sensitive. In "a.png\" the last quote is escaped, so nothing closes the
// name. Quoted input is made fit to print: control bytes become question marks and a very long
// word is cut short with dots.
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
        Refusal{"screenshot my shots/a.png\n", "line 1: screenshot takes 1 argument, got 2"},
        Refusal{"screenshot \"a.png\" \"b.png\"\n", "line 1: screenshot takes 1 argument, got 2"},
        Refusal{"frames 1\nscreenshot \"my shots/a.png\n",
                "line 2: a quote is not closed: \"\"my shots/a.png\""},
        Refusal{"snapshot \"a.png\\\"\n", "line 1: a quote is not closed: \"\"a.png\\\"\""},
        Refusal{"restore \"my\"shot.pfgame\n",
                "line 1: a word goes on after its closing quote: \"\"my\"shot.pfgame\""},
        Refusal{"screenshot \"\"\n", "line 1: the file name is empty"},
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
