// Fonts and device metrics: a font is a record until glyph lists are asked
// for; a device context always has one selected (the stock font at first),
// and a selected font cannot be deleted.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/core.h"

namespace plat {

FontHandle StockFont() {
  Core& core = TheCore();
  if (!core.stockFont)
    core.stockFont = core.fonts.Add({-kDefaultFontPixels, 400, "DejaVu Sans", 0});
  return core.stockFont;
}

int GetMapMode(DcHandle dc) {
  if (backend::Refuses("GetMapMode", [&] { return "dc=" + std::to_string(dc); })) return 0;
  DcRec* d = FindDc(dc);
  return d ? d->mapMode : 0;
}

int SetMapMode(DcHandle dc, int mode) {
  if (backend::Refuses("SetMapMode", [&] {
        return "dc=" + std::to_string(dc) + " mode=" + std::to_string(mode);
      }))
    return 0;
  DcRec* d = FindDc(dc);
  if (!d || mode != kMapModeText) return 0;  // the only mode there is
  const int old = d->mapMode;
  d->mapMode = mode;
  return old;
}

int GetDesktopLogPixelsY() {
  backend::Notes("GetDesktopLogPixelsY");
  return TheCore().desktopDpi = backend::DesktopDpi();
}

int GetLogPixelsY(DcHandle dc) {
  if (backend::Refuses("GetLogPixelsY", [&] { return "dc=" + std::to_string(dc); })) return 0;
  if (!FindDc(dc)) return 0;
  // Every window lies on the one desktop, with its one logical dpi: the
  // reading its window was sized by, so that window and text agree (and
  // the desktop is asked once per opening).
  Core& core = TheCore();
  return core.desktopDpi ? core.desktopDpi : backend::DesktopDpi();
}

FontHandle CreateFont(int height, int weight, const char* face, int spacedAs) {
  const std::string name = face ? face : "";
  if (backend::Refuses("CreateFont", [&] {
        return "height=" + std::to_string(height) + " weight=" + std::to_string(weight) +
               " face=" + name + (spacedAs ? " spacedAs=" + std::to_string(spacedAs) : "");
      }))
    return 0;
  if (spacedAs < 0) spacedAs = 0;  // no height: the face's own spacing
  return TheCore().fonts.Add({height, weight, name, spacedAs});
}

FontHandle SelectFont(DcHandle dc, FontHandle font) {
  if (backend::Refuses("SelectFont", [&] {
        return "dc=" + std::to_string(dc) + " font=" + std::to_string(font);
      }))
    return 0;
  DcRec* d = FindDc(dc);
  if (!d || !TheCore().fonts.Find(font)) return 0;
  const FontHandle old = d->font;
  d->font = font;
  return old;
}

bool DeleteFont(FontHandle font) {
  if (backend::Refuses("DeleteFont", [&] { return "font=" + std::to_string(font); })) return false;
  Core& core = TheCore();
  if (font == core.stockFont) return false;
  for (const auto& d : core.dcs)
    if (d.second.font == font) return false;  // still selected
  return core.fonts.Erase(font);
}

bool UseFontBitmaps(DcHandle dc, unsigned first, unsigned count, unsigned listBase) {
  if (backend::Refuses("UseFontBitmaps", [&] {
        return "dc=" + std::to_string(dc) + " first=" + std::to_string(first) +
               " count=" + std::to_string(count) + " base=" + std::to_string(listBase);
      }))
    return false;
  DcRec* d = FindDc(dc);
  if (!d) return false;
  FontRec* f = TheCore().fonts.Find(d->font);
  if (!f) return false;
  // A cell height is taken as a character height, near enough for text
  // of one line.
  const int pixels = f->height < 0 ? -f->height : (f->height ? f->height : kDefaultFontPixels);
  std::vector<float> advances(count, 0.0f);
  const bool built = backend::BuildGlyphs(*f, pixels, first, count, listBase, advances.data());
  KeepListAdvances(listBase, advances.data(), count);
  return built;
}

void KeepListAdvances(unsigned listBase, const float* advances, unsigned count) {
  TheCore().listAdvances[listBase].assign(advances, advances + count);
}

bool GetListAdvances(unsigned listBase, unsigned count, float* advances) {
  if (backend::Refuses("GetListAdvances", [&] {
        return "base=" + std::to_string(listBase) + " count=" + std::to_string(count);
      }))
    return false;
  const auto& kept = TheCore().listAdvances;
  const auto found = kept.find(listBase);
  if (found == kept.end() || !advances || count > found->second.size()) return false;
  std::copy(found->second.begin(), found->second.begin() + static_cast<std::ptrdiff_t>(count), advances);
  return true;
}

}  // namespace plat
