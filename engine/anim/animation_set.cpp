/*
 * Builds animation sets from JSON text or from code and checks that their states, parameters and
 * transitions fit together. ParseAnimationSet walks the document top down through helpers that
 * append to shared error and warning lists instead of throwing, so one run can report several
 * mistakes. Once the shape is right, ValidateAnimationSet cross-checks names, ranges and parameter
 * kinds, and an error from either stage means no set is returned. Sets assembled through the Add
 * methods get no such check until ValidateAnimationSet is called on them.
 */
#include "engine/anim/animation_set.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace zz {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view s) {
  // Appending keeps GCC 12's -Wrestrict quiet, which misfires on "'" + std::string.
  std::string q;
  q.reserve(s.size() + 2);
  q += '\'';
  q += s;
  q += '\'';
  return q;
}

// Numbers are read as double first: a huge value cast straight to float is undefined.
bool ToFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  double d = value.get<double>();
  // The 1e30 limit stays well below the largest float, about 3.4e38, so the cast is defined. On
  // failure out is left untouched.
  if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
  out = static_cast<float>(d);
  return true;
}

// Takes only JSON integers that fit 32 bits; 2.0 is refused because the parser stores it as
// floating point. On failure out is left untouched.
bool ToInt(const Json& value, int& out) {
  if (!value.is_number_integer()) return false;
  // Unsigned values are tested in their own type: read as int64_t, 18446744073709551615 would
  // become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  auto i = value.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return false;
  out = static_cast<int>(i);
  return true;
}

// An empty end shows as a question mark: index 2 with only a 'from' of idle gives "transition 2
// (idle -> ?)". The index counts from 0.
std::string TransitionLabel(size_t index, const AnimationTransition& t) {
  return "transition " + std::to_string(index) + " (" + (t.from.empty() ? "?" : t.from) + " -> " +
         (t.to.empty() ? "?" : t.to) + ")";
}

// Unknown keys only warn, so a misspelt optional field leaves its default in force and the rest
// still loads. Callers check for an object first, since items() on a list would hand out indices
// as keys.
void WarnUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where,
                     std::vector<std::string>& warnings) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) warnings.push_back(where + "unknown field " + Quoted(key) + " is ignored");
  }
}

// Reads an optional number; false (with an error) when present but not a number.
bool ReadNumber(const Json& object, const char* key, float& out, const std::string& where,
                std::vector<std::string>& errors) {
  // A missing key counts as success and leaves out as the caller set it, which is how a state's
  // defaults survive.
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!ToFloat(*it, out)) {
    errors.push_back(where + Quoted(key) + " must be a number");
    return false;
  }
  return true;
}

