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

static void ReadAhead(const char *dir) {
  char path[PATH_MAX], text[32];
  PathOf(path, sizeof path, dir, "clock");
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return;
  text[n] = '\0';
  char *end;
  long ahead = strtol(text, &end, 10);
  if (end != text && ahead > g_ahead) g_ahead = ahead;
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
  char path[PATH_MAX], text[32];
  PathOf(path, sizeof path, dir, "refresh");
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return;
  text[n] = '\0';
  const long hz = strtol(text, NULL, 10);
  if (hz <= 0) return;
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
  if (real) real(window);
  ++g_swaps;
  static const char *dir;
  if (!dir) dir = getenv("TESSAROK_GAME_PROBE_DIR");
  if (!dir || !*dir) return;
  const char *vsync = Vsync();
  if (vsync && g_interval == 1 && strcmp(vsync, "ignored") != 0) WaitForRefresh(dir);
  ReadAhead(dir);
  Report(dir);
}
