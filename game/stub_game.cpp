// Placeholder until the rules land.
#include "game/game.h"

static const float g_noColour[3] = {0, 0, 0};
CGame g_game;

CGame::CGame() : m_camera(0, 0, -3, 50, 0, 0) {}
void CGame::BuildDisplayLists() {}
void CGame::NewGame() {}
void CGame::Update() {}
void CGame::OnMouse(float, float, bool) {}

CCell::CCell() {}
void CCell::Setup(float, float, const float*, CCell* const*) {}
CBoard::CBoard() {}
CBoard::~CBoard() {}
void CBoard::Layout(CSoundPlayer*) {}
CCell* CBoard::CellAt(int, int) { return nullptr; }
void CBoard::BuildDisplayLists() {}
unsigned CBoard::CountPieces() const { return 0; }
void CBoard::SpawnPieces() {}
const float* CBoard::RandomColour() { return g_noColour; }
void CBoard::OnPointer(float, float, bool) {}
bool CBoard::FindRoute() { return false; }
void CBoard::ResetSearch() {}
void CBoard::AnimateMove(int&) {}
void CBoard::StepRoute() {}
void CBoard::UpdateAndDraw(int&) {}
void CBoard::ClearHighlights() {}
bool CBoard::CheckMatches(int&) { return false; }
bool CBoard::FindLines(int&, unsigned) { return false; }
bool CBoard::FindRings(int&, bool) { return false; }
