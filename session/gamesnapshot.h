// The game at one moment, to keep as a file and start from again: the world (a physics
// snapshot), the sprites, the game's named globals and the play, the ear included, so that no
// burst of sounds follows a restore. Not the history, the recording or the camera: a restored
// game can be rewound only back to its restore, and a frame never moves the camera.
//
//   GameSnapshot s;
//   savegame(s, game.play);                     // the game now
//   writegamefile("pond.pfgame", s, error);     // as bytes; readgamefile reads them back
//   restoregame(s, game);                       // in a game of the same pond size
//
// The bytes: "PFGM", the version, the world's snapshot bytes with their length, then the
// game's values, each 4 bytes little-endian, floats by their bits (docs/replay.md has the
// layout). Bad bytes are refused with a one-line reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/game.h"
#include "physics/snapshot.h"

namespace pondfall {

inline constexpr std::uint32_t gamesnapshotversion = 1;

// A sprite as a frame leaves it: the constraint it rides on, by slot, and how it is drawn.
// Every sprite shows the duck picture.
struct SpriteValues {
  int constraint = 0;
  float rotationoffset = 0.0f, alph = 0.0f;
  int r = 0, g = 0, b = 0;
  float sclx = 0.0f, scly = 0.0f;
  int blendmode = 0;
};

struct GameSnapshot {
  WorldSnapshot world;
  std::vector<SpriteValues> sprites;
  int duckcount = firstduckgroup;
  int nomoreducks = 0;
  Play play;
};

void savegame(GameSnapshot& into, const Play& play);

// Puts the snapshot's world, sprites, globals and play back into the running game, keeping its
// step method, and starts its history there.
void restoregame(const GameSnapshot& from, Game& game);

std::vector<std::uint8_t> encodegame(const GameSnapshot& snapshot);

// Fills `out` from bytes encodegame made, or refuses them with a one-line reason, leaving `out`
// as it was.
bool decodegame(std::span<const std::uint8_t> bytes, GameSnapshot& out, std::string& reason);

// The file `path` as a snapshot, or false with "PATH: reason" in `error`.
bool readgamefile(const std::string& path, GameSnapshot& out, std::string& error);
bool writegamefile(const std::string& path, const GameSnapshot& snapshot, std::string& error);

}  // namespace pondfall
