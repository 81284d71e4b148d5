/*
 * Checks how command lines become Options, using tables for three programs that take different
 * options. The words of a case go through parse, which builds an argv for parseoptions; accepted
 * lines are compared field by field, refused ones by their exact message. The last two tests cover
 * the usage text built from the same tables and readoptions, which joins message and usage into
 * the line the user sees. Changing a message, a range or a default therefore means changing the
 * expectations here too.
 */
#include "session/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/platform/messageboxes.h"

namespace pondfall {
namespace {

// The options stand in the order in which usage lists them. Without a third member, as here and
// for the soak, the program takes no operand and a bare word is refused.
const CommandLine game{"pondfall", {Option::size, Option::ducks, Option::scale, Option::mute}};
const CommandLine replay{"pondfall-replay", {Option::size, Option::ducks, Option::quadratic},
                         "SCENARIO"};
const CommandLine soak{"pondfall-soak",
                       {Option::size, Option::ducks, Option::frames, Option::steps, Option::only}};

// Puts the program's name in front, as argv[0]. The pointers lead into words, a copy that is gone
// on return, so any text kept in options must be a copy of its own. No null pointer ends the
// array; the count alone bounds it.
bool parse(const CommandLine& line, std::vector<std::string> words, Options& options,
           std::string& error) {
  std::vector<const char*> argv{line.program};
  for (const std::string& w : words) argv.push_back(w.c_str());
  return parseoptions(line, static_cast<int>(argv.size()), argv.data(), options, error);
}

struct Accepted {
  const char* what;
  const CommandLine* line;
  std::vector<std::string> words;
  Options expect;
};

// Sets five fields and leaves the others at the defaults of Options, so a case built with it also
// expects that mute, scale, frames, steps and only stay untouched.
Options with(int width, int height, int ducks, bool quadratic = false, const char* operand = "") {
  Options o;
  o.width = width;
  o.height = height;
  o.ducks = ducks;
  o.quadratic = quadratic;
  o.operand = operand;
  return o;
}

Options muted(int width, int height) {
  Options o = with(width, height, 25);
  o.mute = true;
  return o;
}

// Size and ducks come from Options itself here, unlike in muted, which spells them out.
Options scaled(int factor) {
  Options o;
  o.scale = factor;
  return o;
}

Options soakwith(int frames, int steps, const char* only) {
  Options o;
  o.frames = frames;
  o.steps = steps;
  o.only = only;
  return o;
}

TEST(Options, AcceptedValuesReachTheirFieldsAndTheRestKeepTheirDefaults) {
  // Several rows sit on the edge of a range, to be read with their neighbours just outside it in
  // the refused cases. "0800" would fail if a leading zero meant octal, as 8 is no octal digit.
  // The last row also pins the default of 20000 steps.
  const Accepted cases[] = {
      {"nothing: the default game", &game, {}, with(800, 600, 25)},
      {"both", &game, {"--size", "1600x900", "--ducks", "400"}, with(1600, 900, 400)},
      {"either order", &game, {"--ducks", "3", "--size", "1280x720"}, with(1280, 720, 3)},
      {"the smallest size and limit", &game, {"--size", "320x240", "--ducks", "1"},
       with(320, 240, 1)},
      {"the largest size and limit", &game,
       {"--size", "3840x2160", "--ducks", std::to_string(maxducks)},
       with(3840, 2160, maxducks)},
      {"sides from different ends of their ranges", &game, {"--size", "3840x240"},
       with(3840, 240, 25)},
      {"leading zeros are still decimal", &game, {"--size", "0800x0600"}, with(800, 600, 25)},
      {"muted", &game, {"--mute"}, muted(800, 600)},
      {"muted among the others", &game, {"--size", "1280x720", "--mute"}, muted(1280, 720)},
      {"scaled up to the most", &game, {"--scale", "4"}, scaled(4)},
      {"scaled not at all", &game, {"--scale", "1"}, scaled(1)},
      {"a scenario alone", &replay, {"in.txt"}, with(800, 600, 25, false, "in.txt")},
      {"standard input", &replay, {"-"}, with(800, 600, 25, false, "-")},
      {"everything, the scenario between options", &replay,
       {"--quadratic", "--size", "1600x900", "in.txt", "--ducks", "400"},
       with(1600, 900, 400, true, "in.txt")},
      {"the soak's own", &soak, {"--frames", "3000", "--only", "wide", "--steps", "60"},
       soakwith(3000, 60, "wide")},
      {"the soak's counts at their top", &soak, {"--frames", "2147483647"},
       soakwith(2147483647, 20000, "")},
  };
  // Ten fields are compared for every case, so an option that also disturbs another's field is
  // caught.
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.what);
    Options o;
    std::string error;
    ASSERT_TRUE(parse(*c.line, c.words, o, error)) << error;
    EXPECT_EQ(o.width, c.expect.width);
    EXPECT_EQ(o.height, c.expect.height);
    EXPECT_EQ(o.ducks, c.expect.ducks);
    EXPECT_EQ(o.quadratic, c.expect.quadratic);
    EXPECT_EQ(o.mute, c.expect.mute);
    EXPECT_EQ(o.scale, c.expect.scale);
    EXPECT_EQ(o.frames, c.expect.frames);
    EXPECT_EQ(o.steps, c.expect.steps);
    EXPECT_EQ(o.only, c.expect.only);
    EXPECT_EQ(o.operand, c.expect.operand);
  }
}

