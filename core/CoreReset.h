// One reset for the statics of this folder, for tests: the application root and
// its flags, registry and sound player; the localization's store, saved
// language and handlers; the settings' hooks and platform values; the plug-in
// settings store, its group registry and the secrets group.
#pragma once

namespace Tarvo::Framework {

void ResetCoreServicesForTests();

}  // namespace Tarvo::Framework
