#pragma once
// The zadoziz program: command line, services, scenes, and the loop
// events -> fixed physics steps -> frame -> draw -> present.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/command_line.h"

namespace zz {

class World;

// Registers the game's scenes (and anything else the game adds to a fresh world). False with a message
// stops start-up (a broken data file, say).
using GameSetup = std::function<bool(World&, std::string& error)>;

// Judges a --pref (value given) or --pref-text (value null) key before it is written: a warning for
// the log (empty: fine) and whether to write it at all.
using PreferenceFilter =
    std::function<bool(World&, const std::string& key, const int* value, std::string& warning)>;

// Exit codes: 0 done, 1 could not start, 2 bad command line.
int RunApp(const std::vector<std::string>& args, const GameSetup& setup, const PreferenceFilter& filter = {});

// Folder of data/ and assets/: $ZADOZIZ_ROOT, else next to the program, else the source tree.
std::string ContentRoot();

}  // namespace zz
