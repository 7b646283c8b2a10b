#pragma once
// A component that writes every hook it receives into a shared log, for order tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace zz::test {

using CallLog = std::shared_ptr<std::vector<std::string>>;

inline CallLog NewLog() { return std::make_shared<std::vector<std::string>>(); }

class Recorder : public Component {
 public:
  Recorder(CallLog log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy(RemoveReason r) override {
    Add(r == RemoveReason::Play ? "OnDestroy(play)" : r == RemoveReason::SceneTeardown ? "OnDestroy(teardown)" : "OnDestroy(shutdown)");
  }
  void OnSceneLoaded(int index) override { Add("OnSceneLoaded(" + std::to_string(index) + ")"); }

  // Hooks that tests can fill to act inside a call.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;

  const std::string& name() const { return name_; }

 private:
  void Add(const std::string& what) {
    log_->push_back(name_ + "." + what);
    if (what == "Update" && onUpdate) onUpdate(*this);
    if (what == "Start" && onStart) onStart(*this);
  }
  CallLog log_;
  std::string name_;
};

// Keeps only the entries that contain `part`.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

// Drops the entries that contain `part`.
inline std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.find(part) == std::string::npos) out.push_back(l);
  return out;
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace zz::test
