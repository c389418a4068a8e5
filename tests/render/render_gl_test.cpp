// Meshes, status line, help menu, backdrop and font in a real GL context,
// read back through feedback mode and glReadPixels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "gl_capture.h"
#include "platform/common/glyph_builder.h"
#include "platform/testing/gl_test_context.h"
#include "render/hud.h"
#include "render/scene.h"

namespace {

// Viewport, scene projection and pixel readback all use this size, so feedback window coordinates
// and the row and column of a read pixel count in the same units.
constexpr int kWidth = kViewDesignWidth, kHeight = kViewDesignHeight;

// The projection the game's window of its opening size has.
void SceneProjection() { SetSceneProjection(kWidth, kHeight); }

// With both matrices at identity a vertex reaches clip space unchanged, so mesh coordinates can be
// recovered from feedback. The matrix mode is left at GL_MODELVIEW: a glOrtho that follows lands
// on the modelview matrix, which gives the same result because the projection is identity.
void IdentityMatrices() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Reads the top of the modelview stack in OpenGL's column-major order, so the translation sits in
// elements 12 to 14.
std::vector<float> Modelview() {
  std::vector<float> m(16);
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

// Both vectors must hold at least 16 elements. The failures are non-fatal, so one bad matrix lists
// each element that differs.
void ExpectMatrixNear(const std::vector<float>& a, const std::vector<float>& b) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-5) << "element " << i;
}

// Each test gets its own GL context through m_ctx, but g_game, g_moveFrames and g_fontBase are
// globals that outlive it. SetUp therefore puts back the values that tests change, and TearDown
// drops the font base.
class RenderGl : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no GL call of a test runs
    // without a context.
    ASSERT_TRUE(m_ctx.Ok()) << m_ctx.Error();
    g_game.m_score = 0;
    g_game.m_helpShown = false;
    g_game.m_sound.m_enabled = true;
    g_game.m_board.m_level = 1;
    g_game.m_camera = CTransform(0, 0, -3, 50, 0, 0);
    g_moveFrames = 25;
    // With lighting on, feedback would report lit colours instead of those set by glColor. With
    // culling on, polygons facing away would be missing from the primitive counts.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
  }
  // The base names lists of this test's context, which is destroyed with the fixture after
  // TearDown. Left set, it would point into the next context.
  void TearDown() override { g_fontBase = 0; }

  // One row with only its leftmost pixel lit. Bitmap rows are padded to the unpack alignment, 4
  // bytes by default, hence the three zero bytes.
  static constexpr GLubyte kDot[4] = {0x80, 0, 0, 0};
  // 96 stand-in glyphs: each marks its code in the feedback stream and
  // advances the raster position by 10 pixels (a one-pixel bitmap: Mesa
  // reports no feedback for empty ones).
  void UseMarkerFont() {
    m_markers = glGenLists(96);
    // List m_markers + c stands for character c + 32, so 'A' (65) is list m_markers + 33. The
    // pass-through must come before the bitmap, because TextsIn pairs a bitmap with the marker
    // seen just before it.
    for (unsigned c = 0; c < 96; ++c) {
      glNewList(m_markers + c, GL_COMPILE);
      glPassThrough(static_cast<float>(c + 32));
      glBitmap(1, 1, 0, 0, 10, 0, kDot);
      glEndList();
    }
    g_fontBase = m_markers;
  }

  GlTestContext m_ctx;
  GLuint m_markers = 0;
};

// ---- meshes ----------------------------------------------------------------

float Radius(const FbVertex& m) { return std::sqrt(m.x * m.x + m.y * m.y); }

