#include "services/backend/SquadRecords.h"

#include "services/backend/RecordSupport.h"

namespace Quorv::Service {

using namespace Records;

// --- war cards ----------------------------------------------------------------------------

void WarcardData::Validate() {
  if (!DonatedCards || DonatedCards->size() != kSlots) DonatedCards = Engine::Bytes(kSlots, 0);
}

bool WarcardData::HasDonatedCard() const {
  if (DonatedBuddy) return true;
  if (!DonatedCards) return false;
  for (std::uint8_t card : *DonatedCards) {
    if (card != 0) return true;
  }
  return false;
}

bool WarcardData::HasEmptyCard() const { return GetFirstEmptySlot() >= 0; }

int WarcardData::GetFirstEmptySlot() const { return GetNextEmptyIndex(0); }

int WarcardData::GetNextEmptyIndex(int startIndex) const {
  if (!DonatedCards) return -1;
  for (std::size_t i = startIndex < 0 ? 0 : static_cast<std::size_t>(startIndex); i < DonatedCards->size(); ++i) {
    if ((*DonatedCards)[i] == 0) return static_cast<int>(i);
  }
  return -1;
}

void WarcardData::Rearrange() {
  if (!DonatedCards) return;
  Engine::Bytes& slots = *DonatedCards;
  int empty = GetFirstEmptySlot();
  if (empty < 0) return;
  for (std::size_t i = static_cast<std::size_t>(empty) + 1; i < slots.size(); ++i) {
    if (slots[i] == 0) continue;
    slots[static_cast<std::size_t>(empty)] = slots[i];
    slots[i] = 0;
    empty = GetNextEmptyIndex(empty + 1);
  }
}

void WarcardData::Save(StreamObject& w) {
  Validate();
  w.Set(1, UserId);
  w.Set(2, Reputation);
  w.Set(3, DonatedBuddy);
  w.Set(4, DonatedCards);
}

void WarcardData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Reputation = r.GetInt32(2, 0);
  DonatedBuddy = r.GetBoolean(3, false);
  DonatedCards = r.GetByteArray(4, std::nullopt);
}

// --- squads ---------------------------------------------------------------------------------

void SquadUserData::Save(StreamObject& w) {
  w.Set(1, UserId);
  w.Set(2, Points);
  SaveEnum(w, 3, LeagueId);
  SaveEnum(w, 4, Degree);
  w.Set(5, IsOnline);
  w.Set(6, Order);
  w.Set(7, Data);
  Warcards.Save(w.Get("WC"));
}

void SquadUserData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Points = r.GetInt32(2, 0);
  LeagueId = LoadEnum<Quorv::Service::LeagueId>(r, 3);
  Degree = LoadEnum<SquadDegree>(r, 4);
  IsOnline = r.GetBoolean(5, false);
  Order = r.GetInt32(6, 0);
  Data = LoadBlob(r, 7);
  Warcards.Load(r.Get("WC"));
}

void SquadData::Save(StreamObject& w) {
  w.Set(1, SquadId);
  w.Set(2, Points);
  w.Set(3, Wins);
  w.Set(4, BattleWins);
  w.Set(5, BattleLosses);
  w.Set(6, Name);
  w.Set(7, BestPoints);
  w.Set(8, LeaderUserId);
  SaveEnum(w, 9, Division);
  w.Set(10, Power);
  w.Set(11, Medals);
  w.Set(12, BestMedals);
  w.Set(13, TotalMedals);
  w.Set(14, Icon);
  w.Set(15, GlobalPosition);
  w.Set(16, Longitude);
  w.Set(17, Latitude);
  w.Set(18, XP);
  w.Set(19, MinAllTimeMedals);
  w.Set(20, MemberNeedAccepted);
  SaveEmptied(w, 21, Message);
  SaveList(w, 22, "M_", Members);
}

