// Synthesises the game's four sound cues as 16-bit PCM mono wave files:
//   0.wav  pieces landing   (a soft low thump)
//   1.wav  a move starts    (a short rising glide)
//   2.wav  a click          (a brief bright tick)
//   3.wav  a match          (a two-note bell chime)
// Usage: make_cues OUTPUT_DIR
//
// Every sound starts from silence and is brought back to silence by its
// envelope, so nothing clicks when a cue starts or is cut off by the next.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Headroom below full scale, so no sample ever reaches the rails.
constexpr double kPeak = 0.7 * 32767.0;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

double Time(std::size_t i) { return static_cast<double>(i) / kRate; }

// Raised-cosine attack, exponential decay, and a raised-cosine release over
// the last `release` seconds that ends exactly at zero.
void ApplyEnvelope(Samples& s, double attack, double decay, double release) {
  const double length = Time(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Time(i);
    double gain = std::exp(-t / decay);
    if (t < attack) gain *= 0.5 - 0.5 * std::cos(kPi * t / attack);
    const double left = length - t;
    if (left < release) gain *= 0.5 - 0.5 * std::cos(kPi * left / release);
    s[i] *= gain;
  }
}

// Adds a partial whose frequency glides exponentially from f0 to f1 over
// the whole sound, starting at `start` seconds with its own decay.
void AddPartial(Samples& s, double start, double f0, double f1, double amplitude, double decay) {
  const double length = Time(s.size());
  double phase = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Time(i);
    if (t < start) continue;
    const double f = f0 * std::pow(f1 / f0, t / length);
    s[i] += amplitude * std::exp(-(t - start) / decay) * std::sin(phase);
    phase += 2.0 * kPi * f / kRate;
  }
}

void Normalise(Samples& s) {
  double peak = 0.0;
  for (double v : s) peak = std::fmax(peak, std::fabs(v));
  if (peak > 0.0)
    for (double& v : s) v *= kPeak / peak;
}

Samples Landing() {
  Samples s = Silence(0.30);
  AddPartial(s, 0.0, 180.0, 90.0, 1.0, 0.08);
  AddPartial(s, 0.0, 360.0, 180.0, 0.25, 0.04);
  // A little low-passed noise gives the thump its body. A fixed generator
  // keeps the file the same on every build.
  std::uint32_t seed = 12345;
  double low = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    low += 0.08 * (noise - low);
    s[i] += 0.8 * low * std::exp(-Time(i) / 0.025);
  }
  ApplyEnvelope(s, 0.004, 1.0, 0.03);
  return s;
}

Samples MoveStart() {
  Samples s = Silence(0.22);
  AddPartial(s, 0.0, 520.0, 880.0, 1.0, 1.0);
  AddPartial(s, 0.0, 1040.0, 1760.0, 0.2, 1.0);
  ApplyEnvelope(s, 0.010, 0.09, 0.04);
  return s;
}

Samples Click() {
  Samples s = Silence(0.10);
  AddPartial(s, 0.0, 2000.0, 1900.0, 1.0, 1.0);
  AddPartial(s, 0.0, 3100.0, 3000.0, 0.35, 1.0);
  ApplyEnvelope(s, 0.0015, 0.015, 0.02);
  return s;
}

Samples Chime() {
  Samples s = Silence(0.60);
  // Two bell notes a fifth apart; the second enters a moment later. The
  // 2.76 partial is what makes a struck bar sound like a bell.
  const double notes[][2] = {{1046.5, 0.0}, {1568.0, 0.08}};
  for (const auto& note : notes) {
    AddPartial(s, note[1], note[0], note[0], 1.0, 0.22);
    AddPartial(s, note[1], note[0] * 2.76, note[0] * 2.76, 0.18, 0.06);
  }
  ApplyEnvelope(s, 0.003, 1.0, 0.08);
  return s;
}

void Put16(std::FILE* f, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

void Put32(std::FILE* f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWave(const std::string& path, Samples s) {
  Normalise(s);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);         // format chunk size
  Put16(f, 1);          // PCM
  Put16(f, 1);          // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);  // bytes per second
  Put16(f, 2);          // bytes per frame
  Put16(f, 16);         // bits per sample
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (double v : s) Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    Samples (*make)();
  } cues[] = {{"0.wav", Landing}, {"1.wav", MoveStart}, {"2.wav", Click}, {"3.wav", Chime}};
  for (const auto& cue : cues) {
    const std::string path = dir + "/" + cue.name;
    if (!WriteWave(path, cue.make())) {
      std::fprintf(stderr, "make_cues: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
