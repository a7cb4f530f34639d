#include "effects/sequence/PlayMatineeTrigger.h"

#include "effects/sequence/Matinee.h"

namespace Tarvo::Framework::Triggers {

bool PlayMatineeTrigger::OnEnter(Engine::Collider&) {
  _DelayTW.Begin(Delay);
  SetEnabled(true);
  return true;
}

void PlayMatineeTrigger::Update() {
  if (!_DelayTW.IsEnabledAndOver()) return;
  _DelayTW.End();
  Sequence::Matinee* m = Matinee.Get();
  if (m == nullptr) return;
  if (Seek) m->Seek(SeekTime);
  m->Play();
}

}  // namespace Tarvo::Framework::Triggers
