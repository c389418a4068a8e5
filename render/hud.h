#pragma once

#include "platform/platform.h"

class CGame;

// The status line, the help text and their font.
extern unsigned g_fontBase;  // first of the 96 glyph lists, codes 32..127

int PointSizeToPixels(plat::DcHandle dc, int points);
// The 96 glyph lists in the current context, in a 14-point bold face sized
// for the dpi of `dc` (the platform's default height without one), then
// scaled by scaleNum / scaleDen: a picture larger or smaller than the one
// the dpi asks for gets its text in proportion, its height and its spacing
// (never wider than the text at the dpi's size, scaled).
void CreateHudFont(plat::DcHandle dc, int scaleNum = 1, int scaleDen = 1);
void DeleteHudFont();
// Formats like printf (255 characters at most) and draws the text as
// bitmaps would: at the current raster position, in the current raster
// colour, moving the raster position on; nothing while it is invalid.
void HudPrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The status line and, while the help menu is shown, the menu's text.
void DrawHud(const CGame& game);
// a * b / c rounded half away from zero through a 64-bit product; -1 when
// c is 0 or the result does not fit in an int.
int MulDiv(int a, int b, int c);
