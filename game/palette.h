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
