/*
 * Fills the shared duckimage from disk; a failed load is reported, never fatal.
 */
#include "game/duckpicture.h"

#include "game/duck.h"
#include "platform/image.h"
#include "platform/message.h"

namespace pondfall {

int loadduckimage() {
  std::string error;
  duckimage = loadimage(duckfile, -1, error);
  if (!duckimage) tellplayer(std::string(duckfile) + ": " + error);
  // Zero on failure too: only duckimage tells the outcome.
  return 0;
}

}  // namespace pondfall
