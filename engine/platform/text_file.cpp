#include "engine/platform/text_file.h"

#include <cstdio>
#include <memory>

namespace zz {

std::optional<std::string> ReadTextFile(const std::string& path) {
  // Plain C reads: a stream and a string stream cost more than the read itself for the game's small
  // data files, dozens of which are read at start-up.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string text;
  char buffer[16384];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, n);
  return text;
}

}  // namespace zz
