/* Presses keys by X key code through XTEST, in the keyboard group the
 * server is in, as a keyboard does. xdotool locks each key's own group
 * around the keys it sends (and back after), so with it the server never
 * stays in a group that a key such as Caps Lock switched to, and every key
 * it sends reads as group 1.
 *
 * Usage: xtest_keys STEP...   STEP: CODE (press and release), +CODE
 * (press), -CODE (release).
 *
 * libXtst is taken at run time: xdotool brings the library, and its
 * headers are needed for nothing else. */
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef int (*FakeKeyFn)(Display *, unsigned int, Bool, unsigned long);

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s [+|-]KEYCODE...\n", argv[0]);
    return 2;
  }
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "xtest_keys: cannot open display\n");
    return 1;
  }
  void *lib = dlopen("libXtst.so.6", RTLD_NOW);
  FakeKeyFn fake = NULL;
  if (lib) *(void **)&fake = dlsym(lib, "XTestFakeKeyEvent");
  if (!fake) {
    fprintf(stderr, "xtest_keys: no XTEST library: %s\n", dlerror());
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const char *step = argv[i];
    const int press = step[0] != '-', release = step[0] != '+';
    char *end = NULL;
    long code = strtol(step + (step[0] == '+' || step[0] == '-'), &end, 10);
    if (!end || *end || code < 8 || code > 255) {
      fprintf(stderr, "xtest_keys: not a key code: %s\n", step);
      return 2;
    }
    /* Each event reaches the server before the next is made, so a group
       switch acts before the key after it. */
    if (press) fake(dpy, (unsigned)code, True, CurrentTime);
    XSync(dpy, False);
    if (release) fake(dpy, (unsigned)code, False, CurrentTime);
    XSync(dpy, False);
  }
  XCloseDisplay(dpy);
  return 0;
}