// Plays lists 1, 2 and 5 in feedback mode and checks each returned vertex against the expected
// geometry, after ToModel has turned it back into mesh coordinates.
TEST_F(RenderGl, MeshListsDrawTheirShapes) {
  g_game.BuildDisplayLists();
  IdentityMatrices();
  // The corners are in walking order around the hexagon, which the outline check relies on:
  // segment 5 joins corner 5 to corner 0 through the modulo.
  const float rim[6][3] = {{-0.13f, 0, -0.075f}, {0, 0, -0.15f}, {0.13f, 0, -0.075f},
                           {0.13f, 0, 0.075f},   {0, 0, 0.15f},  {-0.13f, 0, 0.075f}};
  // The tolerance absorbs the rounding of the trip to window coordinates and back.
  auto near = [](const FbVertex& m, float x, float y, float z) {
    return std::fabs(m.x - x) < 1e-4f && std::fabs(m.y - y) < 1e-4f && std::fabs(m.z - z) < 1e-4f;
  };
  struct Case {
    GLuint list;
    GLenum token;
    std::size_t prims;  // triangles or segments as GL hands them out
  } cases[] = {{1, GL_POLYGON_TOKEN, 6}, {2, GL_LINE_TOKEN, 6}, {5, GL_POLYGON_TOKEN, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("list " + std::to_string(c.list));
    std::vector<FbPrim> prims = CaptureFeedback([&] { glCallList(c.list); });
    ASSERT_EQ(prims.size(), c.prims);
    for (std::size_t i = 0; i < prims.size(); ++i) {
      const bool first = i == 0;
      // GL marks the first segment of a line strip or loop with the reset token, since the stipple
      // pattern restarts there. A reset on a later segment would mean that the outline is not one
      // continuous line.
      EXPECT_TRUE(prims[i].token == c.token ||
                  (c.token == GL_LINE_TOKEN && first && prims[i].token == GL_LINE_RESET_TOKEN));
      for (const FbVertex& w : prims[i].v) {
        const FbVertex m = ToModel(w);
        if (c.list == 1) {  // centre sunk below the rim, or a rim corner
          bool onRim = false;
          for (auto& r : rim) onRim = onRim || near(m, r[0], r[1], r[2]);
          EXPECT_TRUE(onRim || near(m, 0, -0.05f, 0)) << m.x << " " << m.y << " " << m.z;
        } else if (c.list == 2) {  // segment i joins corner i to corner i+1
          const auto& a = rim[i];
          const auto& b = rim[(i + 1) % 6];
          // Either end may match either corner, so the direction in which a segment is reported
          // does not matter.
          EXPECT_TRUE(near(m, a[0], a[1], a[2]) || near(m, b[0], b[1], b[2]));
        } else {  // the 10-gon of radius 0.03 in y = 0
          EXPECT_NEAR(std::hypot(m.x, m.z), 0.03f, 1e-4);
          EXPECT_NEAR(m.y, 0, 1e-6);
        }
      }
    }
  }
  // The tile's first triangle: centre, corner (0.13, 0.075), corner (0.13, -0.075).
  std::vector<FbPrim> tile = CaptureFeedback([] { glCallList(1); });
  ASSERT_FALSE(tile.empty());
  // The three corners lie far apart compared with the tolerance, so a vertex adds at most 1. The
  // order of the vertices is left open.
  int hits = 0;
  for (const FbVertex& w : tile[0].v) {
    const FbVertex m = ToModel(w);
    hits += near(m, 0, -0.05f, 0) + near(m, 0.13f, 0, 0.075f) + near(m, 0.13f, 0, -0.075f);
  }
  EXPECT_EQ(hits, 3);
}

// The cone stands on z = 0 with radius 0.03 and has its apex at z = 0.2. The allowed radius
// shrinks linearly with height: at z = 0.1 it is 0.015.
TEST_F(RenderGl, ConeIsAWireFrameFromItsBaseCircleToTheApex) {
  g_game.BuildDisplayLists();
  IdentityMatrices();
  std::vector<FbPrim> prims = CaptureFeedback([] { glCallList(4); });
  ASSERT_GT(prims.size(), 15u * 10u);
  // Both maxima start below or at the lowest legal value. They are needed because the bounds in
  // the loop alone would also accept a cone that is too small.
  float maxBaseRadius = 0, maxZ = -1;
  for (const FbPrim& p : prims) {
    ASSERT_TRUE(p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN);
    for (const FbVertex& w : p.v) {
      const FbVertex m = ToModel(w);
      EXPECT_GE(m.z, -1e-5);
      EXPECT_LE(m.z, 0.2f + 1e-5);
      // Never outside the cone's surface.
      EXPECT_LE(Radius(m), 0.03f * (1 - m.z / 0.2f) + 1e-4);
      // Only vertices in the base plane count here; higher ones are narrower by design.
      if (std::fabs(m.z) < 1e-5) maxBaseRadius = std::max(maxBaseRadius, Radius(m));
      maxZ = std::max(maxZ, m.z);
    }
  }
  EXPECT_NEAR(maxBaseRadius, 0.03f, 1e-4);
  EXPECT_NEAR(maxZ, 0.2f, 1e-5);
}

TEST_F(RenderGl, ListsLeaveColourAndMatrixAloneAndTheOutlineTheNormal) {
  g_game.BuildDisplayLists();
  SceneProjection();
  // A modelview matrix other than identity, so that a list which ends by loading identity is
  // caught as well as one that leaves a transform behind.
  glTranslatef(0.1f, 0.2f, -3);
  const std::vector<float> before = Modelview();
  for (GLuint list = 1; list <= 5; ++list) {
    SCOPED_TRACE("list " + std::to_string(list));
    // Colour and normal are set anew for each list, to values that differ from GL's defaults, so a
    // reset to the defaults would show too.
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glNormal3f(0.1f, 0.2f, 0.3f);
    glCallList(list);
    float colour[4], normal[3];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    // Only the outline has to keep the caller's normal; the other lists may set their own.
    if (list == 2) {
      EXPECT_FLOAT_EQ(normal[2], 0.3f);
    }
    ExpectMatrixNear(Modelview(), before);
  }
}

// ---- status line and help text --------------------------------------------

struct DrawnText {
  std::string text;
  // Window position of the text's first glyph, with the origin at the bottom left.
  float x, y;
  // GL latches the current colour when the raster position is set, so this is the colour in force
  // at that moment, not at the time of the glyph.
  float r, g, b;
};

// Groups the marker glyphs into texts: a text starts at every raster jump.
std::vector<DrawnText> TextsIn(const std::vector<FbPrim>& prims) {
  std::vector<DrawnText> texts;
  // The marker waiting for its bitmap, or -1 if there is none. It is cleared after use, so a
  // bitmap without a marker of its own is ignored.
  int code = -1;
  float nextX = -1e9f, lastY = -1e9f;
  for (const FbPrim& p : prims) {
    if (p.token == GL_PASS_THROUGH_TOKEN) {
      code = static_cast<int>(p.marker);
    } else if (p.token == GL_BITMAP_TOKEN && code >= 0) {
      const FbVertex& v = p.v[0];
      // A glyph continues the text if it sits where the previous one left the raster position.
      // With glyphs at x = 100, 110 and 250 on one line, the first two form one text and the third
      // starts another.
      if (texts.empty() || std::fabs(v.x - nextX) > 0.01f || std::fabs(v.y - lastY) > 0.01f)
        texts.push_back({"", v.x, v.y, v.r, v.g, v.b});
      texts.back().text += static_cast<char>(code);
      // This 10 is the advance of the marker glyphs in UseMarkerFont; the two must change
      // together, or each glyph would become a text of its own.
      nextX = v.x + 10;
      lastY = v.y;
      code = -1;
    }
  }
  return texts;
}

// Where a text placed at (x, y, z) in front of the camera lands on screen.
void Project(float x, float y, float z, float* wx, float* wy) {
  // The projection and viewport are taken from the context, so the scene projection must be set
  // before the call. The modelview matrix is replaced only between push and pop; the matrix mode
  // stays at GL_MODELVIEW.
  GLdouble model[16], proj[16], ox, oy, oz;
  GLint vp[4];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The camera's distance without its rotation, since the texts stay upright in front of the
  // viewer however the board is turned.
  glTranslatef(0, 0, -3);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glPopMatrix();
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  gluProject(x, y, z, model, proj, vp, &ox, &oy, &oz);
  *wx = static_cast<float>(ox);
  *wy = static_cast<float>(oy);
}

// Coordinates are those before the shift by -3: z = 1 ends up 2 units in front of the eye, z =
// 0.35 at 2.65.
struct Placed {
  const char* text;
  float x, y, z;
};

// Compares want with the texts of got starting at index from, in drawing order. Surplus texts go
// unnoticed here, so callers check the total first. A missing text ends this helper but not the
// calling test.
void ExpectTexts(const std::vector<DrawnText>& got, const std::vector<Placed>& want,
                 std::size_t from, float r, float g, float b) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_LT(from + i, got.size()) << "missing " << want[i].text;
    const DrawnText& t = got[from + i];
    float x, y;
    Project(want[i].x, want[i].y, want[i].z, &x, &y);
    EXPECT_EQ(t.text, want[i].text);
    EXPECT_NEAR(t.x, x, 0.5) << want[i].text;
    EXPECT_NEAR(t.y, y, 0.5) << want[i].text;
    EXPECT_NEAR(t.r, r, 1e-3) << want[i].text;
    EXPECT_NEAR(t.g, g, 1e-3) << want[i].text;
    EXPECT_NEAR(t.b, b, 1e-3) << want[i].text;
  }
}

