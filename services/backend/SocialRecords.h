// The backend's social records: messages and the input that marks them read,
// the player search, friendships, friendly battles and the random-player
// input. Value records (see RecordSupport.h for the conventions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Enumerations.h"
#include "services/backend/RecordTypes.h"

namespace Quorv::Service {

struct ReadMessageInput : Quorv::Encoding::IStreamable {
  std::optional<std::vector<std::int64_t>> MessageIds;  // missing reads absent
  QUORV_RECORD_IO;
};

struct MessageData : Quorv::Encoding::IStreamable {
  std::int64_t MessageId = 0;
  Text SenderId;
  Text RecieverId;
  MessageType Type = MessageType::None;
  Blob Data;  // empty reads absent
  // Marks this message read.
  ReadMessageInput GetInput() const;
  QUORV_RECORD_IO;
};

struct MessageCollectionData : Quorv::Encoding::IStreamable {
  std::optional<std::vector<MessageData>> Messages;  // children MD_{i}
  // Marks every message read, in list order; an absent list becomes empty first.
  ReadMessageInput GetInput();
  QUORV_RECORD_IO;
};

struct PlayerSearchInput : Quorv::Encoding::IStreamable {
  Text Name;
  std::int32_t Page = 0;
  QUORV_RECORD_IO;
};

struct SearchUserData : Quorv::Encoding::IStreamable {
  Text UserId;
  bool IsOnline = false;
  Blob Data;  // empty reads absent
  QUORV_RECORD_IO;
};

struct PlayerSearchResult : Quorv::Encoding::IStreamable {
  std::optional<std::vector<SearchUserData>> Users;  // children SD_{i}
  QUORV_RECORD_IO;
};

struct MakeFriendsInput : Quorv::Encoding::IStreamable {
  Text UserId1;
  Text UserId2;
  QUORV_RECORD_IO;
};

struct FriendUserData : Quorv::Encoding::IStreamable {
  Text UserId;
  bool IsOnline = false;
  std::int32_t Wins = 0;
  std::int32_t Loses = 0;
  std::uint8_t LastWinner = 0;
  Blob Data;  // empty reads absent
  QUORV_RECORD_IO;
};

// The count lies under key 2; nothing is written under key 1.
struct FriendsData : Quorv::Encoding::IStreamable {
  std::optional<std::vector<FriendUserData>> Friends;  // children Fr_{i}
  static std::string GetUserKey(int i);
  QUORV_RECORD_IO;
};

struct BattlesData : Quorv::Encoding::IStreamable {
  Text UserId;
  std::optional<std::vector<FriendUserData>> Friends;  // key 2, children Fr_{i}
  static std::string GetUserKey(int i);
  QUORV_RECORD_IO;
};

struct FriendsBattleData : Quorv::Encoding::IStreamable {
  Text UserId1;
  Text UserId2;
  Text WinnerId;
  QUORV_RECORD_IO;
};

struct RandomUserInputData : Quorv::Encoding::IStreamable {
  std::int64_t MinXP = 0;
  std::int64_t MaxXP = 0;
  QUORV_RECORD_IO;
};

}  // namespace Quorv::Service
