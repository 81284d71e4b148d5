// Polled input: real SDL events pushed onto SDL's own queue, read through the queries.
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "tests/platform/windowfixture.h"

namespace pondfall {
namespace {

using Input = WindowTest;

void pushkey(SDL_Keycode sym, bool down, int repeat = 0) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(activewindow());
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = static_cast<Uint8>(repeat);
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&event);
}

void pushbutton(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = SDL_GetWindowID(activewindow());
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

// A finger of the test's touchscreen at a place given as a fraction of the window, as SDL gives
// it.
constexpr SDL_TouchID screen = 17;

void pushfinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = screen) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.windowID = SDL_GetWindowID(activewindow());
  SDL_PushEvent(&event);
}

// The mouse event SDL makes from a touch; pushed finger events make none, so tests push it.
void pushtouchmouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = SDL_GetWindowID(activewindow());
    event.motion.which = SDL_TOUCH_MOUSEID;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = SDL_GetWindowID(activewindow());
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

// --- The names of keys and buttons --------------------------------------------------------

struct KeyName {
  SDL_Keycode sym;
  int code;
};

void PrintTo(const KeyName& k, std::ostream* out) {
  *out << SDL_GetKeyName(k.sym) << " as " << k.code;
}

class KeyCodes : public WindowTest, public ::testing::WithParamInterface<KeyName> {};

TEST_P(KeyCodes, NameTheKeyTheGameAsksFor) {
  pushkey(GetParam().sym, true);
  EXPECT_EQ(keydown(GetParam().code), 1);
  EXPECT_EQ(keyhit(GetParam().code), 1);
  pushkey(GetParam().sym, false);
  EXPECT_EQ(keydown(GetParam().code), 0);
  // The inverse mapping: an injected key arrives as the same code.
  injectkey(GetParam().code, true);
  EXPECT_EQ(keydown(GetParam().code), 1);
}

INSTANTIATE_TEST_SUITE_P(Input, KeyCodes,
                         ::testing::Values(KeyName{SDLK_ESCAPE, keyescape},
                                           KeyName{SDLK_SPACE, keyspace}, KeyName{SDLK_a, keya},
                                           KeyName{SDLK_v, keyv}, KeyName{SDLK_z, 90},
                                           KeyName{SDLK_0, 48}, KeyName{SDLK_9, 57}));

struct ButtonName {
  Uint8 sdl;
  int code;
};

void PrintTo(const ButtonName& b, std::ostream* out) { *out << "button " << b.code; }

class ButtonCodes : public WindowTest, public ::testing::WithParamInterface<ButtonName> {};

TEST_P(ButtonCodes, NameTheButtonTheGameAsksFor) {
  pushbutton(GetParam().sdl, true);
  EXPECT_EQ(mousedown(GetParam().code), 1);
  EXPECT_EQ(mousehit(GetParam().code), 1);
  pushbutton(GetParam().sdl, false);
  EXPECT_EQ(mousedown(GetParam().code), 0);
  injectbutton(GetParam().code, true);
  EXPECT_EQ(mousedown(GetParam().code), 1);
}

INSTANTIATE_TEST_SUITE_P(Input, ButtonCodes,
                         ::testing::Values(ButtonName{SDL_BUTTON_LEFT, mouseleft},
                                           ButtonName{SDL_BUTTON_RIGHT, 2},
                                           ButtonName{SDL_BUTTON_MIDDLE, 3}));

TEST_F(Input, OtherKeysAndCodesAreIgnored) {
  pushkey(SDLK_F1, true);
  pushkey(SDLK_RETURN, true);
  pushbutton(SDL_BUTTON_X1, true);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(keydown(code), 0) << code;
    EXPECT_EQ(keyhit(code), 0) << code;
  }
  for (int code : {-1, 256, 100000}) {
    EXPECT_EQ(keydown(code), 0);
    EXPECT_EQ(keyhit(code), 0);
    EXPECT_EQ(mousedown(code), 0);
    EXPECT_EQ(mousehit(code), 0);
  }
  EXPECT_EQ(mousehit(4), 0);
}

