// The floor the game's frame rate, start-up and memory are measured against:
// the same 640x600 double-buffered window, pixel format and GL state as the
// game, started the way the game starts SDL's video, and
//   clear   only clears and swaps;
//   lit     also draws one small lit triangle: the software driver builds
//           its lit pipeline on the first draw, not when the state is set,
//           so this is the floor that carries that one-off cost as well;
//   still   draws the game's own picture of its still board (tiles, 60
//           pieces at rest, the pointer, the status line) with the game's
//           own drawing and text code and no rules at all: the same GL
//           calls for the same state as bench/full_board_game.cpp draws
//           once its light has come up. Its glyphs come from the font file
//           given, with FreeType alone: the least any program can do to
//           draw that text.
// Usage: tessarok_bare_gl clear|lit [frames [warm-up frames]]
//        tessarok_bare_gl still FONT-FILE [frames [warm-up frames]]
// frames 0 runs until the window is closed.
#include <SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/light_fade.h"
#include "bench_boards.h"
#include "game/drawing.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "now_ns.h"
#include "platform/record/recorder.h"
#include "platform/sdl/video_start.h"
#include "render/hud.h"
#include "render/scene.h"

namespace {

// The game's projection and GL state, through the same calls the game
// makes for a new context of its window's size.
void SetGameState(bool stillPicture) {
  SetSceneProjection(kViewDesignWidth, kViewDesignHeight);
  // The still picture is the game's once its light has faded in.
  const float full = stillPicture ? FadedInLight() : 1.0f;
  const float diffuse[4] = {full, full, full, 1};
  SetSceneState(diffuse, true);
}

// The HUD's font through the recording platform, which makes the glyph
// lists from the file alone; it has a device context to hand, nothing more.
void MakeFont(const char* fontFile) {
  plat::rec::UseFontFile(fontFile);
  plat::WindowClass wc;
  wc.proc = plat::DefWindowProc;
  wc.instance = plat::GetModuleInstance();
  wc.className = "floor";
  plat::RegisterWindowClass(wc);
  const plat::WindowHandle window =
      plat::CreateMainWindow(0, "floor", "", plat::kStyleOverlappedWindow, 0, 0,
                              kViewDesignWidth, kViewDesignHeight, wc.instance);
  CreateHudFont(plat::GetDeviceContext(window));
  if (plat::rec::CountCalls("GetListAdvances") == 0)  // asked only of glyphs that were made
    std::fprintf(stderr, "tessarok_bare_gl: no status text: %s\n", plat::FailureReason());
}

// The frame the game's step draws for a still board: each cell's tile and
// its piece, the pointer, the (hidden) menu's backdrop, the status line.
void DrawStill(const CGame& game) {
  const CBoard& board = game.m_board;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      const CCell& cell = board.m_rows[r][c];
      DrawCell(cell);
      if (cell.m_piece.m_present) DrawPiece(cell.m_piece, false);
    }
  DrawPointer(game.m_pointer);
  DrawMenuBackdrop(game);
  DrawHud(game);
}

void DrawLitTriangle() {
  glColor3f(0.5f, 0.5f, 0.9f);
  glBegin(GL_TRIANGLES);
  glNormal3f(0, 1, 0);
  glVertex3f(0, 0, -0.1f);
  glVertex3f(-0.1f, 0, 0.1f);
  glVertex3f(0.1f, 0, 0.1f);
  glEnd();
}

}  // namespace

int main(int argc, char** argv) {
  const bool still = argc > 2 && std::strcmp(argv[1], "still") == 0;
  const bool lit = argc > 1 && std::strcmp(argv[1], "lit") == 0;
  if (argc < 2 || (!still && !lit && std::strcmp(argv[1], "clear") != 0)) {
    std::fprintf(stderr, "usage: %s clear|lit [frames [warm-up frames]]\n"
                         "       %s still FONT-FILE [frames [warm-up frames]]\n", argv[0], argv[0]);
    return 2;
  }
  const int counts = still ? 3 : 2;
  const long frames = argc > counts ? std::atol(argv[counts]) : 2000;
  const long warmup = argc > counts + 1 ? std::atol(argv[counts + 1]) : 100;

  if (still) bench::FillStill(g_game, nullptr);
  // As the game starts video: keys only, so a compose table of no
  // sequences and no text events (see platform/sdl/video.cpp).
  plat::sdl::UseQuietComposeTable();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StopTextInput();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("Tessarok bare GL", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kViewDesignWidth,
                                        kViewDesignHeight, SDL_WINDOW_OPENGL);
  if (!window) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  SetGameState(still);

  if (still) {
    MakeFont(argv[2]);
    g_game.BuildDisplayLists();
  }

  double start = 0;
  bool quit = false;
  for (long n = 1; !quit; ++n) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    ClearScene();
    ApplyCamera(g_game.m_camera);
    if (still) DrawStill(g_game);
    if (lit) DrawLitTriangle();
    SDL_GL_SwapWindow(window);
    if (n == warmup) start = NowNs();
    if (frames > 0 && n == warmup + frames) {
      const double seconds = (NowNs() - start) / 1e9;
      std::printf("fps %.1f\nframes %ld seconds %.3f\n", static_cast<double>(frames) / seconds, frames, seconds);
      break;
    }
  }
  DeleteHudFont();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
