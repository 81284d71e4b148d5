// Pondfall: drop ducks into a pond. Click or press A to drop one at the pointer, hold Space to
// pause, hold V to see the point masses, hold Escape to quit.
#include "game/game.h"
#include "platform/startup.h"

int main(int, char** argv) {
  // The platform first: it makes the program's folder the working directory, where
  // "duck.png" is found.
  if (!pondfall::startplatform(argv[0])) return 1;
  // Without a window there is nothing to play: end with status 1 after the platform's message.
  if (!pondfall::startgame()) {
    pondfall::stopplatform();
    return 1;
  }
  pondfall::rungame();
  pondfall::stopgame();
  pondfall::stopplatform();
  return 0;
}
