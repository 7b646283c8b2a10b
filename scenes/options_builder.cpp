#include "scenes/options_builder.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/canvas.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/options/difficulty.h"
#include "game/options/options.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

// ---- scene values --------------------------------------------------------------------------------
constexpr float kMaxVolume = 0.6f;     // music sits under the sound effects
constexpr float kVolumeTime = 1.2f;    // seconds of a cross-fade
constexpr float kLoadTime = 0.5f;      // the music is chosen again this long after a load
// Slow motion: a muffled, slightly ringing low-pass on music and sounds alike.
constexpr float kNormalFreq = AudioSystem::kDefaultCutoffHz;
constexpr float kSlowMoFreq = 1100.0f;
constexpr float kNormalRes = AudioSystem::kDefaultResonance;
constexpr float kSlowMoRes = 2.6f;
constexpr float kSlowMoTime = 0.2f;         // scaled seconds; time itself is slowing meanwhile
constexpr float kSlowMoFadeOutTime = 0.35f;

const BankEntry* Entry(const std::vector<BankEntry>& list, int index) {
  auto it = std::find_if(list.begin(), list.end(), [index](const BankEntry& e) { return e.index == index; });
  return it == list.end() ? nullptr : &*it;
}

void BuildMusic(Options& options, ObjectRef holder, const std::vector<BankEntry>& music) {
  options.trackVolumes.assign(kMusicTrackCount, 1.0f);
  for (int track = 0; track < kMusicTrackCount; ++track) {
    auto source = holder->AddComponent<AudioSource>();
    source->group = AudioGroup::Music;
    source->loop = true;
    source->volume = 0.0f;  // the fades set it
    // The shop's outside and inside versions run together from the start and are only ever faded.
    source->playOnEnable = track == Options::kShopOutsideTrack || track == Options::kShopInsideTrack;
    if (const BankEntry* e = Entry(music, track)) {
      if (!e->clipPath.empty()) source->SetClip(e->clipPath);
      options.trackVolumes[static_cast<size_t>(track)] = std::clamp(e->volume, 0.0f, 1.0f);
    }
  }
}

void BuildSounds(ObjectRef holder, const std::vector<BankEntry>& sounds) {
  int highest = kHighestSoundSlot;
  for (const BankEntry& e : sounds) highest = std::max(highest, e.index);
  for (int slot = 0; slot <= highest; ++slot) {
    auto source = holder->AddComponent<AudioSource>();
    source->group = AudioGroup::SoundEffects;
    if (const BankEntry* e = Entry(sounds, slot)) {
      if (!e->clipPath.empty()) source->SetClip(e->clipPath);
      source->volume = std::clamp(e->volume, 0.0f, 1.0f);
      source->loop = e->loop;
    }
  }
}

// The sound, music and vibration switches of the title and hub, bottom left; hidden until a scene
// shows them (every load hides them again). Over the scenes' own interface, under the screen door.
constexpr int kPanelSortOrder = 50;

void BuildPanel(World& world, ObjectRef root, Ref<Options> options) {
  using namespace kit;
  ObjectRef canvas = world.CreateObject("Options Canvas", root);
  canvas->AddComponent<Canvas>()->sortOrder = kPanelSortOrder;
  canvas->AddComponent<RectTransform>();
  options->optionsCanvas = canvas;
  ObjectRef row = UiObject(world, "Audio Buttons", canvas, {0.0f, 0.0f}, {250.0f, 95.0f}, {420.0f, 130.0f});
  options->audioButtons = row;

  auto icon = [](const Ref<Button>& b) { return b->gameObject().child(0)->GetComponent<UiImage>(); };
  const Vec2 size{110.0f, 110.0f};
  auto sfx = MakeButton(world, "Sound", row, {0.5f, 0.5f}, {-140.0f, 0.0f}, size, "ui/button_round",
                        options->sfxOnImage, "", [options] {
                          if (options) options->ToggleSFX(options->sfxImg);
                        });
  auto bgm = MakeButton(world, "Music", row, {0.5f, 0.5f}, {0.0f, 0.0f}, size, "ui/button_round",
                        options->bgmOnImage, "", [options] {
                          if (options) options->ToggleBGM(options->bgmImg);
                        });
  // Options binds the vibration switch itself when it starts.
  auto vibrate = MakeButton(world, "Vibration", row, {0.5f, 0.5f}, {140.0f, 0.0f}, size, "ui/button_round",
                            options->vibrationsOn, "", nullptr);
  options->sfxButton = sfx->object();
  options->sfxImg = icon(sfx);
  options->bgmButton = bgm->object();
  options->bgmImg = icon(bgm);
  options->vibrateButton = vibrate;
  options->vibrationImg = icon(vibrate);
  row->SetActive(false);
}

Prefab OverlapTemplate() {
  Prefab p;
  p.name = "Overlap Sound";
  p.build = [](GameObject& root) { root.AddComponent<AutoDestroySound>(); };
  return p;
}

void BuildDifficulty(World& world) {
  if (world.FindObjectOfType<Difficulty>()) return;
  ObjectRef o = world.CreateObject("Difficulty");
  o->AddComponent<Difficulty>();
  world.DontDestroyOnLoad(o);
}

}  // namespace

ObjectRef BuildOptionsManager(World& world, const std::vector<BankEntry>& sounds, const std::vector<BankEntry>& music) {
  ObjectRef root = world.FindWithTag("Options Manager");
  world.Build([&] {
    BuildDifficulty(world);
    if (root) return;
    Options::LoadLanguage(world);  // the first scene's texts are made after this
    root = world.CreateObject("OptionsManager");
    root->SetTag("Options Manager");
    ObjectRef musicHolder = world.CreateObject("Music", root);
    ObjectRef soundHolder = world.CreateObject("Sound Effects", root);
    BuildSounds(soundHolder, sounds);

    auto options = root->AddComponent<Options>();
    BuildMusic(*options, musicHolder, music);
    BuildPanel(world, root, options);
    options->bgmSounds = musicHolder;
    options->sfxSounds = soundHolder;
    options->overLapSound = OverlapTemplate();
    options->maxVolume = kMaxVolume;
    options->volumeTime = kVolumeTime;
    options->loadTime = kLoadTime;
    options->normalFreq = kNormalFreq;
    options->slowMoFreq = kSlowMoFreq;
    options->normalRes = kNormalRes;
    options->slowMoRes = kSlowMoRes;
    options->slowMoTime = kSlowMoTime;
    options->slowMoFadeOutTime = kSlowMoFadeOutTime;
    // Kept from the start, so even a load before the first frame leaves it in place.
    world.DontDestroyOnLoad(root);
  });
  return root;
}

}  // namespace zz