// Same contract as ReadNumber: an absent key keeps the default and a wrong type is an error. The
// numbers 0 and 1 are not accepted as booleans.
bool ReadBool(const Json& object, const char* key, bool& out, const std::string& where,
              std::vector<std::string>& errors) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    errors.push_back(where + Quoted(key) + " must be true or false");
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Reads one state and carries on past bad fields, so each can add its own message. The state is
// appended even after errors, because ParseAnimationSet drops the whole set in that case. Ranges
// of rate, speed and event frames are left to ValidateAnimationSet.
void ParseState(const std::string& stateName, const Json& js, AnimationSet& set, std::vector<std::string>& errors,
                std::vector<std::string>& warnings) {
  const std::string where = "state " + Quoted(stateName) + ": ";
  if (!js.is_object()) {
    errors.push_back(where + "must be an object with 'frames'");
    return;
  }
  WarnUnknownKeys(js, {"frames", "rate", "loop", "speed", "clip", "events"}, where, warnings);
  AnimationState state;
  state.name = stateName;

  auto frames = js.find("frames");
  if (frames == js.end() || !frames->is_array() || frames->empty()) {
    errors.push_back(where + "'frames' must be a non-empty list of picture names");
  } else {
    for (const auto& f : *frames) {
      if (!f.is_string() || f.get<std::string>().empty()) {
        errors.push_back(where + "'frames' holds something that is not a picture name");
        // One message covers the whole list, and the error already rules the set out, so the
        // remaining names need no reading.
        break;
      }
      state.frames.push_back(f.get<std::string>());
    }
  }
  // The results can be ignored: a failed read has already added the error that rejects the set.
  ReadNumber(js, "rate", state.rate, where, errors);
  ReadBool(js, "loop", state.loop, where, errors);
  ReadNumber(js, "speed", state.speed, where, errors);
  if (auto clip = js.find("clip"); clip != js.end()) {
    if (clip->is_string())
      state.clip = clip->get<std::string>();
    else
      errors.push_back(where + "'clip' must be a name");
  }
  if (auto events = js.find("events"); events != js.end()) {
    if (!events->is_array()) {
      errors.push_back(where + "'events' must be a list of {\"frame\", \"name\"}");
    } else {
      for (const auto& e : *events) {
        int frame = 0;
        // The order of these tests matters: each contains must come before the matching [],
        // because reading a missing key from a const nlohmann::json object is undefined behaviour.
        if (!e.is_object() || !e.contains("frame") || !ToInt(e["frame"], frame) || !e.contains("name") ||
            !e["name"].is_string()) {
          errors.push_back(where + "each of 'events' needs an integer 'frame' and a 'name'");
          // Unlike the frame list, reading goes on here, so two bad events give two messages.
          continue;
        }
        state.events.push_back({frame, e["name"].get<std::string>()});
      }
    }
  }
  set.states.push_back(std::move(state));
}

// The spelling must match exactly, case included, and op is written only on a match.
bool ParseOp(std::string_view text, ConditionOp& op) {
  static constexpr std::pair<std::string_view, ConditionOp> kOps[] = {
      {"true", ConditionOp::True},         {"false", ConditionOp::False},     {"equals", ConditionOp::Equals},
      {"notEquals", ConditionOp::NotEquals}, {"greater", ConditionOp::Greater}, {"less", ConditionOp::Less}};
  for (const auto& [name, value] : kOps)
    if (name == text) {
      op = value;
      return true;
    }
  return false;
}

// Appends a condition to t only when it is complete; each early return has added an error first.
void ParseCondition(const Json& js, const std::string& where, AnimationTransition& t,
                    std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  if (!js.is_object()) {
    errors.push_back(where + "each condition must be an object with 'param' and 'op'");
    return;
  }
  WarnUnknownKeys(js, {"param", "op", "value"}, where, warnings);
  auto param = js.find("param");
  auto opText = js.find("op");
  if (param == js.end() || !param->is_string() || param->get<std::string>().empty()) {
    errors.push_back(where + "a condition needs a 'param' name");
    return;
  }
  AnimationCondition c;
  c.parameter = param->get<std::string>();
  const std::string cwhere = where + "condition on " + Quoted(c.parameter) + ": ";
  if (opText == js.end() || !opText->is_string() || !ParseOp(opText->get<std::string>(), c.op)) {
    errors.push_back(cwhere + "'op' must be one of true, false, equals, notEquals, greater, less");
    return;
  }
  auto value = js.find("value");
  if (c.TestsBool()) {
    if (value != js.end()) warnings.push_back(cwhere + "'value' is ignored by op " + opText->get<std::string>());
  } else if (value != js.end() && value->is_boolean() &&
             (c.op == ConditionOp::Equals || c.op == ConditionOp::NotEquals)) {
    // equals true / notEquals false read as "true"; the other two as "false".
    bool wanted = value->get<bool>() == (c.op == ConditionOp::Equals);
    // ValidateAnimationSet wants a bool parameter tested by a bool op, so keeping Equals would be
    // reported as comparing the wrong way. For example, notEquals with true gives wanted = (true
    // == false), so the op becomes False.
    c.op = wanted ? ConditionOp::True : ConditionOp::False;
  } else if (value == js.end() || !ToInt(*value, c.value)) {
    errors.push_back(cwhere + "'value' must be an integer for op " + opText->get<std::string>());
    return;
  }
  t.conditions.push_back(std::move(c));
}

