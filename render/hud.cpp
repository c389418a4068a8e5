// The status line along the bottom, the help menu, and the font both are
// written in.
#include "render/hud.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/game_globals.h"
#include "render/display_lists.h"
#include "render/hud_layout.h"

unsigned g_fontBase = 0;

namespace {

constexpr unsigned kFirstGlyph = 32;
constexpr unsigned kGlyphCount = 96;
constexpr int kFontPoints = 14;

// What the layout knows of the font: how far each glyph list moves the
// raster position, and the em it was asked for.
float g_glyphAdvance[kGlyphCount] = {};
int g_fontPixels = 0;

int SpeedLevel(float moveFrames) { return static_cast<int>((50 - moveFrames) * 0.2); }

float TextWidth(const char* text) {
  float width = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
    if (*c >= kFirstGlyph && *c < kFirstGlyph + kGlyphCount)
      width += g_glyphAdvance[*c - kFirstGlyph];
  return width;
}

// The em the layout reckons with: the one asked for, or, when the platform
// chose the height itself, one guessed from the advance of a monospaced
// face (0.6 em).
int LayoutFontPixels() {
  if (g_fontPixels > 0) return g_fontPixels;
  return static_cast<int>(std::lround(g_glyphAdvance['M' - kFirstGlyph] / 0.6f));
}

// Every point lands on the viewport's centre, inside the clip volume, so
// the raster position it makes is always valid.
const float kToViewportCentre[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// The raster position for a text at (x, y, z) of the scene. Where the
// layout keeps the perspective's place, that is all. Where it moved the
// text, the position is still lit at that scene point, which gives the
// text the colour of its place in the scene (lighting is done in eye
// space, before the projection), and then moved to the layout's pixel by
// an empty bitmap.
void RasterFor(const CHudText& text, float x, float y, float z) {
  if (!text.m_moved) {
    glRasterPos3f(x, y, z);
    return;
  }
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(kToViewportCentre);
  glRasterPos3f(x, y, z);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  float at[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, at);
  glBitmap(0, 0, 0, 0, text.m_x - at[0], text.m_y - at[1], nullptr);
}

// The scene places of the texts, in front of the camera.
struct Place {
  float x, y, z;
};
const Place kStatusPlaces[CHudLayout::kStatusWords] = {
    {-0.85f, -0.8f, 1.0f}, {-0.2f, -0.8f, 1.0f}, {0.1f, -0.8f, 1.0f},
    {0.35f, -0.8f, 1.0f},  {0.65f, -0.8f, 1.0f},
};
constexpr float kMenuZ = 0.35000002f;
const struct {
  Place place;
  const char* text;
} kMenuLines[CHudLayout::kMenuLines] = {
    {{-0.1f, 0.55f, kMenuZ}, "Menu"},
    {{-0.2f, 0.4f, kMenuZ}, "H-Help"},
    {{-0.2f, 0.3f, kMenuZ}, "N-NewGame"},
    {{-0.2f, 0.2f, kMenuZ}, "S-Sound(on/off)"},
    {{-0.2f, 0.1f, kMenuZ}, "V-View(2D/3D)"},
    {{-0.2f, 0.0f, kMenuZ}, "Q-ColorChange(on/off)"},
    {{-0.2f, -0.1f, kMenuZ}, "Arrows-Rotate"},
    {{-0.2f, -0.2f, kMenuZ}, "1,2,3-Levels"},
    {{-0.2f, -0.3f, kMenuZ}, "(-/+)-Speed"},
    {{-0.2f, -0.4f, kMenuZ}, "Esc-Quit"},
};

void Describe(CHudText& text, const Place& place, const char* content, float cameraZ) {
  text.m_eyeX = place.x;
  text.m_eyeY = place.y;
  text.m_eyeZ = place.z + cameraZ;
  text.m_width = TextWidth(content);
}

// The glyph lists draw their pixels as quads, one unit a pixel, from the
// modelview's origin, which goes where a bitmap would start: the pixel the
// raster position lies in, found as the driver does for glBitmap, nudged by
// a hair first so that a position a rounding error short of a pixel's edge
// counts as the next pixel.
constexpr float kRasterNudge = 0.0001f;

// Points every vertex far outside the clip volume: an invalid raster
// position draws nothing.
constexpr float kClipEverything[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 1};

// Calls the glyph lists so that they draw what bitmaps at the current
// raster position would: the raster colour (lit there in the 3D view), at
// the raster's depth, onto the same pixels, which the viewport does not
// clip; and, like bitmaps, they move the raster position on.
// Everything else is left as it was found.
void CallGlyphLists(GLsizei length, const char* text) {
  GLboolean valid = GL_FALSE;
  GLfloat raster[4], rasterColour[4], colour[4], projection[16];
  GLint maxViewport[2];
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  glGetFloatv(GL_CURRENT_RASTER_COLOR, rasterColour);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  GLfloat normal[3];
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);

  // Under the light the quads go through the board's own lit pipeline, so
  // that the driver builds no second one for text: black, with the raster
  // colour as their emission. The lists give them a zero normal, which
  // leaves no diffuse or specular light, and black leaves no ambient: the
  // emission alone is their colour. Unlit, the colour is the raster colour.
  const GLboolean lit = glIsEnabled(GL_LIGHTING);
  const GLfloat black[4] = {0.0f, 0.0f, 0.0f, rasterColour[3]};
  glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT);
  if (lit) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rasterColour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, black);
  }
  glViewport(0, 0, maxViewport[0], maxViewport[1]);
  glMatrixMode(GL_PROJECTION);
  if (valid) {
    // Window pixels, and window depth from 0 to 1 as the raster's.
    glLoadIdentity();
    glOrtho(0, maxViewport[0], 0, maxViewport[1], 0, -1);
  } else {
    glLoadMatrixf(kClipEverything);
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(std::floor(raster[0] + kRasterNudge), std::floor(raster[1] + kRasterNudge), raster[2]);
  glColor4fv(lit ? black : rasterColour);

  glListBase(g_fontBase - kFirstGlyph);
  glCallLists(length, GL_UNSIGNED_BYTE, text);

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection);
  glPopAttrib();
  // With colour material on, the material follows the colour back. The
  // normal lights the next raster position: it must be the caller's again.
  glColor4fv(colour);
  glNormal3fv(normal);
}

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t num = static_cast<std::int64_t>(a) * b;
  std::int64_t den = c;
  const bool negative = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  std::int64_t q = (num + den / 2) / den;
  if (negative) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

