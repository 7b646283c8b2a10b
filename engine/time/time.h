#pragma once
// Frame clocks and the global time scale.
#include <cstdint>
#include <functional>

namespace zz {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // one physics step, in scaled seconds
  static constexpr float kMaxDeltaTime = 0.1f;     // longest frame the game ever sees
  static constexpr int kMaxFrameRate = 60;

  // Scaled frame time; during a physics step it is the fixed step.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return timeScale_; }
  // Negative or non-finite scales are treated as 0.
  void SetTimeScale(float scale);

  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start (capped frames)
  double realtimeSinceStartup() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // Share of a physics step accumulated but not yet simulated, for drawing bodies between steps.
  float interpolationAlpha() const { return interpolationAlpha_; }

  int targetFrameRate() const { return targetFrameRate_; }
  // Capped at 60; 0 or less means the cap.
  void SetTargetFrameRate(int fps);

  // Called with the new scale whenever it changes (the trace listens).
  std::function<void(float)> onTimeScaleChanged;

  // Engine side.
  void BeginFrame(float realDelta);
  void EndFrame() { ++frameCount_; }
  void SetInFixedStep(bool on) { inFixedStep_ = on; }
  void SetInterpolationAlpha(float a) { interpolationAlpha_ = a; }
  void AdvanceFixed() { fixedTime_ += kFixedDeltaTime; }
  double fixedTime() const { return fixedTime_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  float interpolationAlpha_ = 0.0f;
  int targetFrameRate_ = kMaxFrameRate;
};

}  // namespace zz
