#include "game/speaker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sound.h"

namespace pondfall {

namespace {

constexpr int framesamples = mixrate / 60;
// The queue is kept about three frames deep: enough to ride over a late frame, little enough
// that a thud still lands with the duck. A queue twice that deep (the device stalled, or not
// yet running, as a page's is until the first click) takes no more; the voices move on anyway,
// so sounds are never heard late.
constexpr int queuetarget = 3 * framesamples;

float peak(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return static_cast<float>(loudest) / 32768.0f;
}

}  // namespace

bool startspeaker(Speaker& speaker, bool muted, std::string& error) {
  speaker = Speaker{};
  speaker.mixer.muted = muted;
  if (!startsound(error)) return false;
  speaker.mixer = makemixer();
  speaker.mixer.muted = muted;
  return true;
}

void stopspeaker(Speaker& speaker) {
  stopsound();
  const bool muted = speaker.mixer.muted;
  speaker = Speaker{};
  speaker.mixer.muted = muted;
}

void playcue(Speaker& speaker, const Cue& cue) {
  if (soundstarted()) startcue(speaker.mixer, cue);
}

void feedsound(Speaker& speaker) {
  if (!soundstarted()) return;
  const int queued = queuedsound();
  const int samples = std::max(framesamples, queuetarget - queued);
  speaker.chunk.resize(static_cast<std::size_t>(2 * samples));
  mix(speaker.mixer, speaker.chunk.data(), samples);
  speaker.level = peak(speaker.chunk);
  if (queued > 2 * queuetarget) return;
  queuesound(speaker.chunk.data(), samples);
}

void setmuted(Speaker& speaker, bool muted) {
  speaker.mixer.muted = muted;
  if (muted) speaker.level = 0.0f;  // silent from now on, not from the next frame
}

bool soundmuted(const Speaker& speaker) { return speaker.mixer.muted; }

float soundlevel(const Speaker& speaker) { return speaker.level; }

}  // namespace pondfall
