// Fingers in the game: one on water drops a duck there, one on a duck is a hand of its own that
// takes, pulls and flings it exactly as the right button does.
#include <SDL.h>

#include <array>
#include <vector>

#include "game/grab.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

// A duck made with its corner at (300, 300): its head (slot 6) is at (340, 320); the test
// picture covers window pixels 308 to 355 on both axes. A second duck, 150 to the right, has
// its head at slot 16.
constexpr int corner = duckcorner;
constexpr int head = 6;
constexpr int otherhead = 16;
constexpr int apart = 150;

void down(int slot, int x, int y) { injecttouch(slot, TouchPhase::down, x, y); }
void moveto(int slot, int x, int y) { injecttouch(slot, TouchPhase::move, x, y); }
void lift(int slot) { injecttouch(slot, TouchPhase::up, 0, 0); }

using Points = std::vector<std::array<float, 4>>;

Points points() {
  Points out;
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    out.push_back({p.X, p.Y, p.OX, p.OY});
  }
  return out;
}

class Fingers : public OneDuck {};

// --- Water ------------------------------------------------------------------------------------

struct WaterCase {
  const char* what;
  int x, y;
  bool lifted;  // lifted again before the frame
  int cornerx, cornery;
};

TEST_F(Fingers, AFingerOnWaterDropsADuckCentredUnderIt) {
  const WaterCase cases[] = {
      {"held", 500, 300, false, 468, 268},
      {"a tap the frame never saw held", 500, 300, true, 468, 268},
      {"near a corner: kept inside the pond as the pointer is", 790, 2, false, 735, 1},
      {"at the window's far edge", 800, 600, true, 735, 535},
  };
  for (const WaterCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    injectpointer(100, 100);  // the pointer stays where it is: the duck is at the finger
    down(0, c.x, c.y);
    if (c.lifted) lift(0);
    runframe(game);
    ASSERT_EQ(ducks(), 2);
    EXPECT_EQ(headof(1).X, static_cast<float>(c.cornerx + 40));
    EXPECT_EQ(headof(1).Y, static_cast<float>(c.cornery + 20));
    EXPECT_EQ(touchedpoint(play.hands, 0), nullptr);
    EXPECT_EQ(pointerx(), 100);
    if (!c.lifted) lift(0);
    runframe(game);
    EXPECT_EQ(ducks(), 2) << "one duck a finger";
  }
}

TEST_F(Fingers, DropsKeepTheOneDuckAFrameRuleAfterAAndTheLeftButton) {
  injectpointer(100, 100);
  press(keya);
  down(0, 500, 300);
  down(1, 600, 300);
  lift(0);
  down(0, 700, 300);  // the slot's second finger this frame
  runframe(game);
  ASSERT_EQ(ducks(), 2) << "A first";
  EXPECT_EQ(headof(1).X, 108.0f);
  runframe(game);
  // Then the fingers' one duck, where the first slot asked: slot 0 at its latest finger's place.
  ASSERT_EQ(ducks(), 3);
  EXPECT_EQ(headof(2).X, 708.0f);
  runframe(game);
  EXPECT_EQ(ducks(), 3);
}

TEST_F(Fingers, AFingerPastTheDuckLimitIsRefused) {
  stopgame();
  ASSERT_TRUE(startgame(game, defaultwidth, defaultheight, 1));
  down(0, 500, 300);
  lift(0);
  runframe(game);
  EXPECT_EQ(ducks(), 1);
  EXPECT_EQ(nomoreducks, 0);
  down(0, 200, 100);
  lift(0);
  runframe(game);
  EXPECT_EQ(ducks(), 1);
  EXPECT_EQ(nomoreducks, 1);
}

TEST_F(Fingers, TheMouseEventsMadeFromTouchesDropNothing) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = 500;
  event.button.y = 300;
  SDL_PushEvent(&event);
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  SDL_PushEvent(&event);
  event.button.button = SDL_BUTTON_RIGHT;
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.state = SDL_PRESSED;
  event.button.x = 342;
  event.button.y = 318;
  SDL_PushEvent(&event);
  for (int frame = 0; frame < 3; ++frame) runframe(game);
  EXPECT_EQ(ducks(), 1);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
}

// --- Ducks --------------------------------------------------------------------------------

