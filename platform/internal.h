// Links between the platform layer's own files (and its tests). Game code never includes this:
// it names SDL types, though only as incomplete declarations.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace pondfall {

// The title setapptitle gave, "" before it.
const char* apptitle();

// The open window and its renderer; nullptr while no window is open.
SDL_Window* activewindow();
SDL_Renderer* activerenderer();
// While one lives, a scaled window's renderer draws into the window itself, not into the
// window's own picture (platform/window.cpp). Events are taken in under one: SDL's renderer
// rescales a finger's place by the size of what it draws into, which for a scaled window would
// be the picture's, not the window's.
class WindowAsTarget {
 public:
  WindowAsTarget();
  ~WindowAsTarget();
  WindowAsTarget(const WindowAsTarget&) = delete;
  WindowAsTarget& operator=(const WindowAsTarget&) = delete;
};

// Raised every time a renderer is destroyed, so textures made on an older one are known stale
// (SDL frees them together with their renderer).
unsigned renderergeneration();

// Forgets every key, button and hit count and puts the pointer back to (0, 0).
void resetinput();
// Handles every pending window-system event, unless that is already under way.
void processevents();

}  // namespace pondfall