TEST_F(RenderGl, StatusLineShowsScoreSpeedLevelAndSound) {
  UseMarkerFont();
  SceneProjection();
  // The wanted speed digits follow (50 - frames) / 5 with the fraction cut off: 25 gives 5, 1
  // gives 9.8 and shows 9, 45 gives 1, and 46 gives 0.8 and shows 0.
  struct Case {
    int score;
    float frames;
    int level;
    bool sound;
    const char* scoreText;
    const char* speedText;
    const char* levelText;
    const char* soundText;
  } cases[] = {
      {0, 25, 1, true, "0", "Speed-5", "Level-1", "Sound-ON"},
      {12345, 1, 3, false, "12345", "Speed-9", "Level-3", "Sound-OFF"},
      {4, 45, 2, true, "4", "Speed-1", "Level-2", "Sound-ON"},
      {256, 46, 1, true, "256", "Speed-0", "Level-1", "Sound-ON"},
      {8, 50, 1, true, "8", "Speed-0", "Level-1", "Sound-ON"},
      {16, 40, 1, true, "16", "Speed-2", "Level-1", "Sound-ON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedText);
    g_game.m_score = c.score;
    g_moveFrames = c.frames;
    g_game.m_board.m_level = c.level;
    g_game.m_sound.m_enabled = c.sound;
    const std::vector<float> before = Modelview();
    std::vector<DrawnText> texts = TextsIn(CaptureFeedback([] { DrawHud(g_game); }));
    ASSERT_EQ(texts.size(), 5u);
    ExpectTexts(texts,
                {{c.scoreText, -0.85f, -0.8f, 1},
                 {c.speedText, -0.2f, -0.8f, 1},
                 {c.levelText, 0.1f, -0.8f, 1},
                 {c.soundText, 0.35f, -0.8f, 1},
                 {"H-help", 0.65f, -0.8f, 1}},
                0, 0.9f, 0.9f, 0.9f);
    // Drawing the status line must leave the caller's matrix as it was and the depth test on, as
    // the scene is drawn with the same state.
    ExpectMatrixNear(Modelview(), before);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  }
}

TEST_F(RenderGl, HelpTextOnlyWhileShown) {
  UseMarkerFont();
  SceneProjection();
  g_game.m_helpShown = true;
  std::vector<DrawnText> texts = TextsIn(CaptureFeedback([] { DrawHud(g_game); }));
  // Five status texts come first, then the heading and nine menu lines. The checks below therefore
  // start at index 5 for the heading and at 6 for the lines, which have a different colour.
  ASSERT_EQ(texts.size(), 15u);
  const float z = 0.35000002f;
  ExpectTexts(texts, {{"Menu", -0.1f, 0.55f, z}}, 5, 0.3f, 0.3f, 0.9f);
  ExpectTexts(texts,
              {{"H-Help", -0.2f, 0.4f, z},
               {"N-NewGame", -0.2f, 0.3f, z},
               {"S-Sound(on/off)", -0.2f, 0.2f, z},
               {"V-View(2D/3D)", -0.2f, 0.1f, z},
               {"Q-ColorChange(on/off)", -0.2f, 0.0f, z},
               {"Arrows-Rotate", -0.2f, -0.1f, z},
               {"1,2,3-Levels", -0.2f, -0.2f, z},
               {"(-/+)-Speed", -0.2f, -0.3f, z},
               {"Esc-Quit", -0.2f, -0.4f, z}},
              6, 0.5f, 0.5f, 0.9f);

  // The same context is used again, so this also shows that nothing of the menu lingers once the
  // flag is cleared.
  g_game.m_helpShown = false;
  EXPECT_EQ(TextsIn(CaptureFeedback([] { DrawHud(g_game); })).size(), 5u);
}

TEST_F(RenderGl, HudPrintfCutsAt255AndDrawsNothingWithoutFormatOrFont) {
  UseMarkerFont();
  SceneProjection();
  std::string longText;
  // The cycling letters make the place of the cut visible: the last character kept has index 254,
  // and 254 % 26 = 20 makes it a 'U'.
  for (int i = 0; i < 300; ++i) longText += static_cast<char>('A' + i % 26);
  // Collects markers and not bitmaps. A pass-through is reported regardless of clipping, so
  // characters that run past the right edge of the window still count.
  auto drawn = [](const char* format, const char* arg) {
    std::string out;
    for (const FbPrim& p : CaptureFeedback([&] {
           glRasterPos3f(-0.9f, 0, -2);
           if (arg) HudPrintf(format, arg); else HudPrintf(format, "");
         }))
      if (p.token == GL_PASS_THROUGH_TOKEN) out += static_cast<char>(p.marker);
    return out;
  };
  EXPECT_EQ(drawn("%s", longText.c_str()), longText.substr(0, 255));
  EXPECT_EQ(drawn("ab%sc", "xyz"), "abxyzc");
  EXPECT_EQ(drawn(nullptr, nullptr), "");

  // With no font range the base must not wrap onto the mesh lists.
  for (GLuint list = 1; list <= 5; ++list) {
    // The mesh lists are replaced by markers of their own, so calling one by mistake would leave a
    // trace in the feedback buffer.
    glNewList(list, GL_COMPILE);
    glPassThrough(1000.0f + static_cast<float>(list));
    glEndList();
  }
  g_fontBase = 0;
  EXPECT_EQ(CaptureFeedback([] {
              glRasterPos3f(-0.9f, 0, -2);
              // The glyph of code c is list base + c - 32. With base 0, '!' (33) would call list 1
              // and '%' (37) list 5, so these characters would hit the mesh lists if HudPrintf did
              // not stop first.
              HudPrintf("!\"#$%%&");
            }).size(),
            0u);
}

// ---- backdrop --------------------------------------------------------------

TEST_F(RenderGl, BackdropOnlyWhileShownFacingTheViewer) {
  SceneProjection();
  // applyCamera repeats these numbers by hand: translation first, then the turns about x, y and z.
  // The two must agree, because the test expects the backdrop to cancel exactly this rotation. All
  // three angles are non-zero so that a wrong order would show.
  g_game.m_camera = CTransform(0, 0, -3, 50, 20, 10);
  auto applyCamera = [] {
    glLoadIdentity();
    glTranslatef(0, 0, -3);
    glRotatef(50, 1, 0, 0);
    glRotatef(20, 0, 1, 0);
    glRotatef(10, 0, 0, 1);
  };

  applyCamera();
  const std::vector<float> camera = Modelview();
  // While the menu is hidden the call must be without effect: no primitives, the full camera still
  // on the matrix, blending still off.
  EXPECT_TRUE(CaptureFeedback([] { g_game.DrawMenuBackdrop(); }).empty());
  ExpectMatrixNear(Modelview(), camera);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  g_game.m_helpShown = true;
  applyCamera();
  glEnable(GL_DEPTH_TEST);
  std::vector<FbPrim> prims = CaptureFeedback([] { g_game.DrawMenuBackdrop(); });
  ASSERT_EQ(prims.size(), 6u);  // the eight-vertex fan
  for (const FbPrim& p : prims)
    for (const FbVertex& v : p.v) {
      EXPECT_NEAR(v.r, 0.4f, 1e-3);
      EXPECT_NEAR(v.g, 0.9f, 1e-3);
      EXPECT_NEAR(v.a, 0.1f, 1e-3);
    }
  // Only the camera's translation stays on the matrix.
  glPushMatrix();
  // The expected matrix is built on a pushed level, so the one left by DrawMenuBackdrop is still
  // there to compare after the pop.
  glLoadIdentity();
  glTranslatef(0, 0, -3);
  const std::vector<float> translation = Modelview();
  glPopMatrix();
  ExpectMatrixNear(Modelview(), translation);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // The blend factors stay set although blending is off again. With GL_ONE and GL_SRC_ALPHA and
  // the backdrop's alpha of 0.1, a pixel becomes the backdrop colour plus a tenth of what was
  // behind it.
  GLint src, dst;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_ONE);
  EXPECT_EQ(dst, GL_SRC_ALPHA);
}

