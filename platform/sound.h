// The game's sounds, over SDL's audio: a quack, a thud and a squeak, made at start-up and mixed
// on the game's own thread, a frame's worth of samples after each frame, into the device's
// queue. Without a device everything here does nothing, so the game plays the same, silently.
//
//   std::string error;
//   if (!startsound(muted, error)) std::fprintf(stderr, "%s\n", error.c_str());
//   playcue({Sound::quack, 0.8f, -0.5f, 1.1f});   // any number a frame
//   feedsound();                                    // once a frame
#pragma once

#include <string>

namespace pondfall {

enum class Sound { quack, thud, squeak };

// One sound to start: its volume from 0 to 1, its place from -1 (left) to 1 (right), and its
// pitch as a factor of its own (1 as it was made; 1.2 a fifth of an octave higher and shorter).
struct Cue {
  Sound sound = Sound::quack;
  float volume = 1.0f;
  float pan = 0.0f;
  float pitch = 1.0f;
};

// Opens the default output device, muted or not. False, with `error` saying why in one line,
// when there is none; the game then plays silently.
bool startsound(bool muted, std::string& error);
// Closes the device, if open.
void stopsound();

// Starts a cue; muted, or with no device, nothing.
void playcue(const Cue& cue);
// Mixes the samples of one frame (a 60th of a second) into the device's queue.
void feedsound();

// M and the page's button: muted plays nothing, the sounds under way included.
void setmuted(bool muted);
bool soundmuted();

// The loudest sample of the latest frame's mix, from 0 (silence, or muted) to below 1.
float soundlevel();

}  // namespace pondfall
