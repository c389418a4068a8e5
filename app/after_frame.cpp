// Nothing happens between frames in the game: see after_frame.h.
#include "app/after_frame.h"

void AfterFrame() {}
