// The five meshes every frame is drawn from. They are compiled once per
// rendering context into lists with fixed numbers, so the drawing code only
// sets a matrix and a colour and calls a list. No list holds a colour, a
// matrix or any other state: one copy serves all cells and pieces.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "game/board_geometry.h"
#include "game/drawing.h"
#include "render/display_lists.h"

namespace {

struct NormalVertex {
  float normal[3];
  float vertex[3];
};

// A flat hexagon whose centre sits 0.05 below its rim. The fan runs
// counter-clockwise seen from above, so the upper side is the front face.
// The odd normals are what gives the board its sheen under the light.
// The tile's corners (geometry::kHalfPitch to the sides, kTileCorner to the
// far and near corners, kTileSideCorner between).
constexpr float kSide = geometry::kHalfPitch;
constexpr float kCorner = geometry::kTileCorner;
constexpr float kSideCorner = geometry::kTileSideCorner;

const NormalVertex kTileFan[8] = {
    {{0.6f, 0.6f, 0.0f}, {0.0f, -geometry::kTileDip, 0.0f}},
    {{0.6f, 0.6f, 0.0f}, {kSide, 0.0f, kSideCorner}},
    {{0.5f, 0.6f, -0.5f}, {kSide, 0.0f, -kSideCorner}},
    {{0.0f, 0.6f, -0.99f}, {0.0f, 0.0f, -kCorner}},
    {{-0.6f, 0.6f, 0.0f}, {-kSide, 0.0f, -kSideCorner}},
    {{-0.5f, 0.6f, 0.5f}, {-kSide, 0.0f, kSideCorner}},
    {{0.5f, 0.6f, 0.5f}, {0.0f, 0.0f, kCorner}},
    {{0.6f, 0.6f, 0.0f}, {kSide, 0.0f, kSideCorner}},
};

const float kTileRim[6][3] = {
    {-kSide, 0.0f, -kSideCorner}, {0.0f, 0.0f, -kCorner}, {kSide, 0.0f, -kSideCorner},
    {kSide, 0.0f, kSideCorner},   {0.0f, 0.0f, kCorner},  {-kSide, 0.0f, kSideCorner},
};

constexpr int kPieceSides = 14;
constexpr float kPieceStep = 0.44879895f;  // pi / 7
constexpr float kPieceRadius = 0.1f;
constexpr float kPieceHalfThickness = 0.01f;

constexpr int kDiscSides = 10;
constexpr float kDiscStep = 0.62831855f;  // pi / 5
constexpr float kDiscRadius = 0.03f;

void CompileTileList() {
  glPushMatrix();
  glNewList(kTileList, GL_COMPILE);
  glBegin(GL_TRIANGLE_FAN);
  for (const NormalVertex& nv : kTileFan) {
    glNormal3fv(nv.normal);
    glVertex3fv(nv.vertex);
  }
  glEnd();
  glEndList();
  glPopMatrix();
}

void CompileOutlineList() {
  glPushMatrix();
  glNewList(kOutlineList, GL_COMPILE);
  glBegin(GL_LINE_LOOP);
  for (const float* corner : kTileRim) glVertex3fv(corner);
  glEnd();
  glEndList();
  glPopMatrix();
}

// Both caps run with the angle falling (counter-clockwise from above), the
// side strip with it rising. The top cap's normal is deliberately not (0,1,0):
// its length follows sin + cos, which paints a light-to-dark gradient across
// the disc that turns with a selected, spinning piece.
void CompilePieceList() {
  glPushMatrix();
  glNewList(kPieceList, GL_COMPILE);

  glBegin(GL_POLYGON);
  for (int n = kPieceSides; n >= 0; --n) {
    const float theta = static_cast<float>(n) * kPieceStep;
    const float c = std::cos(theta), s = std::sin(theta);
    glNormal3f(0.0f, s + c, 0.0f);
    glVertex3f(kPieceRadius * c, kPieceHalfThickness, kPieceRadius * s);
  }
  glEnd();

  glBegin(GL_POLYGON);
  glNormal3f(0.0f, -1.0f, 0.0f);
  for (int n = kPieceSides; n >= 0; --n) {
    const float theta = static_cast<float>(n) * kPieceStep;
    glVertex3f(kPieceRadius * std::cos(theta), -kPieceHalfThickness,
               kPieceRadius * std::sin(theta));
  }
  glEnd();

  glBegin(GL_QUAD_STRIP);
  for (int n = 0; n <= kPieceSides; ++n) {
    const float theta = static_cast<float>(n) * kPieceStep;
    const float c = std::cos(theta), s = std::sin(theta);
    glNormal3f(c, 0.0f, s);
    glVertex3f(kPieceRadius * c, -kPieceHalfThickness, kPieceRadius * s);
    glVertex3f(kPieceRadius * c, kPieceHalfThickness, kPieceRadius * s);
  }
  glEnd();

  glEndList();
  glPopMatrix();
}

}  // namespace

void CompileBoardLists() {
  CompileTileList();
  CompileOutlineList();
  CompilePieceList();
}

// The disc first, then the cone: a wire cone along +z from its base circle
// at z = 0 to the apex at z = 0.2. Drawn after a -90 degree turn about X the
// disc closes the cone's base.
void CompilePointerLists() {
  glPushMatrix();
  glNewList(kDiscList, GL_COMPILE);
  glBegin(GL_POLYGON);
  glNormal3f(0.0f, 1.0f, 0.0f);
  for (int n = kDiscSides; n >= 0; --n) {
    const float theta = static_cast<float>(n) * kDiscStep;
    glVertex3f(kDiscRadius * std::cos(theta), 0.0f, kDiscRadius * std::sin(theta));
  }
  glEnd();
  glEndList();
  glPopMatrix();

  glPushMatrix();
  glNewList(kConeList, GL_COMPILE);
  // Without a quadric (out of memory) the list stays empty: no cone, but
  // every frame can still call it.
  if (GLUquadric* quadric = gluNewQuadric()) {
    gluQuadricDrawStyle(quadric, GLU_LINE);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluCylinder(quadric, 0.03, 0.0, 0.2, 15, 10);
    gluDeleteQuadric(quadric);
  }
  glEndList();
  glPopMatrix();
}
