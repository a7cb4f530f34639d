#include "services/backend/PlayerRecords.h"

#include "services/backend/RecordFields.h"

namespace Quorv::Service {

using namespace Records;

constexpr std::tuple kPlayerLeagueFields{
    Field(1, &PlayerLeagueData::LeagueId),
    Field(2, &PlayerLeagueData::Medals),
    Field(3, &PlayerLeagueData::TotalMedals),
    Field(4, &PlayerLeagueData::Power),
    Field(5, &PlayerLeagueData::XP),
    Field(6, &PlayerLeagueData::State),
    Field(7, &PlayerLeagueData::StateEndTime)};

void PlayerLeagueData::Save(StreamObject& w) { SaveFields(w, *this, kPlayerLeagueFields); }
void PlayerLeagueData::Load(StreamObject& r) { LoadFields(r, *this, kPlayerLeagueFields); }

constexpr std::tuple kPlayerLoadFields{
    Field(1, &PlayerLoadData::LeagueId),
    Field(2, &PlayerLoadData::Medals),
    Field(3, &PlayerLoadData::TotalMedals),
    Field(4, &PlayerLoadData::State),
    Field(5, &PlayerLoadData::StateEndTime),
    Emptied(6, &PlayerLoadData::SquadId),
    Field(7, &PlayerLoadData::SquadPoints),
    Emptied(8, &PlayerLoadData::Name),
    Field(9, &PlayerLoadData::Data),
    Field(10, &PlayerLoadData::Info)};

void PlayerLoadData::Save(StreamObject& w) { SaveFields(w, *this, kPlayerLoadFields); }
void PlayerLoadData::Load(StreamObject& r) { LoadFields(r, *this, kPlayerLoadFields); }

constexpr std::tuple kPlayerInfoFields{Field(1, &PlayerInfoData::State), Field(2, &PlayerInfoData::Info)};

void PlayerInfoData::Save(StreamObject& w) { SaveFields(w, *this, kPlayerInfoFields); }
void PlayerInfoData::Load(StreamObject& r) { LoadFields(r, *this, kPlayerInfoFields); }

constexpr std::tuple kLeagueUserFields{
    Field(1, &LeagueUserData::UserId),
    Field(2, &LeagueUserData::LeagueId),
    Field(3, &LeagueUserData::Medals),
    Field(4, &LeagueUserData::AllTimeMedals),
    Field(5, &LeagueUserData::IsOnline),
    Field(6, &LeagueUserData::Data)};

void LeagueUserData::Save(StreamObject& w) { SaveFields(w, *this, kLeagueUserFields); }
void LeagueUserData::Load(StreamObject& r) { LoadFields(r, *this, kLeagueUserFields); }

std::string LeagueData::GetUserKey(int i) { return "User_" + std::to_string(i); }

constexpr std::tuple kLeagueFields{
    Field(1, &LeagueData::Id),
    Field(2, &LeagueData::IsEnable),
    Field(3, &LeagueData::EndTime),
    List(4, "User_", &LeagueData::Users)};

void LeagueData::Save(StreamObject& w) { SaveFields(w, *this, kLeagueFields); }
void LeagueData::Load(StreamObject& r) { LoadFields(r, *this, kLeagueFields); }

constexpr std::tuple kOpponentFields{Field(1, &OpponentData::Data), Field(2, &OpponentData::UserId)};

void OpponentData::Save(StreamObject& w) { SaveFields(w, *this, kOpponentFields); }
void OpponentData::Load(StreamObject& r) { LoadFields(r, *this, kOpponentFields); }

constexpr std::tuple kFindOpponentFields{
    Field(1, &FindOpponentData::UserId),
    Field(2, &FindOpponentData::LeagueId),
    Field(3, &FindOpponentData::Power),
    Field(4, &FindOpponentData::XP)};

void FindOpponentData::Save(StreamObject& w) { SaveFields(w, *this, kFindOpponentFields); }
void FindOpponentData::Load(StreamObject& r) { LoadFields(r, *this, kFindOpponentFields); }

constexpr std::tuple kPlayerSaveFields{
    Field(1, &PlayerSaveData::UserId),
    Emptied(2, &PlayerSaveData::Name),
    Field(3, &PlayerSaveData::LeagueId),
    Field(4, &PlayerSaveData::Medals),
    Field(5, &PlayerSaveData::AllTimeMedals),
    Field(6, &PlayerSaveData::SquadPoints),
    Field(7, &PlayerSaveData::Power),
    Field(8, &PlayerSaveData::XP),
    Field(9, &PlayerSaveData::Golds),
    Field(10, &PlayerSaveData::Cash),
    Emptied(11, &PlayerSaveData::Email),
    Field(12, &PlayerSaveData::Data),
    Field(13, &PlayerSaveData::Info)};

void PlayerSaveData::Save(StreamObject& w) { SaveFields(w, *this, kPlayerSaveFields); }
void PlayerSaveData::Load(StreamObject& r) { LoadFields(r, *this, kPlayerSaveFields); }

constexpr std::tuple kEnableSaveOnlineFields{
    Field(1, &EnableSaveOnlineData::UserId),
    Field(2, &EnableSaveOnlineData::SaveToken),
    Field(3, &EnableSaveOnlineData::Email)};

void EnableSaveOnlineData::Save(StreamObject& w) { SaveFields(w, *this, kEnableSaveOnlineFields); }
void EnableSaveOnlineData::Load(StreamObject& r) { LoadFields(r, *this, kEnableSaveOnlineFields); }

constexpr std::tuple kSaveOnlineResultFields{
    Emptied(1, &SaveOnlineResultData::UserId),
    Field(2, &SaveOnlineResultData::Error)};

void SaveOnlineResultData::Save(StreamObject& w) { SaveFields(w, *this, kSaveOnlineResultFields); }
void SaveOnlineResultData::Load(StreamObject& r) { LoadFields(r, *this, kSaveOnlineResultFields); }

constexpr std::tuple kUserNameChangeFields{
    Field(1, &UserNameChangeData::Id),
    Field(2, &UserNameChangeData::OldName),
    Field(3, &UserNameChangeData::NewName)};

void UserNameChangeData::Save(StreamObject& w) { SaveFields(w, *this, kUserNameChangeFields); }
void UserNameChangeData::Load(StreamObject& r) { LoadFields(r, *this, kUserNameChangeFields); }

constexpr std::tuple kBanUserFields{
    Field(1, &BanUserData::UserId),
    Field(2, &BanUserData::State),
    Field(3, &BanUserData::EndTime)};

void BanUserData::Save(StreamObject& w) { SaveFields(w, *this, kBanUserFields); }
void BanUserData::Load(StreamObject& r) { LoadFields(r, *this, kBanUserFields); }

constexpr std::tuple kUserBanStateFields{
    Field(1, &UserBanStateData::UserId),
    Field(2, &UserBanStateData::State),
    Field(3, &UserBanStateData::History),
    Field(4, &UserBanStateData::EndTime)};

void UserBanStateData::Save(StreamObject& w) { SaveFields(w, *this, kUserBanStateFields); }
void UserBanStateData::Load(StreamObject& r) { LoadFields(r, *this, kUserBanStateFields); }

constexpr std::tuple kLeagueRewardFields{
    Field(1, &LeagueRewardData::Taked),
    Field(2, &LeagueRewardData::League),
    Field(3, &LeagueRewardData::Place),
    Field(4, &LeagueRewardData::Reward)};

void LeagueRewardData::Save(StreamObject& w) { SaveFields(w, *this, kLeagueRewardFields); }
void LeagueRewardData::Load(StreamObject& r) { LoadFields(r, *this, kLeagueRewardFields); }

constexpr std::tuple kDivisionRewardFields{
    Field(1, &DivisionRewardData::Taked),
    Field(2, &DivisionRewardData::NewDivision),
    Field(3, &DivisionRewardData::PreDivision),
    Field(4, &DivisionRewardData::SquadPlace),
    Field(5, &DivisionRewardData::UserReward),
    Field(6, &DivisionRewardData::SquadReward),
    Field(7, &DivisionRewardData::UserPoints),
    Emptied(8, &DivisionRewardData::SquadId),
    Field(9, &DivisionRewardData::SquadName),
    Field(10, &DivisionRewardData::SquadIcon)};

void DivisionRewardData::Save(StreamObject& w) { SaveFields(w, *this, kDivisionRewardFields); }
void DivisionRewardData::Load(StreamObject& r) { LoadFields(r, *this, kDivisionRewardFields); }

constexpr std::tuple kInviteFriendRewardFields{
    Field(1, &InviteFriendRewardData::Taked),
    Field(2, &InviteFriendRewardData::Count)};

void InviteFriendRewardData::Save(StreamObject& w) { SaveFields(w, *this, kInviteFriendRewardFields); }
void InviteFriendRewardData::Load(StreamObject& r) { LoadFields(r, *this, kInviteFriendRewardFields); }

constexpr std::tuple kRewardFields{
    Child("L", &RewardData::League),
    Child("D", &RewardData::Division),
    Child("I", &RewardData::InviteFriend)};

void RewardData::Save(StreamObject& w) { SaveFields(w, *this, kRewardFields); }
void RewardData::Load(StreamObject& r) { LoadFields(r, *this, kRewardFields); }

}  // namespace Quorv::Service
