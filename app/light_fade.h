#pragma once

// The light's fades, which the frame driver steps once a frame. All of their
// arithmetic stays in single precision: the frame counts they take come out
// of float rounding, and the game's timings are those counts. The light
// passes 0.9 after 46 steps of 0.02f and falls below 0 after 46 more;
// summed in double it would take 45 each.
inline constexpr float kFadeStep = 0.02f;
inline constexpr float kFadeInEnd = 0.9f;

// R, G and B of light 0 once the fade-in is over: the first of its float
// steps past kFadeInEnd.
inline float FadedInLight() {
  float level = 0.0f;
  while (!(level > kFadeInEnd)) level = level + kFadeStep;
  return level;
}