// --- Held keys and hit counts -------------------------------------------------------------

TEST_F(Input, PressAndReleaseBetweenTwoReadsCountsOnce) {
  injectkey(keya, true);
  injectkey(keya, false);
  EXPECT_EQ(keydown(keya), 0);
  EXPECT_EQ(keyhit(keya), 1);
  EXPECT_EQ(keyhit(keya), 0);  // reading reset it
}

TEST_F(Input, KeyIsHeldFromPressToRelease) {
  injectkey(keyspace, true);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(keydown(keyspace), 1) << frame;
  EXPECT_EQ(keyhit(keyspace), 1);
  injectkey(keyspace, false);
  EXPECT_EQ(keydown(keyspace), 0);
  EXPECT_EQ(keyhit(keyspace), 0);
}

TEST_F(Input, AutoRepeatChangesNothing) {
  pushkey(SDLK_a, true);
  for (int i = 0; i < 10; ++i) pushkey(SDLK_a, true, 1);
  EXPECT_EQ(keyhit(keya), 1);
  for (int i = 0; i < 10; ++i) pushkey(SDLK_a, true, 1);
  EXPECT_EQ(keydown(keya), 1);
  EXPECT_EQ(keyhit(keya), 0);
  pushkey(SDLK_a, false);
  pushkey(SDLK_a, true, 1);  // a stray repeat after the release presses nothing
  EXPECT_EQ(keydown(keya), 0);
  EXPECT_EQ(keyhit(keya), 0);
}

TEST_F(Input, SecondPressWithoutReleaseIsNotAHit) {
  injectkey(keyv, true);
  injectkey(keyv, true);
  EXPECT_EQ(keyhit(keyv), 1);
}

TEST_F(Input, HitsCollectAcrossFramesUntilRead) {
  for (int frame = 0; frame < 3; ++frame) {
    injectkey(keya, true);
    injectkey(keya, false);
    EXPECT_EQ(keydown(keyspace), 0);  // another query processes the events of each frame
  }
  EXPECT_EQ(keyhit(keya), 3);
}

TEST_F(Input, ThreeClicksBetweenTwoReadsCountThree) {
  for (int click = 0; click < 3; ++click) {
    injectbutton(mouseleft, true);
    injectbutton(mouseleft, false);
  }
  EXPECT_EQ(mousedown(mouseleft), 0);
  EXPECT_EQ(mousehit(mouseleft), 3);
  EXPECT_EQ(mousehit(mouseleft), 0);
}

TEST_F(Input, KeysAndButtonsCountApart) {
  injectkey(keya, true);
  injectbutton(mouseleft, true);
  EXPECT_EQ(keyhit(keya), 1);
  EXPECT_EQ(mousehit(mouseleft), 1);
  EXPECT_EQ(mousehit(2), 0);
  EXPECT_EQ(keyhit(keyv), 0);
}

// --- Focus --------------------------------------------------------------------------------

class FocusChange : public WindowTest, public ::testing::WithParamInterface<bool> {};

// Whatever was held or counted is forgotten: a key held through the change counts as
// released, and only a new press after it counts.
TEST_P(FocusChange, ResetsEveryStateAndCount) {
  injectkey(keyspace, true);
  injectkey(keya, true);
  injectkey(keya, false);
  injectbutton(mouseleft, true);
  injectbutton(2, true);
  injectbutton(2, false);
  injectfocus(GetParam());
  EXPECT_EQ(keydown(keyspace), 0);
  EXPECT_EQ(keyhit(keyspace), 0);
  EXPECT_EQ(keyhit(keya), 0);
  EXPECT_EQ(mousedown(mouseleft), 0);
  EXPECT_EQ(mousehit(mouseleft), 0);
  EXPECT_EQ(mousehit(2), 0);

  injectkey(keyspace, true);
  EXPECT_EQ(keydown(keyspace), 1);
  EXPECT_EQ(keyhit(keyspace), 1);
}