// The error is the bare message, without the program's name, usage or line end that readoptions
// adds.
struct Refused {
  const CommandLine* line;
  std::vector<std::string> words;
  std::string error;
};

TEST(Options, AnythingElseIsRefusedWithOneLineNamingTheOption) {
  // Both prefixes stop just before the quoted value, so a case adds only the word as it should be
  // shown.
  const std::string sizes = "--size takes WIDTHxHEIGHT from 320x240 to 3840x2160, not ";
  const std::string ducks = "--ducks takes a whole number from 1 to " + std::to_string(maxducks) +
                            ", not ";
  // 4294967321 is 2^32 + 25: cut to 32 bits it would pass as 25 ducks, so the range must be
  // checked before narrowing. An option that needs a value takes the next word whatever it looks
  // like, which is why "--size --ducks 5" complains of the size. A quoted word has its line break
  // turned into "?" and is cut after 40 characters, with "..." added.
  const Refused cases[] = {
      // Sizes out of range, one side at a time.
      {&game, {"--size", "319x240"}, sizes + "\"319x240\""},
      {&game, {"--size", "320x239"}, sizes + "\"320x239\""},
      {&game, {"--size", "3841x2160"}, sizes + "\"3841x2160\""},
      {&game, {"--size", "3840x2161"}, sizes + "\"3840x2161\""},
      {&game, {"--size", "0x0"}, sizes + "\"0x0\""},
      {&game, {"--size", "-800x600"}, sizes + "\"-800x600\""},
      // Malformed sizes.
      {&game, {"--size", "800"}, sizes + "\"800\""},
      {&game, {"--size", "800X600"}, sizes + "\"800X600\""},
      {&game, {"--size", "800x"}, sizes + "\"800x\""},
      {&game, {"--size", "x600"}, sizes + "\"x600\""},
      {&game, {"--size", "800x600x2"}, sizes + "\"800x600x2\""},
      {&game, {"--size", "+800x600"}, sizes + "\"+800x600\""},
      {&game, {"--size", " 800x600"}, sizes + "\" 800x600\""},
      {&game, {"--size", "800x600 "}, sizes + "\"800x600 \""},
      {&game, {"--size", "800.0x600"}, sizes + "\"800.0x600\""},
      {&game, {"--size", "99999999999x600"}, sizes + "\"99999999999x600\""},
      {&game, {"--size", ""}, sizes + "\"\""},
      // Duck limits.
      {&game, {"--ducks", "0"}, ducks + "\"0\""},
      {&game, {"--ducks", std::to_string(maxducks + 1)},
       ducks + "\"" + std::to_string(maxducks + 1) + "\""},
      {&game, {"--ducks", "-3"}, ducks + "\"-3\""},
      {&game, {"--ducks", "12x"}, ducks + "\"12x\""},
      {&game, {"--ducks", "1e2"}, ducks + "\"1e2\""},
      {&game, {"--ducks", "4294967321"}, ducks + "\"4294967321\""},
      {&game, {"--ducks", ""}, ducks + "\"\""},
      // Scales.
      {&game, {"--scale", "0"}, "--scale takes a whole number from 1 to 4, not \"0\""},
      {&game, {"--scale", "5"}, "--scale takes a whole number from 1 to 4, not \"5\""},
      {&game, {"--scale", "2x"}, "--scale takes a whole number from 1 to 4, not \"2x\""},
      {&replay, {"--scale", "2", "in.txt"}, "unknown option \"--scale\""},
      // Missing values, also when another option stands in their place.
      {&game, {"--ducks"}, "--ducks needs a value"},
      {&game, {"--ducks", "5", "--size"}, "--size needs a value"},
      {&game, {"--size", "--ducks", "5"}, sizes + "\"--ducks\""},
      // Options a program does not take, and ones nobody takes.
      {&game, {"--quadratic"}, "unknown option \"--quadratic\""},
      {&replay, {"--frames", "5", "in.txt"}, "unknown option \"--frames\""},
      {&soak, {"--fast"}, "unknown option \"--fast\""},
      {&game, {"-s", "800x600"}, "unknown option \"-s\""},
      {&game, {"--size=800x600"}, "unknown option \"--size=800x600\""},
      // Given twice, even with the same value.
      {&game, {"--size", "800x600", "--size", "800x600"}, "--size is given twice"},
      {&replay, {"--quadratic", "in.txt", "--quadratic"}, "--quadratic is given twice"},
      {&game, {"--mute", "--mute"}, "--mute is given twice"},
      {&replay, {"--mute", "in.txt"}, "unknown option \"--mute\""},
      // Operands.
      {&replay, {}, "SCENARIO is missing"},
      {&replay, {"--quadratic"}, "SCENARIO is missing"},
      {&replay, {"a.txt", "b.txt"}, "unexpected argument \"b.txt\""},
      {&game, {"in.txt"}, "unexpected argument \"in.txt\""},
      // The soak's own.
      {&soak, {"--frames", "0"}, "--frames takes a whole number from 1 to 2147483647, not \"0\""},
      {&soak, {"--steps", "2147483648"},
       "--steps takes a whole number from 1 to 2147483647, not \"2147483648\""},
      {&soak, {"--only", "both"}, "--only takes game or wide, not \"both\""},
      // What is quoted stays on one line and short.
      {&game, {"--ducks", "1\n2"}, ducks + "\"1?2\""},
      {&game, {std::string(60, '-')}, "unknown option \"" + std::string(40, '-') + "...\""},
  };
  for (const Refused& c : cases) {
    std::string shown;
    // The brackets make an empty word or a stray space visible in a failure: [--size] [].
    for (const std::string& w : c.words) shown += " [" + w + "]";
    SCOPED_TRACE(c.line->program + shown);
    Options o;
    std::string error;
    EXPECT_FALSE(parse(*c.line, c.words, o, error));
    EXPECT_EQ(error, c.error);
  }
}

