#include "services/backend/SocialRecords.h"

#include "services/backend/RecordFields.h"

namespace Quorv::Service {

using namespace Records;

void ReadMessageInput::Save(StreamObject& w) { w.Set(1, MessageIds); }

void ReadMessageInput::Load(StreamObject& r) { MessageIds = r.GetInt64Array(1, std::nullopt); }

ReadMessageInput MessageData::GetInput() const {
  ReadMessageInput input;
  input.MessageIds = std::vector<std::int64_t>{MessageId};
  return input;
}

constexpr std::tuple kMessageFields{
    Field(1, &MessageData::MessageId),
    Field(2, &MessageData::SenderId),
    Field(3, &MessageData::RecieverId),
    Field(4, &MessageData::Type),
    Field(5, &MessageData::Data)};

void MessageData::Save(StreamObject& w) { SaveFields(w, *this, kMessageFields); }
void MessageData::Load(StreamObject& r) { LoadFields(r, *this, kMessageFields); }

ReadMessageInput MessageCollectionData::GetInput() {
  if (!Messages) Messages.emplace();
  ReadMessageInput input;
  input.MessageIds.emplace();
  for (const MessageData& message : *Messages) input.MessageIds->push_back(message.MessageId);
  return input;
}

void MessageCollectionData::Save(StreamObject& w) { SaveList(w, 1, "MD_", Messages); }

void MessageCollectionData::Load(StreamObject& r) { Messages = LoadList<MessageData>(r, 1, "MD_"); }

constexpr std::tuple kPlayerSearchFields{Field(1, &PlayerSearchInput::Name), Field(2, &PlayerSearchInput::Page)};

void PlayerSearchInput::Save(StreamObject& w) { SaveFields(w, *this, kPlayerSearchFields); }
void PlayerSearchInput::Load(StreamObject& r) { LoadFields(r, *this, kPlayerSearchFields); }

constexpr std::tuple kSearchUserFields{
    Field(1, &SearchUserData::UserId),
    Field(2, &SearchUserData::IsOnline),
    Field(3, &SearchUserData::Data)};

void SearchUserData::Save(StreamObject& w) { SaveFields(w, *this, kSearchUserFields); }
void SearchUserData::Load(StreamObject& r) { LoadFields(r, *this, kSearchUserFields); }

void PlayerSearchResult::Save(StreamObject& w) { SaveList(w, 1, "SD_", Users); }

void PlayerSearchResult::Load(StreamObject& r) { Users = LoadList<SearchUserData>(r, 1, "SD_"); }

constexpr std::tuple kMakeFriendsFields{Field(1, &MakeFriendsInput::UserId1), Field(2, &MakeFriendsInput::UserId2)};

void MakeFriendsInput::Save(StreamObject& w) { SaveFields(w, *this, kMakeFriendsFields); }
void MakeFriendsInput::Load(StreamObject& r) { LoadFields(r, *this, kMakeFriendsFields); }

constexpr std::tuple kFriendUserFields{
    Field(1, &FriendUserData::UserId),
    Field(2, &FriendUserData::IsOnline),
    Field(3, &FriendUserData::Wins),
    Field(4, &FriendUserData::Loses),
    Field(5, &FriendUserData::LastWinner),
    Field(6, &FriendUserData::Data)};

void FriendUserData::Save(StreamObject& w) { SaveFields(w, *this, kFriendUserFields); }
void FriendUserData::Load(StreamObject& r) { LoadFields(r, *this, kFriendUserFields); }

std::string FriendsData::GetUserKey(int i) { return "Fr_" + std::to_string(i); }

void FriendsData::Save(StreamObject& w) { SaveList(w, 2, "Fr_", Friends); }

void FriendsData::Load(StreamObject& r) { Friends = LoadList<FriendUserData>(r, 2, "Fr_"); }

std::string BattlesData::GetUserKey(int i) { return "Fr_" + std::to_string(i); }

constexpr std::tuple kBattlesFields{Field(1, &BattlesData::UserId), List(2, "Fr_", &BattlesData::Friends)};

void BattlesData::Save(StreamObject& w) { SaveFields(w, *this, kBattlesFields); }
void BattlesData::Load(StreamObject& r) { LoadFields(r, *this, kBattlesFields); }

constexpr std::tuple kFriendsBattleFields{
    Field(1, &FriendsBattleData::UserId1),
    Field(2, &FriendsBattleData::UserId2),
    Field(3, &FriendsBattleData::WinnerId)};

void FriendsBattleData::Save(StreamObject& w) { SaveFields(w, *this, kFriendsBattleFields); }
void FriendsBattleData::Load(StreamObject& r) { LoadFields(r, *this, kFriendsBattleFields); }

constexpr std::tuple kRandomUserInputFields{
    Field(1, &RandomUserInputData::MinXP),
    Field(2, &RandomUserInputData::MaxXP)};

void RandomUserInputData::Save(StreamObject& w) { SaveFields(w, *this, kRandomUserInputFields); }
void RandomUserInputData::Load(StreamObject& r) { LoadFields(r, *this, kRandomUserInputFields); }

}  // namespace Quorv::Service
