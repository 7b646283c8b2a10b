#pragma once
// The two recipe files, data/audio/sounds.json and data/audio/music.json, read into recipes. A broken
// file or entry is listed as a problem naming the file and field and left out; the rest still loads.
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synth_music.h"

namespace zz::synth {

inline constexpr const char* kSoundFile = "data/audio/sounds.json";
inline constexpr const char* kMusicFile = "data/audio/music.json";

struct RecipeSet {
  std::vector<SoundRecipe> sounds;  // ascending by slot
  std::vector<MusicRecipe> music;   // ascending by track
  std::vector<std::string> problems;
};

// `text` is the file's contents, `fileName` how problems name it.
void ParseSoundFile(const std::string& text, const std::string& fileName, RecipeSet& out);
void ParseMusicFile(const std::string& text, const std::string& fileName, RecipeSet& out);
// Both files under a content root.
RecipeSet ReadRecipes(const std::string& contentRoot);
// One of them (kSoundFile or kMusicFile) into `out`, so the two can be read side by side.
void ReadRecipeFile(const std::string& contentRoot, const char* file, RecipeSet& out);

}  // namespace zz::synth
