#include "render/hud_layout.h"

#include <algorithm>
#include <cmath>

#include "game/view.h"

namespace {

// The text's extent from the em: the HUD's characters of a bold monospaced
// face reach about 0.75 em above the baseline (d, l, the brackets) and 0.22
// below (p, the brackets, the comma). A little over both, so that boxes
// measured this way hold every glyph.
struct Metrics {
  float ascent, descent;
  float lead;   // between rows, and between the texts and the window's top and bottom
  float side;   // between the texts and the window's left and right edges
  float pitch;  // from one row's baseline to the next
  float gap;    // least space between two words of a row
};

Metrics MetricsFor(int fontPixels) {
  const float em = static_cast<float>(std::max(fontPixels, 1));
  Metrics m;
  m.ascent = std::ceil(0.8f * em);
  m.descent = std::ceil(0.25f * em);
  m.lead = std::ceil(0.1f * em);
  m.side = std::ceil(0.5f * em);
  m.pitch = m.ascent + m.descent + m.lead;
  m.gap = 0.45f * em;
  return m;
}

// The window position the scene's perspective (its vertical view for the
// viewport) and a viewport of width x height give an eye-space point: the
// scale is the height's, about the centre, whatever the aspect.
void Project(CHudText& t, int width, int height) {
  const double cotHalfFov =
      1.0 / std::tan(ViewFieldOfViewY(width, height) * 3.14159265358979323846 / 360.0);
  const double scale = cotHalfFov * height / (2.0 * -t.m_eyeZ);
  t.m_x = static_cast<float>(width / 2.0 + scale * t.m_eyeX);
  t.m_y = static_cast<float>(height / 2.0 + scale * t.m_eyeY);
}

float RowWidth(const CHudText* words, int count, float gap) {
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += words[i].m_width;
  return sum + gap * static_cast<float>(count - 1);
}

// Slides the words of one row right, off the left edge and off each other,
// then left, off the right edge and off each other again; a word that
// needs neither keeps its place to the bit.
void FitRow(CHudText* words, int count, float width, const Metrics& m) {
  float end = m.side - m.gap;
  for (int i = 0; i < count; ++i) {
    words[i].m_x = std::max(words[i].m_x, end + m.gap);
    end = words[i].m_x + words[i].m_width;
  }
  float start = width - m.side + m.gap;
  for (int i = count - 1; i >= 0; --i) {
    words[i].m_x = std::min(words[i].m_x, start - m.gap - words[i].m_width);
    start = words[i].m_x;
  }
}

// Splits the status words into rows, top row first: all in one if they
// fit; else the game's figures above the two switches' words; else as
// many as fit in each row, at least one.
int SplitRows(const CHudText* words, float room, float gap, int* rowStart) {
  const int n = CHudLayout::kStatusWords;
  if (RowWidth(words, n, gap) <= room) {
    rowStart[0] = 0;
    return 1;
  }
  constexpr int kFigures = 3;  // score, speed, level
  if (RowWidth(words, kFigures, gap) <= room &&
      RowWidth(words + kFigures, n - kFigures, gap) <= room) {
    rowStart[0] = 0;
    rowStart[1] = kFigures;
    return 2;
  }
  int rows = 0;
  for (int i = 0; i < n;) {
    rowStart[rows++] = i;
    int j = i + 1;
    while (j < n && RowWidth(words + i, j - i + 1, gap) <= room) ++j;
    i = j;
  }
  return rows;
}

// The status line's rows from the bottom up; the top of its highest glyphs.
float ArrangeStatus(CHudText* words, float width, const Metrics& m) {
  const int n = CHudLayout::kStatusWords;
  int rowStart[CHudLayout::kStatusWords + 1];
  const int rows = SplitRows(words, width - 2 * m.side, m.gap, rowStart);
  rowStart[rows] = n;
  // The words share one baseline in the scene; the descenders stay inside.
  const float bottom = std::max(words[0].m_y, m.descent + m.lead);
  for (int r = 0; r < rows; ++r) {
    const float baseline = bottom + m.pitch * static_cast<float>(rows - 1 - r);
    for (int i = rowStart[r]; i < rowStart[r + 1]; ++i) words[i].m_y = baseline;
    FitRow(words + rowStart[r], rowStart[r + 1] - rowStart[r], width, m);
  }
  return bottom + m.pitch * static_cast<float>(rows - 1) + m.ascent;
}

// The menu as one block: its lines spread about their middle until no two
// rows are closer than the pitch, then shifted up off the status line and
// down off the window's top (the top wins: every line stays in the window),
// and sideways off the edges.
void ArrangeMenu(CHudText* lines, float width, float height, float statusTop, const Metrics& m) {
  const int n = CHudLayout::kMenuLines;
  float spread = 1;
  for (int i = 0; i + 1 < n; ++i)
    spread = std::max(spread, m.pitch / (lines[i].m_y - lines[i + 1].m_y));
  const float middle = (lines[0].m_y + lines[n - 1].m_y) / 2;
  if (spread > 1)
    for (int i = 0; i < n; ++i) lines[i].m_y = middle + (lines[i].m_y - middle) * spread;

  float up = 0;
  const float bottom = lines[n - 1].m_y - m.descent;
  if (bottom < statusTop + m.lead) up = statusTop + m.lead - bottom;
  const float top = lines[0].m_y + m.ascent + up;
  if (top > height - m.lead) up -= top - (height - m.lead);

  float left = lines[0].m_x, right = lines[0].m_x + lines[0].m_width;
  for (int i = 1; i < n; ++i) {
    left = std::min(left, lines[i].m_x);
    right = std::max(right, lines[i].m_x + lines[i].m_width);
  }
  float across = 0;
  if (right > width - m.side) across = width - m.side - right;
  if (left + across < m.side) across = m.side - left;

  if (up != 0 || across != 0)
    for (int i = 0; i < n; ++i) {
      lines[i].m_x += across;
      lines[i].m_y += up;
    }
}

}  // namespace

void CHudLayout::Arrange(int width, int height, int fontPixels) {
  constexpr int kTexts = kStatusWords + kMenuLines;
  CHudText* texts[kTexts];
  float sceneX[kTexts], sceneY[kTexts];
  for (int i = 0; i < kTexts; ++i) {
    texts[i] = i < kStatusWords ? &m_status[i] : &m_menu[i - kStatusWords];
    Project(*texts[i], width, height);
    sceneX[i] = texts[i]->m_x;
    sceneY[i] = texts[i]->m_y;
  }

  const Metrics m = MetricsFor(fontPixels);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float statusTop = ArrangeStatus(m_status, w, m);
  if (m_menuShown) ArrangeMenu(m_menu, w, h, statusTop, m);

  for (int i = 0; i < kTexts; ++i)
    texts[i]->m_moved = texts[i]->m_x != sceneX[i] || texts[i]->m_y != sceneY[i];
}
