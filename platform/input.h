// Polled keyboard, mouse and touch. Every query first processes the pending window-system events
// (never re-entered), unless input is taken in once a frame (setinputtaking). A key is held
// from its press to its release; auto-repeat changes nothing; a press of a key or button that
// is not held raises its hit count, and reading a hit count returns it and resets it. Losing or
// gaining the focus resets every state and count, and lifts every finger.
//
// Fingers on a touchscreen are held in slots: a finger that comes down takes the lowest free
// slot and frees it when lifted (or when the system cancels the touch), so slots are small
// numbers, 0, 1, 2, ... in the order fingers come down. A finger's position is rounded down to
// the window pixel it lies on once, when its event is taken in. Fingers beyond maxtouches are
// ignored. Fingers never move the pointer, and the mouse events SDL makes from touches are
// ignored.
#pragma once

#include <functional>

namespace pondfall {

// Key codes the game names keys by; letters are their upper-case ASCII codes.
inline constexpr int keyescape = 27;
inline constexpr int keyspace = 32;
inline constexpr int keya = 65;
inline constexpr int keym = 77;
inline constexpr int keyr = 82;
inline constexpr int keyv = 86;
// Mouse buttons: 1 left, 2 right, 3 middle.
inline constexpr int mouseleft = 1;
inline constexpr int mouseright = 2;

int keydown(int key);
int keyhit(int key);
int mousedown(int button);
int mousehit(int button);
// The pointer in client pixels: (0, 0) until it first moves; captured while a button is held,
// so it can lie outside the client area, negative included.
int pointerx();
int pointery();
// Where the pointer was at the button's latest press, in event order: a press followed by
// moves before the next query still tells where it was made. (0, 0) before any press.
int presspointerx(int button);
int presspointery(int button);

inline constexpr int maxtouches = 10;
// Slot by slot, as the mouse's button by button: held, how many fingers came down in the slot
// since the previous read (reading resets it), where its finger is now (or was lifted), and
// where the latest finger came down in it. 0 for slots outside 0 to maxtouches - 1.
int touchdown(int slot);
int touchhit(int slot);
int touchx(int slot);
int touchy(int slot);
int touchpressx(int slot);
int touchpressy(int slot);
// 1 once the window has been asked to close (close box, system close key); nothing acts on it.
int terminaterequested();

// Synthetic window-system events, queued as if the user had made them. For headless runs
// and tests; they are processed by the next query like any other event.
void injectkey(int key, bool down);
void injectbutton(int button, bool down);
void injectpointer(int x, int y);
void injectfocus(bool gained);
void injectclose();
// A finger named by `slot` (0 to maxtouches - 1) comes down or moves to window pixel (x, y), or
// is lifted where it is (x, y unused); it takes the lowest free slot like any finger, which in a
// replay is the one it had.
enum class TouchPhase { down, move, up };
void injecttouch(int slot, TouchPhase phase, int x, int y);

// When the pending window-system events are taken in: by every query (the default), or only
// by takeinput, which a recorded game calls once a frame so that all the queries of a frame see
// one state (opening the window takes them in either way).
enum class InputTaking { everyquery, onceaframe };
void setinputtaking(InputTaking taking);
void takeinput();

// What one window-system event did to the input state, in the codes the game names keys and
// buttons by, and fingers by their slots. Auto-repeat, the close request, keys without a code,
// fingers without a slot and moves within a pixel report nothing; a finger lifted elsewhere than
// its latest place reports a move there, then the lift.
struct InputEvent {
  enum Kind { key, button, pointer, focus, touch };
  Kind kind = key;
  int code = 0;       // key, button; touch: the slot
  bool down = false;  // key, button: pressed; focus: gained
  int x = 0, y = 0;   // pointer, touch
  TouchPhase phase = TouchPhase::down;  // touch
};
// Called for every event taken in, after it took effect; empty for none.
using InputWatcher = std::function<void(const InputEvent&)>;
void watchinput(InputWatcher watcher);

}  // namespace pondfall
