// Which font file the glyph lists are made from. fontconfig's answer is the
// right one, but loading its configuration takes longer than making all of
// the glyphs; so a start that remembers an earlier answer makes its first
// lists from that file with FreeType alone and has fontconfig asked on a
// thread of its own meanwhile, while the board's lists and the first frame
// are made. The answer is taken once the first frame is on screen (waiting
// for it there if it is late); if it is another file, the lists are made
// again before the second frame: a wrong font never shows for more than one
// frame. Later contexts of the run reuse the answer.
#include <GL/gl.h>

#include <malloc.h>

#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <system_error>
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
  int spacedAs = 0;
  unsigned first = 0, count = 0, listBase = 0;

  std::string Query() const { return face + ":" + std::to_string(weight); }
};

// What fontconfig said, asked away from the main thread. Only the asking
// happens there: what the answer leads to (lists, the record, a message)
// is done on the main thread.
struct MatchAnswer {
  bool found = false;
  FontFile file;
  std::string error;
};

MatchAnswer AskFontconfig(const std::string& face, int weight) {
  MatchAnswer a;
  a.found = MatchFontFile(face.c_str(), weight, &a.file, &a.error);
  return a;
}

// Lists made from a remembered file, waiting for fontconfig's answer. A
// check dropped before its answer came waits for it: the thread never
// outlives the check.
struct PendingCheck {
  SDL_GLContext context = nullptr;
  GlyphRequest request;
  FontFile used;
  std::future<MatchAnswer> answer;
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
                           advances, r.spacedAs);
}

// Keeps fontconfig's answer for the rest of the run. No font at all:
// nothing remembered may stand in for one either.
bool TakeAnswer(const GlyphRequest& r, const MatchAnswer& a, FontFile* file, std::string* error) {
  if (!a.found) {
    *error = a.error;
    ForgetFontFile();
    return false;
  }
  *file = a.file;
  Source().answer = std::make_pair(r.Query(), a.file);
  return true;
}

// fontconfig's answer on its own thread, or, when no thread can be had, at
// the first swap as it is waited for.
std::future<MatchAnswer> AskSoon(const GlyphRequest& r) {
  try {
    return std::async(std::launch::async, AskFontconfig, r.face, r.weight);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, AskFontconfig, r.face, r.weight);
  }
}

bool Match(const GlyphRequest& r, FontFile* file, std::string* error) {
  return TakeAnswer(r, AskFontconfig(r.face, r.weight), file, error);
}

}  // namespace

bool BuildGlyphFont(const FontRec& font, int pixels, unsigned first, unsigned count,
                    unsigned listBase, float* advances) {
  FontSource& s = Source();
  // fontconfig is asked by one thread at a time: it keeps tables for the
  // whole process that each asker's release would free under the other.
  if (s.check) s.check->answer.wait();
  const GlyphRequest r{font.face, font.weight, pixels, font.spacedAs, first, count, listBase};
  const std::string query = r.Query();
  std::string error;
  FontFile file;
  bool built = false;
  if (s.answer && s.answer->first == query) {
    built = Compile(s.answer->second, r, &error, advances);
  } else {
    if (RecallFontFile(query, &file) && Compile(file, r, &error, advances)) {
      s.check.reset();
      s.check = PendingCheck{SDL_GL_GetCurrentContext(), r, file, AskSoon(r)};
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
  PendingCheck c = std::move(*s.check);
  s.check.reset();
  const MatchAnswer answer = c.answer.get();
  // fontconfig's tables were made and freed on the thread, in a malloc
  // arena of its own that keeps the freed pages (some 330 KiB); handed
  // back now, the game holds no more than when it asked on this thread.
  malloc_trim(0);
  // The lists may have been deleted since, with the font.
  const bool listsLive = glIsList(c.request.listBase);
  FontFile file;
  std::string error;
  // Lists made again carry their advances with them, so that text is
  // measured by the glyphs it is drawn with.
  std::vector<float> advances(c.request.count, 0.0f);
  if (!TakeAnswer(c.request, answer, &file, &error)) {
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
