#include "effects/sequence/Track.h"

namespace Tarvo::Framework::Sequence {

void Track::Awake() {
  StaticBehaviour::Awake();
  SortKeys();
}

}  // namespace Tarvo::Framework::Sequence
