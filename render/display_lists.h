#pragma once

// The fixed numbers of the five mesh lists, used directly by their builders
// and by the drawing code. The font's glyph lists must lie outside 1..5.
enum DisplayList : unsigned {
  kTileList = 1,
  kOutlineList = 2,
  kPieceList = 3,
  kConeList = 4,
  kDiscList = 5,
  kFirstMeshList = kTileList,
  kLastMeshList = kDiscList,
};
