#pragma once
// The music sequencer: instruments (synth voices or drums), sections of bars holding one pattern per
// instrument, and an order of sections. A track renders to exactly its bars' length and loops without
// a seam: the notes still sounding at the end wrap round onto the start, and echoes run circularly.
#include <atomic>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace zz::synth {

enum class Drum { None, Kick, Snare, Hat, OpenHat, Clap, Tom, Shaker, Wood, Taiko, Cymbal };

struct Instrument {
  Drum drum = Drum::None;
  Wave wave = Wave::Square;
  double duty = 0.5;
  Envelope env{0.005, 0.3, 0.6, 0.08};
  double gain = 0.5;
  double lp = 0.0, lpEnv = 0.0, q = 0.9;  // cutoff, extra cutoff at a note's start, resonance
  double detuneCents = 0.0;               // a second oscillator this far off thickens the voice
  double vibratoHz = 0.0, vibratoSemis = 0.0;
  double fmRatio = 0.0, fmIndex = 0.0;  // sine voices: a bell or electric-piano tone
  double pitch = 1.0;                   // drums: tuning
  double echoBeats = 0.0, echoFeedback = 0.0, echoMix = 0.0;
  int octave = 0;
};

struct NoteEvent {
  int step = 0;               // sixteenths from the start of the track
  int length = 1;             // sixteenths
  std::vector<double> notes;  // MIDI numbers; drums ignore them
  double velocity = 1.0;
};

struct MusicRecipe {
  int track = -1;
  std::string name;
  float volume = 1.0f;
  FileSettings settings;
  double bpm = 120.0;
  double masterLowPass = 0.0;  // 0 = none
  std::map<std::string, Instrument> instruments;
  std::map<std::string, std::vector<NoteEvent>> events;  // per instrument
  int steps = 0;                                         // length of the track in sixteenths
  uint64_t hash = 0;
};

// One entry of the music file. An entry with "base" is another arrangement of the track of that index
// (taken from `allTracks`): same notes and tempo, its own "lp", "mute" and "gains".
bool ParseMusic(const nlohmann::json& entry, const nlohmann::json& allTracks, const FileSettings& settings,
                const std::string& where, MusicRecipe& out, std::string& error);

size_t MusicFrames(const MusicRecipe& recipe);
std::vector<int16_t> RenderMusic(const MusicRecipe& recipe);
// The same render, given up (empty) as soon as `stop` is set.
std::vector<int16_t> RenderMusicStoppable(const MusicRecipe& recipe, const std::atomic<bool>& stop);

}  // namespace zz::synth
