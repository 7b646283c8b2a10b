#pragma once
// Reads the fields of one recipe object and remembers the first problem as "field: what is wrong", so
// a broken entry is reported by name and left out instead of half-loaded.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace zz::synth {

// The recipe format nests four levels deep; anything far deeper is refused before it is walked.
inline constexpr int kMaxRecipeNesting = 8;
// True when arrays and objects inside `value` nest more than `limit` levels (a number is 0, [] is 1).
// Walks without recursion, so a hostile file cannot overflow the stack here.
bool NestsDeeperThan(const nlohmann::json& value, int limit);

// The recipe hash: FNV-1a over exact bytes of the values the renderer reads, in a fixed order, after
// a prefix of what else changes a render. Taken as the values come, without building the text.
class RecipeHasher {
 public:
  explicit RecipeHasher(const std::string& prefix) { Feed(prefix.data(), prefix.size()); }
  RecipeHasher& operator<<(double v);
  RecipeHasher& operator<<(int v) { return *this << static_cast<double>(v); }
  RecipeHasher& operator<<(uint64_t v);
  RecipeHasher& operator<<(const std::string& text);
  uint64_t hash() const { return hash_; }

 private:
  template <class T>
  RecipeHasher& Bytes(T v);
  void Feed(const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      hash_ ^= static_cast<unsigned char>(bytes[i]);
      hash_ *= 1099511628211ull;
    }
  }

  uint64_t hash_ = 1469598103934665603ull;
};

class RecipeReader {
 public:
  RecipeReader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail("", "must be an object");
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }
  const nlohmann::json& At(const char* key) const { return object_.at(key); }
  std::string Field(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

  // A number in [lo, hi]; absent keeps `out` unless required.
  bool Number(const char* key, double& out, double lo, double hi, bool required = false);
  bool Int(const char* key, int& out, int lo, int hi, bool required = false);
  bool Text(const char* key, std::string& out, bool required = false);
  // A number, or [from, to] for a sweep.
  bool Range(const char* key, double& from, double& to, double lo, double hi, bool required = false);
  // Exactly `n` numbers, each in [lo, hi].
  bool Numbers(const char* key, double* out, int n, double lo, double hi);

  bool Fail(const std::string& field, const std::string& problem);
  // Takes over a nested reader's problem.
  bool Adopt(const RecipeReader& inner) {
    if (!inner.ok() && ok()) error_ = inner.error();
    return ok();
  }

 private:
  const nlohmann::json& object_;
  std::string where_;
  std::string error_;
};

}  // namespace zz::synth
