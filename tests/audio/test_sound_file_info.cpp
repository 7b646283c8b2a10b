// Lengths read from file headers, for the null backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_file_info.h"

namespace zz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV and Ogg store numbers: 8000 is 0x1F40 and becomes 40 1F. Bits above the
// sixteenth are dropped, which Put32 relies on for neither half, since it splits the value first.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Put64(Bytes& b, uint64_t v) {
  Put32(b, static_cast<uint32_t>(v));
  Put32(b, static_cast<uint32_t>(v >> 32));
}
// The terminating zero is left out, because tags in these formats have a fixed width and the next
// field follows directly.
void PutText(Bytes& b, const char* s) {
  while (*s) b.push_back(static_cast<uint8_t>(*s++));
}
// The size field counts the body without the zero byte that pads an odd body to an even length. A
// claimedSize makes the header disagree with the body, as in a cut-off file; the default
// UINT32_MAX stands for the true size.
Bytes Chunk(const char* tag, const Bytes& body, uint32_t claimedSize = UINT32_MAX) {
  Bytes b;
  PutText(b, tag);
  Put32(b, claimedSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimedSize);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}
// Without a blockAlign it is worked out for plain samples: 2 channels of 16 bits give 4 bytes a
// frame, so 44100 data bytes at 22050 Hz last 0.5 s. A compressed format has to pass its own.
Bytes Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
  Bytes f;
  if (!blockAlign) blockAlign = static_cast<uint16_t>(channels * bits / 8);
  Put16(f, format);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * blockAlign);
  Put16(f, blockAlign);
  Put16(f, bits);
  return f;
}
// The RIFF size covers the WAVE tag and the chunks but not the eight bytes of tag and size before
// them.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  PutText(body, "WAVE");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutText(b, "RIFF");
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}
// The granule is the stream position at the end of the page, so the last page of a stream gives
// its length. The serial tells streams apart: in the vorbis case serial 7 ends at 88200, which is
// 2 s at 44100 Hz, and the larger granule of serial 9 must not count.
Bytes OggPage(uint32_t serial, uint64_t granule, const Bytes& packet) {
  Bytes b;
  PutText(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // header type
  Put64(b, granule);
  Put32(b, serial);
  Put32(b, 0);  // sequence
  Put32(b, 0);  // checksum (not checked)
  b.push_back(1);
  // The packet is a single segment whose length is one byte. A value of 255 would mean that the
  // packet continues, so packets must stay below 255 bytes.
  b.push_back(static_cast<uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
  return b;
}
// The identification packet that opens a Vorbis stream. The cases vary channels and rate; the rest
// is filler that keeps the fields in their places.
Bytes VorbisId(uint8_t channels, uint32_t rate) {
  Bytes p = {1};
  PutText(p, "vorbis");
  Put32(p, 0);
  p.push_back(channels);
  Put32(p, rate);
  Put32(p, 0);
  Put32(p, 128000);
  Put32(p, 0);
  p.push_back(0xB8);
  p.push_back(1);
  return p;
}
Bytes OpusHead(uint8_t channels, uint16_t preSkip) {
  Bytes p;
  PutText(p, "OpusHead");
  p.push_back(1);
  p.push_back(channels);
  Put16(p, preSkip);
  // The rate of the original input, which does not set the length: Opus granules count at 48 kHz.
  // The opus case ends at 48312 with 312 to skip, so 48000 / 48000 = 1 s; dividing by 44100 would
  // give about 1.09 s.
  Put32(p, 44100);
  Put16(p, 0);
  p.push_back(0);
  return p;
}
Bytes Concat(std::vector<Bytes> parts) {
  Bytes b;
  for (auto& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

// What is expected of a real sound file from the source tree, as a check beside the hand-built
// headers below.
struct ShippedCase {
  const char* file;
  double seconds;
  int rate;
  int channels;
};

class ShippedSoundTest : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedSoundTest, ReadsLengthRateAndChannels) {
  const ShippedCase& c = GetParam();
  SoundFileInfo info;
  std::string error;
  // The path starts from the source root given at compile time, so the test does not depend on the
  // working directory.
  ASSERT_TRUE(ReadSoundFileInfo(std::string(ZZ_SOURCE_ROOT) + "/assets/sound/test/" + c.file, info, error)) << error;
  EXPECT_NEAR(info.seconds, c.seconds, 1e-6);
  EXPECT_EQ(info.sampleRate, c.rate);
  EXPECT_EQ(info.channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(TestSounds, ShippedSoundTest,
                         ::testing::Values(ShippedCase{"tone_1s.wav", 1.0, 8000, 1},
                                           ShippedCase{"blip_250ms.wav", 0.25, 8000, 1},
                                           ShippedCase{"chord_500ms_stereo.wav", 0.5, 8000, 2}));

// The name serves as both the test name and the file name, so it must be unique and hold only
// letters, digits and underscores.
struct HeaderCase {
  const char* name;
  Bytes file;
  bool ok;
  double seconds;  // when ok
  const char* errorPart;  // when not
};

class SoundHeaderTest : public ::testing::TestWithParam<HeaderCase> {
 protected:
  // The folder is named after the process, so cases that run in parallel processes do not delete
  // each other's files.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zz_sound_header_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_P(SoundHeaderTest, Reads) {
  const HeaderCase& c = GetParam();
  fs::path path = dir / (std::string(c.name) + ".snd");
  {
    // Binary mode keeps bytes that look like line ends unchanged, and the closing scope flushes
    // the file before it is read.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
  }
  SoundFileInfo info;
  std::string error;
  bool ok = ReadSoundFileInfo(path.string(), info, error);
  // Fatal, because the check that follows is chosen by ok and would mean nothing if the outcome
  // itself were wrong.
  ASSERT_EQ(ok, c.ok) << error;
  if (ok)
    EXPECT_NEAR(info.seconds, c.seconds, 1e-6);
  else
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

// 8000 frames of 2 bytes, one second at 8 kHz.
const Bytes kSecondOf8k16Mono(16000, 0);

// Chunks may come in any order and unknown ones are stepped over, padding included. Samples that
// are plain PCM or float are counted from the data size. The compressed case takes its length from
// the fact chunk instead: 40 1F 00 00 is 8000 samples, 1 s at 8 kHz, whatever the 100 data bytes
// say. When the claimed data size exceeds the file, what is there counts: 4000 bytes / 2 / 8000 =
// 0.25 s. Failing cases must name what is wrong in the error.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundHeaderTest,
    ::testing::Values(
        HeaderCase{"pcm16_stereo", Riff({Chunk("fmt ", Fmt(1, 2, 22050, 16)), Chunk("data", Bytes(44100, 0))}), true,
                   0.5, ""},
        HeaderCase{"float32", Riff({Chunk("fmt ", Fmt(3, 1, 48000, 32)), Chunk("data", Bytes(96000, 0))}), true, 0.5, ""},
        HeaderCase{"data_before_fmt", Riff({Chunk("data", kSecondOf8k16Mono), Chunk("fmt ", Fmt(1, 1, 8000, 16))}), true,
                   1.0, ""},
        HeaderCase{"odd_chunk_before_data",
                   Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("junk", Bytes(3, 7)), Chunk("data", kSecondOf8k16Mono)}),
                   true, 1.0, ""},
        HeaderCase{"extensible_pcm",
                   Riff({Chunk("fmt ", Concat({Fmt(0xFFFE, 1, 8000, 16), Bytes{22, 0, 16, 0, 4, 0, 0, 0, 1, 0}})),
                         Chunk("data", kSecondOf8k16Mono)}),
                   true, 1.0, ""},
        HeaderCase{"compressed_with_sample_count",
                   Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4, 256)), Chunk("fact", Bytes{0x40, 0x1F, 0, 0}),
                         Chunk("data", Bytes(100, 0))}),
                   true, 1.0, ""},
        // A cut-off download: the data chunk claims a second but holds a quarter.
        HeaderCase{"truncated_data", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", Bytes(4000, 0), 16000)}),
                   true, 0.25, ""},
        HeaderCase{"vorbis",
                   Concat({OggPage(7, 0, VorbisId(2, 44100)), OggPage(7, 22050, Bytes(30, 1)),
                           OggPage(7, 88200, Bytes(30, 2)), OggPage(9, 999999, Bytes(5, 0))}),
                   true, 2.0, ""},
        HeaderCase{"opus", Concat({OggPage(3, 0, OpusHead(1, 312)), OggPage(3, 48312, Bytes(20, 1))}), true, 1.0, ""},
        HeaderCase{"no_fmt", Riff({Chunk("data", kSecondOf8k16Mono)}), false, 0, "format"},
        HeaderCase{"no_data", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))}), false, 0, "data"},
        HeaderCase{"zero_rate", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), Chunk("data", kSecondOf8k16Mono)}), false, 0,
                   "rate"},
        HeaderCase{"ogg_of_another_codec", Concat({OggPage(1, 0, Bytes(30, 'x'))}), false, 0, "Vorbis"},
        HeaderCase{"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '\n'}, false, 0,
                   "not a WAV"},
        HeaderCase{"empty", Bytes{}, false, 0, "short"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened gives false and a reason, like a malformed one.
TEST(SoundFileInfo, MissingFileIsAnError) {
  SoundFileInfo info;
  std::string error;
  EXPECT_FALSE(ReadSoundFileInfo("/nonexistent/dir/x.wav", info, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zz
