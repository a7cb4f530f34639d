#include "services/backend/SquadRecords.h"

#include "services/backend/RecordFields.h"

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

constexpr std::tuple kWarcardFields{
    Field(1, &WarcardData::UserId), Field(2, &WarcardData::Reputation), Field(3, &WarcardData::DonatedBuddy),
    Exact(4, &WarcardData::DonatedCards)};

void WarcardData::Save(StreamObject& w) {
  Validate();
  SaveFields(w, *this, kWarcardFields);
}

void WarcardData::Load(StreamObject& r) { LoadFields(r, *this, kWarcardFields); }

// --- squads ---------------------------------------------------------------------------------

constexpr std::tuple kSquadUserFields{
    Field(1, &SquadUserData::UserId),   Field(2, &SquadUserData::Points), Field(3, &SquadUserData::LeagueId),
    Field(4, &SquadUserData::Degree),   Field(5, &SquadUserData::IsOnline), Field(6, &SquadUserData::Order),
    Field(7, &SquadUserData::Data),     Child("WC", &SquadUserData::Warcards)};

void SquadUserData::Save(StreamObject& w) { SaveFields(w, *this, kSquadUserFields); }
void SquadUserData::Load(StreamObject& r) { LoadFields(r, *this, kSquadUserFields); }

constexpr std::tuple kSquadFields{
    Field(1, &SquadData::SquadId),
    Field(2, &SquadData::Points),
    Field(3, &SquadData::Wins),
    Field(4, &SquadData::BattleWins),
    Field(5, &SquadData::BattleLosses),
    Field(6, &SquadData::Name),
    Field(7, &SquadData::BestPoints),
    Field(8, &SquadData::LeaderUserId),
    Field(9, &SquadData::Division),
    Field(10, &SquadData::Power),
    Field(11, &SquadData::Medals),
    Field(12, &SquadData::BestMedals),
    Field(13, &SquadData::TotalMedals),
    Field(14, &SquadData::Icon),
    Field(15, &SquadData::GlobalPosition),
    Field(16, &SquadData::Longitude),
    Field(17, &SquadData::Latitude),
    Field(18, &SquadData::XP),
    Field(19, &SquadData::MinAllTimeMedals),
    Field(20, &SquadData::MemberNeedAccepted),
    Emptied(21, &SquadData::Message),
    List(22, "M_", &SquadData::Members)};

void SquadData::Save(StreamObject& w) { SaveFields(w, *this, kSquadFields); }
void SquadData::Load(StreamObject& r) { LoadFields(r, *this, kSquadFields); }

constexpr std::tuple kPlayerSquadInfoFields{Field(1, &PlayerSquadInfoData::UserId), Field(2, &PlayerSquadInfoData::Info)};

void PlayerSquadInfoData::Save(StreamObject& w) { SaveFields(w, *this, kPlayerSquadInfoFields); }
void PlayerSquadInfoData::Load(StreamObject& r) { LoadFields(r, *this, kPlayerSquadInfoFields); }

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

constexpr std::tuple kSquadInfoFields{Field(1, &SquadInfoData::SquadId), List(2, "M_", &SquadInfoData::Members)};

void SquadInfoData::Save(StreamObject& w) { SaveFields(w, *this, kSquadInfoFields); }
void SquadInfoData::Load(StreamObject& r) { LoadFields(r, *this, kSquadInfoFields); }

// --- divisions ------------------------------------------------------------------------------

constexpr std::tuple kDivisionSquadFields{
    Field(1, &DivisionSquadData::SquadId),
    Field(2, &DivisionSquadData::Name),
    Field(3, &DivisionSquadData::Members),
    Field(4, &DivisionSquadData::Points),
    Field(5, &DivisionSquadData::Icon),
    Field(6, &DivisionSquadData::Longitude),
    Field(7, &DivisionSquadData::Latitude),
    Field(8, &DivisionSquadData::Medals),
    Field(9, &DivisionSquadData::TotalMedals),
    Field(10, &DivisionSquadData::Xp),
    Field(11, &DivisionSquadData::MinAllTimeMedals),
    Field(12, &DivisionSquadData::MemberNeedAccepted),
    Field(13, &DivisionSquadData::Division)};

void DivisionSquadData::Save(StreamObject& w) { SaveFields(w, *this, kDivisionSquadFields); }
void DivisionSquadData::Load(StreamObject& r) { LoadFields(r, *this, kDivisionSquadFields); }

// A division is enabled unless it says otherwise.
constexpr std::tuple kDivisionFields{
    Field(1, &DivisionData::Id),
    Field(2, &DivisionData::EndTime),
    Child("PS", &DivisionData::PlayerSquad),
    List(3, "SQ_", &DivisionData::Squads),
    List(4, "RJ_", &DivisionData::RequestedJoinUsers),
    Field(5, &DivisionData::IsEnabled, true)};

void DivisionData::Save(StreamObject& w) { SaveFields(w, *this, kDivisionFields); }
void DivisionData::Load(StreamObject& r) { LoadFields(r, *this, kDivisionFields); }

constexpr std::tuple kLoadDivisionFields{Field(1, &LoadDivisionInput::SquadId), Field(2, &LoadDivisionInput::UserId)};

