#include "session/scenario.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "session/quoted.h"
#include "platform/file.h"
#include "platform/input.h"

namespace pondfall {

namespace {

struct Spelling {
  const char* name;
  Command::Kind kind;
  int arguments;
};

// A touch line's arguments depend on its phase: a lift has no place.
constexpr int touchlinearguments = -1;

struct PhaseName {
  const char* name;
  TouchPhase phase;
  int arguments;  // with the slot and the phase
};

constexpr PhaseName phasenames[] = {
    {"down", TouchPhase::down, 4}, {"move", TouchPhase::move, 4}, {"up", TouchPhase::up, 2}};

constexpr Spelling commandnames[] = {
    {"move", Command::move, 2},     {"press", Command::press, 1},
    {"release", Command::release, 1}, {"tap", Command::tap, 1},
    {"click", Command::click, 0},   {"blur", Command::blur, 0},
    {"focus", Command::focus, 0},   {"touch", Command::touch, touchlinearguments},
    {"frames", Command::frames, 1},
    {"dump", Command::dump, 0},     {"screenshot", Command::screenshot, 1},
    {"snapshot", Command::snapshot, 1}, {"restore", Command::restore, 1},
};

struct KeyName {
  const char* name;
  int code;
  bool button;
};

constexpr KeyName keynames[] = {
    {"A", keya, false},           {"R", keyr, false},          {"V", keyv, false},
    {"SPACE", keyspace, false},   {"ESCAPE", keyescape, false}, {"MOUSE1", mouseleft, true},
    {"MOUSE2", mouseright, true},
};

constexpr std::string_view separators = " \t";

// The quoted word that opens at line[i], into `word`; i moves past its closing quote. Inside,
// \" is a quote and every other backslash is itself. False when no quote closes it.
bool quotedword(std::string_view line, std::size_t& i, std::string& word) {
  for (++i; i < line.size(); ++i) {
    if (line[i] == '"') {
      ++i;
      return true;
    }
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') ++i;
    word += line[i];
  }
  return false;
}

// A line's words, split at spaces and tabs; a word that opens with a quote runs to its closing
// quote, spaces and all, so that a name with a space can be given. A quote left open or a word
// that goes on after its closing quote sets `reason`, and the rest of the line is then one last
// word as it stands.
std::vector<std::string> tokens(std::string_view line, std::string& reason) {
  std::vector<std::string> out;
  for (std::size_t i = line.find_first_not_of(separators); i != std::string_view::npos;
       i = line.find_first_not_of(separators, i)) {
    const std::size_t start = i;
    if (line[i] != '"') {
      i = std::min(line.find_first_of(separators, i), line.size());
      out.emplace_back(line.substr(start, i - start));
      continue;
    }
    std::string word;
    if (!quotedword(line, i, word)) {
      reason = "a quote is not closed: " + quoted(line.substr(start));
    } else if (i < line.size() && separators.find(line[i]) == std::string_view::npos) {
      reason = "a word goes on after its closing quote: " + quoted(line.substr(start));
    }
    if (!reason.empty()) {
      out.emplace_back(line.substr(start));
      return out;
    }
    out.push_back(std::move(word));
  }
  return out;
}

// A file name as the word that tokens reads back as it: in quotes, with a backslash before each
// quote, where it is empty, holds a space or a tab, opens with a quote, or ends in a carriage
// return (which a line end would take). Such a name cannot end in a backslash, which would
// escape the closing quote; no name read from a scenario does.
std::string scenarioword(const std::string& name) {
  const bool plain = !name.empty() && name.find_first_of(separators) == std::string::npos &&
                     name.front() != '"' && name.back() != '\r';
  if (plain) return name;
  std::string word = "\"";
  for (const char ch : name) {
    if (ch == '"') word += '\\';
    word += ch;
  }
  return word + '"';
}

// A decimal integer with an optional minus sign, nothing else.
bool integer(std::string_view token, int& value, std::string& reason) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    reason = "number out of range: " + quoted(token);
    return false;
  }
  if (ec != std::errc() || end != last) {
    reason = "not an integer: " + quoted(token);
    return false;
  }
  return true;
}

bool keyof(std::string_view token, Command& c, std::string& reason) {
  for (const KeyName& k : keynames) {
    if (token == k.name) {
      c.key = k.code;
      c.button = k.button;
      return true;
    }
  }
  reason = "unknown key " + quoted(token) + " (A, R, V, SPACE, ESCAPE, MOUSE1 or MOUSE2)";
  return false;
}

const PhaseName* phaseof(TouchPhase phase) {
  for (const PhaseName& p : phasenames) {
    if (p.phase == phase) return &p;
  }
  return nullptr;
}

