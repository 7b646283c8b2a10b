#pragma once
// Where the player's progress lives when the command line does not say.
#include <string>
#include <string_view>

namespace zz {

// The preference store's file inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "progress.db";

// $XDG_DATA_HOME/zadoziz, else $HOME/.local/share/zadoziz, else SDL's per-user folder,
// else "./zadoziz-data". Nothing is created here except by SDL's fallback.
std::string DefaultDataDir();

// The first two rules on given values (null or empty = unset; a relative XDG_DATA_HOME is ignored,
// as the XDG rules say). Empty when neither applies.
std::string DataDirFromEnvironment(const char* xdgDataHome, const char* home);

// dataDir + "/" + kPreferenceFileName.
std::string PreferenceStorePath(const std::string& dataDir);

}  // namespace zz
