/* Preloaded into the game under test (LD_PRELOAD), so that a run can wait
 * for frames the game has really drawn instead of sleeping, and can move the
 * game's clock ahead instead of waiting out the whole seconds that space the
 * toggle keys. The game binary itself carries nothing for either.
 *
 * TESSAROK_GAME_PROBE_DIR names a folder the run owns; without it the probe
 * only passes calls through.
 *   frames  written after every buffer swap: "SWAPS AHEAD US\n", the swaps
 *           so far, the seconds the game's clock is ahead of the real one,
 *           and when the last swap returned, in microseconds of the real
 *           CLOCK_MONOTONIC (the clock of bash's EPOCHREALTIME is another).
 *           It is replaced whole (by rename), so a reader never sees half.
 *   clock   read at every swap: the seconds the game's CLOCK_MONOTONIC
 *           should be ahead of the real one. It only ever moves forward, so
 *           the game's clock never runs back; every clock read after the
 *           swap whose line in "frames" gives it sees it.
 * Only the game's main thread sees the moved clock: its audio and GL driver
 * threads keep the real one for their own timed waits.
 *
 *   driver  written at the first swap: the video driver SDL runs on.
 *   dump    read at every swap: a file name; the frame about to be swapped
 *           (the back buffer, what the game drew at its drawable's own size)
 *           is written there as a binary PPM, and the request removed.
 *
 * TESSAROK_GAME_PROBE_TIME, when set to a number of seconds, is what the
 * calendar clock (time()) says all the run long: the game seeds its random
 * numbers from it, so a run that pins it gets the same pieces every time.
 *
 * TESSAROK_GAME_PROBE_VSYNC stands in for a driver that grants vsync, which
 * no server here does: every swap interval the game asks for is granted,
 * and with an interval of 1 ("wait") each swap returns at the next refresh
 * of a display whose rate, in hertz, the run writes to "refresh" in the
 * folder (read at every swap, so a run can change it with the mode);
 * "ignored" grants the interval and never waits, as drivers whose settings
 * override vsync do. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

struct SDL_Window;

typedef int (*ClockFn)(clockid_t, struct timespec *);
typedef void (*SwapFn)(struct SDL_Window *);
typedef time_t (*TimeFn)(time_t *);
typedef int (*IntervalFn)(int);

static long g_swaps;
static int g_interval;
static volatile long g_ahead;

static int OnMainThread(void) {
  static __thread int known, isMain;
  if (!known) {
    isMain = syscall(SYS_gettid) == getpid();
    known = 1;
  }
  return isMain;
}

int clock_gettime(clockid_t id, struct timespec *ts) {
  static ClockFn real;
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "clock_gettime");
  int rc = real ? real(id, ts) : (int)syscall(SYS_clock_gettime, id, ts);
  if (rc == 0 && id == CLOCK_MONOTONIC && OnMainThread()) ts->tv_sec += g_ahead;
  return rc;
}

time_t time(time_t *out) {
  const char *text = getenv("TESSAROK_GAME_PROBE_TIME");
  char *end = NULL;
  const long long pinned = text && *text ? strtoll(text, &end, 10) : 0;
  if (!end || *end != '\0') {
    static TimeFn real;
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "time");
    if (real) return real(out);
  }
  if (out) *out = (time_t)pinned;
  return (time_t)pinned;
}

static void PathOf(char *path, size_t size, const char *dir, const char *name) {
  snprintf(path, size, "%s/%s", dir, name);
}

/* The start of the file `path`, up to size - 1 bytes, as a string in text:
 * its length, or -1 where there is no such file (yet). */
static ssize_t ReadText(const char *path, char *text, size_t size) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  ssize_t n = read(fd, text, size - 1);
  close(fd);
  if (n < 0) n = 0;
  text[n] = '\0';
  return n;
}

/* The number at the start of the folder's file `name`; false where there is
 * none (no such file yet, or no number in it). */
static int ReadNumber(const char *dir, const char *name, long *value) {
  char path[PATH_MAX], text[32];
  PathOf(path, sizeof path, dir, name);
  if (ReadText(path, text, sizeof text) <= 0) return 0;
  char *end;
  *value = strtol(text, &end, 10);
  return end != text;
}

static void ReadAhead(const char *dir) {
  long ahead;
  if (ReadNumber(dir, "clock", &ahead) && ahead > g_ahead) g_ahead = ahead;
}

