// Text from outside (a command-line argument, a token of a scenario file) as a one-line message
// quotes it.
#pragma once

#include <string>
#include <string_view>

namespace pondfall {

// The text in double quotes, its unprintable bytes as '?', cut after 40 bytes with "...", so
// that whatever it holds, the message stays one readable line.
std::string quoted(std::string_view text);
// The same for a std::string, which would otherwise find std::quoted by argument-dependent lookup.
inline std::string quoted(const std::string& text) { return quoted(std::string_view(text)); }

}  // namespace pondfall
