#include "services/backend/SocialRecords.h"

#include "services/backend/RecordSupport.h"

namespace Quorv::Service {

using namespace Records;

void ReadMessageInput::Save(StreamObject& w) { w.Set(1, MessageIds); }

void ReadMessageInput::Load(StreamObject& r) { MessageIds = r.GetInt64Array(1, std::nullopt); }

ReadMessageInput MessageData::GetInput() const {
  ReadMessageInput input;
  input.MessageIds = std::vector<std::int64_t>{MessageId};
  return input;
}

void MessageData::Save(StreamObject& w) {
  w.Set(1, MessageId);
  w.Set(2, SenderId);
  w.Set(3, RecieverId);
  SaveEnum(w, 4, Type);
  w.Set(5, Data);
}

void MessageData::Load(StreamObject& r) {
  MessageId = r.GetInt64(1, 0);
  SenderId = LoadText(r, 2);
  RecieverId = LoadText(r, 3);
  Type = LoadEnum<MessageType>(r, 4);
  Data = LoadBlob(r, 5);
}

ReadMessageInput MessageCollectionData::GetInput() {
  if (!Messages) Messages.emplace();
  ReadMessageInput input;
  input.MessageIds.emplace();
  for (const MessageData& message : *Messages) input.MessageIds->push_back(message.MessageId);
  return input;
}

void MessageCollectionData::Save(StreamObject& w) { SaveList(w, 1, "MD_", Messages); }

void MessageCollectionData::Load(StreamObject& r) { Messages = LoadList<MessageData>(r, 1, "MD_"); }

void PlayerSearchInput::Save(StreamObject& w) {
  w.Set(1, Name);
  w.Set(2, Page);
}

void PlayerSearchInput::Load(StreamObject& r) {
  Name = LoadText(r, 1);
  Page = r.GetInt32(2, 0);
}

void SearchUserData::Save(StreamObject& w) {
  w.Set(1, UserId);
  w.Set(2, IsOnline);
  w.Set(3, Data);
}

void SearchUserData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  IsOnline = r.GetBoolean(2, false);
  Data = LoadBlob(r, 3);
}

void PlayerSearchResult::Save(StreamObject& w) { SaveList(w, 1, "SD_", Users); }

void PlayerSearchResult::Load(StreamObject& r) { Users = LoadList<SearchUserData>(r, 1, "SD_"); }

void MakeFriendsInput::Save(StreamObject& w) {
  w.Set(1, UserId1);
  w.Set(2, UserId2);
}

void MakeFriendsInput::Load(StreamObject& r) {
  UserId1 = LoadText(r, 1);
  UserId2 = LoadText(r, 2);
}

void FriendUserData::Save(StreamObject& w) {
  w.Set(1, UserId);
  w.Set(2, IsOnline);
  w.Set(3, Wins);
  w.Set(4, Loses);
  w.Set(5, LastWinner);
  w.Set(6, Data);
}

void FriendUserData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  IsOnline = r.GetBoolean(2, false);
  Wins = r.GetInt32(3, 0);
  Loses = r.GetInt32(4, 0);
  LastWinner = r.GetByte(5, 0);
  Data = LoadBlob(r, 6);
}

std::string FriendsData::GetUserKey(int i) { return "Fr_" + std::to_string(i); }

void FriendsData::Save(StreamObject& w) { SaveList(w, 2, "Fr_", Friends); }

void FriendsData::Load(StreamObject& r) { Friends = LoadList<FriendUserData>(r, 2, "Fr_"); }

std::string BattlesData::GetUserKey(int i) { return "Fr_" + std::to_string(i); }

void BattlesData::Save(StreamObject& w) {
  w.Set(1, UserId);
  SaveList(w, 2, "Fr_", Friends);
}

void BattlesData::Load(StreamObject& r) {
  UserId = LoadText(r, 1);
  Friends = LoadList<FriendUserData>(r, 2, "Fr_");
}

void FriendsBattleData::Save(StreamObject& w) {
  w.Set(1, UserId1);
  w.Set(2, UserId2);
  w.Set(3, WinnerId);
}

void FriendsBattleData::Load(StreamObject& r) {
  UserId1 = LoadText(r, 1);
  UserId2 = LoadText(r, 2);
  WinnerId = LoadText(r, 3);
}

void RandomUserInputData::Save(StreamObject& w) {
  w.Set(1, MinXP);
  w.Set(2, MaxXP);
}

void RandomUserInputData::Load(StreamObject& r) {
  MinXP = r.GetInt64(1, 0);
  MaxXP = r.GetInt64(2, 0);
}

}  // namespace Quorv::Service
