#pragma once

// The eight piece colours, red first. Pieces only ever copy them, and the
// rules compare colours by exact equality, so these values are the colours'
// identities.
inline constexpr unsigned kPaletteSize = 8;
inline constexpr float kPalette[kPaletteSize][3] = {
    {0.99f, 0.0f, 0.0f},   // red
    {0.0f, 0.8f, 0.0f},    // green
    {0.0f, 0.0f, 0.9f},    // blue
    {0.4f, 0.9f, 0.9f},    // pale cyan
    {0.7f, 0.6f, 0.25f},   // ochre
    {0.3f, 0.3f, 0.3f},    // dark grey
    {0.95f, 0.6f, 0.7f},   // pink
    {0.9f, 0.9f, 0.9f},    // light grey
};

// The tiles' colours, which are no piece's: a yellow with equal red and
// green between kTileShadeLow and kTileShadeHigh (a layout picks one, the
// shimmer moves it back and forth between the two) and blue kTileBlue.
inline constexpr float kTileShadeLow = 0.7f;
inline constexpr float kTileShadeHigh = 1.0f;
inline constexpr float kTileBlue = 0.1f;
// The greys of a lit tile (g_highlightColour) and of every tile's outline
// (g_outlineColour).
inline constexpr float kHighlightGrey = 0.8f;
inline constexpr float kOutlineGrey = 0.3f;
