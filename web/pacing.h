// The game's 60 frames a second from the browser's animation frames, which come at the display's
// rate (60, 75, 120, 144 Hz, or fewer when the machine is busy). Plain arithmetic on the
// browser's millisecond clock, so that it is tested natively.
#pragma once

namespace pondfall {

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
