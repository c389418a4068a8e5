// The first connection to the X server, made before SDL's own. Xlib waits
// for the server's greeting without end, and SDL's video start would wait
// inside it with the game deaf to SIGTERM (SDL takes that signal for its
// quit event, which nobody reads there): a server that accepts connections
// and never answers (a hung X server, a stale forwarded display) kept the
// game for good, without a window or a word. So the connection is made on
// a thread of its own while the game waits for it until a deadline or a
// signal that ends the game. What the server tells every new client (its
// resources, Xft.dpi among them) is kept for the first window, which would
// otherwise open a connection of its own just to read it.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/common/core.h"
#include "platform/sdl/video_start.h"
// After our own headers: Xlib's macros (None, Status) would clash with them.
#include <X11/Xlib.h>

namespace plat::sdl {
namespace {

// What the connecting thread found, shared with it: it may never come
// back, and then outlives every wait for it.
struct Greeting {
  std::mutex lock;
  bool answered = false;
  bool haveResources = false;
  std::string resources;
  int done[2] = {-1, -1};  // a byte comes down the pipe when it answered
};

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr std::size_t kEndSignalCount = std::size(kEndSignals);

volatile sig_atomic_t g_endSignal = 0;
void NoteEnd(int signal) { g_endSignal = signal; }

bool g_mute = false;
// Kept from the last connection that answered, for TakeFirstXftDpi.
bool g_haveResources = false;
std::string g_resources;

void Connect(std::shared_ptr<Greeting> greeting) {
  Display* display = XOpenDisplay(nullptr);
  std::lock_guard<std::mutex> hold(greeting->lock);
  greeting->answered = true;
  if (display) {
    const char* resources = XResourceManagerString(display);
    greeting->haveResources = true;
    greeting->resources = resources ? resources : "";
    XCloseDisplay(display);
  }
  const char byte = 1;
  if (write(greeting->done[1], &byte, 1) < 0) {
    // The waiter gave up on the pipe's reading end long ago; nothing to tell.
  }
}

std::string DisplayName() {
  const char* name = std::getenv("DISPLAY");
  return name && *name ? name : "(DISPLAY is not set)";
}

}  // namespace

bool XServerAnswers(int deadlineMs) {
  g_haveResources = false;
  auto greeting = std::make_shared<Greeting>();
  if (pipe2(greeting->done, O_CLOEXEC) != 0) return true;  // SDL connects as it always did

  // The signals that end the game reach this thread, never the connecting
  // one, and while the wait lasts they only end the wait (a signal ignored
  // by whoever started the game stays ignored).
  sigset_t ends, before;
  sigemptyset(&ends);
  for (int s : kEndSignals) sigaddset(&ends, s);
  pthread_sigmask(SIG_BLOCK, &ends, &before);
  std::thread(Connect, greeting).detach();
  struct sigaction old[kEndSignalCount];
  bool ours[kEndSignalCount] = {};
  g_endSignal = 0;
  for (std::size_t i = 0; i < kEndSignalCount; ++i) {
    if (sigaction(kEndSignals[i], nullptr, &old[i]) != 0 || old[i].sa_handler != SIG_DFL) continue;
    struct sigaction note {};
    note.sa_handler = NoteEnd;
    sigemptyset(&note.sa_mask);
    ours[i] = sigaction(kEndSignals[i], &note, nullptr) == 0;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || g_endSignal) break;
    pollfd waiting{greeting->done[0], POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) break;
  }
  const int signal = g_endSignal;
  for (std::size_t i = 0; i < kEndSignalCount; ++i)
    if (ours[i]) sigaction(kEndSignals[i], &old[i], nullptr);

  bool answered = false;
  {
    std::lock_guard<std::mutex> hold(greeting->lock);
    answered = greeting->answered;
    g_haveResources = greeting->haveResources;
    g_resources = greeting->resources;
  }
  if (answered) {
    close(greeting->done[0]);
    close(greeting->done[1]);
    return true;
  }
  // The thread may still answer one day and write to its pipe: both ends
  // stay open for it.
  g_mute = true;
  if (signal)
    return Fail("asked to end while waiting for the X server of display " + DisplayName() + " to answer");
  return Fail("the X server of display " + DisplayName() + " accepted the connection and did not answer within " +
              std::to_string(deadlineMs / 1000) + " s");
}

bool XServerMute() { return g_mute; }

bool TakeFirstXResources(std::string* resources) {
  if (!g_haveResources) return false;
  g_haveResources = false;
  *resources = g_resources;
  return true;
}

}  // namespace plat::sdl
