// Wave cues on SDL2's own audio: one device fed from its queue.
//
// Every file is read once (SDL_LoadWAV) and kept in the device's format. The
// device is opened on the first cue that loads, in that cue's own format, so
// cues play exactly as they were written; a file in another format is
// converted once, when it is loaded. A new cue empties the device's queue
// before it queues itself, which cuts the one still sounding. Whatever goes
// wrong (no device, a missing or broken file) is said once on standard error
// and the game goes on in silence.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio_probe.h"

#ifndef TESSAROK_DATA_DIR
#error "TESSAROK_DATA_DIR must name the installed data folder"
#endif
#ifndef TESSAROK_DATA_FROM_BIN
#error "TESSAROK_DATA_FROM_BIN must name the data folder relative to the installed executable's"
#endif

namespace {

std::string ExecutableDir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  const std::string path(buf, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// ALSA's library reports each step of a device it fails to open on
// standard error itself (eight lines when there is no sound card), before
// SDL hands us the one reason we say. SDL loads the library at run time,
// so it is reached the same way, only when SDL has loaded it, and the game
// does not link it.
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaReports() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
    reinterpret_cast<SetHandler>(set)(IgnoreAlsaReport);
  dlclose(alsa);  // only our own reference: SDL's keeps it loaded
}

// A device buffer of about 23 ms: a cue starts within a frame or two of its
// event, and the device's thread still has time to spare on a busy machine.
Uint16 BufferFrames(int rate) {
  Uint16 frames = 64;
  while (frames < 4096 && frames * 2 <= rate / 43) frames = static_cast<Uint16>(frames * 2);
  return frames;
}

struct Wave {
  bool playable = false;       // false: missing or unplayable, already reported
  std::vector<Uint8> samples;  // in the device's format
  std::string path;
};

class WavePlayer {
 public:
  WavePlayer() = default;
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;
  ~WavePlayer() { CloseDevice(); }

  void Play(const char* name) {
    if (!name || !*name || !AudioUp()) return;
    Wave& wave = Load(name);
    if (!wave.playable || !OpenDevice()) return;
    // Under the device's lock its thread cannot run between the two calls
    // and play a gap of silence where one cue gives way to the next.
    SDL_LockAudioDevice(m_device);
    SDL_ClearQueuedAudio(m_device);
    SDL_QueueAudio(m_device, wave.samples.data(), static_cast<Uint32>(wave.samples.size()));
    SDL_UnlockAudioDevice(m_device);
    m_queued = &wave;
  }

  Uint32 QueuedBytes() const { return DeviceUp() ? SDL_GetQueuedAudioSize(m_device) : 0; }
  std::string QueuedFile() const { return m_queued ? m_queued->path : ""; }
  int LoadedCount() const {
    int n = 0;
    for (const auto& entry : m_waves) n += entry.second.playable;
    return n;
  }
  int DeviceBytesPerSecond() const {
    if (!DeviceUp()) return 0;
    return m_spec.freq * m_spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(m_spec.format) / 8);
  }

 private:
  enum class Audio { Down, Up, Failed };

  bool DeviceUp() const { return m_device != 0 && SDL_WasInit(SDL_INIT_AUDIO); }

  bool AudioUp() {
    if (m_audio == Audio::Failed) return false;
    // SDL_Quit shuts SDL's audio down beneath us and closes our device with
    // it. The kept waves are in the format the next device is opened in.
    if (m_audio == Audio::Up && !SDL_WasInit(SDL_INIT_AUDIO)) {
      m_audio = Audio::Down;
      m_device = 0;
    }
    if (m_audio == Audio::Up) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail();
    // Each time: SDL unloads the library with its audio, and a new load
    // starts with the library's own reporting again.
    SilenceAlsaReports();
    m_audio = Audio::Up;
    return true;
  }

  // The first device takes the format of the first cue that loaded; every
  // later one (after SDL_Quit) the same, since the kept waves are in it.
  bool OpenDevice() {
    if (m_device) return true;
    SDL_AudioSpec want = m_spec;
    want.samples = BufferFrames(want.freq);
    want.callback = nullptr;  // fed from the queue
    SDL_AudioSpec have{};
    // No change allowed: SDL converts for the hardware if it must, and the
    // queue keeps the format the waves were converted to.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_device) return Fail();
    SDL_PauseAudioDevice(m_device, 0);
    return true;
  }

