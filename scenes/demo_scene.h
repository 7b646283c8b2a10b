#pragma once
namespace zz {
class World;
// A small scene that exercises the engine: moving objects, a timed sequence, a template spawn.
void BuildDemoScene(World& world);
}  // namespace zz
