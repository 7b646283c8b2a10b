/*
 * Creates and drives a World for tests of Options and reads back what happened in it. The
 * constructor makes the world; a test then calls BuildOptions, which fills the options member that
 * Track and Volume read, so those two need it first. Frames and Seconds advance the game in steps
 * of 1/60 s. The log capture and the in-memory trace hold what was reported meanwhile, and
 * MakeWorld starts both afresh with a new world.
 */
#pragma once
// A world with the options manager built the way the game builds it, from test clips: every track a
// looping one-second tone, every sound slot a quarter-second blip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/options/options.h"
#include "scenes/options_builder.h"

namespace zz::test {

inline constexpr const char* kTestTone = "assets/sound/test/tone_1s.wav";
inline constexpr const char* kTestBlip = "assets/sound/test/blip_250ms.wav";

// The highest slot is included, so the default of 10 gives eleven entries, 0 to 10.
inline std::vector<BankEntry> TestSounds(int highestSlot = 10) {
  std::vector<BankEntry> out;
  for (int i = 0; i <= highestSlot; ++i) out.push_back({i, "blip", kTestBlip, 0.8f, false});
  return out;
}

inline std::vector<BankEntry> TestMusic() {
  std::vector<BankEntry> out;
  for (int i = 0; i < kMusicTrackCount; ++i) out.push_back({i, "tone", kTestTone, 1.0f, true});
  return out;
}

class OptionsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit OptionsTest(std::unique_ptr<PreferenceStore> store = nullptr) { MakeWorld(std::move(store)); }

  void MakeWorld(std::unique_ptr<PreferenceStore> store) {
    // The reference is dropped before the world that owns its object goes away.
    options.Reset();
    world.reset();
    Services services;
    services.contentRoot = ZZ_SOURCE_ROOT;
    services.prefs = std::move(store);
    world = std::make_unique<World>(std::move(services));
    log.lines.clear();
    world->log().SetSink(log.Sink());
    world->trace().CaptureInMemory();
  }

  // The options manager, started, with short fades that keep the arithmetic readable.
  Ref<Options> BuildOptions() {
    ObjectRef o = BuildOptionsManager(*world, TestSounds(), TestMusic());
    options = o->GetComponent<Options>();
    options->maxVolume = 0.5f;
    options->volumeTime = 1.0f;
    options->loadTime = 0.25f;
    options->slowMoTime = 0.5f;
    options->slowMoFadeOutTime = 0.5f;
    options->normalFreq = 22000.0f;
    options->slowMoFreq = 1000.0f;
    options->normalRes = 1.0f;
    options->slowMoRes = 3.0f;
    Frames(1);
    return options;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  // Adding a half rounds to the nearest frame, so a product such as 17.9999 still gives 18 frames
  // and not 17.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  Ref<AudioSource> Track(int i) const { return options->GetTrack(i); }
  float Volume(int track) const { return Track(track)->volume; }
  float Mixer(const char* name) const {
    float v = -1.0f;
    AudioSystem::Get(*world).GetFloat(name, v);
    return v;
  }
  int TraceCount(const std::string& text) const {
    const std::string& all = world->trace().captured();
    int n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

  // Declared before the world and so destroyed after it, which keeps the capture alive for as long
  // as the world can write to its sink.
  LogCapture log;
  std::unique_ptr<World> world;
  Ref<Options> options;
};

}  // namespace zz::test
