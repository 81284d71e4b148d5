// The recorder, on the headless game: what it writes, when, and that pondfall-replay replays a
// recording to the very state the session ended in.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "session/dump.h"
#include "game/grab.h"
#include "session/record.h"
#include "session/scenario.h"
#include "session/session.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

const char* const header =
    "# A session recorded by pondfall --record; pondfall-replay replays it.\n"
    "# pondfall --size 800x600 --ducks 25\n";

std::string readtext(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What pondfall-replay prints on standard output for the scenario `file`.
std::string replayoutput(const std::filesystem::path& file) {
  // Windows' shell takes a path with its drive and the separators it knows.
  const std::string command =
      std::filesystem::absolute(PONDFALL_REPLAY).make_preferred().string() + " " + file.string();
  std::string out;
#ifdef _WIN32
  std::FILE* pipe = ::_popen(command.c_str(), "rb");
#else
  std::FILE* pipe = ::popen(command.c_str(), "r");
#endif
  if (!pipe) return out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
#ifdef _WIN32
  ::_pclose(pipe);
#else
  ::pclose(pipe);
#endif
  return out;
}

std::string dumpnow(int frame) {
  std::FILE* out = std::tmpfile();
  printstate(out, frame);
  std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  const std::size_t got = std::fread(text.data(), 1, text.size(), out);
  std::fclose(out);
  text.resize(got);
  return text;
}

// A recorded session on the headless platform, as the game runs one.
class Recorded : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
    file = folder / "session.txt";
    open(Options{});
  }
  void TearDown() override {
    if (running) closesession(session);
    PondFolder::TearDown();
  }

  void open(const Options& pond) {
    session.input = Input::recorded;
    session.screen = Screen::headless;
    session.options = pond;
    session.options.record = file.string();
    ASSERT_EQ(opensession(session), 0);
    running = true;
  }
  // Passes that each run a frame; their number is counted.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(sessionframe(session));
      ++run;
    }
  }
  void escape() {
    injectkey(keyescape, true);
    ASSERT_FALSE(sessionframe(session)) << "Escape ends the loop before a frame";
  }
  std::string stop() {
    running = false;
    EXPECT_EQ(closesession(session), 0);
    return readtext(file);
  }

  Session session;
  std::filesystem::path file;
  bool running = false;
  int run = 0;
};

TEST_F(Recorded, WritesTheEventsOfEachPassThenTheFramesThatFollow) {
  injectpointer(400, 200);
  injectbutton(mouseleft, true);
  injectbutton(mouseleft, false);
  injectkey('Z', true);   // a key the game does not read
  injectbutton(3, true);  // nor the middle button
  injectkey(keym, true);  // M only mutes: nothing the world depends on
  frames(3);
  injectkey(keyspace, true);
  injectkey(keyspace, true);  // a second press without a release: taken in, changes nothing
  frames(2);
  injectkey(keyspace, false);
  injectfocus(false);
  injectfocus(true);
  injectpointer(-5, 2147483647);  // a captured pointer reports anything
  injectbutton(mouseright, true);
  frames(1);
  escape();
  EXPECT_EQ(stop(), std::string(header) +
                        "move 400 200\n"
                        "press MOUSE1\n"
                        "release MOUSE1\n"
                        "frames 3\n"
                        "press SPACE\n"
                        "press SPACE\n"
                        "frames 2\n"
                        "release SPACE\n"
                        "blur\n"
                        "focus\n"
                        "move -5 2147483647\n"
                        "press MOUSE2\n"
                        "frames 1\n"
                        "press ESCAPE\n"
                        "dump\n");
}

TEST_F(Recorded, TheFileIsUpToDateAtLeastOnceASecond) {
  injectpointer(300, 200);
  injectkey(keya, true);
  frames(59);
  EXPECT_EQ(readtext(file), "") << "still in the buffer: the first second is not over";
  frames(1);
  // Sixty frames take one second of the clock: the file then holds them, and a session killed
  // now leaves a scenario that replays them.
  const std::string flushed = readtext(file);
  EXPECT_EQ(flushed, std::string(header) + "move 300 200\npress A\nframes 60\n");
  std::vector<Command> commands;
  std::string error;
  ASSERT_TRUE(parsescenario(flushed, commands, error)) << error;
  frames(30);
  EXPECT_EQ(readtext(file), flushed);
  frames(30);
  EXPECT_EQ(readtext(file), flushed + "frames 60\n");
  frames(5);
  EXPECT_EQ(stop(), flushed + "frames 60\nframes 5\ndump\n") << "the last frames before dump";
}

