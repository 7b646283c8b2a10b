// The synthesiser on small hand-made recipes: determinism, lengths, clean ends, looping and the
// messages for broken recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_recipes.h"
#include "engine/audio/synth_wav.h"

namespace zz::synth {
namespace {

using nlohmann::json;

// Uses EXPECT because a fatal ASSERT cannot return from a function with a result. After a parse
// failure the test is marked as failed but goes on with whatever the recipe holds.
SoundRecipe Sound(const std::string& entry, FileSettings settings = {}) {
  SoundRecipe r;
  std::string error;
  EXPECT_TRUE(ParseSound(json::parse(entry), settings, "sounds[0]", r, error)) << error;
  return r;
}

// The entry is also passed as the whole list of tracks, so a recipe that builds on another track
// has to call ParseMusic itself. The rate is 22050 Hz, which the frame counts in the music tests
// assume.
MusicRecipe Music(const std::string& entry) {
  MusicRecipe r;
  std::string error;
  json j = json::parse(entry);
  EXPECT_TRUE(ParseMusic(j, json::array({j}), FileSettings{22050}, "tracks[0]", r, error)) << error;
  return r;
}

// Scales samples to -1..1 first, so a constant 16384 gives 0.5. The end is clamped to the data,
// and an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Covers noise, a sweep and a layer with notes in one recipe. The pinned hash further down belongs
// to this text, so changing a rendered value here changes that number too.
const char* kNoiseBurst = R"({"slot": 1, "name": "burst", "layers": [
  {"wave": "noise", "dur": 0.2, "decay": 0.05, "lp": [8000, 500], "seed": 3},
  {"wave": "square", "freq": [200, 800], "start": 0.05, "dur": 0.3, "notes": [0, 7], "step": 0.1}]})";

TEST(SynthSound, SameRecipeSameSamplesAndSeedsMatter) {
  SoundRecipe a = Sound(kNoiseBurst);
  // Two renders of one recipe must agree sample for sample, noise included, so no random state may
  // carry over from one call to the next.
  EXPECT_EQ(RenderSound(a), RenderSound(a));
  json other = json::parse(kNoiseBurst);
  other["layers"][0]["seed"] = 4;
  EXPECT_NE(RenderSound(a), RenderSound(Sound(other.dump())));
  // The hash has to move with the samples; otherwise the cache would go on serving the render of
  // the old seed.
  EXPECT_NE(a.hash, Sound(other.dump()).hash);
}

TEST(SynthSound, LengthIsKnownBeforeRenderingAndNotesSpreadTheLayer) {
  SoundRecipe r = Sound(kNoiseBurst);
  // The second note of the square layer starts at 0.15 s and lasts 0.3 s.
  EXPECT_EQ(SoundFrames(r), static_cast<size_t>(0.45 * 44100));
  // SoundFrames works from the recipe alone, and a clip without a device reports that length, so
  // the renderer has to produce exactly as many samples.
  EXPECT_EQ(RenderSound(r).size(), SoundFrames(r));
  // The noise layer plus one layer for each of the two notes. Notes are semitones above the
  // layer's pitch, so the note 7 starts at 200 * 2^(7/12), about 299.7 Hz.
  ASSERT_EQ(r.layers.size(), 3u);
  EXPECT_NEAR(r.layers[2].freqFrom, 200.0 * std::pow(2.0, 7.0 / 12.0), 1e-6);
}

TEST(SynthSound, EndsAtZeroWithoutDcAtTheTargetLoudness) {
  // A layer that is loud right to its end and lopsided (a 10 % pulse) still comes out clean.
  SoundRecipe r = Sound(R"({"slot": 2, "name": "buzz", "layers": [
    {"wave": "square", "duty": 0.1, "freq": 150, "dur": 0.5, "attack": 0, "release": 0.001, "gain": 3}]})");
  std::vector<int16_t> s = RenderSound(r);
  ASSERT_FALSE(s.empty());
  // The recipe has no attack and hardly any release, so the zeros at both ends, which keep the
  // sound from clicking, have to come from the renderer.
  EXPECT_EQ(s.front(), 0);
  EXPECT_EQ(s.back(), 0);
  double mean = 0.0;
  int16_t peak = 0;
  for (int16_t v : s) mean += v, peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
  // A pulse that is high for a tenth of its period averages 0.1 - 0.9 = -0.8 of its level. A mean
  // below 30 out of 32768 shows that this offset was taken out.
  EXPECT_LT(std::abs(mean / static_cast<double>(s.size())), 30.0);
  // The cap is 1 dB below full scale, 32767 * 10^(-1/20), which is about 29203; the extra 1 allows
  // for rounding.
  EXPECT_LE(peak, static_cast<int16_t>(32767 * std::pow(10.0, -1.0 / 20.0)) + 1);
  // A steady tone: its loudest 100 ms is the target, unless the peak cap held it lower.
  EXPECT_LE(20.0 * std::log10(Rms(s, 4410, 8820)), -16.0 + 0.3);
}

