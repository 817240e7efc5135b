#pragma once

// Measures of a clip shared by the mastering step and the tests over the shipped clips, so both
// agree on what "loud", "silent" and "bright" mean.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace soundgen::analysis {

inline float Db(double power) { return static_cast<float>(10.0 * std::log10(std::max(power, 1e-20))); }

// Power of consecutive blocks of `block` samples.
inline std::vector<double> BlockPowers(const std::vector<float>& s, size_t block) {
  std::vector<double> powers;
  for (size_t start = 0; start + block <= s.size(); start += block) {
    double sum = 0.0;
    for (size_t i = start; i < start + block; ++i) sum += static_cast<double>(s[i]) * s[i];
    powers.push_back(sum / static_cast<double>(block));
  }
  return powers;
}

// Loudness in dBFS: the mean power of the 10 ms blocks within 20 dB of the loudest, so tails and
// pauses do not make a clip count as quieter than it sounds.
inline float Loudness(const std::vector<float>& s, int rate) {
  const auto powers = BlockPowers(s, static_cast<size_t>(rate / 100));
  if (powers.empty()) return -200.0f;
  const double gate = *std::max_element(powers.begin(), powers.end()) * 0.01;
  double sum = 0.0;
  int n = 0;
  for (double p : powers) {
    if (p >= gate) sum += p, ++n;
  }
  return Db(sum / n);
}

inline float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

inline double Mean(const std::vector<float>& s) {
  double sum = 0.0;
  for (float x : s) sum += x;
  return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

// Level of the last `seconds` against the clip's peak, in dB (very negative: a silent end).
inline float EndLevel(const std::vector<float>& s, int rate, float seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(seconds * static_cast<float>(rate)));
  float tail = 0.0f;
  for (size_t i = s.size() - n; i < s.size(); ++i) tail = std::max(tail, std::fabs(s[i]));
  return Db(static_cast<double>(tail) * tail) - Db(static_cast<double>(Peak(s)) * Peak(s));
}

// Loudness contour in 5 ms blocks, for comparing the shapes of variants.
inline std::vector<double> Contour(const std::vector<float>& s, int rate) {
  auto powers = BlockPowers(s, static_cast<size_t>(rate / 200));
  for (double& p : powers) p = std::sqrt(p);
  return powers;
}

// Correlation of two contours over their common length, the shorter padded with silence to the
// longer: variants of different lengths differ.
inline double ContourCorrelation(std::vector<double> a, std::vector<double> b) {
  const size_t n = std::max(a.size(), b.size());
  a.resize(n, 0.0), b.resize(n, 0.0);
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= static_cast<double>(n), mb /= static_cast<double>(n);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb), aa += (a[i] - ma) * (a[i] - ma), bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(std::max(aa * bb, 1e-30));
}

inline void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979 / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = x[i + k], v = x[i + k + len / 2] * wk;
        x[i + k] = u + v, x[i + k + len / 2] = u - v;
      }
    }
  }
}

// Share of the clip's energy between lo and hi Hz, from windowed 4096-sample frames.
inline double BandShare(const std::vector<float>& s, int rate, float lo, float hi) {
  constexpr size_t N = 4096;
  double band = 0.0, total = 0.0;
  for (size_t start = 0; start < s.size(); start += N / 2) {
    std::vector<std::complex<double>> frame(N);
    for (size_t i = 0; i < N && start + i < s.size(); ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * static_cast<double>(i) / N);
      frame[i] = s[start + i] * hann;
    }
    Fft(frame);
    for (size_t k = 1; k < N / 2; ++k) {
      const double hz = static_cast<double>(k) * rate / N, e = std::norm(frame[k]);
      total += e;
      if (hz >= lo && hz < hi) band += e;
    }
  }
  return total > 0.0 ? band / total : 0.0;
}

}  // namespace soundgen::analysis
