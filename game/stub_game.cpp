// Placeholder until the game object and spawning land.
#include "game/game.h"

static const float g_noColour[3] = {0, 0, 0};
CGame g_game;

CGame::CGame() : m_camera(0, 0, -3, 50, 0, 0) {}
void CGame::NewGame() {}
void CGame::Update() {}
unsigned CBoard::CountPieces() const { return 0; }
void CBoard::SpawnPieces() {}
const float* CBoard::RandomColour() { return g_noColour; }
