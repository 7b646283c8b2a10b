#pragma once
// A stand-in options manager: remembers which sound slots were asked for, hands out the slot sources a
// test gives it, and answers the switches from plain flags.
#include <vector>

#include "game/run/run_ports.h"

namespace zz::test {

class RecordingOptions : public OptionsControl {
 public:
  std::vector<int> played;
  std::vector<int> overlapped;  // the slots asked for as overlapping copies
  std::vector<Ref<AudioSource>> sounds;  // by slot
  bool sfx = true;
  bool vibrate = true;
  int slowMoOn = 0;
  int slowMoOff = 0;

  void PlaySound(int slot, bool overlap, float) override {
    played.push_back(slot);
    if (overlap) overlapped.push_back(slot);
  }
  Ref<AudioSource> GetSound(int slot) override {
    return slot >= 0 && slot < static_cast<int>(sounds.size()) ? sounds[static_cast<size_t>(slot)] : Ref<AudioSource>{};
  }
  struct Fade {
    int track;
    bool instant;
  };
  std::vector<Fade> fades;
  void SetFade(int track, bool instant, bool) override { fades.push_back({track, instant}); }
  void RestartBGM() override {}
  bool sfxOn() const override { return sfx; }
  bool bgmOn() const override { return true; }
  bool vibrationOn() const override { return vibrate; }
  void ToggleSFX() override { sfx = !sfx; }
  void ToggleBGM() override {}
  void ToggleVibrations() override { vibrate = !vibrate; }
  void SlowMoOn() override { ++slowMoOn; }
  void SlowMoOff() override { ++slowMoOff; }

  int Count(int slot) const {
    int n = 0;
    for (int s : played) n += s == slot;
    return n;
  }
};

}  // namespace zz::test
