#pragma once
// Pitch by resampling: a sound played at rate r takes 1/r of the time and sounds r times higher.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zz {

// Interleaved 16-bit samples read at `rate` input frames per output frame, linearly interpolated.
// The output has ceil(frames / rate) frames; a rate of 1 copies.
std::vector<int16_t> ResampleS16(const int16_t* samples, size_t frames, int channels, double rate);

}  // namespace zz
