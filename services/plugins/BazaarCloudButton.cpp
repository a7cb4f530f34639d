/*
 * Deactivates its own object in both OnEnable and Update, so that switching it on does not last.
 */
#include "services/plugins/BazaarCloudButton.h"

namespace Tarvo::Plugins {
void BazaarCloudButton::Awake() {
  if (Engine::SceneObject* loading = Loading.Get()) loading->SetActive(false);
}

void BazaarCloudButton::OnEnable() { gameObject().SetActive(false); }

void BazaarCloudButton::Update() { gameObject().SetActive(false); }

}  // namespace Tarvo::Plugins
