// The status line and the help menu through the real glyphs, opened at the
// desktop densities players have and resized to every shape: each word
// whole inside the window, clear of the others and in reading order; where
// a word moved, the lit colour of its place in the scene; and at 640x600
// exactly the picture of the texts at the places the perspective gives them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "gl_capture.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "render/hud.h"
#include "render/scene.h"
#include "shell_state.h"

namespace {

constexpr int kLargestWidth = 3840, kLargestHeight = 2160;
constexpr int kGlyphs = 96;

// Half-open pixel boxes, [left, right) x [bottom, top).
struct Box {
  int left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return right <= left || top <= bottom; }
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  void Add(const Box& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    left = std::min(left, o.left);
    bottom = std::min(bottom, o.bottom);
    right = std::max(right, o.right);
    top = std::max(top, o.top);
  }
};

// A glyph's ink relative to the pixel its raster position falls in.
struct Ink {
  Box box;
  int lit = 0;
};

std::vector<unsigned char> ReadRed(int width, int height) {
  std::vector<unsigned char> px(static_cast<std::size_t>(width) * height);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, px.data());
  return px;
}

int CountLit(const std::vector<unsigned char>& px) {
  return static_cast<int>(std::count_if(px.begin(), px.end(), [](unsigned char v) { return v > 0; }));
}

// Each glyph drawn alone in white at a whole pixel, the way the HUD draws
// text, and its ink read back.
std::vector<Ink> MeasureInk(unsigned base) {
  constexpr int kBox = 120, kAt = 40;
  std::vector<Ink> inks(kGlyphs);
  glViewport(0, 0, kBox, kBox);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kBox, 0, kBox, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glColor3f(1, 1, 1);
  for (int c = 0; c < kGlyphs; ++c) {
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(kAt, kAt);
    g_fontBase = base;
    HudPrintf("%c", c + 32);
    const std::vector<unsigned char> px = ReadRed(kBox, kBox);
    for (int y = 0; y < kBox; ++y)
      for (int x = 0; x < kBox; ++x)
        if (px[static_cast<std::size_t>(y) * kBox + x]) {
          inks[c].box.Add({x - kAt, y - kAt, x - kAt + 1, y - kAt + 1});
          ++inks[c].lit;
        }
  }
  glPopAttrib();
  return inks;
}

struct Word {
  std::string text;
  float x = 0, y = 0;         // raster position of its first glyph
  float r = 0, g = 0, b = 0;  // its raster colour
  Box box;
  int lit = 0;
};

