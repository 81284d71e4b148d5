// The device side of the sounds: SDL's queue, topped up from the game's thread after each frame,
// so nothing is shared with SDL's audio thread but what SDL's queue keeps.
#include "platform/sound.h"

#include <SDL.h>

#include "platform/file.h"

namespace pondfall {

namespace {

SDL_AudioDeviceID device = 0;

// Opens the default device; 0 when there is none.
SDL_AudioDeviceID opendevice() {
  // The sound libraries under SDL (ALSA's, on a machine without a sound card) print their own
  // lines for every device they fail to open, where the game prints one line of its own.
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = soundrate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  // SDL converts to whatever the device takes, so the game always mixes at one rate.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return id;
}

}  // namespace

bool startsound(std::string& error) {
  stopsound();
  device = opendevice();
  if (device == 0) {
    error = std::string("playing without sound: ") + SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void stopsound() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
}

bool soundstarted() { return device != 0; }

int queuedsound() {
  if (device == 0) return 0;
  return static_cast<int>(SDL_GetQueuedAudioSize(device) / (2 * sizeof(std::int16_t)));
}

void queuesound(const std::int16_t* samples, int frames) {
  if (device == 0 || frames <= 0) return;
  SDL_QueueAudio(device, samples, static_cast<Uint32>(2 * frames * sizeof(std::int16_t)));
}

}  // namespace pondfall
