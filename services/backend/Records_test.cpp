#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "services/backend/testing/BackendTestSupport.h"
#include "services/backend/DecodeBudget.h"
#include "services/backend/Encoder.h"
#include "services/backend/RecordSupport.h"
#include "services/backend/PlayerRecords.h"
#include "services/backend/ReplyRecords.h"
#include "services/backend/ReportRecords.h"
#include "services/backend/SocialRecords.h"
#include "services/backend/SquadRecords.h"

namespace Quorv::Service {
namespace {

using Quorv::Encoding::DictionaryStream;
using Quorv::Encoding::Encoder;
using Quorv::Encoding::IStreamable;
using Quorv::Encoding::StreamObject;
using DataType = StreamObject::DataType;

// A tree as text: "key:Kind=value" for each value, then "name{...}" for each
// child (the wire keeps values and children apart, so their order between
// each other does not show).
// Absent and empty read alike, as the wire carries them alike.
std::string Describe(const StreamObject& node) {
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  for (const auto& kv : node.List()) {
    const std::string head = std::to_string(kv.Key) + ":";
    const auto& v = kv.Value;
    switch (kv.Type) {
      case DataType::Boolean: add(head + "B=" + (std::get<bool>(v) ? "1" : "0")); break;
      case DataType::Byte: add(head + "U8=" + std::to_string(std::get<std::uint8_t>(v))); break;
      case DataType::Int32: add(head + "I32=" + std::to_string(std::get<std::int32_t>(v))); break;
      case DataType::Int64: add(head + "I64=" + std::to_string(std::get<std::int64_t>(v))); break;
      case DataType::Double: {
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::get<double>(v));
        add(head + "F64=" + text);
        break;
      }
      case DataType::String: {
        const auto* s = std::get_if<std::string>(&v);
        add(head + "S=" + (s ? *s : ""));
        break;
      }
      case DataType::ByteArray: {
        std::string items;
        if (const auto* b = std::get_if<Engine::Bytes>(&v)) {
          for (std::uint8_t x : *b) items += (items.empty() ? "" : ",") + std::to_string(x);
        }
        add(head + "Bytes=" + items);
        break;
      }
      case DataType::LongArray: {
        std::string items;
        if (const auto* a = std::get_if<std::vector<std::int64_t>>(&v)) {
          for (std::int64_t x : *a) items += (items.empty() ? "" : ",") + std::to_string(x);
        }
        add(head + "I64s=" + items);
        break;
      }
      default: add(head + "kind" + std::to_string(static_cast<int>(kv.Type))); break;
    }
  }
  for (const auto& child : node.Objects()) add(child->Key().value_or("") + "{" + Describe(*child) + "}");
  return out;
}

template <class T>
std::string Saved(T& record) {
  DictionaryStream root;
  record.Save(root);
  return Describe(root);
}

// Encoded, decoded as T and saved again: the same tree.
template <class T>
std::string RoundTrip(T record) {
  T read = Encoder::Decode<T>(Encoder::Encode(record));
  return Saved(read);
}

struct Row {
  const char* record;
  std::function<std::string()> saved;      // the filled record's tree
  std::function<std::string()> roundTrip;  // the same after Encode and Decode
  std::string expected;
};

template <class T>
Row Make(const char* name, std::function<void(T&)> fill, std::string expected) {
  auto build = [fill] {
    T record;
    fill(record);
    return record;
  };
  return Row{name, [build] { T r = build(); return Saved(r); }, [build] { return RoundTrip(build()); },
             std::move(expected)};
}

const Engine::Bytes kBlob = {1, 2};

TEST(RecordsTest, EachRecordSavesItsKeysAndChildrenAndRoundTrips) {
  const Row rows[] = {
      // Replies and reports.
      Make<BooleanData>("BooleanData", [](auto& r) { r.Value = true; }, "1:B=1"),
      Make<IntData>("IntData", [](auto& r) { r.Value = -4; }, "1:I32=-4"),
      Make<TextData>("TextData", [](auto&) {}, "1:S="),
      Make<AbuseUserData>("AbuseUserData", [](auto& r) { r.Id = 7; r.Sender = "s"; r.UserId = "u"; r.Reason = AbuseType::OtherReason; },
                          "1:I32=7 2:S=s 3:S=u 4:U8=254 5:S="),
      Make<AbuseUserDataCollection>("AbuseUserDataCollection", [](auto& r) { r.Users.emplace(2); (*r.Users)[1].Id = 3; },
                                    "1:I32=2 AU_0{1:I32=0 2:S= 3:S= 4:U8=0 5:S=} AU_1{1:I32=3 2:S= 3:S= 4:U8=0 5:S=}"),
      Make<ErrorData>("ErrorData", [](auto& r) { r.Id = 1; r.AppId = "a"; r.UserId = "u"; r.Type = 2; r.Condition = "c"; r.Stacktrace = "t"; r.Device = "d"; r.Version = 9; },
                      "1:I32=1 2:S=a 3:S=u 4:U8=2 5:S=c 6:S=t 7:S=d 8:I32=9"),
      Make<ErrorDataCollection>("ErrorDataCollection", [](auto& r) { r.Errors.emplace(1); },
                                "1:I32=1 PD_0{1:I32=0 2:S= 3:S= 4:U8=0 5:S= 6:S= 7:S= 8:I32=0}"),
      // Players, leagues and rewards.
      Make<PlayerLeagueData>("PlayerLeagueData", [](auto& r) { r.LeagueId = LeagueId::Gold1; r.Medals = 2; r.TotalMedals = 3; r.Power = 4; r.XP = 5; r.State = PlayerState::NotFound; r.StateEndTime = 1000; },
                             "1:U8=12 2:I32=2 3:I32=3 4:I32=4 5:I64=5 6:U8=4 7:I64=1000"),
      Make<PlayerLoadData>("PlayerLoadData", [](auto& r) { r.LeagueId = LeagueId::Rookie3; r.Medals = 1; r.StateEndTime = 6; r.SquadPoints = 7; r.Name = "n"; r.Data = kBlob; },
                           "1:U8=1 2:I32=1 3:I32=0 4:U8=0 5:I64=6 6:S= 7:I32=7 8:S=n 9:Bytes=1,2 10:Bytes="),
      Make<PlayerInfoData>("PlayerInfoData", [](auto& r) { r.State = PlayerState::CheatSoftBanned; r.Info = kBlob; }, "1:U8=3 2:Bytes=1,2"),
      Make<LeagueUserData>("LeagueUserData", [](auto& r) { r.UserId = "u"; r.LeagueId = LeagueId::Champion; r.Medals = 3; r.AllTimeMedals = 4; r.IsOnline = true; r.Data = kBlob; },
                           "1:S=u 2:U8=19 3:I32=3 4:I32=4 5:B=1 6:Bytes=1,2"),
      Make<LeagueData>("LeagueData", [](auto& r) { r.Id = LeagueId::Bronze2; r.IsEnable = true; r.EndTime = 9; r.Users.emplace(3); (*r.Users)[2].UserId = "c"; },
                       "1:U8=5 2:B=1 3:I64=9 4:I32=3 User_0{1:S= 2:U8=0 3:I32=0 4:I32=0 5:B=0 6:Bytes=} "
                       "User_1{1:S= 2:U8=0 3:I32=0 4:I32=0 5:B=0 6:Bytes=} User_2{1:S=c 2:U8=0 3:I32=0 4:I32=0 5:B=0 6:Bytes=}"),
      Make<OpponentData>("OpponentData", [](auto& r) { r.Data = kBlob; r.UserId = "o"; }, "1:Bytes=1,2 2:S=o"),
      Make<FindOpponentData>("FindOpponentData", [](auto& r) { r.UserId = "u"; r.LeagueId = LeagueId::Elite1; r.Power = 3; r.XP = 4; }, "1:S=u 2:U8=15 3:I32=3 4:I64=4"),
      Make<PlayerSaveData>("PlayerSaveData", [](auto& r) { r.UserId = "u"; r.LeagueId = LeagueId::Master1; r.Medals = 4; r.AllTimeMedals = 5; r.SquadPoints = 6; r.Power = 7; r.XP = 8; r.Golds = 9; r.Cash = 10; r.Info = kBlob; },
                           "1:S=u 2:S= 3:U8=18 4:I32=4 5:I32=5 6:I32=6 7:I32=7 8:I64=8 9:I32=9 10:I32=10 11:S= 12:Bytes= 13:Bytes=1,2"),
      Make<EnableSaveOnlineData>("EnableSaveOnlineData", [](auto& r) { r.UserId = "u"; r.SaveToken = "t"; r.Email = "e"; }, "1:S=u 2:S=t 3:S=e"),
      Make<SaveOnlineResultData>("SaveOnlineResultData", [](auto& r) { r.Error = SaveOnlineErrorType::ServerError; }, "1:S= 2:U8=5"),
      Make<UserNameChangeData>("UserNameChangeData", [](auto& r) { r.Id = "i"; r.OldName = "o"; r.NewName = "n"; }, "1:S=i 2:S=o 3:S=n"),
      Make<BanUserData>("BanUserData", [](auto& r) { r.UserId = "u"; r.State = PlayerState::BadNameBanned; r.EndTime = 3; }, "1:S=u 2:U8=2 3:I64=3"),
      Make<UserBanStateData>("UserBanStateData", [](auto& r) { r.UserId = "u"; r.State = PlayerState::InvalidUser; r.History = PlayerState::NotFound; r.EndTime = 4; },
                             "1:S=u 2:U8=1 3:U8=4 4:I64=4"),
      Make<RewardData>("RewardData", [](auto& r) { r.League.Taked = true; r.League.Place = 2; r.Division.NewDivision = DivisionId::Division1; r.Division.SquadName = "q"; r.InviteFriend.Count = 3; },
                       "L{1:B=1 2:U8=0 3:I32=2 4:I32=0} D{1:B=0 2:U8=8 3:U8=0 4:I32=0 5:I32=0 6:I32=0 7:I32=0 8:S= 9:S=q 10:I32=0} I{1:B=0 2:I32=3}"),
      // Squads and divisions.
      Make<WarcardData>("WarcardData", [](auto& r) { r.UserId = "u"; r.Reputation = 2; r.DonatedBuddy = true; r.DonatedCards = Engine::Bytes{1, 2, 3, 4, 5}; },
                        "1:S=u 2:I32=2 3:B=1 4:Bytes=0,0,0,0,0,0,0,0"),
      Make<SquadUserData>("SquadUserData", [](auto& r) { r.UserId = "u"; r.Points = 2; r.LeagueId = LeagueId::Silver3; r.Degree = SquadDegree::Sergeant; r.IsOnline = true; r.Order = 6; r.Warcards.DonatedCards = Engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8}; },
                          "1:S=u 2:I32=2 3:U8=7 4:U8=5 5:B=1 6:I32=6 7:Bytes= WC{1:S= 2:I32=0 3:B=0 4:Bytes=1,2,3,4,5,6,7,8}"),
      Make<SquadData>("SquadData", [](auto& r) { r.SquadId = "s"; r.Points = 2; r.Wins = 3; r.BattleWins = 4; r.BattleLosses = 5; r.Name = "n"; r.BestPoints = 7; r.LeaderUserId = "l"; r.Division = DivisionId::Division5; r.Power = 10; r.Medals = 11; r.BestMedals = 12; r.TotalMedals = 13; r.Icon = 14; r.GlobalPosition = 15; r.Longitude = 1.5; r.Latitude = -2.5; r.XP = 18; r.MinAllTimeMedals = 19; r.MemberNeedAccepted = true; r.Members.emplace(2); },
                      "1:S=s 2:I32=2 3:I32=3 4:I32=4 5:I32=5 6:S=n 7:I32=7 8:S=l 9:U8=4 10:I32=10 11:I32=11 12:I32=12 13:I32=13 14:I32=14 15:I32=15 16:F64=1.5 17:F64=-2.5 18:I64=18 19:I32=19 20:B=1 21:S= 22:I32=2 "
                      "M_0{1:S= 2:I32=0 3:U8=0 4:U8=0 5:B=0 6:I32=0 7:Bytes= WC{1:S= 2:I32=0 3:B=0 4:Bytes=0,0,0,0,0,0,0,0}} "
                      "M_1{1:S= 2:I32=0 3:U8=0 4:U8=0 5:B=0 6:I32=0 7:Bytes= WC{1:S= 2:I32=0 3:B=0 4:Bytes=0,0,0,0,0,0,0,0}}"),
      Make<PlayerSquadInfoData>("PlayerSquadInfoData", [](auto& r) { r.UserId = "u"; r.Info = kBlob; }, "1:S=u 2:Bytes=1,2"),
      Make<SquadInfoData>("SquadInfoData", [](auto& r) { r.SquadId = "s"; r.Members.emplace(1); }, "1:S=s 2:I32=1 M_0{1:S= 2:Bytes=}"),
      Make<DivisionSquadData>("DivisionSquadData", [](auto& r) { r.SquadId = "s"; r.Name = "n"; r.Members = 3; r.Points = 4; r.Icon = 5; r.Longitude = 6; r.Latitude = 7; r.Medals = 8; r.TotalMedals = 9; r.Xp = 10; r.MinAllTimeMedals = 11; r.MemberNeedAccepted = true; r.Division = DivisionId::Division8; },
                              "1:S=s 2:S=n 3:I32=3 4:I32=4 5:I32=5 6:F64=6 7:F64=7 8:I32=8 9:I32=9 10:I64=10 11:I32=11 12:B=1 13:U8=1"),
      Make<DivisionData>("DivisionData", [](auto& r) { r.Id = DivisionId::Division2; r.EndTime = 5; },
                         "1:U8=7 2:I64=5 3:I32=0 4:I32=0 5:B=0 PS{1:S= 2:I32=0 3:I32=0 4:I32=0 5:I32=0 6:S= 7:I32=0 8:S= 9:U8=0 10:I32=0 "
                         "11:I32=0 12:I32=0 13:I32=0 14:I32=0 15:I32=0 16:F64=0 17:F64=0 18:I64=0 19:I32=0 20:B=0 21:S= 22:I32=0}"),
      Make<LoadDivisionInput>("LoadDivisionInput", [](auto& r) { r.SquadId = "s"; r.UserId = "u"; }, "1:S=s 2:S=u"),
      Make<SquadSearchInput>("SquadSearchInput", [](auto& r) { r.Name = "n"; r.Longitude = 2; r.Latitude = 3; r.Page = 4; }, "1:S=n 2:F64=2 3:F64=3 4:I32=4"),
      Make<SquadSearchResult>("SquadSearchResult", [](auto& r) { r.Squads.emplace(1); },
                              "1:I32=1 DS_0{1:S= 2:S= 3:I32=0 4:I32=0 5:I32=0 6:F64=0 7:F64=0 8:I32=0 9:I32=0 10:I64=0 11:I32=0 12:B=0 13:U8=0}"),
      Make<NewSquadInput>("NewSquadInput", [](auto& r) { r.LeaderUserId = "l"; r.Name = "n"; r.Longitude = 3; r.Latitude = 4; r.Icon = 5; r.MinAllTimeMedals = 6; r.MemberNeedAccepted = true; },
                          "1:S=l 2:S=n 3:F64=3 4:F64=4 5:I32=5 6:I32=6 7:B=1 8:S="),
      Make<CreateSquadOutput>("CreateSquadOutput", [](auto& r) { r.Result = CreateSquadResult::Success; }, "1:U8=200 2:S="),
      Make<ModifySquadInput>("ModifySquadInput", [](auto& r) { r.LeaderUserId = "l"; r.SquadId = "s"; r.Name = "n"; r.Icon = 4; r.MinAllTimeMedals = 5; r.Message = "m"; },
                             "1:S=l 2:S=s 3:S=n 4:I32=4 5:I32=5 6:B=0 7:S=m"),
      Make<SquadNameChangeData>("SquadNameChangeData", [](auto& r) { r.Id = "i"; r.LeaderId = "l"; r.OldName = "o"; r.NewName = "n"; }, "1:S=i 2:S=l 3:S=o 4:S=n"),
      Make<LeaveJoinSquadInput>("LeaveJoinSquadInput", [](auto& r) { r.SquadId = "s"; r.UserId = "u"; }, "1:S=s 2:S=u 3:S="),
      Make<JoinSquadOutput>("JoinSquadOutput", [](auto& r) { r.State = JoinSquadState::JoinedAnotherSquad; }, "1:U8=7 2:S= 3:S="),
      Make<AnswerJoinSquadInput>("AnswerJoinSquadInput", [](auto& r) { r.LeaderUserId = "l"; r.SquadId = "s"; r.RequestedUserId = "q"; r.Accepted = true; }, "1:S=l 2:S=s 3:S=q 4:B=1"),
      Make<SquadState>("SquadState", [](auto& r) { r.SquadId = "s"; r.State = JoinSquadState::SquadIsFull; r.SquadName = "n"; }, "1:S=s 2:U8=4 3:S=n"),
      // Messages, search, friends and battles.
      Make<MessageData>("MessageData", [](auto& r) { r.MessageId = 1; r.SenderId = "s"; r.RecieverId = "r"; r.Type = MessageType::FriendshipCanceled; r.Data = kBlob; },
                        "1:I64=1 2:S=s 3:S=r 4:U8=6 5:Bytes=1,2"),
      Make<MessageCollectionData>("MessageCollectionData", [](auto& r) { r.Messages.emplace(1); }, "1:I32=1 MD_0{1:I64=0 2:S= 3:S= 4:U8=0 5:Bytes=}"),
      Make<ReadMessageInput>("ReadMessageInput", [](auto& r) { r.MessageIds = std::vector<std::int64_t>{4, 5, 6}; }, "1:I64s=4,5,6"),
      Make<PlayerSearchInput>("PlayerSearchInput", [](auto& r) { r.Name = "n"; r.Page = 2; }, "1:S=n 2:I32=2"),
      Make<SearchUserData>("SearchUserData", [](auto& r) { r.UserId = "u"; r.IsOnline = true; }, "1:S=u 2:B=1 3:Bytes="),
      Make<PlayerSearchResult>("PlayerSearchResult", [](auto& r) { r.Users.emplace(1); }, "1:I32=1 SD_0{1:S= 2:B=0 3:Bytes=}"),
      Make<MakeFriendsInput>("MakeFriendsInput", [](auto& r) { r.UserId1 = "a"; r.UserId2 = "b"; }, "1:S=a 2:S=b"),
      Make<FriendUserData>("FriendUserData", [](auto& r) { r.UserId = "u"; r.IsOnline = true; r.Wins = 3; r.Loses = 4; r.LastWinner = 2; r.Data = kBlob; },
                           "1:S=u 2:B=1 3:I32=3 4:I32=4 5:U8=2 6:Bytes=1,2"),
      Make<FriendsData>("FriendsData", [](auto& r) { r.Friends.emplace(2); },
                        "2:I32=2 Fr_0{1:S= 2:B=0 3:I32=0 4:I32=0 5:U8=0 6:Bytes=} Fr_1{1:S= 2:B=0 3:I32=0 4:I32=0 5:U8=0 6:Bytes=}"),
      Make<BattlesData>("BattlesData", [](auto& r) { r.UserId = "u"; r.Friends.emplace(2); },
                        "1:S=u 2:I32=2 Fr_0{1:S= 2:B=0 3:I32=0 4:I32=0 5:U8=0 6:Bytes=} Fr_1{1:S= 2:B=0 3:I32=0 4:I32=0 5:U8=0 6:Bytes=}"),
      Make<FriendsBattleData>("FriendsBattleData", [](auto& r) { r.UserId1 = "a"; r.UserId2 = "b"; r.WinnerId = "a"; }, "1:S=a 2:S=b 3:S=a"),
      Make<RandomUserInputData>("RandomUserInputData", [](auto& r) { r.MinXP = -1; r.MaxXP = 1LL << 40; }, "1:I64=-1 2:I64=1099511627776"),
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.saved(), row.expected) << row.record;
    EXPECT_EQ(row.roundTrip(), row.expected) << row.record << ": after Encode and Decode";
  }
}

