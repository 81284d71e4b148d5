/*
 * Turns a program's argument words into an Options, driven by one table that ties each option to
 * its spelling and to whether it takes a value. parseoptions walks the words, looks each option up
 * among those the CommandLine lists, and hands its value to set, which checks and stores it.
 * Whatever fails leaves one line of reason in `error`, and readoptions adds the program's name and
 * usage to it for the player.
 */
#include "session/options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#include "session/quoted.h"
#include "platform/message.h"

namespace pondfall {

namespace {

struct Spelling {
  Option option;
  const char* name;
  const char* value;  // as the usage shows it; none for a switch
};

// Every Option needs a row here, because spellingof uses what it finds without a test for the end.
// The order is free: usage follows the CommandLine's own list.
constexpr Spelling spellings[] = {
    {Option::size, "--size", "WxH"},
    {Option::ducks, "--ducks", "N"},
    {Option::quadratic, "--quadratic", nullptr},
    {Option::record, "--record", "FILE"},
    {Option::frames, "--frames", "N"},
    {Option::steps, "--steps", "M"},
    {Option::only, "--only", "game|wide"},
    {Option::mute, "--mute", nullptr},
    {Option::scale, "--scale", "N"},
};

const Spelling& spellingof(Option option) {
  return *std::find_if(std::begin(spellings), std::end(spellings),
                       [option](const Spelling& s) { return s.option == option; });
}

// A whole decimal number from low to high, nothing before or after it.
bool wholenumber(std::string_view text, int low, int high, int& value) {
  // from_chars takes no leading space or plus sign and stops at the first character that is not a
  // digit, so "12x" fails the test against `last`. Empty text and numbers too big for an int come
  // back as errors. `value` changes only on success.
  const char* last = text.data() + text.size();
  int read = 0;
  const auto [end, error] = std::from_chars(text.data(), last, read);
  if (error != std::errc{} || end != last || read < low || read > high) return false;
  value = read;
  return true;
}

// "WxH", each side in range.
bool windowsize(std::string_view text, Options& options) {
  // Splits at the first x, so "800x600x2" leaves "600x2" for the height, which wholenumber
  // refuses. Both sides are read before either is stored.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int width = 0, height = 0;
  if (!wholenumber(text.substr(0, x), minwidth, maxwidth, width) ||
      !wholenumber(text.substr(x + 1), minheight, maxheight, height)) {
    return false;
  }
  options.width = width;
  options.height = height;
  return true;
}

// Sets what one option gives; `value` is empty for a switch.
bool set(Option option, std::string_view value, Options& options, std::string& error) {
  const std::string name = spellingof(option).name;
  // Always returns false, so that a case can end in `wholenumber(...) || range(...)`: the message
  // is built only when the number was refused.
  const auto range = [&](int low, int high) {
    error = name + " takes a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not " + quoted(value);
    return false;
  };
  switch (option) {
    case Option::size:
      if (windowsize(value, options)) return true;
      error = name + " takes WIDTHxHEIGHT from " + std::to_string(minwidth) + "x" +
              std::to_string(minheight) + " to " + std::to_string(maxwidth) + "x" +
              std::to_string(maxheight) + ", not " + quoted(value);
      return false;
    case Option::ducks:
      return wholenumber(value, 1, maxducks, options.ducks) || range(1, maxducks);
    case Option::quadratic:
      options.quadratic = true;
      return true;
    case Option::record:
      options.record = value;
      return true;
    case Option::mute:
      options.mute = true;
      return true;
    case Option::scale:
      return wholenumber(value, 1, maxscale, options.scale) || range(1, maxscale);
    case Option::frames:
      return wholenumber(value, 1, INT_MAX, options.frames) || range(1, INT_MAX);
    case Option::steps:
      return wholenumber(value, 1, INT_MAX, options.steps) || range(1, INT_MAX);
    case Option::only:
      if (value == "game" || value == "wide") {
        options.only = value;
        return true;
      }
      error = name + " takes game or wide, not " + quoted(value);
      return false;
  }
  return false;
}

// The whole word must match; there are no abbreviations and no "--ducks=5". An option from the
// table that this program does not list gives null, just like an unknown one.
const Spelling* accepted(const CommandLine& line, std::string_view word) {
  for (Option option : line.options) {
    const Spelling& s = spellingof(option);
    if (word == s.name) return &s;
  }
  return nullptr;
}

bool isoption(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

std::string usage(const CommandLine& line) {
  std::string out = std::string("usage: ") + line.program;
  for (Option option : line.options) {
    const Spelling& s = spellingof(option);
    out += std::string(" [") + s.name + (s.value ? std::string(" ") + s.value : "") + "]";
  }
  if (line.operand) out += std::string(" ") + line.operand;
  return out;
}

bool parseoptions(const CommandLine& line, int argc, const char* const* argv, Options& options,
                  std::string& error) {
  std::vector<Option> given;
  bool operandgiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!isoption(word)) {
      if (!line.operand || operandgiven) {
        error = "unexpected argument " + quoted(word);
        return false;
      }
      options.operand = word;
      operandgiven = true;
      continue;
    }
    const Spelling* s = accepted(line, word);
    if (!s) {
      error = "unknown option " + quoted(word);
      return false;
    }
    // Checked before the value is looked at, and for switches too, so "--mute --mute" is refused.
    if (std::find(given.begin(), given.end(), s->option) != given.end()) {
      error = std::string(s->name) + " is given twice";
      return false;
    }
    given.push_back(s->option);
    std::string_view value;
    if (s->value) {
      if (i + 1 >= argc) {
        error = std::string(s->name) + " needs a value";
        return false;
      }
      // Takes the next word as it is, even with a leading '-', and steps past it. "--ducks -3"
      // therefore reaches the range check with "-3" and is not reported as an unknown option.
      value = argv[++i];
    }
    // Values go straight into `options`, so those set before a later failure stay there.
    if (!set(s->option, value, options, error)) return false;
  }
  // Can be known only after the loop, since the operand may stand before, between or after the
  // options.
  if (line.operand && !operandgiven) {
    error = std::string(line.operand) + " is missing";
    return false;
  }
  return true;
}

bool readoptions(const CommandLine& line, int argc, const char* const* argv, Options& options) {
  std::string error;
  if (parseoptions(line, argc, argv, options, error)) return true;
  // For instance "pondfall: --ducks needs a value (usage: pondfall [--size WxH] [--ducks N])".
  tellplayer(std::string(line.program) + ": " + error + " (" + usage(line) + ")");
  return false;
}

}  // namespace pondfall
