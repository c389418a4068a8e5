// Where and in which colour the cell, piece and pointer drawings put their
// meshes, read back through GL feedback: each fixed list is replaced by one
// marker point, and the expected window positions are worked out here with
// plain matrix arithmetic.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "game/cell.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "game/piece.h"
#include "game/pointer.h"
#include "platform/testing/gl_test_context.h"

namespace {

struct V3 {
  float x, y, z;
};

// Column-vector transforms, applied right to left like GL's matrix stack.
struct Xf {
  // The top three rows of a 4 by 4 matrix; the last row is taken to be 0 0 0 1.
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // The argument acts on a point first. Move(1, 0, 0).Then(Turn(90, Z)) takes (1, 0, 0) to (0, 1,
  // 0) by the turn and then to (1, 1, 0) by the move.
  Xf Then(const Xf& o) const {  // this * o
    Xf r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) {
        // Only the last column picks up this matrix's own translation, which is what the implied
        // bottom row of o contributes.
        float v = (j == 3) ? m[i][3] : 0;
        for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
        r.m[i][j] = v;
      }
    return r;
  }
  V3 Apply(V3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
};
Xf Move(float x, float y, float z) {
  Xf t;
  t.m[0][3] = x;
  t.m[1][3] = y;
  t.m[2][3] = z;
  return t;
}
Xf Turn(float degrees, int axis) {
  const double a = degrees * M_PI / 180;
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  // The two axes that follow in cyclic order give the right-handed turn GL uses. For Y they are Z
  // and X, so the sine lands in row X, column Z with a plus sign.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  Xf t;
  t.m[i][i] = c;
  t.m[i][j] = -s;
  t.m[j][i] = s;
  t.m[j][j] = c;
  return t;
}
constexpr int X = 0, Y = 1, Z = 2;

// One marker per list, told apart by where it sits.
const V3 kMarker[6] = {{0, 0, 0}, {0.01f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.03f}, {0.04f, 0.04f, 0}, {0, 0.05f, 0.05f}};

struct Hit {
  V3 at;  // window coordinates
  float rgb[3];
};

class DrawPlacementTest : public ::testing::Test {
 protected:
  // Lists 1 to 5 stand for tile, outline, piece, cone and disc, in the order ExpectHit is given
  // them.
  void SetUp() override {
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    for (GLuint list = 1; list <= 5; ++list) {
      glNewList(list, GL_COMPILE);
      glBegin(GL_POINTS);
      // No colour is set inside the list, so the point carries whatever colour the drawing code
      // chose before calling it.
      glVertex3f(kMarker[list].x, kMarker[list].y, kMarker[list].z);
      glEnd();
      glEndList();
    }
    // With lighting on, feedback would return the lit colour instead of the one that was set.
    glDisable(GL_LIGHTING);
    glViewport(0, 0, 640, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Window repeats this projection and viewport by hand, so a change here must be made there
    // too.
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_tileShimmer = false;
    g_spinAngle = 0;
    g_moveFrames = 25;
  }

  template <class F>
  std::vector<Hit> Capture(F draw) {
    // Room for 512 points of 8 values. On overflow glRenderMode returns a negative count, the loop
    // does not run, and the callers' size checks fail.
    std::vector<GLfloat> buffer(4096);
    // GL wants the buffer named before feedback mode is entered, and writes to it until the mode
    // is left.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<Hit> hits;
    for (GLint i = 0; i + 7 < used + 1;) {
      if (buffer[i] != GL_POINT_TOKEN) {
        ADD_FAILURE() << "unexpected feedback token " << buffer[i];
        // Other tokens have other lengths, so the start of the next record could not be found.
        break;
      }
      Hit h{{buffer[i + 1], buffer[i + 2], buffer[i + 3]}, {buffer[i + 4], buffer[i + 5], buffer[i + 6]}};
      hits.push_back(h);
      i += 8;  // token, x y z, r g b a
    }
    return hits;
  }

  // Eye x and y run from -2 to 2 across 640 by 600 pixels, and depth runs from 0 to 1 with nearer
  // points smaller. Eye (0.52, 0, -0.9) gives (403.2, 300, 0.725).
  static V3 Window(V3 eye) {
    return {(eye.x / 2 + 1) * 320, (eye.y / 2 + 1) * 300, (-eye.z / 2 + 1) / 2};
  }
  static void ExpectHit(const Hit& hit, const Xf& xf, int list, const float rgb[3]) {
    const V3 want = Window(xf.Apply(kMarker[list]));
    EXPECT_NEAR(hit.at.x, want.x, 0.01f) << "list " << list;
    EXPECT_NEAR(hit.at.y, want.y, 0.01f) << "list " << list;
    EXPECT_NEAR(hit.at.z, want.z, 1e-4f) << "list " << list;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.rgb[i], rgb[i], 1e-6f) << "list " << list;
  }

