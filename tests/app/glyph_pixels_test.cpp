// The glyph lists the game draws (quads) against the same glyphs compiled
// as glBitmap lists, pixel for pixel, in a real GL context: the status line
// and the help menu in both views, and one text wherever the raster
// position falls.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "platform/common/glyph_builder.h"
#include "platform/testing/gl_test_context.h"
#include "render/hud.h"

namespace {

constexpr int kWidth = 640, kHeight = 600;

using Frame = std::vector<unsigned char>;

Frame ReadFrame() {
  Frame px(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// The pixels two frames disagree on, and the first of them.
struct Difference {
  int count = 0;
  std::string first;
};

Difference Compare(const Frame& a, const Frame& b) {
  Difference d;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2] && a[i + 3] == b[i + 3]) continue;
    if (d.count++ == 0) {
      char where[160];
      const int p = static_cast<int>(i / 4);
      std::snprintf(where, sizeof where, "(%d, %d): %d %d %d %d against %d %d %d %d", p % kWidth,
                    p / kWidth, a[i], a[i + 1], a[i + 2], a[i + 3], b[i], b[i + 1], b[i + 2], b[i + 3]);
      d.first = where;
    }
  }
  return d;
}

class GlyphPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_ctx.Ok()) << m_ctx.Error();
    m_bitmaps = glGenLists(96);
    m_quads = glGenLists(96);
    std::string error;
    ASSERT_TRUE(plat::BuildGlyphLists("Courier New", 19, 700, 32, 96, m_bitmaps, &error,
                                      plat::GlyphForm::Bitmap))
        << error;
    ASSERT_TRUE(plat::BuildGlyphLists("Courier New", 19, 700, 32, 96, m_quads, &error,
                                      plat::GlyphForm::Quads))
        << error;
  }
  void TearDown() override { g_fontBase = 0; }

  // The same drawing with the bitmap font, the quad font and no font (0:
  // HudPrintf draws nothing), each on a cleared frame.
  struct Frames {
    Frame bitmaps, quads, none;
  };
  Frames DrawEach(const std::function<void()>& draw) {
    Frames f;
    for (auto [font, out] : {std::pair{m_bitmaps, &f.bitmaps}, {m_quads, &f.quads}, {0u, &f.none}}) {
      g_fontBase = font;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      draw();
      *out = ReadFrame();
    }
    return f;
  }

  GlTestContext m_ctx;
  GLuint m_bitmaps = 0, m_quads = 0;
};

TEST_F(GlyphPixels, StatusLineAndHelpMenuMatchTheBitmapsInBothViews) {
  // The game's own projection, light, material and switches, and a game
  // whose first discs have landed: every frame from then on is the same.
  ResizeViewport(kWidth, kHeight);
  ASSERT_TRUE(InitRenderState());
  g_game.m_score = 1234;
  g_game.m_board.m_level = 2;
  g_game.m_sound.m_enabled = true;
  g_moveFrames = 1;
  g_fadeIn = g_fadeOut = false;
  g_tileShimmer = false;
  for (int i = 0; i < 5; ++i) RenderFrame();

  struct Case {
    const char* name;
    bool view3D, help;
    float light;  // the diffuse light while it fades in, and after
  } cases[] = {
      {"3D view", true, false, 0.92f},     {"3D view, help shown", true, true, 0.92f},
      {"3D view fading in", true, true, 0.3f}, {"flat view", false, false, 0.92f},
      {"flat view, help shown", false, true, 0.92f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_game.m_helpShown = c.help;
    // As the V key leaves them.
    g_game.m_camera = CTransform(0, 0, -3, c.view3D ? 50.0f : 90.0f, 0, 0);
    if (c.view3D)
      glEnable(GL_LIGHTING);
    else
      glDisable(GL_LIGHTING);
    for (int i = 0; i < 3; ++i) g_lightDiffuse[i] = c.light;
    glLightfv(GL_LIGHT0, GL_DIFFUSE, g_lightDiffuse);

    const Frames f = DrawEach([] { RenderFrame(); });
    EXPECT_GT(Compare(f.bitmaps, f.none).count, c.help ? 1500 : 400) << "the text draws too little";
    const Difference d = Compare(f.quads, f.bitmaps);
    EXPECT_EQ(d.count, 0) << "first at " << d.first;
  }
}

TEST_F(GlyphPixels, TextMatchesTheBitmapsWhereverTheRasterPositionFalls) {
  struct Case {
    const char* name;
    float x, y;       // glRasterPos2f in window pixels
    float dx, dy;     // then moved by an empty bitmap
    int viewportWidth, viewportHeight;
    bool lit, recoloured;  // the raster colour lit; the colour changed after the raster position
    bool depthTested;      // partly behind a nearer surface, with the depth test on
    bool drawn;
  } cases[] = {
      {"on a pixel's corner", 100, 300, 0, 0, kWidth, kHeight, false, false, false, true},
      {"mid-pixel", 100.5f, 300.5f, 0, 0, kWidth, kHeight, false, false, false, true},
      {"a hair short of the next pixel", 100.99995f, 300.99995f, 0, 0, kWidth, kHeight, false, false, false, true},
      {"just inside its pixel", 100.9997f, 300.9997f, 0, 0, kWidth, kHeight, false, false, false, true},
      {"moved past the left and bottom edges", 6.25f, 4.5f, -13, -9, kWidth, kHeight, false, false, false, true},
      {"running off the right and top edges", 600.3f, 590.7f, 0, 0, kWidth, kHeight, false, false, false, true},
      {"running out of a smaller viewport", 300.3f, 290.6f, 0, 0, 320, 300, false, false, false, true},
      {"in a lit raster colour", 200.2f, 200.8f, 0, 0, kWidth, kHeight, true, false, false, true},
      {"recoloured after the raster position", 200.2f, 200.8f, 0, 0, kWidth, kHeight, true, true, false, true},
      {"partly behind a nearer surface", 200.2f, 200.8f, 0, 0, kWidth, kHeight, false, false, true, true},
      {"at an invalid raster position", -5, 300, 0, 0, kWidth, kHeight, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float after[2][4];
    GLboolean validAfter[2];
    int run = 0;
    const Frames f = DrawEach([&] {
      glViewport(0, 0, c.viewportWidth, c.viewportHeight);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, c.viewportWidth, 0, c.viewportHeight, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      if (c.lit) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glNormal3f(0.3f, 0.4f, 0.5f);
      }
      if (c.depthTested) {
        // A surface at window depth 0.5 over the text's left part, which
        // lies behind it at 0.75.
        glEnable(GL_DEPTH_TEST);
        glColor3f(0.1f, 0.2f, 0.3f);
        glRectf(0, 0, 230, 400);
        glTranslatef(0, 0, -0.5f);
      }
      glColor3f(0.9f, 0.6f, 0.3f);
      glRasterPos2f(c.x, c.y);
      if (c.dx != 0 || c.dy != 0) glBitmap(0, 0, 0, 0, c.dx, c.dy, nullptr);
      if (c.recoloured) glColor3f(0.2f, 0.9f, 0.4f);
      HudPrintf("Wg_|j@");
      if (run < 2) {
        glGetFloatv(GL_CURRENT_RASTER_POSITION, after[run]);
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &validAfter[run]);
      }
      ++run;
      glDisable(GL_LIGHTING);
      glDisable(GL_LIGHT0);
      glDisable(GL_COLOR_MATERIAL);
      glDisable(GL_DEPTH_TEST);
    });
    const int drawn = Compare(f.bitmaps, f.none).count;
    if (c.drawn)
      EXPECT_GT(drawn, 50);
    else
      EXPECT_EQ(drawn, 0);
    const Difference d = Compare(f.quads, f.bitmaps);
    EXPECT_EQ(d.count, 0) << "first at " << d.first;
    // Both move the raster position on alike.
    EXPECT_EQ(validAfter[1], validAfter[0]);
    EXPECT_FLOAT_EQ(after[1][0], after[0][0]);
    EXPECT_FLOAT_EQ(after[1][1], after[0][1]);
  }
  glViewport(0, 0, kWidth, kHeight);
}

