// Play-to-audio latency of a cue through the game's own wave player. SDL's
// disk audio driver writes the device's samples in real time, here into a
// pipe; a reader thread notes when the first non-zero sample of each cue
// comes through. Prints the median and the spread over the plays:
//   cue_latency_ms MEDIAN (min MIN, max MAX, N plays)
// Usage: tessarok_cue_latency [PLAYS] [CUE FILE], run where the cues are
// (the build folder); defaults 40 and 1.wav.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

std::string g_deviceFile;  // the pipe SDL's disk driver writes to

using Fopen = FILE* (*)(const char*, const char*);

// SDL's disk driver writes through stdio, which would hold several device
// buffers back in its own buffer: the device's file is made unbuffered, so
// each buffer reaches the pipe when the driver hands it over, as it would
// reach a sound card.
FILE* Unbuffered(FILE* f, const char* path) {
  if (f && !g_deviceFile.empty() && g_deviceFile == path) setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

Fopen Next(const char* name) { return reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
  static const Fopen real = Next("fopen");
  return Unbuffered(real ? real(path, mode) : nullptr, path);
}
extern "C" FILE* fopen64(const char* path, const char* mode) {
  static const Fopen real = Next("fopen64");
  return Unbuffered(real ? real(path, mode) : nullptr, path);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
  std::mutex lock;
  std::condition_variable arrived;
  Clock::time_point lastSound{};
  bool armed = false;
  Clock::time_point firstSound{};
};

void Read(int fd, Watch& w) {
  std::vector<unsigned char> buf(65536);
  for (;;) {
    const ssize_t n = read(fd, buf.data(), buf.size());
    if (n <= 0) return;
    const auto now = Clock::now();
    if (std::none_of(buf.begin(), buf.begin() + n, [](unsigned char b) { return b != 0; })) continue;
    std::lock_guard<std::mutex> hold(w.lock);
    w.lastSound = now;
    if (w.armed) {
      w.armed = false;
      w.firstSound = now;
      w.arrived.notify_all();
    }
  }
}

// Until the device has been silent for a while, so the next cue starts
// from silence.
void WaitForSilence(Watch& w) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> hold(w.lock);
    if (Clock::now() - w.lastSound > std::chrono::milliseconds(150)) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const char* cue = argc > 2 ? argv[2] : "1.wav";
  char tmpl[] = "/tmp/tessarok-latency-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string fifo = std::string(tmpl) + "/device.raw";
  if (mkfifo(fifo.c_str(), 0600) != 0) return 1;
  g_deviceFile = fifo;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);

  Watch watch;
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);  // until the device opens it
    if (fd >= 0) {
      Read(fd, watch);
      close(fd);
    }
  });

  // The first cue opens the device and loads the file: not counted.
  plat::PlayWave(cue);
  WaitForSilence(watch);
  std::vector<double> ms;
  // Each play at another moment of the device's period: a fixed sequence
  // of pauses from 0 to 50 ms, so every run samples the same phases.
  unsigned seed = 12345;
  for (int i = 0; i < plays; ++i) {
    seed = seed * 1664525u + 1013904223u;
    std::this_thread::sleep_for(std::chrono::microseconds((seed >> 8) % 50000));
    std::unique_lock<std::mutex> hold(watch.lock);
    watch.armed = true;
    const auto start = Clock::now();
    hold.unlock();
    plat::PlayWave(cue);
    hold.lock();
    if (!watch.arrived.wait_for(hold, std::chrono::seconds(2), [&] { return !watch.armed; })) {
      std::fprintf(stderr, "no sound came through for %s\n", cue);
      std::_Exit(1);
    }
    ms.push_back(std::chrono::duration<double, std::milli>(watch.firstSound - start).count());
    hold.unlock();
    WaitForSilence(watch);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("cue_latency_ms %.1f (min %.1f, max %.1f, %d plays)\n", ms[ms.size() / 2], ms.front(),
              ms.back(), plays);
  std::fflush(stdout);
  unlink(fifo.c_str());
  rmdir(tmpl);
  // The device's thread still writes into the pipe; leave without closing it.
  std::_Exit(0);
}