class HudFit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ctx = std::make_unique<GlTestContext>(kLargestWidth, kLargestHeight); }
  static void TearDownTestSuite() { s_ctx.reset(); }

  // The game's own opening at the desktop's dpi: the window, its viewport
  // and the font, built by the backend's glyph service.
  // A screen of screenW x screenH (when given) is all usable area.
  void Open(int dpi, int screenW = 0, int screenH = 0) {
    ASSERT_TRUE(s_ctx->Ok()) << s_ctx->Error();
    plat::rec::Reset();
    ResetShellState();
    plat::rec::SetDesktopDpi(dpi);
    if (screenW > 0) plat::rec::SetScreen(screenW, screenH, plat::Rect{0, 0, screenW, screenH});
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
    ASSERT_NE(g_fontBase, 0u);
    m_base = g_fontBase;
    m_inks = MeasureInk(m_base);
    // The same glyphs, each first marking its code and the raster position
    // it starts from in the feedback stream.
    static const GLubyte kDot[4] = {0x80, 0, 0, 0};
    m_probes = glGenLists(kGlyphs);
    for (int c = 0; c < kGlyphs; ++c) {
      glNewList(m_probes + static_cast<unsigned>(c), GL_COMPILE);
      glPassThrough(static_cast<float>(c + 32));
      glBitmap(1, 1, 0, 0, 0, 0, kDot);
      glCallList(m_base + static_cast<unsigned>(c));
      glEndList();
    }
  }
  void TearDown() override {
    if (m_probes) glDeleteLists(m_probes, kGlyphs);
    g_fontBase = m_base;
    if (g_hRC) CloseMainWindow();
    UseRealClocks();
    plat::rec::Reset();
  }

  // The window procedure told of a new client size, as on a resize.
  static void Resize(int width, int height) {
    MainWindowProc(g_hWnd, plat::Msg::Size, 0, plat::MakeLParam(static_cast<unsigned>(width),
                                                                 static_cast<unsigned>(height)));
    glScissor(0, 0, width, height);  // the window's edge: nothing lands beyond it
    glEnable(GL_SCISSOR_TEST);
  }

  // The texts of one HUD, in drawing order, with their boxes and colours:
  // the glyphs as drawn, cut into the texts expected.
  std::vector<Word> Words(const std::vector<std::string>& texts) {
    g_fontBase = m_probes;
    const std::vector<FbPrim> prims = CaptureFeedback([] { DrawHud(g_game); });
    g_fontBase = m_base;
    struct Glyph {
      int code;
      FbVertex at;
    };
    std::vector<Glyph> glyphs;
    int code = -1;
    for (const FbPrim& p : prims) {
      if (p.token == GL_PASS_THROUGH_TOKEN) {
        code = static_cast<int>(p.marker);
      } else if (p.token == GL_BITMAP_TOKEN && code >= 0) {  // the probe, first after its mark
        glyphs.push_back({code, p.v[0]});
        code = -1;
      }
    }
    std::vector<Word> words;
    std::size_t k = 0;
    for (const std::string& text : texts) {
      if (k + text.size() > glyphs.size()) break;
      Word w;
      w.x = glyphs[k].at.x;
      w.y = glyphs[k].at.y;
      w.r = glyphs[k].at.r;
      w.g = glyphs[k].at.g;
      w.b = glyphs[k].at.b;
      for (std::size_t i = 0; i < text.size(); ++i, ++k) {
        const Glyph& g = glyphs[k];
        w.text += static_cast<char>(g.code);
        const Ink& ink = m_inks[static_cast<std::size_t>(g.code - 32)];
        const int px = static_cast<int>(std::floor(g.at.x)), py = static_cast<int>(std::floor(g.at.y));
        w.box.Add({px + ink.box.left, py + ink.box.bottom, px + ink.box.right, py + ink.box.top});
        w.lit += ink.lit;
      }
      words.push_back(w);
    }
    EXPECT_EQ(k, glyphs.size()) << "glyphs drawn beyond the texts expected";
    return words;
  }

  std::vector<Word> WholeApartAndInked(int width, int height);

  static std::unique_ptr<GlTestContext> s_ctx;
  unsigned m_base = 0, m_probes = 0;
  std::vector<Ink> m_inks;
};
std::unique_ptr<GlTestContext> HudFit::s_ctx;

std::vector<std::string> StatusTexts() {
  return {std::to_string(g_game.m_score), "Speed-5", "Level-1",
          g_game.m_sound.m_enabled ? "Sound-ON" : "Sound-OFF", "H-help"};
}

const std::vector<std::string> kMenuTexts = {
    "Menu",          "H-Help",       "N-NewGame",   "S-Sound(on/off)", "V-View(2D/3D)",
    "Q-ColorChange(on/off)", "Arrows-Rotate", "1,2,3-Levels", "(-/+)-Speed", "Esc-Quit"};

std::string Describe(const Word& w) {
  return "\"" + w.text + "\" [" + std::to_string(w.box.left) + "," + std::to_string(w.box.right) +
         ")x[" + std::to_string(w.box.bottom) + "," + std::to_string(w.box.top) + ")";
}

