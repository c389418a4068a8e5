// The game's message boxes (message_box.cpp) in their parts: SDL's own box,
// shown by this program started once more as a helper process that the
// game can end (box_helper.cpp), which the game gives the keyboard
// (x11_box_focus.cpp).
#pragma once

#include <string>

#include "platform/platform.h"

struct _XDisplay;

namespace plat::sdl {

inline bool IsQuestion(unsigned flags) { return (flags & 0xF) == kBoxYesNo; }

// SDL's own box, blocking until it is answered. False when none could be
// shown.
bool ShowWithSdl(const char* text, const char* caption, unsigned flags, BoxResult& answer);

enum class Shown { Answered, NoBox, Interrupted, NoHelper };
// The box, shown by the helper while the game waits for it, watching for
// SIGTERM and SIGINT: on one it kills the helper's whole group, box window
// and all, passes the signal on and says Interrupted.
Shown ShowInHelper(const char* text, const char* caption, unsigned flags, BoxResult& answer);
// Set once a signal has ended a box: the game is on its way out, and no
// later box may hold it up.
bool BoxesInterrupted();

// Without a window manager nobody gives a new window the keyboard, and the
// box would sit deaf to Return and Escape. So the game, while it waits,
// looks for the box by its caption and gives it the focus itself once it
// is mapped; with a window manager running it asks that to activate the
// box, as a pager would. Errors (the box gone in between) are ignored.
class BoxFocus {
 public:
  explicit BoxFocus(const char* caption);
  ~BoxFocus();
  BoxFocus(const BoxFocus&) = delete;
  BoxFocus& operator=(const BoxFocus&) = delete;

  // Called every few milliseconds until the box has the focus (or the
  // search gives up after some seconds).
  void Try();

 private:
  bool Named(unsigned long window);
  // The mapped window carrying the caption, at the top level or (under a
  // window manager's frames) a few levels below.
  unsigned long Find(unsigned long parent, int depth);

  _XDisplay* m_display = nullptr;
  std::string m_caption;
  bool m_done = false;
  int m_tries = 0;
};

}  // namespace plat::sdl