// ---- pixels with the real glyphs -------------------------------------------

// Lit pixels per band of rows of the back buffer.
struct Bands {
  // Rows count from the bottom of the window: bottom is 0 to 39, middle 40 to 499, top 500 and up.
  int bottom = 0, middle = 0, top = 0;
};
// Judges a pixel by its red channel alone. The status line's 0.9 (about 230) and the menu lines'
// 0.5 (about 128) pass the limit of 100; the heading's 0.3 (about 77) does not, so it adds nothing
// to the middle band.
Bands ReadBands() {
  std::vector<unsigned char> px(kWidth * kHeight * 3);
  glReadBuffer(GL_BACK);
  // The buffer has no padding between rows, while GL pads them to 4 bytes by default. Without this
  // the index computation could drift and the read could run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  Bands b;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (px[(y * kWidth + x) * 3] > 100) (y < 40 ? b.bottom : y < 500 ? b.middle : b.top)++;
  return b;
}

TEST_F(RenderGl, TextLightsTheBottomBandAndTheMenuTheMiddle) {
  const GLuint base = glGenLists(96);
  std::string error;
  ASSERT_TRUE(plat::BuildGlyphLists("Courier New", 19, 700, 32, 96, base, &error)) << error;
  // The lists start at character 32, the same layout as the marker font, so HudPrintf finds them
  // in the same way.
  g_fontBase = base;
  SceneProjection();
  glClearColor(0, 0, 0, 1);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawHud(g_game);
  const Bands hidden = ReadBands();
  EXPECT_GT(hidden.bottom, 200);
  EXPECT_EQ(hidden.middle, 0);
  EXPECT_EQ(hidden.top, 0);

  g_game.m_helpShown = true;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawHud(g_game);
  const Bands shown = ReadBands();
  // The menu must not cover, move or recolour the status line, hence the exact match between the
  // two frames.
  EXPECT_EQ(shown.bottom, hidden.bottom);
  EXPECT_GT(shown.middle, 500);
  EXPECT_EQ(shown.top, 0);
}

