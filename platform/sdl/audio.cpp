// Wave cues on SDL2_mixer.
//
// The device is opened on the first cue, every file is loaded once and kept,
// and all cues share one mixer channel so that a new cue cuts the one still
// sounding. Whatever goes wrong (no device, a missing or broken file) is said
// once on standard error and the game goes on in silence.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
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

namespace {

constexpr int kCueChannel = 0;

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

struct Wave {
  Mix_Chunk* chunk = nullptr;  // nullptr: missing or unplayable, already reported
  std::string path;
};

class WavePlayer {
 public:
  WavePlayer() = default;
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;
  ~WavePlayer() { Close(); }

  void Play(const char* name) {
    if (!name || !*name || !OpenDevice()) return;
    Wave& wave = Load(name);
    if (!wave.chunk) return;
    // Starting a chunk on a busy channel halts what was playing there.
    Mix_PlayChannel(kCueChannel, wave.chunk, 0);
  }

  bool ChannelPlaying() const { return m_device == Device::Open && Mix_Playing(kCueChannel) != 0; }
  // Asks the mixer, not our own notes, which chunk the channel holds.
  std::string ChannelFile() const {
    if (m_device != Device::Open) return "";
    const Mix_Chunk* chunk = Mix_GetChunk(kCueChannel);
    for (const auto& entry : m_waves)
      if (chunk && entry.second.chunk == chunk) return entry.second.path;
    return "";
  }
  int LoadedCount() const {
    int n = 0;
    for (const auto& entry : m_waves) n += entry.second.chunk != nullptr;
    return n;
  }

 private:
  enum class Device { Closed, Open, Failed };

  bool OpenDevice() {
    if (m_device == Device::Open) {
      if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
      // SDL's audio was shut down beneath us (SDL_Quit); the kept chunks
      // were converted for that device, so start over with a fresh one.
      Close();
    }
    if (m_device == Device::Failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "tessarok: no audio device, playing without sound: %s\n", SDL_GetError());
      m_device = Device::Failed;
      return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      std::fprintf(stderr, "tessarok: no audio device, playing without sound: %s\n", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      m_device = Device::Failed;
      return false;
    }
    Mix_AllocateChannels(1);
    m_device = Device::Open;
    return true;
  }

  // The working directory first, then the executable's folder, then the
  // installed data folder: a game started from a desktop menu runs in the
  // home folder and must still find its cues. The first file found is the
  // one used, playable or not.
  Wave& Load(const std::string& name) {
    auto found = m_waves.find(name);
    if (found != m_waves.end()) return found->second;
    Wave& wave = m_waves[name];
    std::vector<std::string> candidates{name};
    if (name.front() != '/') {
      const std::string exeDir = ExecutableDir();
      if (!exeDir.empty()) candidates.push_back(Join(exeDir, name));
      candidates.push_back(Join(TESSAROK_DATA_DIR, name));
    }
    for (const std::string& path : candidates) {
      SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
      if (!file) continue;
      wave.path = path;
      wave.chunk = Mix_LoadWAV_RW(file, 1);
      if (!wave.chunk)
        std::fprintf(stderr, "tessarok: cannot play sound file %s: %s\n", path.c_str(), Mix_GetError());
      return wave;
    }
    std::string looked;
    for (const std::string& path : candidates) looked += (looked.empty() ? "" : ", ") + path;
    std::fprintf(stderr, "tessarok: sound file %s not found (looked for %s)\n", name.c_str(), looked.c_str());
    return wave;
  }

  void Close() {
    if (m_device != Device::Open) return;
    Mix_HaltChannel(-1);
    for (auto& entry : m_waves)
      if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    m_waves.clear();
    Mix_CloseAudio();
    // Only give back our own hold on the subsystem; after SDL_Quit there is none.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = Device::Closed;
  }

  Device m_device = Device::Closed;
  std::map<std::string, Wave> m_waves;  // by the name asked for; failures too
};

// Destroyed at exit, after main: frees the chunks and closes the device.
WavePlayer& Player() {
  static WavePlayer player;
  return player;
}

}  // namespace

namespace plat {
void PlayWave(const char* fileName) { Player().Play(fileName); }

namespace sdl {
bool WaveChannelPlaying() { return Player().ChannelPlaying(); }
std::string WaveChannelFile() { return Player().ChannelFile(); }
int LoadedWaveCount() { return Player().LoadedCount(); }
}  // namespace sdl
}  // namespace plat
