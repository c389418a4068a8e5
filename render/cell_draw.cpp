#include <GL/gl.h>

#include "game/cell.h"
#include "game/game_globals.h"
#include "game/piece.h"
#include "game/pointer.h"
#include "render/display_lists.h"

void CCell::CancelSpin() {
  // The spin turned face culling off in its first frame and turns it on
  // again only in its last; cut short, it must give it back here.
  m_removing = false;
  glEnable(GL_CULL_FACE);
}

void CCell::UpdateAndDraw() {
  if (g_tileShimmer) {
    float& red = m_tileColour[0];
    float& green = m_tileColour[1];
    // Tested before the step, so the colour may overshoot by one step.
    if (red > 1 || green > 1 || red < 0.7f || green < 0.7f) m_shimmerDir = -m_shimmerDir;
    const float step = 30 / (g_moveFrames * 500);
    red += step * m_shimmerDir;
    green += step * m_shimmerDir;
  }

  if (m_piece.m_dropping) {
    m_piece.m_transform.m_y -= 1 / g_moveFrames;
    if (m_piece.m_transform.m_y <= 0) {
      g_spawnDropping = false;
      m_piece.m_dropping = false;
      m_piece.m_transform.CopyFrom(m_tile);
    }
  }

  glPushMatrix();
  glTranslatef(m_tile.m_x, m_tile.m_y, m_tile.m_z);
  glRotatef(m_tile.m_rotX, 1, 0, 0);
  glRotatef(m_tile.m_rotY, 0, 1, 0);
  glRotatef(m_tile.m_rotZ, 0, 0, 1);

  bool spinEnds = false;
  if (m_removing) {
    glDisable(GL_CULL_FACE);
    m_piece.Draw(true);
    const float before = m_tile.m_rotZ;
    m_tile.m_rotZ += 360 / (g_moveFrames * 1.5f);
    // Only the frame that turns the tile past upside down takes the piece:
    // a piece that arrives on the empty cell later in the spin stays.
    if (before <= 180 && m_tile.m_rotZ > 180) m_piece.m_present = false;
    if (m_tile.m_rotZ > 360) {
      m_removing = false;
      m_tile.m_rotZ = 0;
      spinEnds = true;
    }
  }

  glColor3fv(m_highlighted ? g_highlightColour : m_tileColour);
  glCallList(kTileList);
  glLineWidth(1);
  glColor3fv(g_outlineColour);
  glCallList(kOutlineList);
  glPopMatrix();
  // This frame's matrix still holds the last angle, upside down at the
  // fastest speed: culling comes back only once the tile is drawn.
  if (spinEnds) glEnable(GL_CULL_FACE);

  if (!m_removing) m_piece.Draw(false);
}

void CPiece::Draw(bool inPlace) {
  if (!m_present) return;
  if (m_selected) {
    g_spinAngle += 3;
    if (g_spinAngle >= 360) g_spinAngle = 0;
  }
  if (inPlace) {
    glColor3fv(m_colour);
    glCallList(kPieceList);
    return;
  }
  glPushMatrix();
  glTranslatef(m_transform.m_x, m_transform.m_y, m_transform.m_z);
  glRotatef(m_transform.m_rotX, 1, 0, 0);
  glRotatef(m_transform.m_rotZ, 0, 0, 1);
  glRotatef(m_selected ? g_spinAngle : m_transform.m_rotY, 0, 1, 0);
  glColor3fv(m_colour);
  glCallList(kPieceList);
  glPopMatrix();
}

void CPointer::Draw() {
  glPushMatrix();
  glColor3fv(m_colour);
  glTranslatef(m_transform.m_x + 0.05f, m_transform.m_y, m_transform.m_z - 0.1f);
  glRotatef(m_transform.m_rotX, 1, 0, 0);
  glRotatef(m_transform.m_rotY, 0, 1, 0);
  glRotatef(m_transform.m_rotZ, 0, 0, 1);
  glCallList(kConeList);
  glRotatef(-90, 1, 0, 0);
  glCallList(kDiscList);
  glPopMatrix();
}
