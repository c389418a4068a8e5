#include "game/game.h"

#include "game/drawing.h"

CGame g_game;

CGame::CGame() {
  m_camera.m_z = -3;
  m_camera.m_rotX = 50;
}

void CGame::BuildDisplayLists() {
  m_board.BuildDisplayLists();
  CompilePointerLists();
}

void CGame::NewGame() {
  m_helpShown = false;
  m_gameOver = false;
  m_score = 0;
  m_board.Layout(&m_sound);
  m_board.SpawnPieces();
}

void CGame::Update() {
  m_board.UpdateAndDraw(m_score);
  if (!m_gameOver) m_pointer.Draw();

  // The hopping piece has left its source cell but not yet reached its
  // target: without it the last piece's hop would look like an empty board.
  unsigned pieces = m_board.CountPieces();
  if (m_board.m_movingPiece.m_present) ++pieces;
  if (pieces == 0 || pieces == CBoard::kCells) m_gameOver = true;
}

void CGame::DrawMenuBackdrop() { ::DrawMenuBackdrop(*this); }
