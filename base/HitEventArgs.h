// Declarations that the event hub hands on without reading: the hit record is
// defined with the hit and health model.
#pragma once

namespace Tarvo::Framework {
class HitEventArgs;
}  // namespace Tarvo::Framework