TEST(RecordsTest, SavingEmptiesWhatItWrites) {
  AbuseUserData abuse;
  Saved(abuse);
  EXPECT_EQ(abuse.Message, "");
  EXPECT_EQ(abuse.Sender, std::nullopt) << "not emptied: the stream writes it as empty";

  AbuseUserDataCollection reports;
  EXPECT_EQ(Saved(reports), "1:I32=0");
  ASSERT_TRUE(reports.Users.has_value());
  EXPECT_TRUE(reports.Users->empty());

  LeagueData league;
  EXPECT_EQ(Saved(league), "1:U8=0 2:B=0 3:I64=0 4:I32=0");
  EXPECT_FALSE(league.Users.has_value()) << "an absent list that is not emptied stays absent";

  PlayerLoadData load;
  Saved(load);
  EXPECT_EQ(load.SquadId, "");
  EXPECT_EQ(load.Name, "");

  WarcardData cards;
  cards.DonatedCards = Engine::Bytes{1, 2, 3, 4, 5};
  cards.Validate();
  EXPECT_EQ(cards.DonatedCards, Engine::Bytes(8, 0));
  cards.DonatedCards = Engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8};
  cards.Validate();
  EXPECT_EQ(cards.DonatedCards, (Engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  MessageCollectionData messages;
  EXPECT_EQ(messages.GetInput().MessageIds, std::vector<std::int64_t>{});
  ASSERT_TRUE(messages.Messages.has_value());
  messages.Messages->resize(2);
  (*messages.Messages)[0].MessageId = 8;
  (*messages.Messages)[1].MessageId = 3;
  EXPECT_EQ(messages.GetInput().MessageIds, (std::vector<std::int64_t>{8, 3}));
  EXPECT_EQ((*messages.Messages)[1].GetInput().MessageIds, std::vector<std::int64_t>{3});
}

// Trees as the service could send them, loaded into records.
TEST(RecordsTest, LoadingFillsDefaultsAndMissingChildren) {
  DictionaryStream errors;
  errors.Set(1, 2);
  errors.Get("PD_0").Set(1, 5);
  ErrorDataCollection loadedErrors;
  loadedErrors.Load(errors);
  ASSERT_EQ(loadedErrors.Errors->size(), 2u);
  EXPECT_EQ((*loadedErrors.Errors)[0].Id, 5);
  EXPECT_EQ((*loadedErrors.Errors)[1].Id, 0);
  EXPECT_EQ((*loadedErrors.Errors)[1].AppId, "");
  EXPECT_TRUE(errors.HasObject("PD_1")) << "the missing child was added empty";

  DictionaryStream noUsers;
  LeagueData league;
  league.Load(noUsers);
  ASSERT_TRUE(league.Users.has_value());
  EXPECT_TRUE(league.Users->empty());

  DictionaryStream rewardTree;
  rewardTree.Get("L").Set(3, 4);
  RewardData reward;
  reward.Load(rewardTree);
  EXPECT_EQ(reward.League.Place, 4);
  EXPECT_EQ(reward.Division.SquadPlace, 0);
  EXPECT_TRUE(rewardTree.HasObject("D"));

  DictionaryStream division;
  DivisionData withoutKey5;
  withoutKey5.Load(division);
  EXPECT_TRUE(withoutKey5.IsEnabled) << "missing reads as true";
  division.Set(5, false);
  DivisionData withKey5;
  withKey5.Load(division);
  EXPECT_FALSE(withKey5.IsEnabled);

  DictionaryStream blobs;
  blobs.Set(9, Engine::Bytes{});
  blobs.Set(4, std::uint8_t{2});
  PlayerLoadData load;
  load.Load(blobs);
  EXPECT_EQ(load.Data, std::nullopt) << "empty reads absent";
  EXPECT_EQ(load.Info, std::nullopt) << "missing reads absent";
  EXPECT_EQ(load.State, PlayerState::BadNameBanned);

  DictionaryStream ids;
  ReadMessageInput noIds;
  noIds.Load(ids);
  EXPECT_EQ(noIds.MessageIds, std::nullopt);

  DictionaryStream cards;
  WarcardData noCards;
  noCards.Load(cards);
  EXPECT_EQ(noCards.DonatedCards, std::nullopt) << "no Validate on load";
}

TEST(RecordsTest, EnumerationNumbersPassThrough) {
  AbuseUserData abuse;
  abuse.Reason = static_cast<AbuseType>(2);
  EXPECT_EQ(static_cast<int>(Encoder::Decode<AbuseUserData>(Encoder::Encode(abuse)).Reason), 2);
  abuse.Reason = AbuseType::OtherReason;
  EXPECT_EQ(Encoder::Decode<AbuseUserData>(Encoder::Encode(abuse)).Reason, AbuseType::OtherReason);
}

TEST(RecordsTest, BadListsFailTheDecode) {
  struct Case {
    const char* name;
    std::int32_t count;
    const char* error;
  };
  const Case cases[] = {
      {"negative count", -1, "negative list count"},
      {"count far above the children", 0x7FFFFFFF, "decode budget"},
      {"count above the budget's share", 2'000'000, "decode budget"},
  };
  for (const Case& c : cases) {
    DictionaryStream root;
    root.Set(4, c.count);
    root.Get("User_0");
    const Engine::Bytes wrapper = Quorv::Testing::Wrap(Encoder::WriteMessage(root));
    try {
      Encoder::Decode<LeagueData>(wrapper);
      ADD_FAILURE() << c.name;
    } catch (const Quorv::Encoding::InvalidDataException& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
  DictionaryStream wrongKind;
  wrongKind.Set(2, "not a number");
  EXPECT_THROW(Encoder::Decode<PlayerLeagueData>(Quorv::Testing::Wrap(Encoder::WriteMessage(wrongKind))),
               Quorv::Encoding::InvalidCastException);
}

// Counts the elements a list load builds.
struct Counted {
  static inline int made = 0;
  Counted() { ++made; }
  void Load(StreamObject&) {}
};

TEST(RecordsTest, TheDecodeBudgetHoldsARealReplyAndRefusesAHugeCountBeforeBuildingAnything) {
  // A league of 500 players with every field set, far more than a real reply holds,
  // fits in 1 MB of decode budget.
  LeagueData league;
  league.Users.emplace(500);
  for (std::size_t i = 0; i < league.Users->size(); ++i) {
    LeagueUserData& user = (*league.Users)[i];
    user.UserId = "user-" + std::to_string(i) + "-0123456789abcdef";
    user.Medals = static_cast<std::int32_t>(i);
    user.AllTimeMedals = 1000;
    user.IsOnline = true;
    user.Data = Engine::Bytes(64, 7);
  }
  const Engine::Bytes reply = Encoder::Encode(league);
  Encoder::SetLimits({Encoder::GetLimits().MaxMessageBytes, 1u << 20});
  EXPECT_EQ(Encoder::Decode<LeagueData>(reply).Users->size(), 500u);
  Encoder::SetLimits({});

  // A message of a few bytes that names 400,000 players is refused by the default
  // budget before a single record is made.
  DictionaryStream root;
  root.Set(4, 400'000);
  const Engine::Bytes huge = Quorv::Testing::Wrap(Encoder::WriteMessage(root));
  EXPECT_LT(huge.size(), 40u);
  EXPECT_THROW(Encoder::Decode<LeagueData>(huge), Quorv::Encoding::InvalidDataException);
  Counted::made = 0;
  {
    const Quorv::Encoding::DecodeBudget::Scope budget(Encoder::GetLimits().DecodeMemoryBytes);
    DictionaryStream counted;
    counted.Set(1, 400'000);
    EXPECT_THROW(Records::LoadList<Counted>(counted, 1, "C_"), Quorv::Encoding::InvalidDataException);
  }
  EXPECT_EQ(Counted::made, 0);
}

TEST(RecordsTest, WarCardSlots) {
  struct Case {
    Engine::Bytes cards;
    Engine::Bytes rearranged;
    int firstEmpty;
    bool hasDonated;
  };
  const Case cases[] = {
      {{0, 5, 0, 7, 0, 0, 3, 0}, {5, 7, 3, 0, 0, 0, 0, 0}, 0, true},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, -1, true},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, false},
      {{9, 0, 0, 0, 0, 0, 0, 4}, {9, 4, 0, 0, 0, 0, 0, 0}, 1, true},
  };
  for (const Case& c : cases) {
    WarcardData w;
    w.DonatedCards = c.cards;
    EXPECT_EQ(w.GetFirstEmptySlot(), c.firstEmpty);
    EXPECT_EQ(w.HasEmptyCard(), c.firstEmpty >= 0);
    EXPECT_EQ(w.HasDonatedCard(), c.hasDonated);
    EXPECT_EQ(w.GetNextEmptyIndex(8), -1);
    w.Rearrange();
    EXPECT_EQ(w.DonatedCards, c.rearranged);
  }
  WarcardData buddyOnly;
  buddyOnly.DonatedBuddy = true;
  EXPECT_TRUE(buddyOnly.HasDonatedCard());
  EXPECT_FALSE(WarcardData().HasDonatedCard());
  EXPECT_FALSE(WarcardData().HasEmptyCard());

  WarcardData partly;
  partly.DonatedCards = Engine::Bytes{1, 0, 2, 0, 3, 3, 3, 3};
  EXPECT_EQ(partly.GetNextEmptyIndex(2), 3);
}

TEST(RecordsTest, SquadInfoFindsMembersByIdOrMakesOne) {
  SquadInfoData info;
  EXPECT_EQ(info.GetMember("x").UserId, "x") << "absent list";
  info.Members.emplace(2);
  (*info.Members)[0].UserId = "a";
  (*info.Members)[1].UserId = "b";
  (*info.Members)[1].Info = Engine::Bytes{7};
  EXPECT_EQ(info.GetMember("b").Info, Engine::Bytes{7});
  const PlayerSquadInfoData made = info.GetMember("z");
  EXPECT_EQ(made.UserId, "z");
  EXPECT_EQ(made.Info, std::nullopt);
}

}  // namespace

namespace {

std::string Hex(const Engine::Bytes& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

template <class T>
std::function<std::string()> Encoded(std::function<void(T&)> fill) {
  return [fill] {
    T record;
    fill(record);
    return Hex(Encoder::Encode(record));
  };
}

void FillSquadUser(SquadUserData& u) {
  u.UserId = "u"; u.Points = 2; u.LeagueId = LeagueId::Silver3; u.Degree = SquadDegree::Sergeant; u.IsOnline = true; u.Order = 6; u.Data = kBlob;
  u.Warcards.UserId = "w"; u.Warcards.Reputation = 9; u.Warcards.DonatedBuddy = true; u.Warcards.DonatedCards = Engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8};
}

void FillSquad(SquadData& r) {
  r.SquadId = "s"; r.Points = 2; r.Wins = 3; r.BattleWins = 4; r.BattleLosses = 5; r.Name = "n"; r.BestPoints = 7; r.LeaderUserId = "l";
  r.Division = DivisionId::Division5; r.Power = 10; r.Medals = 11; r.BestMedals = 12; r.TotalMedals = 13; r.Icon = 14; r.GlobalPosition = 15;
  r.Longitude = 1.5; r.Latitude = -2.5; r.XP = 18; r.MinAllTimeMedals = 19; r.MemberNeedAccepted = true; r.Message = "m";
  r.Members.emplace(1);
  FillSquadUser((*r.Members)[0]);
}

}  // namespace

// The encoded bytes of records with every field set, as the wire has always carried them.
TEST(RecordsTest, EncodedBytesOfFullRecordsStayTheSame) {
  const struct {
    const char* record;
    std::function<std::string()> encoded;
    std::string expected;
  } rows[] = {
      {"SquadData", Encoded<SquadData>(FillSquad),
       "258e3b0ec2400c443dbbb39f7c964002390737a0a0a6a1a1e402400a405c8f6351622796fcf4a4b1e481f03c4daf514432f0"
       "a4736af4de481a43b02ce2c194cc326ea8c8bab6b0698c6d6b2cc5b85a19bb4ee9d60a9ddfc16d16e337f4fda2c26130db22"
       "ef70e708755b7fbaeee73fc07b69039fc020018c518392ac229c1dbbcbd13aeaed87ae52138fc23ce79e212653f903e40000"
       "00"},
      {"DivisionData", Encoded<DivisionData>([](auto& r) {
         r.Id = DivisionId::Division2; r.EndTime = 5; FillSquad(r.PlayerSquad); r.IsEnabled = true;
         r.Squads.emplace(1);
         DivisionSquadData& d = (*r.Squads)[0];
         d.SquadId = "s"; d.Name = "n"; d.Members = 3; d.Points = 4; d.Icon = 5; d.Longitude = 6; d.Latitude = 7; d.Medals = 8; d.TotalMedals = 9;
         d.Xp = 10; d.MinAllTimeMedals = 11; d.MemberNeedAccepted = true; d.Division = DivisionId::Division8;
         r.RequestedJoinUsers.emplace(1);
         FillSquadUser((*r.RequestedJoinUsers)[0]);
       }),
       "ad90b14e033110443debf1d9979c13484244c147e40f88448784149282323f00a42088dfe3b35266c757d232d2bd1b79d7f6"
       "ac11b83f9dce298400e464321223448a21213a6d7758fbaf005f346b3d5a262926ed2c1d3e99b35cc13b7a723251713a1587"
       "41ac559ccdc4f9dc69370ed7e5d16e47c7dfb4588c3670b9945ba1dce1836be5d1175f8e9b760ff03da641cc60f2acec3a2f"
       "d4ac883035dbdb93327aef0fad7717222a4bab47a62ecb061e5e8f1b85d384c57c923ff3994e76dd6f4d97bb1eb62cdacd5e"
       "e7a636ae348e1c06a0b627e4fef9df035f01bc010000"},
      {"PlayerSaveData", Encoded<PlayerSaveData>([](auto& r) {
         r.UserId = "u"; r.Name = "n"; r.LeagueId = LeagueId::Master1; r.Medals = 4; r.AllTimeMedals = 5; r.SquadPoints = 6; r.Power = 7; r.XP = 8;
         r.Golds = 9; r.Cash = 10; r.Email = "e"; r.Data = kBlob; r.Info = Engine::Bytes{3};
       }),
       "15ca31168030080350d2869656593c5aefe06a17bdbfc0f0939707846befd745c480cf0a1ed48b640c544d5b4b7b0fd52ccc"
       "e318e99ca11db8fd2cd150dc1159f3e5075b000000"},
      {"PlayerLoadData", Encoded<PlayerLoadData>([](auto& r) {
         r.LeagueId = LeagueId::Rookie3; r.Medals = 1; r.TotalMedals = 2; r.State = PlayerState::NotFound; r.StateEndTime = 6; r.SquadId = "q";
         r.SquadPoints = 7; r.Name = "n"; r.Data = kBlob; r.Info = Engine::Bytes{3};
       }),
       "1dcad90900201003d1cd1a4fb0390b5104fb4763be5e60601c6b9d666600e87860705d32c6f4a09584cd9ca582d9eb0fbc37"
       "e541c10548000000"},
      {"RewardData", Encoded<RewardData>([](auto& r) {
         r.League.Taked = true; r.League.League = LeagueId::Gold1; r.League.Place = 2; r.League.Reward = 3;
         r.Division.Taked = true; r.Division.NewDivision = DivisionId::Division1; r.Division.PreDivision = DivisionId::Division2;
         r.Division.SquadPlace = 4; r.Division.UserReward = 5; r.Division.SquadReward = 6; r.Division.UserPoints = 7; r.Division.SquadId = "s";
         r.Division.SquadName = "q"; r.Division.SquadIcon = 8;
         r.InviteFriend.Taked = true; r.InviteFriend.Count = 3;
       }),
       "358c510ac03008431b4dab2b3bd67e06fbda45cad8eecfb450c147882628bcc7f84a8cc6e2624a00b253252499fe348fbe6e"
       "0e35325f596bb2b5a459d01daf6f78d87dc622786651945256d70f77000000"},
      {"LeagueData", Encoded<LeagueData>([](auto& r) {
         r.Id = LeagueId::Bronze2; r.IsEnable = true; r.EndTime = 9; r.Users.emplace(1);
         LeagueUserData& u = (*r.Users)[0];
         u.UserId = "u"; u.LeagueId = LeagueId::Champion; u.Medals = 3; u.AllTimeMedals = 4; u.IsOnline = true; u.Data = kBlob;
       }),
       "63646009cacf2f616160606064646560626465e604b24180858511240ac46ca1c5a945f1066c4026072363292393300b3333"
       "5805481f032b232f1b1348298860000052000000"},
      {"BattlesData", Encoded<BattlesData>([](auto& r) {
         r.UserId = "b"; r.Friends.emplace(1);
         FriendUserData& f = (*r.Friends)[0];
         f.UserId = "u"; f.IsOnline = true; f.Wins = 3; f.Loses = 4; f.LastWinner = 2; f.Data = kBlob;
       }),
       "63646009cacf2f61626060e060644c62616204b24098c5ad28de800d225ccac0c4c8c2cc0c12656101c9b332f1b281b43082"
       "08060044000000"},
      {"MessageData", Encoded<MessageData>([](auto& r) { r.MessageId = 1; r.SenderId = "s"; r.RecieverId = "r"; r.Type = MessageType::FriendshipCanceled; r.Data = kBlob; }),
       "63646009cacf2f61656060606564049220c0c1c458ccc1cc58c4c8c2c6cbca04146004110c002c000000"},
      {"ErrorData", Encoded<ErrorData>([](auto& r) { r.Id = 1; r.AppId = "a"; r.UserId = "u"; r.Type = 2; r.Condition = "c"; r.Stacktrace = "t"; r.Device = "d"; r.Version = 9; }),
       "15c9b11500101004d11b0eab3d1d78e412fac7043f19ccdb5a5b66e6f054a02b72f0a0c45066ab305df5cddf0532000000"},
      {"AbuseUserData", Encoded<AbuseUserData>([](auto& r) { r.Id = 7; r.Sender = "s"; r.UserId = "u"; r.Reason = AbuseType::OtherReason; r.Message = "m"; }),
       "63646009cacf2f6165606060616407921c4c8cc51ccc8ca58c2cff3858197381220c0024000000"},
      {"ModifySquadInput", Encoded<ModifySquadInput>([](auto& r) {
         r.LeaderUserId = "l"; r.SquadId = "s"; r.Name = "n"; r.Icon = 4; r.MinAllTimeMedals = 5; r.MemberNeedAccepted = true; r.Message = "m";
       }),
       "63646009cacf2f61676060e06064cce160622ce66066cc636161018ab0b0b202490636460e76c65c100b002e000000"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.encoded(), row.expected) << row.record;
}

}  // namespace Quorv::Service