static void Report(const char *dir) {
  char path[PATH_MAX], fresh[PATH_MAX], text[96];
  PathOf(path, sizeof path, dir, "frames");
  PathOf(fresh, sizeof fresh, dir, "frames.new");
  struct timespec now;
  syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
  long long us = (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
  int len = snprintf(text, sizeof text, "%ld %ld %lld\n", g_swaps, g_ahead, us);
  int fd = open(fresh, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  int whole = write(fd, text, (size_t)len) == len;
  close(fd);
  if (whole) rename(fresh, path);
}

/* The calls are found in the game's own libraries: the probe links none, so
 * that it changes nothing of what the game loads. */
typedef void (*DrawableSizeFn)(struct SDL_Window *, int *, int *);
typedef void (*PixelStoreFn)(unsigned, int);
typedef void (*ReadBufferFn)(unsigned);
typedef void (*ReadPixelsFn)(int, int, int, int, unsigned, unsigned, void *);
enum { kGlBack = 0x0405, kGlPackAlignment = 0x0D05, kGlRgb = 0x1907, kGlUnsignedByte = 0x1401 };

static void DumpFrame(struct SDL_Window *window, const char *path) {
  DrawableSizeFn size;
  PixelStoreFn pixelStore;
  ReadBufferFn readBuffer;
  ReadPixelsFn readPixels;
  *(void **)&size = dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
  *(void **)&pixelStore = dlsym(RTLD_DEFAULT, "glPixelStorei");
  *(void **)&readBuffer = dlsym(RTLD_DEFAULT, "glReadBuffer");
  *(void **)&readPixels = dlsym(RTLD_DEFAULT, "glReadPixels");
  if (!size || !pixelStore || !readBuffer || !readPixels) return;
  int width = 0, height = 0;
  size(window, &width, &height);
  if (width <= 0 || height <= 0) return;
  const size_t row = (size_t)width * 3;
  unsigned char *rgb = malloc(row * (size_t)height);
  if (!rgb) return;
  pixelStore(kGlPackAlignment, 1);
  readBuffer(kGlBack);
  readPixels(0, 0, width, height, kGlRgb, kGlUnsignedByte, rgb);
  char fresh[PATH_MAX + 8];
  snprintf(fresh, sizeof fresh, "%s.new", path);
  FILE *out = fopen(fresh, "wb");
  if (out) {
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y) fwrite(rgb + row * (size_t)y, 1, row, out);
    if (fclose(out) == 0) rename(fresh, path);
  }
  free(rgb);
}

static void ReportDriver(const char *dir) {
  typedef const char *(*DriverFn)(void);
  DriverFn driver;
  *(void **)&driver = dlsym(RTLD_DEFAULT, "SDL_GetCurrentVideoDriver");
  const char *name = driver ? driver() : NULL;
  char path[PATH_MAX];
  PathOf(path, sizeof path, dir, "driver");
  FILE *out = fopen(path, "w");
  if (!out) return;
  fprintf(out, "%s\n", name ? name : "");
  fclose(out);
}

static void DumpIfAsked(struct SDL_Window *window, const char *dir) {
  char request[PATH_MAX], path[PATH_MAX];
  PathOf(request, sizeof request, dir, "dump");
  const ssize_t n = ReadText(request, path, sizeof path);
  if (n < 0) return;
  unlink(request);
  if (n == 0) return;
  path[strcspn(path, "\n")] = '\0';
  DumpFrame(window, path);
}

static const char *Vsync(void) {
  const char *v = getenv("TESSAROK_GAME_PROBE_VSYNC");
  return v && *v ? v : NULL;
}

int SDL_GL_SetSwapInterval(int interval) {
  static IntervalFn real;
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_GL_SetSwapInterval");
  const int rc = real ? real(interval) : -1;
  if (!Vsync()) return rc;
  g_interval = interval;
  return 0;
}

/* Until the next refresh of the display "refresh" names, on the real clock. */
static void WaitForRefresh(const char *dir) {
  long hz;
  if (!ReadNumber(dir, "refresh", &hz) || hz <= 0) return;
  const long long period = 1000000000LL / hz;
  struct timespec now;
  syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
  const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
  const long long next = (ns / period + 1) * period;
  const struct timespec until = {(time_t)(next / 1000000000LL), (long)(next % 1000000000LL)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
  }
}

void SDL_GL_SwapWindow(struct SDL_Window *window) {
  static SwapFn real;
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  static const char *dir;
  if (!dir) dir = getenv("TESSAROK_GAME_PROBE_DIR");
  if (dir && *dir) DumpIfAsked(window, dir);
  if (real) real(window);
  ++g_swaps;
  if (!dir || !*dir) return;
  if (g_swaps == 1) ReportDriver(dir);
  const char *vsync = Vsync();
  if (vsync && g_interval == 1 && strcmp(vsync, "ignored") != 0) WaitForRefresh(dir);
  ReadAhead(dir);
  Report(dir);
}
