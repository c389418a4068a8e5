#include "game/pointer.h"

#include "render/drawing.h"

void CPointer::Draw() { DrawPointer(*this); }
