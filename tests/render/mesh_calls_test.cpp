// The mesh builders' GL and GLU calls, recorded by stand-ins defined in this
// executable (they take precedence over the libraries' for the game code
// linked in). Mesa's feedback mode loses or crashes on display lists that mix
// primitive types, which list 3 does, so the vertex tables are checked here
// at the call level; render_gl_test reads back what GL draws where it can.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"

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

// One primitive as the tables give it: mode, then normal/vertex items.
struct Item {
  char kind;  // 'n' or 'v'
  float x, y, z;
};
struct Prim {
  GLenum mode;
  std::vector<Item> items;
};
struct ListCase {
  const char* name;
  GLuint list;
  std::vector<Prim> prims;
};

float Theta(int n, float step) { return static_cast<float>(n) * step; }

ListCase TileCase() {
  const float t[8][6] = {
      {0.6f, 0.6f, 0, 0, -0.05f, 0},      {0.6f, 0.6f, 0, 0.13f, 0, 0.075f},
      {0.5f, 0.6f, -0.5f, 0.13f, 0, -0.075f}, {0, 0.6f, -0.99f, 0, 0, -0.15f},
      {-0.6f, 0.6f, 0, -0.13f, 0, -0.075f}, {-0.5f, 0.6f, 0.5f, -0.13f, 0, 0.075f},
      {0.5f, 0.6f, 0.5f, 0, 0, 0.15f},     {0.6f, 0.6f, 0, 0.13f, 0, 0.075f}};
  Prim fan{GL_TRIANGLE_FAN, {}};
  for (auto& r : t) {
    fan.items.push_back({'n', r[0], r[1], r[2]});
    fan.items.push_back({'v', r[3], r[4], r[5]});
  }
  return {"tile", 1, {fan}};
}

ListCase OutlineCase() {
  return {"outline", 2,
          {{GL_LINE_LOOP,
            {{'v', -0.13f, 0, -0.075f}, {'v', 0, 0, -0.15f}, {'v', 0.13f, 0, -0.075f},
             {'v', 0.13f, 0, 0.075f}, {'v', 0, 0, 0.15f}, {'v', -0.13f, 0, 0.075f}}}}};
}

ListCase PieceCase() {
  const float step = 3.14159265f / 7;
  Prim top{GL_POLYGON, {}}, bottom{GL_POLYGON, {{'n', 0, -1, 0}}}, side{GL_QUAD_STRIP, {}};
  for (int n = 14; n >= 0; --n) {
    const float c = std::cos(Theta(n, step)), s = std::sin(Theta(n, step));
    top.items.push_back({'n', 0, s + c, 0});
    top.items.push_back({'v', 0.1f * c, 0.01f, 0.1f * s});
    bottom.items.push_back({'v', 0.1f * c, -0.01f, 0.1f * s});
  }
  for (int n = 0; n <= 14; ++n) {
    const float c = std::cos(Theta(n, step)), s = std::sin(Theta(n, step));
    side.items.push_back({'n', c, 0, s});
    side.items.push_back({'v', 0.1f * c, -0.01f, 0.1f * s});
    side.items.push_back({'v', 0.1f * c, 0.01f, 0.1f * s});
  }
  return {"piece", 3, {top, bottom, side}};
}

ListCase DiscCase() {
  const float step = 3.14159265f / 5;
  Prim disc{GL_POLYGON, {{'n', 0, 1, 0}}};
  for (int n = 10; n >= 0; --n)
    disc.items.push_back({'v', 0.03f * std::cos(Theta(n, step)), 0, 0.03f * std::sin(Theta(n, step))});
  return {"disc", 5, {disc}};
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

TEST(MeshBuilders, ListsHoldExactlyTheTableOfVerticesAndNormals) {
  g_calls.clear();
  g_game.BuildDisplayLists();
  for (const ListCase& c : {TileCase(), OutlineCase(), PieceCase(), DiscCase()}) {
    SCOPED_TRACE(c.name);
    std::vector<Call> got = ListCalls(c.list);
    std::size_t k = 0;
    for (const Prim& p : c.prims) {
      ASSERT_LT(k, got.size());
      EXPECT_EQ(got[k].op, "begin");
      EXPECT_EQ(got[k].arg, p.mode);
      ++k;
      for (std::size_t i = 0; i < p.items.size(); ++i, ++k) {
        ASSERT_LT(k, got.size()) << "item " << i;
        const Item& want = p.items[i];
        EXPECT_EQ(got[k].op, std::string(1, want.kind)) << "item " << i;
        EXPECT_NEAR(got[k].xyz[0], want.x, 1e-6) << "item " << i;
        EXPECT_NEAR(got[k].xyz[1], want.y, 1e-6) << "item " << i;
        EXPECT_NEAR(got[k].xyz[2], want.z, 1e-6) << "item " << i;
      }
      ASSERT_LT(k, got.size());
      EXPECT_EQ(got[k].op, "end");
      ++k;
    }
    EXPECT_EQ(k, got.size()) << "calls after the last primitive (colour, matrix or state?)";
  }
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