void LoadDivisionInput::Save(StreamObject& w) { SaveFields(w, *this, kLoadDivisionFields); }
void LoadDivisionInput::Load(StreamObject& r) { LoadFields(r, *this, kLoadDivisionFields); }

constexpr std::tuple kSquadSearchFields{Field(1, &SquadSearchInput::Name), Field(2, &SquadSearchInput::Longitude),
                                        Field(3, &SquadSearchInput::Latitude), Field(4, &SquadSearchInput::Page)};

void SquadSearchInput::Save(StreamObject& w) { SaveFields(w, *this, kSquadSearchFields); }
void SquadSearchInput::Load(StreamObject& r) { LoadFields(r, *this, kSquadSearchFields); }

void SquadSearchResult::Save(StreamObject& w) { SaveList(w, 1, "DS_", Squads); }

void SquadSearchResult::Load(StreamObject& r) { Squads = LoadList<DivisionSquadData>(r, 1, "DS_"); }

// --- squad calls ------------------------------------------------------------------------------

constexpr std::tuple kNewSquadFields{
    Field(1, &NewSquadInput::LeaderUserId), Field(2, &NewSquadInput::Name),
    Field(3, &NewSquadInput::Longitude),    Field(4, &NewSquadInput::Latitude),
    Field(5, &NewSquadInput::Icon),         Field(6, &NewSquadInput::MinAllTimeMedals),
    Field(7, &NewSquadInput::MemberNeedAccepted), Emptied(8, &NewSquadInput::Message)};

void NewSquadInput::Save(StreamObject& w) { SaveFields(w, *this, kNewSquadFields); }
void NewSquadInput::Load(StreamObject& r) { LoadFields(r, *this, kNewSquadFields); }

constexpr std::tuple kCreateSquadFields{Field(1, &CreateSquadOutput::Result), Emptied(2, &CreateSquadOutput::SquadId)};

void CreateSquadOutput::Save(StreamObject& w) { SaveFields(w, *this, kCreateSquadFields); }
void CreateSquadOutput::Load(StreamObject& r) { LoadFields(r, *this, kCreateSquadFields); }

constexpr std::tuple kModifySquadFields{
    Field(1, &ModifySquadInput::LeaderUserId), Field(2, &ModifySquadInput::SquadId),
    Field(3, &ModifySquadInput::Name),         Field(4, &ModifySquadInput::Icon),
    Field(5, &ModifySquadInput::MinAllTimeMedals), Field(6, &ModifySquadInput::MemberNeedAccepted),
    Emptied(7, &ModifySquadInput::Message)};

void ModifySquadInput::Save(StreamObject& w) { SaveFields(w, *this, kModifySquadFields); }
void ModifySquadInput::Load(StreamObject& r) { LoadFields(r, *this, kModifySquadFields); }

constexpr std::tuple kSquadNameChangeFields{Field(1, &SquadNameChangeData::Id), Field(2, &SquadNameChangeData::LeaderId),
                                            Field(3, &SquadNameChangeData::OldName), Field(4, &SquadNameChangeData::NewName)};

void SquadNameChangeData::Save(StreamObject& w) { SaveFields(w, *this, kSquadNameChangeFields); }
void SquadNameChangeData::Load(StreamObject& r) { LoadFields(r, *this, kSquadNameChangeFields); }

constexpr std::tuple kLeaveJoinSquadFields{Field(1, &LeaveJoinSquadInput::SquadId), Field(2, &LeaveJoinSquadInput::UserId),
                                           Emptied(3, &LeaveJoinSquadInput::LeaderId)};

void LeaveJoinSquadInput::Save(StreamObject& w) { SaveFields(w, *this, kLeaveJoinSquadFields); }
void LeaveJoinSquadInput::Load(StreamObject& r) { LoadFields(r, *this, kLeaveJoinSquadFields); }

constexpr std::tuple kJoinSquadFields{Field(1, &JoinSquadOutput::State), Emptied(2, &JoinSquadOutput::SquadId),
                                      Emptied(3, &JoinSquadOutput::SquadName)};

void JoinSquadOutput::Save(StreamObject& w) { SaveFields(w, *this, kJoinSquadFields); }
void JoinSquadOutput::Load(StreamObject& r) { LoadFields(r, *this, kJoinSquadFields); }

constexpr std::tuple kAnswerJoinSquadFields{
    Field(1, &AnswerJoinSquadInput::LeaderUserId), Field(2, &AnswerJoinSquadInput::SquadId),
    Field(3, &AnswerJoinSquadInput::RequestedUserId), Field(4, &AnswerJoinSquadInput::Accepted)};

void AnswerJoinSquadInput::Save(StreamObject& w) { SaveFields(w, *this, kAnswerJoinSquadFields); }
void AnswerJoinSquadInput::Load(StreamObject& r) { LoadFields(r, *this, kAnswerJoinSquadFields); }

constexpr std::tuple kSquadStateFields{Field(1, &SquadState::SquadId), Field(2, &SquadState::State),
                                       Field(3, &SquadState::SquadName)};

void SquadState::Save(StreamObject& w) { SaveFields(w, *this, kSquadStateFields); }
void SquadState::Load(StreamObject& r) { LoadFields(r, *this, kSquadStateFields); }

}  // namespace Quorv::Service
