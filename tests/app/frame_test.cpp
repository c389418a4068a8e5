// The frame driver, run in a real GL context.
#include <gtest/gtest.h>
#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "app/shell.h"
#include "game/game.h"
#include "platform/testing/gl_test_context.h"

namespace {

// Runs RenderFrame one frame at a time in a real GL context and compares what GL then holds
// (light, cleared pixels, modelview matrix) with the game's globals. One context serves the whole
// suite, while SetUp puts the light, fades, view and camera back to a known start before each
// test. The expected camera matrix is worked out by CameraMatrix without GL, so
// ExpectModelviewIsCamera compares two independent results.
class FrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_context = std::make_unique<GlTestContext>(); }
  static void TearDownTestSuite() { s_context.reset(); }

  // The context check comes first because the GL call after it needs a current context, and a
  // fatal failure here also skips the test body. The fade tests count on this start: black light,
  // g_fadeIn set, g_fadeOut clear.
  void SetUp() override {
    ASSERT_TRUE(s_context->Ok()) << s_context->Error();
    glMatrixMode(GL_MODELVIEW);
    g_fadeIn = true;
    g_fadeOut = false;
    g_quit = false;
    g_view3D = true;
    for (int i = 0; i < 3; ++i) g_lightDiffuse[i] = 0.0f;
    g_lightDiffuse[3] = 1.0f;
    g_game.m_gameOver = false;
    g_game.m_camera = CTransform(0, 0, -3, 50, 0, 0);
  }

  // ASSERT_TRUE returns only from this function, so after a failed frame the calling test still
  // carries on.
  static void Frame() { ASSERT_TRUE(RenderFrame()); }

  // Checks that the light GL holds is the one the game holds, alpha 1.
  static void ExpectLightLoaded() {
    float loaded[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, loaded);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded[i], g_lightDiffuse[i]) << "component " << i;
    EXPECT_EQ(g_lightDiffuse[3], 1.0f);
    EXPECT_EQ(g_lightDiffuse[0], g_lightDiffuse[1]);
    EXPECT_EQ(g_lightDiffuse[0], g_lightDiffuse[2]);
  }

  static std::unique_ptr<GlTestContext> s_context;
};
std::unique_ptr<GlTestContext> FrameTest::s_context;

// Column-major, as GL keeps it: translate, then rotate about X, Y, Z.
void CameraMatrix(const CTransform& c, double out[16]) {
  // Writes r while still reading a and b, so r must be a separate array; that is why the caller
  // multiplies into tmp and copies back.
  auto mul = [](const double a[16], const double b[16], double r[16]) {
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
        r[col * 4 + row] = s;
      }
  };
  auto rot = [](double degrees, int axis, double r[16]) {
    const double a = degrees * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    // Elements 0, 5, 10 and 15 are the diagonal, so this starts from the identity.
    for (int i = 0; i < 16; ++i) r[i] = i % 5 == 0;
    // The two axes that turn, taken cyclically. For axis 1 (Y), p is 2 and q is 0, so sn lands in
    // r[8] and -sn in r[2], the signs glRotate gives a turn about Y.
    const int p = (axis + 1) % 3, q = (axis + 2) % 3;
    r[p * 4 + p] = cs;
    r[q * 4 + q] = cs;
    r[p * 4 + q] = sn;   // column p, row q
    r[q * 4 + p] = -sn;  // column q, row p
  };
  double m[16], r[16], tmp[16];
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0;
  m[12] = c.m_x;
  m[13] = c.m_y;
  m[14] = c.m_z;
  const double angles[3] = {c.m_rotX, c.m_rotY, c.m_rotZ};
  for (int axis = 0; axis < 3; ++axis) {
    rot(angles[axis], axis, r);
    // Each rotation is multiplied on the right, as glRotate does it, which gives T * Rx * Ry * Rz.
    mul(m, r, tmp);
    for (int i = 0; i < 16; ++i) m[i] = tmp[i];
  }
  for (int i = 0; i < 16; ++i) out[i] = m[i];
}

