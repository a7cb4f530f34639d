// The backend's squad records: a squad and its members with their donated war
// cards, a division with its squads and join requests, the squad search, and
// the inputs and answers of creating, changing, joining and leaving a squad.
// Value records (see RecordSupport.h for the conventions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Enumerations.h"
#include "services/backend/RecordTypes.h"

namespace Quorv::Service {

// The war cards one member donated, in eight slots (a card number, 0 when
// empty). Saving and Validate() replace a missing or wrongly sized array by
// eight zeros; the slot queries expect the array present.
struct WarcardData : Quorv::Encoding::IStreamable {
  static constexpr std::size_t kSlots = 8;
  Text UserId;
  std::int32_t Reputation = 0;
  bool DonatedBuddy = false;
  Blob DonatedCards;

  void Validate();
  bool HasDonatedCard() const;
  bool HasEmptyCard() const;
  int GetFirstEmptySlot() const;
  int GetNextEmptyIndex(int startIndex) const;
  // Cards to the front in their order, empty slots behind.
  void Rearrange();
  QUORV_RECORD_IO;
};

struct SquadUserData : Quorv::Encoding::IStreamable {
  Text UserId;
  std::int32_t Points = 0;
  Quorv::Service::LeagueId LeagueId = Quorv::Service::LeagueId::None;
  SquadDegree Degree = SquadDegree::Private;
  bool IsOnline = false;
  std::int32_t Order = 0;
  Blob Data;                // empty reads absent
  WarcardData Warcards;     // child "WC"
  QUORV_RECORD_IO;
};

struct SquadData : Quorv::Encoding::IStreamable {
  Text SquadId;
  std::int32_t Points = 0;
  std::int32_t Wins = 0;
  std::int32_t BattleWins = 0;
  std::int32_t BattleLosses = 0;
  Text Name;
  std::int32_t BestPoints = 0;
  Text LeaderUserId;
  DivisionId Division = DivisionId::None;
  std::int32_t Power = 0;
  std::int32_t Medals = 0;
  std::int32_t BestMedals = 0;
  std::int32_t TotalMedals = 0;
  std::int32_t Icon = 0;
  std::int32_t GlobalPosition = 0;
  double Longitude = 0;
  double Latitude = 0;
  std::int64_t XP = 0;
  std::int32_t MinAllTimeMedals = 0;
  bool MemberNeedAccepted = false;
  Text Message;  // emptied on save
  std::optional<std::vector<SquadUserData>> Members;  // children M_{i}
  QUORV_RECORD_IO;
};

struct PlayerSquadInfoData : Quorv::Encoding::IStreamable {
  Text UserId;
  Blob Info;  // empty or missing reads absent
  QUORV_RECORD_IO;
};

struct SquadInfoData : Quorv::Encoding::IStreamable {
  Text SquadId;
  std::optional<std::vector<PlayerSquadInfoData>> Members;  // children M_{i}
  // The first member with the id, or a new one with that id and no Info.
  PlayerSquadInfoData GetMember(const std::string& userId) const;
  QUORV_RECORD_IO;
};

struct DivisionSquadData : Quorv::Encoding::IStreamable {
  Text SquadId;
  Text Name;
  std::int32_t Members = 0;
  std::int32_t Points = 0;
  std::int32_t Icon = 0;
  double Longitude = 0;
  double Latitude = 0;
  std::int32_t Medals = 0;
  std::int32_t TotalMedals = 0;
  std::int64_t Xp = 0;
  std::int32_t MinAllTimeMedals = 0;
  bool MemberNeedAccepted = false;
  DivisionId Division = DivisionId::None;
  QUORV_RECORD_IO;
};

struct DivisionData : Quorv::Encoding::IStreamable {
  DivisionId Id = DivisionId::None;
  std::int64_t EndTime = 0;
  SquadData PlayerSquad;                                           // child "PS"
  std::optional<std::vector<DivisionSquadData>> Squads;            // key 3, children SQ_{i}
  std::optional<std::vector<SquadUserData>> RequestedJoinUsers;    // key 4, children RJ_{i}
  bool IsEnabled = false;                                          // missing reads as true
  QUORV_RECORD_IO;
};

struct LoadDivisionInput : Quorv::Encoding::IStreamable {
  Text SquadId;
  Text UserId;
  QUORV_RECORD_IO;
};

struct SquadSearchInput : Quorv::Encoding::IStreamable {
  Text Name;
  double Longitude = 0;
  double Latitude = 0;
  std::int32_t Page = 0;
  QUORV_RECORD_IO;
};

struct SquadSearchResult : Quorv::Encoding::IStreamable {
  std::optional<std::vector<DivisionSquadData>> Squads;  // children DS_{i}
  QUORV_RECORD_IO;
};

struct NewSquadInput : Quorv::Encoding::IStreamable {
  Text LeaderUserId;
  Text Name;
  double Longitude = 0;
  double Latitude = 0;
  std::int32_t Icon = 0;
  std::int32_t MinAllTimeMedals = 0;
  bool MemberNeedAccepted = false;
  Text Message;  // emptied on save
  QUORV_RECORD_IO;
};

struct CreateSquadOutput : Quorv::Encoding::IStreamable {
  CreateSquadResult Result = CreateSquadResult::Failed;
  Text SquadId;  // emptied on save
  QUORV_RECORD_IO;
};

struct ModifySquadInput : Quorv::Encoding::IStreamable {
  Text LeaderUserId;
  Text SquadId;
  Text Name;
  std::int32_t Icon = 0;
  std::int32_t MinAllTimeMedals = 0;
  bool MemberNeedAccepted = false;
  Text Message;  // emptied on save
  QUORV_RECORD_IO;
};

struct SquadNameChangeData : Quorv::Encoding::IStreamable {
  Text Id;
  Text LeaderId;
  Text OldName;
  Text NewName;
  QUORV_RECORD_IO;
};

struct LeaveJoinSquadInput : Quorv::Encoding::IStreamable {
  Text SquadId;
  Text UserId;
  Text LeaderId;  // emptied on save
  QUORV_RECORD_IO;
};

struct JoinSquadOutput : Quorv::Encoding::IStreamable {
  JoinSquadState State = JoinSquadState::None;
  Text SquadId;    // emptied on save
  Text SquadName;  // emptied on save
  QUORV_RECORD_IO;
};

struct AnswerJoinSquadInput : Quorv::Encoding::IStreamable {
  Text LeaderUserId;
  Text SquadId;
  Text RequestedUserId;
  bool Accepted = false;
  QUORV_RECORD_IO;
};

struct SquadState : Quorv::Encoding::IStreamable {
  Text SquadId;
  JoinSquadState State = JoinSquadState::None;
  Text SquadName;
  QUORV_RECORD_IO;
};

}  // namespace Quorv::Service
