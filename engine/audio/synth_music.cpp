/*
 * Turns JSON music tracks into timed note events and renders them as a seamless loop. ParseMusic
 * reads a track, or a variation that borrows another track's notes, through ParseTrackBody, which
 * lays the sections end to end on a grid of sixteenth-note steps. Render then gives each
 * instrument its own bus, adds its notes or drum hits, applies its echo and sums the buses before
 * the master filter and Finish. Whatever rings past the last frame wraps round to the start, so
 * every stage treats the buffer as a circle.
 */
#include "engine/audio/synth_music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/synth_reader.h"

namespace zz::synth {

namespace {

constexpr int kMaxSteps = 16 * 4 * 128;  // 128 bars of 4/4
constexpr double kMaxSeconds = 300.0;    // a loop, not an album: bounds what a broken recipe can allocate

bool ParseDrum(std::string_view name, Drum& out) {
  static const std::pair<const char*, Drum> kNames[] = {
      {"kick", Drum::Kick},   {"snare", Drum::Snare},  {"hat", Drum::Hat},       {"openhat", Drum::OpenHat},
      {"clap", Drum::Clap},   {"tom", Drum::Tom},      {"shaker", Drum::Shaker}, {"wood", Drum::Wood},
      {"taiko", Drum::Taiko}, {"cymbal", Drum::Cymbal}};
  for (const auto& [n, d] : kNames)
    if (name == n) {
      out = d;
      return true;
    }
  return false;
}

// Fills a local Instrument and copies it out only when all fields passed, so a failed parse leaves
// `out` as it was.
bool ParseInstrument(const nlohmann::json& j, const std::string& where, Instrument& out, std::string& error) {
  RecipeReader r(j, where);
  Instrument in;
  std::string text;
  if (r.Text("drum", text) && r.Has("drum") && !ParseDrum(text, in.drum))
    r.Fail(r.Field("drum"), "must be kick, snare, hat, openhat, clap, tom, shaker, wood, taiko or cymbal");
  // A drum has a built-in sound and needs no wave. A pitched instrument must name one, and noise
  // is refused because it has no pitch to play notes with.
  if (in.drum == Drum::None) {
    if (r.Text("wave", text, true) && (!ParseWave(text, in.wave) || in.wave == Wave::Noise))
      r.Fail(r.Field("wave"), "must be sine, triangle, square or saw");
  }
  r.Number("duty", in.duty, 0.01, 0.99);
  r.Number("attack", in.env.attack, 0.0, 4.0);
  r.Number("decay", in.env.decay, 0.0, 10.0);
  r.Number("sustain", in.env.sustain, 0.0, 1.0);
  r.Number("release", in.env.release, 0.002, 4.0);
  r.Number("gain", in.gain, 0.0, 4.0);
  r.Number("lp", in.lp, 0.0, 20000.0);
  r.Number("lpEnv", in.lpEnv, 0.0, 20000.0);
  r.Number("q", in.q, 0.1, 10.0);
  r.Number("detune", in.detuneCents, 0.0, 100.0);
  r.Number("pitch", in.pitch, 0.25, 4.0);
  r.Int("octave", in.octave, -4, 4);
  // Shared scratch space for the lists below; values are taken from it only when the read that
  // filled it succeeded.
  double v[3] = {0, 0, 0};
  if (r.Has("vibrato") && r.Numbers("vibrato", v, 2, 0.0, 20.0)) in.vibratoHz = v[0], in.vibratoSemis = v[1];
  if (r.Has("fm") && r.Numbers("fm", v, 2, 0.0, 20.0)) in.fmRatio = v[0], in.fmIndex = v[1];
  if (r.Has("echo") && r.Numbers("echo", v, 3, 0.0, 8.0)) {
    in.echoBeats = v[0], in.echoFeedback = v[1], in.echoMix = v[2];
    // The common range of 0..8 suits the beats, so the other two get tighter limits here. Feedback
    // has to stay below 1 or the repeats would grow instead of dying away.
    if (in.echoFeedback > 0.9 || in.echoMix > 1.0)
      r.Fail(r.Field("echo"), "feedback must be at most 0.9 and mix at most 1");
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  out = in;
  return true;
}

// "C4", "F#3", "Bb5" -> MIDI number.
bool ParseNoteName(std::string_view s, double& midi) {
  // Semitones above C, since octave numbers change at C: A and B sit at the top of their octave.
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  // Only the first letter is case-blind; a lower-case b in second place is a flat, so "bb3" is B
  // flat 3. The size test above makes s[1] readable.
  if (s[i] == '#')
    ++semi, ++i;
  else if (s[i] == 'b')
    --semi, ++i;
  if (i >= s.size()) return false;
  bool negative = s[i] == '-';
  if (negative) ++i;
  // Exactly one digit may remain, so octaves run from -9 to 9. The size comparison comes first and
  // stops "C-" before s[i] is read past the end.
  if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  int octave = (s[i] - '0') * (negative ? -1 : 1);
  // C4 gives 12 * 5 + 0 = 60, F#3 gives 48 + 6 = 54 and Bb5 gives 72 + 10 = 82.
  midi = 12.0 * (octave + 1) + semi;
  return true;
}

// One bar-or-more pattern, relative to its own start. The length comes back in `length`.
bool ParsePattern(const std::string& text, bool drum, std::vector<NoteEvent>& out, int& length, std::string& problem) {
  length = 0;
  // In a drum pattern each character is one step, while spaces and bars take no time: "x.o. | x"
  // is 5 steps long with hits at 0, 2 and 4.
  if (drum) {
    for (char c : text) {
      if (c == ' ' || c == '|') continue;
      // Rests and unknown characters both come out as 0; the next test tells them apart.
      double vel = c == 'x' ? 1.0 : c == 'X' ? 1.35 : c == 'o' ? 0.55 : 0.0;
      if (vel == 0.0 && c != '.' && c != '-') {
        problem = std::string("has '") + c + "'; drum steps are x, X, o, . or -";
        return false;
      }
      if (vel > 0.0) out.push_back(NoteEvent{length, 1, {}, vel});
      ++length;
    }
  } else {
    // The length in steps carries over to later tokens until another "/n" changes it: "C4/4 E4
    // G4/2" lasts 4, 4 and 2 steps. Without any, tokens last 2 steps.
    int len = 2;
    size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      if (pos >= text.size()) break;
      size_t end = pos;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      std::string token = text.substr(pos, end - pos);
      pos = end;
      if (token == "|") continue;
      if (auto slash = token.find('/'); slash != std::string::npos) {
        std::string n = token.substr(slash + 1);
        // The checks run in this order so that std::stoi sees only one to three digits and can
        // neither throw nor overflow.
        if (n.empty() || n.size() > 3 ||
            !std::all_of(n.begin(), n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            std::stoi(n) < 1) {
          problem = "has a bad length in '" + token + "'";
          return false;
        }
        len = std::stoi(n);
        token = token.substr(0, slash);
      }
      // A rest adds no event; only the step count below moves on.
      if (token == "-" || token == "r") {
      } else if (token == "~") {
        // The last note must end exactly here, so a tie after a rest is refused. "C4/4 ~" becomes
        // one note of 8 steps.
        if (out.empty() || out.back().step + out.back().length != length) {
          problem = "has a tie '~' with no note before it";
          return false;
        }
        out.back().length += len;
      } else {
        NoteEvent e{length, len, {}, 1.0};
        size_t start = 0;
        // Splits a chord at each plus sign. The loop allows start == size so that a trailing "+"
        // yields an empty name, which ParseNoteName rejects.
        while (start <= token.size()) {
          size_t plus = token.find('+', start);
          std::string name = token.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
          double midi = 0;
          if (!ParseNoteName(name, midi)) {
            problem = "has '" + token + "', which is not a note (C4, F#3, Bb5, chords as C4+E4+G4, - rest, ~ tie)";
            return false;
          }
          e.notes.push_back(midi);
          if (plus == std::string::npos) break;
          start = plus + 1;
        }
        out.push_back(std::move(e));
      }
      length += len;
      // Stopping early is enough: this is already longer than the largest section, 64 * 16 * 4 =
      // 4096 steps, so ParseTrackBody rejects the pattern.
      if (length > kMaxSteps) break;
    }
  }
  // ParseTrackBody repeats a pattern by its length, and a length of 0 would never fill the
  // section.
  if (length == 0) {
    problem = "is empty";
    return false;
  }
  return true;
}

// Reads the parts of a track that make up its notes: tempo, instruments, sections and order.
// ParseMusic calls it with the track's own entry or with that of its base, so `m` may already hold
// values from the other entry. On failure `m` is left half filled.
bool ParseTrackBody(const nlohmann::json& entry, const std::string& where, MusicRecipe& m, std::string& error) {
  RecipeReader r(entry, where);
  r.Number("bpm", m.bpm, 40.0, 240.0, true);
  // The shape of all three containers is checked up front, so the code below can use them without
  // asking again.
  for (const char* key : {"instruments", "sections"})
    if (r.ok() && (!r.Has(key) || !r.At(key).is_object() || r.At(key).empty()))
      r.Fail(r.Field(key), "must be an object with at least one entry");
  if (r.ok() && (!r.Has("order") || !r.At("order").is_array() || r.At("order").empty()))
    r.Fail(r.Field("order"), "must be a list of section names");
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  // Instruments come before sections because a part's text is read as drum steps or as notes
  // depending on its instrument.
  for (const auto& [name, j] : r.At("instruments").items()) {
    Instrument in;
    if (!ParseInstrument(j, r.Field("instruments") + "." + name, in, error)) return false;
    m.instruments[name] = in;
  }
  int step = 0;
  const auto& sections = r.At("sections");
  const auto& order = r.At("order");
  // A section is parsed afresh each time the order names it and is placed at the current `step`;
  // listing it twice gives two sets of events.
  for (size_t oi = 0; oi < order.size(); ++oi) {
    const std::string at = r.Field("order") + "[" + std::to_string(oi) + "]";
    if (!order[oi].is_string() || !sections.contains(order[oi].get<std::string>())) {
      error = at + ": names no section";
      return false;
    }
    const std::string name = order[oi].get<std::string>();
    RecipeReader s(sections[name], r.Field("sections") + "." + name);
    int bars = 4, beats = 4, transpose = 0;
    s.Int("bars", bars, 1, 64, true);
    s.Int("beats", beats, 1, 16);
    s.Int("transpose", transpose, -24, 24);
    if (s.ok() && (!s.Has("parts") || !s.At("parts").is_object()))
      s.Fail(s.Field("parts"), "must be an object of patterns");
    if (!s.ok()) {
      error = s.error();
      return false;
    }
    // Four steps to a beat: 4 bars of 4 beats are 64 steps.
    const int sectionSteps = bars * beats * 4;
    for (const auto& [inst, pattern] : s.At("parts").items()) {
      const std::string field = s.Field("parts") + "." + inst;
      auto it = m.instruments.find(inst);
      if (it == m.instruments.end()) {
        error = field + ": names no instrument";
        return false;
      }
      if (!pattern.is_string()) {
        error = field + ": must be a text pattern";
        return false;
      }
      const Instrument& instrument = it->second;
      std::vector<NoteEvent> events;
      int length = 0;
      std::string problem;
      if (!ParsePattern(pattern.get<std::string>(), instrument.drum != Drum::None, events, length, problem)) {
        error = field + ": " + problem;
        return false;
      }
      if (length > sectionSteps) {
        error = field + ": is " + std::to_string(length) + " steps long, longer than its section (" +
                std::to_string(sectionSteps) + ")";
        return false;
      }
      // A short pattern repeats to fill its section; a note running past the end is cut there.
      auto& dest = m.events[inst];
      // A 24-step pattern in a 64-step section starts at 0, 24 and 48, and the third pass is cut
      // after 16 steps.
      for (int rep = 0; rep * length < sectionSteps; ++rep)
        for (const NoteEvent& e : events) {
          NoteEvent c = e;
          c.step = step + rep * length + e.step;
          // Events lie in rising step order, so the first one past the section's end finishes this
          // pass.
          if (c.step >= step + sectionSteps) break;
          // In a 64-step section, a note of 4 steps at step 62 is shortened to 2, which keeps it
          // out of the next section.
          c.length = std::min(c.length, step + sectionSteps - c.step);
          // Section transposition and instrument octave are settled here, so the renderer sees
          // final pitches. Drum events have no notes and are unaffected.
          for (double& n : c.notes) n += transpose + 12.0 * instrument.octave;
          dest.push_back(std::move(c));
        }
    }
    step += sectionSteps;
    if (step > kMaxSteps) {
      error = r.Field("order") + ": the track is longer than 128 bars";
      return false;
    }
  }
  m.steps = step;
  // A step lasts 15 / bpm seconds, so at 120 bpm the limit of 300 s is 2400 steps.
  if (m.steps * 15.0 / m.bpm > kMaxSeconds) {
    error = r.Field("order") + ": the track plays longer than 5 minutes";
    return false;
  }
  return true;
}

// A quarter of a beat: 0.125 s at 120 bpm.
double StepSeconds(const MusicRecipe& m) { return 60.0 / m.bpm / 4.0; }

// A drum hit added at `at` (wrapping round the loop).
void RenderDrum(const Instrument& in, double velocity, size_t at, uint64_t seed, int rate, std::vector<double>& bus) {
  Noise noise(seed);
  // `f1` colours the noise of the drums that set it below, and `f2` is used by the cymbal alone.
  // Kick, tom and wood use neither.
  Biquad f1, f2;
  double len = 0.3;
  const double p = in.pitch;
  switch (in.drum) {
    case Drum::Kick:
      len = 0.45;
      break;
    case Drum::Snare:
      len = 0.3;
      f1.Set(FilterKind::HighPass, 1200, 0.7, rate);
      break;
    case Drum::Hat:
      len = 0.08;
      f1.Set(FilterKind::HighPass, 7000 * p, 0.7, rate);
      break;
    case Drum::OpenHat:
      len = 0.4;
      f1.Set(FilterKind::HighPass, 6500 * p, 0.7, rate);
      break;
    case Drum::Clap:
      len = 0.3;
      f1.Set(FilterKind::BandPass, 1200 * p, 1.5, rate);
      break;
    case Drum::Tom:
      len = 0.5;
      break;
    case Drum::Shaker:
      len = 0.12;
      f1.Set(FilterKind::HighPass, 5000 * p, 0.7, rate);
      break;
    case Drum::Wood:
      len = 0.12;
      break;
    case Drum::Taiko:
      len = 0.8;
      f1.Set(FilterKind::LowPass, 600 * p, 0.7, rate);
      break;
    case Drum::Cymbal:
      len = 1.6;
      f1.Set(FilterKind::HighPass, 4000 * p, 0.7, rate);
      f2.Set(FilterKind::LowPass, 10000, 0.7, rate);
      break;
    case Drum::None:
      return;
  }
  const size_t n = static_cast<size_t>(len * rate);
  double phase = 0.0, phase2 = 0.0;
  // The write position jumps back to 0 at the end of the bus, so a hit late in the loop rings on
  // over its beginning, where the next round will play it.
  size_t out = at % bus.size();
  for (size_t i = 0; i < n; ++i, out = out + 1 == bus.size() ? 0 : out + 1) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.0;
    switch (in.drum) {
      case Drum::Kick: {
        // The pitch drops from 155 Hz towards 45 at pitch 1, mostly within the first tenth of a
        // second; the short noise burst below adds the click of the beater.
        double hz = p * (45.0 + 110.0 * std::exp(-t / 0.03));
        phase += hz / rate;
        s = SinCycle(phase) * std::exp(-t / 0.16) + 0.25 * noise.Next() * std::exp(-t / 0.003);
        break;
      }
      case Drum::Snare:
        // This phase is never wrapped; SinCycle takes the fraction itself and a hit is too short
        // for precision to suffer.
        phase += 185.0 * p / rate;
        s = 0.5 * SinCycle(phase) * std::exp(-t / 0.05) + 0.8 * f1.Process(noise.Next()) * std::exp(-t / 0.09);
        break;
      case Drum::Hat:
        s = f1.Process(noise.Next()) * std::exp(-t / 0.022);
        break;
      case Drum::OpenHat:
        s = f1.Process(noise.Next()) * std::exp(-t / 0.13);
        break;
      case Drum::Clap: {
        // Three bursts 12 ms apart, each restarting its decay, then one longer tail from 36 ms on:
        // several hands not quite together.
        double e = t < 0.036 ? std::exp(-std::fmod(t, 0.012) / 0.004) : std::exp(-(t - 0.036) / 0.08);
        s = 2.0 * f1.Process(noise.Next()) * e;
        break;
      }
      case Drum::Tom:
        phase += p * 130.0 * (1.0 + 0.5 * std::exp(-t / 0.04)) / rate;
        s = SinCycle(phase) * std::exp(-t / 0.18);
        break;
      case Drum::Shaker:
        // Rises over 15 ms before it fades, which gives a swish in place of a hit.
        s = f1.Process(noise.Next()) * std::min(1.0, t / 0.015) * std::exp(-t / 0.04);
        break;
      case Drum::Wood:
        phase += 900.0 * p / rate;
        phase2 += 1650.0 * p / rate;
        s = (SinCycle(phase) + 0.5 * SinCycle(phase2)) * std::exp(-t / 0.022);
        break;
      case Drum::Taiko:
        phase += p * 70.0 * (1.0 + 0.6 * std::exp(-t / 0.05)) / rate;
        s = SinCycle(phase) * std::exp(-t / 0.3) + 0.6 * f1.Process(noise.Next()) * std::exp(-t / 0.05);
        break;
      case Drum::Cymbal:
        // High-pass then low-pass leaves a band of noise up to about 10 kHz.
        s = 0.8 * f2.Process(f1.Process(noise.Next())) * std::exp(-t / 0.5);
        break;
      case Drum::None:
        break;
    }
    // The first and last few milliseconds ramp so a hit never starts or stops on a step.
    const double edge = std::min({1.0, t / 0.0007, (len - t) / 0.005});
    bus[out] += s * edge * in.gain * velocity;
  }
}

// Adds every note of one event to the bus, each with its own oscillators, filter and envelope. The
// release sounds after the gate, so it overlaps the following note and wraps round the end of the
// loop.
void RenderNote(const Instrument& in, const NoteEvent& e, size_t at, double stepSec, int rate,
                std::vector<double>& bus) {
  // Notes are cut a touch short of their length so repeated notes are heard as separate.
  const double gate = std::max(0.02, e.length * stepSec - std::min(0.02, e.length * stepSec * 0.1));
  // The sample count covers gate plus release. At 120 bpm a 4-step note lasts 0.5 s and gets a
  // gate of 0.48; a single step of 0.125 s gets 0.1125.
  const size_t n = static_cast<size_t>(in.env.Length(gate) * rate);
  // There are 1200 cents to an octave, so 12 cents raise the second oscillator by a factor of
  // about 1.007.
  const double detune = std::pow(2.0, in.detuneCents / 1200.0);
  // Dividing by the root of the note count keeps chords near the loudness of single notes: each of
  // four notes plays at half gain.
  const double voiceGain = in.gain * e.velocity / std::sqrt(static_cast<double>(e.notes.size()));
  for (size_t k = 0; k < e.notes.size(); ++k) {
    const double hz = MidiHz(e.notes[k]);
    Oscillator a(in.wave, in.duty, 1), b(in.wave, in.duty, 2);
    // A quarter-cycle offset keeps the detuned pair from starting exactly in step. The seeds
    // matter only for noise, which instruments cannot use.
    b.SetPhase(0.25);
    Biquad lp;
    EnvelopeRun env(in.env, gate, rate);
    // The FM brightness fades over the note, as a struck tone's does.
    double fmFall = 1.0;
    // Multiplying by this each sample brings the modulation to 1/e after 0.3 s without an exp()
    // per sample.
    const double fmStep = std::exp(-1.0 / (0.3 * rate));
    double carrier = 0.0, mod = 0.0;
    size_t out = at % bus.size();
    for (size_t i = 0; i < n; ++i, out = out + 1 == bus.size() ? 0 : out + 1) {
      const double t = static_cast<double>(i) / rate;
      double f = hz;
      // Vibrato waits 0.12 s, and its own clock starts then, so it sets in from the plain pitch
      // without a jump.
      if (in.vibratoHz > 0 && t > 0.12)
        f *= std::exp2(in.vibratoSemis / 12.0 * SinCycle(in.vibratoHz * (t - 0.12)));
      double s;
      if (in.fmRatio > 0 && in.wave == Wave::Sine) {
        // The index is in radians while SinCycle counts whole cycles, hence the division by 2 pi.
        s = SinCycle(carrier + in.fmIndex * fmFall * SinCycle(mod) / (2 * kPi));
        fmFall *= fmStep;
        carrier += f / rate;
        carrier -= std::floor(carrier);
        mod += f * in.fmRatio / rate;
        mod -= std::floor(mod);
      } else {
        s = a.Next(f, rate);
        // Two oscillators in step reach 1.2 at most with this factor instead of 2.
        if (in.detuneCents > 0) s = 0.6 * (s + b.Next(f * detune, rate));
      }
      // With lp 800 and lpEnv 2000 the cutoff starts at 2800 Hz and sinks towards 800 with a time
      // constant of 0.12 s.
      if (in.lp > 0) {
        // A fixed cutoff is set once; one that opens at the note's start follows it every 16 samples.
        if (in.lpEnv > 0 ? i % 16 == 0 : i == 0)
          lp.Set(FilterKind::LowPass, in.lp + in.lpEnv * std::exp(-t / 0.12), in.q, rate);
        s = lp.Process(s);
      }
      bus[out] += s * env.Next() * voiceGain;
    }
  }
}

// Echo that runs round the loop twice, so the repeats at the start come from the end.
void CircularEcho(std::vector<double>& bus, size_t delay, double feedback, double mix) {
  const size_t len = bus.size();
  // A delay of nothing, or of the whole loop or more, leaves the bus dry.
  if (delay == 0 || delay >= len) return;
  std::vector<double> echo(len, 0.0);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < len; ++i) {
      // Reads one delay back round the circle: with 8 samples and a delay of 2, sample 0 reads
      // sample 6. In the first pass echo[6] is still 0; in the second it holds the repeats from
      // the loop's end.
      size_t j = (i + len - delay) % len;
      echo[i] = bus[j] + feedback * echo[j];
    }
  // Mixed in only now, because the passes above must read the dry bus; otherwise the echo would
  // feed on itself beyond `feedback`.
  for (size_t i = 0; i < len; ++i) bus[i] += mix * echo[i];
}

void CircularLowPass(std::vector<double>& mix, double cutoff, int rate) {
  Biquad f;
  f.Set(FilterKind::LowPass, cutoff, 0.707, rate);
  for (double v : mix) f.Process(v);  // settle on the loop's own end
  for (double& v : mix) v = f.Process(v);
}

// Covers each value that Render and its helpers read. Volume, name and track number are left out
// since they do not alter the samples. A new instrument or event field that affects the sound
// belongs here too.
uint64_t HashOf(const MusicRecipe& m, const FileSettings& settings) {
  RecipeHasher c = RecipeHash(settings);
  c << m.bpm << m.masterLowPass << m.steps;
  for (const auto& [name, in] : m.instruments) {
    c << name << static_cast<int>(in.drum) << static_cast<int>(in.wave) << in.duty << in.env.attack << in.env.decay
      << in.env.sustain << in.env.release << in.gain << in.lp << in.lpEnv << in.q << in.detuneCents << in.vibratoHz
      << in.vibratoSemis << in.fmRatio << in.fmIndex << in.pitch << in.echoBeats << in.echoFeedback << in.echoMix
      << in.octave;
  }
  for (const auto& [name, events] : m.events) {
    // Counts go in ahead of their lists, so the same numbers divided differently among events or
    // chords do not make the same input.
    c << name << static_cast<int>(events.size());
    for (const NoteEvent& e : events) {
      c << e.step << e.length << e.velocity << static_cast<int>(e.notes.size());
      for (double n : e.notes) c << n;
    }
  }
  return c.hash();
}

}  // namespace

