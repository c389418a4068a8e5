#pragma once

// Where the status line and the help menu go in a viewport of any size.
//
// Every text has the place the scene's perspective gives it, and keeps it
// while it lies whole inside the viewport and clear of the others: so it
// does at 640x600, where that perspective was made for the glyphs. Where it
// does not, the texts move by as little as it takes. The status words slide
// along their row, and wrap onto a second row above the first when one row
// cannot hold them all, in reading order; the menu moves as one block, its
// lines spread apart where the window is too low for their spacing.

// One text: its place in eye space and its width, then where it goes.
class CHudText {
 public:
  float m_eyeX = 0, m_eyeY = 0, m_eyeZ = -1;  // in front of the eye: m_eyeZ < 0
  float m_width = 0;                          // pixels, the sum of its glyphs' advances
  // Filled by CHudLayout::Arrange: the start of its baseline in window
  // pixels from the bottom left, and whether that differs from where the
  // perspective puts it.
  float m_x = 0, m_y = 0;
  bool m_moved = false;
};

class CHudLayout {
 public:
  static constexpr int kStatusWords = 5;
  static constexpr int kMenuLines = 10;  // the title, then the keys from top to bottom

  // For a viewport of width x height under the scene's vertical field of
  // view for it (game/view.h), with text fontPixels high (the em).
  void Arrange(int width, int height, int fontPixels);

  CHudText m_status[kStatusWords];
  CHudText m_menu[kMenuLines];
  bool m_menuShown = false;
};