// The session: ducks by click and by A, one grabbed, dragged up (through a pause and the point
// view), flung; another grab cut short by a loss of focus; then Escape.
TEST_F(Recorded, PondfallReplayPrintsTheStateTheSessionEndedIn) {
  injectpointer(300, 200);
  injectbutton(mouseleft, true);
  injectbutton(mouseleft, false);
  frames(1);
  injectpointer(500, 150);
  injectkey(keya, true);
  frames(1);
  injectkey(keya, false);
  frames(150);
  const Verlet& middle = *verlets[11];
  injectpointer(static_cast<int>(middle.X), static_cast<int>(middle.Y));
  injectbutton(mouseright, true);
  frames(1);
  ASSERT_NE(heldpoint(session.game.play.hands), nullptr);
  for (int k = 1; k <= 12; ++k) {
    injectpointer(static_cast<int>(middle.X) - 3, static_cast<int>(middle.Y) - 20);
    if (k == 4) injectkey(keyspace, true);
    if (k == 6) injectkey(keyspace, false);
    if (k == 8) injectkey(keyv, true);
    frames(1);
  }
  injectkey(keyv, false);
  injectpointer(static_cast<int>(middle.X) + 30, static_cast<int>(middle.Y) - 30);
  injectbutton(mouseright, false);
  frames(40);
  injectpointer(static_cast<int>(verlets[20]->X), static_cast<int>(verlets[20]->Y));
  injectbutton(mouseright, true);
  frames(3);
  injectfocus(false);
  frames(20);
  escape();
  const std::string live = dumpnow(run);
  stop();

  const std::string replayed = replayoutput(file);
  EXPECT_EQ(replayed.substr(0, replayed.find('\n')), live.substr(0, live.find('\n')));
  EXPECT_EQ(replayed, live);
}

// Rewinds are recorded as R held: the session runs back past a drop and a grab (with a click
// and the right button while R is held, which do nothing), plays on with a new drop, and runs
// back once more; the replay puts back the same states and ends in the same one.
TEST_F(Recorded, RewindsReplayToTheStateTheSessionEndedIn) {
  for (int x : {300, 500}) {
    injectpointer(x, 150);
    injectkey(keya, true);
    injectkey(keya, false);
    frames(40);
  }
  const Verlet& head = headof(1);
  injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
  injectbutton(mouseright, true);
  for (int k = 0; k < 20; ++k) {
    injectpointer(static_cast<int>(head.X) - 4, static_cast<int>(head.Y) - 6);
    frames(1);
  }
  injectkey(keyr, true);
  injectbutton(mouseleft, true);
  injectbutton(mouseleft, false);
  frames(65);
  injectbutton(mouseright, false);
  injectkey(keyr, false);
  ASSERT_EQ(ducks(), 1);
  injectpointer(650, 120);
  injectkey(keya, true);
  injectkey(keya, false);
  frames(50);
  injectkey(keyr, true);
  frames(10);
  injectkey(keyr, false);
  frames(5);
  escape();
  const std::string live = dumpnow(run);
  const std::string recording = stop();
  EXPECT_NE(recording.find("\npress R\n"), std::string::npos);
  EXPECT_NE(recording.find("\nrelease R\n"), std::string::npos);
  EXPECT_EQ(replayoutput(file), live);
}

// Fingers are written by their slots, at the pixels they were taken in on; a lift has no
// place, and one somewhere else is a move there first.
TEST_F(Recorded, WritesFingersBySlot) {
  injecttouch(0, TouchPhase::down, 400, 200);
  injecttouch(1, TouchPhase::down, 10, 20);
  frames(1);
  injecttouch(1, TouchPhase::move, 10, 20);  // nowhere new: nothing to write
  injecttouch(1, TouchPhase::move, 11, 22);
  injecttouch(0, TouchPhase::up, 0, 0);
  injecttouch(7, TouchPhase::down, 799, 599);  // the lowest free slot
  frames(2);
  injectfocus(false);
  frames(1);
  escape();
  EXPECT_EQ(stop(), std::string(header) +
                        "touch 0 down 400 200\n"
                        "touch 1 down 10 20\n"
                        "frames 1\n"
                        "touch 1 move 11 22\n"
                        "touch 0 up\n"
                        "touch 0 down 799 599\n"
                        "frames 2\n"
                        "blur\n"
                        "frames 1\n"
                        "press ESCAPE\n"
                        "dump\n");
}

