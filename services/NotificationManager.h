// NotificationManager: the notification list's normalisation, run on the cached
// list when it is loaded and on every downloaded list before it is merged: a
// note without a start date is current from now (UTC) for 30 days, empty slots
// are dropped, and a note whose picture name would not be one file name in the
// ad folder is dropped with a warning. Every repair marks the note dirty.
#pragma once

#include "services/NotificationData.h"

namespace Tarvo::Advertisement {

class NotificationManager {
 public:
  static constexpr int NoteDays = 30;

  static void Validate(NotificationData& data);
  static void Validate(NotificationData::Notification& note);
};

}  // namespace Tarvo::Advertisement
