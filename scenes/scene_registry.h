#pragma once
#include <string>

namespace zz {
class World;
// Registers every scene of the game by build index; false with a message when game data is broken.
bool RegisterScenes(World& world, std::string& error);
// Judges a preference given on the command line against the game's keys and its item catalogue.
bool FilterCommandLinePreference(World& world, const std::string& key, const int* value, std::string& warning);
}  // namespace zz
