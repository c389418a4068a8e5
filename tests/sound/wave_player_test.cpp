// The wave player on SDL's own audio: the dummy driver, and the disk driver
// where the samples that reach the device must be compared.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio_probe.h"
#include "sound/sound_player.h"

namespace {

void Put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit PCM wave file; samples interleaved by channel.
std::string PcmWave(const std::vector<std::int16_t>& samples, std::uint32_t rate = 22050,
                    std::uint16_t channels = 1) {
  const std::uint32_t bytes = static_cast<std::uint32_t>(2 * samples.size());
  std::string b = "RIFF";
  Put(b, 36 + bytes, 4);
  b += "WAVEfmt ";
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * 2 * channels, 4);
  Put(b, 2 * channels, 2);
  Put(b, 16, 2);
  b += "data";
  Put(b, bytes, 4);
  for (std::int16_t v : samples) Put(b, static_cast<std::uint16_t>(v), 2);
  return b;
}

// A quiet sine long enough to be still sounding whenever the test looks.
std::string SineWave(double seconds, double hz, std::uint32_t rate = 22050, std::uint16_t channels = 1) {
  const std::uint32_t n = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < n; ++i)
    samples.insert(samples.end(), channels,
                   static_cast<std::int16_t>(3000 * std::sin(6.2831853 * hz * i / rate)));
  return PcmWave(samples, rate, channels);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ExecutableDir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string path(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Runs each test in a fresh empty working directory.
class WavePlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    char* cwd = getcwd(nullptr, 0);
    m_oldCwd = cwd;
    std::free(cwd);
    char tmpl[] = "/tmp/tessarok-wave-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
  }
  std::string m_oldCwd, m_dir;
};

// The generated cues, found in the build folder where the tests run.
TEST(WavePlayerCues, EveryCuePlaysItsGeneratedFileWithoutComplaint) {
  const struct {
    unsigned cue;
    const char* file;
  } cases[] = {{1, "3.wav"}, {0, "1.wav"}, {2, "2.wav"}, {3, "0.wav"}};
  CSoundPlayer player;
  const int loaded = plat::sdl::LoadedWaveCount();
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    player.Play(c.cue);
    EXPECT_EQ(plat::sdl::WaveChannelFile(), c.file) << "cue " << c.cue;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 4);
}

TEST_F(WavePlayerTest, ACuePlaysAndTheNextCutsItOnTheSameChannel) {
  WriteFile("long-a.wav", SineWave(3.0, 440));
  WriteFile("long-b.wav", SineWave(3.0, 660));
  const int loaded = plat::sdl::LoadedWaveCount();
  plat::PlayWave("long-a.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-a.wav");
  plat::PlayWave("long-b.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-b.wav");
  // Nothing of the first is left queued behind the second.
  const unsigned oneCue = 3 * static_cast<unsigned>(plat::sdl::WaveDeviceBytesPerSecond());
  EXPECT_LE(plat::sdl::WaveQueuedBytes(), oneCue);
  // The same cue again restarts it rather than queueing a second copy.
  plat::PlayWave("long-b.wav");
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-b.wav");
  EXPECT_LE(plat::sdl::WaveQueuedBytes(), oneCue);
  EXPECT_GT(plat::sdl::WaveQueuedBytes(), oneCue / 2);
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 2);
}

TEST_F(WavePlayerTest, EachFileIsReadFromDiskOnlyOnce) {
  WriteFile("kept.wav", SineWave(3.0, 440));
  const int loaded = plat::sdl::LoadedWaveCount();
  plat::PlayWave("kept.wav");
  ASSERT_EQ(std::remove("kept.wav"), 0);
  plat::PlayWave("kept.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "kept.wav");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 1);
}

TEST_F(WavePlayerTest, AFileInAnotherFormatIsConvertedToTheDevicesOnce) {
  // The device takes the format of the first cue; a later cue at twice the
  // rate in stereo must reach it in that format, not as four times the bytes.
  WriteFile("first.wav", SineWave(3.0, 440));
  WriteFile("stereo-44k.wav", SineWave(3.0, 660, 44100, 2));
  plat::PlayWave("first.wav");
  const int perSecond = plat::sdl::WaveDeviceBytesPerSecond();
  ASSERT_GT(perSecond, 0);
  const int loaded = plat::sdl::LoadedWaveCount();
  testing::internal::CaptureStderr();
  plat::PlayWave("stereo-44k.wav");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "stereo-44k.wav");
  EXPECT_EQ(plat::sdl::WaveDeviceBytesPerSecond(), perSecond);
  EXPECT_LE(plat::sdl::WaveQueuedBytes(), 3u * static_cast<unsigned>(perSecond) + 64);
  EXPECT_GT(plat::sdl::WaveQueuedBytes(), 3u * static_cast<unsigned>(perSecond) / 2);
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 1);
}