// ---- font --------------------------------------------------------------------

float RasterX() {
  float pos[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  return pos[0];
}

TEST_F(RenderGl, GlyphsAdvanceEvenlyAndLightPixels) {
  const GLuint base = glGenLists(96);
  std::string error;
  ASSERT_TRUE(plat::BuildGlyphLists("Courier New", 19, 700, 32, 96, base, &error)) << error;
  IdentityMatrices();
  // One unit is one pixel, so raster position 100 is window column 100 and advances can be read
  // directly in pixels.
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  // Negative until the first glyph, the space, has set the width that all the others must match.
  float first = -1;
  for (unsigned code = 32; code < 128; ++code) {
    EXPECT_TRUE(glIsList(base + code - 32)) << code;
    glRasterPos2f(100, 100);
    glCallList(base + code - 32);
    const float advance = RasterX() - 100;
    if (first < 0) first = advance;
    EXPECT_FLOAT_EQ(advance, first) << "code " << code;  // a monospaced face
  }
  // 0.6 * 19 is 11.4; the tolerance leaves room for rounding and for a substitute face.
  EXPECT_NEAR(first, 11, 1);  // 0.6 em at 19 pixels

  // Drawn upright on the baseline at the raster position: the bar of a T
  // high above it, an underscore at or below it.
  struct Shape {
    char code;
    int minLit, maxLit;  // lit pixels
    int widestRowAbove;  // the widest row lies this far above the baseline or more
    int highestRow;      // no lit row above this (relative to the baseline)
  } shapes[] = {{'T', 20, 120, 9, 15}, {'_', 5, 60, -6, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::string(1, shape.code));
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(100, 100);
    glCallList(base + static_cast<unsigned>(shape.code) - 32);
    // The box starts 10 pixels left of and below the raster position, so pixels that fall below
    // the baseline are caught too. Box row y lies y - 10 above the baseline: row 19 is 9 above it.
    constexpr int kBox = 40, kLeft = 90, kBottom = 90;
    std::vector<unsigned char> px(kBox * kBox);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kLeft, kBottom, kBox, kBox, GL_RED, GL_UNSIGNED_BYTE, px.data());
    int lit = 0, widest = -1, widestRow = 0, highest = -100;
    for (int y = 0; y < kBox; ++y) {
      int row = 0;
      for (int x = 0; x < kBox; ++x) row += px[y * kBox + x] > 128;
      lit += row;
      // Only a strictly wider row replaces the widest, so the lowest of equal rows wins. Rows are
      // scanned upwards, which leaves the last lit one in highest.
      if (row > widest) widest = row, widestRow = y + kBottom - 100;
      if (row > 0) highest = y + kBottom - 100;
    }
    EXPECT_GE(lit, shape.minLit);
    EXPECT_LE(lit, shape.maxLit);
    EXPECT_GE(widestRow, shape.widestRowAbove);
    EXPECT_LE(highest, shape.highestRow);
  }
}

