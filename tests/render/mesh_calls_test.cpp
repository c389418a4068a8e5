// The mesh builders' GL and GLU calls, recorded by stand-ins defined in this
// executable (they take precedence over the libraries' for the drawing code
// linked in). Mesa's feedback mode loses or crashes on display lists that mix
// primitive types, which list 3 does, so the meshes' geometry is checked here
// at the call level; render_gl_test reads back what GL draws where it can.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"
#include "render/display_lists.h"
#include "sound/sound_player.h"

namespace {

struct Call {
  std::string op;  // "push", "pop", "new", "end-list", "begin", "end", "n", "v", other
  GLenum arg = 0;
  float xyz[3] = {0, 0, 0};
};
std::vector<Call> g_calls;
void Rec(const char* op, GLenum arg = 0) { g_calls.push_back({op, arg, {0, 0, 0}}); }
void RecXyz(const char* op, float x, float y, float z) { g_calls.push_back({op, 0, {x, y, z}}); }

struct QuadricLog {
  int created = 0, deleted = 0;
  GLenum drawStyle = 0, normals = 0;
  double base = -1, top = -1, height = -1;
  int slices = 0, stacks = 0;
  GLuint listWhenDrawn = 0;
} g_quadric;
GLuint g_openList = 0;
GLUquadric* const kFakeQuadric = reinterpret_cast<GLUquadric*>(&g_quadric);

}  // namespace

