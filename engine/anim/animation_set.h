#pragma once
// Animation sets: named states of sprite frames, the parameters that steer them and the transitions
// between states. A set is plain data; it comes from a JSON file (AnimationLibrary) or is built in code.
//
// File format (data/anim/<name>.json, one set per file, the file name is the set name):
//   {
//     "default": "Run",                           // required when there is more than one state
//     "parameters": {"In Air": false, "Stage": 0}, // optional: declared parameters and their defaults
//     "states": {
//       "Run":   {"frames": ["zadoziz/run_0", "zadoziz/run_1"], "rate": 12, "loop": true},
//       "Throw": {"frames": ["zadoziz/throw_0", "zadoziz/throw_1"], "rate": 10, "loop": false,
//                 "events": [{"frame": 1, "name": "Release"}], "speed": 1.5, "clip": "Zadoziz Throw"}
//     },
//     "transitions": [
//       {"from": "any", "to": "Jump", "conditions": [{"param": "In Air", "op": "true"}]},
//       {"from": "Throw", "to": "Run", "exitTime": 1}
//     ]
//   }
// State fields: "frames" (required, picture names under assets/sprites/), "rate" (frames per second,
// default 12), "loop" (default true), "speed" (multiplier, default 1), "clip" (clip name for length
// look-ups, default the state name), "events" (frame index 0..frames; index == frame count fires when a
// pass ends).
// Condition ops: "true", "false" (bool parameters), "equals", "notEquals", "greater", "less" (int
// parameters, with "value"); "equals"/"notEquals" with a bool value also test a bool parameter.
// A transition needs at least one condition or an exit time (normalized time of its source state).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

struct AnimationFrameEvent {
  int frame = 0;  // 0..frames.size(); frames.size() means the end of a pass
  std::string name;
  bool operator==(const AnimationFrameEvent&) const = default;
};

struct AnimationState {
  std::string name;
  std::vector<std::string> frames;  // picture names
  float rate = 12.0f;               // frames per second
  bool loop = true;
  float speed = 1.0f;  // multiplies the animator's speed
  std::string clip;    // clip name for ClipLength look-ups; empty means the state's name
  std::vector<AnimationFrameEvent> events;

  // Seconds of one pass at speed 1; 0 for a state without frames.
  float ClipLength() const;
  const std::string& ClipName() const { return clip.empty() ? name : clip; }
  bool operator==(const AnimationState&) const = default;
};

enum class ConditionOp { True, False, Equals, NotEquals, Greater, Less };

struct AnimationCondition {
  std::string parameter;
  ConditionOp op = ConditionOp::True;
  int value = 0;  // for the int comparisons
  bool TestsBool() const { return op == ConditionOp::True || op == ConditionOp::False; }
  bool operator==(const AnimationCondition&) const = default;
};

struct AnimationTransition {
  static constexpr std::string_view kAny = "any";
  std::string from;  // a state name or "any"
  std::string to;
  std::vector<AnimationCondition> conditions;  // all must hold
  std::optional<float> exitTime;               // normalized time of the source state
  bool operator==(const AnimationTransition&) const = default;
};

struct AnimationParameter {
  enum class Kind { Bool, Int };
  std::string name;
  Kind kind = Kind::Bool;
  int defaultValue = 0;  // 0/1 for bools
  bool operator==(const AnimationParameter&) const = default;
};

struct AnimationSet {
  std::string name;
  std::string defaultState;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  std::vector<AnimationParameter> parameters;

  bool empty() const { return states.empty(); }
  // Look-ups; null when missing. The pointers live as long as the set is unchanged.
  const AnimationState* FindState(std::string_view stateName) const;
  const AnimationState* FindClip(std::string_view clipName) const;  // by clip name, then state name
  const AnimationParameter* FindParameter(std::string_view paramName) const;

  // Builders for sets made in code. AddState makes the first state the default.
  AnimationState& AddState(std::string stateName, std::vector<std::string> frames, float rate = 12.0f,
                           bool loop = true);
  AnimationTransition& AddTransition(std::string from, std::string to,
                                     std::vector<AnimationCondition> conditions = {},
                                     std::optional<float> exitTime = std::nullopt);
  void AddBool(std::string paramName, bool defaultValue = false);
  void AddInt(std::string paramName, int defaultValue = 0);

  bool operator==(const AnimationSet&) const = default;
};

// Problems that make a set unusable: missing or unknown states, bad rates, unusable transitions.
// Each message names the state or transition and the field.
std::vector<std::string> ValidateAnimationSet(const AnimationSet& set);

// Reads a set from JSON text. On failure returns nothing and fills `errors` with messages naming the
// state or field; `warnings` gets unknown fields (the set is still used).
std::optional<AnimationSet> ParseAnimationSet(std::string_view text, std::string name,
                                              std::vector<std::string>& errors,
                                              std::vector<std::string>& warnings);

}  // namespace zz
