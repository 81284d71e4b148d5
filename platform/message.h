// Lines the player must see: a picture that cannot be read, a bad option, a window that cannot
// open. Each goes to standard error like every message; where the program has no console to
// show it there (on Windows, a windowed program started from Explorer), it is also shown once
// in a message box titled as the application (setapptitle), and the program goes on when the
// box is dismissed.
//
// The test suite's programs always have a console; two environment variables let it take the
// other path:
//   PONDFALL_NO_CONSOLE=1      the program behaves as one without a console
//   PONDFALL_MESSAGE_LOG=FILE  each box's text is appended to FILE, a line, instead of shown
#pragma once

#include <string>

namespace pondfall {

void tellplayer(const std::string& line);

}  // namespace pondfall
