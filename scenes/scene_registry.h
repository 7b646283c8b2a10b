#pragma once
namespace zz {
class World;
// Registers every scene of the game by build index.
void RegisterScenes(World& world);
}  // namespace zz