// The same hand as the right button's: the same point taken, moved the same, bit for bit, and
// let go with the same fling, in the sprite view (by the picture) and in the point view.
TEST_F(Fingers, AFingerOnADuckIsTheRightButtonsHandBitForBit) {
  struct Move {
    int x, y;  // from the landed head
  };
  const Move path[] = {{2, -2}, {-10, -20}, {-20, -60}, {-20, -60}, {20, -120}, {80, -170}};
  for (const bool pointview : {false, true}) {
    SCOPED_TRACE(pointview ? "point view" : "sprite view");
    std::vector<Points> byhand[2];
    for (const bool finger : {false, true}) {
      restart();
      if (pointview) injectkey(keyv, true);
      for (int frame = 0; frame < 60; ++frame) runframe(game);  // landed
      const int x = static_cast<int>(headof(0).X);
      const int y = static_cast<int>(headof(0).Y);
      for (const Move& step : path) {
        const Move m{x + step.x, y + step.y};
        const bool first = &step == path;
        if (finger) {
          if (first) down(0, m.x, m.y);
          else moveto(0, m.x, m.y);
        } else {
          injectpointer(m.x, m.y);
          if (first) injectbutton(mouseright, true);
        }
        runframe(game);
        EXPECT_NE(finger ? touchedpoint(play.hands, 0) : heldpoint(play.hands), nullptr);
        byhand[finger].push_back(points());
      }
      if (finger) lift(0);
      else injectbutton(mouseright, false);
      for (int frame = 0; frame < 20; ++frame) {
        runframe(game);
        byhand[finger].push_back(points());
      }
      EXPECT_EQ(finger ? touchedpoint(play.hands, 0) : heldpoint(play.hands), nullptr);
      EXPECT_EQ(ducks(), 1) << "a finger on a duck drops none";
      if (pointview) injectkey(keyv, false);
    }
    EXPECT_EQ(byhand[true], byhand[false]);
    // Flung up and to the right: still moving that way after the lift.
    const Points& lifted = byhand[true][std::size(path)];
    EXPECT_GT(lifted[head][0] - lifted[head][2], 1.0f);
    EXPECT_LT(lifted[head][1] - lifted[head][3], -1.0f);
  }
}

TEST_F(Fingers, EveryFingerHoldsADuckOfItsOwn) {
  // As many ducks in a row as there are slots, and a finger on each head.
  restart();
  for (int d = 1; d < maxtouches; ++d) makeduck(corner + 50 * d - 250, corner - 200 + 20 * d);
  for (int d = 0; d < maxtouches; ++d) {
    const Verlet& h = headof(d);
    down(d, static_cast<int>(h.X), static_cast<int>(h.Y));
  }
  runframe(game);
  for (int d = 0; d < maxtouches; ++d) EXPECT_EQ(touchedpoint(play.hands, d), &headof(d)) << d;
  // Each pulls its own up by 40 pixels.
  std::vector<float> was;
  for (int d = 0; d < maxtouches; ++d) {
    was.push_back(headof(d).Y);
    moveto(d, static_cast<int>(headof(d).X), static_cast<int>(headof(d).Y) - 40);
  }
  for (int frame = 0; frame < 10; ++frame) runframe(game);
  for (int d = 0; d < maxtouches; ++d) {
    EXPECT_EQ(touchedpoint(play.hands, d), &headof(d)) << d;
    EXPECT_LT(headof(d).Y, was[d] - 30.0f) << d;
  }
  EXPECT_EQ(ducks(), maxtouches);
  // Lifting one lets only its duck go.
  lift(3);
  runframe(game);
  for (int d = 0; d < maxtouches; ++d) EXPECT_EQ(touchedpoint(play.hands, d) == nullptr, d == 3) << d;
}

TEST_F(Fingers, ADuckAnotherHandHoldsIsTakenByNoneAndDropsNothing) {
  makeduck(corner + apart, corner);
  down(0, 342, 318);
  runframe(game);
  ASSERT_EQ(touchedpoint(play.hands, 0), verlets[head].get());
  // A second finger on the held duck, the right button on it too, and a third finger on the
  // other duck.
  down(1, 320, 340);
  injectpointer(330, 330);
  injectbutton(mouseright, true);
  down(2, 342 + apart, 318);
  runframe(game);
  EXPECT_EQ(touchedpoint(play.hands, 0), verlets[head].get());
  EXPECT_EQ(touchedpoint(play.hands, 1), nullptr);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
  EXPECT_EQ(touchedpoint(play.hands, 2), verlets[otherhead].get());
  EXPECT_EQ(ducks(), 2);
  // Once the first lets go, a new finger there takes it; the one still down on it does not:
  // it came down while the duck was held.
  lift(0);
  runframe(game);
  down(0, 342, 318);
  injectbutton(mouseright, false);
  for (int frame = 0; frame < 2; ++frame) runframe(game);
  EXPECT_EQ(touchedpoint(play.hands, 0), verlets[head].get());
  EXPECT_EQ(touchedpoint(play.hands, 1), nullptr);
  EXPECT_EQ(ducks(), 2);
}

TEST_F(Fingers, ATapOnADuckTakesNothingAndDropsNothing) {
  down(0, 342, 318);
  lift(0);
  runframe(game);
  EXPECT_EQ(touchedpoint(play.hands, 0), nullptr);
  EXPECT_EQ(ducks(), 1);
}

TEST_F(Fingers, LosingTheFocusLetsEveryHandGo) {
  makeduck(corner + apart, corner);
  down(0, 342, 318);
  down(1, 342 + apart, 318);
  injectpointer(330, 330);
  runframe(game);
  ASSERT_NE(touchedpoint(play.hands, 0), nullptr);
  ASSERT_NE(touchedpoint(play.hands, 1), nullptr);
  injectfocus(false);
  runframe(game);
  EXPECT_EQ(touchedpoint(play.hands, 0), nullptr);
  EXPECT_EQ(touchedpoint(play.hands, 1), nullptr);
  // The fingers are gone with the focus: their moves and lifts are no one's.
  moveto(0, 100, 100);
  lift(1);
  runframe(game);
  EXPECT_EQ(ducks(), 2);
}

}  // namespace
}  // namespace pondfall