  // Said once; nothing is played or loaded after it.
  bool Fail() {
    std::fprintf(stderr, "tessarok: no audio device, playing without sound: %s\n", SDL_GetError());
    if (m_audio == Audio::Up && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audio = Audio::Failed;
    m_waves.clear();
    m_queued = nullptr;
    return false;
  }

  // The working directory first, then the executable's folder, then the
  // data folder where it lies beside an installed executable (any prefix:
  // an unpacked or relocated tree), then the data folder of the configured
  // prefix: a game started from a desktop menu runs in the home folder and
  // must still find its cues. The first file found is the one used,
  // playable or not.
  Wave& Load(const std::string& name) {
    auto found = m_waves.find(name);
    if (found != m_waves.end()) return found->second;
    Wave& wave = m_waves[name];
    std::vector<std::string> candidates{name};
    if (name.front() != '/') {
      const std::string exeDir = ExecutableDir();
      if (!exeDir.empty()) {
        candidates.push_back(Join(exeDir, name));
        candidates.push_back(Join(Join(exeDir, TESSAROK_DATA_FROM_BIN), name));
      }
      candidates.push_back(Join(TESSAROK_DATA_DIR, name));
    }
    for (const std::string& path : candidates) {
      SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
      if (!file) continue;
      wave.path = path;
      if (!Decode(file, wave))
        std::fprintf(stderr, "tessarok: cannot play sound file %s: %s\n", path.c_str(), SDL_GetError());
      return wave;
    }
    std::string looked;
    for (const std::string& path : candidates) looked += (looked.empty() ? "" : ", ") + path;
    std::fprintf(stderr, "tessarok: sound file %s not found (looked for %s)\n", name.c_str(), looked.c_str());
    return wave;
  }

  // Reads the file (and closes it) into wave.samples in the device's format.
  bool Decode(SDL_RWops* file, Wave& wave) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &length)) return false;
    if (!m_spec.freq) m_spec = spec;  // the first cue sets the device's format
    bool ok = true;
    if (spec.format == m_spec.format && spec.channels == m_spec.channels && spec.freq == m_spec.freq) {
      wave.samples.assign(data, data + length);
    } else {
      ok = Convert(spec, data, length, wave.samples);
    }
    SDL_FreeWAV(data);
    wave.playable = ok;
    return ok;
  }

  bool Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 length, std::vector<Uint8>& out) const {
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, from.channels, from.freq,
                                                 m_spec.format, m_spec.channels, m_spec.freq);
    if (!stream) return false;
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
      out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
      const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
      ok = got >= 0;
      out.resize(ok ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return ok;
  }

  void CloseDevice() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;  // SDL_Quit has closed it already
    if (m_device) SDL_CloseAudioDevice(m_device);
    m_device = 0;
    if (m_audio == Audio::Up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audio = Audio::Down;
  }

  Audio m_audio = Audio::Down;
  SDL_AudioDeviceID m_device = 0;
  SDL_AudioSpec m_spec{};               // the device's format; freq 0 until the first cue loads
  std::map<std::string, Wave> m_waves;  // by the name asked for; failures too
  const Wave* m_queued = nullptr;       // the cue last handed to the queue
};

// Destroyed at exit, after main: closes the device.
WavePlayer& Player() {
  static WavePlayer player;
  return player;
}

}  // namespace

namespace plat {
void PlayWave(const char* fileName) { Player().Play(fileName); }

namespace sdl {
bool WaveChannelPlaying() { return Player().QueuedBytes() > 0; }
std::string WaveChannelFile() { return Player().QueuedFile(); }
unsigned WaveQueuedBytes() { return Player().QueuedBytes(); }
int WaveDeviceBytesPerSecond() { return Player().DeviceBytesPerSecond(); }
int LoadedWaveCount() { return Player().LoadedCount(); }
}  // namespace sdl
}  // namespace plat
