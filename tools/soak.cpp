// pondfall-soak: long runs that look for slow faults. The real game runs headless on a virtual
// clock with its ducks dropped through injected input up to the limit; separately, a wide pond
// of 880 ducks, nearly the most the constraint table holds, is stepped on its own. After every
// frame and every step each point is checked, and memory is measured once warmed up and again
// at the end.
//
//   pondfall-soak [--size WxH] [--ducks N] [--frames N] [--steps M] [--only game|wide]
//
// --size and --ducks are the game's window and duck limit, all of whose ducks are dropped
// (default 800x600 and 25); N frames of the game after the drops (default 1000000), M steps of
// the wide pond (default 20000). Exit status: 0 clean; 1 a fault was found, or the game could
// not start; 2 bad arguments (one line on stderr).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/duck.h"
#include "game/game.h"
#include "session/options.h"
#include "game/play.h"
#include "physics/physics.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/startup.h"
#include "presentation/sprites.h"

namespace pondfall {
namespace {

// ---- memory -------------------------------------------------------------------------------

// Resident memory shows what the process costs the machine; heap in use shows growth exactly,
// where resident memory also moves with the allocator's caching (and, under AddressSanitizer,
// with its quarantine of freed blocks).
struct Memory {
  long rsskb = -1;  // -1: the system did not say
  long long heapbytes = 0;
};

Memory measure() { return Memory{residentkb(), heapinuse()}; }

// Allowed growth between the end of the warm-up and the end of a run. Nothing in a frame or a
// step keeps memory, so heap in use should come back to the same figure; resident memory gets
// a little room for pages the allocator touches late.
constexpr long rsstolerancekb = 1024;
constexpr long long heaptolerancebytes = 64 * 1024;

// Prints the figures of a run and says whether memory held still after the warm-up.
bool memoryheld(const char* run, const Memory& start, const Memory& warm, const Memory& end) {
  std::printf("%s: resident %ld kB after start-up, %ld kB after warm-up, %ld kB at the end\n", run,
              start.rsskb, warm.rsskb, end.rsskb);
  std::printf("%s: heap in use %lld bytes after start-up, %lld after warm-up, %lld at the end\n",
              run, start.heapbytes, warm.heapbytes, end.heapbytes);
  bool held = true;
  if (!residentmeaningful()) {
    std::printf("%s: resident memory not judged: the address sanitizer's quarantine of freed "
                "blocks and its shadow grow it\n", run);
  } else if (warm.rsskb < 0 || end.rsskb < 0) {
    std::printf("%s: FAULT: resident memory unknown: the system does not say\n", run);
    held = false;
  } else if (end.rsskb - warm.rsskb > rsstolerancekb) {
    std::printf("%s: FAULT: resident memory grew by %ld kB after warm-up (allowed %ld kB)\n", run,
                end.rsskb - warm.rsskb, rsstolerancekb);
    held = false;
  }
  if (end.heapbytes - warm.heapbytes > heaptolerancebytes) {
    std::printf("%s: FAULT: heap in use grew by %lld bytes after warm-up (allowed %lld)\n", run,
                end.heapbytes - warm.heapbytes, heaptolerancebytes);
    held = false;
  }
  return held;
}

// ---- the world check ----------------------------------------------------------------------

// Every coordinate of every live point is a number, and every active point's circle lies in
// the world box. The step ends with collidewalls, which clamps each active point so that
// X + Siz <= worldright and X - Siz >= worldleft (likewise in y), touching allowed, and then
// lets the walls push it off along their normals, by at most its radius from a wall; walls that
// stand further than two radii inside the box keep the inequality. Returns false after printing
// the first bad point.
bool worldsound(const char* run, const char* unit, long long when) {
  const float left = static_cast<float>(worldleft);
  const float right = static_cast<float>(worldright);
  const float top = static_cast<float>(worldtop);
  const float bottom = static_cast<float>(worldbottom);
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    const bool numbers =
        std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.OX) && std::isfinite(p.OY);
    const bool inbox = p.X - p.Siz >= left && p.X + p.Siz <= right && p.Y - p.Siz >= top &&
                       p.Y + p.Siz <= bottom;
    if (numbers && (inbox || p.active != 1)) continue;
    std::printf("%s: FAULT at %s %lld: point %d (active %d, ghost %d) %s: X %.9g Y %.9g OX %.9g "
                "OY %.9g Siz %.9g; box %d..%d x %d..%d\n",
                run, unit, when, i, p.active, p.ghost,
                numbers ? "outside the world box" : "has a coordinate that is not a number",
                double(p.X), double(p.Y), double(p.OX), double(p.OY), double(p.Siz), worldleft,
                worldright, worldtop, worldbottom);
    return false;
  }
  return true;
}

