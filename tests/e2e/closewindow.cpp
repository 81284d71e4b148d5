// Asks a window to close as a window manager's close box does: a WM_DELETE_WINDOW message,
// which only goes to a window that lists that protocol in its WM_PROTOCOLS.
// Usage: closewindow WINDOW   (the id as xdotool prints it, decimal or 0x hex)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace pondfall {

bool takesdeletewindow(Display* display, Window window, Atom deletewindow) {
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == deletewindow;
  XFree(protocols);
  return found;
}

void senddeletewindow(Display* display, Window window, Atom deletewindow) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(deletewindow);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  // Once the server has answered, the message is queued for the window's owner ahead of any
  // input that other clients send from now on.
  XSync(display, False);
}

}  // namespace pondfall

int main(int argc, char** argv) {
  char* end = nullptr;
  const Window window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
  if (argc != 2 || *end != '\0' || window == 0) {
    std::fprintf(stderr, "usage: closewindow WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "closewindow: cannot open display \"%s\"\n", XDisplayName(nullptr));
    return 1;
  }
  const Atom deletewindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const bool takes = pondfall::takesdeletewindow(display, window, deletewindow);
  if (takes) pondfall::senddeletewindow(display, window, deletewindow);
  XCloseDisplay(display);
  if (!takes) {
    std::fprintf(stderr, "closewindow: window 0x%lx does not list WM_DELETE_WINDOW\n", window);
    return 1;
  }
  return 0;
}
