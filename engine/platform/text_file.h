#pragma once
// Reads a whole file (data files, scripts, pictures) as bytes.
#include <optional>
#include <string>

namespace zz {

// Empty when the file cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace zz
