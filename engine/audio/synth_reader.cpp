/*
 * Each reader method checks one field of a JSON object and reports failure through a single stored
 * error. The first error sticks: once it is set, later reads return false without touching their
 * output, so a caller can run a series of reads and look at the result once at the end. The hasher
 * turns values into exact bytes, so its result depends on the order in which they are fed.
 */
#include "engine/audio/synth_reader.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace zz::synth {

namespace {

// std::to_string gives six decimals, so trailing zeros go first and then a bare point: 0.5 passes
// through "0.500000" to "0.5", and 20 through "20." to "20".
std::string Bounds(double lo, double hi) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return text(lo) + ".." + text(hi);
}

}  // namespace

// The depth stored with a value is the number of containers around it. For [[1]] with limit 1 the
// outer array passes (0 + 1), and the inner one gives 1 + 1 = 2 and returns true.
bool NestsDeeperThan(const nlohmann::json& value, int limit) {
  std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
  while (!open.empty()) {
    // Copies the pair, since pop_back destroys the element a reference would point to.
    auto [v, depth] = open.back();
    open.pop_back();
    if (!v->is_structured()) continue;
    if (depth + 1 > limit) return true;
    for (const auto& child : *v) open.emplace_back(&child, depth + 1);
  }
  return false;
}

template <class T>
RecipeHasher& RecipeHasher::Bytes(T v) {
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  Feed(bytes, sizeof v);
  return *this;
}

RecipeHasher& RecipeHasher::operator<<(double v) { return Bytes(v); }
RecipeHasher& RecipeHasher::operator<<(uint64_t v) { return Bytes(v); }

// The length goes in first, so "ab" then "c" hashes differently from "a" then "bc".
RecipeHasher& RecipeHasher::operator<<(const std::string& text) {
  *this << static_cast<double>(text.size());
  Feed(text.data(), text.size());
  return *this;
}

bool RecipeReader::Fail(const std::string& field, const std::string& problem) {
  if (ok()) error_ = (field.empty() ? where_ : field) + ": " + problem;
  return false;
}

bool RecipeReader::Number(const char* key, double& out, double lo, double hi, bool required) {
  if (!ok()) return false;
  if (!Has(key)) return required ? Fail(Field(key), "is missing") : true;
  const auto& v = object_.at(key);
  if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(Field(key), "must be a number");
  double d = v.get<double>();
  if (d < lo || d > hi) return Fail(Field(key), "must be in " + Bounds(lo, hi));
  out = d;
  return true;
}

bool RecipeReader::Int(const char* key, int& out, int lo, int hi, bool required) {
  if (!ok()) return false;
  if (!Has(key)) return required ? Fail(Field(key), "is missing") : true;
  const auto& v = object_.at(key);
  if (!v.is_number_integer()) return Fail(Field(key), "must be a whole number");
  // Compared as long long before narrowing, so 4294967297 is refused by the range check instead of
  // wrapping to 1.
  auto i = v.get<long long>();
  if (i < lo || i > hi) return Fail(Field(key), "must be in " + Bounds(lo, hi));
  out = static_cast<int>(i);
  return true;
}

bool RecipeReader::Text(const char* key, std::string& out, bool required) {
  if (!ok()) return false;
  if (!Has(key)) return required ? Fail(Field(key), "is missing") : true;
  const auto& v = object_.at(key);
  if (!v.is_string()) return Fail(Field(key), "must be a text");
  out = v.get<std::string>();
  return true;
}

// A single number sets both ends. A pair may fall as well as rise: [800, 200] is accepted if both
// lie within the bounds.
bool RecipeReader::Range(const char* key, double& from, double& to, double lo, double hi, bool required) {
  if (!ok()) return false;
  if (!Has(key)) return required ? Fail(Field(key), "is missing") : true;
  const auto& v = object_.at(key);
  auto good = [&](const nlohmann::json& x) {
    return x.is_number() && std::isfinite(x.get<double>()) && x.get<double>() >= lo && x.get<double>() <= hi;
  };
  if (v.is_number()) {
    if (!good(v)) return Fail(Field(key), "must be in " + Bounds(lo, hi));
    from = to = v.get<double>();
    return true;
  }
  if (v.is_array() && v.size() == 2 && good(v[0]) && good(v[1])) {
    from = v[0].get<double>();
    to = v[1].get<double>();
    return true;
  }
  return Fail(Field(key), "must be a number or [from, to], each in " + Bounds(lo, hi));
}

// An absent key is fine and leaves `out` alone. Values are stored as they are checked, so after a
// failure `out` may be partly overwritten.
bool RecipeReader::Numbers(const char* key, double* out, int n, double lo, double hi) {
  if (!ok() || !Has(key)) return ok();
  const auto& v = object_.at(key);
  if (!v.is_array() || static_cast<int>(v.size()) != n)
    return Fail(Field(key), "must be a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    const auto& x = v[static_cast<size_t>(i)];
    if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < lo || x.get<double>() > hi)
      return Fail(Field(key), "values must be in " + Bounds(lo, hi));
    out[i] = x.get<double>();
  }
  return true;
}

}  // namespace zz::synth
