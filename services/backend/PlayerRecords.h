// The backend's records of one player and the player's league: standing and
// state, the loaded and saved data, league members, the opponent search, the
// link of a save to an e-mail address, name changes, bans and rewards. Value
// records (see RecordSupport.h for the conventions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bytes.h"
#include "services/backend/Enumerations.h"
#include "services/backend/RecordTypes.h"

namespace Quorv::Service {


struct PlayerLeagueData : Quorv::Encoding::IStreamable {
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  std::int32_t Medals = 0;
  std::int32_t TotalMedals = 0;
  std::int32_t Power = 0;
  std::int64_t XP = 0;
  PlayerState State = PlayerState::Normal;
  std::int64_t StateEndTime = 0;
  QUORV_RECORD_IO;
};

struct PlayerLoadData : Quorv::Encoding::IStreamable {
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  std::int32_t Medals = 0;
  std::int32_t TotalMedals = 0;
  PlayerState State = PlayerState::Normal;
  std::int64_t StateEndTime = 0;
  Text SquadId;  // emptied on save
  std::int32_t SquadPoints = 0;
  Text Name;  // emptied on save
  Blob Data;  // empty reads absent
  Blob Info;  // empty reads absent
  QUORV_RECORD_IO;
};

struct PlayerInfoData : Quorv::Encoding::IStreamable {
  PlayerState State = PlayerState::Normal;
  Blob Info;  // empty or missing reads absent
  QUORV_RECORD_IO;
};

struct LeagueUserData : Quorv::Encoding::IStreamable {
  Text UserId;
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  std::int32_t Medals = 0;
  std::int32_t AllTimeMedals = 0;
  bool IsOnline = false;
  Blob Data;  // empty reads absent
  QUORV_RECORD_IO;
};

struct LeagueData : Quorv::Encoding::IStreamable {
  LeagueId Id = LeagueId::None;
  bool IsEnable = false;
  std::int64_t EndTime = 0;
  std::optional<std::vector<LeagueUserData>> Users;  // children User_{i}
  static std::string GetUserKey(int i);
  QUORV_RECORD_IO;
};

struct OpponentData : Quorv::Encoding::IStreamable {
  Blob Data;  // empty reads absent
  Text UserId;
  QUORV_RECORD_IO;
};

struct FindOpponentData : Quorv::Encoding::IStreamable {
  Text UserId;
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  std::int32_t Power = 0;
  std::int64_t XP = 0;
  QUORV_RECORD_IO;
};

struct PlayerSaveData : Quorv::Encoding::IStreamable {
  Text UserId;
  Text Name;  // emptied on save
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  std::int32_t Medals = 0;
  std::int32_t AllTimeMedals = 0;
  std::int32_t SquadPoints = 0;
  std::int32_t Power = 0;
  std::int64_t XP = 0;
  std::int32_t Golds = 0;
  std::int32_t Cash = 0;
  Text Email;  // emptied on save
  Blob Data;   // empty reads absent
  Blob Info;   // empty reads absent
  QUORV_RECORD_IO;
};

struct EnableSaveOnlineData : Quorv::Encoding::IStreamable {
  Text UserId;
  Text SaveToken;
  Text Email;
  QUORV_RECORD_IO;
};

struct SaveOnlineResultData : Quorv::Encoding::IStreamable {
  Text UserId;  // emptied on save
  SaveOnlineErrorType Error = SaveOnlineErrorType::None;
  QUORV_RECORD_IO;
};

struct UserNameChangeData : Quorv::Encoding::IStreamable {
  Text Id;
  Text OldName;
  Text NewName;
  QUORV_RECORD_IO;
};

struct BanUserData : Quorv::Encoding::IStreamable {
  Text UserId;
  PlayerState State = PlayerState::Normal;
  std::int64_t EndTime = 0;
  QUORV_RECORD_IO;
};

struct UserBanStateData : Quorv::Encoding::IStreamable {
  Text UserId;
  PlayerState State = PlayerState::Normal;
  PlayerState History = PlayerState::Normal;
  std::int64_t EndTime = 0;
  QUORV_RECORD_IO;
};

struct LeagueRewardData : Quorv::Encoding::IStreamable {
  bool Taked = false;
  LeagueId League = LeagueId::None;
  std::int32_t Place = 0;
  std::int32_t Reward = 0;
  QUORV_RECORD_IO;
};

struct DivisionRewardData : Quorv::Encoding::IStreamable {
  bool Taked = false;
  DivisionId NewDivision = DivisionId::None;
  DivisionId PreDivision = DivisionId::None;
  std::int32_t SquadPlace = 0;
  std::int32_t UserReward = 0;
  std::int32_t SquadReward = 0;
  std::int32_t UserPoints = 0;
  Text SquadId;  // emptied on save
  Text SquadName;
  std::int32_t SquadIcon = 0;
  QUORV_RECORD_IO;
};

struct InviteFriendRewardData : Quorv::Encoding::IStreamable {
  bool Taked = false;
  std::int32_t Count = 0;
  QUORV_RECORD_IO;
};

// Three nested records in the children "L", "D" and "I"; no values of its own.
struct RewardData : Quorv::Encoding::IStreamable {
  LeagueRewardData League;
  DivisionRewardData Division;
  InviteFriendRewardData InviteFriend;
  QUORV_RECORD_IO;
};

}  // namespace Quorv::Service
