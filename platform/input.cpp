// Polled keyboard, mouse and touch over SDL's event queue. SDL's key and button numbers are
// mapped onto the codes the game names them by, its fingers onto slots; anything else is ignored.
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/internal.h"
#include "platform/window.h"

namespace pondfall {

namespace {

constexpr int keycount = 256;
constexpr int buttoncount = 4;  // 1 left, 2 right, 3 middle; slot 0 unused

// One slot of fingers. SDL names a finger by its device and a 64-bit id, which the slot keeps
// while the finger is down.
struct Touch {
  bool held = false;
  SDL_TouchID device = 0;
  SDL_FingerID finger = 0;
  int hits = 0;
  int x = 0, y = 0;
  int pressx = 0, pressy = 0;
};

// Injected fingers come from a device of their own, their slot as their id.
constexpr SDL_TouchID injecteddevice = 0x706f6e64;

struct InputState {
  std::array<bool, keycount> keyheld{};
  std::array<int, keycount> keyhits{};
  std::array<bool, buttoncount> buttonheld{};
  std::array<int, buttoncount> buttonhits{};
  std::array<int, buttoncount> pressx{};
  std::array<int, buttoncount> pressy{};
  int pointerx = 0;
  int pointery = 0;
  std::array<Touch, maxtouches> touches{};
};

InputState input;
int closerequested = 0;
bool processing = false;
InputTaking taking = InputTaking::everyquery;
InputWatcher watcher;

void report(const InputEvent& event) {
  if (watcher) watcher(event);
}

// Escape, Space, the digits and the letters (as their upper-case ASCII codes); -1 otherwise.
int keycode(SDL_Keycode sym) {
  if (sym == SDLK_ESCAPE) return keyescape;
  if (sym == SDLK_SPACE) return keyspace;
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  return -1;
}

SDL_Keycode sdlkey(int code) {
  if (code == keyescape) return SDLK_ESCAPE;
  if (code == keyspace) return SDLK_SPACE;
  if (code >= '0' && code <= '9') return SDLK_0 + (code - '0');
  if (code >= 'A' && code <= 'Z') return SDLK_a + (code - 'A');
  return SDLK_UNKNOWN;
}

int buttoncode(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  if (button == SDL_BUTTON_MIDDLE) return 3;
  return -1;
}

Uint8 sdlbutton(int code) {
  if (code == 1) return SDL_BUTTON_LEFT;
  if (code == 2) return SDL_BUTTON_RIGHT;
  if (code == 3) return SDL_BUTTON_MIDDLE;
  return 0;
}

bool anybuttonheld() {
  for (bool held : input.buttonheld) {
    if (held) return true;
  }
  return false;
}

// A press counts only when the key or button was not held: auto-repeat and a second press
// without a release in between change nothing.
void press(bool& held, int& hits) {
  if (!held) ++hits;
  held = true;
}

void onkey(const SDL_KeyboardEvent& key) {
  const int code = keycode(key.keysym.sym);
  if (code < 0) return;
  if (key.type == SDL_KEYDOWN && key.repeat != 0) return;  // auto-repeat changes nothing
  if (key.type == SDL_KEYUP) {
    input.keyheld[code] = false;
  } else {
    press(input.keyheld[code], input.keyhits[code]);
  }
  report({InputEvent::key, code, key.type == SDL_KEYDOWN});
}

// Capturing while a button is held keeps the moves coming when the pointer leaves the window.
void onbutton(const SDL_MouseButtonEvent& button) {
  const int code = buttoncode(button.button);
  if (code < 0) return;
  if (button.type == SDL_MOUSEBUTTONUP) {
    input.buttonheld[code] = false;
  } else {
    // Where a press was made is the pointer as the events so far left it, not the press
    // event's own coordinates, so a replay of the recorded moves and presses finds the same
    // place; a press of a button already held is no press.
    if (!input.buttonheld[code]) {
      input.pressx[code] = input.pointerx;
      input.pressy[code] = input.pointery;
    }
    press(input.buttonheld[code], input.buttonhits[code]);
  }
  SDL_CaptureMouse(anybuttonheld() ? SDL_TRUE : SDL_FALSE);
  report({InputEvent::button, code, button.type == SDL_MOUSEBUTTONDOWN});
}

// The slot of a finger that is down, or -1.
int slotof(SDL_TouchID device, SDL_FingerID finger) {
  for (int slot = 0; slot < maxtouches; ++slot) {
    const Touch& t = input.touches[slot];
    if (t.held && t.device == device && t.finger == finger) return slot;
  }
  return -1;
}

int freeslot() {
  for (int slot = 0; slot < maxtouches; ++slot) {
    if (!input.touches[slot].held) return slot;
  }
  return -1;
}

// A screen pixel of a scaled window as the window's own pixel: rounded down, so that places
// left of or above the window stay off it.
int windowpixel(int screenpixel) {
  const int scale = windowscale();
  const int pixel = screenpixel / scale;
  return screenpixel % scale < 0 ? pixel - 1 : pixel;
}

// A window pixel as the screen pixel it is shown at, as the system reports it; kept within the
// range of int.
int screenpixel(int pixel) {
  const long long screen = static_cast<long long>(pixel) * windowscale();
  return static_cast<int>(std::clamp<long long>(screen, INT_MIN, INT_MAX));
}

// SDL gives a finger's place as a fraction of the window; the window pixel it lies on, through
// the screen pixel. SDL's renderer keeps the fractions of a finger dragged off the window
// within 0 to 1; so does this, for an event from anywhere else.
int touchpixel(float fraction, int size) {
  const float kept = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
  const int scale = windowscale();
  return windowpixel(static_cast<int>(std::floor(kept * static_cast<float>(size * scale))));
}

// The middle of the pixel as a fraction of the window, which touchpixel turns back into that
// pixel exactly.
float touchfraction(int pixel, int size) {
  return static_cast<float>((static_cast<double>(pixel) + 0.5) / static_cast<double>(size));
}

// A finger already down that comes down again is no new finger; a lift is a lift whether the
// finger left the screen or the system cancelled the touch (SDL reports both alike). A lift
// somewhere else than the finger's latest place is a move there first, so that what is reported
// of a lift needs no place.
void ontouch(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse, which acts itself
  const int x = touchpixel(event.x, windowwidth());
  const int y = touchpixel(event.y, windowheight());
  int slot = slotof(event.touchId, event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (slot >= 0) return;
    slot = freeslot();
    if (slot < 0) return;
    Touch& t = input.touches[slot];
    t = Touch{true, event.touchId, event.fingerId, t.hits + 1, x, y, x, y};
    report({InputEvent::touch, slot, false, x, y, TouchPhase::down});
    return;
  }
  if (slot < 0) return;
  Touch& t = input.touches[slot];
  // An injected lift, as a scenario's, says no place: the finger leaves where it is.
  const bool placed = event.type != SDL_FINGERUP || event.touchId != injecteddevice;
  if (placed && (t.x != x || t.y != y)) {
    t.x = x;
    t.y = y;
    report({InputEvent::touch, slot, false, x, y, TouchPhase::move});
  }
  if (event.type == SDL_FINGERUP) {
    t.held = false;
    report({InputEvent::touch, slot, false, t.x, t.y, TouchPhase::up});
  }
}

void forgetkeysandbuttons() {
  input.keyheld.fill(false);
  input.keyhits.fill(0);
  input.buttonheld.fill(false);
  input.buttonhits.fill(0);
  for (Touch& t : input.touches) {
    t.held = false;
    t.hits = 0;
  }
  SDL_CaptureMouse(SDL_FALSE);
}

void onwindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      forgetkeysandbuttons();
      report({InputEvent::focus, 0, event.event == SDL_WINDOWEVENT_FOCUS_GAINED});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closerequested = 1;  // recorded only; the program decides when to end
      break;
    default:
      break;
  }
}

void handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onkey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) onbutton(event.button);
      break;
    case SDL_MOUSEMOTION:
      // The mouse events SDL makes from touches would move the pointer and click: the fingers
      // act themselves.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.pointerx = windowpixel(event.motion.x);
      input.pointery = windowpixel(event.motion.y);
      report({InputEvent::pointer, 0, false, input.pointerx, input.pointery});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ontouch(event.tfinger);
      break;
    case SDL_WINDOWEVENT:
      onwindow(event.window);
      break;
    case SDL_QUIT:
      closerequested = 1;
      break;
    default:
      break;
  }
}

int takehits(int& hits) {
  const int count = hits;
  hits = 0;
  return count;
}

bool validkey(int key) { return key >= 0 && key < keycount; }
bool validbutton(int button) { return button >= 1 && button < buttoncount; }
bool validslot(int slot) { return slot >= 0 && slot < maxtouches; }

Uint32 windowid() {
  SDL_Window* window = activewindow();
  return window ? SDL_GetWindowID(window) : 0;
}

// What a query does first: take in the pending events, unless that is done once a frame.
void querytakesinput() {
  if (taking == InputTaking::everyquery) processevents();
}

void push(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  const WindowAsTarget window;  // SDL's renderer looks at the event as it is pushed
  SDL_PushEvent(&event);
}

}  // namespace