int PointSizeToPixels(plat::DcHandle dc, int points) {
  if (points < 1 || dc == 0) return 0;
  const int savedMode = plat::GetMapMode(dc);
  if (savedMode == 0) return 0;
  if (plat::SetMapMode(dc, plat::kMapModeText) == 0) return 0;
  const int pixels = MulDiv(points, plat::GetLogPixelsY(dc), 72);
  plat::SetMapMode(dc, savedMode);
  return pixels;
}

void CreateHudFont(plat::DcHandle dc, int scaleNum, int scaleDen) {
  // Take the mesh numbers before asking for a free range: an empty list
  // marks a number as used, and the meshes replace them right after.
  for (GLuint list = kFirstMeshList; list <= kLastMeshList; ++list) {
    if (!glIsList(list)) {
      glNewList(list, GL_COMPILE);
      glEndList();
    }
  }
  g_fontBase = glGenLists(kGlyphCount);

  g_fontPixels = PointSizeToPixels(dc, kFontPoints);
  // A scaled picture gets its text in proportion across as well as up: the
  // face rounds its advances to whole pixels differently at each size (11.4
  // to 11 at 19 pixels, 27.6 to 28 at 46), so at the scaled height alone a
  // line of the help menu would run past the hexagon behind it.
  int spacedAs = 0;
  if (g_fontPixels > 0 && scaleNum > 0 && scaleDen > 0 && scaleNum != scaleDen) {
    spacedAs = g_fontPixels;
    g_fontPixels = std::max(1, MulDiv(g_fontPixels, scaleNum, scaleDen));
  }
  const plat::FontHandle font = plat::CreateFont(-g_fontPixels, 700, "Courier New", spacedAs);
  const plat::FontHandle previous = plat::SelectFont(dc, font);
  // What the layout knows of the glyphs: how far each moves the raster
  // position. Without lists (no font) the texts are as wide as they draw.
  std::fill(std::begin(g_glyphAdvance), std::end(g_glyphAdvance), 0.0f);
  if (g_fontBase != 0 && plat::UseFontBitmaps(dc, kFirstGlyph, kGlyphCount, g_fontBase))
    plat::GetListAdvances(g_fontBase, kGlyphCount, g_glyphAdvance);
  plat::SelectFont(dc, previous);
  plat::DeleteFont(font);
}

