// Polled keyboard and mouse over SDL's event queue. SDL's key and button numbers are mapped
// onto the codes the game names them by; anything else is ignored.
#include "platform/input.h"

#include <SDL.h>

#include <array>

#include "platform/internal.h"

namespace pondfall {

namespace {

constexpr int keycount = 256;
constexpr int buttoncount = 4;  // 1 left, 2 right, 3 middle; slot 0 unused

struct InputState {
  std::array<bool, keycount> keyheld{};
  std::array<int, keycount> keyhits{};
  std::array<bool, buttoncount> buttonheld{};
  std::array<int, buttoncount> buttonhits{};
  std::array<int, buttoncount> pressx{};
  std::array<int, buttoncount> pressy{};
  int pointerx = 0;
  int pointery = 0;
};

InputState input;
int closerequested = 0;
bool processing = false;
bool perframe = false;
InputWatcher watcher = nullptr;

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

void forgetkeysandbuttons() {
  input.keyheld.fill(false);
  input.keyhits.fill(0);
  input.buttonheld.fill(false);
  input.buttonhits.fill(0);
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
      onbutton(event.button);
      break;
    case SDL_MOUSEMOTION:
      input.pointerx = event.motion.x;
      input.pointery = event.motion.y;
      report({InputEvent::pointer, 0, false, event.motion.x, event.motion.y});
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

Uint32 windowid() {
  SDL_Window* window = activewindow();
  return window ? SDL_GetWindowID(window) : 0;
}

// What a query does first: take in the pending events, unless that is done once a frame.
void querytakesinput() {
  if (!perframe) processevents();
}

void push(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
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
  event.motion.x = x;
  event.motion.y = y;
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

void takeinputperframe(bool on) { perframe = on; }

void takeinput() { processevents(); }

void watchinput(InputWatcher w) { watcher = w; }

}  // namespace pondfall