void SquadData::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  Points = r.GetInt32(2, 0);
  Wins = r.GetInt32(3, 0);
  BattleWins = r.GetInt32(4, 0);
  BattleLosses = r.GetInt32(5, 0);
  Name = LoadText(r, 6);
  BestPoints = r.GetInt32(7, 0);
  LeaderUserId = LoadText(r, 8);
  Division = LoadEnum<DivisionId>(r, 9);
  Power = r.GetInt32(10, 0);
  Medals = r.GetInt32(11, 0);
  BestMedals = r.GetInt32(12, 0);
  TotalMedals = r.GetInt32(13, 0);
  Icon = r.GetInt32(14, 0);
  GlobalPosition = r.GetInt32(15, 0);
  Longitude = r.GetDouble(16, 0);
  Latitude = r.GetDouble(17, 0);
  XP = r.GetInt64(18, 0);
  MinAllTimeMedals = r.GetInt32(19, 0);
  MemberNeedAccepted = r.GetBoolean(20, false);
  Message = LoadText(r, 21);
  Members = LoadList<SquadUserData>(r, 22, "M_");
}

void PlayerSquadInfoData::Save(StreamObject& w) {
  w.Set(1, UserId);
  w.Set(2, Info);
}

void PlayerSquadInfoData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Info = LoadBlob(r, 2);
}

PlayerSquadInfoData SquadInfoData::GetMember(const std::string& userId) const {
  if (Members) {
    for (const PlayerSquadInfoData& member : *Members) {
      if (member.UserId == userId) return member;
    }
  }
  PlayerSquadInfoData made;
  made.UserId = userId;
  return made;
}

void SquadInfoData::Save(StreamObject& w) {
  w.Set(1, SquadId);
  SaveList(w, 2, "M_", Members);
}

void SquadInfoData::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  Members = LoadList<PlayerSquadInfoData>(r, 2, "M_");
}

// --- divisions ------------------------------------------------------------------------------

void DivisionSquadData::Save(StreamObject& w) {
  w.Set(1, SquadId);
  w.Set(2, Name);
  w.Set(3, Members);
  w.Set(4, Points);
  w.Set(5, Icon);
  w.Set(6, Longitude);
  w.Set(7, Latitude);
  w.Set(8, Medals);
  w.Set(9, TotalMedals);
  w.Set(10, Xp);
  w.Set(11, MinAllTimeMedals);
  w.Set(12, MemberNeedAccepted);
  SaveEnum(w, 13, Division);
}

void DivisionSquadData::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  Name = LoadText(r, 2);
  Members = r.GetInt32(3, 0);
  Points = r.GetInt32(4, 0);
  Icon = r.GetInt32(5, 0);
  Longitude = r.GetDouble(6, 0);
  Latitude = r.GetDouble(7, 0);
  Medals = r.GetInt32(8, 0);
  TotalMedals = r.GetInt32(9, 0);
  Xp = r.GetInt64(10, 0);
  MinAllTimeMedals = r.GetInt32(11, 0);
  MemberNeedAccepted = r.GetBoolean(12, false);
  Division = LoadEnum<DivisionId>(r, 13);
}

void DivisionData::Save(StreamObject& w) {
  SaveEnum(w, 1, Id);
  w.Set(2, EndTime);
  PlayerSquad.Save(w.Get("PS"));
  SaveList(w, 3, "SQ_", Squads);
  SaveList(w, 4, "RJ_", RequestedJoinUsers);
  w.Set(5, IsEnabled);
}

void DivisionData::Load(StreamObject& r) {
  Id = LoadEnum<DivisionId>(r, 1);
  EndTime = r.GetInt64(2, 0);
  PlayerSquad.Load(r.Get("PS"));
  Squads = LoadList<DivisionSquadData>(r, 3, "SQ_");
  RequestedJoinUsers = LoadList<SquadUserData>(r, 4, "RJ_");
  IsEnabled = r.GetBoolean(5, true);
}

void LoadDivisionInput::Save(StreamObject& w) {
  w.Set(1, SquadId);
  w.Set(2, UserId);
}

void LoadDivisionInput::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  UserId = LoadText(r, 2);
}

void SquadSearchInput::Save(StreamObject& w) {
  w.Set(1, Name);
  w.Set(2, Longitude);
  w.Set(3, Latitude);
  w.Set(4, Page);
}

void SquadSearchInput::Load(StreamObject& r) {
  Name = LoadText(r, 1);
  Longitude = r.GetDouble(2, 0);
  Latitude = r.GetDouble(3, 0);
  Page = r.GetInt32(4, 0);
}

void SquadSearchResult::Save(StreamObject& w) { SaveList(w, 1, "DS_", Squads); }