INSTANTIATE_TEST_SUITE_P(Input, FocusChange, ::testing::Values(false, true), [](const auto& info) {
  return std::string(info.param ? "gained" : "lost");
});

// --- The pointer --------------------------------------------------------------------------

TEST_F(Input, PointerIsAtTheOriginUntilItFirstMoves) {
  injectkey(keya, true);
  injectbutton(mouseleft, true);
  EXPECT_EQ(pointerx(), 0);
  EXPECT_EQ(pointery(), 0);
  injectpointer(120, 45);
  EXPECT_EQ(pointerx(), 120);
  EXPECT_EQ(pointery(), 45);
}

TEST_F(Input, PointerFollowsTheLatestMove) {
  injectpointer(10, 20);
  injectpointer(30, 40);
  injectpointer(799, 599);
  EXPECT_EQ(pointerx(), 799);
  EXPECT_EQ(pointery(), 599);
}

// With a button held the window captures the pointer, so moves beyond the client area,
// negative ones included, are reported as they come.
TEST_F(Input, CapturedPointerMayLieOutsideTheWindow) {
  injectbutton(mouseleft, true);
  injectpointer(-20, 700);
  EXPECT_EQ(pointerx(), -20);
  EXPECT_EQ(pointery(), 700);
  injectbutton(mouseleft, false);
  injectpointer(5, 6);
  EXPECT_EQ(pointerx(), 5);
  EXPECT_EQ(pointery(), 6);
}

// A quick hand presses and moves on before anything reads the input: the press still tells
// where it was made, each button its own, the latest press of each winning.
TEST_F(Input, EachButtonKeepsWhereItsLatestPressWasMade) {
  EXPECT_EQ(presspointerx(mouseright), 0) << "before any press";
  EXPECT_EQ(presspointery(mouseright), 0);
  injectpointer(100, 200);
  injectbutton(mouseright, true);
  injectpointer(500, 50);
  injectbutton(mouseleft, true);
  injectpointer(-40, 900);  // captured, beyond the window
  injectbutton(mouseright, false);
  injectbutton(mouseright, true);  // a second press, where the pointer is now
  injectbutton(mouseleft, true);   // held already: not a press, so nothing changes
  injectpointer(7, 8);
  EXPECT_EQ(presspointerx(mouseright), -40);
  EXPECT_EQ(presspointery(mouseright), 900);
  EXPECT_EQ(presspointerx(mouseleft), 500);
  EXPECT_EQ(presspointery(mouseleft), 50);
  EXPECT_EQ(pointerx(), 7);
  EXPECT_EQ(presspointerx(0), 0) << "no such button";
  EXPECT_EQ(presspointery(99), 0);
}

TEST_F(Input, FocusChangeKeepsThePointer) {
  injectpointer(300, 200);
  injectfocus(false);
  EXPECT_EQ(pointerx(), 300);
  EXPECT_EQ(pointery(), 200);
}

// --- Close requests -----------------------------------------------------------------------

TEST_F(Input, CloseRequestIsOnlyRecorded) {
  EXPECT_EQ(terminaterequested(), 0);
  injectclose();
  EXPECT_EQ(terminaterequested(), 1);
  EXPECT_EQ(terminaterequested(), 1);  // it stays
  EXPECT_EQ(windowwidth(), 800);       // and the window stays open
  injectkey(keyescape, true);
  EXPECT_EQ(keydown(keyescape), 1);
}

TEST_F(Input, QuitEventIsACloseRequest) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(terminaterequested(), 1);
  EXPECT_NE(activewindow(), nullptr);
}

// A window opened anew starts with fresh input: nothing held, counted or requested.
TEST_F(Input, OpeningTheWindowStartsAfresh) {
  injectkey(keyspace, true);
  injectpointer(50, 60);
  injectclose();
  EXPECT_EQ(keydown(keyspace), 1);
  injectkey(keya, true);  // still queued when the window closes
  closewindow();
  ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
  EXPECT_EQ(keydown(keyspace), 0);
  EXPECT_EQ(keyhit(keya), 0);
  EXPECT_EQ(pointerx(), 0);
  EXPECT_EQ(terminaterequested(), 0);
}

