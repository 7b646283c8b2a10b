#pragma once
namespace zz {
class World;
// The engine demo: a camera over a hill, sprites in the game's art style, a text in three scripts,
// a button that throws sprinkles, a slider that sets a spin, and a particle burst.
void BuildDemoScene(World& world);
}  // namespace zz
