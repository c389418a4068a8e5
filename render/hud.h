#pragma once

#include "platform/platform.h"

// The status line, the help text and their font.
extern unsigned g_fontBase;  // first of the 96 glyph lists, codes 32..127

int PointSizeToPixels(plat::DcHandle dc, int points);
void CreateHudFont();
void DeleteHudFont();
// Formats like printf (255 characters at most) and draws the text as
// bitmaps would: at the current raster position, in the current raster
// colour, moving the raster position on; nothing while it is invalid.
void HudPrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void DrawHud();
// a * b / c rounded half away from zero through a 64-bit product; -1 when
// c is 0 or the result does not fit in an int.
int MulDiv(int a, int b, int c);
