// Message boxes on SDL2, shown by a helper process that the game can end.
//
// SDL's X11 box blocks its caller until it is answered, and shows itself
// from a forked child that shrugs off SIGTERM. A game told to end (SIGTERM,
// SIGINT) while a box waits must end all the same. So the box is shown by
// this program started once more as a helper, in a process group of its
// own (box_helper.cpp): the game waits for it while watching for those
// signals, and on one it kills the whole group, box window and all, and
// takes the box's failure answer (Ok, or No to a question). From then on no
// box blocks any more.
#include <cstdio>

#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"

namespace plat {
namespace sdl {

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

}  // namespace sdl

using namespace sdl;

BoxResult MessageBox(const char* text, const char* caption, unsigned flags) {
  const BoxResult fallback = IsQuestion(flags) ? BoxResult::No : BoxResult::Ok;
  if (!text) text = "";
  if (!caption) caption = "";
  BoxResult answer = fallback;
  // Where video never started there is no display a box could reach (SDL
  // would try zenity, which cannot open one either, and take its failure
  // for an answer), and an X server that never answered would hold the
  // box, and the game with it, for good.
  if (!BoxesInterrupted() && S().videoUp && !XServerMute()) {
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