// Messages start with the index alone and gain both state names once those are read. Whether the
// names exist is checked later by ValidateAnimationSet, so a transition may mention states in any
// order.
void ParseTransition(size_t index, const Json& js, AnimationSet& set, std::vector<std::string>& errors,
                     std::vector<std::string>& warnings) {
  std::string where = "transition " + std::to_string(index) + ": ";
  if (!js.is_object()) {
    errors.push_back(where + "must be an object with 'from' and 'to'");
    return;
  }
  AnimationTransition t;
  auto from = js.find("from");
  auto to = js.find("to");
  // A value of the wrong type leaves the name empty, so missing and mistyped ends are caught by
  // the same checks below.
  if (from != js.end() && from->is_string()) t.from = from->get<std::string>();
  if (to != js.end() && to->is_string()) t.to = to->get<std::string>();
  where = TransitionLabel(index, t) + ": ";
  WarnUnknownKeys(js, {"from", "to", "conditions", "exitTime"}, where, warnings);
  if (t.from.empty()) errors.push_back(where + "'from' must name a state or \"any\"");
  if (t.to.empty()) errors.push_back(where + "'to' must name a state");

  // Conditions and exitTime may each be absent here; ValidateAnimationSet insists on at least one
  // of them.
  if (auto conditions = js.find("conditions"); conditions != js.end()) {
    if (!conditions->is_array())
      errors.push_back(where + "'conditions' must be a list");
    else
      for (const auto& c : *conditions) ParseCondition(c, where, t, errors, warnings);
  }
  if (auto exit = js.find("exitTime"); exit != js.end()) {
    float e = 0.0f;
    if (ToFloat(*exit, e))
      t.exitTime = e;
    else
      errors.push_back(where + "'exitTime' must be a number");
  }
  set.transitions.push_back(std::move(t));
}

}  // namespace

// Length in seconds of one pass at the state's rate, leaving speed out: 12 frames at rate 8 give
// 1.5. The negated comparison also catches a NaN rate.
float AnimationState::ClipLength() const {
  if (frames.empty() || !(rate > 0.0f)) return 0.0f;
  return static_cast<float>(frames.size()) / rate;
}