// The status line and the help menu of a width x height window, each word
// whole inside it and apart from the others, and drawn for real every
// glyph's ink is there: none cut off by the window's edge, none drawn over
// another. The words, for the callers' own checks of their order.
std::vector<Word> HudFit::WholeApartAndInked(int width, int height) {
  std::vector<std::string> texts = StatusTexts();
  texts.insert(texts.end(), kMenuTexts.begin(), kMenuTexts.end());
  const std::vector<Word> words = Words(texts);
  EXPECT_EQ(words.size(), texts.size());
  if (words.size() != texts.size()) return {};
  int lit = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    EXPECT_EQ(w.text, texts[i]);
    EXPECT_GE(w.box.left, 0) << Describe(w);
    EXPECT_GE(w.box.bottom, 0) << Describe(w);
    EXPECT_LE(w.box.right, width) << Describe(w);
    EXPECT_LE(w.box.top, height) << Describe(w);
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(w.box.Meets(words[j].box)) << Describe(words[j]) << " and " << Describe(w);
    lit += w.lit;
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawHud(g_game);
  EXPECT_EQ(CountLit(ReadRed(width, height)), lit);
  return words;
}

// ---- every shape, every density --------------------------------------------

class HudFitAtDpi : public HudFit, public ::testing::WithParamInterface<int> {};

