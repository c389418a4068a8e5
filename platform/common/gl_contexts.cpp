// Device contexts, pixel formats, GL contexts and the buffer swap. A window
// has one device context; its pixel format is set once; a GL context
// belongs to the window it was made on and can be made current only there.
#include "platform/common/backend.h"
#include "platform/common/core.h"

namespace plat {

namespace {

std::string DcArg(DcHandle dc) { return "dc=" + std::to_string(dc); }

// The window of a device context; nullptr (with the reason) when either is gone.
WindowRec* WindowOfDc(DcRec* d) {
  // Takes a null record so that callers can hand over FindDc's result unchecked; once this returns
  // non-null, they may dereference d.
  if (!d) {
    Fail("no such device context");
    return nullptr;
  }
  // The record holds its window by handle, not by pointer, so it can outlast the window and the
  // lookup has to be repeated on each call.
  WindowRec* w = FindWindow(d->window);
  if (!w) Fail("the device context's window is gone");
  return w;
}

}  // namespace

DcHandle GetDeviceContext(WindowHandle window) {
  // Refuses has already set the failure reason, so the refusal path returns without calling Fail.
  if (backend::Refuses("GetDeviceContext", [&] { return "window=" + std::to_string(window); }))
    return 0;
  if (!FindWindow(window)) {
    Fail("no such window");
    return 0;
  }
  // Asking twice for the same window yields the same handle, with the font and pixel format set
  // through it still in place.
  for (const auto& d : TheCore().dcs)
    if (d.second.window == window) return d.first;
  DcRec rec;
  rec.window = window;
  rec.font = StockFont();
  return TheCore().dcs.Add(rec);
}

bool ReleaseDeviceContext(WindowHandle window, DcHandle dc) {
  if (backend::Refuses("ReleaseDeviceContext", [&] {
        return "window=" + std::to_string(window) + " " + DcArg(dc);
      }))
    return false;
  DcRec* d = FindDc(dc);
  if (!d || d->window != window) return Fail("no such device context on that window");
  // The selected font goes with the record, so this device context no longer keeps DeleteFont from
  // deleting it. GL contexts name the window rather than the device context, so their records
  // stay.
  TheCore().dcs.Erase(dc);
  return true;
}

int ChoosePixelFormat(DcHandle dc, const PixelFormat& wanted) {
  if (backend::Refuses("ChoosePixelFormat", [&] {
        return DcArg(dc) + " colour=" + std::to_string(wanted.colourBits) +
               " depth=" + std::to_string(wanted.depthBits);
      }))
    return 0;
  if (!FindDc(dc)) {
    Fail("no such device context");
    return 0;
  }
  // Colour and depth bits are not examined here; SetPixelFormat passes them on to the backend.
  if (!wanted.drawToWindow || !wanted.supportOpenGl || !wanted.rgba) {
    Fail("only RGBA formats for OpenGL in a window are offered");
    return 0;
  }
  return kOfferedPixelFormat;
}

bool SetPixelFormat(DcHandle dc, int format, const PixelFormat& wanted) {
  if (backend::Refuses("SetPixelFormat", [&] {
        return DcArg(dc) + " format=" + std::to_string(format) +
               " depth=" + std::to_string(wanted.depthBits);
      }))
    return false;
  DcRec* d = FindDc(dc);
  if (!d) return Fail("no such device context");
  if (format != kOfferedPixelFormat)
    return Fail("pixel format " + std::to_string(format) + " was never offered");
  // A repeated call succeeds without reaching the backend, and its wanted is ignored even if it
  // differs from the first.
  if (d->format) return true;  // a window's format is set once
  if (!WindowOfDc(d)) return false;
  if (!backend::SetPixelFormat(d->window, wanted)) return false;
  // Stored only after the backend succeeds, so a failed attempt leaves 0 and can be tried again.
  d->format = format;
  return true;
}

GlContextHandle CreateGlContext(DcHandle dc) {
  if (backend::Refuses("CreateGlContext", [&] { return DcArg(dc); })) return 0;
  DcRec* d = FindDc(dc);
  if (!WindowOfDc(d)) return 0;
  if (!d->format) {
    Fail("the device context has no pixel format yet");
    return 0;
  }
  // The backend is given the handle to make the context under, so it is drawn first; the record
  // follows only on success.
  const GlContextHandle h = NewHandle();
  // Making a context does not make it current.
  if (!backend::CreateGlContext(h, d->window)) return 0;
  ContextRec rec;
  rec.window = d->window;
  TheCore().contexts.Insert(h, rec);
  return h;
}

bool MakeCurrent(DcHandle dc, GlContextHandle context) {
  if (backend::Refuses("MakeCurrent", [&] {
        return DcArg(dc) + " context=" + std::to_string(context);
      }))
    return false;
  // Only both handles at 0 mean release; a single 0 goes on to the lookups below.
  if (!dc && !context) {
    backend::ReleaseCurrent();
    return true;
  }
  DcRec* d = FindDc(dc);
  ContextRec* c = FindContext(context);
  // Windows are compared, so a context made through an earlier device context of the same window
  // still matches.
  if (!d || !c || c->window != d->window) return Fail("no such GL context on that device context");
  if (!WindowOfDc(d)) return false;
  return backend::MakeCurrent(context, d->window);
}

bool DeleteGlContext(GlContextHandle context) {
  if (backend::Refuses("DeleteGlContext", [&] { return "context=" + std::to_string(context); }))
    return false;
  // The context's window is not checked, so one that has outlived its window can still be deleted.
  if (!FindContext(context)) return Fail("no such GL context");
  backend::DeleteGlContext(context);
  TheCore().contexts.Erase(context);
  return true;
}

bool SwapBuffers(DcHandle dc) {
  if (backend::Refuses("SwapBuffers", [&] { return DcArg(dc); })) return false;
  DcRec* d = FindDc(dc);
  if (!WindowOfDc(d)) return false;
  backend::SwapBuffers(d->window);
  return true;
}

}  // namespace plat
