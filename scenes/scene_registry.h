#pragma once
#include <string>

namespace zz {
class World;
// Registers every scene of the game by build index; false with a message when game data is broken.
bool RegisterScenes(World& world, std::string& error);
}  // namespace zz
