/*
 * Keeps integers and texts in one sorted map and recycles its nodes. Both typed reads go through
 * Find and a kind check, while both setters call Add only for an absent key. Erase and KeepRoom
 * fill spares_, from which Add takes nodes.
 */
#include "engine/platform/preference_values.h"

#include <string>
#include <utility>

namespace zz {

const PreferenceValue* PreferenceValues::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceValues::GetInt(std::string_view key, int defaultValue) const {
  const PreferenceValue* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string PreferenceValues::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

PreferenceValues::Map::iterator PreferenceValues::Add(std::string_view key) {
  if (spares_.empty()) return values_.emplace(std::string(key), PreferenceValue{}).first;
  // A recycled node still carries its old value, perhaps of the other kind, so both callers
  // overwrite it straight after Add.
  Map::node_type node = std::move(spares_.back());
  spares_.pop_back();
  node.key().assign(key);
  return values_.insert(std::move(node)).position;
}

void PreferenceValues::Set(std::string_view key, PreferenceValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = Add(key);
  it->second = std::move(value);
}

void PreferenceValues::SetText(std::string_view key, std::string_view text) {
  auto it = values_.find(key);
  if (it == values_.end()) it = Add(key);
  if (std::string* held = std::get_if<std::string>(&it->second)) {
    held->assign(text);
  } else {
    it->second.emplace<std::string>(text);
  }
}

bool PreferenceValues::Erase(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return false;
  // Kept only while the vector has spare capacity, so erasing never makes it grow.
  if (spares_.size() < spares_.capacity()) {
    spares_.push_back(values_.extract(it));
  } else {
    values_.erase(it);
  }
  return true;
}

void PreferenceValues::KeepRoom(std::size_t count) {
  spares_.reserve(spares_.size() + count);
  Map made;
  for (std::size_t i = 0; i < count; ++i) {
    // Index 12 gives 47 spaces and two digits, 49 characters, so the string already owns its room
    // when Add later assigns a real key.
    std::string key(kKeptKeyRoom, ' ');
    key += std::to_string(i);  // distinct keys, each with room for a long one
    made.emplace(std::move(key), PreferenceValue{});
  }
  while (!made.empty()) spares_.push_back(made.extract(made.begin()));
}

}  // namespace zz