TEST_F(WavePlayerTest, BrokenOrMissingFilesAreReportedOnceAndOtherwiseIgnored) {
  const std::string riff = SineWave(0.5, 440);
  const struct {
    const char* name;
    bool exists;  // false: no such file anywhere
    std::string bytes;
  } cases[] = {
      {"missing-cue.wav", false, ""},
      {"empty-cue.wav", true, ""},
      {"garbage-cue.wav", true, "\x13\x37 this is not a wave file at all \xff\xfe"},
      {"truncated-cue.wav", true, riff.substr(0, 30)},  // stops inside the format chunk
  };
  const int loaded = plat::sdl::LoadedWaveCount();
  const std::string sounding = plat::sdl::WaveChannelFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.exists) WriteFile(c.name, c.bytes);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) plat::PlayWave(c.name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_NE(err.find(c.name), std::string::npos) << err;
    EXPECT_EQ(plat::sdl::WaveChannelFile(), sounding);
    EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded);
  }
  // The failure is remembered: a file that appears later is not read.
  WriteFile("missing-cue.wav", SineWave(3.0, 440));
  plat::PlayWave("missing-cue.wav");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded);
  // And the player still works for good files.
  WriteFile("good-cue.wav", SineWave(3.0, 440));
  plat::PlayWave("good-cue.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "good-cue.wav");
}

TEST_F(WavePlayerTest, LooksInTheWorkingDirectoryFirstThenBesideTheExecutable) {
  const std::string pid = std::to_string(getpid());
  const std::string onlyBeside = "beside-only-" + pid + ".wav";
  const std::string both = "beside-and-here-" + pid + ".wav";
  const std::string exeDir = ExecutableDir();
  WriteFile(exeDir + "/" + onlyBeside, SineWave(3.0, 440));
  WriteFile(exeDir + "/" + both, SineWave(3.0, 550));
  WriteFile(both, SineWave(3.0, 660));

  plat::PlayWave(onlyBeside.c_str());
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), exeDir + "/" + onlyBeside);
  plat::PlayWave(both.c_str());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), both);

  std::remove((exeDir + "/" + onlyBeside).c_str());
  std::remove((exeDir + "/" + both).c_str());
}

// These run in a child process of their own, so the device state they need
// is not spoilt by the tests above.
class WaveDeviceTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WaveDeviceTest, WithoutAnAudioDeviceNothingPlaysAndOneLineSaysWhy) {
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "nonexistent-driver", 1);
        CSoundPlayer player;
        testing::internal::CaptureStderr();
        for (unsigned cue : {0u, 1u, 2u, 3u, 2u, 0u}) player.Play(cue);
        const std::string err = testing::internal::GetCapturedStderr();
        std::fputs(err.c_str(), stderr);
        const bool ok = CountLines(err) == 1 && !plat::sdl::WaveChannelPlaying() &&
                        plat::sdl::LoadedWaveCount() == 0;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "no audio device");
}

