#pragma once

#include <string>

namespace plat {

// Asks fontconfig for the face (by family name, at the weight: 700 bold),
// renders character codes first..first+count-1 with FreeType at pixelHeight
// pixels (character height), and compiles one display list per code at
// listBase + (code - first): glBitmap at the raster position, advancing it
// by the glyph's width. Needs a current GL context. On failure (no match, a
// file FreeType cannot read) returns false with the reason in *error and
// compiles empty lists, so calling them draws nothing.
bool BuildGlyphLists(const char* face, int pixelHeight, int weight, unsigned first,
                     unsigned count, unsigned listBase, std::string* error);

}  // namespace plat
