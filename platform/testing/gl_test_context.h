#pragma once

// A real, current OpenGL context on a hidden 640x600 window, for tests and
// tools that draw without going through the game's window code. Needs a
// display (Xvfb in the test suite).
class GlTestContext {
 public:
  GlTestContext(int width = 640, int height = 600);
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  bool Ok() const { return m_ok; }
  const char* Error() const { return m_error; }
  void Swap();

 private:
  void* m_window = nullptr;
  void* m_context = nullptr;
  bool m_ok = false;
  const char* m_error = "";
};
