// Placeholder until the frame driver lands.
#include "app/shell.h"

bool g_fadeIn = true;
bool RenderFrame() { return true; }
