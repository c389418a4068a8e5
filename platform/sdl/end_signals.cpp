// The signals that end the game as its close box does: SDL turns SIGTERM
// and SIGINT into its quit event (the loop ends, the display mode comes
// back), and a closed terminal (SIGHUP) or Ctrl+\ (SIGQUIT), which would
// otherwise kill the game on the spot and leave a fullscreen mode on the
// desktop, are passed on to that same handler.
#include <pthread.h>
#include <signal.h>

#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

using Handler = void (*)(int);

// The handler SDL put on SIGTERM; null where it put none (a player's
// SDL_NO_SIGNAL_HANDLERS).
Handler g_sdlQuit = nullptr;

bool IsHandler(Handler h) { return h != SIG_DFL && h != SIG_IGN && h != nullptr; }

void EndAsTerminated(int) {
  struct sigaction term {};
  sigaction(SIGTERM, nullptr, &term);
  // Whoever handles SIGTERM now (SDL, or a message box that waits) ends
  // the game for this signal too.
  if (term.sa_handler != SIG_IGN) {
    raise(SIGTERM);
    return;
  }
  // SIGTERM was ignored by whoever started the game and stays ignored; the
  // signal in hand still ends it, through SDL's handler, which sets itself
  // on the signal it is given: the ignoring is put back after it.
  if (!g_sdlQuit) return;
  g_sdlQuit(SIGTERM);
  sigaction(SIGTERM, &term, nullptr);
}

void PassHangUpsOn() {
  for (int sig : {SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    // A signal the caller chose to ignore (nohup) stays ignored, and one
    // someone else handles stays theirs.
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction forward {};
    forward.sa_handler = EndAsTerminated;
    sigemptyset(&forward.sa_mask);
    sigaction(sig, &forward, nullptr);
  }
}

}  // namespace

int InitWithEndSignals(Uint32 subsystems) {
  // SDL sets its handler only on a signal left at its default. A SIGTERM
  // the game inherited as ignored is set to the default while SDL starts
  // (blocked meanwhile: none can kill the game in between), so that its
  // handler is there to take; then the ignoring comes back.
  sigset_t term, before;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &before);
  struct sigaction inherited {};
  sigaction(SIGTERM, nullptr, &inherited);
  const bool ignored = inherited.sa_handler == SIG_IGN;
  if (ignored) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGTERM, &byDefault, nullptr);
  }
  const int result = SDL_InitSubSystem(subsystems);
  struct sigaction sdl {};
  sigaction(SIGTERM, nullptr, &sdl);
  if (IsHandler(sdl.sa_handler)) g_sdlQuit = sdl.sa_handler;
  if (ignored) sigaction(SIGTERM, &inherited, nullptr);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (result == 0) PassHangUpsOn();
  return result;
}

}  // namespace plat::sdl