extern "C" {
void glPushMatrix() { Rec("push"); }
void glPopMatrix() { Rec("pop"); }
void glNewList(GLuint list, GLenum mode) {
  g_openList = list;
  Rec(mode == GL_COMPILE ? "new" : "new-bad-mode", list);
}
void glEndList() {
  g_openList = 0;
  Rec("end-list");
}
void glBegin(GLenum mode) { Rec("begin", mode); }
void glEnd() { Rec("end"); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { RecXyz("n", x, y, z); }
void glNormal3fv(const GLfloat* v) { RecXyz("n", v[0], v[1], v[2]); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { RecXyz("v", x, y, z); }
void glVertex3fv(const GLfloat* v) { RecXyz("v", v[0], v[1], v[2]); }
// Anything that would put a colour, matrix or state change into a list.
void glColor3f(GLfloat, GLfloat, GLfloat) { Rec("state"); }
void glColor3fv(const GLfloat*) { Rec("state"); }
void glTranslatef(GLfloat, GLfloat, GLfloat) { Rec("state"); }
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) { Rec("state"); }
void glEnable(GLenum) { Rec("state"); }
void glDisable(GLenum) { Rec("state"); }

GLUquadric* gluNewQuadric() {
  ++g_quadric.created;
  return kFakeQuadric;
}
void gluDeleteQuadric(GLUquadric*) { ++g_quadric.deleted; }
void gluQuadricDrawStyle(GLUquadric*, GLenum style) { g_quadric.drawStyle = style; }
void gluQuadricNormals(GLUquadric*, GLenum normals) { g_quadric.normals = normals; }
void gluCylinder(GLUquadric*, GLdouble base, GLdouble top, GLdouble height, GLint slices,
                 GLint stacks) {
  g_quadric.base = base;
  g_quadric.top = top;
  g_quadric.height = height;
  g_quadric.slices = slices;
  g_quadric.stacks = stacks;
  g_quadric.listWhenDrawn = g_openList;
  Rec("cylinder");
}
}

namespace {

// One primitive as compiled: its mode, then its normal and vertex items.
struct Item {
  char kind;  // 'n' or 'v'
  float x, y, z;
};
struct Prim {
  GLenum mode = 0;
  std::vector<Item> items;
  // The kinds of the items in order, e.g. "nvnv" or "nvvv".
  std::string Kinds() const {
    std::string k;
    for (const Item& i : items) k += i.kind;
    return k;
  }
  std::vector<Item> Vertices() const {
    std::vector<Item> v;
    for (const Item& i : items)
      if (i.kind == 'v') v.push_back(i);
    return v;
  }
  // The normal given directly before vertex k.
  Item NormalOf(std::size_t k) const {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == 'v' && seen++ == k) return i > 0 ? items[i - 1] : Item{'?', 0, 0, 0};
    return Item{'?', 0, 0, 0};
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The calls from glNewList(list) to its glEndList, checked to sit inside a
// push/pop pair.
std::vector<Call> ListCalls(GLuint list) {
  for (std::size_t i = 0; i < g_calls.size(); ++i) {
    if (g_calls[i].op != "new" || g_calls[i].arg != list) continue;
    EXPECT_TRUE(i > 0 && g_calls[i - 1].op == "push") << "list " << list;
    std::size_t j = i + 1;
    while (j < g_calls.size() && g_calls[j].op != "end-list") ++j;
    EXPECT_TRUE(j + 1 < g_calls.size() && g_calls[j + 1].op == "pop") << "list " << list;
    return std::vector<Call>(g_calls.begin() + static_cast<long>(i) + 1,
                             g_calls.begin() + static_cast<long>(j));
  }
  ADD_FAILURE() << "list " << list << " never compiled";
  return {};
}

// A list's primitives. Anything but primitives with their normals and
// vertices (a colour, a matrix, any other state) fails the test.
std::vector<Prim> ListPrims(GLuint list) {
  std::vector<Prim> prims;
  bool open = false;
  for (const Call& c : ListCalls(list)) {
    if (c.op == "begin" && !open) {
      prims.push_back(Prim{c.arg, {}});
      open = true;
    } else if (c.op == "end" && open) {
      open = false;
    } else if ((c.op == "n" || c.op == "v") && open) {
      prims.back().items.push_back({c.op[0], c.xyz[0], c.xyz[1], c.xyz[2]});
    } else {
      ADD_FAILURE() << "list " << list << ": " << c.op << " outside a primitive's normals and vertices";
    }
  }
  EXPECT_FALSE(open) << "list " << list << " ends inside a primitive";
  return prims;
}

constexpr double kDegree = 3.14159265358979323846 / 180;

void ExpectAt(const Item& item, float x, float y, float z, const std::string& what) {
  EXPECT_NEAR(item.x, x, 1e-6) << what;
  EXPECT_NEAR(item.y, y, 1e-6) << what;
  EXPECT_NEAR(item.z, z, 1e-6) << what;
}

// On the circle of `radius` about the y axis at height y, at `degrees` from
// +x towards +z.
void ExpectOnCircle(const Item& item, float radius, float y, double degrees, const std::string& what) {
  ExpectAt(item, radius * static_cast<float>(std::cos(degrees * kDegree)), y,
           radius * static_cast<float>(std::sin(degrees * kDegree)), what);
}

// A tile's rim corners, in the order its fan gives them.
std::vector<Item> TileCorners(const Prim& fan) {
  std::vector<Item> v = fan.Vertices();
  return v.size() == 8 ? std::vector<Item>(v.begin() + 1, v.begin() + 7) : std::vector<Item>{};
}

bool Same(const Item& a, const Item& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

TEST(MeshBuilders, TheTileIsAHexagonThatTilesTheBoard) {
  g_calls.clear();
  g_game.BuildDisplayLists();
  const std::vector<Prim> prims = ListPrims(kTileList);
  ASSERT_EQ(prims.size(), 1u);
  const Prim& fan = prims[0];
  EXPECT_EQ(fan.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
  ASSERT_EQ(fan.Kinds(), Repeat("nv", 8)) << "a normal before each of 8 vertices";
  const std::vector<Item> v = fan.Vertices();

  // The centre, sunk 0.05 below the rim; the rim's six corners; the first
  // corner again to close the fan.
  ExpectAt(v[0], 0, -0.05f, 0, "centre");
  ExpectAt(v[7], v[1].x, v[1].y, v[1].z, "closing corner");

  // A hexagon pointing along z, 0.15 from the centre to its tips, as wide as
  // the board's pitch: its corners start at 30 degrees and turn by -60.
  CSoundPlayer quiet;
  quiet.m_enabled = false;
  CBoard board;
  board.Layout(&quiet);
  const CCell& centre = *board.CellAt(4, 4);
  const float pitch = board.CellAt(4, 5)->m_tile.m_x - centre.m_tile.m_x;
  const std::vector<Item> corners = TileCorners(fan);
  for (int k = 0; k < 6; ++k) {
    const double degrees = 30 - 60 * k;
    const double c = std::cos(degrees * kDegree);
    const float halfWidth = std::fabs(c) < 1e-9 ? 0 : (c > 0 ? pitch / 2 : -pitch / 2);
    ExpectAt(corners[static_cast<std::size_t>(k)], halfWidth, 0,
             0.15f * static_cast<float>(std::sin(degrees * kDegree)), "corner " + std::to_string(k));
  }

  // Laid on the board, a tile shares an edge, two corners, with each of its
  // six neighbours.
  for (const CCell* next : centre.m_neighbour) {
    ASSERT_NE(next, nullptr);
    int shared = 0;
    for (const Item& a : corners)
      for (const Item& b : corners)
        shared += Same({'v', a.x + centre.m_tile.m_x, 0, a.z + centre.m_tile.m_z},
                       {'v', b.x + next->m_tile.m_x, 0, b.z + next->m_tile.m_z});
    EXPECT_EQ(shared, 2) << "neighbour at " << next->m_tile.m_x << ", " << next->m_tile.m_z;
  }

  // Every triangle of the fan winds counter-clockwise seen from above: the
  // upper side is the front face.
  for (std::size_t k = 1; k + 1 < v.size(); ++k) {
    const float ax = v[k].x - v[0].x, az = v[k].z - v[0].z;
    const float bx = v[k + 1].x - v[0].x, bz = v[k + 1].z - v[0].z;
    EXPECT_GT(az * bx - ax * bz, 0.0f) << "triangle " << k;  // the y of (a x b)
  }

  // Not geometry: the normals lean away from their faces on purpose, and the
  // board's sheen under the light is made of exactly these.
  const float normals[8][3] = {{0.6f, 0.6f, 0},  {0.6f, 0.6f, 0},    {0.5f, 0.6f, -0.5f},
                               {0, 0.6f, -0.99f}, {-0.6f, 0.6f, 0},   {-0.5f, 0.6f, 0.5f},
                               {0.5f, 0.6f, 0.5f}, {0.6f, 0.6f, 0}};
  for (std::size_t k = 0; k < 8; ++k)
    ExpectAt(fan.NormalOf(k), normals[k][0], normals[k][1], normals[k][2], "normal " + std::to_string(k));
}

TEST(MeshBuilders, TheOutlineWalksTheTilesRimTheOtherWay) {
  g_calls.clear();
  g_game.BuildDisplayLists();
  const std::vector<Prim> tile = ListPrims(kTileList);
  ASSERT_EQ(tile.size(), 1u);
  const std::vector<Item> corners = TileCorners(tile[0]);
  ASSERT_EQ(corners.size(), 6u);

  const std::vector<Prim> prims = ListPrims(kOutlineList);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].mode, static_cast<GLenum>(GL_LINE_LOOP));
  ASSERT_EQ(prims[0].Kinds(), Repeat("v", 6)) << "six corners, no normal";
  // From the corner at -150 degrees, the fan's fourth, backwards round the
  // fan's order.
  const std::vector<Item> loop = prims[0].Vertices();
  for (std::size_t k = 0; k < 6; ++k) {
    const Item& want = corners[(3 + 6 - k) % 6];
    ExpectAt(loop[k], want.x, want.y, want.z, "loop vertex " + std::to_string(k));
  }
}

TEST(MeshBuilders, ThePieceIsADiscOf14SidesAndThePointersDiscOf10) {
  g_calls.clear();
  g_game.BuildDisplayLists();

  // Radius 0.1, 0.02 thick: both caps from a full turn down to 0, the side
  // strip from 0 up; each cap closes on its first corner.
  const std::vector<Prim> piece = ListPrims(kPieceList);
  ASSERT_EQ(piece.size(), 3u);
  const Prim& top = piece[0];
  const Prim& bottom = piece[1];
  const Prim& side = piece[2];
  EXPECT_EQ(top.mode, static_cast<GLenum>(GL_POLYGON));
  EXPECT_EQ(bottom.mode, static_cast<GLenum>(GL_POLYGON));
  EXPECT_EQ(side.mode, static_cast<GLenum>(GL_QUAD_STRIP));
  ASSERT_EQ(top.Kinds(), Repeat("nv", 15));
  ASSERT_EQ(bottom.Kinds(), "n" + Repeat("v", 15));
  ASSERT_EQ(side.Kinds(), Repeat("nvv", 15));
  const double step = 360.0 / 14;
  for (int k = 0; k <= 14; ++k) {
    const std::string at = "corner " + std::to_string(k);
    const double falling = (14 - k) * step, rising = k * step;
    ExpectOnCircle(top.Vertices()[static_cast<std::size_t>(k)], 0.1f, 0.01f, falling, "top " + at);
    // The top cap's normal is not (0, 1, 0): its length follows sin + cos, a
    // gradient of light across the disc that turns with a spinning piece.
    const float gradient = static_cast<float>(std::sin(falling * kDegree) + std::cos(falling * kDegree));
    ExpectAt(top.NormalOf(static_cast<std::size_t>(k)), 0, gradient, 0, "top normal " + at);
    ExpectOnCircle(bottom.Vertices()[static_cast<std::size_t>(k)], 0.1f, -0.01f, falling, "bottom " + at);
    // The side from the bottom edge to the top, its normals pointing out.
    ExpectOnCircle(side.Vertices()[static_cast<std::size_t>(2 * k)], 0.1f, -0.01f, rising, "side low " + at);
    ExpectOnCircle(side.Vertices()[static_cast<std::size_t>(2 * k + 1)], 0.1f, 0.01f, rising, "side high " + at);
    ExpectOnCircle(side.NormalOf(static_cast<std::size_t>(2 * k)), 1, 0, rising, "side normal " + at);
  }
  ExpectAt(bottom.items[0], 0, -1, 0, "the bottom's one normal");

  // The pointer's disc: radius 0.03 in y = 0, one normal straight up.
  const std::vector<Prim> disc = ListPrims(kDiscList);
  ASSERT_EQ(disc.size(), 1u);
  EXPECT_EQ(disc[0].mode, static_cast<GLenum>(GL_POLYGON));
  ASSERT_EQ(disc[0].Kinds(), "n" + Repeat("v", 11));
  ExpectAt(disc[0].items[0], 0, 1, 0, "the disc's one normal");
  for (int k = 0; k <= 10; ++k)
    ExpectOnCircle(disc[0].Vertices()[static_cast<std::size_t>(k)], 0.03f, 0, (10 - k) * 36.0,
                   "disc corner " + std::to_string(k));
}

TEST(MeshBuilders, ListOrderAndTheConeFromAFreedQuadric) {
  g_calls.clear();
  g_quadric = QuadricLog{};
  g_game.BuildDisplayLists();
  std::vector<GLuint> order;
  for (const Call& c : g_calls) {
    if (c.op == "new") order.push_back(c.arg);
    EXPECT_NE(c.op, "new-bad-mode");
  }
  EXPECT_EQ(order, (std::vector<GLuint>{1, 2, 3, 5, 4}));

  EXPECT_EQ(g_quadric.listWhenDrawn, 4u);
  EXPECT_EQ(g_quadric.drawStyle, static_cast<GLenum>(GLU_LINE));
  EXPECT_EQ(g_quadric.normals, static_cast<GLenum>(GLU_SMOOTH));
  EXPECT_DOUBLE_EQ(g_quadric.base, 0.03);
  EXPECT_DOUBLE_EQ(g_quadric.top, 0.0);
  EXPECT_DOUBLE_EQ(g_quadric.height, 0.2);
  EXPECT_EQ(g_quadric.slices, 15);
  EXPECT_EQ(g_quadric.stacks, 10);
  EXPECT_EQ(g_quadric.created, 1);
  EXPECT_EQ(g_quadric.deleted, 1);
  std::vector<Call> cone = ListCalls(4);
  ASSERT_EQ(cone.size(), 1u);
  EXPECT_EQ(cone[0].op, "cylinder");
}

}  // namespace
