// Which font file the glyph lists are made from. fontconfig's answer is the
// right one, but loading its configuration takes longer than making all of
// the glyphs; so a start that remembers an earlier answer makes its first
// lists from that file with FreeType alone and asks fontconfig only once
// the first frame is on screen. If the answer is another file, the lists
// are made again before the second frame: a wrong font never shows for
// more than one frame. Later contexts of the run reuse the answer.
#include <GL/gl.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/font_match.h"
#include "platform/common/glyph_builder.h"
#include "platform/common/remembered_font.h"
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

struct GlyphRequest {
  std::string face;
  int weight = 0;
  int pixels = 0;
  unsigned first = 0, count = 0, listBase = 0;

  std::string Query() const { return face + ":" + std::to_string(weight); }
};

// Lists made from a remembered file, waiting for fontconfig's answer.
struct PendingCheck {
  SDL_GLContext context = nullptr;
  GlyphRequest request;
  FontFile used;
};

struct FontSource {
  std::optional<std::pair<std::string, FontFile>> answer;  // query and file, once asked this run
  std::optional<PendingCheck> check;
};

FontSource& Source() {
  static FontSource s;
  return s;
}

// The game plays on without its text; say why, once, although every new
// context asks again.
void TellNoFont(const std::string& why) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "tessarok: no font for the status text, playing without it: %s\n", why.c_str());
}

bool Compile(const FontFile& file, const GlyphRequest& r, std::string* error,
             float* advances = nullptr) {
  return CompileGlyphLists(file, r.pixels, r.first, r.count, r.listBase, GlyphForm::Quads, error,
                           advances);
}

// Asks fontconfig and keeps its answer for the rest of the run. No font at
// all: nothing remembered may stand in for one either.
bool Match(const GlyphRequest& r, FontFile* file, std::string* error) {
  if (!MatchFontFile(r.face.c_str(), r.weight, file, error)) {
    ForgetFontFile();
    return false;
  }
  Source().answer = std::make_pair(r.Query(), *file);
  return true;
}

}  // namespace

bool BuildGlyphFont(const FontRec& font, int pixels, unsigned first, unsigned count,
                    unsigned listBase, float* advances) {
  FontSource& s = Source();
  const GlyphRequest r{font.face, font.weight, pixels, first, count, listBase};
  const std::string query = r.Query();
  std::string error;
  FontFile file;
  bool built = false;
  if (s.answer && s.answer->first == query) {
    built = Compile(s.answer->second, r, &error, advances);
  } else {
    if (RecallFontFile(query, &file) && Compile(file, r, &error, advances)) {
      s.check = PendingCheck{SDL_GL_GetCurrentContext(), r, file};
      return true;
    }
    // Nothing remembered, or a file FreeType cannot read: ask now.
    built = Match(r, &file, &error) && Compile(file, r, &error, advances);
    if (built) RememberFontFile(query, file);
  }
  if (!built) {
    CompileEmptyGlyphLists(count, listBase);
    TellNoFont(error);
  }
  return built;
}

void CheckRememberedFont() {
  FontSource& s = Source();
  if (!s.check || SDL_GL_GetCurrentContext() != s.check->context) return;
  const PendingCheck c = std::move(*s.check);
  s.check.reset();
  // The lists may have been deleted since, with the font.
  const bool listsLive = glIsList(c.request.listBase);
  FontFile file;
  std::string error;
  // Lists made again carry their advances with them, so that text is
  // measured by the glyphs it is drawn with.
  std::vector<float> advances(c.request.count, 0.0f);
  if (!Match(c.request, &file, &error)) {
    if (listsLive) {
      CompileEmptyGlyphLists(c.request.count, c.request.listBase);
      KeepListAdvances(c.request.listBase, advances.data(), c.request.count);
    }
    TellNoFont(error);
    return;
  }
  if (file == c.used || !listsLive) return;
  if (Compile(file, c.request, &error, advances.data()))
    RememberFontFile(c.request.Query(), file);
  else
    TellNoFont(error);  // the lists are empty now, their advances 0
  KeepListAdvances(c.request.listBase, advances.data(), c.request.count);
}

void DropFontCheck(SDL_GLContext context) {
  FontSource& s = Source();
  if (s.check && s.check->context == context) s.check.reset();
}

void ForgetFontAnswer() {
  Source().answer.reset();
  Source().check.reset();
}

}  // namespace plat::sdl

namespace plat::backend {

bool BuildGlyphs(const FontRec& font, int pixels, unsigned first, unsigned count,
                 unsigned listBase, float* advances) {
  if (!SDL_GL_GetCurrentContext()) return false;
  return sdl::BuildGlyphFont(font, pixels, first, count, listBase, advances);
}

}  // namespace plat::backend
