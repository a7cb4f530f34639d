/*
 * Switches the overlay's own object and records the request, with no transition between the two
 * states.
 */
#include "ui/pages/BlockScreen.h"

#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

void BlockScreen::Block() {
  gameObject().SetActive(true);
  _IsBlocked = true;
}

void BlockScreen::Unblock() {
  gameObject().SetActive(false);
  _IsBlocked = false;
}

}  // namespace Tarvo::Framework::UI