void SquadSearchResult::Load(StreamObject& r) { Squads = LoadList<DivisionSquadData>(r, 1, "DS_"); }

// --- squad calls ------------------------------------------------------------------------------

void NewSquadInput::Save(StreamObject& w) {
  w.Set(1, LeaderUserId);
  w.Set(2, Name);
  w.Set(3, Longitude);
  w.Set(4, Latitude);
  w.Set(5, Icon);
  w.Set(6, MinAllTimeMedals);
  w.Set(7, MemberNeedAccepted);
  SaveEmptied(w, 8, Message);
}

void NewSquadInput::Load(StreamObject& r) {
  LeaderUserId = LoadText(r, 1);
  Name = LoadText(r, 2);
  Longitude = r.GetDouble(3, 0);
  Latitude = r.GetDouble(4, 0);
  Icon = r.GetInt32(5, 0);
  MinAllTimeMedals = r.GetInt32(6, 0);
  MemberNeedAccepted = r.GetBoolean(7, false);
  Message = LoadText(r, 8);
}

void CreateSquadOutput::Save(StreamObject& w) {
  SaveEnum(w, 1, Result);
  SaveEmptied(w, 2, SquadId);
}

void CreateSquadOutput::Load(StreamObject& r) {
  Result = LoadEnum<CreateSquadResult>(r, 1);
  SquadId = LoadText(r, 2);
}

void ModifySquadInput::Save(StreamObject& w) {
  w.Set(1, LeaderUserId);
  w.Set(2, SquadId);
  w.Set(3, Name);
  w.Set(4, Icon);
  w.Set(5, MinAllTimeMedals);
  w.Set(6, MemberNeedAccepted);
  SaveEmptied(w, 7, Message);
}

void ModifySquadInput::Load(StreamObject& r) {
  LeaderUserId = LoadText(r, 1);
  SquadId = LoadText(r, 2);
  Name = LoadText(r, 3);
  Icon = r.GetInt32(4, 0);
  MinAllTimeMedals = r.GetInt32(5, 0);
  MemberNeedAccepted = r.GetBoolean(6, false);
  Message = LoadText(r, 7);
}

void SquadNameChangeData::Save(StreamObject& w) {
  w.Set(1, Id);
  w.Set(2, LeaderId);
  w.Set(3, OldName);
  w.Set(4, NewName);
}

void SquadNameChangeData::Load(StreamObject& r) {
  Id = LoadText(r, 1);
  LeaderId = LoadText(r, 2);
  OldName = LoadText(r, 3);
  NewName = LoadText(r, 4);
}

void LeaveJoinSquadInput::Save(StreamObject& w) {
  w.Set(1, SquadId);
  w.Set(2, UserId);
  SaveEmptied(w, 3, LeaderId);
}

void LeaveJoinSquadInput::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  UserId = LoadText(r, 2);
  LeaderId = LoadText(r, 3);
}

void JoinSquadOutput::Save(StreamObject& w) {
  SaveEnum(w, 1, State);
  SaveEmptied(w, 2, SquadId);
  SaveEmptied(w, 3, SquadName);
}

void JoinSquadOutput::Load(StreamObject& r) {
  State = LoadEnum<JoinSquadState>(r, 1);
  SquadId = LoadText(r, 2);
  SquadName = LoadText(r, 3);
}

void AnswerJoinSquadInput::Save(StreamObject& w) {
  w.Set(1, LeaderUserId);
  w.Set(2, SquadId);
  w.Set(3, RequestedUserId);
  w.Set(4, Accepted);
}

void AnswerJoinSquadInput::Load(StreamObject& r) {
  LeaderUserId = LoadText(r, 1);
  SquadId = LoadText(r, 2);
  RequestedUserId = LoadText(r, 3);
  Accepted = r.GetBoolean(4, false);
}

void SquadState::Save(StreamObject& w) {
  w.Set(1, SquadId);
  SaveEnum(w, 2, State);
  w.Set(3, SquadName);
}

void SquadState::Load(StreamObject& r) {
  SquadId = LoadText(r, 1);
  State = LoadEnum<JoinSquadState>(r, 2);
  SquadName = LoadText(r, 3);
}

}  // namespace Quorv::Service