void DeleteHudFont() {
  // With no range (never built, or the context could not give one) there
  // is nothing to free; deleting from 0 would take the meshes with it.
  if (g_fontBase == 0) return;
  glDeleteLists(g_fontBase, kGlyphCount);
  g_fontBase = 0;
}

void HudPrintf(const char* format, ...) {
  // No font range: the base would wrap round onto the mesh lists.
  if (format == nullptr || g_fontBase == 0) return;
  char text[256];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (written < 0) return;
  CallGlyphLists(static_cast<GLsizei>(std::strlen(text)), text);
}

void DrawHud(const CGame& game) {
  // The platform may have made the lists again from a better file of the
  // face since they were made: measure by the glyphs as they are.
  if (g_fontBase != 0) plat::GetListAdvances(g_fontBase, kGlyphCount, g_glyphAdvance);
  char score[16], speed[16], level[16], sound[16];
  std::snprintf(score, sizeof score, "%d", static_cast<int>(game.m_score));
  std::snprintf(speed, sizeof speed, "Speed-%d", SpeedLevel(g_moveFrames));
  std::snprintf(level, sizeof level, "Level-%d", game.m_board.m_level);
  std::snprintf(sound, sizeof sound, "Sound-%s", game.m_sound.m_enabled ? "ON" : "OFF");
  const char* const status[CHudLayout::kStatusWords] = {score, speed, level, sound, "H-help"};

  // Laid out for the viewport the text is drawn into.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float cameraZ = game.m_camera.m_z;
  CHudLayout layout;
  for (int i = 0; i < CHudLayout::kStatusWords; ++i)
    Describe(layout.m_status[i], kStatusPlaces[i], status[i], cameraZ);
  layout.m_menuShown = game.m_helpShown;
  for (int i = 0; i < CHudLayout::kMenuLines; ++i)
    Describe(layout.m_menu[i], kMenuLines[i].place, kMenuLines[i].text, cameraZ);
  layout.Arrange(viewport[2], viewport[3], LayoutFontPixels());

  glDisable(GL_DEPTH_TEST);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, cameraZ);

  glColor3f(0.9f, 0.9f, 0.9f);
  for (int i = 0; i < CHudLayout::kStatusWords; ++i) {
    const Place& p = kStatusPlaces[i];
    RasterFor(layout.m_status[i], p.x, p.y, p.z);
    HudPrintf("%s", status[i]);
  }

  if (game.m_helpShown) {
    for (int i = 0; i < CHudLayout::kMenuLines; ++i) {
      // The title in a deeper blue than the keys.
      if (i == 0) glColor3f(0.3f, 0.3f, 0.9f);
      if (i == 1) glColor3f(0.5f, 0.5f, 0.9f);
      const Place& p = kMenuLines[i].place;
      RasterFor(layout.m_menu[i], p.x, p.y, p.z);
      HudPrintf("%s", kMenuLines[i].text);
    }
  }

  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}
