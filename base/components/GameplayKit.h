// Types of the gameplay kit that lower layers name before the kit is built: the
// hit record carries the weapon that fired (stored and handed on, never read);
// the application root registers controllers and initialises explosives; the
// actor manager is the root's controller manager. Declared only.
#pragma once

namespace Tarvo::Framework {

namespace Weapons {
class Weapon;
}
using Weapon = Weapons::Weapon;
namespace Dynamics {
class Explosive;
}
using Explosive = Dynamics::Explosive;
class Controller;
class ActorManager;

}  // namespace Tarvo::Framework
