// The enumerations the service records share, all unsigned 8-bit on the wire.
// A number outside a list passes through unchanged (an enum class holds it).
#pragma once

#include <cstdint>

namespace Quorv::Service {

enum class LeagueId : std::uint8_t {
  None = 0, Rookie3 = 1, Rookie2 = 2, Rookie1 = 3, Bronze3 = 4, Bronze2 = 5, Bronze1 = 6, Silver3 = 7, Silver2 = 8,
  Silver1 = 9, Gold3 = 10, Gold2 = 11, Gold1 = 12, Elite3 = 13, Elite2 = 14, Elite1 = 15, Master3 = 16, Master2 = 17,
  Master1 = 18, Champion = 19,
};

enum class DivisionId : std::uint8_t {
  None = 0, Division8 = 1, Division7 = 2, Division6 = 3, Division5 = 4, Division4 = 5, Division3 = 6, Division2 = 7,
  Division1 = 8,
};

enum class PlayerState : std::uint8_t { Normal = 0, InvalidUser = 1, BadNameBanned = 2, CheatSoftBanned = 3, NotFound = 4 };

// There is no 4.
enum class SquadDegree : std::uint8_t {
  Private = 0, Corporal = 1, CoLeader = 2, Leader = 3, Sergeant = 5, SergeantMajor = 6, Lieutenant = 7, Captain = 8,
  Major = 9, Colonel = 10,
};

enum class JoinSquadState : std::uint8_t {
  None = 0, Joined = 1, Requested = 2, Rejected = 3, SquadIsFull = 4, NotEnoughMedals = 5, AlreadyJoined = 6,
  JoinedAnotherSquad = 7,
};

enum class MessageType : std::uint8_t {
  None = 0, Notification = 1, InvitedToSquad = 2, JoinRequestAnswered = 3, RequestFriendship = 4,
  FriendshipRequestAnswered = 5, FriendshipCanceled = 6,
};

enum class CreateSquadResult : std::uint8_t {
  Failed = 0, NameIsTooShort = 1, NameIsTooLong = 2, ContainsForbiddenWords = 3, NameIsAlreadyTaken = 4, Success = 200,
};

enum class SaveOnlineErrorType : std::uint8_t {
  None = 0, InvalidEmailAddress = 1, InvalidCode = 2, SaveGameNotFound = 3, EmailUsedBefore = 4, ServerError = 5,
};

enum class AbuseType : std::uint8_t { UnusualName = 0, Cheated = 1, OtherReason = 254 };

}  // namespace Quorv::Service
