/*
 * Converts mono 16-bit samples to and from a WAV image in memory, resamples them for playback, and
 * moves byte buffers to and from disk. Encoding lays down a 44-byte header followed by the
 * samples, and ReadWavHeader accepts just that layout, so DecodeWav can find the samples at a
 * fixed offset. ConvertMono takes decoded samples and gets its length and interpolation from
 * helpers that callers can also use on their own. Nothing is kept between calls.
 */
#include "engine/audio/synth_wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zz::synth {

namespace {

// Shifting the value out byte by byte gives little-endian output whatever the host's byte order:
// 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// The top byte is widened to unsigned first, because a value of 0x80 or more shifted by 24 does
// not fit a signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(sampleRate));
  // Bytes per second: 44100 samples of two bytes make 88200. The bytes per frame and bits per
  // sample follow.
  Put32(b, static_cast<uint32_t>(sampleRate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

bool ReadWavHeader(const uint8_t* p, size_t fileBytes, size_t& samples, int& sampleRate) {
  // The size test comes first because the fixed offsets read below need 44 bytes to be there.
  if (fileBytes < kWavHeaderBytes || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVEfmt ", 8) != 0)
    return false;
  if (Get32(p + 16) != 16 || Get16(p + 20) != 1 || Get16(p + 22) != 1 || Get16(p + 34) != 16) return false;
  if (std::memcmp(p + 36, "data", 4) != 0) return false;
  const uint32_t dataBytes = Get32(p + 40);
  // The subtraction cannot wrap, as the size was checked above. Bytes after the sample data are
  // tolerated, but an odd length would split a sample.
  if (dataBytes % 2 != 0 || dataBytes > fileBytes - kWavHeaderBytes) return false;
  sampleRate = static_cast<int>(Get32(p + 24));
  samples = dataBytes / 2;
  return sampleRate > 0;
}

bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, int& sampleRate) {
  size_t count = 0;
  if (!ReadWavHeader(bytes.data(), bytes.size(), count, sampleRate)) return false;
  samples.resize(count);
  DecodeSamples(bytes.data() + kWavHeaderBytes, count, samples.data());
  return true;
}

void DecodeSamples(const uint8_t* bytes, size_t count, int16_t* out) {
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(Get16(bytes + 2 * i));
}

size_t ConvertedFrames(size_t monoFrames, int fromRate, int toRate) {
  if (monoFrames == 0 || fromRate <= 0 || toRate <= 0) return 0;
  // Rounds up in double: 3 frames from 44100 to 22050 Hz give 1.5, so 2.
  return static_cast<size_t>((static_cast<double>(monoFrames) * toRate + fromRate - 1) / fromRate);
}

std::vector<int16_t> ConvertMono(const std::vector<int16_t>& mono, int fromRate, int toRate, int channels) {
  if (mono.empty() || fromRate <= 0 || toRate <= 0 || channels <= 0) return {};
  const size_t frames = ConvertedFrames(mono.size(), fromRate, toRate);
  std::vector<int16_t> out(frames * static_cast<size_t>(channels));
  const double step = static_cast<double>(fromRate) / toRate;
  const long last = static_cast<long>(mono.size()) - 1;
  // Interpolation reads one sample before and two after the position, so the ends of the clip are
  // repeated there.
  auto at = [&](long i) { return mono[static_cast<size_t>(std::clamp(i, 0L, last))]; };
  for (size_t f = 0; f < frames; ++f) {
    const int16_t s = ConvertedSample(at, f, step);
    for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s;
  }
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // The temporary file sits beside the target, which keeps the rename within one folder.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temp;
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp;
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = "cannot move the render into place at " + path;
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  // A failed tellg gives -1, which resize would take as a huge size.
  if (size < 0) return false;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  return static_cast<bool>(in);
}

}  // namespace zz::synth
