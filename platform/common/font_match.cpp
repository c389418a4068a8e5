/*
 * Turns a family name and weight into a font file and face index by having fontconfig complete a
 * search pattern and pick the nearest font. The library is open only during the call, so results
 * are copied out and its objects destroyed before returning.
 */
#include "platform/common/font_match.h"

#include "platform/common/font_libraries.h"

namespace plat {

bool MatchFontFile(const char* family, int weight, FontFile* file, std::string* reason) {
  const FontconfigLibrary fontconfig;
  if (!fontconfig.Ok()) {
    *reason = fontconfig.Error();
    return false;
  }
  const FontconfigCalls& fc = fontconfig.Calls();
  FcConfig* config = fc.initLoadConfigAndFonts();
  if (!config) {
    *reason = "fontconfig could not load its configuration";
    return false;
  }
  const char* name = family ? family : "";
  FcPattern* pattern = fc.patternCreate();
  fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
  fc.patternAddInteger(pattern, FC_WEIGHT, fc.weightFromOpenType(weight));
  fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration rules go first; the defaults then fill only what is still unset.
  fc.configSubstitute(config, pattern, FcMatchPattern);
  fc.defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.fontMatch(config, pattern, &result);
  FcChar8* path = nullptr;
  bool found = false;
  // The path belongs to the match, so it is copied before patternDestroy.
  if (match && fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path && *path) {
    file->path = reinterpret_cast<const char*>(path);
    if (fc.patternGetInteger(match, FC_INDEX, 0, &file->index) != FcResultMatch) file->index = 0;
    found = true;
  } else {
    *reason = std::string("no font found for \"") + name + "\": fontconfig offers no font file";
  }
  if (match) fc.patternDestroy(match);
  fc.patternDestroy(pattern);
  fc.configDestroy(config);
  return found;
}

}  // namespace plat
