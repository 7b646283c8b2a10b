#pragma once
// Engine-wide systems (physics, drawing, audio) plug into the frame through this interface.
namespace zz {

class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // One fixed step of simulation after the components' physics-step calls, contacts dispatched after it.
  virtual void PhysicsStep(World&, float /*dt*/) {}
  // After all steps of a frame, before the frame calls.
  virtual void AfterPhysics(World&) {}
  // After the late calls.
  virtual void Draw(World&) {}
  // After removals and any scene load, at the very end of a frame.
  virtual void EndFrame(World&) {}
  virtual void SceneLoaded(World&, int /*buildIndex*/) {}
};

}  // namespace zz
