#include "services/backend/PlayerRecords.h"

#include "services/backend/RecordSupport.h"

namespace Quorv::Service {

using namespace Records;

void PlayerLeagueData::Save(StreamObject& w) {
  SaveEnum(w, 1, LeagueId);
  w.Set(2, Medals);
  w.Set(3, TotalMedals);
  w.Set(4, Power);
  w.Set(5, XP);
  SaveEnum(w, 6, State);
  w.Set(7, StateEndTime);
}

void PlayerLeagueData::Load(StreamObject& r) {
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 1);
  Medals = r.GetInt32(2, 0);
  TotalMedals = r.GetInt32(3, 0);
  Power = r.GetInt32(4, 0);
  XP = r.GetInt64(5, 0);
  State = LoadEnum<PlayerState>(r, 6);
  StateEndTime = r.GetInt64(7, 0);
}

void PlayerLoadData::Save(StreamObject& w) {
  SaveEnum(w, 1, LeagueId);
  w.Set(2, Medals);
  w.Set(3, TotalMedals);
  SaveEnum(w, 4, State);
  w.Set(5, StateEndTime);
  SaveEmptied(w, 6, SquadId);
  w.Set(7, SquadPoints);
  SaveEmptied(w, 8, Name);
  w.Set(9, Data);
  w.Set(10, Info);
}

void PlayerLoadData::Load(StreamObject& r) {
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 1);
  Medals = r.GetInt32(2, 0);
  TotalMedals = r.GetInt32(3, 0);
  State = LoadEnum<PlayerState>(r, 4);
  StateEndTime = r.GetInt64(5, 0);
  SquadId = LoadText(r, 6);
  SquadPoints = r.GetInt32(7, 0);
  Name = LoadText(r, 8);
  Data = LoadBlob(r, 9);
  Info = LoadBlob(r, 10);
}

void PlayerInfoData::Save(StreamObject& w) {
  SaveEnum(w, 1, State);
  w.Set(2, Info);
}

void PlayerInfoData::Load(StreamObject& r) {
  State = LoadEnum<PlayerState>(r, 1);
  Info = LoadBlob(r, 2);
}

void LeagueUserData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveEnum(w, 2, LeagueId);
  w.Set(3, Medals);
  w.Set(4, AllTimeMedals);
  w.Set(5, IsOnline);
  w.Set(6, Data);
}

void LeagueUserData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 2);
  Medals = r.GetInt32(3, 0);
  AllTimeMedals = r.GetInt32(4, 0);
  IsOnline = r.GetBoolean(5, false);
  Data = LoadBlob(r, 6);
}

std::string LeagueData::GetUserKey(int i) { return "User_" + std::to_string(i); }

void LeagueData::Save(StreamObject& w) {
  SaveEnum(w, 1, Id);
  w.Set(2, IsEnable);
  w.Set(3, EndTime);
  SaveList(w, 4, "User_", Users);
}

void LeagueData::Load(StreamObject& r) {
  Id = LoadEnum<LeagueId>(r, 1);
  IsEnable = r.GetBoolean(2, false);
  EndTime = r.GetInt64(3, 0);
  Users = LoadList<LeagueUserData>(r, 4, "User_");
}

void OpponentData::Save(StreamObject& w) {
  w.Set(1, Data);
  w.Set(2, UserId);
}

void OpponentData::Load(StreamObject& r) {
  Data = LoadBlob(r, 1);
  UserId = LoadText(r, 2);
}

void FindOpponentData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveEnum(w, 2, LeagueId);
  w.Set(3, Power);
  w.Set(4, XP);
}

void FindOpponentData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 2);
  Power = r.GetInt32(3, 0);
  XP = r.GetInt64(4, 0);
}

void PlayerSaveData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveEmptied(w, 2, Name);
  SaveEnum(w, 3, LeagueId);
  w.Set(4, Medals);
  w.Set(5, AllTimeMedals);
  w.Set(6, SquadPoints);
  w.Set(7, Power);
  w.Set(8, XP);
  w.Set(9, Golds);
  w.Set(10, Cash);
  SaveEmptied(w, 11, Email);
  w.Set(12, Data);
  w.Set(13, Info);
}

