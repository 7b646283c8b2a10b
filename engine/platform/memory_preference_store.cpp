/*
 * Backs the store's protected hooks with one PreferenceValues map, which does the kind checks and
 * supplies the defaults.
 */
#include "engine/platform/memory_preference_store.h"

#include <string>

namespace zz {

int MemoryPreferenceStore::DoGetInt(std::string_view key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

// A key that holds an integer also yields defaultValue, since the map checks the kind.
std::string MemoryPreferenceStore::DoGetString(std::string_view key, std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void MemoryPreferenceStore::DoSetInt(std::string_view key, int value) { values_.Set(key, value); }

void MemoryPreferenceStore::DoSetString(std::string_view key, std::string_view value) {
  // The value variant needs an owned string, so the view is copied before it is moved in.
  values_.Set(key, std::string(value));
}

bool MemoryPreferenceStore::DoHasKey(std::string_view key) const { return values_.Has(key); }

void MemoryPreferenceStore::DoDeleteKey(std::string_view key) { values_.Erase(key); }

void MemoryPreferenceStore::DoDeleteAll() { values_.Clear(); }

void MemoryPreferenceStore::DoSave() { ++saveCount_; }

}  // namespace zz
