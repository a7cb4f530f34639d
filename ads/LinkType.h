// LinkType: how a link of an own video, a house ad or a notification opens: a
// web address, the global store's page of an app, an app's page in a store, or
// the maker's developer page in a store. Stored as its number.
#pragma once

namespace Tarvo::Advertisement {

enum class LinkType { Default = 0, GlobalApp = 1, App = 2, Developer = 3 };

}  // namespace Tarvo::Advertisement
