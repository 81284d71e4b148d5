/*
 * Draws exactly one view per call, polling the key afresh and storing no toggle.
 */
#include "game/view.h"

#include "platform/input.h"
#include "presentation/sprites.h"
#include "presentation/wireframe.h"

namespace pondfall {

int drawview() {
  if (keydown(keyv) != 0) {
    drawpoints();
  } else {
    drawsprites();
  }
  return 0;
}

}  // namespace pondfall
