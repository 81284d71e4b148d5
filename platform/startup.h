// Process start-up and shut-down of the platform layer.
#pragma once

namespace pondfall {

// Makes the folder that holds the program the working directory and starts SDL's video and
// events. Returns false, after one line on stderr, when that cannot be done.
bool startplatform(const char* argv0);
// Closes the window and stops SDL.
void stopplatform();

}  // namespace pondfall
