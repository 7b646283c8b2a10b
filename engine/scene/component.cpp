/*
 * Forwards a component's calls to the world it is attached to, which keeps the activation state,
 * timed sequences and services. Only the frame-pool look-up accepts a component that has no world
 * yet; the other calls need an attached one.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace zz {

std::shared_ptr<SequenceFrames> SequenceFramesFor(const Component& owner) {
  return owner.world_ ? owner.world_->sequenceFrames() : nullptr;
}

void Component::SetEnabled(bool on) { world_->SetComponentEnabled(*this, on); }
SequenceId Component::StartSequence(Sequence sequence) { return world_->StartSequenceFor(*this, std::move(sequence)); }
void Component::StopSequence(SequenceId id) { world_->StopSequence(id); }
// Passes this component's own id, so sequences of other components keep running.
void Component::StopAllSequences() { world_->StopSequencesOf(id_); }
bool Component::IsSequenceRunning(SequenceId id) const { return world_->IsSequenceRunning(id); }
Time& Component::time() const { return world_->time(); }
Input& Component::input() const { return world_->input(); }
Random& Component::random() const { return world_->random(); }
PreferenceStore& Component::prefs() const { return world_->prefs(); }

}  // namespace zz
