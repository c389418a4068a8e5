// The generated cue files, as the build leaves them beside the executable
// (the tests run in the build folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The zero defaults matter: when Read gives up early, the caller's format, channel and rate checks
// then fail instead of comparing garbage.
struct Wave {
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0, byteRate = 0;
  std::vector<std::int16_t> samples;
};

// Builds a little-endian number from its last byte down, so bytes 22 56 (hex) give 0x5622, or
// 22050. The cast to unsigned char stops bytes above 0x7F from sign-extending over the rest. There
// is no bounds check; the caller must know that at + bytes lies inside b.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Walks the RIFF chunks; fails the test on anything a strict reader would refuse.
Wave Read(const std::string& path) {
  Wave w;
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(b.size(), 44u) << path;
  // EXPECT only records a failure, so this return is what keeps the header reads below in range.
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << "RIFF size";
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  bool sawFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    EXPECT_LE(at + 8 + size, b.size()) << id << " chunk overruns the file";
    // Leaving here keeps the sample loop from reading past the end of b when a chunk claims too
    // many bytes.
    if (at + 8 + size > b.size()) break;
    if (id == "fmt ") {
      EXPECT_GE(size, 16u);
      w.format = static_cast<std::uint16_t>(Le(b, at + 8, 2));
      w.channels = static_cast<std::uint16_t>(Le(b, at + 10, 2));
      w.rate = Le(b, at + 12, 4);
      w.byteRate = Le(b, at + 16, 4);
      w.blockAlign = static_cast<std::uint16_t>(Le(b, at + 20, 2));
      w.bits = static_cast<std::uint16_t>(Le(b, at + 22, 2));
      sawFormat = true;
    } else if (id == "data") {
      EXPECT_TRUE(sawFormat) << "data before fmt";
      // The bound i + 1 < size leaves out an odd last byte, which is only half a sample.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
    }
    // RIFF pads odd chunks to an even length without counting the pad byte: a size of 5 advances 8
    // + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(CueFiles, AreShortDistinctUnclippedPcmWaves) {
  std::vector<std::vector<std::int16_t>> seen;
  for (const char* name : {"0.wav", "1.wav", "2.wav", "3.wav"}) {
    SCOPED_TRACE(name);
    const Wave w = Read(name);
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, w.rate * 2);
    // ASSERT rather than EXPECT, as the mean and front() and back() below need at least one
    // sample.
    ASSERT_FALSE(w.samples.empty());

    // Samples equal frames only because the cue is mono; with two channels this would double the
    // length.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 0.8);

    int peak = 0;
    double energy = 0;
    for (std::int16_t s : w.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(energy / static_cast<double>(w.samples.size()));
    // A sample of -32768 counts as 32768 here, so both ends of the range fail.
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 8000) << "barely audible";
    // Averaged over the whole cue, so one loud click cannot pass: a single 20000 among 2205 zeros
    // gives about 426.
    EXPECT_GT(rms, 1000.0) << "mostly silence";
    // Starts and ends at rest, so it neither clicks on nor when cut off.
    EXPECT_LT(std::abs(w.samples.front()), 300);
    EXPECT_LT(std::abs(w.samples.back()), 300);

    // Only earlier cues are in seen, so each pair is compared once.
    for (const auto& other : seen) EXPECT_NE(w.samples, other) << "same sound twice";
    seen.push_back(w.samples);
  }
}

}  // namespace