// --- Input taken in once a frame, and what was taken in ----------------------------------

class OncePerFrame : public WindowTest {
 protected:
  void TearDown() override {
    setinputtaking(InputTaking::everyquery);
    WindowTest::TearDown();
  }
};

TEST_F(OncePerFrame, QueriesSeeOnlyWhatTakeinputTookIn) {
  setinputtaking(InputTaking::onceaframe);
  injectkey(keyspace, true);
  injectpointer(40, 50);
  EXPECT_EQ(keydown(keyspace), 0);
  EXPECT_EQ(pointerx(), 0);

  takeinput();
  injectkey(keyspace, false);  // arrives during the frame: left for the next one
  injectbutton(mouseright, true);
  EXPECT_EQ(keydown(keyspace), 1);
  EXPECT_EQ(keyhit(keyspace), 1);
  EXPECT_EQ(pointerx(), 40);
  EXPECT_EQ(pointery(), 50);
  EXPECT_EQ(mousedown(mouseright), 0);

  takeinput();
  EXPECT_EQ(keydown(keyspace), 0);
  EXPECT_EQ(mousedown(mouseright), 1);

  setinputtaking(InputTaking::everyquery);
  injectbutton(mouseright, false);
  EXPECT_EQ(mousedown(mouseright), 0) << "queries take in events again";
}

// --- Fingers ------------------------------------------------------------------------------

TEST_F(Input, FingersTakeTheLowestFreeSlotInTheOrderTheyComeDown) {
  pushfinger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f);
  pushfinger(SDL_FINGERDOWN, -4, 0.2f, 0.2f);
  pushfinger(SDL_FINGERDOWN, 5, 0.3f, 0.3f);
  EXPECT_EQ(touchdown(0) + touchdown(1) + touchdown(2), 3);
  EXPECT_EQ(touchx(1), 160);
  pushfinger(SDL_FINGERUP, -4, 0.2f, 0.2f);
  EXPECT_EQ(touchdown(1), 0) << "freed when lifted";
  pushfinger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  EXPECT_EQ(touchdown(1), 1) << "the freed slot is taken again first";
  EXPECT_EQ(touchx(1), 400);
  pushfinger(SDL_FINGERDOWN, 78, 0.6f, 0.6f);
  EXPECT_EQ(touchdown(3), 1);
  EXPECT_EQ(touchx(3), 480);
  // The same id on another device is another finger.
  pushfinger(SDL_FINGERDOWN, 77, 0.7f, 0.7f, screen + 1);
  EXPECT_EQ(touchdown(4), 1);
  EXPECT_EQ(touchx(4), 560);
}

TEST_F(Input, EveryFingerUpToTheLastSlotIsFollowedAndTheRestIgnored) {
  for (int f = 0; f <= maxtouches; ++f) {
    pushfinger(SDL_FINGERDOWN, 100 + f, 0.05f * static_cast<float>(f), 0.5f);
  }
  for (int f = 0; f <= maxtouches; ++f) {
    pushfinger(SDL_FINGERMOTION, 100 + f, 0.05f * static_cast<float>(f), 0.25f);
  }
  for (int slot = 0; slot < maxtouches; ++slot) {
    EXPECT_EQ(touchdown(slot), 1) << slot;
    EXPECT_EQ(touchhit(slot), 1) << slot;
    EXPECT_EQ(touchy(slot), 150) << slot;
    EXPECT_EQ(touchpressy(slot), 300) << slot;
  }
  // Lifting one frees its slot for the finger that found none: that one never came down.
  pushfinger(SDL_FINGERUP, 100, 0.0f, 0.25f);
  pushfinger(SDL_FINGERMOTION, 100 + maxtouches, 0.9f, 0.9f);
  EXPECT_EQ(touchdown(0), 0);
  EXPECT_EQ(touchx(0), 0);
  for (int slot : {-1, maxtouches}) {
    EXPECT_EQ(touchdown(slot), 0);
    EXPECT_EQ(touchhit(slot), 0);
    EXPECT_EQ(touchx(slot), 0);
  }
}

