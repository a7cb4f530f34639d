#include "services/NotificationManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "ads/Utility.h"
#include "engine/core/Log.h"

namespace Tarvo::Advertisement {

using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;

void NotificationManager::Validate(NotificationData& data) {
  std::vector<std::shared_ptr<NotificationData::Notification>> kept;
  for (const auto& note : data.Notifications()) {
    if (!note) continue;  // an empty slot is no note
    Validate(*note);
    if (!note->ImageName().empty() && !Utility::IsSafeFileName(note->ImageName())) {
      Engine::Log::Warning("A notification whose picture name is no file name is left out: " + std::to_string(note->Id()));
      continue;
    }
    kept.push_back(note);
  }
  if (kept.size() != data.Notifications().size()) data.SetNotifications(std::move(kept));
}

void NotificationManager::Validate(NotificationData::Notification& note) {
  if (note.StartDate().Year() >= 1) return;
  const SystemDateTime now = SystemDateTime::UtcNow();
  note.SetStartDate(DateTime(now));
  note.SetEndDate(DateTime(SystemDateTime::FromTicks(now.Ticks + NoteDays * SystemDateTime::TicksPerDay)));
}

}  // namespace Tarvo::Advertisement
