#include <gtest/gtest.h>
#include <GL/gl.h>
#include "game/board.h"
#include "platform/testing/gl_test_context.h"
TEST(Infra, Smoke) {
  CBoard b; b.Layout(nullptr);
  EXPECT_NE(b.CellAt(4, 8), nullptr);
  EXPECT_EQ(b.CellAt(-1, 0), nullptr);
}