bool ParseMusic(const nlohmann::json& entry, const nlohmann::json& allTracks, const FileSettings& settings,
                const std::string& where, MusicRecipe& out, std::string& error) {
  // Depth is tested before anything else looks into the entry; a base track gets the same test
  // when it is looked up.
  if (NestsDeeperThan(entry, kMaxRecipeNesting)) {
    error = where + ": nested deeper than " + std::to_string(kMaxRecipeNesting) + " levels";
    return false;
  }
  RecipeReader r(entry, where);
  MusicRecipe m;
  m.settings = settings;
  double volume = 1.0;
  int base = -1;
  r.Int("track", m.track, 0, 999, true);
  r.Text("name", m.name, true);
  r.Number("volume", volume, 0.0, 1.0);
  r.Int("base", base, 0, 999);
  r.Number("lp", m.masterLowPass, 0.0, 20000.0);
  if (r.ok() && m.name.empty()) r.Fail(r.Field("name"), "must not be empty");
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  m.volume = static_cast<float>(volume);
  if (r.Has("base")) {
    // A base must have notes of its own, so bases cannot form chains or circles. The search does
    // not stop at a match: if several tracks share the number, the last one is used.
    const nlohmann::json* source = nullptr;
    if (allTracks.is_array())
      for (const auto& t : allTracks)
        if (t.is_object() && t.contains("track") && t["track"] == base && !t.contains("base") &&
            !NestsDeeperThan(t, kMaxRecipeNesting))
          source = &t;
    if (!source || base == m.track) {
      error = r.Field("base") + ": names no track with notes of its own";
      return false;
    }
    // Tempo, instruments and notes come from the base, while name, volume and master low-pass stay
    // those of this entry. The label names the base, so that an error in it can be found.
    if (!ParseTrackBody(*source, where + " (base " + std::to_string(base) + ")", m, error)) return false;
    if (r.Has("mute")) {
      const auto& mute = r.At("mute");
      if (!mute.is_array()) {
        error = r.Field("mute") + ": must be a list of instrument names";
        return false;
      }
      for (const auto& name : mute) {
        if (!name.is_string() || !m.instruments.count(name.get<std::string>())) {
          error = r.Field("mute") + ": names no instrument";
          return false;
        }
        // Only the events go; the instrument stays, so "gains" may still name it. Muting a name
        // twice does no harm.
        m.events.erase(name.get<std::string>());
      }
    }
    if (r.Has("gains")) {
      const auto& gains = r.At("gains");
      if (!gains.is_object()) {
        error = r.Field("gains") + ": must be an object of instrument gains";
        return false;
      }
      for (const auto& [name, g] : gains.items()) {
        auto it = m.instruments.find(name);
        if (it == m.instruments.end() || !g.is_number() || g.get<double>() < 0.0 || g.get<double>() > 4.0) {
          error = r.Field("gains") + "." + name + ": must name an instrument and be a gain in 0..4";
          return false;
        }
        // Scales the base's own gain instead of replacing it: 0.5 with a factor of 2 plays at 1.
        it->second.gain *= g.get<double>();
      }
    }
  } else if (!ParseTrackBody(entry, where, m, error)) {
    return false;
  }
  // Only what the renderer reads: a name, a comment or a reordered key leaves the cached render valid.
  m.hash = HashOf(m, settings);
  // The hash was taken after mutes and gains, so a variation gets a render of its own, while one
  // that changes nothing audible hashes like its base.
  out = std::move(m);
  return true;
}

