// The floor the game's frame rate, start-up and memory are measured against:
// the same 640x600 double-buffered window and GL state as the game, and
//   clear   only clears and swaps;
//   lit     also draws one small lit triangle: the software driver builds
//           its lit pipeline on the first draw, not when the state is set,
//           so this is the floor that carries that one-off cost as well;
//   board   draws the game's display lists for a full board (61 tiles,
//           outlines and discs) with no game logic at all.
// Usage: tessarok_bare_gl clear|lit|board [frames] [warm-up frames]
// frames 0 runs until the window is closed. With TESSAROK_BENCH_T0 set to the
// wall-clock time of the exec in ns, it prints the time to the first swap.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_boards.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "now_ns.h"

namespace {

void SetGameState() {
  glViewport(0, 0, 640, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 640.0 / 600.0, 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0, 0, 0, 0.5f);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  const float diffuse[4] = {1, 1, 1, 1};
  const float position[4] = {-2, 4, 2, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  const float material[4] = {0.1f, 0.1f, 0.1f, 1};
  glMaterialfv(GL_FRONT, GL_AMBIENT, material);
  glMaterialfv(GL_FRONT, GL_SPECULAR, material);
  glMaterialf(GL_FRONT, GL_SHININESS, 10);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
}

void DrawBoard(CBoard& board) {
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      const CCell& cell = board.m_rows[r][c];
      const CTransform& t = cell.m_tile;
      glPushMatrix();
      glTranslatef(t.m_x, t.m_y, t.m_z);
      glRotatef(t.m_rotX, 1, 0, 0);
      glRotatef(t.m_rotY, 0, 1, 0);
      glRotatef(t.m_rotZ, 0, 0, 1);
      glColor3fv(cell.m_tileColour);
      glCallList(1);
      glLineWidth(1);
      glColor3fv(g_outlineColour);
      glCallList(2);
      glPopMatrix();
      const CTransform& p = cell.m_piece.m_transform;
      glPushMatrix();
      glTranslatef(p.m_x, p.m_y, p.m_z);
      glRotatef(p.m_rotX, 1, 0, 0);
      glRotatef(p.m_rotZ, 0, 0, 1);
      glRotatef(p.m_rotY, 0, 1, 0);
      glColor3fv(cell.m_piece.m_colour);
      glCallList(3);
      glPopMatrix();
    }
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
  const bool board = argc > 1 && std::strcmp(argv[1], "board") == 0;
  const bool lit = argc > 1 && std::strcmp(argv[1], "lit") == 0;
  if (argc < 2 || (!board && !lit && std::strcmp(argv[1], "clear") != 0)) {
    std::fprintf(stderr, "usage: %s clear|lit|board [frames] [warm-up frames]\n", argv[0]);
    return 2;
  }
  const long frames = argc > 2 ? std::atol(argv[2]) : 2000;
  const long warmup = argc > 3 ? std::atol(argv[3]) : 100;
  const char* t0env = std::getenv("TESSAROK_BENCH_T0");
  const double t0 = t0env ? std::atof(t0env) : 0;

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("Tessarok bare GL", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 600, SDL_WINDOW_OPENGL);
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
  SetGameState();

  if (board) {
    g_game.m_board.Layout(nullptr);
    bench::FillFull(g_game.m_board);
    g_game.BuildDisplayLists();
  }

  double start = 0;
  bool quit = false;
  for (long n = 1; !quit; ++n) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const CTransform& cam = g_game.m_camera;
    glTranslatef(cam.m_x, cam.m_y, cam.m_z);
    glRotatef(cam.m_rotX, 1, 0, 0);
    glRotatef(cam.m_rotY, 0, 1, 0);
    glRotatef(cam.m_rotZ, 0, 0, 1);
    if (board) DrawBoard(g_game.m_board);
    if (lit) DrawLitTriangle();
    SDL_GL_SwapWindow(window);
    if (n == 1 && t0 > 0) {
      std::printf("first_frame_ms %.1f\n", (NowNs() - t0) / 1e6);
      std::fflush(stdout);
    }
    if (n == warmup) start = NowNs();
    if (frames > 0 && n == warmup + frames) {
      const double seconds = (NowNs() - start) / 1e9;
      std::printf("fps %.1f\nframes %ld seconds %.3f\n", static_cast<double>(frames) / seconds, frames, seconds);
      break;
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
