/*
 * Works byte by byte, so a character of several bytes comes out as several '?' and may be cut
 * midway.
 */
#include "session/quoted.h"

namespace pondfall {

std::string quoted(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    out += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
  }
  if (text.size() > longest) out += "...";
  return out + "\"";
}

}  // namespace pondfall
