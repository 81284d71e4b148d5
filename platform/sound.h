// The sound device: SDL's default output, fed from the game's thread. The game makes the
// samples (game/speaker.h); the device plays what it is handed, soundrate stereo 16-bit samples
// a second. Without a device everything here does nothing, so the game plays the same, silently.
//
//   std::string error;
//   if (!startsound(error)) std::fprintf(stderr, "%s\n", error.c_str());
//   queuesound(samples, frames);   // left, right, left, right, ...
#pragma once

#include <cstdint>
#include <string>

namespace pondfall {

inline constexpr int soundrate = 44100;  // samples a second, each channel

// Opens the default output device. False, with `error` saying why in one line, when there is
// none.
bool startsound(std::string& error);
// Closes the device, if open.
void stopsound();
// Whether a device is open.
bool soundstarted();

// The stereo samples handed over and not yet played; 0 without a device.
int queuedsound();
// Hands the device `frames` stereo samples (left, right), to play after those queued.
void queuesound(const std::int16_t* samples, int frames);

}  // namespace pondfall