TEST_P(HudFitAtDpi, EveryWordWholeInsideApartAndInReadingOrder) {
  const int dpi = GetParam();
  Open(dpi);
  if (HasFatalFailure()) return;
  glDisable(GL_LIGHTING);  // the flat view: the texts' own colours, so ink counts

  auto scaled = [dpi](int pixels) { return std::max(pixels, pixels * dpi / 96); };
  const int minW = scaled(320), minH = scaled(300);
  struct Size {
    int width, height;
  } sizes[] = {{scaled(640), scaled(600)}, {320, 300}, {300, 300}, {500, 600}, {640, 600},
               {640, 900}, {960, 1080}, {1200, 400}, {1920, 600}, {3840, 2160}};
  struct Content {
    int score;
    bool sound;
  } contents[] = {{0, true}, {1234567, false}};

  for (const Size& asked : sizes) {
    // The window manager keeps the window to its minimum.
    const int width = std::max(asked.width, minW), height = std::max(asked.height, minH);
    for (const Content& content : contents) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(dpi) +
                   " dpi, score " + std::to_string(content.score));
      Resize(width, height);
      g_game.m_score = content.score;
      g_game.m_sound.m_enabled = content.sound;
      g_game.m_helpShown = true;
      const std::vector<Word> words = WholeApartAndInked(width, height);
      if (words.empty()) return;
      // Status words: along a row, or down to the next one.
      for (std::size_t i = 1; i < 5; ++i) {
        const Word &a = words[i - 1], &b = words[i];
        EXPECT_TRUE((std::fabs(a.y - b.y) < 0.5f && a.box.right <= b.box.left) || b.box.top <= a.box.bottom)
            << Describe(a) << " then " << Describe(b);
      }
      // The menu from its title down, all of it above the status line.
      for (std::size_t i = 6; i < words.size(); ++i)
        EXPECT_LE(words[i].box.top, words[i - 1].box.bottom)
            << Describe(words[i - 1]) << " then " << Describe(words[i]);
      for (std::size_t i = 0; i < 5; ++i)
        EXPECT_LE(words[i].box.top, words.back().box.bottom) << Describe(words[i]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopDensities, HudFitAtDpi, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

// A desktop whose dpi asks for a window larger than the screen gets one as
// large as fits, with the text in proportion: every word whole inside it,
// apart from the others, all its ink drawn.
TEST_F(HudFit, AWindowFittedToTheScreenHoldsEveryWordWhole) {
  struct Case {
    int dpi, screenW, screenH;
  } cases[] = {{120, 1366, 768}, {144, 1366, 768}, {192, 1366, 768}, {192, 1920, 1080}, {288, 1920, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " at " +
                 std::to_string(c.dpi) + " dpi");
    Open(c.dpi, c.screenW, c.screenH);
    if (HasFatalFailure()) return;
    const int width = static_cast<int>(g_game.m_width), height = static_cast<int>(g_game.m_height);
    EXPECT_LE(width, c.screenW);
    EXPECT_LE(height, c.screenH);
    glDisable(GL_LIGHTING);
    Resize(width, height);
    g_game.m_score = 1234567;
    g_game.m_helpShown = true;
    WholeApartAndInked(width, height);

    glDeleteLists(m_probes, kGlyphs);
    m_probes = 0;
    g_fontBase = m_base;
    CloseMainWindow();
  }
}

// ---- the colour of moved text -----------------------------------------------

// The layout measures text by the advances the platform hands out with the
// lists, not by drawing: each must be exactly how far its list moves the
// raster position.
TEST_F(HudFit, TheAdvancesGivenWithTheListsAreHowFarTheyMoveTheRasterPosition) {
  Open(144);
  if (HasFatalFailure()) return;
  const plat::FontHandle font = plat::CreateFont(-28, 700, "Courier New");
  const plat::FontHandle previous = plat::SelectFont(g_hDC, font);
  float advances[kGlyphs + 1] = {};
  const GLuint lists = glGenLists(kGlyphs);
  EXPECT_FALSE(plat::GetListAdvances(lists, kGlyphs, advances)) << "no lists made yet";
  ASSERT_TRUE(plat::UseFontBitmaps(g_hDC, 32, kGlyphs, lists));
  EXPECT_FALSE(plat::GetListAdvances(lists, kGlyphs + 1, advances)) << "more lists than were made";
  EXPECT_FALSE(plat::GetListAdvances(lists + 1, 2, advances)) << "a base the lists were not made at";
  ASSERT_TRUE(plat::GetListAdvances(lists, kGlyphs, advances));
  float some = 0;
  for (int c = 0; c < kGlyphs; ++c) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(0, 0);
    float before[4] = {}, after[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
    glCallList(lists + static_cast<unsigned>(c));
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    EXPECT_EQ(after[0] - before[0], advances[c]) << "code " << c + 32;
    some += advances[c];
  }
  EXPECT_GT(some, 0.0f);
  glDeleteLists(lists, kGlyphs);
  plat::SelectFont(g_hDC, previous);
  plat::DeleteFont(font);
}

// A program handed the font file (the benchmarks' floor) gets from the
// recorder the very glyphs fontconfig's match gives, with no fontconfig at
// all; an empty file name goes back to asking fontconfig.
TEST_F(HudFit, AGivenFontFileMakesTheMatchedFontsGlyphsWithoutFontconfig) {
  const char* const kMonoBold = "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf";
  Open(96);
  if (HasFatalFailure()) return;
  const std::vector<Ink> matched = m_inks;
  CloseMainWindow();

  char config[] = "/tmp/tessarok-no-fonts.XXXXXX";
  const int fd = mkstemp(config);
  ASSERT_GE(fd, 0);
  const char kNoFonts[] = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  ASSERT_EQ(write(fd, kNoFonts, sizeof kNoFonts - 1), static_cast<ssize_t>(sizeof kNoFonts - 1));
  close(fd);
  setenv("FONTCONFIG_FILE", config, 1);

  plat::rec::Reset();
  ResetShellState();
  plat::rec::UseFontFile(kMonoBold);
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  ASSERT_NE(g_fontBase, 0u);
  m_base = g_fontBase;
  const std::vector<Ink> given = MeasureInk(m_base);
  for (int c = 0; c < kGlyphs; ++c) {
    SCOPED_TRACE("code " + std::to_string(c + 32));
    EXPECT_EQ(given[c].lit, matched[c].lit);
    EXPECT_EQ(given[c].box.left, matched[c].box.left);
    EXPECT_EQ(given[c].box.bottom, matched[c].box.bottom);
    EXPECT_EQ(given[c].box.right, matched[c].box.right);
    EXPECT_EQ(given[c].box.top, matched[c].box.top);
  }

  // No file given: fontconfig is asked, and this one knows no font.
  plat::rec::UseFontFile("");
  const plat::FontHandle font = plat::CreateFont(-19, 700, "Courier New");
  const plat::FontHandle previous = plat::SelectFont(g_hDC, font);
  const GLuint lists = glGenLists(kGlyphs);
  EXPECT_FALSE(plat::UseFontBitmaps(g_hDC, 32, kGlyphs, lists));
  glDeleteLists(lists, kGlyphs);
  plat::SelectFont(g_hDC, previous);
  plat::DeleteFont(font);
  unsetenv("FONTCONFIG_FILE");
  std::remove(config);
}

TEST_F(HudFit, MovedTextKeepsTheColourTheSceneLightsItWith) {
  Open(96);
  if (HasFatalFailure()) return;
  const float diffuse[4] = {0.92f, 0.92f, 0.92f, 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glEnable(GL_LIGHTING);
  glNormal3f(0.6f, 0.6f, 0);
  g_game.m_helpShown = true;
  std::vector<std::string> texts = StatusTexts();
  texts.insert(texts.end(), kMenuTexts.begin(), kMenuTexts.end());

  Resize(640, 600);
  const std::vector<Word> placed = Words(texts);
  ASSERT_EQ(placed.size(), texts.size());
  // Lit, and lit differently along the line: the light stands to one side.
  EXPECT_LT(placed[0].r, 0.9f);
  EXPECT_NE(placed[0].r, placed[4].r);
  for (const auto& size : {std::pair<int, int>{320, 300}, {1200, 400}, {500, 600}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    Resize(size.first, size.second);
    const std::vector<Word> moved = Words(texts);
    ASSERT_EQ(moved.size(), texts.size());
    int movedCount = 0;
    for (std::size_t i = 0; i < moved.size(); ++i) {
      movedCount += moved[i].x != placed[i].x || moved[i].y != placed[i].y;
      EXPECT_EQ(moved[i].r, placed[i].r) << moved[i].text;
      EXPECT_EQ(moved[i].g, placed[i].g) << moved[i].text;
      EXPECT_EQ(moved[i].b, placed[i].b) << moved[i].text;
    }
    EXPECT_GT(movedCount, 0);
  }
}

// ---- the help menu inside its hexagon ----------------------------------------

// Fullscreen at the desktop's own mode, the usual monitors (and the game's
// own size, where that mode exists): the help menu's every lit pixel lies on
// the green hexagon behind it, as it does at 640x600.
TEST_F(HudFit, InFullscreenTheHelpMenuStaysInsideItsHexagon) {
  struct Case {
    int width, height;
  } cases[] = {{640, 600}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    plat::rec::Reset();
    ResetShellState();
    plat::rec::SetScreen(c.width, c.height, plat::Rect{0, 0, c.width, c.height});
    if (c.width != kViewDesignWidth) plat::rec::FailCall("ChangeDisplayMode", 1, "no such mode");
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, kViewDesignWidth, kViewDesignHeight, kWindowColourBits, true));
    ASSERT_EQ(g_game.m_width, static_cast<unsigned>(c.width));
    ASSERT_EQ(g_game.m_height, static_cast<unsigned>(c.height));
    glDisable(GL_LIGHTING);  // unlit, as the flat view draws it
    glDisable(GL_SCISSOR_TEST);
    g_game.m_helpShown = true;

    for (float tilt : {50.0f, 90.0f}) {
      SCOPED_TRACE("tilt " + std::to_string(tilt));
      g_game.m_camera.m_rotX = tilt;
      ClearScene();
      ApplyCamera(g_game.m_camera);
      g_game.DrawMenuBackdrop();
      const std::vector<unsigned char> hexagon = ReadRed(c.width, c.height);

      g_game.m_helpShown = false;  // the status line alone, to leave out
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      DrawHud(g_game);
      const std::vector<unsigned char> status = ReadRed(c.width, c.height);
      g_game.m_helpShown = true;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      DrawHud(g_game);
      const std::vector<unsigned char> text = ReadRed(c.width, c.height);

      // How far the menu's ink reaches past the hexagon, row by row.
      int menuLit = 0, overhang = std::numeric_limits<int>::min();
      for (int y = 0; y < c.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width);
        int hexLeft = c.width, hexRight = -1;
        for (int x = 0; x < c.width; ++x)
          if (hexagon[row + x]) {
            hexLeft = std::min(hexLeft, x);
            hexRight = std::max(hexRight, x);
          }
        for (int x = 0; x < c.width; ++x) {
          if (!text[row + x] || status[row + x]) continue;
          ++menuLit;
          overhang = hexRight < 0 ? c.width : std::max({overhang, hexLeft - x, x - hexRight});
        }
      }
      EXPECT_GT(menuLit, 1000);
      EXPECT_LT(overhang, 0) << "the menu's ink reaches this many pixels past the hexagon";
    }
    CloseMainWindow();
  }
}

// ---- 640x600: every text where the perspective puts it ---------------------

// Every text at a raster position in the scene's perspective, in front of
// the camera, with no layout at all.
void HudByPerspectiveAlone() {
  struct Text {
    float x, y, z;
    std::string text;
  };
  const std::vector<std::string> status = StatusTexts();
  const Text line[] = {{-0.85f, -0.8f, 1, status[0]}, {-0.2f, -0.8f, 1, status[1]},
                       {0.1f, -0.8f, 1, status[2]},   {0.35f, -0.8f, 1, status[3]},
                       {0.65f, -0.8f, 1, status[4]}};
  glDisable(GL_DEPTH_TEST);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0, 0, g_game.m_camera.m_z);
  glColor3f(0.9f, 0.9f, 0.9f);
  for (const Text& t : line) {
    glRasterPos3f(t.x, t.y, t.z);
    HudPrintf("%s", t.text.c_str());
  }
  if (g_game.m_helpShown) {
    const float z = 0.35000002f;
    glColor3f(0.3f, 0.3f, 0.9f);
    glRasterPos3f(-0.1f, 0.55f, z);
    HudPrintf("Menu");
    glColor3f(0.5f, 0.5f, 0.9f);
    const float ys[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f, -0.1f, -0.2f, -0.3f, -0.4f};
    for (std::size_t i = 1; i < kMenuTexts.size(); ++i) {
      glRasterPos3f(-0.2f, ys[i - 1], z);
      HudPrintf("%s", kMenuTexts[i].c_str());
    }
  }
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}

