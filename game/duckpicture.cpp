#include "game/duckpicture.h"

#include "game/duck.h"
#include "platform/image.h"

namespace pondfall {

int loadduckimage() {
  duckimage = loadimage("duck.png", -1);
  return 0;
}

}  // namespace pondfall