  GlTestContext gl;
};

// Checks order, place and colour together: the feedback records come in drawing order, so hits[0]
// is whatever was drawn first. SetUp turned shimmer off, which keeps the tile colour as set here.
TEST_F(DrawPlacementTest, CellDrawsTileOutlineAndPiece) {
  struct Case {
    const char* what;
    CTransform tile;
    CTransform piece;
    bool highlighted, removing, selected;
  };
  const Case cases[] = {
      {"resting", {0.52f, 0, -0.9f, 0, 0, 0}, {0.52f, 0, -0.9f, 0, 0, 0}, false, false, false},
      {"highlighted", {-1.04f, 0, 0, 0, 0, 0}, {-1.04f, 0, 0, 0, 0, 0}, true, false, false},
      {"turned tile and piece", {0.2f, 0.1f, 0.3f, 20, 30, 40}, {-0.3f, 0.4f, 0.1f, 25, 35, 45}, false, false,
       false},
      {"selected", {0.2f, 0, 0.3f, 0, 0, 0}, {0.2f, 0, 0.3f, 15, 70, 5}, false, false, true},
      {"spinning away", {0.13f, 0, 0.225f, 0, 0, 100}, {0.13f, 0, 0.225f, 0, 0, 0}, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CCell cell;
    cell.m_tile = k.tile;
    const float tileColour[3] = {0.81f, 0.81f, 0.1f};
    for (int i = 0; i < 3; ++i) cell.m_tileColour[i] = tileColour[i];
    cell.m_highlighted = k.highlighted;
    cell.m_removing = k.removing;
    CPiece& piece = cell.m_piece;
    piece.m_transform = k.piece;
    piece.m_present = true;
    piece.m_selected = k.selected;
    const float* pieceColour = kPalette[6];
    for (int i = 0; i < 3; ++i) piece.m_colour[i] = pieceColour[i];
    // Set again for each case, because drawing a selected piece moves it on by 3.
    g_spinAngle = 60;

    const std::vector<Hit> hits = Capture([&] { cell.UpdateAndDraw(); });
    // Must be fatal, since the hits are indexed below.
    ASSERT_EQ(hits.size(), 3u);

    const Xf tile = Move(k.tile.m_x, k.tile.m_y, k.tile.m_z)
                        .Then(Turn(k.tile.m_rotX, X))
                        .Then(Turn(k.tile.m_rotY, Y))
                        .Then(Turn(k.tile.m_rotZ, Z));
    // The highlight replaces the tile's own colour, also during the removal spin.
    const float* tileRgb = k.highlighted ? g_highlightColour : tileColour;
    if (k.removing) {
      // The piece turns with the tile, drawn before it.
      ExpectHit(hits[0], tile, 3, pieceColour);
      ExpectHit(hits[1], tile, 1, tileRgb);
      ExpectHit(hits[2], tile, 2, g_outlineColour);
    } else {
      ExpectHit(hits[0], tile, 1, tileRgb);
      ExpectHit(hits[1], tile, 2, g_outlineColour);
      // The spin advanced before the piece was drawn.
      const float yaw = k.selected ? 63.0f : k.piece.m_rotY;
      // The yaw comes last, after Z, unlike for the tile, so it turns the piece about its own
      // upright axis before any tilt. For a selected piece the spin angle replaces m_rotY: 63 is
      // used, not 70.
      const Xf own = Move(k.piece.m_x, k.piece.m_y, k.piece.m_z)
                         .Then(Turn(k.piece.m_rotX, X))
                         .Then(Turn(k.piece.m_rotZ, Z))
                         .Then(Turn(yaw, Y));
      ExpectHit(hits[2], own, 3, pieceColour);
    }
  }
}

TEST_F(DrawPlacementTest, EmptyCellDrawsTileAndOutlineOnly) {
  CCell cell;
  EXPECT_EQ(Capture([&] { cell.UpdateAndDraw(); }).size(), 2u);
  // The spin adds no mesh of its own: without a piece there are still just the tile and its
  // outline.
  cell.m_removing = true;
  EXPECT_EQ(Capture([&] { cell.UpdateAndDraw(); }).size(), 2u);
}

TEST_F(DrawPlacementTest, PointerConeAndDiscStandAboveTheMousePoint) {
  CPointer pointer;
  pointer.m_transform.m_x = -0.4f;
  pointer.m_transform.m_z = 0.3f;
  // Height, angles and colour are read from the pointer itself, so the test holds for whatever
  // values it is constructed with.
  const CTransform& t = pointer.m_transform;
  const std::vector<Hit> hits = Capture([&] { pointer.Draw(); });
  ASSERT_EQ(hits.size(), 2u);
  // The drawing shifts the mesh from the pointer's position, here from (-0.4, 0.3) to (-0.35, 0.2)
  // in x and z.
  const Xf cone = Move(t.m_x + 0.05f, t.m_y, t.m_z - 0.1f)
                      .Then(Turn(t.m_rotX, X))
                      .Then(Turn(t.m_rotY, Y))
                      .Then(Turn(t.m_rotZ, Z));
  ExpectHit(hits[0], cone, 4, pointer.m_colour);
  // The disc shares the cone's frame and is turned a further -90 about X within it, which takes
  // its marker (0, 0.05, 0.05) to (0, 0.05, -0.05).
  ExpectHit(hits[1], cone.Then(Turn(-90, X)), 5, pointer.m_colour);
}

}  // namespace
