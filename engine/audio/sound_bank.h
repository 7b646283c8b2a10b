#pragma once
// The game's sounds and music: every sound slot and music track, synthesised from the recipes in
// data/audio/sounds.json and data/audio/music.json. A bank entry's clip loads through
// AudioSystem::LoadClip(clipPath) like any file, with its true length with or without a sound device.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth_recipes.h"

namespace zz {

class Log;
class World;

struct BankEntry {
  int index = -1;          // sound slot or music track
  std::string name;        // e.g. "jump", "hub"
  std::string clipPath;    // what AudioSource::SetClip takes
  float volume = 1.0f;     // 0..1, loudness-matched
  bool loop = false;       // music loops; sounds do not
  float length = 0.0f;     // seconds
};

class SoundBank {
 public:
  // Reads both recipe files under the world's content root and makes their clips loadable through
  // the world's audio system. A broken file or entry logs the file and field and is left out.
  // The made sounds are cached as WAV files in the audio system's cache folder, or else the render
  // system's picture cache folder; with neither they are made afresh on each run.
  static SoundBank Load(World& world);
  // The same from recipes already read (e.g. on another thread while start-up went on).
  static SoundBank Load(World& world, synth::RecipeSet set);

  // Ascending by index; slots and tracks without a recipe are absent.
  const std::vector<BankEntry>& sounds() const { return sounds_; }
  const std::vector<BankEntry>& music() const { return music_; }
  // Null for an index the bank lacks.
  const BankEntry* Sound(int slot) const;
  const BankEntry* Track(int track) const;

  // Where a render with this recipe hash is cached under a cache folder.
  static std::string CachePath(const std::string& cacheDir, uint64_t hash);
  // A name made safe for a file: lower-case letters and digits, anything else a dash.
  static std::string FileName(const std::string& name);

 private:
  std::vector<BankEntry> sounds_;
  std::vector<BankEntry> music_;
};

}  // namespace zz
