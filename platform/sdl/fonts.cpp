// Device metrics and fonts: a font is a record of face, height and weight;
// its glyphs are made by FreeType when lists are asked for (font_source.cpp).
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_internal.h"

namespace plat {
namespace sdl {

constexpr int kDefaultFontPixels = 16;

FontHandle StockFont() {
  State& s = S();
  if (!s.stockFont) {
    s.stockFont = NewHandle();
    s.fonts[s.stockFont] = {-kDefaultFontPixels, 400, "DejaVu Sans"};
  }
  return s.stockFont;
}

}  // namespace sdl

using namespace sdl;

int GetMapMode(DcHandle dc) {
  DcRec* d = FindDc(dc);
  return d ? d->mapMode : 0;
}

int SetMapMode(DcHandle dc, int mode) {
  DcRec* d = FindDc(dc);
  if (!d || mode != kMapModeText) return 0;  // the only mode we have
  int old = d->mapMode;
  d->mapMode = mode;
  return old;
}

int GetLogPixelsY(DcHandle dc) {
  // Every window of ours lies on the one desktop, with its one logical dpi.
  return FindDc(dc) ? GetDesktopLogPixelsY() : 0;
}

FontHandle CreateFont(int height, int weight, const char* face) {
  FontHandle h = NewHandle();
  S().fonts[h] = {height, weight, face ? face : ""};
  return h;
}

FontHandle SelectFont(DcHandle dc, FontHandle font) {
  DcRec* d = FindDc(dc);
  if (!d || !S().fonts.count(font)) return 0;
  FontHandle old = d->font;
  d->font = font;
  return old;
}

bool DeleteFont(FontHandle font) {
  if (font == S().stockFont) return false;
  for (const auto& d : S().dcs)
    if (d.second.font == font) return false;  // still selected
  return S().fonts.erase(font) > 0;
}

bool UseFontBitmaps(DcHandle dc, unsigned first, unsigned count, unsigned listBase) {
  DcRec* d = FindDc(dc);
  if (!d || !SDL_GL_GetCurrentContext()) return false;
  auto f = S().fonts.find(d->font);
  if (f == S().fonts.end()) return false;
  // Negative heights are character heights, as FreeType's pixel size is;
  // a cell height is taken as one too, near enough for a HUD.
  int height = f->second.height;
  int pixels = height < 0 ? -height : (height ? height : kDefaultFontPixels);
  return BuildGlyphFont(f->second, pixels, first, count, listBase);
}

}  // namespace plat
