// Bitmap glyph lists from FreeType, with the face picked by fontconfig.
#include "platform/common/glyph_builder.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <utility>
#include <vector>

namespace plat {
namespace {

// When the caller leaves the height to us.
constexpr int kDefaultPixelHeight = 16;

void CompileEmptyLists(unsigned count, unsigned listBase) {
  for (unsigned i = 0; i < count; ++i) {
    glNewList(listBase + i, GL_COMPILE);
    glEndList();
  }
}

bool Fail(std::string* error, std::string reason, unsigned count, unsigned listBase) {
  CompileEmptyLists(count, listBase);
  if (error) *error = std::move(reason);
  return false;
}

// The font file fontconfig offers for the family at the weight. fontconfig
// always answers with its best guess, so a different family standing in is
// fine; only an answer without a file means there is no font at all.
bool MatchFontFile(const char* family, int weight, std::string* path, int* index,
                   std::string* reason) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    *reason = "fontconfig could not load its configuration";
    return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family ? family : ""));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* file = nullptr;
  bool found = false;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file && *file) {
    *path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    found = true;
  } else {
    *reason = std::string("no font found for \"") + (family ? family : "") +
              "\": fontconfig offers no font file";
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

// The glyph as glBitmap wants it: one bit per pixel, rows padded to whole
// bytes, bottom row first. FreeType hands out top row first, in mono or
// (for some bitmap faces) grey.
std::vector<GLubyte> BottomUpBits(const FT_Bitmap& bitmap, unsigned* stride) {
  const unsigned width = bitmap.width, rows = bitmap.rows;
  *stride = (width + 7) / 8;
  std::vector<GLubyte> bits(static_cast<std::size_t>(*stride) * rows, 0);
  const int pitch = bitmap.pitch;
  const unsigned absPitch = static_cast<unsigned>(pitch < 0 ? -pitch : pitch);
  for (unsigned r = 0; r < rows; ++r) {
    const unsigned char* src =
        bitmap.buffer + static_cast<std::size_t>(pitch >= 0 ? r : rows - 1 - r) * absPitch;
    GLubyte* dst = bits.data() + static_cast<std::size_t>(rows - 1 - r) * *stride;
    for (unsigned x = 0; x < width; ++x) {
      bool on = false;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        on = (src[x / 8] >> (7 - x % 8)) & 1;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        on = src[x] >= 128;
      }
      if (on) dst[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
    }
  }
  return bits;
}

}  // namespace

bool BuildGlyphLists(const char* face, int pixelHeight, int weight, unsigned first,
                     unsigned count, unsigned listBase, std::string* error) {
  std::string path, reason;
  int index = 0;
  if (!MatchFontFile(face, weight, &path, &index, &reason))
    return Fail(error, reason, count, listBase);

  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return Fail(error, "FreeType could not start", count, listBase);
  FT_Face ftFace = nullptr;
  if (const FT_Error e = FT_New_Face(library, path.c_str(), index, &ftFace)) {
    FT_Done_FreeType(library);
    return Fail(error, "cannot open font file " + path + " (FreeType error " + std::to_string(e) + ")",
                count, listBase);
  }
  int height = pixelHeight < 0 ? -pixelHeight : pixelHeight;
  if (height == 0) height = kDefaultPixelHeight;
  if (const FT_Error e = FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(height))) {
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    return Fail(error, "font file " + path + " has no size " + std::to_string(height) +
                           " px (FreeType error " + std::to_string(e) + ")",
                count, listBase);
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
    if (FT_Load_Char(ftFace, first + i, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      const FT_GlyphSlot g = ftFace->glyph;
      unsigned stride = 0;
      const std::vector<GLubyte> bits = BottomUpBits(g->bitmap, &stride);
      const float rows = static_cast<float>(g->bitmap.rows);
      glBitmap(static_cast<GLsizei>(g->bitmap.width), static_cast<GLsizei>(g->bitmap.rows),
               static_cast<float>(-g->bitmap_left), rows - static_cast<float>(g->bitmap_top),
               static_cast<float>(g->advance.x) / 64.0f, 0.0f, bits.empty() ? nullptr : bits.data());
    }
    glEndList();
  }
  glPopClientAttrib();

  FT_Done_Face(ftFace);
  FT_Done_FreeType(library);
  if (error) error->clear();
  return true;
}

}  // namespace plat