double secondssince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A line now and then in a long run, so memory can be seen holding still along the way.
void progress(const char* run, const char* unit, long long when) {
  std::printf("%s: %s %lld, resident %ld kB, heap in use %lld bytes\n", run, unit, when,
              residentkb(), heapinuse());
  std::fflush(stdout);
}

// ---- run 1: the game ----------------------------------------------------------------------

constexpr int framesbetweendrops = 20;
// The warm-up ends here (or halfway, in a shorter run): the renderer has made its textures and
// both views have been drawn by then.
constexpr int gamewarmup = 5000;
// V is held for the first frames of every cycle, so the point view is drawn all along as well.
constexpr int viewcycle = 10000;
constexpr int pointviewframes = 1000;
constexpr int gameprogress = 100000;

// Pointer positions spread over the pond in a fixed order, from 20 before the window's edges
// to 20 past them; those beyond the window are pulled in by the drop, and several land on the
// same clamped spot, so ducks are also made inside each other.
void droppointer(int duck, int width, int height) {
  injectpointer(-20 + (duck * 337) % (width + 40), -20 + (duck * 191) % (height + 40));
}

// Even ducks by a left click, odd ones by an A press.
void requestdrop(int duck) {
  if (duck % 2 == 0) {
    injectbutton(mouseleft, true);
    injectbutton(mouseleft, false);
  } else {
    injectkey(keya, true);
    injectkey(keya, false);
  }
}

struct GameRun {
  Game game;
  long long frame = 0;
  bool sound = true;
};

bool frames(GameRun& g, int count) {
  for (int k = 0; k < count && g.sound; ++k) {
    runframe(g.game);
    ++g.frame;
    g.sound = worldsound("game", "frame", g.frame);
  }
  return g.sound;
}

// The limit's ducks, a few frames apart, then one request past it so the refusal text is
// drawn on every frame from then on.
bool dropducks(GameRun& g, const Options& options) {
  for (int duck = 0; duck <= options.ducks; ++duck) {
    droppointer(duck, options.width, options.height);
    requestdrop(duck);
    if (!frames(g, framesbetweendrops)) return false;
  }
  if (duckcount - firstduckgroup != options.ducks || nomoreducks != 1) {
    std::printf("game: FAULT: %d ducks made and nomoreducks %d after %d drop requests\n",
                duckcount - firstduckgroup, nomoreducks, options.ducks + 1);
    return false;
  }
  return true;
}

// The world is emptied at the end, so that anything still alive afterwards is unreachable and
// a leak check at exit names it.
void emptyworld() {
  resetworld();
  physicsimages.clear();
}

bool soakgame(const Options& options) {
  GameRun g;
  if (!startgame(g.game, options.width, options.height, options.ducks)) return false;
  const Memory start = measure();
  const auto began = std::chrono::steady_clock::now();
  const bool dropped = dropducks(g, options);
  const long long dropframes = g.frame;
  const int warmup = std::min(gamewarmup, options.frames / 2);
  Memory warm = measure();
  for (int f = 0; f < options.frames && g.sound && dropped; ++f) {
    if (f == warmup) warm = measure();
    if (f % viewcycle == 0) injectkey(keyv, true);
    if (f % viewcycle == pointviewframes) injectkey(keyv, false);
    frames(g, 1);
    if ((f + 1) % gameprogress == 0) progress("game", "frame", g.frame);
  }
  const double seconds = secondssince(began);
  const Memory end = measure();
  std::printf("game: %lld frames (%lld dropping %d ducks, then %lld) in %.1f s, %.3f ms a frame\n",
              g.frame, dropframes, duckcount - firstduckgroup, g.frame - dropframes, seconds,
              g.frame > 0 ? seconds * 1000.0 / double(g.frame) : 0.0);
  std::printf("game: %d points, %d constraints, %zu sprites, window %d x %d\n", verletcount,
              constraintcount, physicsimages.size(), options.width, options.height);
  const bool held = memoryheld("game", start, warm, end);
  std::printf("game: violations %d\n", g.sound ? 0 : 1);
  stopgame();
  emptyworld();
  return dropped && g.sound && held;
}

