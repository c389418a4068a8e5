// The board's cells, its pieces and the pointer, each drawn from its mesh
// list, placed by its transform and coloured by its state.
#include <GL/gl.h>

#include "game/cell.h"
#include "game/drawing.h"
#include "game/game_globals.h"
#include "game/piece.h"
#include "game/pointer.h"
#include "render/display_lists.h"

void DrawCell(const CCell& cell) {
  const CTransform& tile = cell.m_tile;
  glPushMatrix();
  glTranslatef(tile.m_x, tile.m_y, tile.m_z);
  glRotatef(tile.m_rotX, 1, 0, 0);
  glRotatef(tile.m_rotY, 0, 1, 0);
  glRotatef(tile.m_rotZ, 0, 0, 1);

  // Culling off shows both sides of the tile. It stays off after this call, for later cells too,
  // until EndSpinDrawing.
  if (cell.m_removing) {
    glDisable(GL_CULL_FACE);
    // Drawn under the tile's matrix, so the piece moves and turns with the tile, and its own
    // transform is ignored.
    if (cell.m_piece.m_present) DrawPiece(cell.m_piece, true);
  }

  glColor3fv(cell.m_highlighted ? g_highlightColour : cell.m_tileColour);
  glCallList(kTileList);
  glLineWidth(1);
  glColor3fv(g_outlineColour);
  glCallList(kOutlineList);
  glPopMatrix();
}

void EndSpinDrawing() { glEnable(GL_CULL_FACE); }

void DrawPiece(const CPiece& piece, bool inPlace) {
  if (inPlace) {
    glColor3fv(piece.m_colour);
    glCallList(kPieceList);
    return;
  }
  const CTransform& t = piece.m_transform;
  glPushMatrix();
  glTranslatef(t.m_x, t.m_y, t.m_z);
  glRotatef(t.m_rotX, 1, 0, 0);
  glRotatef(t.m_rotZ, 0, 0, 1);
  // Issued last, so applied to the mesh first: the disc turns about its own axis before the tilts.
  // While selected, g_spinAngle replaces the stored Y turn.
  glRotatef(piece.m_selected ? g_spinAngle : t.m_rotY, 0, 1, 0);
  glColor3fv(piece.m_colour);
  glCallList(kPieceList);
  glPopMatrix();
}

// Leaves culling enabled, whatever it was before.
void DrawMovingPiece(const CPiece& piece) {
  glDisable(GL_CULL_FACE);
  if (piece.m_present) DrawPiece(piece, false);
  glEnable(GL_CULL_FACE);
}

void DrawPointer(const CPointer& pointer) {
  const CTransform& t = pointer.m_transform;
  glPushMatrix();
  glColor3fv(pointer.m_colour);
  glTranslatef(t.m_x + 0.05f, t.m_y, t.m_z - 0.1f);
  glRotatef(t.m_rotX, 1, 0, 0);
  glRotatef(t.m_rotY, 0, 1, 0);
  glRotatef(t.m_rotZ, 0, 0, 1);
  glCallList(kConeList);
  // This turn carries the disc's +y normal to -z, so it faces away from the cone's apex at z =
  // 0.2.
  glRotatef(-90, 1, 0, 0);
  glCallList(kDiscList);
  glPopMatrix();
}
