#pragma once

#include "game/transform.h"

// The scene's own GL set-up around what the game draws: the fixed state
// and the light every new context gets, the projection for the viewport's
// shape, and each frame's clear and camera. The shell calls these at the
// points it owns (a new context, a new size, a frame, the view switch); a
// program that draws the game's picture without the shell calls the same.

// The fixed state of a new context: smooth shading, the clear values, the
// depth test, the smoothing hints, light 0 with the given diffuse colour,
// the front material, back-face culling and colour material, and lighting
// on when `lit`. Needs the identity on the modelview matrix: the light's
// position is given in eye space.
void SetSceneState(const float lightDiffuse[4], bool lit);

// The viewport of width x height (a height of 0 taken as 1 by the caller),
// the perspective for its shape (game/view.h), and the modelview matrix
// current again, set to the identity.
void SetSceneProjection(int width, int height);

// A frame's start: colour and depth cleared, the modelview matrix reset.
void ClearScene();

// Light 0's diffuse colour, as the light's fades change it.
void SetLightDiffuse(const float diffuse[4]);

// The camera onto the modelview matrix: its translation, then its turns
// about X, Y and Z. The light stays where it was given, in eye space.
void ApplyCamera(const CTransform& camera);

// Lighting on for the 3D view, off for the flat one.
void SetSceneLit(bool lit);
