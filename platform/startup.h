// Process start-up and shut-down of the platform layer.
#pragma once

namespace pondfall {

// Makes the folder that holds the program the working directory and starts SDL's video and
// events. Returns false, after one line on stderr, when that cannot be done.
bool startplatform(const char* argv0);
// The same without a display, for scripted runs, tests and benchmarks: SDL's dummy video
// driver with its software renderer, which draws the same pixels on every machine, and the
// virtual clock from 0, so that present's pacing never waits.
bool startheadless(const char* argv0);
// Closes the window and stops SDL.
void stopplatform();

}  // namespace pondfall