// A finger reported as a fraction of the window lies on the pixel that fraction falls in;
// dragged off the window it stays at its edge.
struct FingerPlace {
  float x, y;
  int pixelx, pixely;
};

void PrintTo(const FingerPlace& p, std::ostream* out) { *out << p.x << ", " << p.y; }

class FingerPlaces : public WindowTest, public ::testing::WithParamInterface<FingerPlace> {};

TEST_P(FingerPlaces, ArePixelsOfTheWindow) {
  pushfinger(SDL_FINGERDOWN, 1, GetParam().x, GetParam().y);
  EXPECT_EQ(touchx(0), GetParam().pixelx);
  EXPECT_EQ(touchy(0), GetParam().pixely);
  EXPECT_EQ(touchpressx(0), GetParam().pixelx);
  EXPECT_EQ(touchpressy(0), GetParam().pixely);
}

INSTANTIATE_TEST_SUITE_P(
    Input, FingerPlaces,
    ::testing::Values(FingerPlace{0.0f, 0.0f, 0, 0}, FingerPlace{0.5f, 0.5f, 400, 300},
                      FingerPlace{0.99999f, 0.99999f, 799, 599},
                      FingerPlace{0.0012f, 0.0016f, 0, 0},     // within the first pixel
                      FingerPlace{-0.0001f, 1.0f, 0, 600},  // just off the window
                      FingerPlace{-50.0f, 1e30f, 0, 600},
                      FingerPlace{std::nanf(""), 0.25f, 0, 150}));

TEST_F(Input, InjectedFingersArriveOnTheirPixelExactly) {
  // Every pixel of the window, through SDL's fraction and back.
  for (int x = 0; x < 800; ++x) {
    injecttouch(0, TouchPhase::down, x, 599 - (x & 511));
    ASSERT_EQ(touchx(0), x);
    ASSERT_EQ(touchy(0), 599 - (x & 511));
    injecttouch(0, TouchPhase::up, 0, 0);
    ASSERT_EQ(touchdown(0), 0);
    ASSERT_EQ(touchx(0), x) << "a lift injected leaves the finger where it is";
  }
  // Off the window it stays at the edge, the far edge's pixel included, as a live finger does.
  const int edges[][2] = {{-5, 0}, {800, 800}, {INT_MAX, 800}, {INT_MIN, 0}};
  for (const auto& [at, pixel] : edges) {
    injecttouch(0, TouchPhase::down, at, 300);
    EXPECT_EQ(touchx(0), pixel) << at;
    injecttouch(0, TouchPhase::up, 0, 0);
  }
}

TEST_F(Input, AFingerComesDownOnceUntilLifted) {
  pushfinger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
  pushfinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // again without a lift: no new finger
  EXPECT_EQ(touchhit(0), 1);
  EXPECT_EQ(touchdown(1), 0);
  // Down, up and down again between two reads: two fingers came down in the slot, and it keeps
  // where the latest did.
  pushfinger(SDL_FINGERMOTION, 8, 0.25f, 0.5f);
  pushfinger(SDL_FINGERUP, 8, 0.25f, 0.5f);
  pushfinger(SDL_FINGERDOWN, 9, 0.75f, 0.25f);
  pushfinger(SDL_FINGERUP, 9, 0.5f, 0.25f);
  EXPECT_EQ(touchhit(0), 1);
  EXPECT_EQ(touchdown(0), 0);
  EXPECT_EQ(touchpressx(0), 600);
  EXPECT_EQ(touchx(0), 400) << "where it was lifted";
  EXPECT_EQ(touchhit(0), 0) << "reading reset it";
}

