#pragma once
// 16-bit mono PCM as a RIFF/WAVE file: the synthesiser's output on disk (the render cache, the render
// tool) and in memory (what the mixer decodes for the device).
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

// Mono samples at `fromRate` as `channels` interleaved copies at `toRate` (4-point cubic interpolation:
// far cheaper than a general converter and clean enough for synthesised sound).
std::vector<int16_t> ConvertMono(const std::vector<int16_t>& mono, int fromRate, int toRate, int channels);

}  // namespace zz::synth
