// The replay runner that pondfall-replay and the web page share: what it reads a scenario and
// its pond as, and what each call of a frame at a time runs and prints.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session/replay.h"
#include "session/session.h"
#include "tests/platform/screenpixels.h"
#include "tests/replay/replayfixture.h"

namespace pondfall {
namespace {

TEST_F(PondFolder, AScenarioIsReadWithItsPondAndTheCommandLineOnTop) {
  struct Case {
    const char* text;  // nullptr: no such file
    std::vector<const char*> options;
    bool read;
    int width, height, ducks;
    const char* error;
  };
  const char* const pond = "# pondfall --size 1024x700 --ducks 9\nframes 1\n";
  const Case cases[] = {
      {pond, {}, true, 1024, 700, 9, ""},
      {pond, {"--ducks", "3"}, true, 1024, 700, 3, ""},
      {pond, {"--size", "640x480"}, true, 640, 480, 9, ""},
      {"frames 1\n", {}, true, defaultwidth, defaultheight, defaultducks, ""},
      {"frames 1\nframes 1e3\n", {}, false, 0, 0, 0, "a name: line 2: not an integer: \"1e3\""},
      {"# pondfall --size 10x10\n", {"--size", "640x480"}, false, 0, 0, 0,
       "a name: line 1: the recorded pond: --size takes"},
      {nullptr, {}, false, 0, 0, 0, "a name: No such file or directory"},
      // A snapshot restored before the first frame gives its pond; any restore needs its size.
      {"restore pond.pfgame\nframes 1\n", {}, true, 1024, 700, 40, ""},
      {"restore pond.pfgame\n", {"--ducks", "3"}, true, 1024, 700, 3, ""},
      {"frames 1\nrestore pond.pfgame\n", {}, false, 0, 0, 0,
       "a name: line 2: pond.pfgame: made in a 1024x700 pond, not 800x600"},
      {"restore pond.pfgame\n", {"--size", "640x480"}, false, 0, 0, 0,
       "a name: line 1: pond.pfgame: made in a 1024x700 pond, not 640x480"},
      {"frames 1\nrestore missing.pfgame\n", {}, false, 0, 0, 0,
       "a name: line 2: missing.pfgame: No such file or directory"},
      {"restore scenario.txt\n", {}, false, 0, 0, 0,
       "a name: line 1: scenario.txt: not a game snapshot"},
  };
  GameSnapshot pondsnapshot;
  pondsnapshot.play.pond = {1024, 700, true};
  pondsnapshot.play.ducklimit = 40;
  std::string written;
  ASSERT_TRUE(writegamefile((folder / "pond.pfgame").string(), pondsnapshot, written)) << written;
  const std::string file = (folder / "scenario.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    std::filesystem::remove(file);
    if (c.text) writetext(file, c.text);
    std::vector<const char*> argv{"pondfall-replay"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(file.c_str());
    Options options;
    options.ducks = 77;  // what the options held before counts for nothing
    Replay replay;
    std::string error;
    ASSERT_EQ(readreplay(file, "a name", replayline, static_cast<int>(argv.size()), argv.data(),
                         replay, options, error),
              c.read)
        << error;
    if (c.read) {
      EXPECT_EQ(options.width, c.width);
      EXPECT_EQ(options.height, c.height);
      EXPECT_EQ(options.ducks, c.ducks);
      EXPECT_EQ(options.operand, file);
      EXPECT_FALSE(replay.commands.empty());
    } else {
      EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
  }
}

// The page runs one call per animation frame: each call runs the commands before its frame and
// that frame, and the last call, which runs none, the commands after the last frame.
TEST_F(Replayed, EachCallRunsOneFrameAndTheLastTheCommandsAfterIt) {
  read("move 400 200\nclick\nframes 2\ndump\nframes 0\nframes 1\ndump\n");
  ASSERT_TRUE(replayframe(replay, game));
  EXPECT_EQ(replay.frame, 1);
  EXPECT_EQ(ducks(), 1) << "the click before the first frame";
  ASSERT_TRUE(replayframe(replay, game));
  EXPECT_EQ(dumpheads().size(), 0u) << "the dump after a frame waits for the next call";
  ASSERT_TRUE(replayframe(replay, game));
  EXPECT_EQ(replay.frame, 3);
  EXPECT_EQ(dumpheads().size(), 1u);
  ASSERT_FALSE(replayframe(replay, game));
  const std::vector<std::string> heads = dumpheads();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_TRUE(heads[0].starts_with("frame 2 verlets 16 ")) << heads[0];
  EXPECT_TRUE(heads[1].starts_with("frame 3 verlets 16 ")) << heads[1];
}

// Held R runs the frames back: as many rewound frames as frames were played since a dump
// bring back that dump's state, but for the frame count in its first line.
TEST_F(Replayed, ARewindBringsBackTheStateOfAnEarlierDump) {
  read("move 300 150\nclick\nframes 50\ndump\nmove 500 150\nclick\nframes 30\n"
       "press R\nframes 30\ndump\nframes 1\ndump\n");
  while (replayframe(replay, game)) {}
  const std::string text = textof(dumps);
  const std::size_t second = text.find("frame 110 ");
  const std::size_t third = text.find("frame 111 ");
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  const auto body = [&text](std::size_t at, std::size_t end) {
    const std::size_t from = text.find('\n', at);
    return text.substr(from, end - from);
  };
  EXPECT_EQ(body(0, second), body(second, third)) << "30 frames back is the first dump again";
  EXPECT_EQ(ducks(), 1);
}

// A snapshot written by one replay starts another, which steps on to the same dumps.
TEST_F(Replayed, ASnapshotWrittenByOneReplayStartsAnother) {
  read("move 300 150\nclick\nframes 60\nmove 500 150\ntap A\nframes 20\n"
       "snapshot pond.pfgame\ndump\nframes 40\ndump\n");
  while (replayframe(replay, game)) {}
  const std::string first = textof(dumps);
  ASSERT_TRUE(replay.written);
  stopgame();
  start();
  read("restore pond.pfgame\ndump\nframes 40\ndump\n");
  while (replayframe(replay, game)) {}
  const std::string again = textof(dumps);
  const auto bodies = [](const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      if (text.compare(at, 6, "frame ") != 0) {
        out += text.substr(at, end + 1 - at);
      }
      at = end + 1;
    }
    return out;
  };
  EXPECT_EQ(bodies(again), bodies(first)) << "the same states, counted from the restore";
}

// Escape held before a frame ends the frames for good; the dumps after it still print.
TEST_F(Replayed, EscapeEndsTheFramesButNotTheDumps) {
  read("frames 2\npress ESCAPE\nframes 5\ndump\nrelease ESCAPE\nframes 5\ndump\n");
  ASSERT_TRUE(replayframe(replay, game));
  ASSERT_TRUE(replayframe(replay, game));
  ASSERT_FALSE(replayframe(replay, game));
  EXPECT_TRUE(replay.escaped);
  const std::vector<std::string> heads = dumpheads();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_TRUE(heads[0].starts_with("frame 2 ")) << heads[0];
  EXPECT_TRUE(heads[1].starts_with("frame 2 ")) << heads[1];
}

// A screenshot that cannot be written is noted and the rest still runs; where screenshots are
// left out (the page), nothing is written and nothing is noted.
TEST_F(Replayed, ScreenshotsAreWrittenNotedOrLeftOut) {
  struct Case {
    const char* file;
    bool screenshots;
    bool written;
    bool exists;
  };
  const Case cases[] = {
      {"shot.png", true, true, true},
      {"missing/shot.png", true, false, false},
      {"shot.png", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.screenshots ? "" : " left out"));
    std::filesystem::remove(folder / "shot.png");
    read(std::string("frames 1\nscreenshot ") + c.file + "\ndump\n");
    replay.screenshots = c.screenshots;
    keeplastframe(true);
    while (replayframe(replay, game)) {}
    keeplastframe(false);
    EXPECT_EQ(replay.written, c.written);
    EXPECT_EQ(std::filesystem::exists(folder / c.file), c.exists);
    EXPECT_EQ(dumpheads().size(), 1u);
  }
}

// The replay in a window doubled on the screen, as --scale 2 opens the game's: the README's
// scenario draws its picture pixel for pixel, and the window shows that picture with every
// pixel doubled; the golden scenarios print their golden dumps.
class ScaledReplay : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    std::filesystem::copy_file(source / "assets" / "duck.png", folder / "duck.png");
  }
  void TearDown() override {
    setwindowscale(0);
    PondFolder::TearDown();
  }

