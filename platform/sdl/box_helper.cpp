// The helper process that shows a message box, and the game's side of it.
// The helper is this very program, started again with the box in its
// environment: a hidden entry, run before main() and everything else the
// program does, shows the box and exits with the button as its status. The
// game starts it in a process group of its own and waits, watching for the
// signals that end the game.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/message_box.h"
#include "platform/sdl/video_start.h"

extern char** environ;

namespace plat::sdl {
namespace {

// What the helper is to show; it acts only when started by the game whose
// process number the last one holds, so a stray variable changes nothing.
constexpr const char* kVarPrefix = "TESSAROK_MESSAGE_BOX";
constexpr const char* kFlagsVar = "TESSAROK_MESSAGE_BOX_FLAGS";
constexpr const char* kCaptionVar = "TESSAROK_MESSAGE_BOX_CAPTION";
constexpr const char* kTextVar = "TESSAROK_MESSAGE_BOX_TEXT";
constexpr const char* kParentVar = "TESSAROK_MESSAGE_BOX_PARENT";

// The helper's exit status: the button, or that no box could be shown or
// the helper could not even start.
constexpr int kExitOk = 40;
constexpr int kExitYes = 41;
constexpr int kExitNo = 42;
constexpr int kExitNoBox = 43;
constexpr int kExitNoHelper = 44;

// ---- The helper's side -------------------------------------------------------

// The game may die without a word (SIGKILL): the kernel then sends the
// helper SIGTERM, and the helper takes its group, the box's child too.
void EndGroup(int) { kill(0, SIGKILL); }

[[noreturn]] void RunHelper() {
  prctl(PR_SET_NAME, "tessarok");  // not "exe", after /proc/self/exe
  signal(SIGTERM, EndGroup);
  const char* flags = std::getenv(kFlagsVar);
  const char* caption = std::getenv(kCaptionVar);
  const char* text = std::getenv(kTextVar);
  BoxResult answer = BoxResult::Ok;
  if (!flags || !caption || !text ||
      !ShowWithSdl(text, caption, static_cast<unsigned>(std::strtoul(flags, nullptr, 10)), answer))
    _exit(kExitNoBox);
  _exit(answer == BoxResult::Yes ? kExitYes : answer == BoxResult::No ? kExitNo : kExitOk);
}

// Before main() and everything else the program does: a helper does no
// more than show its box.
struct HelperEntry {
  HelperEntry() {
    const char* parent = std::getenv(kParentVar);
    if (parent && std::strtol(parent, nullptr, 10) == static_cast<long>(getppid())) RunHelper();
  }
} const g_helperEntry;

// ---- The game's side ----------------------------------------------------------

volatile sig_atomic_t g_endSignal = 0;
void NoteEnd(int signal) { g_endSignal = signal; }

bool g_interrupted = false;

bool Named(const char* entry, const char* name) {
  const std::size_t n = std::strlen(name);
  return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
}

// Whether the helper is given the environment entry. Where the game runs
// on Wayland the helper is not told of any X display: SDL would show its
// box there (waking XWayland, or waiting for a server that never answers)
// rather than through zenity, which is a Wayland client. The compose table
// of the game's own is a file only the game has open.
bool PassedOn(const char* entry) {
  if (std::strncmp(entry, kVarPrefix, std::strlen(kVarPrefix)) == 0) return false;
  if (Named(entry, "DISPLAY") && OnWayland()) return false;
  if (Named(entry, "XCOMPOSEFILE") && OwnComposeTable()) return false;
  return true;
}

std::vector<std::string> HelperEnvironment(const char* text, const char* caption, unsigned flags) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (PassedOn(*e)) env.push_back(*e);
  env.push_back(std::string(kFlagsVar) + "=" + std::to_string(flags));
  env.push_back(std::string(kCaptionVar) + "=" + caption);
  env.push_back(std::string(kTextVar) + "=" + text);
  env.push_back(std::string(kParentVar) + "=" + std::to_string(static_cast<long>(getpid())));
  return env;
}

// Passes a signal that ended a box on to whoever handled it before (SDL
// turns it into the close request a running loop ends on).
void PassOn(int signal, const struct sigaction& previous) {
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) raise(signal);
}

}  // namespace

Shown ShowInHelper(const char* text, const char* caption, unsigned flags, BoxResult& answer) {
  // Everything the child needs is made before the fork: between fork and
  // exec it may only make system calls.
  const std::vector<std::string> env = HelperEnvironment(text, caption, flags);
  std::vector<char*> envp;
  for (const std::string& kv : env) envp.push_back(const_cast<char*>(kv.c_str()));
  envp.push_back(nullptr);
  // The program itself, even if its file has been replaced since it
  // started; named as it is on disk, so that ps shows what it is.
  char self[] = "/proc/self/exe";
  char name[4096] = "tessarok";
  const ssize_t length = readlink(self, name, sizeof name - 1);
  if (length > 0) name[length] = '\0';
  char* argv[] = {name, nullptr};

  struct sigaction end {};
  end.sa_handler = NoteEnd;
  sigemptyset(&end.sa_mask);
  struct sigaction oldTerm {}, oldInt {};
  g_endSignal = 0;
  sigaction(SIGTERM, &end, &oldTerm);
  sigaction(SIGINT, &end, &oldInt);
  auto restore = [&] {
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
  };

  const pid_t game = getpid();
  const pid_t helper = fork();
  if (helper == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) _exit(kExitNoHelper);  // the game is already gone
    execve(self, argv, envp.data());
    _exit(kExitNoHelper);
  }
  if (helper < 0) {
    restore();
    return Shown::NoHelper;
  }
  setpgid(helper, helper);  // from this side too, so the group exists for a kill

  BoxFocus focus(caption);
  int status = 0;
  for (;;) {
    focus.Try();
    const pid_t done = waitpid(helper, &status, WNOHANG);
    if (done == helper) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (g_endSignal) {
      kill(-helper, SIGKILL);
      while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {
      }
      const int signal = g_endSignal;
      restore();
      g_interrupted = true;
      PassOn(signal, signal == SIGTERM ? oldTerm : oldInt);
      return Shown::Interrupted;
    }
    const timespec tick{0, 10 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
  restore();
  if (status == -1 || !WIFEXITED(status)) return Shown::NoBox;
  switch (WEXITSTATUS(status)) {
    case kExitOk: answer = BoxResult::Ok; return Shown::Answered;
    case kExitYes: answer = BoxResult::Yes; return Shown::Answered;
    case kExitNo: answer = BoxResult::No; return Shown::Answered;
    case kExitNoHelper: return Shown::NoHelper;
    default: return Shown::NoBox;
  }
}

bool BoxesInterrupted() { return g_interrupted; }

}  // namespace plat::sdl
