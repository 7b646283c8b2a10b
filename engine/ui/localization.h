#pragma once
// Translated texts. Each language has a table of term -> text in data/lang/<file>.json, listed with its
// number and name in data/lang/languages.json. A term missing from the current language falls back to
// English, then to the term itself, so a gap shows up as a readable key instead of an empty label.
// A language's table is read the first time it is needed (English and the current language at once),
// and its problems are logged then.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/system.h"

namespace zz {

class World;

using LanguageCallback = std::function<void(const std::string& language)>;

struct LanguageListeners {
  uint64_t nextId = 1;
  std::vector<std::pair<uint64_t, LanguageCallback>> entries;
};

// Keeps a language-changed callback registered for as long as it lives; hold one as a component field
// and the callback goes with the component. Outliving the localization is harmless.
class LanguageSubscription {
 public:
  LanguageSubscription() = default;
  ~LanguageSubscription() { Reset(); }
  LanguageSubscription(LanguageSubscription&& other) noexcept;
  LanguageSubscription& operator=(LanguageSubscription&& other) noexcept;
  LanguageSubscription(const LanguageSubscription&) = delete;
  LanguageSubscription& operator=(const LanguageSubscription&) = delete;

  void Reset();
  bool active() const;

 private:
  friend class Localization;
  LanguageSubscription(std::weak_ptr<LanguageListeners> listeners, uint64_t id)
      : listeners_(std::move(listeners)), id_(id) {}
  std::weak_ptr<LanguageListeners> listeners_;
  uint64_t id_ = 0;
};

class Localization : public EngineSystem {
 public:
  static constexpr std::string_view kFallbackLanguage = "English";

  // The world's localization, added and loaded on first use.
  static Localization& Get(World& world);

  // Loads data/lang under the world's content root; the language starts as English.
  explicit Localization(World& world);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Reads the list and the tables in use again, keeping the current language when it is still listed.
  // Listeners hear of it once. False when one of those files had a problem (each is logged with its
  // name).
  bool Reload();

  // By name ("French", "Portuguese (Brazil)") or a listed alias. An unknown name logs and keeps the
  // current language. Listeners hear of real changes only.
  bool SetLanguage(std::string_view name);
  const std::string& currentLanguage() const { return current_; }

  std::string Translate(std::string_view term) const;
  // The current language itself has the term (no fallback).
  bool HasTranslation(std::string_view term) const;

  // Listed languages by number; an empty name for a number that is not listed.
  std::string LanguageName(int index) const;
  int LanguageIndex(std::string_view name) const;
  std::vector<std::string> languageNames() const;

  [[nodiscard]] LanguageSubscription OnLanguageChanged(LanguageCallback callback);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  struct Language {
    int index = 0;
    std::string name;
    std::vector<std::string> aliases;
    std::string file;
    Table terms;
    bool read = false;   // the table has been read (well or not)
    bool clean = true;   // and without a problem
  };

  bool LoadAll();
  bool ReadIndex(std::vector<Language>& out);
  // Reads one table; what goes wrong is added to `problems` for the caller to log.
  bool ReadTable(Language& language, std::vector<std::string>& problems) const;
  // Reads the language's table the first time; whether it read cleanly.
  bool EnsureRead(Language& language);
  const Language* Find(std::string_view name) const;
  Language* FindLanguage(std::string_view name);
  static const std::string* Lookup(const Language* language, std::string_view term);
  void Notify();

  World* world_;
  std::vector<Language> languages_;
  std::string current_{kFallbackLanguage};
  std::shared_ptr<LanguageListeners> listeners_ = std::make_shared<LanguageListeners>();
};

}  // namespace zz