// The session by touch: ducks dropped by taps and by a held finger, two of them held and
// dragged by two fingers at once (one through a pause and the point view), flung by lifts at
// different frames, a third finger on a held duck, and a hold cut short by a loss of focus.
TEST_F(Recorded, FingersReplayToTheStateTheSessionEndedIn) {
  injecttouch(0, TouchPhase::down, 300, 200);
  injecttouch(0, TouchPhase::up, 0, 0);
  frames(1);
  injecttouch(0, TouchPhase::down, 520, 150);
  frames(1);
  injecttouch(0, TouchPhase::up, 0, 0);
  frames(150);
  ASSERT_EQ(ducks(), 2);
  const Verlet& left = headof(0);
  const Verlet& right = headof(1);
  const int lx = static_cast<int>(left.X), ly = static_cast<int>(left.Y);
  const int rx = static_cast<int>(right.X), ry = static_cast<int>(right.Y);
  injecttouch(0, TouchPhase::down, lx, ly);
  injecttouch(1, TouchPhase::down, rx, ry);
  frames(1);
  ASSERT_NE(touchedpoint(session.game.play.hands, 0), nullptr);
  ASSERT_NE(touchedpoint(session.game.play.hands, 1), nullptr);
  injecttouch(2, TouchPhase::down, lx + 3, ly + 3);
  for (int k = 1; k <= 12; ++k) {
    injecttouch(0, TouchPhase::move, lx - 2 * k, ly - 9 * k);
    injecttouch(1, TouchPhase::move, rx + 5 * k, ry - 7 * k);
    if (k == 4) injectkey(keyspace, true);
    if (k == 6) injectkey(keyspace, false);
    if (k == 8) injectkey(keyv, true);
    if (k == 10) injecttouch(1, TouchPhase::up, 0, 0);
    frames(1);
  }
  injectkey(keyv, false);
  injecttouch(0, TouchPhase::move, lx + 40, ly - 140);
  injecttouch(0, TouchPhase::up, 0, 0);
  injecttouch(2, TouchPhase::up, 0, 0);
  frames(40);
  injecttouch(0, TouchPhase::down, static_cast<int>(right.X), static_cast<int>(right.Y));
  frames(3);
  injectfocus(false);
  frames(20);
  escape();
  EXPECT_EQ(ducks(), 2);
  const std::string live = dumpnow(run);
  stop();

  const std::string replayed = replayoutput(file);
  EXPECT_EQ(replayed.substr(0, replayed.find('\n')), live.substr(0, live.find('\n')));
  EXPECT_EQ(replayed, live);
}

// A recording names the pond it was made in, and replays in it without being told.
TEST_F(Recorded, ARecordingReplaysInThePondItWasMadeIn) {
  closesession(session);
  Options pond;
  pond.width = 1024;
  pond.height = 700;
  pond.ducks = 2;
  session = Session{};
  open(pond);
  for (int x : {100, 1000, 500}) {  // the third drop is refused
    injectpointer(x, 650);
    injectbutton(mouseleft, true);
    injectbutton(mouseleft, false);
    frames(30);
  }
  escape();
  const std::string live = dumpnow(run);
  const std::string text = stop();
  EXPECT_NE(live.find("nomoreducks 1"), std::string::npos);
  EXPECT_NE(text.find("\n# pondfall --size 1024x700 --ducks 2\n"), std::string::npos);
  EXPECT_EQ(replayoutput(file), live);
}

TEST(Recording, ThePondItWasMadeInIsReadBack) {
  struct Case {
    const char* text;
    bool read;
    int width, height, ducks;
    const char* error;
  };
  const Case cases[] = {
      {"# a note\n# pondfall --size 1024x700 --ducks 9\nframes 1\n", true, 1024, 700, 9, ""},
      {"# pondfall --ducks 40\n", true, 800, 600, 40, ""},
      {"frames 1\n# pondfall --ducks 40\n", true, 800, 600, 25, ""},  // only the opening comments
      {"# a note\n\n# pondfall --size 1024x700 --ducks 9\n", true, 1024, 700, 9, ""},
      {"\r\n  \r\n#\tpondfall  --ducks 7\r\nframes 1\r\n", true, 800, 600, 7, ""},
      {"# pondfall is a game\n", false, 0, 0, 0, "line 1: the recorded pond: unexpected argument"},
      {"# pondfalls --ducks 40\n", true, 800, 600, 25, ""},
      {"# no pond named\nframes 1\n", true, 800, 600, 25, ""},
      {"# x\n# pondfall --size 10x10\n", false, 0, 0, 0,
       "line 2: the recorded pond: --size takes WIDTHxHEIGHT"},
      {"# pondfall --quadratic\n", false, 0, 0, 0, "line 1: the recorded pond: unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Options pond;
    std::string error;
    EXPECT_EQ(readrecordedpond(c.text, pond, error), c.read);
    if (c.read) {
      EXPECT_EQ(pond.width, c.width);
      EXPECT_EQ(pond.height, c.height);
      EXPECT_EQ(pond.ducks, c.ducks);
    } else {
      EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
  }
}

TEST(Recording, AFileThatCannotBeCreatedStartsNothing) {
  Recording recording;
  std::string error;
  EXPECT_FALSE(startrecording(recording, "/nonexistent-folder/session.txt", Options{}, error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(startrecording(recording, "/", Options{}, error));
  EXPECT_EQ(error, "Is a directory");
}

// A full disk: the session plays on, and the end reports it in one line.
TEST(Recording, AWriteThatFailsIsReportedAtTheEnd) {
  Session session;
  session.input = Input::recorded;
  session.screen = Screen::headless;
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that is always full";
#endif
  session.options.record = "/dev/full";
  ASSERT_EQ(opensession(session), 0);
  injectpointer(300, 200);
  for (int frame = 0; frame < 70; ++frame) ASSERT_TRUE(sessionframe(session));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(closesession(session), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "/dev/full: cannot be written: No space left on device\n");
}

}  // namespace
}  // namespace pondfall
