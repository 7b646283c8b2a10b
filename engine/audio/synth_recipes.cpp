/*
 * Recipe files become sorted lists of recipes, and whatever goes wrong on the way is appended to
 * the set's problems instead of stopping the load. The file's text is parsed and its shared
 * settings read first, because every entry is then parsed against those settings. Entries that
 * parse and don't repeat a number are kept, and the list is sorted at the end.
 */
#include "engine/audio/synth_recipes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/text_file.h"

namespace zz::synth {

namespace {

// False means the file yields no entries. Bad settings alone still return true, with the problem
// noted.
bool ReadDocument(const std::string& text, const std::string& fileName, const char* listKey, nlohmann::json& doc,
                  FileSettings& settings, RecipeSet& out) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.problems.push_back(fileName + ": not valid JSON; nothing is loaded from it");
    return false;
  }
  // The order matters: doc[listKey] on a non-const object would insert a missing key.
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    out.problems.push_back(fileName + ": \"" + listKey + "\" must be a list; nothing is loaded from it");
    return false;
  }
  std::string error;
  if (!ParseFileSettings(doc, "", settings, error)) {
    out.problems.push_back(fileName + ": " + error + " (the file's defaults are used)");
    // Drops anything stored before the error was found, so entries don't get a mix of file values
    // and defaults.
    settings = FileSettings{};
  }
  return true;
}

}  // namespace

void ParseSoundFile(const std::string& text, const std::string& fileName, RecipeSet& out) {
  nlohmann::json doc;
  FileSettings settings;
  if (!ReadDocument(text, fileName, "sounds", doc, settings, out)) return;
  std::set<int> seen;
  const auto& list = doc["sounds"];
  for (size_t i = 0; i < list.size(); ++i) {
    SoundRecipe r;
    std::string error;
    const std::string where = "sounds[" + std::to_string(i) + "]";
    if (!ParseSound(list[i], settings, where, r, error)) {
      out.problems.push_back(fileName + ": " + error + "; the entry is left out");
      continue;
    }
    // Checked only after a successful parse, so a broken entry doesn't claim its slot and a later
    // valid one can still take it. Among valid duplicates the first in the file wins.
    if (!seen.insert(r.slot).second) {
      out.problems.push_back(fileName + ": " + where + ".slot: slot " + std::to_string(r.slot) +
                             " has a recipe already; the entry is left out");
      continue;
    }
    out.sounds.push_back(std::move(r));
  }
  std::sort(out.sounds.begin(), out.sounds.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
}

void ParseMusicFile(const std::string& text, const std::string& fileName, RecipeSet& out) {
  nlohmann::json doc;
  FileSettings settings;
  if (!ReadDocument(text, fileName, "tracks", doc, settings, out)) return;
  std::set<int> seen;
  const auto& list = doc["tracks"];
  for (size_t i = 0; i < list.size(); ++i) {
    MusicRecipe r;
    std::string error;
    const std::string where = "tracks[" + std::to_string(i) + "]";
    // Gets the whole raw list, not the recipes parsed so far, so entries further down the file are
    // within reach too.
    if (!ParseMusic(list[i], list, settings, where, r, error)) {
      out.problems.push_back(fileName + ": " + error + "; the entry is left out");
      continue;
    }
    if (!seen.insert(r.track).second) {
      out.problems.push_back(fileName + ": " + where + ".track: track " + std::to_string(r.track) +
                             " has a recipe already; the entry is left out");
      continue;
    }
    out.music.push_back(std::move(r));
  }
  std::sort(out.music.begin(), out.music.end(), [](const auto& a, const auto& b) { return a.track < b.track; });
}

// The name is compared by content, not by pointer, and anything other than kMusicFile is parsed as
// sounds. `out` is appended to without a lock, so parallel reads need a set each.
void ReadRecipeFile(const std::string& contentRoot, const char* file, RecipeSet& out) {
  std::optional<std::string> text = ReadTextFile(contentRoot + "/" + file);
  if (!text) {
    out.problems.push_back(std::string(file) + ": cannot be read; nothing is loaded from it");
    return;
  }
  (std::string_view(file) == kMusicFile ? ParseMusicFile : ParseSoundFile)(*text, file, out);
}

RecipeSet ReadRecipes(const std::string& contentRoot) {
  RecipeSet set;
  for (const char* file : {kSoundFile, kMusicFile}) ReadRecipeFile(contentRoot, file, set);
  return set;
}

}  // namespace zz::synth
