// Sixty frames a second, in the two ways the game is paced. Plain arithmetic on a millisecond
// clock, so that both are tested without a window or a browser.
//
// A window's present waits for its frame's slot: the slots are 1000 / rate ms apart with the
// remainder carried (16, 17, 17 at 60), so the frames average exactly `rate` a second without
// drifting; a late frame moves the deadline to the clock, so nothing is made up.
//
// A web page cannot wait: the browser calls it at every animation frame, at the display's rate
// (60, 75, 120, 144 Hz, or fewer when the machine is busy), and a game frame runs at those that
// are due (framedue).
#pragma once

#include <cstdint>

namespace pondfall {

struct Deadline {
  int rate = 0;  // frames a second; 0 or less: no waiting at all
  int period = 0;
  int remainder = 0;
  int accumulator = 0;
  std::uint32_t target = 0;  // when the latest slot ends
};

inline Deadline startdeadline(int rate, std::uint32_t now) {
  if (rate <= 0) return Deadline{};
  return Deadline{rate, 1000 / rate, 1000 - 1000 / rate * rate, 0, now};
}

// The next slot: how many milliseconds to wait at `now` for it to end, or 0 when it already
// has, in which case the deadline starts afresh from now.
inline int waitforslot(Deadline& d, std::uint32_t now) {
  if (d.rate <= 0) return 0;
  d.target += static_cast<std::uint32_t>(d.period);
  d.accumulator += d.remainder;
  if (d.accumulator >= d.rate) {
    d.accumulator -= d.rate;
    d.target += 1;
  }
  // The difference of two wrapping 32-bit counts, read as signed, stays right across the wrap.
  const auto wait = static_cast<std::int32_t>(d.target - now);
  if (wait > 0) return wait;
  d.target = now;  // late: start afresh from now instead of making the frames up
  return 0;
}

inline constexpr double frameperiod = 1000.0 / 60.0;

// Called at every animation frame with its time; true when a game frame is due then. `due` is
// when the next one is due: start it at the first animation frame's time. A frame may run a
// quarter of a period early (less than one animation frame of a 144 Hz display) so that jitter
// in the display's timing skips none; the next one is then due a whole period after this one
// was, so that the frames average 60 a second at any rate. After a stall of more than a period
// (a busy machine, a hidden page) the count starts afresh from now instead of making the
// frames up.
inline bool framedue(double& due, double now) {
  if (now < due - frameperiod / 4) return false;
  due = now - due > frameperiod ? now + frameperiod : due + frameperiod;
  return true;
}

}  // namespace pondfall