std::vector<float> Floats(GLenum what, int n) {
  std::vector<float> v(static_cast<std::size_t>(n));
  glGetFloatv(what, v.data());
  return v;
}

TEST_F(GlyphPixels, TextLeavesTheStateItFoundButTheRasterPosition) {
  ResizeViewport(kWidth, kHeight);
  ASSERT_TRUE(InitRenderState());  // lighting, colour material and culling on
  g_fontBase = m_quads;
  glLoadIdentity();
  glTranslatef(0.1f, 0.2f, -3);
  glColor3f(0.9f, 0.8f, 0.7f);
  glNormal3f(0.6f, 0.6f, 0);
  glRasterPos3f(-0.5f, 0, 1);
  const std::vector<float> raster = Floats(GL_CURRENT_RASTER_POSITION, 4);
  const std::vector<float> rasterColour = Floats(GL_CURRENT_RASTER_COLOR, 4);
  const std::vector<GLenum> switches = {GL_LIGHTING, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_DEPTH_TEST};
  const GLenum values[] = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_VIEWPORT, GL_CURRENT_COLOR,
                           GL_CURRENT_NORMAL};
  std::vector<std::vector<float>> before;
  for (GLenum v : values) before.push_back(Floats(v, 16));
  std::vector<float> material(4);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, material.data());
  GLint listBase = -1;
  glGetIntegerv(GL_LIST_BASE, &listBase);

  HudPrintf("Wg_|j@");

  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Floats(values[i], 16), before[i]) << "value " << i;
  for (GLenum s : switches) EXPECT_TRUE(glIsEnabled(s)) << s;
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  GLint baseAfter = -1;
  glGetIntegerv(GL_LIST_BASE, &baseAfter);
  EXPECT_EQ(baseAfter, listBase);
  // Colour material still tracks the colour, not the text's.
  std::vector<float> materialAfter(4);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, materialAfter.data());
  EXPECT_EQ(materialAfter, material);
  EXPECT_FLOAT_EQ(material[0], 0.9f);
  // The raster position moved on by six glyphs of a monospaced face.
  const std::vector<float> rasterAfter = Floats(GL_CURRENT_RASTER_POSITION, 4);
  EXPECT_NEAR(rasterAfter[0] - raster[0], 6 * 11, 6);
  EXPECT_FLOAT_EQ(rasterAfter[1], raster[1]);
  EXPECT_EQ(Floats(GL_CURRENT_RASTER_COLOR, 4), rasterColour);
}

}  // namespace
