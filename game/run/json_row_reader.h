#pragma once
// Reads the fields of one row of a data file, naming the first one that is missing or out of range,
// so a broken file is reported by row and field.
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace zz {

class JsonRowReader {
 public:
  JsonRowReader(const nlohmann::json& row, std::string& field, std::string& problem)
      : row_(row), field_(field), problem_(problem) {}

  bool Int(const char* name, int& out, int lo, int hi, bool required = true) {
    field_ = name;
    if (!row_.contains(name)) return required ? Fail("is missing") : true;
    const nlohmann::json& v = row_[name];
    if (!v.is_number_integer()) return Fail("must be a whole number");
    const std::string range = "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    // Above 2^63 the parser keeps the number unsigned: read as signed it would wrap round to a
    // negative value that a range such as -1..n lets through.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi > 0 ? hi : 0))
      return Fail(range);
    long long n = v.get<long long>();
    if (n < lo || n > hi) return Fail(range);
    out = static_cast<int>(n);
    return true;
  }
  bool Float(const char* name, float& out, float lo, float hi, bool openLow = false) {
    field_ = name;
    if (!row_.contains(name)) return Fail("is missing");
    const nlohmann::json& v = row_[name];
    if (!v.is_number()) return Fail("must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d > hi || (openLow ? d <= lo : d < lo)) {
      std::ostringstream s;
      s << "must be a number " << (openLow ? "above " : "from ") << lo << (openLow ? " and at most " : " to ") << hi;
      return Fail(s.str());
    }
    out = static_cast<float>(d);
    return true;
  }
  bool Text(const char* name, std::string& out, bool allowEmpty) {
    field_ = name;
    if (!row_.contains(name)) return Fail("is missing");
    const nlohmann::json& v = row_[name];
    if (!v.is_string()) return Fail("must be a text");
    out = v.get<std::string>();
    if (!allowEmpty && out.empty()) return Fail("must not be empty");
    return true;
  }
  bool Bool(const char* name, bool& out) {
    field_ = name;
    if (!row_.contains(name)) return true;
    if (!row_[name].is_boolean()) return Fail("must be true or false");
    out = row_[name].get<bool>();
    return true;
  }
  bool Fail(const std::string& why) {
    problem_ = why;
    return false;
  }

 private:
  const nlohmann::json& row_;
  std::string& field_;
  std::string& problem_;
};

}  // namespace zz
