/*
 * Changes a sound's pitch and length by stepping through the input at a fractional rate and
 * blending neighbouring frames.
 */
#include "engine/audio/resample.h"

#include <cmath>

namespace zz {

std::vector<int16_t> ResampleS16(const int16_t* samples, size_t frames, int channels, double rate) {
  std::vector<int16_t> out;
  if (!samples || frames == 0 || channels <= 0 || !(rate > 0.0) || !std::isfinite(rate)) return out;
  const size_t ch = static_cast<size_t>(channels);
  if (rate == 1.0) return std::vector<int16_t>(samples, samples + frames * ch);
  const size_t outFrames = static_cast<size_t>(std::ceil(static_cast<double>(frames) / rate));
  out.resize(outFrames * ch);
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = static_cast<double>(f) * rate;
    size_t i = static_cast<size_t>(pos);
    if (i >= frames) i = frames - 1;
    // The last frame has no successor, so it blends with itself: 4 frames at rate 0.5 give 8, and
    // output frame 7, at position 3.5, repeats input frame 3.
    size_t j = i + 1 < frames ? i + 1 : i;
    double t = pos - static_cast<double>(i);
    if (t > 1.0) t = 1.0;
    for (size_t c = 0; c < ch; ++c) {
      double a = samples[i * ch + c];
      double b = samples[j * ch + c];
      out[f * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace zz
