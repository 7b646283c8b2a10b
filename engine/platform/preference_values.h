#pragma once
// The key/value map behind every preference store: each key holds either an integer or a text,
// and reading with the other kind yields the reader's default.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zz {

using PreferenceValue = std::variant<int, std::string>;

class PreferenceValues {
 public:
  // std::less<> lets string_view keys look up without building a std::string.
  using Map = std::map<std::string, PreferenceValue, std::less<>>;

  int GetInt(std::string_view key, int defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const PreferenceValue* Find(std::string_view key) const;

  void Set(std::string_view key, PreferenceValue value);
  // Sets a text in place (a held text keeps its room).
  void SetText(std::string_view key, std::string_view text);
  // True when the key was there.
  bool Erase(std::string_view key);
  void Clear() { values_.clear(); }

  std::size_t size() const { return values_.size(); }
  const Map& all() const { return values_; }
  // Keeps `count` entries ready (keys of up to kKeptKeyRoom characters), so new keys set in play
  // allocate nothing until they are used up; erased keys leave their entry for the next.
  void KeepRoom(std::size_t count);
  static constexpr std::size_t kKeptKeyRoom = 47;

 private:
  // A new key's entry: a kept one when there is one.
  Map::iterator Add(std::string_view key);
  Map values_;
  std::vector<Map::node_type> spares_;
};

}  // namespace zz