  // What the scenario prints, run to its end in a doubled window; the screen as it ends.
  std::string replayed(const std::filesystem::path& scenario, Pixels& shown) {
    Session session;
    session.input = Input::scenario;
    session.screen = Screen::headless;
    const std::string file = utf8frompath(scenario);
    const char* argv[] = {"pondfall-replay", file.c_str()};
    std::string error;
    EXPECT_TRUE(readreplay(file, file, replayline, 2, argv, session.replay, session.options,
                           error))
        << error;
    session.options.scale = 2;
    session.dumps = std::tmpfile();
    EXPECT_EQ(opensession(session), 0);
    EXPECT_EQ(windowscale(), 2);
    while (sessionframe(session)) {}
    shown = screenpixels();
    EXPECT_EQ(closesession(session), 0);
    const std::string text = textof(session.dumps);
    std::fclose(session.dumps);
    return text;
  }

  static std::string readtext(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::filesystem::path source = PONDFALL_SOURCE_DIR;
};

TEST_F(ScaledReplay, DrawsTheREADMEsPictureWithEveryPixelDoubled) {
  Pixels shown;
  replayed(source / "docs" / "pond.txt", shown);
  const ImageHandle golden = loadimage(utf8frompath(source / "docs" / "pond.png"), 0);
  const ImageHandle saved = loadimage("pond.png", 0);
  ASSERT_TRUE(golden && saved);
  EXPECT_EQ(saved->rgba, golden->rgba) << "the screenshot is in the pond's pixels";
  ASSERT_EQ(shown.width, 2 * golden->width);
  ASSERT_EQ(shown.height, 2 * golden->height);
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const std::uint8_t* want = &golden->rgba[((y / 2) * golden->width + x / 2) * 4u];
      const std::uint8_t* got = &shown.rgba[(y * shown.width + x) * 4u];
      ASSERT_TRUE(std::equal(want, want + 3, got)) << "screen pixel " << x << ", " << y;
    }
  }
}

TEST_F(ScaledReplay, PrintsTheGoldenDumps) {
  for (const char* name : {"onefalling", "pointeredges", "grabfling", "fingers", "recorded"}) {
    SCOPED_TRACE(name);
    Pixels shown;
    const std::filesystem::path replay = source / "tests" / "replay";
    EXPECT_EQ(replayed(replay / "scenarios" / (std::string(name) + ".txt"), shown),
              readtext(replay / "golden" / (std::string(name) + ".out")));
  }
}

}  // namespace
}  // namespace pondfall
