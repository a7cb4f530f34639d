#include "savegame/CloudInterface.h"

#include "savegame/ProfileRecords.h"

namespace Tarvo::Framework::IO {

std::shared_ptr<CloudProfile> CloudInterface::GetCloudProfile() const {
  auto profile = CloudProfile::CreateCloudProfile();
  profile->SetName(UniqueName());
  profile->SetUserId(UserId());
  return profile;
}

}  // namespace Tarvo::Framework::IO