// The disk driver writes what reaches the device to a file; here the file
// is a FIFO the test reads, and the driver waits for nothing but the FIFO
// (no delay per buffer), so the reader sets the pace and no step waits on
// a clock. The device must take the first cue's own format (a rate no
// device picks by itself) and play it unconverted, and a cut must go from
// the first cue's samples straight to the second's, bit for bit, with no
// gap between. Runs in a child process; true when all of that held.
bool CutReachesTheDiskDriverBitExact() {
  char tmpl[] = "/tmp/tessarok-disk-XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  const std::string dir = tmpl;
  const std::string device = dir + "/device.raw";
  if (mkfifo(device.c_str(), 0600) != 0) return false;
  // Open before the device is, so that the driver's open finds a reader.
  const int fifo = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fifo < 0) return false;
  std::signal(SIGPIPE, SIG_IGN);  // the driver writes on after the reader has gone
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", device.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  // No sample is zero, so silence tells where each cue begins and ends. The
  // first is far longer than the FIFO and the driver's buffers hold
  // together: until the test reads, the device can take only its start.
  std::vector<std::int16_t> first, second;
  for (int i = 0; i < 100000; ++i) first.push_back(static_cast<std::int16_t>(1000 + i % 997));
  for (int i = 0; i < 2205; ++i) second.push_back(static_cast<std::int16_t>(-2000 - i % 701));
  WriteFile(dir + "/first.wav", PcmWave(first, 11025));
  WriteFile(dir + "/second.wav", PcmWave(second, 11025));

  plat::PlayWave((dir + "/first.wav").c_str());
  fcntl(fifo, F_SETFL, fcntl(fifo, F_GETFL) & ~O_NONBLOCK);
  // The cut comes once the device has taken some of the first cue: what it
  // took still reaches the FIFO.
  const unsigned whole = static_cast<unsigned>(2 * first.size());
  while (plat::sdl::WaveQueuedBytes() >= whole) std::this_thread::yield();
  plat::PlayWave((dir + "/second.wav").c_str());
  const int perSecond = plat::sdl::WaveDeviceBytesPerSecond();

  // Read until the device has played silence after the second cue (or far
  // more than both cues: then something else is wrong).
  std::vector<std::int16_t> out;
  std::string raw;
  std::size_t played = 0, heard = 0, at = 0, after = 0;
  bool ended = false;
  char chunk[4096];
  while (!ended && raw.size() < 4 * (first.size() + second.size()) + 65536) {
    const ssize_t n = read(fifo, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    raw.append(chunk, static_cast<std::size_t>(n));
    while (out.size() < raw.size() / 2) {
      const std::size_t i = out.size();
      out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                              static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
    // Where each part of the stream ends: leading silence, the first cue's
    // start, the whole second cue, then silence.
    at = 0;
    while (at < out.size() && out[at] == 0) ++at;
    played = 0;
    while (at < out.size() && played < first.size() && out[at] == first[played]) ++at, ++played;
    heard = 0;
    while (at < out.size() && heard < second.size() && out[at] == second[heard]) ++at, ++heard;
    after = at;
    while (after < out.size() && out[after] == 0) ++after;
    ended = heard == second.size() && at < out.size();
  }
  close(fifo);
  SDL_Quit();
  std::system(("rm -rf '" + dir + "'").c_str());

  std::fprintf(stderr, "%d bytes/s, %zu samples: first cue %zu of %zu, then second %zu of %zu, %zu other\n",
               perSecond, out.size(), played, first.size(), heard, second.size(), out.size() - after);
  return perSecond == 11025 * 2 && played > 0 && played < first.size() && heard == second.size() &&
         ended && after == out.size();
}

TEST_F(WaveDeviceTest, ACutReachesTheDeviceBitExactWithNoGapBetweenTheCues) {
  EXPECT_EXIT(std::exit(CutReachesTheDiskDriverBitExact() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(WaveDeviceTest, SurvivesSdlShuttingDownBeneathIt) {
  EXPECT_EXIT(
      {
        CSoundPlayer player;
        player.Play(1);
        SDL_Quit();
        // The next cue opens a fresh device; the exit then closes it cleanly.
        player.Play(1);
        // The wave read before is played again, not read a second time.
        const bool ok = plat::sdl::WaveChannelPlaying() && plat::sdl::WaveChannelFile() == "3.wav" &&
                        plat::sdl::LoadedWaveCount() == 1;
        if (!ok) std::exit(1);
        SDL_Quit();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