// ---- run 2: the wide pond -----------------------------------------------------------------

// 880 ducks are 8800 points and 39600 constraints, with the pond's 6 wall ends: the most the
// constraint table of 40000 holds. They start on a grid of cells that keeps the body points of
// neighbouring ducks apart (a duck's body spans 54 x 47 pixels), 61 to a row, 15 rows stacked
// up from the floor. The top row's corners are 844 above the floor, so in a pond 1000 deep
// every duck starts inside it, below the tops of its walls.
constexpr int wideducks = 880;
constexpr int cellwidth = 64;
constexpr int cellheight = 56;
constexpr int columns = 61;
constexpr int widewidth = 4000;
constexpr int wideheight = 1000;
constexpr int widewarmup = 100;
constexpr int wideprogress = 2000;

// The game's state started afresh for the pond, without a window: the ducks are its.
void buildwidepond() {
  Game game;
  startplay(game, widewidth, wideheight, wideducks);
  for (int duck = 0; duck < wideducks; ++duck) {
    const int column = duck % columns;
    const int row = duck / columns;
    // A duck's lowest body point reaches 56 below its corner: the bottom row starts just
    // above the floor.
    makeduck(8 + column * cellwidth, wideheight - 60 - row * cellheight);
  }
}

bool soakwide(const Options& options) {
  buildwidepond();
  const Memory start = measure();
  const auto began = std::chrono::steady_clock::now();
  const int warmup = std::min(widewarmup, options.steps / 2);
  Memory warm = start;
  bool sound = worldsound("wide", "step", 0);
  int step = 0;
  while (step < options.steps && sound) {
    if (step == warmup) warm = measure();
    stepworld(1);
    ++step;
    sound = worldsound("wide", "step", step);
    if (step % wideprogress == 0) progress("wide", "step", step);
  }
  const double seconds = secondssince(began);
  const Memory end = measure();
  std::printf("wide: %d steps of %d ducks in %.1f s, %.2f ms a step\n", step,
              duckcount - firstduckgroup,
              seconds, step > 0 ? seconds * 1000.0 / step : 0.0);
  std::printf("wide: %d points, %d constraints, box %d..%d x %d..%d\n", verletcount,
              constraintcount, worldleft, worldright, worldtop, worldbottom);
  const bool held = memoryheld("wide", start, warm, end);
  std::printf("wide: violations %d\n", sound ? 0 : 1);
  emptyworld();
  return sound && held;
}

}  // namespace
}  // namespace pondfall

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{"pondfall-soak",
                         {Option::size, Option::ducks, Option::frames, Option::steps, Option::only}};
  Options options;
  if (!readoptions(line, argc, argv, options)) return 2;
  const bool game = options.only != "wide";
  const bool wide = options.only != "game";
  // Printed first, so that the output buffer is taken before any memory is measured.
  std::string runs;
  if (game) {
    runs += " game " + std::to_string(options.width) + "x" + std::to_string(options.height) + " " +
            std::to_string(options.ducks) + " ducks " + std::to_string(options.frames) + " frames";
  }
  if (wide) runs += " wide " + std::to_string(options.steps) + " steps";
  std::printf("pondfall-soak:%s\n", runs.c_str());
  std::fflush(stdout);
  bool clean = true;
  if (game) {
    if (!startheadless(argv[0])) return 1;
    clean = soakgame(options) && clean;
    stopplatform();
  }
  if (wide) clean = soakwide(options) && clean;
  std::printf("%s\n", clean ? "soak: clean" : "soak: FAULTS FOUND");
  return clean ? 0 : 1;
}
