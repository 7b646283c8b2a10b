#pragma once
// 16-bit mono PCM as a RIFF/WAVE file: the synthesiser's output on disk (the render cache, the render
// tool) and in memory (what the mixer decodes for the device).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zz::synth {

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
// The samples of a file EncodeWav wrote (16-bit mono PCM only); false for anything else.
bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, int& sampleRate);
// The fixed header EncodeWav writes, checked against the file's size: the sample count and rate.
inline constexpr size_t kWavHeaderBytes = 44;
bool ReadWavHeader(const uint8_t* header, size_t fileBytes, size_t& samples, int& sampleRate);
// Little-endian 16-bit samples as they lie in the file.
void DecodeSamples(const uint8_t* bytes, size_t count, int16_t* out);

// Mono samples at `fromRate` as `channels` interleaved copies at `toRate` (4-point cubic interpolation:
// far cheaper than a general converter and clean enough for synthesised sound).
std::vector<int16_t> ConvertMono(const std::vector<int16_t>& mono, int fromRate, int toRate, int channels);
// How many frames ConvertMono makes of `monoFrames`.
size_t ConvertedFrames(size_t monoFrames, int fromRate, int toRate);
// Output frame `frame` of ConvertMono; `at(i)` is mono sample i clamped into the clip. Streams use it
// too, so a clip streamed and a clip converted whole sound the same to the sample.
template <class At>
int16_t ConvertedSample(At&& at, size_t frame, double step) {
  const double pos = static_cast<double>(frame) * step;
  const long i = static_cast<long>(pos);
  const double t = pos - static_cast<double>(i);
  const double y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
  // Catmull-Rom through the four neighbours.
  const double v = y1 + 0.5 * t * (y2 - y0 + t * (2.0 * y0 - 5.0 * y1 + 4.0 * y2 - y3 + t * (3.0 * (y1 - y2) + y3 - y0)));
  return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

}  // namespace zz::synth
