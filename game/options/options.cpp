/*
 * Drives music, sound slots and the slow-motion filter from shared state that Update advances.
 * Music requests end in SetFade, which records the incoming track in activeSong and the outgoing
 * one in fadeOutSong; UpdateVolumes then moves their volumes frame by frame. ChooseBGM turns a
 * scene into such a request, both at its load and again from Update. Slots and tracks are
 * addressed by index, so FillLists has to run before either is used. The switches change live
 * objects and flags first, and the toggles then write the choice to the preference store.
 */
#include "game/options/options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/options/hub_camera_control.h"
#include "game/options/options_menu.h"

namespace zz {

namespace {

struct FactionTrack {
  std::string_view faction;
  int track;
};

// Each faction's level music; a faction not listed keeps whatever played before.
constexpr std::array<FactionTrack, 9> kFactionTracks{{
    {"Darorov", 1},
    {"Rovavov", 2},
    {"Ravuzerurar", 5},
    {"Sushi Vav", 6},
    {"Rovavov Doda", 7},
    {"Ravuzerurar Dode", 8},
    {"Vuvi", 9},
    {"Noodle Knights", 11},
    {"Ruri", 13},
}};

constexpr int kHubTrack = 0;
constexpr int kTitleScene = 0;
constexpr int kHubScene = 1;
constexpr int kFrameRate = 60;

// SetFade and UpdateVolumes exempt these two tracks from disabling and from explicit Play calls,
// either of which could put the pair out of step.
bool IsShopTrack(int track) { return track == Options::kShopOutsideTrack || track == Options::kShopInsideTrack; }

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void Options::Awake() {
  // The first scene's load notice can arrive before Start, so the lists are ready from here on.
  FillLists();
}

void Options::FillLists() {
  GameObject& o = gameObject();
  if (ObjectRef second = o.child(1)) {
    // An sfxSounds that is already set is kept; the second child only fills an empty one.
    if (!sfxSounds) sfxSounds = second;
    soundEffects = second->GetComponents<AudioSource>();
  } else if (soundEffects.empty()) {
    world().log().Warning("options: '" + o.name() + "' has no second child holding the sound slots");
  }
  // Cleared before the test, so without bgmSounds the list is empty and GetTrack finds no source
  // for any index.
  tracks_.clear();
  if (bgmSounds) tracks_ = bgmSounds->GetComponents<AudioSource>();
}

void Options::Start() {
  time().SetTargetFrameRate(kFrameRate);
  // The search counts this manager too, so more than one means a rival exists. The copy returns
  // before it binds the button or touches the mixer.
  if (world().FindObjectsOfType<Options>().size() > 1) {
    world().Destroy(object());
    return;
  }
  world().DontDestroyOnLoad(object());

  if (vibrateButton) {
    Ref<Options> self = SelfAs<Options>();
    // Earlier listeners go first, so one press cannot flip the setting twice and cancel itself
    // out.
    vibrateButton->onClick.RemoveAllListeners();
    vibrateButton->onClick.AddListener([self] {
      if (self) self->ToggleVibrations(self->vibrationImg);
    });
  }
  ReloadStored();
  // Writes the filter values for the current mix, so the configured normal sound is in force
  // without waiting for a first slow motion.
  SetMixer(slowMix_);
}

void Options::LoadLanguage(World& world) {
  const int chosen = keys::Get(world.prefs(), keys::kLanguage);
  if (chosen == keys::kLanguage.defaultValue) return;
  Localization& words = Localization::Get(world);
  const std::string name = words.LanguageName(chosen);
  words.SetLanguage(name.empty() ? std::string(Localization::kFallbackLanguage) : name);
}

// Only reads the store. Music and sounds also have objects to switch on or off, while vibration is
// just a flag and a picture.
void Options::ReloadStored() {
  bgmOn_ = keys::Get(prefs(), keys::kBGMOn) == 1;
  sfxOn_ = keys::Get(prefs(), keys::kSFXOn) == 1;
  vibrateOn_ = keys::Get(prefs(), keys::kVibrations) == 1;
  CheckVibrationImg(vibrationImg);
  SetBGM(bgmImg, bgmOn_);
  SetSFX(sfxImg, sfxOn_);
}

bool Options::IsDuplicate() const {
  // A copy that a newly loaded scene brings along hears that scene's load before its Start removes
  // it; only the kept manager may act on it.
  for (const Ref<Options>& other : world().FindObjectsOfType<Options>())
    if (other.get() != this && other->gameObject().persistent()) return true;
  // The kept manager gets here because a fresh copy is not persistent yet, and so does the very
  // first manager before its own Start.
  return false;
}

void Options::OnSceneLoaded(int buildIndex) {
  if (IsDuplicate()) return;
  // Makes Update run ChooseBGM a second time, so a faction or camera location that settles after
  // the load notice still decides the music.
  justLoaded = true;
  ChooseBGM(buildIndex);
  // The slots live on a manager that outlasts the scene, so sounds begun in the old one would
  // otherwise play on into the new.
  StopAllSounds();
  // Whoever slowed time is gone with the old scene and will never call SlowMoOff.
  if (slowMo) SlowMoOff();
  ToggleButtons(false);
  if (optionsMenu) optionsMenu->ResetMenu();
  ShowPicture(bgmImg, bgmSounds && bgmSounds->activeSelf(), bgmOnImage, bgmOffImage);
  ShowPicture(sfxImg, sfxSounds && sfxSounds->activeSelf(), sfxOnImage, sfxOffImage);
}

void Options::Update() {
  // Scaled time: at time scale 0 both the slow-motion filter and the music fades stand still.
  float dt = time().deltaTime();
  UpdateSlowMo(dt);
  UpdateVolumes(dt);
  if (justLoaded) {
    // Real time: a scene may open paused, and its music must still be chosen again.
    if (loadCounter < loadTime) {
      loadCounter += time().unscaledDeltaTime();
    } else {
      ChooseBGM(world().currentScene());
      justLoaded = false;
    }
  }
}

// ---- sound slots ---------------------------------------------------------------------------------

bool Options::ValidSlot(int index, const char* what) const {
  // An empty entry fails like an index out of range, so callers may use the slot without another
  // check. Unlike ValidTrack, -1 has no special meaning here.
  if (index >= 0 && index < static_cast<int>(soundEffects.size()) && soundEffects[static_cast<size_t>(index)])
    return true;
  world().log().Once(LogLevel::Warning, std::string("options: ") + what + " asked for sound slot " +
                                            std::to_string(index) + ", which the sound list lacks; ignored");
  return false;
}

void Options::PlaySound(int index, bool overlap, float delay) {
  // Tested before the slot, so a bad index goes unreported while sounds are off.
  if (!sfxOn_) return;
  if (!ValidSlot(index, "PlaySound")) return;
  world().trace().Emit("sound", {{"slot", index}, {"overlap", overlap}, {"delay", delay}});
  // An overlapping sound starts without the delay, since SpawnOverlap takes only the slot.
  if (overlap) {
    SpawnOverlap(index);
    return;
  }
  // Uses the slot's own source; a negative delay counts as none.
  soundEffects[static_cast<size_t>(index)]->Play(delay > 0.0f ? delay : 0.0f);
}

// Expects an index that ValidSlot has passed, because it goes straight into the list.
void Options::SpawnOverlap(int index) {
  Ref<AudioSource> slot = soundEffects[static_cast<size_t>(index)];
  // The copies live under the sound-effect object, so switching sounds off silences them too.
  ObjectRef parent = sfxSounds ? sfxSounds : object();
  ObjectRef copy = overLapSound ? world().Spawn(overLapSound, gameObject().position(), 0.0f, parent) : ObjectRef{};
  Ref<AutoDestroySound> player = copy ? copy->GetComponent<AutoDestroySound>() : Ref<AutoDestroySound>{};
  if (!player) {
    // Without the component, StopAllSounds would not recognise the copy and it would stay under
    // its parent.
    if (copy) world().Destroy(copy);
    world().log().Once(LogLevel::Warning, "options: the overlap template has no AutoDestroySound; "
                                          "overlapping sounds play as one-shots of their slot");
    slot->PlayOneShot();
    return;
  }
  player->Play(slot);
}

// Reaches only the slot's own source; overlapping copies are separate objects and are not touched.
void Options::StopSound(int index) {
  if (ValidSlot(index, "StopSound")) soundEffects[static_cast<size_t>(index)]->Pause();
}

Ref<AudioSource> Options::GetSound(int index) {
  return ValidSlot(index, "GetSound") ? soundEffects[static_cast<size_t>(index)] : Ref<AudioSource>{};
}

void Options::StopAllSounds() {
  for (const Ref<AudioSource>& s : soundEffects)
    if (s) s->Stop();
  if (!sfxSounds) return;
  for (ObjectRef child : sfxSounds->children())
    if (child && child->GetComponent<AutoDestroySound>()) world().Destroy(child);
}

// ---- music ---------------------------------------------------------------------------------------

Ref<AudioSource> Options::GetTrack(int track) const {
  return track >= 0 && track < trackCount() ? tracks_[static_cast<size_t>(track)] : Ref<AudioSource>{};
}

bool Options::ValidTrack(int track, const char* what) const {
  // -1 is the valid request for silence and passes although it has no source; any other index
  // needs one.
  if (track == -1 || GetTrack(track)) return true;
  world().log().Once(LogLevel::Warning, std::string("options: ") + what + " asked for music track " +
                                            std::to_string(track) + ", which the music list lacks; "
                                            "the music stays as it is");
  return false;
}

void Options::SetTrackVolume(int track, float volume) {
  if (Ref<AudioSource> t = GetTrack(track)) t->volume = std::clamp(volume, 0.0f, 1.0f);
}

float Options::FullVolume(int track) const {
  float match = track >= 0 && track < static_cast<int>(trackVolumes.size()) ? trackVolumes[static_cast<size_t>(track)] : 1.0f;
  // A maxVolume of 0.8 with an entry of 0.5 gives 0.4. Both are clamped first, so an entry can
  // lower a track but not lift it above maxVolume.
  return std::clamp(maxVolume, 0.0f, 1.0f) * std::clamp(match, 0.0f, 1.0f);
}

void Options::SetFade(int fadeInIndex, bool instantFade, bool restart) {
  if (!ValidTrack(fadeInIndex, "SetFade")) return;
  // Compared before activeSong is overwritten below.
  bool changed = fadeInIndex != activeSong;
  instant = instantFade;
  // Asking for the track already active makes both indices equal, which UpdateVolumes reads as
  // nothing to fade out.
  fadeOutSong = activeSong;
  activeSong = fadeInIndex;
  if (changed || restart)
    world().trace().Emit("music", {{"track", activeSong}, {"from", fadeOutSong}, {"instant", instant},
                                   {"restart", restart}});

  // Only the two tracks of this fade stay enabled, apart from the shop's. If a fade from 1 to 2 is
  // interrupted by 5, track 1 is cut here and 2 becomes the outgoing one.
  for (int i = 0; i < trackCount(); ++i) {
    Ref<AudioSource> t = tracks_[static_cast<size_t>(i)];
    if (!t) continue;
    if (i == activeSong || i == fadeOutSong) {
      t->SetEnabled(true);
    } else if (!IsShopTrack(i)) {
      t->volume = 0.0f;
      t->SetEnabled(false);
    }
  }

  // A source that is already playing goes on from where it is unless restart is set, so repeating
  // a request does not jump back to the beginning.
  if (!IsShopTrack(activeSong))
    if (Ref<AudioSource> t = GetTrack(activeSong); t && (!t->isPlaying() || restart)) t->Play();
  // A repeated request keeps the counter; resetting it would drop music already at full volume
  // back to silence, for example on the second ChooseBGM after a load.
  if (changed) volumeCounter = 0.0f;

  // The shop's two versions play in step; walking in or out only swaps which one is heard.
  if (activeSong == kShopInsideTrack && fadeOutSong == kShopOutsideTrack) SetTrackVolume(kShopOutsideTrack, 0.0f);
  if (activeSong == kShopOutsideTrack && fadeOutSong == kShopInsideTrack) SetTrackVolume(kShopInsideTrack, 0.0f);
  // Repeating the shop track already heard must not dip its volume. In all other cases both are
  // zeroed, and UpdateVolumes sets the active one on its next run.
  bool stayingPut = (activeSong == kShopOutsideTrack && fadeOutSong == kShopOutsideTrack) ||
                    (activeSong == kShopInsideTrack && fadeOutSong == kShopInsideTrack);
  if (!stayingPut) {
    SetTrackVolume(kShopOutsideTrack, 0.0f);
    SetTrackVolume(kShopInsideTrack, 0.0f);
  }

  if (instant) {
    // Restarting the playing track instantly must not cut the very track it restarts.
    if (fadeOutSong >= 0 && fadeOutSong != activeSong) {
      SetTrackVolume(fadeOutSong, 0.0f);
      if (Ref<AudioSource> old = GetTrack(fadeOutSong); old && !IsShopTrack(fadeOutSong)) old->SetEnabled(false);
    }
    if (activeSong >= 0) SetTrackVolume(activeSong, FullVolume(activeSong));
  }
}

void Options::UpdateVolumes(float dt) {
  float share = 1.0f;
  // With volumeTime at or below zero the share stays 1 and the change completes in one update.
  // Otherwise, 0.25 seconds into a fade of 1 second, the incoming track has a quarter of its full
  // volume and the outgoing one three quarters.
  if (volumeTime > 0.0f) {
    volumeCounter = std::clamp(volumeCounter + dt, 0.0f, volumeTime);
    share = volumeCounter / volumeTime;
  }
  // Muting does not stop the counter, so an unmuted track returns at the share reached by then.
  if (activeSong >= 0) SetTrackVolume(activeSong, muted ? 0.0f : FullVolume(activeSong) * share);
  // Nothing is left to fade when the track was only repeated, when none played before, or when
  // SetFade has already cut the old one.
  if (fadeOutSong == activeSong || fadeOutSong < 0 || instant) return;
  SetTrackVolume(fadeOutSong, FullVolume(fadeOutSong) * (1.0f - share));
  // Faded out: stop it rather than let it loop on unheard (the shop's pair keeps running).
  if (share >= 1.0f && !IsShopTrack(fadeOutSong))
    if (Ref<AudioSource> old = GetTrack(fadeOutSong); old && old->enabled()) old->SetEnabled(false);
}

void Options::ChooseBGM(int buildIndex) {
  if (buildIndex == kCreditsScene) {
    // Stored as well as played, so a later RestartBGM repeats this track and not the last
    // faction's.
    currBGM = kLevelTrack;
    SetFade(kLevelTrack, false, false);
    return;
  }
  if (buildIndex == kTitleScene || buildIndex == kHubScene) {
    // Without the hub camera (or before the first tutorial) the scene's own scripts pick the music.
    auto camera = world().FindComponentWithTag<HubCameraControl>("MainCamera");
    if (!camera || keys::Get(prefs(), keys::kTutorial1Done) == 0) return;
    std::string location = camera->TargetLocation();
    // Any location other than the two shop names gets the hub track. currBGM is left alone, so the
    // last level's track outlasts a visit to the hub.
    int track = location == "shop" ? kShopOutsideTrack : location == "shopZoomIn" ? kShopInsideTrack : kHubTrack;
    SetFade(track, false, false);
    return;
  }
  if (auto run = world().FindComponentWithTag<GameManager>("Game Manager")) {
    const std::string& faction = run->GetFaction();
    for (const FactionTrack& entry : kFactionTracks)
      if (entry.faction == faction) currBGM = entry.track;
    // Two levels in a row with the same faction ask for the same track, so the music plays on
    // across the load.
    SetFade(currBGM, false, false);
    return;
  }
  currBGM = kLevelTrack;
  SetFade(kLevelTrack, false, false);
}

// ---- slow motion ---------------------------------------------------------------------------------

void Options::SlowMoOn() {
  slowMo = true;
  // From wherever the sound is now, so a quick second aim does not snap back to clear sound.
  slowMoCounter = slowMix_ * std::max(slowMoTime, 0.0f);
}

void Options::SlowMoOff() {
  slowMo = false;
  // The counter now runs down, so the mix is converted to the fade-out's own length: a mix of 0.5
  // with 0.25 seconds leaves 0.125 to go.
  slowMoCounter = slowMix_ * std::max(slowMoFadeOutTime, 0.0f);
  // Without a fade-out time the counter is 0 and UpdateSlowMo has nothing to count down, so the
  // filter must be cleared here.
  if (slowMoFadeOutTime <= 0.0f && slowMix_ > 0.0f) SetMixer(0.0f);
}

void Options::UpdateSlowMo(float dt) {
  if (slowMo) {
    // Once the mix is full, the mixer is no longer written each frame.
    if (slowMix_ < 1.0f) {
      slowMoCounter += dt;
      SetMixer(Progress(slowMoCounter, slowMoTime));
    }
  } else if (slowMoCounter > 0.0f) {
    // Held at 0, which ends this branch after the last step.
    slowMoCounter = std::max(slowMoCounter - dt, 0.0f);
    SetMixer(Progress(slowMoCounter, slowMoFadeOutTime));
  }
}

// The one place that changes slowMix_, together with the mixer, so SlowMoOn and SlowMoOff can
// start from what is heard. With normalFreq 22000 and slowMoFreq 1000, a mix of 0.5 gives 11500.
void Options::SetMixer(float t) {
  slowMix_ = Clamp01(t);
  AudioSystem& mixer = AudioSystem::Get(world());
  float freq = Lerp(normalFreq, slowMoFreq, slowMix_);
  float res = Lerp(normalRes, slowMoRes, slowMix_);
  mixer.SetFloat("musicFreq", freq);
  mixer.SetFloat("soundFreq", freq);
  mixer.SetFloat("musicRes", res);
  mixer.SetFloat("soundRes", res);
}

// ---- switches ------------------------------------------------------------------------------------

void Options::ShowPicture(const Ref<UiImage>& img, bool on, const std::string& onPicture,
                          const std::string& offPicture) {
  // Both pictures are required; with only one set, the image could change one way and never back.
  if (!img || onPicture.empty() || offPicture.empty()) return;
  img->picture = on ? onPicture : offPicture;
}

// Changes the live state but not the store, which lets ReloadStored apply a stored value without
// writing it back.
void Options::SetBGM(Ref<UiImage> img, bool on) {
  if (bgmSounds) bgmSounds->SetActive(on);
  ShowPicture(img, on, bgmOnImage, bgmOffImage);
  bgmOn_ = on;
}

void Options::SetSFX(Ref<UiImage> img, bool on) {
  if (sfxSounds) sfxSounds->SetActive(on);
  ShowPicture(img, on, sfxOnImage, sfxOffImage);
  sfxOn_ = on;
}

void Options::ToggleBGM(Ref<UiImage> img) {
  // The object's own active state decides; the flag stands in only when there is no object.
  bool on = bgmSounds ? !bgmSounds->activeSelf() : !bgmOn_;
  SetBGM(img, on);
  keys::Set(prefs(), keys::kBGMOn, on ? 1 : 0);
  prefs().Save();
  if (on) {
    // Back on: the chosen track fades in from silence instead of starting at full volume.
    SetTrackVolume(activeSong, 0.0f);
    volumeCounter = 0.0f;
  }
  // Comes after SetBGM, so when music is switched on, a Play made by SetFade finds the music
  // object already active.
  ChooseBGM(world().currentScene());
}

void Options::ToggleSFX(Ref<UiImage> img) {
  bool on = sfxSounds ? !sfxSounds->activeSelf() : !sfxOn_;
  SetSFX(img, on);
  keys::Set(prefs(), keys::kSFXOn, on ? 1 : 0);
  prefs().Save();
}

void Options::ToggleVibrations(Ref<UiImage> img) {
  // Reads the store instead of vibrateOn_; any value other than 1 counts as off and is switched to
  // on.
  bool on = keys::Get(prefs(), keys::kVibrations) != 1;
  keys::Set(prefs(), keys::kVibrations, on ? 1 : 0);
  prefs().Save();
  vibrateOn_ = on;  // takes effect on the next pulse, not the next app start
  ShowPicture(img, on, vibrationsOn, vibrationsOff);
}

void Options::CheckSFXImg(Ref<UiImage> sfx) const { ShowPicture(sfx, sfxOn_, sfxOnImage, sfxOffImage); }

void Options::CheckBGMImg(Ref<UiImage> bgm) const { ShowPicture(bgm, bgmOn_, bgmOnImage, bgmOffImage); }

void Options::CheckVibrationImg(Ref<UiImage> vibrate) const {
  ShowPicture(vibrate, vibrateOn_, vibrationsOn, vibrationsOff);
}

void Options::ToggleButtons(bool active) {
  // OnSceneLoaded passes false, so a newly loaded scene starts with these buttons hidden.
  if (audioButtons) audioButtons->SetActive(active);
}

void Options::ToggleOptions() {
  if (optionsCanvas) optionsCanvas->SetActive(!optionsCanvas->activeSelf());
}

}  // namespace zz
