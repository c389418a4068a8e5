#pragma once

#include <string>

#include "platform/common/font_match.h"

namespace plat {

// What each glyph list draws. Both light the same pixels, hinted and
// one bit deep, and advance by the glyph's width.
enum class GlyphForm {
  // glBitmap at the raster position, in the raster colour, advancing it.
  Bitmap,
  // The glyph's pixels as quads, one unit a pixel, from the modelview's
  // origin (whoever calls the lists maps the origin onto the raster
  // position and the units onto pixels); then translates the modelview by
  // the advance and moves the raster position by it, as a bitmap would.
  // Costs the software rasteriser no more than any other geometry.
  Quads,
};

// Renders character codes first..first+count-1 of the font file with
// FreeType at pixelHeight pixels (character height) and compiles one
// display list per code at listBase + (code - first). Needs a current GL
// context. Loads FreeType for the call and releases it after. On failure
// (FreeType cannot be loaded or cannot read the file) returns false with a
// one-line reason in *error and compiles empty lists, so calling them
// draws nothing. advances, when given, gets each list's advance in pixels
// (count floats; 0 for a glyph FreeType cannot load, and all 0 on failure).
// spacedAs, when not 0, is a character height whose spacing the glyphs
// keep (CreateFont's, in platform.h): each advances as far as it does at
// spacedAs, times pixelHeight / spacedAs, rounded down to whole pixels, and
// all are scaled across by the change of the face's widest advance.
bool CompileGlyphLists(const FontFile& file, int pixelHeight, unsigned first, unsigned count,
                       unsigned listBase, GlyphForm form, std::string* error,
                       float* advances = nullptr, int spacedAs = 0);

// Compiles count empty lists from listBase: calling them draws nothing.
void CompileEmptyGlyphLists(unsigned count, unsigned listBase);

// The same for the file fontconfig matches to the face name at the weight
// (700 bold); no match also leaves the lists empty.
bool BuildGlyphLists(const char* face, int pixelHeight, int weight, unsigned first,
                     unsigned count, unsigned listBase, std::string* error,
                     GlyphForm form = GlyphForm::Bitmap, float* advances = nullptr,
                     int spacedAs = 0);

}  // namespace plat
