// The game's sounds, made by code at start-up: no sample files. Each is a few tenths of a second
// of mono samples from -1 to 1, the same on every run.
#pragma once

#include <vector>

#include "game/mixer.h"

namespace pondfall {

// The sound at `rate` samples a second, its loudest sample at the sound's own peak (soundpeak).
std::vector<float> synthesize(Sound sound, int rate);

// How loud each sound is made, as a fraction of full scale: the thud carries most of its
// energy low, where ears hear less, so it is made the loudest.
float soundpeak(Sound sound);

}  // namespace pondfall