// Options appear in brackets because they may be left out; the operand has none, since without it
// the line is refused.
TEST(Options, UsageListsWhatTheProgramTakes) {
  EXPECT_EQ(usage(game), "usage: pondfall [--size WxH] [--ducks N] [--scale N] [--mute]");
  EXPECT_EQ(usage(replay),
            "usage: pondfall-replay [--size WxH] [--ducks N] [--quadratic] SCENARIO");
  EXPECT_EQ(usage(soak), "usage: pondfall-soak [--size WxH] [--ducks N] [--frames N] [--steps M] "
                         "[--only game|wide]");
}

// The player sees it in a message box too where there is no console.
TEST(Options, ARefusalIsPrintedAsOneLineWithTheUsage) {
  // The count of 3 passed to readoptions below must match this array.
  const char* argv[] = {"pondfall", "--ducks", "0"};
  const std::string line = "pondfall: --ducks takes a whole number from 1 to " +
                           std::to_string(maxducks) + ", not \"0\" (" + usage(game) + ")\n";
  std::string error;
  const std::filesystem::path folder = newtemporaryfolder("pondfall-options", error);
  ASSERT_FALSE(folder.empty()) << error;
  // The line goes to stderr in both rounds; the box must hold the same text, line end included,
  // only when there is no console, and otherwise stay empty.
  for (const Console console : {Console::present, Console::none}) {
    const MessageBoxes boxes(folder, console);
    Options o;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readoptions(game, 3, argv, o));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(boxes.text(), console == Console::none ? line : "");
  }
  // Comes after the loop, when the boxes of both rounds, which were given this folder, have been
  // destroyed.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pondfall
