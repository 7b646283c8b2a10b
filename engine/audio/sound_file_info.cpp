/*
 * Finds the play length, sample rate and channel count of a WAV or Ogg file, mostly from a few
 * header bytes. ReadSoundFileInfo opens the file, measures it and picks a parser by the magic
 * bytes. The parsers share one stream and go through ReadAt with absolute offsets, so no step
 * depends on where the last read stopped. The WAV path walks the chunk list and lets SDL decode
 * the file when the headers give no length; the Ogg path reads the codec header, then searches the
 * tail for the last page position. On failure `error` holds the reason and `info` may be partly
 * filled.
 */
#include "engine/audio/sound_file_info.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace zz {

namespace {

// Bytes are put together by shifts, so host byte order and alignment do not matter: 44 AC gives
// 0xAC44 = 44100.
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

bool ReadAt(std::ifstream& in, uint64_t offset, unsigned char* out, size_t n) {
  // A read that hit the end leaves the stream failed and later seeks would do nothing; clearing
  // first lets the next call work.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

// Compressed WAV kinds (ADPCM and the like) without a sample count: let SDL decode and measure them.
bool DecodeWavLength(const std::string& path, SoundFileInfo& info, std::string& error) {
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = (SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
  if (frameBytes <= 0 || wavFormat.freq <= 0) {
    error = "WAV file with an unusable format";
    return false;
  }
  info.sampleRate = wavFormat.freq;
  info.channels = wavFormat.channels;
  // The integer division drops a trailing partial frame: 176402 bytes of 16-bit stereo are 44100
  // whole frames.
  info.seconds = static_cast<double>(length / static_cast<Uint32>(frameBytes)) / wavFormat.freq;
  return true;
}

bool ReadWav(std::ifstream& in, uint64_t fileSize, const std::string& path, SoundFileInfo& info, std::string& error) {
  enum : uint16_t { kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE };
  bool haveFmt = false, haveData = false, haveFact = false;
  uint16_t format = 0, channels = 0, blockAlign = 0;
  uint32_t rate = 0, factFrames = 0;
  uint64_t dataBytes = 0;
  uint64_t pos = 12;
  unsigned char head[8];
  // Positions are 64-bit, so a huge chunk size cannot wrap round; it ends the loop instead. The
  // condition also guarantees body <= fileSize for the subtraction below.
  while (pos + 8 <= fileSize && ReadAt(in, pos, head, 8)) {
    uint32_t size = Le32(head + 4);
    uint64_t body = pos + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[26] = {};
      size_t n = std::min<size_t>(size, sizeof fmt);
      if (n < 16 || !ReadAt(in, body, fmt, n)) {
        error = "WAV file with a short format chunk";
        return false;
      }
      format = Le16(fmt);
      channels = Le16(fmt + 2);
      rate = Le32(fmt + 4);
      blockAlign = Le16(fmt + 12);
      // An extensible header keeps the real format code in the first two bytes of its sub-format
      // field, at offset 24.
      if (format == kExtensible && n >= 26) format = Le16(fmt + 24);
      haveFmt = true;
    } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
      unsigned char fact[4];
      if (ReadAt(in, body, fact, 4)) {
        factFrames = Le32(fact);
        haveFact = true;
      }
    } else if (std::memcmp(head, "data", 4) == 0) {
      // Streamed or cut-off files claim more than they hold.
      dataBytes = std::min<uint64_t>(size, fileSize - body);
      haveData = true;
    }
    // PCM and float get their length from the byte count alone; other formats keep looking for a
    // "fact" chunk, which may follow the data.
    if (haveFmt && haveData && (haveFact || format == kPcm || format == kFloat)) break;
    // Chunks are padded to an even size: a 5-byte body is followed by one filler byte.
    pos = body + size + (size & 1u);
  }
  if (!haveFmt || !haveData) {
    error = haveFmt ? "WAV file without sound data" : "WAV file without a format chunk";
    return false;
  }
  if (rate == 0 || channels == 0) {
    error = "WAV file with a sample rate or channel count of 0";
    return false;
  }
  info.sampleRate = static_cast<int>(rate);
  info.channels = channels;
  // In these four formats a block is one frame, so 176400 bytes in blocks of 4 at 44100 Hz last 1
  // s.
  if ((format == kPcm || format == kFloat || format == kALaw || format == kMuLaw) && blockAlign > 0) {
    info.seconds = static_cast<double>(dataBytes / blockAlign) / rate;
    return true;
  }
  if (haveFact) {
    info.seconds = static_cast<double>(factFrames) / rate;
    return true;
  }
  return DecodeWavLength(path, info, error);
}

bool ReadOgg(std::ifstream& in, uint64_t fileSize, SoundFileInfo& info, std::string& error) {
  // The first page holds the codec's identification header.
  unsigned char page[27 + 255];
  // Byte 26 counts the segment table's entries, at most 255. The first read must succeed before
  // that count is used for the second.
  if (!ReadAt(in, 0, page, 27) || !ReadAt(in, 27, page + 27, page[26])) {
    error = "Ogg file with a short first page";
    return false;
  }
  uint32_t serial = Le32(page + 14);
  uint64_t packetAt = 27 + static_cast<uint64_t>(page[26]);
  unsigned char id[19] = {};
  if (!ReadAt(in, packetAt, id, sizeof id)) {
    error = "Ogg file with a short identification header";
    return false;
  }
  uint32_t rate = 0;
  uint64_t preSkip = 0;
  if (id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0) {
    info.channels = id[11];
    rate = Le32(id + 12);
  } else if (std::memcmp(id, "OpusHead", 8) == 0) {
    info.channels = id[9];
    preSkip = Le16(id + 10);
    rate = 48000;  // Opus positions always count 48 kHz samples
  } else {
    error = "Ogg file that is neither Vorbis nor Opus";
    return false;
  }
  if (rate == 0) {
    error = "Ogg file with a sample rate of 0";
    return false;
  }
  info.sampleRate = static_cast<int>(rate);

  // The last page of the stream carries the position of its last sample.
  const uint64_t tailSize = std::min<uint64_t>(fileSize, 65536);
  std::vector<unsigned char> tail(tailSize);
  if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size())) {
    error = "Ogg file that cannot be read to its end";
    return false;
  }
  // Goes backwards from the last place where a 27-byte header fits: a 100-byte tail is tested from
  // 73 down to 0, one under 27 bytes not at all.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    const unsigned char* p = tail.data() + i;
    if (std::memcmp(p, "OggS", 4) != 0 || Le32(p + 14) != serial) continue;
    uint64_t granule = Le64(p + 6);
    if (granule == UINT64_MAX) continue;  // a page where no packet ends
    // Opus counts samples the decoder drops at the start: position 48312 with a pre-skip of 312 is
    // 1 s. The comparison keeps the unsigned subtraction from wrapping.
    info.seconds = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
    return true;
  }
  error = "Ogg file without a final page";
  return false;
}

}  // namespace

bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& info, std::string& error) {
  info = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  if (end < 0) {
    error = "cannot read the file";
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(end);
  unsigned char magic[12] = {};
  if (fileSize < 12 || !ReadAt(in, 0, magic, 12)) {
    error = "file too short to be a sound";
    return false;
  }
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    return ReadWav(in, fileSize, path, info, error);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, fileSize, info, error);
  error = "not a WAV or Ogg file";
  return false;
}

}  // namespace zz
