// Turns the duck's pixel art, kept as text, into the sprite PNG.
//
// Usage: duckart INPUT.txt OUTPUT.png
//
// The text has, in this order: palette lines, each a character and then its red, green, blue and
// alpha (0 to 255), and 64 rows of 64 characters, one per pixel, every one of them in the palette.
// Lines starting with '#' are comments and may come anywhere before the rows.
#include "platform/image.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

namespace pondfall {
namespace {

constexpr int artsize = 64;
constexpr std::size_t maxfilesize = 64 * 1024;  // the art is about 5 KB; more is not a duck

using Colour = std::array<std::uint8_t, 4>;
using Palette = std::array<std::optional<Colour>, 256>;

struct Art {
  Palette palette;
  std::vector<std::uint8_t> rgba;
  int rows = 0;
};

bool fail(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
  return false;
}

std::string quoted(char c) {
  auto code = static_cast<unsigned char>(c);
  if (code > ' ' && code < 127) return std::string("'") + c + "'";
  return "of code " + std::to_string(code);
}

std::string online(int line, const std::string& reason) {
  return "line " + std::to_string(line) + ": " + reason;
}

// Reads the whole file, or up to one byte more than maxfilesize so that the caller can refuse it.
// On failure returns the reason.
std::optional<std::string> readsmallfile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::string("cannot open (") + std::strerror(errno) + ")";
  text.resize(maxfilesize + 1);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) return std::string("cannot read (") + std::strerror(error) + ")";
  return std::nullopt;
}

// "c r g b a": one character, a space, four numbers from 0 to 255.
bool ispaletteline(const std::string& line) { return line.size() > 2 && line[1] == ' '; }

std::optional<Colour> parsecolour(const std::string& values) {
  std::istringstream in(values);
  Colour colour{};
  for (std::uint8_t& channel : colour) {
    std::string word;
    if (!(in >> word)) return std::nullopt;
    int value = -1;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > 255)
      return std::nullopt;
    channel = static_cast<std::uint8_t>(value);
  }
  std::string extra;
  if (in >> extra) return std::nullopt;
  return colour;
}

std::optional<std::string> addpaletteline(Art& art, const std::string& line) {
  auto key = static_cast<unsigned char>(line[0]);
  if (key <= ' ' || key >= 127) return "palette character must be printable";
  if (art.palette[key]) return "palette character " + quoted(line[0]) + " given twice";
  std::optional<Colour> colour = parsecolour(line.substr(2));
  if (!colour) return "palette entry must be a character and four numbers from 0 to 255";
  art.palette[key] = colour;
  return std::nullopt;
}

std::optional<std::string> addrow(Art& art, const std::string& line) {
  if (art.rows == artsize) return "more than " + std::to_string(artsize) + " rows";
  if (line.size() != artsize)
    return "row has " + std::to_string(line.size()) + " characters, expected " +
           std::to_string(artsize);
  for (char c : line) {
    const std::optional<Colour>& colour = art.palette[static_cast<unsigned char>(c)];
    if (!colour) return "unknown character " + quoted(c);
    art.rgba.insert(art.rgba.end(), colour->begin(), colour->end());
  }
  ++art.rows;
  return std::nullopt;
}

bool parseart(const std::string& path, const std::string& text, Art& art) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool inrows = art.rows > 0;
    if (!inrows && (line.empty() || line[0] == '#')) continue;
    std::optional<std::string> error =
        !inrows && ispaletteline(line) ? addpaletteline(art, line) : addrow(art, line);
    if (error) return fail(path, online(number, *error));
  }
  if (art.rows != artsize)
    return fail(path, "has " + std::to_string(art.rows) + " rows, expected " +
                          std::to_string(artsize));
  return true;
}

int run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: duckart INPUT.txt OUTPUT.png\n");
    return 2;
  }
  const std::string input = argv[1];
  std::string text;
  std::optional<std::string> error = readsmallfile(input, text);
  if (!error && text.size() > maxfilesize)
    error = "larger than " + std::to_string(maxfilesize) + " bytes";
  if (error) {
    fail(input, *error);
    return 1;
  }
  Art art;
  if (!parseart(input, text, art)) return 1;
  return savepng(argv[2], artsize, artsize, art.rgba.data()) ? 0 : 1;
}

}  // namespace
}  // namespace pondfall

int main(int argc, char** argv) { return pondfall::run(argc, argv); }