TEST_F(Input, FingersNeitherMoveThePointerNorPressButtons) {
  injectpointer(30, 40);
  pushfinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  pushtouchmouse(SDL_MOUSEMOTION, 400, 300);
  pushtouchmouse(SDL_MOUSEBUTTONDOWN, 400, 300);
  pushfinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  pushtouchmouse(SDL_MOUSEBUTTONUP, 400, 300);
  EXPECT_EQ(pointerx(), 30);
  EXPECT_EQ(pointery(), 40);
  EXPECT_EQ(mousehit(mouseleft), 0);
  EXPECT_EQ(touchhit(0), 1);
  // Nor are the touches SDL makes from the mouse fingers.
  pushfinger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  EXPECT_EQ(touchdown(0), 0);
  EXPECT_EQ(touchhit(0), 0);
}

TEST_F(Input, FocusChangeLiftsEveryFinger) {
  pushfinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  pushfinger(SDL_FINGERDOWN, 2, 0.25f, 0.5f);
  injectfocus(false);
  EXPECT_EQ(touchdown(0) + touchdown(1), 0);
  EXPECT_EQ(touchhit(0) + touchhit(1), 0);
  EXPECT_EQ(touchx(1), 200) << "lifted where it was";
  // A finger lifted by the focus change is gone: its later events are a stranger's.
  pushfinger(SDL_FINGERMOTION, 1, 0.75f, 0.5f);
  pushfinger(SDL_FINGERUP, 1, 0.75f, 0.5f);
  EXPECT_EQ(touchx(0), 400);
  pushfinger(SDL_FINGERDOWN, 3, 0.125f, 0.5f);
  EXPECT_EQ(touchdown(0), 1);
  EXPECT_EQ(touchx(0), 100);
}

std::vector<InputEvent> watched;
void watch(const InputEvent& event) { watched.push_back(event); }

std::string describe(const InputEvent& e) {
  const char* kinds[] = {"key", "button", "pointer", "focus", "touch"};
  const char* phases[] = {" down ", " move ", " lift "};
  const char* how = e.kind == InputEvent::touch ? phases[static_cast<int>(e.phase)]
                    : e.down                    ? " down "
                                                : " up ";
  return std::string(kinds[e.kind]) + " " + std::to_string(e.code) + how + std::to_string(e.x) +
         " " + std::to_string(e.y);
}

class Watched : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    watched.clear();
    watchinput(watch);
  }
  void TearDown() override {
    watchinput(nullptr);
    WindowTest::TearDown();
  }
  static std::vector<std::string> seen() {
    std::vector<std::string> out;
    for (const InputEvent& e : watched) out.push_back(describe(e));
    return out;
  }
};

// Every event that changed the state is reported, in order, as it is taken in; auto-repeat, a
// key without a code, the close request and a button without a number are not.
TEST_F(Watched, EveryEventTakenInInTheGamesCodes) {
  pushkey(SDLK_a, true);
  pushkey(SDLK_a, true, 1);
  pushkey(SDLK_F1, true);
  injectclose();
  pushbutton(SDL_BUTTON_X1, true);
  injectpointer(-7, 9000);
  pushbutton(SDL_BUTTON_RIGHT, true);
  pushbutton(SDL_BUTTON_RIGHT, false);
  injectfocus(false);
  injectfocus(true);
  pushkey(SDLK_ESCAPE, false);
  pushkey(SDLK_z, true);
  EXPECT_TRUE(watched.empty()) << "nothing is taken in before a query";
  EXPECT_EQ(keydown(keya), 0);
  const std::vector<std::string> expected = {
      "key 65 down 0 0",   "pointer 0 up -7 9000", "button 2 down 0 0", "button 2 up 0 0",
      "focus 0 up 0 0",    "focus 0 down 0 0",     "key 27 up 0 0",     "key 90 down 0 0"};
  EXPECT_EQ(seen(), expected);
}

