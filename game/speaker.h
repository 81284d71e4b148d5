// The game's sounds as they are heard: the cues of each frame (game/cues.h) started on the
// mixer, a frame's worth of samples mixed after each frame and handed to the device
// (platform/sound.h), M's muting, and how loud the latest frame was. Without a device the cues
// start nothing, and the game plays the same, silently.
//
//   Speaker speaker;
//   startspeaker(speaker, muted, error);     // opens the device, makes the three sounds
//   playcue(speaker, cue);                   // any number a frame
//   feedsound(speaker);                      // once a frame
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/mixer.h"

namespace pondfall {

struct Speaker {
  Mixer mixer;  // its sounds made once the device opens
  std::vector<std::int16_t> chunk;  // the samples mixed last
  float level = 0.0f;
};

// Opens the device and makes the sounds, muted or not. False, with `error` saying why in one
// line, when there is no device; the game then plays silently, M still muting and unmuting.
bool startspeaker(Speaker& speaker, bool muted, std::string& error);
// Closes the device, if open.
void stopspeaker(Speaker& speaker);

// Starts a cue; muted, or with no device, nothing.
void playcue(Speaker& speaker, const Cue& cue);
// Mixes the samples of one frame (a 60th of a second) and hands them to the device, topping
// its queue up to about three frames.
void feedsound(Speaker& speaker);

// M and the page's button: muted plays nothing, the sounds under way included.
void setmuted(Speaker& speaker, bool muted);
bool soundmuted(const Speaker& speaker);

// The loudest sample of the latest frame's mix, from 0 (silence, or muted) to below 1.
float soundlevel(const Speaker& speaker);

}  // namespace pondfall