TEST(SynthSound, QuietAndLoudRecipesComeOutEquallyLoud) {
  // Renders the same tone with the given gain pasted in as JSON text, and measures from 0.1 s to
  // 0.3 s, clear of the start and end of the 0.4 s tone.
  auto level = [](const char* gain) {
    std::string e =
        std::string(R"({"slot": 3, "name": "tone", "layers": [{"wave": "sine", "freq": 440, "dur": 0.4, "gain": )") +
        gain + "}]}";
    std::vector<int16_t> s = RenderSound(Sound(e));
    return Rms(s, 4410, 13230);
  };
  // The gains differ by a factor of 40, yet the final level must match, so gain balances the
  // layers within a sound but does not make the sound louder as a whole.
  EXPECT_NEAR(level("0.05"), level("2.0"), 1e-3);
}

// Shared by the sound and music tables. For sounds the entry is the complete recipe; for music it
// is a patch laid over kLoop.
struct BadRecipe {
  const char* what;
  const char* entry;
  const char* message;  // part of the problem text
};

class SynthBadSound : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthBadSound, IsRejectedNamingTheField) {
  SoundRecipe r;
  std::string error;
  json j = json::parse(GetParam().entry);
  // The path passed in has to come back at the front of the message, since that is how the author
  // of a recipe file finds the entry.
  EXPECT_FALSE(ParseSound(j, FileSettings{}, "sounds[4]", r, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some limits apply to values in combination. An attack of 0.08 and a release of 0.05 need 0.13 s
// and do not fit a 0.1 s layer. Six notes 2 s apart start the last one at 10 s, and with its 2 s
// it ends at 12 s, past the limit of 10 s.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthBadSound,
    ::testing::Values(
        BadRecipe{"no slot", R"({"name": "x", "layers": [{"wave": "sine", "freq": 9, "dur": 1}]})",
                  "sounds[4].slot: is missing"},
        BadRecipe{"no layers", R"({"slot": 1, "name": "x", "layers": []})", "sounds[4].layers: must be a list"},
        BadRecipe{"unknown wave", R"({"slot": 1, "name": "x", "layers": [{"wave": "organ", "freq": 9, "dur": 1}]})",
                  "sounds[4].layers[0].wave: must be sine"},
        BadRecipe{"no pitch", R"({"slot": 1, "name": "x", "layers": [{"wave": "saw", "dur": 1}]})",
                  "layers[0].freq: is missing"},
        BadRecipe{"pitch out of range",
                  R"({"slot": 1, "name": "x", "layers": [{"wave": "saw", "freq": [100, 90000], "dur": 1}]})",
                  "layers[0].freq: must be a number or [from, to]"},
        BadRecipe{"text for a number", R"({"slot": 1, "name": "x", "layers": [{"wave": "noise", "dur": "long"}]})",
                  "layers[0].dur: must be a number"},
        BadRecipe{
            "envelope longer than the layer",
            R"({"slot": 1, "name": "x", "layers": [{"wave": "noise", "dur": 0.1, "attack": 0.08, "release": 0.05}]})",
            "layers[0].attack: attack and release must fit in dur"},
        BadRecipe{"notes without a step",
                  R"({"slot": 1, "name": "x", "layers": [{"wave": "sine", "freq": 300, "dur": 0.1, "notes": [0, 5]}]})",
                  "layers[0].step: is missing"},
        BadRecipe{
            "too long",
            R"({"slot": 1, "name": "x", "layers": [{"wave": "sine", "freq": 300, "dur": 2, "notes": [0, 0, 0, 0, 0, 0], "step": 2}]})",
            "longer than 10 s"}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest does not accept spaces in test names. Two descriptions must not differ only in
      // a space and an underscore, or their names would clash.
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(SynthEnvelope, SteppingMatchesTheClosedForm) {
  // The renders step envelopes sample by sample; that must not drift from the levels At() defines.
  const Envelope cases[] = {
      {0.005, 0.3, 0.6, 0.08}, {0.0, 0.0, 0.0, 0.01}, {0.2, 2.0, 0.0, 0.5}, {0.01, 0.05, 1.0, 0.002}};
  const int rate = 22050;
  for (const Envelope& e : cases) {
    // The gate is how long the note is held. The third case needs 0.2 s of attack and 2 s of
    // decay, so at 0.7 s it is let go in the middle of the decay and must release from the level
    // it has reached.
    const double gate = 0.7;
    // The run keeps its own position, so Next() has to be called once per sample and in order for
    // call i to match the time i / rate.
    EnvelopeRun run(e, gate, rate);
    // Ten samples beyond the end check that the stepped envelope stays where At() puts it once the
    // note is over.
    const auto n = static_cast<size_t>(e.Length(gate) * rate) + 10;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      // Fatal, so a drifting envelope reports its first wrong sample and not thousands.
      ASSERT_NEAR(run.Next(), e.At(t, gate), 1e-6) << "attack " << e.attack << " decay " << e.decay << " at " << t;
    }
  }
}

// ---- music ---------------------------------------------------------------------------------------

const char* kLoop = R"({"track": 0, "name": "loop", "bpm": 120,
  "instruments": {
    "pad": {"wave": "saw", "attack": 0.01, "release": 0.4, "gain": 0.5, "lp": 2000},
    "kick": {"drum": "kick"},
    "lead": {"wave": "square", "echo": [0.75, 0.5, 0.4]}},
  "sections": {
    "A": {"bars": 1, "parts": {"kick": "x...x...x...x...", "lead": "C5/4 - - G5"}},
    "B": {"bars": 1, "transpose": 2, "parts": {"pad": "-/4 - - C4+E4+G4/4", "lead": "E5/2"}}},
  "order": ["A", "B"]})";

TEST(SynthMusic, ReadsPatternsIntoNotes) {
  MusicRecipe m = Music(kLoop);
  // Two bars of 16 steps each. At 120 bpm a step is a quarter of a 0.5 s beat, 0.125 s, so 32
  // steps last 4 s.
  EXPECT_EQ(m.steps, 32);
  EXPECT_EQ(MusicFrames(m), static_cast<size_t>(4.0 * 22050));
  // The short lead pattern of B repeats over its bar, a tone higher.
  const auto& lead = m.events.at("lead");
  // Section A has two lead notes, as its dashes are rests and make no events. In B a pattern of 2
  // steps fills the 16 steps of the bar 8 times.
  ASSERT_EQ(lead.size(), 2u + 8u);
  EXPECT_EQ(lead[2].step, 16);
  // E5 is note number 76, and the section's transpose of 2 is added to it.
  EXPECT_DOUBLE_EQ(lead[2].notes[0], 76.0 + 2.0);
  const auto& pad = m.events.at("pad");
  ASSERT_EQ(pad.size(), 1u);
  // Notes joined with a plus sign form one event with several pitches, not several events.
  EXPECT_EQ(pad[0].notes.size(), 3u);
  // A length stays in force until another is given, so the three rests take 4 steps each and the
  // chord starts at step 12 of the second bar.
  EXPECT_EQ(pad[0].step, 16 + 12);
}

TEST(SynthMusic, RendersItsExactLengthAndTheEndWrapsOntoTheStart) {
  MusicRecipe m = Music(kLoop);
  std::vector<int16_t> s = RenderMusic(m);
  ASSERT_EQ(s.size(), MusicFrames(m));
  // Music is cached under its hash like the sounds, so it too must render the same each time.
  EXPECT_EQ(s, RenderMusic(m));
  // The pad chord starts a quarter before the end and rings on: its tail is heard at the start,
  // where nothing else plays.
  json noKick = json::parse(kLoop);
  // With these parts gone section A is silent and the pad is all that plays, so anything heard at
  // the start can come only from the wrapped tail.
  noKick["sections"]["A"]["parts"].erase("kick");
  noKick["sections"]["A"]["parts"].erase("lead");
  noKick["sections"]["B"]["parts"].erase("lead");
  std::vector<int16_t> tail = RenderMusic(Music(noKick.dump()));
  // The chord starts at 3.5 s, is held to the end at 4 s and has a 0.4 s release, which falls on
  // the start of the loop. 2205 frames are its first 0.1 s.
  EXPECT_GT(Rms(tail, 0, 2205), 0.002) << "the release of the last chord should wrap round";
  // The seam is no bigger a jump than the music makes elsewhere.
  std::vector<int> deltas;
  // Jumps between neighbouring samples show what step sizes are normal in this track. The step
  // from the last sample back to the first is left out, as that is the one under test.
  for (size_t i = 1; i < s.size(); ++i) deltas.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(deltas.begin(), deltas.end());
  // Compares with the 99.9th percentile and not the maximum, so a few extreme jumps, such as drum
  // hits, cannot excuse a click at the seam.
  EXPECT_LE(std::abs(s.front() - s.back()), deltas[deltas.size() * 999 / 1000]);
}

TEST(SynthMusic, AnArrangementKeepsTheNotesAndTheLength) {
  json base = json::parse(kLoop);
  // The arrangement has no notes of its own and takes them from track 0 through base. Nested
  // braces become an object when each element is a pair that starts with a string, and a list
  // otherwise, so mute is a list and gains an object.
  json arrangement = {{"track", 1}, {"name", "muffled"}, {"base", 0},
                      {"lp", 800},  {"mute", {"kick"}},  {"gains", {{"lead", 0.5}}}};
  // ParseMusic needs the full list here to look up the base track.
  json all = json::array({base, arrangement});
  MusicRecipe a, b;
  std::string error;
  ASSERT_TRUE(ParseMusic(base, all, FileSettings{22050}, "tracks[0]", a, error)) << error;
  ASSERT_TRUE(ParseMusic(arrangement, all, FileSettings{22050}, "tracks[1]", b, error)) << error;
  EXPECT_EQ(MusicFrames(a), MusicFrames(b));
  EXPECT_EQ(a.bpm, b.bpm);
  // A muted part is dropped while parsing, so the renderer never sees it, and the length still
  // stays that of the base.
  EXPECT_EQ(b.events.count("kick"), 0u);
  // Same notes but a different filter and mix, so the two must not share a cached render.
  EXPECT_NE(a.hash, b.hash);
  EXPECT_EQ(RenderMusic(b).size(), RenderMusic(a).size());
}

class SynthBadMusic : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthBadMusic, IsRejectedNamingTheField) {
  json j = json::parse(kLoop);
  json patch = json::parse(GetParam().entry);
  // A merge patch changes just the named keys, replaces lists whole and removes a key whose value
  // is null. Each entry can therefore break one thing in a recipe that is otherwise valid.
  j.merge_patch(patch);
  MusicRecipe r;
  std::string error;
  // The list holds nothing but the patched track, whose number is 0, so a base of 7 finds no
  // match.
  EXPECT_FALSE(ParseMusic(j, json::array({j}), FileSettings{}, "tracks[2]", r, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Messages for patterns give the section and part as well as the track, since the fault lies
// inside a string. In the last row 64 bars of four beats at 40 bpm take 64 * 4 * 1.5 = 384 s, and
// playing the section twice makes 768 s, well over 5 minutes.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthBadMusic,
    ::testing::Values(
        BadRecipe{"no tempo", R"({"bpm": null})", "tracks[2].bpm: is missing"},
        BadRecipe{"not a note", R"({"sections": {"A": {"parts": {"lead": "C5/4 H4"}}}})",
                  "tracks[2].sections.A.parts.lead: has 'H4'"},
        BadRecipe{"bad length", R"({"sections": {"A": {"parts": {"lead": "C5/x"}}}})", "parts.lead: has a bad length"},
        BadRecipe{"tie first", R"({"sections": {"A": {"parts": {"lead": "~/4"}}}})", "parts.lead: has a tie"},
        BadRecipe{"drum letters", R"({"sections": {"A": {"parts": {"kick": "x..k"}}}})", "parts.kick: has 'k'"},
        BadRecipe{"pattern too long", R"({"sections": {"A": {"parts": {"kick": "x...x...x...x...x"}}}})",
                  "parts.kick: is 17 steps long, longer than its section (16)"},
        BadRecipe{"unknown instrument", R"({"sections": {"A": {"parts": {"organ": "C4"}}}})",
                  "parts.organ: names no instrument"},
        BadRecipe{"unknown section", R"({"order": ["A", "C"]})", "tracks[2].order[1]: names no section"},
        BadRecipe{"unknown drum", R"({"instruments": {"kick": {"drum": "gong"}}})",
                  "instruments.kick.drum: must be kick"},
        BadRecipe{"runaway echo", R"({"instruments": {"lead": {"echo": [0.5, 0.95, 0.5]}}})",
                  "instruments.lead.echo: feedback"},
        BadRecipe{"missing base", R"({"base": 7})", "tracks[2].base: names no track"},
        BadRecipe{"far too long", R"({"bpm": 40, "sections": {"A": {"bars": 64}}, "order": ["A", "A"]})",
                  "tracks[2].order: the track plays longer than 5 minutes"}),
    [](const auto& info) {
      std::string n = info.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// ---- files ---------------------------------------------------------------------------------------

TEST(SynthFiles, ABrokenEntryIsLeftOutAndTheRestLoads) {
  RecipeSet set;
  ParseSoundFile(R"({"sounds": [
      {"slot": 5, "name": "good", "layers": [{"wave": "sine", "freq": 500, "dur": 0.1}]},
      {"slot": 6, "name": "bad", "layers": [{"wave": "sine", "dur": 0.1}]},
      {"slot": 5, "name": "again", "layers": [{"wave": "sine", "freq": 500, "dur": 0.1}]}]})",
                 "sounds.json", set);
  // Slot 5 appears twice in the file and the first entry keeps it; the later one is reported
  // instead of replacing it.
  ASSERT_EQ(set.sounds.size(), 1u);
  EXPECT_EQ(set.sounds[0].name, "good");
  ASSERT_EQ(set.problems.size(), 2u);
  // Compared in full, unlike the tables above, because the file name in front and the note about
  // what happens to the entry are added on top of the parser's message.
  EXPECT_EQ(set.problems[0], "sounds.json: sounds[1].layers[0].freq: is missing; the entry is left out");
  EXPECT_EQ(set.problems[1], "sounds.json: sounds[2].slot: slot 5 has a recipe already; the entry is left out");
}

// A modder's deeply nested note, even under a key the synth ignores, costs the entry and nothing else.
TEST(SynthFiles, AnEntryNestedTooDeeplyIsLeftOut) {
  // 100000 levels is far past the limit of 8, and enough that code recursing once per level could
  // run out of stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  RecipeSet set;
  // The nesting is spliced in as text, so the file parser meets it first and no JSON value that
  // deep is built in the test.
  ParseSoundFile(R"({"sounds": [{"slot": 5, "name": "deep", "later": )" + deep +
                     R"(, "layers": [{"wave": "sine", "freq": 500, "dur": 0.1}]},
                    {"slot": 6, "name": "good", "layers": [{"wave": "sine", "freq": 500, "dur": 0.1}]}]})",
                 "sounds.json", set);
  json loop = json::parse(kLoop);
  json deepLoop = loop;
  // The nested copy gets a track number of its own, so a duplicate number cannot be the reason it
  // is left out.
  deepLoop["track"] = 1;
  const std::string tracks =
      R"({"tracks": [)" + loop.dump() + R"(, {"later": )" + deep + ", " + deepLoop.dump().substr(1) + "]}";
  ParseMusicFile(tracks, "music.json", set);
  ASSERT_EQ(set.sounds.size(), 1u);
  EXPECT_EQ(set.sounds[0].name, "good");
  ASSERT_EQ(set.music.size(), 1u);
  EXPECT_EQ(set.music[0].track, 0);
  // Both files report into the same set, in the order in which they were parsed.
  EXPECT_EQ(set.problems, (std::vector<std::string>{
                              "sounds.json: sounds[0]: nested deeper than 8 levels; the entry is left out",
                              "music.json: tracks[1]: nested deeper than 8 levels; the entry is left out"}));
}