// Rounded once from the whole length, so no error builds up step by step: 64 steps at 120 bpm are
// 8 s, or 352800 frames at 44100 Hz.
size_t MusicFrames(const MusicRecipe& recipe) {
  return static_cast<size_t>(std::llround(recipe.steps * StepSeconds(recipe) * recipe.settings.sampleRate));
}

namespace {

std::vector<int16_t> Render(const MusicRecipe& recipe, const std::atomic<bool>* stop) {
  // Without a flag the render runs to its end. Relaxed order is enough because the flag announces
  // no other data.
  auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  const size_t frames = MusicFrames(recipe);
  std::vector<double> mix(frames, 0.0);
  // An empty track must leave here, since the positions below are taken modulo `frames`.
  if (frames == 0) return {};
  const int rate = recipe.settings.sampleRate;
  const double stepSec = StepSeconds(recipe);
  // Goes up with each drum hit, so no two hits share a noise sequence start, yet a repeated render
  // of the recipe counts the same way and gives the same samples.
  uint64_t seed = 1;
  for (const auto& [name, events] : recipe.events) {
    const Instrument& in = recipe.instruments.at(name);
    // A bus per instrument keeps its echo off the others.
    std::vector<double> bus(frames, 0.0);
    for (const NoteEvent& e : events) {
      if (stopped()) return {};
      // Worked out from the step number, not by adding up rounded steps, so late notes do not
      // drift. The modulo brings a position that rounds to the very end back to 0.
      const size_t at = static_cast<size_t>(std::llround(e.step * stepSec * rate)) % frames;
      if (in.drum != Drum::None)
        RenderDrum(in, e.velocity, at, ++seed, rate, bus);
      else
        RenderNote(in, e, at, stepSec, rate, bus);
    }
    // Beats become steps and then samples: 0.75 beats at 120 bpm are 3 steps, 0.375 s.
    if (in.echoMix > 0)
      CircularEcho(bus, static_cast<size_t>(std::llround(in.echoBeats * 4.0 * stepSec * rate)), in.echoFeedback,
                   in.echoMix);
    for (size_t i = 0; i < frames; ++i) mix[i] += bus[i];
  }
  if (recipe.masterLowPass > 0) CircularLowPass(mix, recipe.masterLowPass, rate);
  // The last look at the flag, before the final pass. An empty result therefore means a stopped
  // render or a track without frames.
  if (stopped()) return {};
  return Finish(mix, recipe.settings, true);
}

}  // namespace

std::vector<int16_t> RenderMusic(const MusicRecipe& recipe) { return Render(recipe, nullptr); }

// The flag is read before each event and once near the end, so a stop request waits for the note
// or hit being rendered.
std::vector<int16_t> RenderMusicStoppable(const MusicRecipe& recipe, const std::atomic<bool>& stop) {
  return Render(recipe, &stop);
}

}  // namespace zz::synth
