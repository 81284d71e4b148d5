// A headless replay draws only the frames its screenshots save. Its dumps and pictures must be
// those of the replay drawn frame by frame, in the big ponds where skipping the drawing pays.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "session/replay.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

struct Filled {  // a pond filled to its limit
  const char* name;
  int width, height, ducks;
};

void PrintTo(const Filled& f, std::ostream* out) { *out << f.name; }

// Drops by A, one a frame at pointers spread over the window and beyond it, with a dump and a
// screenshot while they fall, a point view, a pause, and a screenshot after Escape ended the
// frames, which saves the last frame run.
std::string scenario(const Filled& p) {
  std::ostringstream s;
  for (int i = 0; i < p.ducks; ++i) {
    s << "move " << i * 337 % (p.width + 40) - 20 << " " << i * 191 % (p.height / 2) << "\n";
    s << "tap A\nframes 1\n";
    if (i == p.ducks / 2) s << "dump\nscreenshot half.png\n";
  }
  s << "frames 120\npress V\nframes 2\nscreenshot points.png\nrelease V\npress SPACE\nframes 3\n"
       "release SPACE\nframes 60\ndump\npress ESCAPE\nframes 5\nscreenshot last.png\ndump\n";
  return s.str();
}

std::string bytesof(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Undrawn : public PondFolder, public ::testing::WithParamInterface<Filled> {
 protected:
  // The dumps of a replay of `text` drawn every frame or only where saved, its screenshots in
  // the folder `into`.
  std::string replayed(const std::string& text, bool drawall, const std::string& into) {
    const Filled& p = GetParam();
    std::filesystem::create_directory(folder / into);
    Replay replay;
    std::string error;
    EXPECT_TRUE(parsescenario(text, replay.commands, error)) << error;
    for (Command& c : replay.commands) {
      if (c.kind == Command::screenshot) c.file = (folder / into / c.file).string();
    }
    replay.drawall = drawall;
    replay.dumps = std::tmpfile();
    if (started) stopgame();
    start(p.width, p.height, p.ducks);
    keeplastframe(true);
    while (replayframe(replay, game)) {}
    keeplastframe(false);
    EXPECT_TRUE(replay.written);
    std::string dumps(static_cast<std::size_t>(std::ftell(replay.dumps)), '\0');
    std::rewind(replay.dumps);
    dumps.resize(std::fread(dumps.data(), 1, dumps.size(), replay.dumps));
    std::fclose(replay.dumps);
    return dumps;
  }
};

TEST_P(Undrawn, GivesTheDumpsAndPicturesOfTheReplayDrawnFrameByFrame) {
  writeduckpicture();
  const std::string text = scenario(GetParam());
  const std::string drawn = replayed(text, true, "drawn");
  EXPECT_EQ(replayed(text, false, "undrawn"), drawn);
  for (const char* shot : {"half.png", "points.png", "last.png"}) {
    SCOPED_TRACE(shot);
    const std::string picture = bytesof(folder / "drawn" / shot);
    ASSERT_GT(picture.size(), 1000u);
    EXPECT_TRUE(bytesof(folder / "undrawn" / shot) == picture);
  }
}

INSTANTIATE_TEST_SUITE_P(Replay, Undrawn,
                         ::testing::Values(Filled{"big", 1600, 900, 400},
                                           Filled{"fullest", 1920, 1080, maxducks}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pondfall