// The cache key is what the renderer reads: a renamed entry, a comment or reordered keys keep the render.
TEST(SynthFiles, TheHashCoversWhatIsRenderedAndNothingElse) {
  json sound = json::parse(kNoiseBurst);
  json noted = sound;
  noted["name"] = "renamed";
  noted["comment"] = "tuned by ear";
  // An unknown key inside a layer, and a nested one, must be ignored just like one at the top of
  // the entry.
  noted["layers"][0]["why"] = json::array({json::array({1, 2})});
  EXPECT_EQ(Sound(sound.dump()).hash, Sound(noted.dump()).hash);
  json louder = sound;
  // A gain on one layer changes the balance between layers, so it has to count even though the
  // finished sound is brought to a set loudness.
  louder["layers"][1]["gain"] = 0.5;
  EXPECT_NE(Sound(sound.dump()).hash, Sound(louder.dump()).hash);

  json music = json::parse(kLoop);
  json renamed = music;
  renamed["name"] = "renamed";
  renamed["comment"] = "second draft";
  EXPECT_EQ(Music(music.dump()).hash, Music(renamed.dump()).hash);
  // Tempo changes when each note falls and how long the track is, so the old render would be
  // wrong.
  json faster = music;
  faster["bpm"] = 130;
  EXPECT_NE(Music(music.dump()).hash, Music(faster.dump()).hash);
}

