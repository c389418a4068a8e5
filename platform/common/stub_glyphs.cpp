// Placeholder until the FreeType glyph builder lands.
#include <GL/gl.h>

#include "platform/common/glyph_builder.h"

namespace plat {
bool BuildGlyphLists(const char*, int, int, unsigned, unsigned count, unsigned listBase,
                     std::string* error) {
  for (unsigned i = 0; i < count; ++i) {
    glNewList(listBase + i, GL_COMPILE);
    glEndList();
  }
  if (error) *error = "glyphs not built yet";
  return false;
}
}  // namespace plat
