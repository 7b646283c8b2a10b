#pragma once
// The one long-lived audio and settings manager (tag "Options Manager", name "OptionsManager"). It plays
// sound slots, cross-fades the music tracks, picks each scene's music, muffles music and sounds while
// slow motion lasts, and keeps the sound, music and vibration switches in the preference store.
//
// Layout it expects: the music sources (one per track, in track order) on `bgmSounds`, and the sound
// slots (one source per slot, in slot order) on its second child, which is also `sfxSounds`.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/run/run_ports.h"

namespace zz {

class OptionsMenu;

class Options : public OptionsControl, public StoredValues {
 public:
  // Shop music outside and inside: they run together all the time and are switched by volume only.
  static constexpr int kShopOutsideTrack = 3;
  static constexpr int kShopInsideTrack = 4;
  static constexpr int kCreditsScene = 33;
  static constexpr int kLevelTrack = 1;  // the music of a scene with nothing better to play

  // ---- scene values ---------------------------------------------------------------------------
  Ref<OptionsMenu> optionsMenu;
  bool instant = false;                    // the last fade was instant
  std::vector<Ref<AudioSource>> soundEffects;  // filled at start from the second child
  Prefab overLapSound;                     // a self-removing player (AutoDestroySound) for overlaps
  bool slowMo = false;
  // Mixer low-pass values in normal play and in slow motion; the defaults leave the sound untouched.
  float normalFreq = 22000.0f, slowMoFreq = 22000.0f;
  float normalRes = 1.0f, slowMoRes = 1.0f;
  float slowMoCounter = 0.0f, slowMoTime = 0.25f, slowMoFadeOutTime = 0.25f;  // scaled seconds
  ObjectRef audioButtons;
  bool justLoaded = false;
  float loadCounter = 0.0f, loadTime = 0.0f;
  int activeSong = -1, fadeOutSong = -1;
  float volumeCounter = 0.0f, volumeTime = 1.0f, maxVolume = 1.0f;
  // Each track's loudness match (0..1) under maxVolume; a track without an entry plays at 1.
  std::vector<float> trackVolumes;
  Ref<UiImage> bgmImg, sfxImg;
  std::string bgmOnImage = "ui/icon_music", bgmOffImage = "ui/icon_music_off";
  std::string sfxOnImage = "ui/icon_sound", sfxOffImage = "ui/icon_sound_off";
  ObjectRef optionsCanvas;
  ObjectRef sfxSounds, bgmSounds;
  ObjectRef sfxButton, bgmButton, languageButton;
  bool muted = false;  // holds the active track at volume 0
  Ref<Button> vibrateButton;
  Ref<UiImage> vibrationImg;
  std::string vibrationsOn = "ui/icon_vibrate", vibrationsOff = "ui/icon_vibrate_off";
  int currBGM = kLevelTrack;  // the current level faction's track, kept between scenes

  // ---- sound slots ----------------------------------------------------------------------------
  void PlaySound(int index, bool overlap, float delay) override;
  void StopSound(int index);
  Ref<AudioSource> GetSound(int index) override;

  // ---- music ----------------------------------------------------------------------------------
  // -1 fades to silence.
  void SetFade(int fadeInIndex, bool instantFade, bool restart) override;
  void RestartBGM() override { SetFade(currBGM, true, true); }
  void SetCurrBGM(int track) { currBGM = track; }
  void ChooseBGM(int buildIndex);
  // The source of a music track; empty for a track the list lacks.
  Ref<AudioSource> GetTrack(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  void SlowMoOn() override;
  void SlowMoOff() override;

  // ---- switches -------------------------------------------------------------------------------
  bool sfxOn() const override { return sfxOn_; }
  bool bgmOn() const override { return bgmOn_; }
  bool vibrationOn() const override { return vibrateOn_; }
  // The pause menu's switches: they refresh the options panel's own pictures.
  void ToggleSFX() override { ToggleSFX(sfxImg); }
  void ToggleBGM() override { ToggleBGM(bgmImg); }
  void ToggleVibrations() override { ToggleVibrations(vibrationImg); }
  void ToggleSFX(Ref<UiImage> img);
  void ToggleBGM(Ref<UiImage> img);
  void ToggleVibrations(Ref<UiImage> img);
  void SetSFX(Ref<UiImage> img, bool on);
  void SetBGM(Ref<UiImage> img, bool on);
  // Show the current state on another screen's button pictures.
  void CheckSFXImg(Ref<UiImage> sfx) const;
  void CheckBGMImg(Ref<UiImage> bgm) const;
  void CheckVibrationImg(Ref<UiImage> vibrate) const;
  void ToggleButtons(bool active);
  void ToggleOptions();

  // The three switches read again from the store (after a full reset) and put in force.
  void ReloadStored() override;
  // Puts the chosen language ("language" 0-12; any other number English) in force; never chosen (-1)
  // leaves the localization's own. Before the first scene's texts are made, so they are made in it.
  static void LoadLanguage(World& world);

  // ---- lifecycle ------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSceneLoaded(int buildIndex) override;

 private:
  static void ShowPicture(const Ref<UiImage>& img, bool on, const std::string& onPicture,
                          const std::string& offPicture);
  bool ValidSlot(int index, const char* what) const;
  bool ValidTrack(int track, const char* what) const;
  bool IsDuplicate() const;
  void FillLists();
  void SpawnOverlap(int index);
  void StopAllSounds();
  void UpdateSlowMo(float dt);
  void UpdateVolumes(float dt);
  void SetMixer(float t);
  void SetTrackVolume(int track, float volume);
  float FullVolume(int track) const;

  bool sfxOn_ = true;
  bool bgmOn_ = true;
  bool vibrateOn_ = true;
  float slowMix_ = 0.0f;  // 0 normal .. 1 full slow-motion sound
  std::vector<Ref<AudioSource>> tracks_;
};

}  // namespace zz