// The pointer aims into the states vector, so adding a state can invalidate it. The first match
// wins, and null means there is none.
const AnimationState* AnimationSet::FindState(std::string_view stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

// A clip name takes precedence over a state name, which is tried only when no clip matches. If
// several states share a clip, the first in the vector wins; for a set read from a file that is
// key order, since nlohmann::json sorts object keys.
const AnimationState* AnimationSet::FindClip(std::string_view clipName) const {
  for (const auto& s : states)
    if (s.ClipName() == clipName) return &s;
  return FindState(clipName);
}

const AnimationParameter* AnimationSet::FindParameter(std::string_view paramName) const {
  for (const auto& p : parameters)
    if (p.name == paramName) return &p;
  return nullptr;
}

AnimationState& AnimationSet::AddState(std::string stateName, std::vector<std::string> frames, float rate,
                                       bool loop) {
  // Must run before stateName is moved from below. The first state added becomes the starting one
  // unless a default was already set.
  if (defaultState.empty()) defaultState = stateName;
  AnimationState s;
  s.name = std::move(stateName);
  s.frames = std::move(frames);
  s.rate = rate;
  s.loop = loop;
  states.push_back(std::move(s));
  // The reference holds only until another state is added, as the vector may then move its
  // elements.
  return states.back();
}

// Names are not checked here, so a transition can be added before its states exist. The returned
// reference may dangle once another transition is added.
AnimationTransition& AnimationSet::AddTransition(std::string from, std::string to,
                                                 std::vector<AnimationCondition> conditions,
                                                 std::optional<float> exitTime) {
  transitions.push_back({std::move(from), std::move(to), std::move(conditions), exitTime});
  return transitions.back();
}

// A bool is stored as 1 or 0 in the same field as an int default, so only the kind tells the two
// apart.
void AnimationSet::AddBool(std::string paramName, bool defaultValue) {
  parameters.push_back({std::move(paramName), AnimationParameter::Kind::Bool, defaultValue ? 1 : 0});
}

void AnimationSet::AddInt(std::string paramName, int defaultValue) {
  parameters.push_back({std::move(paramName), AnimationParameter::Kind::Int, defaultValue});
}

// Gathers problems without changing the set, and stops early only when there are no states.
// ParseAnimationSet treats the result as errors, while AnimationLibrary::Register logs it as
// warnings and keeps the set.
std::vector<std::string> ValidateAnimationSet(const AnimationSet& set) {
  std::vector<std::string> problems;
  if (set.states.empty()) {
    problems.push_back("'states' must hold at least one state");
    return problems;
  }
  for (size_t i = 0; i < set.states.size(); ++i) {
    const AnimationState& s = set.states[i];
    const std::string where = "state " + Quoted(s.name) + ": ";
    if (s.name.empty()) problems.push_back("a state has no name");
    if (s.name == AnimationTransition::kAny) problems.push_back(where + "the name \"any\" is reserved");
    // Looking only at earlier states reports each pair once; a name used three times gives 1 + 2 =
    // 3 messages. A parsed JSON object holds each key once, so this matters for sets built in
    // code.
    for (size_t j = 0; j < i; ++j)
      if (set.states[j].name == s.name) problems.push_back(where + "the name is used twice");
    if (s.frames.empty()) problems.push_back(where + "'frames' must be a non-empty list of picture names");
    // The negated comparison catches zero, negatives and NaN; isfinite adds infinity.
    if (!(s.rate > 0.0f) || !std::isfinite(s.rate))
      problems.push_back(where + "'rate' must be a positive number of frames per second");
    if (!std::isfinite(s.speed)) problems.push_back(where + "'speed' must be a finite number");
    // The upper bound is inclusive: with 4 frames, 0 to 4 pass and 5 is reported, so an event may
    // sit one past the last frame index.
    for (const auto& e : s.events)
      if (e.frame < 0 || e.frame > static_cast<int>(s.frames.size()))
        problems.push_back(where + "event " + Quoted(e.name) + ": 'frame' " + std::to_string(e.frame) +
                           " is outside 0.." + std::to_string(s.frames.size()));
  }
  // A file with several states and no 'default' is reported here, because a start state is filled
  // in only when there is exactly one.
  if (set.defaultState.empty())
    problems.push_back("'default' must name the state to start in");
  else if (!set.FindState(set.defaultState))
    problems.push_back("'default' names unknown state " + Quoted(set.defaultState));

  for (size_t i = 0; i < set.parameters.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (set.parameters[i].name == set.parameters[j].name)
        problems.push_back("parameter " + Quoted(set.parameters[i].name) + " is declared twice");

  for (size_t i = 0; i < set.transitions.size(); ++i) {
    const AnimationTransition& t = set.transitions[i];
    const std::string where = TransitionLabel(i, t) + ": ";
    // The reserved name is accepted only as a source; as a target it is looked up like an ordinary
    // state.
    if (t.from != AnimationTransition::kAny && !set.FindState(t.from))
      problems.push_back(where + "'from' names unknown state " + Quoted(t.from));
    if (!set.FindState(t.to)) problems.push_back(where + "'to' names unknown state " + Quoted(t.to));
    if (t.conditions.empty() && !t.exitTime)
      problems.push_back(where + "needs at least one condition or an 'exitTime'");
    if (t.exitTime && (!(*t.exitTime >= 0.0f) || !std::isfinite(*t.exitTime)))
      problems.push_back(where + "'exitTime' must be 0 or more");
    for (const auto& c : t.conditions) {
      const AnimationParameter* p = set.FindParameter(c.parameter);
      // A set that declares no parameters skips this check; once one is declared, each condition
      // must name a declared one. The kind test below works both ways: it reports an ordering op
      // on a bool and a bool op on an int.
      if (!p && !set.parameters.empty()) {
        problems.push_back(where + "condition on undeclared parameter " + Quoted(c.parameter));
      } else if (p && (p->kind == AnimationParameter::Kind::Bool) != c.TestsBool()) {
        problems.push_back(where + "condition on " + Quoted(c.parameter) + " compares a " +
                           (p->kind == AnimationParameter::Kind::Bool ? "bool" : "int") +
                           " parameter the wrong way");
      }
    }
  }
  return problems;
}

// Appends to the caller's lists; warnings gathered before a failure stay there, and an empty
// result comes with at least one new error.
std::optional<AnimationSet> ParseAnimationSet(std::string_view text, std::string name,
                                              std::vector<std::string>& errors,
                                              std::vector<std::string>& warnings) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    // Not only syntax: a number beyond double range ("1e400") is an out_of_range error.
    std::string what = e.what();
    // Drops the library's bracketed prefix: "[json.exception.parse_error.101] parse error at..."
    // becomes "parse error at...".
    if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
    errors.push_back("not valid JSON: " + what);
    return std::nullopt;
  }
  if (!root.is_object()) {
    errors.push_back("the file must hold one object with 'states'");
    return std::nullopt;
  }
  // The list may arrive with entries in it, so success is judged by growth from this count, not by
  // emptiness.
  const size_t errorsBefore = errors.size();
  WarnUnknownKeys(root, {"default", "parameters", "states", "transitions"}, "", warnings);

  AnimationSet set;
  set.name = std::move(name);

  auto states = root.find("states");
  if (states == root.end() || !states->is_object() || states->empty()) {
    errors.push_back("'states' must be an object of named states");
  } else {
    // States arrive in sorted key order, not in the order they are written in the file.
    for (const auto& [stateName, js] : states->items()) ParseState(stateName, js, set, errors, warnings);
  }

  if (auto def = root.find("default"); def != root.end()) {
    if (def->is_string())
      set.defaultState = def->get<std::string>();
    else
      errors.push_back("'default' must be a state name");
  } else if (set.states.size() == 1) {
    // With a single state the start is unambiguous, so 'default' may be omitted.
    set.defaultState = set.states.front().name;
  }

  if (auto params = root.find("parameters"); params != root.end()) {
    if (!params->is_object()) {
      errors.push_back("'parameters' must be an object of name: default value");
    } else {
      // The default's JSON type decides the kind: false declares a bool, 0 an int, while 0.0 or a
      // string is an error.
      for (const auto& [paramName, value] : params->items()) {
        if (value.is_boolean())
          set.AddBool(paramName, value.get<bool>());
        else if (int v = 0; ToInt(value, v))
          set.AddInt(paramName, v);
        else
          errors.push_back("parameter " + Quoted(paramName) + ": the default must be true, false or an integer");
      }
    }
  }

  if (auto transitions = root.find("transitions"); transitions != root.end()) {
    if (!transitions->is_array()) {
      errors.push_back("'transitions' must be a list");
    } else {
      // Transitions keep the order of the list, and the index goes along only to label messages.
      for (size_t i = 0; i < transitions->size(); ++i) ParseTransition(i, (*transitions)[i], set, errors, warnings);
    }
  }

  // Shape errors first; the cross-checks only make sense on a set that read cleanly.
  if (errors.size() == errorsBefore) {
    std::vector<std::string> problems = ValidateAnimationSet(set);
    errors.insert(errors.end(), problems.begin(), problems.end());
  }
  // Covers both stages, so a returned set has read cleanly and passed validation.
  if (errors.size() != errorsBefore) return std::nullopt;
  return set;
}

}  // namespace zz
