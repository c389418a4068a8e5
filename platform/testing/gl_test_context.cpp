/*
 * Creates a hidden window with an OpenGL context current on the constructing thread, storing the
 * handles and setting Ok() only once every step has succeeded; a failed step leaves the handles
 * null and SDL's message in Error().
 */
#include "platform/testing/gl_test_context.h"

#include <SDL2/SDL.h>

GlTestContext::GlTestContext(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m_error = SDL_GetError();
    return;
  }
  // SDL applies these attributes when it creates the window, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("gl-test", 0, 0, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    m_error = SDL_GetError();
    return;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
    m_error = SDL_GetError();
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return;
  }
  m_window = window;
  m_context = context;
  m_ok = true;
}

GlTestContext::~GlTestContext() {
  if (m_context) {
    // Unbinds the context first, so it is not current when deleted.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  }
  if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestContext::Swap() {
  if (m_window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}
