/* An X server that accepts connections and never says a word, as a hung
 * server or a stale forwarded display does: mute_x_server FIRST LAST.
 * It claims the first display number from FIRST to LAST that no server
 * holds, the way X servers claim one (an exclusive /tmp/.X<n>-lock), listens
 * on its socket, prints the number and runs until SIGTERM, when it prints
 * how many connections it accepted and gives the number back. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static volatile sig_atomic_t g_stop;
static void Stop(int sig) { (void)sig; g_stop = 1; }

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s FIRST LAST\n", argv[0]);
    return 2;
  }
  const int first = atoi(argv[1]), last = atoi(argv[2]);
  char lock[64], path[108];
  int number = -1;
  mkdir("/tmp/.X11-unix", 01777);
  for (int n = first; n <= last && number < 0; ++n) {
    snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
    snprintf(path, sizeof path, "/tmp/.X11-unix/X%d", n);
    const int fd = open(lock, O_WRONLY | O_CREAT | O_EXCL, 0444);
    if (fd < 0) continue;
    if (access(path, F_OK) == 0) {  /* a server without a lock file: not ours to take */
      close(fd);
      unlink(lock);
      continue;
    }
    dprintf(fd, "%10ld\n", (long)getpid());
    close(fd);
    number = n;
  }
  if (number < 0) {
    fprintf(stderr, "mute_x_server: no free display number from %d to %d\n", first, last);
    return 1;
  }
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un address;
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  if (listener < 0 || bind(listener, (struct sockaddr *)&address, sizeof address) != 0 || listen(listener, 16) != 0) {
    fprintf(stderr, "mute_x_server: cannot listen on %s: %s\n", path, strerror(errno));
    unlink(lock);
    return 1;
  }
  struct sigaction stop;
  memset(&stop, 0, sizeof stop);
  stop.sa_handler = Stop;
  sigaction(SIGTERM, &stop, NULL);
  sigaction(SIGINT, &stop, NULL);
  printf("%d\n", number);
  fflush(stdout);
  int accepted = 0;
  while (!g_stop) {
    const int c = accept(listener, NULL, NULL);
    if (c >= 0) ++accepted;  /* kept open and never answered */
  }
  printf("accepted %d\n", accepted);
  fflush(stdout);
  unlink(path);
  unlink(lock);
  return 0;
}
