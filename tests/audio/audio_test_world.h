#pragma once
// A world whose content root is the source tree, with the audio system on the null backend or the
// device (SDL's dummy driver in tests).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zz::test {

enum class Backend { Null, Device };

inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Null ? "null backend" : "device"); }

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Null ? "Null" : "Device";
}

inline constexpr const char* kTone1s = "assets/sound/test/tone_1s.wav";
inline constexpr const char* kBlip250ms = "assets/sound/test/blip_250ms.wav";

class AudioWorld {
 public:
  explicit AudioWorld(std::string contentRoot = ZZ_SOURCE_ROOT) {
    Services services;
    services.contentRoot = std::move(contentRoot);
    world = std::make_unique<World>(std::move(services));
    world->log().SetSink(log.Sink());
    audio = &AudioSystem::Get(*world);
  }

  // SDL's silent dummy driver, never the machine's speakers. False (with the reason in the log) when no
  // device opens here.
  bool UseDevice() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return audio->OpenDevice();
  }
  std::string LastLog() const { return log.lines.empty() ? "" : log.lines.back(); }

  Ref<AudioSource> MakeSource(const char* clipPath, ObjectRef parent = {}) {
    ObjectRef o = world->CreateObject("Sound", parent);
    Ref<AudioSource> s = o->AddComponent<AudioSource>();
    s->SetClip(clipPath);
    return s;
  }

  // Real time passes in frames of `step` seconds.
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) world->Frame(step);
  }

  LogCapture log;
  std::unique_ptr<World> world;
  AudioSystem* audio = nullptr;
};

}  // namespace zz::test
