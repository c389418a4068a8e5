// FreeType and fontconfig, opened only for as long as glyphs are being made.
// The game links neither: their pages and fontconfig's tables take no part
// in its start-up or its resident memory, and a system where one of them
// cannot be loaded only goes without text.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace plat {

// The calls we make into each library, found when it is opened.
struct FreeTypeCalls {
  FT_Error (*initFreeType)(FT_Library*) = nullptr;
  FT_Error (*doneFreeType)(FT_Library) = nullptr;
  FT_Error (*newFace)(FT_Library, const char*, FT_Long, FT_Face*) = nullptr;
  FT_Error (*doneFace)(FT_Face) = nullptr;
  FT_Error (*setPixelSizes)(FT_Face, FT_UInt, FT_UInt) = nullptr;
  FT_Error (*loadChar)(FT_Face, FT_ULong, FT_Int32) = nullptr;
};

struct FontconfigCalls {
  FcConfig* (*initLoadConfigAndFonts)() = nullptr;
  void (*configDestroy)(FcConfig*) = nullptr;
  FcPattern* (*patternCreate)() = nullptr;
  void (*patternDestroy)(FcPattern*) = nullptr;
  FcBool (*patternAddString)(FcPattern*, const char*, const FcChar8*) = nullptr;
  FcBool (*patternAddInteger)(FcPattern*, const char*, int) = nullptr;
  FcBool (*patternAddBool)(FcPattern*, const char*, FcBool) = nullptr;
  FcResult (*patternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
  FcResult (*patternGetInteger)(const FcPattern*, const char*, int, int*) = nullptr;
  FcBool (*configSubstitute)(FcConfig*, FcPattern*, FcMatchKind) = nullptr;
  void (*defaultSubstitute)(FcPattern*) = nullptr;
  FcPattern* (*fontMatch)(FcConfig*, FcPattern*, FcResult*) = nullptr;
  int (*weightFromOpenType)(int) = nullptr;
  void (*fini)() = nullptr;
};

// One of the two libraries, opened on construction and closed on
// destruction. When it cannot be opened or lacks a call, Ok() is false and
// Error() says why in one line. fontconfig's process-wide tables are handed
// back before it is closed, unless the library was in the process before
// and is someone else's.
template <typename CallTable>
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Ok() const { return m_handle != nullptr; }
  const std::string& Error() const { return m_error; }
  const CallTable& Calls() const { return m_calls; }

 private:
  void* m_handle = nullptr;
  bool m_wasLoaded = false;
  std::string m_error;
  CallTable m_calls;
};

using FreeTypeLibrary = FontLibrary<FreeTypeCalls>;
using FontconfigLibrary = FontLibrary<FontconfigCalls>;
extern template class FontLibrary<FreeTypeCalls>;
extern template class FontLibrary<FontconfigCalls>;

}  // namespace plat
