// Placeholder backend until the real one lands: every call fails or is a no-op.
#include "platform/platform.h"

namespace plat {
// 0 is the none value of every handle type, here and in the functions below that return one, so
// callers see an ordinary failure.
InstanceHandle GetModuleInstance() { return 0; }
bool RegisterWindowClass(const WindowClass&) { return false; }
bool UnregisterWindowClass(const char*, InstanceHandle) { return false; }
bool AdjustWindowRect(Rect&, unsigned, unsigned) { return false; }
// Creation always fails, so no later call can be given a window from here.
WindowHandle CreateMainWindow(unsigned, const char*, const char*, unsigned, int, int, int, int, InstanceHandle) { return 0; }
bool DestroyWindow(WindowHandle) { return false; }
bool ShowWindow(WindowHandle) { return false; }
bool SetForegroundWindow(WindowHandle) { return false; }
WindowHandle SetFocus(WindowHandle) { return 0; }
// The display counter stays at 0, whatever is asked.
int ShowCursor(bool) { return 0; }
bool ChangeDisplayMode(const DisplayMode*) { return false; }
DcHandle GetDeviceContext(WindowHandle) { return 0; }
bool ReleaseDeviceContext(WindowHandle, DcHandle) { return false; }
int ChoosePixelFormat(DcHandle, const PixelFormat&) { return 0; }
bool SetPixelFormat(DcHandle, int, const PixelFormat&) { return false; }
bool DescribePixelFormat(DcHandle, PixelFormat&) { return false; }
GlContextHandle CreateGlContext(DcHandle) { return 0; }
bool MakeCurrent(DcHandle, GlContextHandle) { return false; }
bool DeleteGlContext(GlContextHandle) { return false; }
bool SwapBuffers(DcHandle) { return false; }
// out is left untouched, and no Quit arrives even after PostQuitMessage, so a loop that ends only
// on Quit would not end.
bool PeekMessage(Message&) { return false; }
bool TranslateMessage(const Message&) { return false; }
LResult DispatchMessage(const Message&) { return 0; }
void PostQuitMessage(int) {}
LResult DefWindowProc(WindowHandle, Msg, WParam, LParam) { return 0; }
// Nothing is shown and Ok comes back even for kBoxYesNo, which a caller testing for Yes reads as
// not confirmed.
BoxResult MessageBox(const char*, const char*, unsigned) { return BoxResult::Ok; }
int GetMapMode(DcHandle) { return 0; }
int SetMapMode(DcHandle, int) { return 0; }
int GetLogPixelsY(DcHandle) { return 0; }
FontHandle CreateFont(int, int, const char*) { return 0; }
FontHandle SelectFont(DcHandle, FontHandle) { return 0; }
bool DeleteFont(FontHandle) { return false; }
bool UseFontBitmaps(DcHandle, unsigned, unsigned, unsigned) { return false; }
}  // namespace plat
