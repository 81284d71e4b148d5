// The ducks' picture, loaded once at start-up.
#pragma once

namespace pondfall {

inline constexpr const char* duckfile = "duck.png";

// Start-up: "duck.png" from the working directory into duckimage. On failure duckimage stays
// empty and the player is told in one line naming the file and the reason, which a player
// without a console sees in a message box (platform/message.h): the ducks then have no picture.
int loadduckimage();

}  // namespace pondfall