// touch SLOT down X Y | touch SLOT move X Y | touch SLOT up
bool toucharguments(Command& c, const std::vector<std::string>& t, std::string& reason) {
  const int given = static_cast<int>(t.size()) - 1;
  const PhaseName* phase = nullptr;
  for (const PhaseName& p : phasenames) {
    if (given >= 2 && t[2] == p.name) phase = &p;
  }
  if (!phase) {
    reason = "touch takes SLOT down X Y, SLOT move X Y or SLOT up";
    return false;
  }
  if (given != phase->arguments) {
    reason = std::string("touch SLOT ") + phase->name + " takes " +
             std::to_string(phase->arguments) + " arguments, got " + std::to_string(given);
    return false;
  }
  if (!integer(t[1], c.slot, reason)) return false;
  if (c.slot < 0 || c.slot >= maxtouches) {
    reason = "no finger slot " + quoted(t[1]) + " (0 to " + std::to_string(maxtouches - 1) + ")";
    return false;
  }
  c.phase = phase->phase;
  return phase->phase == TouchPhase::up || (integer(t[3], c.x, reason) && integer(t[4], c.y, reason));
}

const char* spelling(Command::Kind kind) {
  for (const Spelling& s : commandnames) {
    if (s.kind == kind) return s.name;
  }
  return "";
}

bool arguments(Command& c, const std::vector<std::string>& t, std::string& reason) {
  switch (c.kind) {
    case Command::move:
      return integer(t[1], c.x, reason) && integer(t[2], c.y, reason);
    case Command::press:
    case Command::release:
    case Command::tap:
      return keyof(t[1], c, reason);
    case Command::touch:
      return toucharguments(c, t, reason);
    case Command::frames:
      if (!integer(t[1], c.count, reason)) return false;
      if (c.count < 0) reason = "frame count must not be negative";
      return c.count >= 0;
    case Command::screenshot:
    case Command::snapshot:
    case Command::restore:
      c.file = t[1];
      if (c.file.empty()) reason = "the file name is empty";
      return !c.file.empty();
    default:
      return true;
  }
}

// One line that is neither blank nor a comment.
bool command(std::string_view line, Command& c, std::string& reason) {
  const std::vector<std::string> t = tokens(line, reason);
  if (!reason.empty()) return false;
  for (const Spelling& s : commandnames) {
    if (t[0] != s.name) continue;
    c.kind = s.kind;
    const int given = static_cast<int>(t.size()) - 1;
    if (s.arguments != touchlinearguments && given != s.arguments) {
      reason = std::string(s.name) + " takes " + std::to_string(s.arguments) + " argument" +
               (s.arguments == 1 ? "" : "s") + ", got " + std::to_string(given);
      return false;
    }
    return arguments(c, t, reason);
  }
  reason = "unknown command " + quoted(t[0]);
  return false;
}

bool blankorcomment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

// Takes the next line off `text`, without its line end (a file saved on Windows ends its
// lines with "\r\n").
std::string_view nextline(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool parsescenario(std::string_view text, std::vector<Command>& commands, std::string& error) {
  commands.clear();
  for (int number = 1; !text.empty(); ++number) {
    const std::string_view line = nextline(text);
    if (blankorcomment(line)) continue;
    Command c;
    c.line = number;
    std::string reason;
    if (!command(line, c, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      commands.clear();
      return false;
    }
    commands.push_back(std::move(c));
  }
  return true;
}

bool findpondcomment(std::string_view text, std::vector<std::string>& words, int& line) {
  for (int number = 1; !text.empty(); ++number) {
    const std::string_view l = nextline(text);
    if (!blankorcomment(l)) return false;
    std::string unread;  // a word left open is read as it stands, for the options to refuse
    const std::vector<std::string> t = tokens(l, unread);
    if (t.size() < 2 || t[0] != "#" || t[1] != "pondfall") continue;
    words.assign(t.begin() + 2, t.end());
    line = number;
    return true;
  }
  return false;
}

std::string scenarioline(const Command& c) {
  const std::string word = spelling(c.kind);
  switch (c.kind) {
    case Command::move:
      return word + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    case Command::press:
    case Command::release:
    case Command::tap: {
      const char* name = keyname(c.key, c.button);
      return name ? word + " " + name : std::string();
    }
    case Command::touch: {
      const std::string start = word + " " + std::to_string(c.slot) + " " + phaseof(c.phase)->name;
      if (c.phase == TouchPhase::up) return start;
      return start + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    }
    case Command::frames:
      return word + " " + std::to_string(c.count);
    case Command::screenshot:
    case Command::snapshot:
    case Command::restore:
      return word + " " + scenarioword(c.file);
    default:
      return word;
  }
}

const char* keyname(int key, bool button) {
  for (const KeyName& k : keynames) {
    if (k.code == key && k.button == button) return k.name;
  }
  return nullptr;
}

bool readscenario(const std::string& path, std::string& text, std::string& error) {
  return readwholefile(path, Readable::regularorpipe, maxscenariobytes, text, error);
}

}  // namespace pondfall
