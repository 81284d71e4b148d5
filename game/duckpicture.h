// The ducks' picture, loaded once at start-up.
#pragma once

namespace pondfall {

// Start-up: "duck.png" from the working directory into duckimage; on failure the loader's
// one line on stderr, and duckimage stays empty.
int loadduckimage();

}  // namespace pondfall