// Renders are cached under their hash, so a new way of taking it must give the same numbers: a changed
// hash renders every sound of every player again. (A new synthesiser version changes them on purpose.)
TEST(SynthFiles, TheHashStaysPutForTheSameRecipe) {
  // The expected values hold for the exact recipes at the top of each section and for the settings
  // the two helpers pass, so editing either needs new numbers here.
  EXPECT_EQ(Sound(kNoiseBurst).hash, 0xdb2f441648e3f90bull);
  EXPECT_EQ(Music(kLoop).hash, 0x07711d22eb9f8129ull);
}

TEST(SynthFiles, AFileThatIsNotJsonIsReported) {
  RecipeSet set;
  // One file is cut off and the other is valid JSON with the wrong key. They get different
  // messages, and in both cases nothing from the file is loaded.
  ParseMusicFile("{\"tracks\": [", "music.json", set);
  ParseSoundFile(R"({"sound": []})", "sounds.json", set);
  ASSERT_EQ(set.problems.size(), 2u);
  EXPECT_EQ(set.problems[0], "music.json: not valid JSON; nothing is loaded from it");
  EXPECT_EQ(set.problems[1], "sounds.json: \"sounds\" must be a list; nothing is loaded from it");
}

TEST(SynthFiles, WavRoundTrips) {
  // Both ends of the 16-bit range are included, so scaling or clipping on the way through would
  // show.
  std::vector<int16_t> s{0, 1, -1, 32767, -32768, 1234};
  std::vector<int16_t> back;
  int rate = 0;
  ASSERT_TRUE(DecodeWav(EncodeWav(s, 22050), back, rate));
  EXPECT_EQ(back, s);
  EXPECT_EQ(rate, 22050);
  std::vector<uint8_t> cut = EncodeWav(s, 22050);
  // Three bytes are one and a half samples. The decoder refuses the short file, whereas the header
  // reader accepts cut-off data and reports what is left; a damaged cache file has to be noticed,
  // not played short.
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(DecodeWav(cut, back, rate));
}