TEST_F(RenderGl, NoFontMeansEmptyListsAndAOneLineReason) {
  const std::string conf = std::string(::testing::TempDir()) + "tessarok-no-fonts.conf";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // font lookup reads it.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* old = std::getenv("FONTCONFIG_FILE");
  // The value is copied because setenv may invalidate the pointer from getenv. After that, old
  // only tells whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  const GLuint base = glGenLists(96);
  std::string error;
  const bool ok = plat::BuildGlyphLists("Courier New", 19, 700, 32, 96, base, &error);
  // The environment is put back before the first check, so later tests in this process find their
  // fonts again.
  if (old) setenv("FONTCONFIG_FILE", saved.c_str(), 1); else unsetenv("FONTCONFIG_FILE");

  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("no font found"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  IdentityMatrices();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  // The lists must exist even without a font, so text output can call them. Being empty, they
  // leave the raster position at 100.
  for (unsigned c = 0; c < 96; ++c) {
    EXPECT_TRUE(glIsList(base + c));
    glRasterPos2f(100, 100);
    glCallList(base + c);
    EXPECT_FLOAT_EQ(RasterX(), 100) << "code " << c + 32;
  }
}

TEST(HudFont, RangeKeepsClearOfTheMeshListsAcrossContexts) {
  // A new context starts with no lists of its own, so a base kept from the first would be stale in
  // the second. The inner loop repeats the build within one context, after the earlier range was
  // freed.
  for (int context = 0; context < 2; ++context) {
    SCOPED_TRACE("context " + std::to_string(context));
    GlTestContext ctx;
    ASSERT_TRUE(ctx.Ok()) << ctx.Error();
    for (int build = 0; build < 2; ++build) {
      // The font comes before the meshes, when lists 1 to 5 are not in use yet. The range must
      // keep clear of them by itself, or BuildDisplayLists would overwrite its first glyphs.
      CreateHudFont(0);  // no device context: the platform's default height
      g_game.BuildDisplayLists();
      // Copied because the list names are still needed for the checks after DeleteHudFont.
      const unsigned base = g_fontBase;
      ASSERT_NE(base, 0u);
      EXPECT_GT(base, 5u);  // 1..5 stay the meshes'
      for (unsigned c = 0; c < 96; ++c) EXPECT_TRUE(glIsList(base + c)) << c;
      DeleteHudFont();
      for (unsigned c = 0; c < 96; ++c) EXPECT_FALSE(glIsList(base + c)) << c;
      DeleteHudFont();  // a second close has nothing left to free
      // The meshes outlive the font: the tile still draws its fan.
      IdentityMatrices();
      EXPECT_EQ(CaptureFeedback([] { glCallList(1); }).size(), 6u);
    }
  }
}

// Through the backend's own font calls, on a device context it handed out.
TEST(HudFont, BuiltThroughTheWindowBackend) {
  GlTestContext ctx;
  ASSERT_TRUE(ctx.Ok()) << ctx.Error();
  plat::WindowClass wc;
  wc.proc = plat::DefWindowProc;
  wc.instance = plat::GetModuleInstance();
  wc.className = "TessarokHudFontTest";
  ASSERT_TRUE(plat::RegisterWindowClass(wc)) << "the window backend is not there yet";
  const plat::WindowHandle window = plat::CreateMainWindow(
      0, wc.className, "hud font", plat::kStyleOverlappedWindow, 0, 0, kWidth, kHeight, wc.instance);
  ASSERT_NE(window, 0u);
  const plat::DcHandle dc = plat::GetDeviceContext(window);
  ASSERT_NE(dc, 0u);

  const int dpi = plat::GetLogPixelsY(dc);
  const int mode = plat::GetMapMode(dc);
  // Adding 36, half of 72, before the division rounds to the nearest pixel: at 96 dpi, 1380 / 72
  // gives 19, where 14 points are 18.67 pixels.
  EXPECT_EQ(PointSizeToPixels(dc, 14), (14 * dpi + 36) / 72);
  EXPECT_EQ(plat::GetMapMode(dc), mode);  // left as it was
  CreateHudFont(dc);
  IdentityMatrices();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glRasterPos2f(100, 100);
  HudPrintf("WW");
  // Two glyphs must move the position by more than 10 pixels in total; empty lists would leave it
  // at 100.
  EXPECT_GT(RasterX(), 110) << "the glyph lists do not advance: no font built";
  DeleteHudFont();

  // Released in the reverse order of creation: the device context belongs to the window, and the
  // window to its class.
  plat::ReleaseDeviceContext(window, dc);
  plat::DestroyWindow(window);
  plat::UnregisterWindowClass(wc.className, wc.instance);
}

TEST(MulDivTest, RoundsHalfAwayFromZeroWithoutOverflow) {
  struct Case {
    // Halves move away from zero: 3 * 1 / 2 gives 2, and -3 * 1 / 2 gives -2. The product may
    // exceed 32 bits as long as the quotient fits: 2^30 * 8 / 16 is 2^29. A zero divisor or a
    // quotient that does not fit gives -1.
    int a, b, c, want;
  } cases[] = {
      {14, 96, 72, 19},  {10, 96, 72, 13},        {9, 96, 72, 12},   {3, 1, 2, 2},
      {-3, 1, 2, -2},    {-14, 96, 72, -19},      {14, -96, 72, -19}, {14, 96, -72, -19},
      {7, 0, 72, 0},     {1 << 30, 8, 16, 1 << 29}, {5, 5, 0, -1},     {1 << 30, 1 << 30, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

// The handle 1 is merely non-zero and was not handed out by any window, so in the last two cases
// the point size alone has to decide the result.
TEST(PointSizeToPixelsTest, NothingForANullDcOrNoPoints) {
  EXPECT_EQ(PointSizeToPixels(0, 14), 0);
  EXPECT_EQ(PointSizeToPixels(1, 0), 0);
  EXPECT_EQ(PointSizeToPixels(1, -3), 0);
}

}  // namespace
