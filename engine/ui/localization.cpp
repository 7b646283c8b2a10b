/*
 * Loads tables of translated text from JSON, looks terms up in them and tells subscribers when the
 * language changes. LoadAll builds a new languages_ from the index and has EnsureRead fill the
 * tables in use; SetLanguage fills another one when it is chosen, and a filled table stays until
 * the next LoadAll. Find and Lookup hand out pointers into languages_, which LoadAll invalidates
 * by replacing the vector. Subscriptions reach the shared listener list through a weak pointer, so
 * either side may be destroyed first.
 */
#include "engine/ui/localization.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "engine/platform/text_file.h"

namespace zz {

namespace {

constexpr std::string_view kLangDir = "data/lang/";
constexpr std::string_view kIndexFile = "languages.json";

// Accepts a bare lower-case name with at least one character before the extension: "a.json" has
// exactly the 6 characters required. Slashes, backslashes and capitals fail the character test;
// ".." needs its own check because single dots are allowed.
bool SafeFileName(const std::string& f) {
  if (f.size() < 6 || f.compare(f.size() - 5, 5, ".json") != 0 || f.find("..") != std::string::npos) return false;
  return std::all_of(f.begin(), f.end(), [](unsigned char c) {
    return std::islower(c) || std::isdigit(c) || c == '_' || c == '-' || c == '.';
  });
}

// The unsigned char parameters matter: std::tolower is undefined for the negative values that a
// plain char holding a UTF-8 byte may have. Folding goes byte by byte, so in UTF-8 "É" does not
// match "é".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Parses a whole file; false with a message (already naming the file) when it cannot.
bool ReadJson(const std::string& fullPath, const std::string& shownPath, nlohmann::json& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(fullPath);
  if (!text) {
    error = shownPath + ": file not found";
    return false;
  }
  // With exceptions turned off, a parse error comes back as a discarded value, tested next,
  // instead of a throw.
  out = nlohmann::json::parse(*text, nullptr, false);
  if (out.is_discarded()) {
    error = shownPath + ": not valid JSON (or not UTF-8)";
    return false;
  }
  return true;
}

}  // namespace

// ---- subscriptions -----------------------------------------------------------------------------

LanguageSubscription::LanguageSubscription(LanguageSubscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

// Drops its own registration before taking the other's; without the Reset the old callback would
// stay in the list with nobody left to remove it. The source ends up with id 0, which no listener
// gets because nextId starts at 1.
LanguageSubscription& LanguageSubscription::operator=(LanguageSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    listeners_ = std::move(other.listeners_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void LanguageSubscription::Reset() {
  // Locking keeps the list alive during the erase. Once the localization is gone, or after an
  // earlier Reset, the lock fails and nothing is left to remove.
  if (auto l = listeners_.lock())
    std::erase_if(l->entries, [this](const auto& e) { return e.first == id_; });
  listeners_.reset();
  id_ = 0;
}

bool LanguageSubscription::active() const {
  auto l = listeners_.lock();
  return l && std::any_of(l->entries.begin(), l->entries.end(), [this](const auto& e) { return e.first == id_; });
}

// ---- localization ------------------------------------------------------------------------------

Localization& Localization::Get(World& world) {
  if (auto* l = world.GetSystem<Localization>()) return *l;
  return world.AddSystem<Localization>(world);
}

Localization::Localization(World& world) : world_(&world) { LoadAll(); }

bool Localization::Reload() {
  bool clean = LoadAll();
  // LoadAll has already read English, so switching to it needs no further read. This has to come
  // before Notify, which passes current_ to the listeners.
  if (!Find(current_)) {
    world_->log().Warning("localization: '" + current_ + "' is no longer listed; switching to English");
    current_ = std::string(kFallbackLanguage);
  }
  Notify();
  return clean;
}

bool Localization::LoadAll() {
  std::vector<Language> languages;
  bool clean = ReadIndex(languages);
  // The new entries start unread, which is what makes a reload open the files again. In the loop
  // below EnsureRead stands left of &&, so a table is read even when an earlier step had a
  // problem.
  languages_ = std::move(languages);
  // Only English (every language falls back to it) and the current language are read now; any other
  // table is read when its language is chosen, a few kilobytes in well under a millisecond.
  for (const std::string_view name : {kFallbackLanguage, std::string_view(current_)})
    if (Language* l = FindLanguage(name)) clean = EnsureRead(*l) && clean;
  return clean;
}

bool Localization::EnsureRead(Language& language) {
  // A failed read counts as read too: its result is kept, and its problems are not logged again
  // until LoadAll makes new entries.
  if (language.read) return language.clean;
  std::vector<std::string> problems;
  language.clean = ReadTable(language, problems);
  language.read = true;
  for (const std::string& p : problems) world_->log().Error(p);
  return language.clean;
}

// Bad entries are logged and skipped while the rest are kept. Whatever the file holds, the result
// has an entry named exactly English, which Reload and the fallback in Translate rely on.
bool Localization::ReadIndex(std::vector<Language>& out) {
  const std::string shown = std::string(kLangDir) + std::string(kIndexFile);
  nlohmann::json doc;
  std::string error;
  bool clean = true;
  if (!ReadJson(world_->ContentPath(shown), shown, doc, error)) {
    world_->log().Error("localization: " + error);
    clean = false;
  } else if (!doc.is_array()) {
    world_->log().Error("localization: " + shown + ": expected a list of languages");
    clean = false;
  } else {
    for (size_t i = 0; i < doc.size(); ++i) {
      const auto& e = doc[i];
      const std::string where = shown + ": entry " + std::to_string(i);
      if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
          !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
        world_->log().Error("localization: " + where + " needs an integer \"index\", a \"name\" and a \"file\"; skipped");
        clean = false;
        continue;
      }
      Language l;
      l.index = e["index"].get<int>();
      l.name = e["name"].get<std::string>();
      l.file = e["file"].get<std::string>();
      if (e.contains("aliases") && e["aliases"].is_array())
        for (const auto& a : e["aliases"])
          if (a.is_string()) l.aliases.push_back(a.get<std::string>());
      // Compared with the entries accepted so far, so the first of two wins: "french" after
      // "French" is dropped. Aliases take no part in this check.
      bool duplicate = std::any_of(out.begin(), out.end(), [&](const Language& o) {
        return o.index == l.index || SameIgnoringCase(o.name, l.name);
      });
      if (l.name.empty() || l.index < 0 || duplicate || !SafeFileName(l.file)) {
        world_->log().Error("localization: " + where + " ('" + l.name +
                            "') has an empty or repeated name or number, or a file name outside data/lang; skipped");
        clean = false;
        continue;
      }
      out.push_back(std::move(l));
    }
  }
  // Without a usable list, English still reads its own table.
  if (std::none_of(out.begin(), out.end(), [](const Language& l) { return l.name == kFallbackLanguage; })) {
    // When clean is already false, a problem with the list has been logged and this warning is
    // left out.
    if (clean) world_->log().Warning("localization: " + shown + " does not list English; adding it");
    out.push_back(Language{0, std::string(kFallbackLanguage), {}, "english.json", {}, false, true});
    // English takes number 0 unless a listed language holds it; then it moves to -1, which is free
    // because negative numbers are refused above.
    if (std::count_if(out.begin(), out.end(), [](const Language& l) { return l.index == 0; }) > 1) out.back().index = -1;
  }
  // Find and languageNames go through the list in this order, so it decides which language wins
  // when two share an alias.
  std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.index < b.index; });
  return clean;
}

bool Localization::ReadTable(Language& language, std::vector<std::string>& problems) const {
  const std::string shown = std::string(kLangDir) + language.file;
  nlohmann::json doc;
  std::string error;
  if (!ReadJson(world_->ContentPath(shown), shown, doc, error)) {
    problems.push_back("localization: " + error + "; " + language.name + " falls back to English");
    return false;
  }
  if (!doc.is_object()) {
    problems.push_back("localization: " + shown + ": expected an object of term -> text; " + language.name +
                       " falls back to English");
    return false;
  }
  bool clean = true;
  for (const auto& [term, text] : doc.items()) {
    // A value such as 5 or null costs just its own term, which then falls back to English like a
    // missing one.
    if (!text.is_string()) {
      problems.push_back("localization: " + shown + ": term '" + term + "' is not text; ignored");
      clean = false;
      continue;
    }
    language.terms.emplace(term, text.get<std::string>());
  }
  return clean;
}

Localization::Language* Localization::FindLanguage(std::string_view name) {
  // Shares the search with the const Find; casting const away is allowed because the entries
  // belong to this non-const object.
  return const_cast<Language*>(std::as_const(*this).Find(name));
}

const Localization::Language* Localization::Find(std::string_view name) const {
  // Exact names are tried over the whole list first, so an alias or another casing in an earlier
  // entry cannot hide them.
  for (const Language& l : languages_)
    if (l.name == name) return &l;
  for (const Language& l : languages_) {
    if (SameIgnoringCase(l.name, name)) return &l;
    for (const std::string& a : l.aliases)
      if (SameIgnoringCase(a, name)) return &l;
  }
  return nullptr;
}

bool Localization::SetLanguage(std::string_view name) {
  Language* l = FindLanguage(name);
  if (!l) {
    world_->log().Warning("localization: unknown language '" + std::string(name) + "'; staying with " + current_);
    return false;
  }
  // A table that cannot be read leaves its language on English's texts, as before it was chosen.
  EnsureRead(*l);
  // An alias or another casing of the current language ends here, without a notification.
  if (l->name == current_) return true;
  // Stores the listed name rather than the caller's spelling. The table was read above, so
  // callbacks run by Notify already find the new texts.
  current_ = l->name;
  Notify();
  return true;
}

const std::string* Localization::Lookup(const Language* language, std::string_view term) {
  if (!language) return nullptr;
  // The table's std::less<> lets it be searched with the string_view directly, without building a
  // string.
  auto it = language->terms.find(term);
  // An empty text is an untranslated term.
  return it != language->terms.end() && !it->second.empty() ? &it->second : nullptr;
}

std::string Localization::Translate(std::string_view term) const {
  // The text is copied out, so the result outlives a reload. If a term is empty in the current
  // language and "Start" in English, the first lookup gives null and the second returns "Start".
  if (const std::string* t = Lookup(Find(current_), term)) return *t;
  if (const std::string* t = Lookup(Find(kFallbackLanguage), term)) return *t;
  return std::string(term);
}

bool Localization::HasTranslation(std::string_view term) const { return Lookup(Find(current_), term) != nullptr; }

std::string Localization::LanguageName(int index) const {
  for (const Language& l : languages_)
    if (l.index == index) return l.name;
  return {};
}

int Localization::LanguageIndex(std::string_view name) const {
  const Language* l = Find(name);
  return l ? l->index : -1;
}

std::vector<std::string> Localization::languageNames() const {
  std::vector<std::string> names;
  for (const Language& l : languages_) names.push_back(l.name);
  return names;
}

// The callback stays registered as long as the returned subscription lives, so dropping the result
// removes it at once. Ids count upward, so a removed entry's id does not match a later one.
LanguageSubscription Localization::OnLanguageChanged(LanguageCallback callback) {
  uint64_t id = listeners_->nextId++;
  listeners_->entries.emplace_back(id, std::move(callback));
  return LanguageSubscription(listeners_, id);
}

void Localization::Notify() {
  // Callbacks may subscribe or unsubscribe while we go through them.
  std::vector<uint64_t> ids;
  // Ids are collected first and each is looked up again, since adding or erasing entries would
  // invalidate iterators. A callback removed during the round is skipped; one added during it
  // waits for the next.
  for (const auto& e : listeners_->entries) ids.push_back(e.first);
  const std::string language = current_;
  for (uint64_t id : ids) {
    auto it = std::find_if(listeners_->entries.begin(), listeners_->entries.end(),
                           [id](const auto& e) { return e.first == id; });
    if (it == listeners_->entries.end()) continue;
    LanguageCallback callback = it->second;  // the entry may go while it runs
    callback(language);
  }
}

}  // namespace zz
