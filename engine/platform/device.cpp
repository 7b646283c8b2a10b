#include "engine/platform/device.h"

#include <cctype>
#include <cstddef>

namespace zz {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxUrlLength = 2048;

bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

// host = name or [IPv6], optionally followed by :port. Userinfo ("user@") is not accepted:
// the game never needs it and it is the usual way to dress one site up as another.
bool IsValidAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : host.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    for (char c : host)
      if (!IsHostChar(static_cast<unsigned char>(c))) return false;
  }
  if (!port.empty()) {
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() >= kMaxUrlLength || url.substr(0, kScheme.size()) != kScheme) return false;
  // Only printable ASCII: non-ASCII text can hide whitespace or look-alike letters, and a real
  // address arrives percent-encoded anyway.
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  const std::string_view rest = url.substr(kScheme.size());
  return IsValidAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

}  // namespace zz