void resetinput() {
  input = InputState{};
  closerequested = 0;
  SDL_CaptureMouse(SDL_FALSE);
}

void processevents() {
  if (processing) return;
  processing = true;
  const WindowAsTarget window;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  processing = false;
}

int keydown(int key) {
  querytakesinput();
  return validkey(key) && input.keyheld[key] ? 1 : 0;
}

int keyhit(int key) {
  querytakesinput();
  return validkey(key) ? takehits(input.keyhits[key]) : 0;
}

int mousedown(int button) {
  querytakesinput();
  return validbutton(button) && input.buttonheld[button] ? 1 : 0;
}

int mousehit(int button) {
  querytakesinput();
  return validbutton(button) ? takehits(input.buttonhits[button]) : 0;
}

int pointerx() {
  querytakesinput();
  return input.pointerx;
}

int pointery() {
  querytakesinput();
  return input.pointery;
}

int presspointerx(int button) {
  querytakesinput();
  return validbutton(button) ? input.pressx[button] : 0;
}

int presspointery(int button) {
  querytakesinput();
  return validbutton(button) ? input.pressy[button] : 0;
}

int touchdown(int slot) {
  querytakesinput();
  return validslot(slot) && input.touches[slot].held ? 1 : 0;
}

int touchhit(int slot) {
  querytakesinput();
  return validslot(slot) ? takehits(input.touches[slot].hits) : 0;
}

int touchx(int slot) {
  querytakesinput();
  return validslot(slot) ? input.touches[slot].x : 0;
}

int touchy(int slot) {
  querytakesinput();
  return validslot(slot) ? input.touches[slot].y : 0;
}

int touchpressx(int slot) {
  querytakesinput();
  return validslot(slot) ? input.touches[slot].pressx : 0;
}

int touchpressy(int slot) {
  querytakesinput();
  return validslot(slot) ? input.touches[slot].pressy : 0;
}

int terminaterequested() {
  querytakesinput();
  return closerequested;
}

void injectkey(int key, bool down) {
  const SDL_Keycode sym = sdlkey(key);
  if (sym == SDLK_UNKNOWN) return;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowid();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  push(event);
}

void injectbutton(int button, bool down) {
  const Uint8 sdl = sdlbutton(button);
  if (sdl == 0) return;
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowid();
  event.button.button = sdl;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  push(event);
}

void injectpointer(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowid();
  event.motion.x = screenpixel(x);
  event.motion.y = screenpixel(y);
  push(event);
}

void injectfocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowid();
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  push(event);
}

void injectclose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowid();
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  push(event);
}

void injecttouch(int slot, TouchPhase phase, int x, int y) {
  if (!validslot(slot) || windowwidth() <= 0 || windowheight() <= 0) return;
  SDL_Event event{};
  event.type = phase == TouchPhase::down ? SDL_FINGERDOWN
               : phase == TouchPhase::up ? SDL_FINGERUP
                                         : SDL_FINGERMOTION;
  event.tfinger.touchId = injecteddevice;
  event.tfinger.fingerId = slot;
  event.tfinger.x = touchfraction(x, windowwidth());
  event.tfinger.y = touchfraction(y, windowheight());
  event.tfinger.pressure = phase == TouchPhase::up ? 0.0f : 1.0f;
  event.tfinger.windowID = windowid();
  push(event);
}

void setinputtaking(InputTaking how) { taking = how; }

void takeinput() { processevents(); }

void watchinput(InputWatcher w) { watcher = std::move(w); }

}  // namespace pondfall
