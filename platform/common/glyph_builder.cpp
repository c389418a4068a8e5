// Glyph lists from FreeType's one-bit renderings, as bitmaps or as quads.
#include "platform/common/glyph_builder.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/common/font_libraries.h"

namespace plat {
namespace {

// When the caller leaves the height to us.
constexpr int kDefaultPixelHeight = 16;

bool Fail(std::string* error, std::string reason, unsigned count, unsigned listBase) {
  CompileEmptyGlyphLists(count, listBase);
  if (error) *error = std::move(reason);
  return false;
}

// One rendered glyph: its set pixels, bottom row first, placed from the pen
// position on the baseline.
struct GlyphPixels {
  int left = 0;    // column 0's distance right of the pen
  int bottom = 0;  // row 0's distance above the baseline
  unsigned width = 0, rows = 0;
  std::vector<bool> on;
  float advance = 0;

  bool On(unsigned x, unsigned y) const { return on[static_cast<std::size_t>(y) * width + x]; }
};

// FreeType hands out the top row first, in mono or (for some bitmap faces)
// grey; a grey pixel counts from half intensity up.
GlyphPixels PixelsOf(const FT_GlyphSlot slot) {
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphPixels g;
  g.width = bitmap.width;
  g.rows = bitmap.rows;
  g.left = slot->bitmap_left;
  g.bottom = slot->bitmap_top - static_cast<int>(bitmap.rows);
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.on.assign(static_cast<std::size_t>(g.width) * g.rows, false);
  const int pitch = bitmap.pitch;
  const unsigned absPitch = static_cast<unsigned>(pitch < 0 ? -pitch : pitch);
  for (unsigned r = 0; r < g.rows; ++r) {
    const unsigned char* src =
        bitmap.buffer + static_cast<std::size_t>(pitch >= 0 ? r : g.rows - 1 - r) * absPitch;
    const unsigned y = g.rows - 1 - r;
    for (unsigned x = 0; x < g.width; ++x) {
      bool on = false;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        on = (src[x / 8] >> (7 - x % 8)) & 1;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        on = src[x] >= 128;
      }
      g.on[static_cast<std::size_t>(y) * g.width + x] = on;
    }
  }
  return g;
}

// glBitmap wants one bit per pixel, rows padded to whole bytes (the unpack
// alignment is 1 while compiling), bottom row first.
void CompileBitmap(const GlyphPixels& g) {
  const unsigned stride = (g.width + 7) / 8;
  std::vector<GLubyte> bits(static_cast<std::size_t>(stride) * g.rows, 0);
  for (unsigned y = 0; y < g.rows; ++y)
    for (unsigned x = 0; x < g.width; ++x)
      if (g.On(x, y)) bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
  glBitmap(static_cast<GLsizei>(g.width), static_cast<GLsizei>(g.rows), static_cast<float>(-g.left),
           static_cast<float>(-g.bottom), g.advance, 0.0f, bits.empty() ? nullptr : bits.data());
}

struct Rect {
  unsigned x0, x1, y0, y1;  // pixels x0..x1-1 of rows y0..y1-1
};

// Each row's runs of set pixels; a run exactly under one of the row below
// lengthens that rectangle instead, so a stem is one quad.
std::vector<Rect> Rectangles(const GlyphPixels& g) {
  std::vector<Rect> done, open, next;
  for (unsigned y = 0; y < g.rows; ++y) {
    next.clear();
    for (unsigned x = 0; x < g.width;) {
      if (!g.On(x, y)) {
        ++x;
        continue;
      }
      unsigned end = x + 1;
      while (end < g.width && g.On(end, y)) ++end;
      auto below = std::find_if(open.begin(), open.end(),
                                [&](const Rect& r) { return r.x0 == x && r.x1 == end; });
      if (below != open.end()) {
        below->y1 = y + 1;
        next.push_back(*below);
        open.erase(below);
      } else {
        next.push_back({x, end, y, y + 1});
      }
      x = end;
    }
    done.insert(done.end(), open.begin(), open.end());
    std::swap(open, next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

// Whole-pixel corners: each quad covers exactly the pixels whose centres it
// holds, the same ones the bitmap sets. Counter-clockwise, so culling
// keeps them.
void CompileQuads(const GlyphPixels& g) {
  const std::vector<Rect> rects = Rectangles(g);
  if (!rects.empty()) {
    glBegin(GL_QUADS);
    // No light reaches a face without a normal: lit, text shows its
    // emission alone. Given per vertex, as the board's meshes give theirs,
    // so the driver draws both with one pipeline.
    glNormal3f(0.0f, 0.0f, 0.0f);
    for (const Rect& r : rects) {
      const GLint x0 = g.left + static_cast<GLint>(r.x0), x1 = g.left + static_cast<GLint>(r.x1);
      const GLint y0 = g.bottom + static_cast<GLint>(r.y0), y1 = g.bottom + static_cast<GLint>(r.y1);
      glVertex2i(x0, y0);
      glVertex2i(x1, y0);
      glVertex2i(x1, y1);
      glVertex2i(x0, y1);
    }
    glEnd();
  }
  glTranslatef(g.advance, 0.0f, 0.0f);
  // An empty bitmap only moves the raster position. Compiled into a list
  // with no bits at all, Mesa's list keeps no move either: hand it a byte.
  static const GLubyte kNoBits = 0;
  glBitmap(0, 0, 0.0f, 0.0f, g.advance, 0.0f, &kNoBits);
}

// How far each glyph is to advance when the text keeps the spacing the face
// has at spacedAs pixels: that advance (hinted, as the lists made at that
// size have it) times height / spacedAs, rounded down; -1 for a glyph the
// face cannot load, which keeps its own. Leaves the face `height` pixels
// high and, across, sized so that its widest advance comes to the widest
// one asked: the glyphs narrow (or widen) with their spacing and keep their
// gaps. False when the face takes neither size.
bool SpaceAs(const FreeTypeCalls& ft, FT_Face face, int height, int spacedAs, unsigned first,
             unsigned count, std::vector<long>* spacing) {
  spacing->assign(count, -1);
  if (ft.setPixelSizes(face, 0, static_cast<FT_UInt>(spacedAs)) != 0) return false;
  long widest = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (ft.loadChar(face, first + i, FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_Pos advance = face->glyph->advance.x;  // 26.6 fixed point
    if (advance < 0) continue;
    (*spacing)[i] = static_cast<long>(advance * height / (64L * spacedAs));
    widest = std::max(widest, (*spacing)[i]);
  }
  // The widest advance is max_advance_width / units_per_EM of the em's
  // width: the em `widest` pixels of it take, to the nearest pixel. A face
  // that does not say keeps its own width.
  FT_UInt across = static_cast<FT_UInt>(height);
  const long units = face->units_per_EM, widestUnits = face->max_advance_width;
  if (units > 0 && widestUnits > 0 && widest > 0)
    across = static_cast<FT_UInt>(std::max(1L, (2 * widest * units + widestUnits) / (2 * widestUnits)));
  return ft.setPixelSizes(face, across, static_cast<FT_UInt>(height)) == 0;
}

}  // namespace

void CompileEmptyGlyphLists(unsigned count, unsigned listBase) {
  for (unsigned i = 0; i < count; ++i) {
    glNewList(listBase + i, GL_COMPILE);
    glEndList();
  }
}

bool CompileGlyphLists(const FontFile& file, int pixelHeight, unsigned first, unsigned count,
                       unsigned listBase, GlyphForm form, std::string* error, float* advances,
                       int spacedAs) {
  if (advances) std::fill(advances, advances + count, 0.0f);
  const FreeTypeLibrary freetype;
  if (!freetype.Ok()) return Fail(error, freetype.Error(), count, listBase);
  const FreeTypeCalls& ft = freetype.Calls();

  FT_Library library = nullptr;
  if (ft.initFreeType(&library) != 0) return Fail(error, "FreeType could not start", count, listBase);
  FT_Face face = nullptr;
  if (const FT_Error e = ft.newFace(library, file.path.c_str(), file.index, &face)) {
    ft.doneFreeType(library);
    return Fail(error,
                "cannot open font file " + file.path + " (FreeType error " + std::to_string(e) + ")",
                count, listBase);
  }
  int height = pixelHeight < 0 ? -pixelHeight : pixelHeight;
  if (height == 0) height = kDefaultPixelHeight;
  if (const FT_Error e = ft.setPixelSizes(face, 0, static_cast<FT_UInt>(height))) {
    ft.doneFace(face);
    ft.doneFreeType(library);
    return Fail(error, "font file " + file.path + " has no size " + std::to_string(height) +
                           " px (FreeType error " + std::to_string(e) + ")",
                count, listBase);
  }
  std::vector<long> spacing;
  if (spacedAs > 0 && spacedAs != height &&
      !SpaceAs(ft, face, height, spacedAs, first, count, &spacing)) {
    // A face with one size only (a bitmap font) spaces its glyphs itself.
    spacing.clear();
    ft.setPixelSizes(face, 0, static_cast<FT_UInt>(height));
  }

  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  for (unsigned i = 0; i < count; ++i) {
    glNewList(listBase + i, GL_COMPILE);
    // A glyph FreeType cannot load stays an empty list.
    if (ft.loadChar(face, first + i, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      GlyphPixels pixels = PixelsOf(face->glyph);
      if (!spacing.empty() && spacing[i] >= 0) pixels.advance = static_cast<float>(spacing[i]);
      if (advances) advances[i] = pixels.advance;
      if (form == GlyphForm::Quads)
        CompileQuads(pixels);
      else
        CompileBitmap(pixels);
    }
    glEndList();
  }
  glPopClientAttrib();

  ft.doneFace(face);
  ft.doneFreeType(library);
  if (error) error->clear();
  return true;
}

bool BuildGlyphLists(const char* face, int pixelHeight, int weight, unsigned first,
                     unsigned count, unsigned listBase, std::string* error, GlyphForm form,
                     float* advances, int spacedAs) {
  FontFile file;
  std::string reason;
  if (advances) std::fill(advances, advances + count, 0.0f);
  if (!MatchFontFile(face, weight, &file, &reason)) return Fail(error, reason, count, listBase);
  return CompileGlyphLists(file, pixelHeight, first, count, listBase, form, error, advances,
                           spacedAs);
}

}  // namespace plat