TEST(SynthFiles, ConvertingForTheDeviceKeepsPitchLengthAndLevel) {
  // A 1 kHz tone at 22050 Hz, as the music is rendered, for a stereo 44100 Hz device.
  std::vector<int16_t> mono(22050);
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] =
        static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * kPi * 1000.0 * static_cast<double>(i) / 22050.0)));
  std::vector<int16_t> out = ConvertMono(mono, 22050, 44100, 2);
  // Frames are interleaved, so a stereo second at 44100 Hz is 88200 samples, and frame f sits at
  // 2f and 2f + 1.
  ASSERT_EQ(out.size(), 2u * 44100u);
  double error = 0.0;
  // The ends have no neighbours to interpolate from; everything between must be on the tone.
  for (size_t f = 0; f < 44100; ++f) {
    EXPECT_EQ(out[2 * f], out[2 * f + 1]);
    // Leaves out the first two and the last three frames, but only after the channels have been
    // compared, so that check covers the whole length.
    if (f < 2 || f + 4 > 44100) continue;
    const double expected = 16000.0 * std::sin(2.0 * kPi * 1000.0 * static_cast<double>(f) / 44100.0);
    error = std::max(error, std::abs(out[2 * f] - expected));
  }
  // One percent of the amplitude is 160. Playing at the wrong pitch or level would miss the
  // expected sine by far more.
  EXPECT_LT(error, 16000.0 * 0.01) << "interpolated samples stay on the tone";
  // 48000 is not a whole multiple of 22050, so this covers a ratio where most output frames fall
  // between input samples.
  EXPECT_EQ(ConvertMono(mono, 22050, 48000, 1).size(), 48000u);
  // Empty input gives empty output, with no neighbouring samples read.
  EXPECT_TRUE(ConvertMono({}, 22050, 44100, 2).empty());
}

}  // namespace
}  // namespace zz::synth
