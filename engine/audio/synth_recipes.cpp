#include "engine/audio/synth_recipes.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/platform/run_aside.h"
#include "engine/platform/text_file.h"

namespace zz::synth {

namespace {

bool ReadDocument(const std::string& text, const std::string& fileName, const char* listKey, nlohmann::json& doc,
                  FileSettings& settings, RecipeSet& out) {
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.problems.push_back(fileName + ": not valid JSON; nothing is loaded from it");
    return false;
  }
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    out.problems.push_back(fileName + ": \"" + listKey + "\" must be a list; nothing is loaded from it");
    return false;
  }
  std::string error;
  if (!ParseFileSettings(doc, "", settings, error)) {
    out.problems.push_back(fileName + ": " + error + " (the file's defaults are used)");
    settings = FileSettings{};
  }
  return true;
}

constexpr size_t kEntryReaders = 4;  // threads reading one file's entries at start-up

template <class Recipe>
struct ParsedEntry {
  Recipe recipe;
  std::string error;
  bool ok = false;
};

// Reads every entry of a list, side by side on a few threads (the entries are independent, and the
// list is only read); the results stay in list order, so problems are reported as if read in turn.
template <class Recipe, class Parse>
std::vector<ParsedEntry<Recipe>> ParseEntries(const nlohmann::json& list, const char* listKey, Parse parse) {
  const size_t n = list.size();
  std::vector<ParsedEntry<Recipe>> parsed(n);
  const size_t workers = std::min(kEntryReaders, n);
  auto readShare = [&](size_t first) {
    for (size_t i = first; i < n; i += workers) {
      const std::string where = std::string(listKey) + "[" + std::to_string(i) + "]";
      parsed[i].ok = parse(list[i], where, parsed[i].recipe, parsed[i].error);
    }
  };
  std::vector<std::future<void>> helpers;
  for (size_t w = 1; w < workers; ++w) helpers.push_back(RunAside(readShare, w));
  if (workers > 0) readShare(0);
  for (auto& h : helpers) h.get();
  return parsed;
}

// The entries read well, in list order, one per slot or track (`number` gives it): a second entry for
// a number taken is left out with a problem, as is an entry that did not read.
template <class Recipe, class Number>
void Collect(std::vector<ParsedEntry<Recipe>>& parsed, const std::string& fileName, const char* listKey,
             const char* numberKey, Number number, std::vector<Recipe>& into, RecipeSet& out) {
  std::set<int> seen;
  for (size_t i = 0; i < parsed.size(); ++i) {
    Recipe& r = parsed[i].recipe;
    if (!parsed[i].ok) {
      out.problems.push_back(fileName + ": " + parsed[i].error + "; the entry is left out");
      continue;
    }
    if (!seen.insert(number(r)).second) {
      out.problems.push_back(fileName + ": " + listKey + "[" + std::to_string(i) + "]." + numberKey + ": " + numberKey +
                             " " + std::to_string(number(r)) + " has a recipe already; the entry is left out");
      continue;
    }
    into.push_back(std::move(r));
  }
  std::sort(into.begin(), into.end(), [&](const Recipe& a, const Recipe& b) { return number(a) < number(b); });
}

}  // namespace

void ParseSoundFile(const std::string& text, const std::string& fileName, RecipeSet& out) {
  nlohmann::json doc;
  FileSettings settings;
  if (!ReadDocument(text, fileName, "sounds", doc, settings, out)) return;
  const nlohmann::json& list = doc["sounds"];
  auto parsed = ParseEntries<SoundRecipe>(list, "sounds", [&](const nlohmann::json& entry, const std::string& where,
                                                               SoundRecipe& r, std::string& error) {
    return ParseSound(entry, settings, where, r, error);
  });
  Collect(parsed, fileName, "sounds", "slot", [](const SoundRecipe& r) { return r.slot; }, out.sounds, out);
}

void ParseMusicFile(const std::string& text, const std::string& fileName, RecipeSet& out) {
  nlohmann::json doc;
  FileSettings settings;
  if (!ReadDocument(text, fileName, "tracks", doc, settings, out)) return;
  const nlohmann::json& list = doc["tracks"];
  auto parsed = ParseEntries<MusicRecipe>(list, "tracks", [&](const nlohmann::json& entry, const std::string& where,
                                                               MusicRecipe& r, std::string& error) {
    return ParseMusic(entry, list, settings, where, r, error);
  });
  Collect(parsed, fileName, "tracks", "track", [](const MusicRecipe& r) { return r.track; }, out.music, out);
}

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
