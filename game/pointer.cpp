/*
 * Passes the pointer to DrawPointer, which takes it by const reference.
 */
#include "game/pointer.h"

#include "game/drawing.h"

void CPointer::Draw() { DrawPointer(*this); }