void PlayerSaveData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Name = LoadText(r, 2);
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 3);
  Medals = r.GetInt32(4, 0);
  AllTimeMedals = r.GetInt32(5, 0);
  SquadPoints = r.GetInt32(6, 0);
  Power = r.GetInt32(7, 0);
  XP = r.GetInt64(8, 0);
  Golds = r.GetInt32(9, 0);
  Cash = r.GetInt32(10, 0);
  Email = LoadText(r, 11);
  Data = LoadBlob(r, 12);
  Info = LoadBlob(r, 13);
}

void EnableSaveOnlineData::Save(StreamObject& w) {
  w.Set(1, UserId);
  w.Set(2, SaveToken);
  w.Set(3, Email);
}

void EnableSaveOnlineData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  SaveToken = LoadText(r, 2);
  Email = LoadText(r, 3);
}

void SaveOnlineResultData::Save(StreamObject& w) {
  SaveEmptied(w, 1, UserId);
  SaveEnum(w, 2, Error);
}

void SaveOnlineResultData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Error = LoadEnum<SaveOnlineErrorType>(r, 2);
}

void UserNameChangeData::Save(StreamObject& w) {
  w.Set(1, Id);
  w.Set(2, OldName);
  w.Set(3, NewName);
}

void UserNameChangeData::Load(StreamObject& r) {
  Id = LoadText(r, 1);
  OldName = LoadText(r, 2);
  NewName = LoadText(r, 3);
}

void BanUserData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveEnum(w, 2, State);
  w.Set(3, EndTime);
}

void BanUserData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  State = LoadEnum<PlayerState>(r, 2);
  EndTime = r.GetInt64(3, 0);
}

void UserBanStateData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveEnum(w, 2, State);
  SaveEnum(w, 3, History);
  w.Set(4, EndTime);
}

void UserBanStateData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  State = LoadEnum<PlayerState>(r, 2);
  History = LoadEnum<PlayerState>(r, 3);
  EndTime = r.GetInt64(4, 0);
}

void LeagueRewardData::Save(StreamObject& w) {
  w.Set(1, Taked);
  SaveEnum(w, 2, League);
  w.Set(3, Place);
  w.Set(4, Reward);
}

void LeagueRewardData::Load(StreamObject& r) {
  Taked = r.GetBoolean(1, false);
  League = LoadEnum<LeagueId>(r, 2);
  Place = r.GetInt32(3, 0);
  Reward = r.GetInt32(4, 0);
}

void DivisionRewardData::Save(StreamObject& w) {
  w.Set(1, Taked);
  SaveEnum(w, 2, NewDivision);
  SaveEnum(w, 3, PreDivision);
  w.Set(4, SquadPlace);
  w.Set(5, UserReward);
  w.Set(6, SquadReward);
  w.Set(7, UserPoints);
  SaveEmptied(w, 8, SquadId);
  w.Set(9, SquadName);
  w.Set(10, SquadIcon);
}

void DivisionRewardData::Load(StreamObject& r) {
  Taked = r.GetBoolean(1, false);
  NewDivision = LoadEnum<DivisionId>(r, 2);
  PreDivision = LoadEnum<DivisionId>(r, 3);
  SquadPlace = r.GetInt32(4, 0);
  UserReward = r.GetInt32(5, 0);
  SquadReward = r.GetInt32(6, 0);
  UserPoints = r.GetInt32(7, 0);
  SquadId = LoadText(r, 8);
  SquadName = LoadText(r, 9);
  SquadIcon = r.GetInt32(10, 0);
}

void InviteFriendRewardData::Save(StreamObject& w) {
  w.Set(1, Taked);
  w.Set(2, Count);
}

void InviteFriendRewardData::Load(StreamObject& r) {
  Taked = r.GetBoolean(1, false);
  Count = r.GetInt32(2, 0);
}

void RewardData::Save(StreamObject& w) {
  League.Save(w.Get("L"));
  Division.Save(w.Get("D"));
  InviteFriend.Save(w.Get("I"));
}

void RewardData::Load(StreamObject& r) {
  League.Load(r.Get("L"));
  Division.Load(r.Get("D"));
  InviteFriend.Load(r.Get("I"));
}

}  // namespace Quorv::Service
