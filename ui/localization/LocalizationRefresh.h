// The screen UI's part of the localization refresh: registers the twenty static
// UpdateAll refreshers of this folder in base's LocalizationRefreshers, whose slot
// order is the refresh order, so that core's Localization::UpdateScene reaches them
// without depending on ui/. The application calls it once at start-up (before the
// first language change); calling it again replaces the same slots.
#pragma once

namespace Tarvo::Framework::UI {

void RegisterLocalizationRefreshers();

}  // namespace Tarvo::Framework::UI
