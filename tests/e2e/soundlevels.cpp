// Reads raw 16-bit stereo samples (what SDL's disk audio driver writes) and prints
// "FRAMES LEFT RIGHT PEAKLEFT PEAKRIGHT": the number of stereo samples, each channel's mean
// square, and each channel's largest magnitude.
// Usage: soundlevels FILE
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundlevels FILE\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::perror(argv[1]);
    return 1;
  }
  long long frames = 0;
  double energy[2] = {0.0, 0.0};
  int peak[2] = {0, 0};
  std::int16_t sample[2];
  while (std::fread(sample, sizeof sample, 1, in) == 1) {
    ++frames;
    for (int c = 0; c < 2; ++c) {
      energy[c] += static_cast<double>(sample[c]) * sample[c];
      if (std::abs(sample[c]) > peak[c]) peak[c] = std::abs(sample[c]);
    }
  }
  std::fclose(in);
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  std::printf("%lld %.0f %.0f %d %d\n", frames, energy[0] / n, energy[1] / n, peak[0], peak[1]);
  return 0;
}
