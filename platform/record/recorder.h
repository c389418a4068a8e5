// Test-facing side of the recording backend: what was called, what boxes
// were shown, which handles are alive, and knobs to make calls fail, answer
// the question box and feed the message queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::rec {

// Every wave file name handed to PlayWave, in order.
const std::vector<std::string>& PlayedWaves();
void ClearPlayedWaves();

struct Call {
  std::string name;  // the platform function, e.g. "ReleaseDeviceContext"
  std::string args;  // its key arguments, e.g. "window=3 dc=4"
};

struct Box {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

// Forgets every call, box, handle, class, queued message and planned
// failure; the question box answers Yes again; no swap hook.
void Reset();

const std::vector<Call>& Calls();
std::vector<std::string> CallNames();
int CountCalls(const std::string& name);
const std::vector<Box>& Boxes();

// The nth call of `name` from now on fails (1 = the next one), giving
// `reason` as FailureReason() ("<name> failed as planned" when empty).
// Several failures may be planned at once, also for the same name.
void FailCall(const std::string& name, int nth = 1, const std::string& reason = "");

// What a Yes/No box answers; plain boxes always answer Ok.
void AnswerQuestion(BoxResult answer);

// Appends a message to the queue PeekMessage reads. A window of 0 means
// whichever window is newest when the message is taken.
void QueueMessage(Msg message, WParam wParam = 0, LParam lParam = 0, WindowHandle window = 0);

// Runs after every successful SwapBuffers with the count of swaps so far:
// tests feed messages from here to steer a running loop.
void SetSwapHook(std::function<void(int swaps)> hook);

// With a hook, WaitMessage waits as a paced layer's does: when no message
// waits it calls the hook with the count of such waits so far, in place of
// sleeping for an event (the hook queues one, or the loop waits again).
// Without one (after Reset) WaitMessage returns false at once, as the
// unpaced layer does.
void SetWaitHook(std::function<void(int waits)> hook);

// The logical dpi the desktop reports (96 until set; Reset restores it).
void SetDesktopDpi(int dpi);

// The monitor the recorder pretends to have: its size (the desktop's mode)
// and its usable area. 3840x2160, all of it usable, until set; Reset
// restores it.
void SetScreen(int width, int height, const Rect& workArea);

// Glyph lists are made from this font file (face `index` within it) with
// FreeType alone, whatever font is selected, instead of from the file
// fontconfig matches; an empty path goes back to fontconfig (as after Reset).
void UseFontFile(const std::string& path, int index = 0);

// The minimum client size last given to a live window; false if none.
bool MinimumClientSize(WindowHandle window, int* width, int* height);

// What is alive right now.
int LiveWindows();
int LiveDeviceContexts();
int LiveGlContexts();
int LiveFonts();  // fonts created and not deleted
bool ClassRegistered(const std::string& className);
bool ContextCurrent();
// A mode set by ChangeDisplayMode, or the desktop's taken by
// UseDesktopDisplayMode, and not restored.
bool FullscreenModeActive();
bool QuitPosted();
int CursorCounter();  // ShowCursor's counter: below 0 hides the cursor

}  // namespace plat::rec