void ExpectModelviewIsCamera(const CTransform& camera) {
  float got[16];
  double want[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, got);
  CameraMatrix(camera, want);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

TEST_F(FrameTest, LightFadesInOverFortySixFramesAndOutOverFortySixMore) {
  int frames = 0;
  // The cap of 100 frames turns a fade that never ends into a failed count instead of a hang.
  while (g_fadeIn && frames < 100) {
    const float before = g_lightDiffuse[0];
    Frame();
    ++frames;
    EXPECT_GT(g_lightDiffuse[0], before);
    ExpectLightLoaded();
  }
  EXPECT_EQ(frames, 46);
  // 0.92 over 46 frames is 0.02 a frame; the tolerance takes up the rounding of 46 float
  // additions.
  EXPECT_NEAR(g_lightDiffuse[0], 0.92f, 1e-4);

  // Neither fade runs now: the light holds.
  const float full = g_lightDiffuse[0];
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(g_lightDiffuse[0], full);
  EXPECT_FALSE(g_quit);

  g_fadeOut = true;
  frames = 0;
  while (!g_quit && frames < 100) {
    Frame();
    ++frames;
    ExpectLightLoaded();
  }
  EXPECT_EQ(frames, 46);
  // The last step overshoots just below zero, and that is what stays loaded.
  EXPECT_LT(g_lightDiffuse[0], 0.0f);
  EXPECT_GT(g_lightDiffuse[0], -0.02f);
  ExpectLightLoaded();
}

TEST_F(FrameTest, EscDuringTheFadeInLetsTheLightRiseFirst) {
  g_fadeOut = true;
  int frames = 0, rising = 0;
  float last = g_lightDiffuse[0];
  while (!g_quit && frames < 200) {
    Frame();
    ++frames;
    if (g_lightDiffuse[0] > last) {
      // A rise must directly follow the previous one, counted from frame 1. After 46 rises,
      // another at frame 48 would compare 46 with 47 and fail.
      EXPECT_EQ(rising, frames - 1) << "rose again after falling";
      rising = frames;
    }
    last = g_lightDiffuse[0];
  }
  EXPECT_EQ(rising, 46);
  EXPECT_EQ(frames, 46 + 46);
  ExpectLightLoaded();
}

TEST_F(FrameTest, ClearsColourAndDepth) {
  // Green and depth 1 are laid down first, so blue and 0.25 can be read back only if the frame
  // itself clears both buffers with the values set after this clear.
  glClearColor(0, 1, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 1, 1);
  glClearDepth(0.25);
  Frame();
  unsigned char rgb[3];
  float depth = 0;
  glReadPixels(320, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  glReadPixels(320, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_EQ(rgb[0], 0);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[2], 255);
  EXPECT_NEAR(depth, 0.25f, 1e-3);
  // The context is shared by the suite, so the clear values are put back for the tests that
  // follow.
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
}

TEST_F(FrameTest, CameraIsAppliedTranslateThenXThenYThenZ) {
  g_game.m_camera = CTransform(1, 2, -3, 30, 40, 60);
  glTranslatef(5, 5, 5);  // whatever was loaded before is replaced
  Frame();
  ExpectModelviewIsCamera(g_game.m_camera);
  const CTransform after = g_game.m_camera;
  EXPECT_EQ(after.m_rotX, 30);  // no circling while the game runs
  EXPECT_EQ(after.m_rotY, 40);
}

TEST_F(FrameTest, GameOverTiltsTheCameraIntoTheBandAndLeavesItThere) {
  const struct {
    float startX;
    bool view3D;  // the view does not matter
    // The counts fit a step of one fiftieth of the remaining distance to 20: from 50, 30 *
    // 0.98^169 is about 0.99, the first value below 1, and from 90, 70 * 0.98^211 is about 0.99
    // too.
    int framesToBand;
  } cases[] = {
      {50.0f, true, 169}, {90.0f, false, 211}, {90.0f, true, 211},
      {20.5f, true, 0},   {19.0f, true, 0},    {21.0f, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.startX << (c.view3D ? " in 3D" : " flat"));
    g_game.m_camera = CTransform(0, 0, -3, c.startX, 0, 0);
    g_view3D = c.view3D;
    g_game.m_gameOver = true;
    int frames = 0;
    auto inBand = [] { return g_game.m_camera.m_rotX >= 19.0f && g_game.m_camera.m_rotX <= 21.0f; };
    while (!inBand() && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToBand);
    if (c.startX > 21.0f) {
      EXPECT_GT(g_game.m_camera.m_rotX, 20.9f) << "arrives just under 21";
    }
    const float settled = g_game.m_camera.m_rotX;
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(g_game.m_camera.m_rotX, settled);
  }
}

TEST_F(FrameTest, GameOverTurnsTheCameraOnceEvery720FramesWithoutWrapping) {
  g_game.m_gameOver = true;
  for (int turn = 1; turn <= 2; ++turn) {
    for (int i = 0; i < 720; ++i) Frame();
    // Half a degree a frame makes 360 in 720 frames. 0.5 and its multiples are exact in a float,
    // so equality is a fair check even after two turns.
    EXPECT_EQ(g_game.m_camera.m_rotY, 360.0f * turn);
  }
}

TEST_F(FrameTest, CirclingStartsWithTheFrameAfterTheGameEnds) {
  Frame();
  EXPECT_EQ(g_game.m_camera.m_rotX, 50.0f);
  EXPECT_EQ(g_game.m_camera.m_rotY, 0.0f);
  // The game ends during that frame's step ...
  g_game.m_gameOver = true;
  // ... so the next frame circles before it places the camera.
  Frame();
  EXPECT_EQ(g_game.m_camera.m_rotY, 0.5f);
  EXPECT_LT(g_game.m_camera.m_rotX, 50.0f);
  ExpectModelviewIsCamera(g_game.m_camera);
  // A new game stops the circling where it is.
  g_game.m_gameOver = false;
  const CTransform left = g_game.m_camera;
  Frame();
  EXPECT_EQ(g_game.m_camera.m_rotX, left.m_rotX);
  EXPECT_EQ(g_game.m_camera.m_rotY, left.m_rotY);
}

}  // namespace
