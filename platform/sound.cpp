// The device side of the sounds: SDL's queue, topped up from the game's thread after each frame,
// so the mixer needs no lock and a cue starts within a frame or two of what caused it.
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/file.h"
#include "platform/mixer.h"

namespace pondfall {

namespace {

constexpr int framesamples = mixrate / 60;
// The queue is kept about three frames deep: enough to ride over a late frame, little enough
// that a thud still lands with the duck. A queue twice that deep (the device stalled, or not
// yet running, as a page's is until the first click) takes no more; the voices move on anyway,
// so sounds are never heard late.
constexpr int queuetarget = 3 * framesamples;

struct Device {
  SDL_AudioDeviceID id = 0;
  Mixer mixer;
  std::vector<std::int16_t> chunk;
  float level = 0.0f;
};
Device device;

int queuedsamples() {
  return static_cast<int>(SDL_GetQueuedAudioSize(device.id) / (2 * sizeof(std::int16_t)));
}

// Opens the default device; 0 when there is none.
SDL_AudioDeviceID opendevice() {
  // The sound libraries under SDL (ALSA's, on a machine without a sound card) print their own
  // lines for every device they fail to open, where the game prints one line of its own.
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = mixrate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  // SDL converts to whatever the device takes, so the mixer always works at one rate.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return id;
}

float peak(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return static_cast<float>(loudest) / 32768.0f;
}

}  // namespace

bool startsound(bool muted, std::string& error) {
  stopsound();
  device.id = opendevice();
  if (device.id == 0) {
    error = std::string("playing without sound: ") + SDL_GetError();
    return false;
  }
  device.mixer = makemixer();
  device.mixer.muted = muted;
  device.level = 0.0f;
  SDL_PauseAudioDevice(device.id, 0);
  return true;
}

void stopsound() {
  if (device.id == 0) return;
  SDL_CloseAudioDevice(device.id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = Device{};
}

void playcue(const Cue& cue) {
  if (device.id != 0) startcue(device.mixer, cue);
}

void feedsound() {
  if (device.id == 0) return;
  const int queued = queuedsamples();
  const int samples = std::max(framesamples, queuetarget - queued);
  device.chunk.resize(static_cast<std::size_t>(2 * samples));
  mix(device.mixer, device.chunk.data(), samples);
  device.level = peak(device.chunk);
  if (queued > 2 * queuetarget) return;
  SDL_QueueAudio(device.id, device.chunk.data(),
                 static_cast<Uint32>(device.chunk.size() * sizeof(std::int16_t)));
}

void setmuted(bool muted) {
  device.mixer.muted = muted;
  if (muted) device.level = 0.0f;  // silent from now on, not from the next frame
}

bool soundmuted() { return device.mixer.muted; }

float soundlevel() { return device.level; }

}  // namespace pondfall
