// The view of a frame: the points or the sprites.
#pragma once

namespace pondfall {

// The point view while V is held, the sprites otherwise.
int drawview();

}  // namespace pondfall
