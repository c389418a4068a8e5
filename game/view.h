#pragma once

#include <cstdint>

// What a viewport of a given size shows of the scene, and how the mouse
// maps onto the board plane with it. At 640x600 the scene has a 45-degree
// vertical view and the mouse a fixed linear scale (the window's edges at
// x = +-1.4 and z = +-1.1). A wider viewport keeps the 45 degrees, so the
// board keeps its share of the height and sits in the middle; a narrower
// one keeps the horizontal view of 640x600 and widens its vertical view to
// match, so it cuts nothing 640x600 shows, whatever the camera's angle. The
// view depends on the viewport's shape alone. The mouse's scale follows it,
// so the pointer stays over the same cell.

// The shape the picture is made for: the client area the window opens with.
inline constexpr int kViewDesignWidth = 640;
inline constexpr int kViewDesignHeight = 600;

// The vertical field of view in degrees: exactly 45 for every viewport at
// least as wide as 640:600, more for narrower ones. A height of 0 counts
// as 1.
double ViewFieldOfViewY(int width, int height);

// What the pointer's board coordinates at 640x600 are multiplied by in a
// viewport of width x height: exactly 1 and 1 at the shape of 640:600.
void PointerScale(std::uint32_t width, std::uint32_t height, float* scaleX, float* scaleZ);