// Fingers in their slots; a move within the pixel, a finger without a slot and the mouse events
// made from touches report nothing; a lift elsewhere is a move there first.
TEST_F(Watched, FingersInTheirSlots) {
  pushfinger(SDL_FINGERDOWN, 70, 0.5f, 0.5f);
  pushfinger(SDL_FINGERMOTION, 70, 0.5001f, 0.5001f);
  pushfinger(SDL_FINGERDOWN, 71, 0.25f, 0.75f);
  pushtouchmouse(SDL_MOUSEBUTTONDOWN, 200, 450);
  pushfinger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);
  pushfinger(SDL_FINGERUP, 70, 0.1f, 0.2f);
  injecttouch(3, TouchPhase::down, 5, 6);
  injecttouch(3, TouchPhase::up, 0, 0);
  EXPECT_EQ(touchdown(0), 0);
  const std::vector<std::string> expected = {
      "touch 0 down 400 300", "touch 1 down 200 450", "touch 0 move 80 120",
      "touch 0 lift 80 120",  "touch 0 down 5 6",     "touch 0 lift 5 6"};
  EXPECT_EQ(seen(), expected);
}

// --- A window scaled up on the screen ---------------------------------------------------------

// The pointer as the system reports it, in screen pixels of the window.
void pushmotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(activewindow());
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

// A finger as the system's events bring it: SDL's renderer sees them as the layer takes them
// in, with the window as its target.
void pushscreenfinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  const WindowAsTarget window;
  pushfinger(type, finger, x, y);
}

class ScaledInput : public Watched, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    setwindowscale(GetParam());
    Watched::SetUp();
  }
  void TearDown() override {
    Watched::TearDown();
    setwindowscale(0);
  }
};

class DoubledInput : public ScaledInput {};

// Screen pixels arrive as the window's own, rounded down, so that a captured pointer left of or
// above the window stays off it as it does unscaled; what is reported (and so recorded) is
// what arrived.
TEST_P(DoubledInput, ThePointerArrivesInTheWindowsPixelsRoundedDown) {
  const struct {
    int screenx, screeny, x, y;
  } cases[] = {{801, 241, 400, 120},     {0, 0, 0, 0},       {1599, 1199, 799, 599},
               {1600, 1200, 800, 600},   {-1, -1, -1, -1},   {-2, -3, -1, -2},
               {INT_MIN, INT_MAX, INT_MIN / 2, INT_MAX / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenx) + ", " + std::to_string(c.screeny));
    watched.clear();
    pushmotion(c.screenx, c.screeny);
    EXPECT_EQ(pointerx(), c.x);
    EXPECT_EQ(pointery(), c.y);
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(describe(watched[0]),
              "pointer 0 up " + std::to_string(c.x) + " " + std::to_string(c.y));
  }
}

TEST_P(DoubledInput, AFingerArrivesOnTheWindowsPixel) {
  const struct {
    float fractionx, fractiony;
    int x, y;
  } cases[] = {{0.5f, 0.5f, 400, 300}, {801.0f / 1600.0f, 0.0f, 400, 0},
               {0.99999f, 0.99999f, 799, 599}, {1.0f, -0.1f, 800, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fractionx) + ", " + std::to_string(c.fractiony));
    pushscreenfinger(SDL_FINGERDOWN, 1, c.fractionx, c.fractiony);
    EXPECT_EQ(touchx(0), c.x);
    EXPECT_EQ(touchy(0), c.y);
    pushscreenfinger(SDL_FINGERUP, 1, c.fractionx, c.fractiony);
    EXPECT_EQ(touchdown(0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Input, DoubledInput, ::testing::Values(2));

// What a replay injects arrives on the very pixel it names, every pixel of the window and a
// captured pointer beyond it, at any factor.
TEST_P(ScaledInput, InjectedPlacesArriveOnTheirPixelExactly) {
  for (int x = 0; x < 800; ++x) {
    const int y = 599 - (x & 511);
    injectpointer(x, y);
    ASSERT_EQ(pointerx(), x);
    ASSERT_EQ(pointery(), y);
    injecttouch(0, TouchPhase::down, x, y);
    ASSERT_EQ(touchx(0), x);
    ASSERT_EQ(touchy(0), y);
    injecttouch(0, TouchPhase::up, 0, 0);
  }
  injectpointer(-20, 700);
  EXPECT_EQ(pointerx(), -20);
  EXPECT_EQ(pointery(), 700);
}

INSTANTIATE_TEST_SUITE_P(Input, ScaledInput, ::testing::Values(2, 3, 4));

}  // namespace
}  // namespace pondfall
