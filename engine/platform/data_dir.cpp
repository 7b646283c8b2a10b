/*
 * Chooses the folder for saved progress by trying sources in order until one yields a non-empty
 * path, and builds the store's path inside it.
 */
#include "engine/platform/data_dir.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>

namespace zz {

namespace {
constexpr const char* kAppFolder = "zadoziz";
}  // namespace

std::string DataDirFromEnvironment(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return (std::filesystem::path(xdgDataHome) / kAppFolder).string();
  if (home && home[0] != '\0') return (std::filesystem::path(home) / ".local/share" / kAppFolder).string();
  return {};
}

std::string DefaultDataDir() {
  std::string dir = DataDirFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!dir.empty()) return dir;

  if (char* prefPath = SDL_GetPrefPath("", kAppFolder)) {
    dir = prefPath;
    // SDL allocated the string, so it is freed here once dir holds a copy.
    SDL_free(prefPath);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty()) return dir;
  }
  // Relative, so this last resort depends on the working directory.
  return "./zadoziz-data";
}

std::string PreferenceStorePath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / kPreferenceFileName).string();
}

}  // namespace zz
