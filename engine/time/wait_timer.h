#pragma once
// The wait timer of scripted scenes: counts scaled time, reports true and restarts from 0 when the
// given time is reached.
namespace zz {

class WaitTimer {
 public:
  bool DoNothing(float time, float deltaTime) {
    counter_ += deltaTime;
    if (counter_ >= time) {
      counter_ = 0.0f;
      return true;
    }
    return false;
  }
  void Reset() { counter_ = 0.0f; }
  float counter() const { return counter_; }

 private:
  float counter_ = 0.0f;
};

}  // namespace zz
