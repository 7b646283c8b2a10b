#pragma once
// A stand-in options manager that remembers which sound slots were asked for.
#include <vector>

#include "game/core/run_ports.h"

namespace zz::test {

class RecordingOptions : public OptionsControl {
 public:
  std::vector<int> played;
  int slowMoOn = 0;
  int slowMoOff = 0;

  void PlaySound(int slot, bool, float) override { played.push_back(slot); }
  Ref<AudioSource> GetSound(int) override { return {}; }
  void SetFade(int, bool, bool) override {}
  void RestartBGM() override {}
  bool sfxOn() const override { return true; }
  bool bgmOn() const override { return true; }
  bool vibrationOn() const override { return false; }
  void ToggleSFX() override {}
  void ToggleBGM() override {}
  void ToggleVibrations() override {}
  void SlowMoOn() override { ++slowMoOn; }
  void SlowMoOff() override { ++slowMoOff; }

  int Count(int slot) const {
    int n = 0;
    for (int s : played) n += s == slot;
    return n;
  }
};

}  // namespace zz::test
