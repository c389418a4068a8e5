// Message boxes on SDL2, shown by a helper process that the game can end.
//
// SDL's X11 box blocks its caller until it is answered, and shows itself
// from a forked child that shrugs off SIGTERM. A game told to end (SIGTERM,
// SIGINT) while a box waits must end all the same. So the box is shown by
// this program started once more as a helper, in a process group of its
// own: the game waits for it while watching for those signals, and on one
// it kills the whole group, box window and all, and takes the box's failure
// answer (Ok, or No to a question). From then on no box blocks any more.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"
// After our own headers: Xlib's macros (None, Status) would clash with them.
#include "platform/sdl/x11_window_manager.h"

extern char** environ;

namespace plat {
namespace sdl {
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

bool IsQuestion(unsigned flags) { return (flags & 0xF) == kBoxYesNo; }

// SDL's own box. False when none could be shown.
bool ShowWithSdl(const char* text, const char* caption, unsigned flags, BoxResult& answer) {
  const bool question = IsQuestion(flags);
  Uint32 sdlFlags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (flags & 0xF0) {
    case kBoxIconStop: sdlFlags |= SDL_MESSAGEBOX_ERROR; break;
    case kBoxIconInformation: sdlFlags |= SDL_MESSAGEBOX_INFORMATION; break;
    default: sdlFlags |= SDL_MESSAGEBOX_WARNING; break;
  }
  const SDL_MessageBoxButtonData okButton[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
  SDL_MessageBoxData data{};
  data.flags = sdlFlags;
  data.window = nullptr;  // no owner
  data.title = caption;
  data.message = text;
  data.numbuttons = question ? 2 : 1;
  data.buttons = question ? yesNoButtons : okButton;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  if (pressed == 1)
    answer = BoxResult::Yes;
  else if (pressed == 2)
    answer = BoxResult::No;
  else
    answer = question ? BoxResult::No : BoxResult::Ok;
  return true;
}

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

// Without a window manager nobody gives a new window the keyboard, and the
// box would sit deaf to Return and Escape. So the game, while it waits,
// looks for the box by its caption and gives it the focus itself once it
// is mapped; with a window manager it asks that to activate the box, as a
// pager would. Errors (the box gone in between) are ignored.
class BoxFocus {
 public:
  explicit BoxFocus(const char* caption) : m_caption(caption) {
    const char* name = std::getenv("DISPLAY");
    if (name && *name) m_display = XOpenDisplay(nullptr);
  }
  ~BoxFocus() {
    if (m_display) XCloseDisplay(m_display);
  }
  BoxFocus(const BoxFocus&) = delete;
  BoxFocus& operator=(const BoxFocus&) = delete;

  // Called every few milliseconds until the box has the focus (or the
  // search gives up after some seconds).
  void Try() {
    if (!m_display || m_done) return;
    if (++m_tries > kMaxTries) {
      m_done = true;
      return;
    }
    XErrorHandler previous = XSetErrorHandler(Ignore);
    const Window root = DefaultRootWindow(m_display);
    const Window box = Find(root, 0);
    if (box) {
      // A manager that has gone would never pass the request on.
      if (WindowManagerRuns(m_display)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = box;
        e.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // a pager's request: the user's own choice
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
      } else {
        XRaiseWindow(m_display, box);
        XSetInputFocus(m_display, box, RevertToPointerRoot, CurrentTime);
      }
      m_done = true;
    }
    XSync(m_display, False);
    XSetErrorHandler(previous);
  }

 private:
  static constexpr int kMaxTries = 500;  // at 10 ms: 5 s

  static int Ignore(Display*, XErrorEvent*) { return 0; }

  bool Named(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    bool same = false;
    if (XGetWindowProperty(m_display, w, netName, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8)
      same = m_caption == std::string(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return same;
  }

  // The mapped window carrying the caption, at the top level or (under a
  // window manager's frames) a few levels below.
  Window Find(Window parent, int depth) {
    Window rootReturn = 0, parentReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && !found;) {  // topmost first
      XWindowAttributes a{};
      if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable) continue;
      if (Named(children[i]))
        found = children[i];
      else if (depth < 2)
        found = Find(children[i], depth + 1);
    }
    if (children) XFree(children);
    return found;
  }

  Display* m_display = nullptr;
  std::string m_caption;
  bool m_done = false;
  int m_tries = 0;
};

enum class Shown { Answered, NoBox, Interrupted, NoHelper };

volatile sig_atomic_t g_endSignal = 0;
void NoteEnd(int signal) { g_endSignal = signal; }

// Set once a signal has ended a box: the game is on its way out, and no
// later box may hold it up.
bool g_interrupted = false;

std::vector<std::string> HelperEnvironment(const char* text, const char* caption, unsigned flags) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, kVarPrefix, std::strlen(kVarPrefix)) != 0) env.push_back(*e);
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

}  // namespace
}  // namespace sdl

using namespace sdl;

BoxResult MessageBox(const char* text, const char* caption, unsigned flags) {
  const BoxResult fallback = IsQuestion(flags) ? BoxResult::No : BoxResult::Ok;
  if (!text) text = "";
  if (!caption) caption = "";
  BoxResult answer = fallback;
  if (!g_interrupted) {
    // A box in the game's own process resets the keyboard; so does this
    // one, so no key stays held behind it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ResetKeyboard();
    switch (ShowInHelper(text, caption, flags, answer)) {
      case Shown::Answered:
        return answer;
      case Shown::NoHelper:
        // No helper could start: the box blocks the game, as SDL's does.
        if (ShowWithSdl(text, caption, flags, answer)) return answer;
        break;
      case Shown::NoBox:
      case Shown::Interrupted:
        break;
    }
  }
  // No box could be shown or answered: the text must not be lost.
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return fallback;
}

}  // namespace plat