TEST_F(HudFit, At640x600ThePictureIsAsItAlwaysWas) {
  Open(96);
  if (HasFatalFailure()) return;
  const float diffuse[4] = {0.92f, 0.92f, 0.92f, 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  Resize(640, 600);
  g_game.m_score = 1234;
  struct Case {
    bool view3D, help, sound;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view3D ? "3D" : "flat") + (c.help ? ", help shown" : ""));
    if (c.view3D)
      glEnable(GL_LIGHTING);
    else
      glDisable(GL_LIGHTING);
    g_game.m_helpShown = c.help;
    g_game.m_sound.m_enabled = c.sound;
    auto frame = [&](void (*hud)()) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glLoadIdentity();
      glTranslatef(0, 0, -3);
      glRotatef(c.view3D ? 50.0f : 90.0f, 1, 0, 0);
      g_game.DrawMenuBackdrop();
      glNormal3f(0.6f, 0.6f, 0);
      hud();
      std::vector<unsigned char> px(640 * 600 * 4);
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, 640, 600, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      return px;
    };
    const std::vector<unsigned char> before = frame(HudByPerspectiveAlone);
    const std::vector<unsigned char> now = frame([] { DrawHud(g_game); });
    EXPECT_GT(CountLit(ReadRed(640, 600)), 1000);  // text there to compare
    std::size_t differ = 0;
    for (std::size_t i = 0; i < now.size(); ++i) differ += now[i] != before[i];
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
