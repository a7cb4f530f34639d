/*
 * Runs GameDataServer against a local stub server and checks both halves of its work: the address
 * that goes out and the judgement of what comes back. Fetch carries a request through Get, the
 * wait and Read in the order a manager must keep. The stub is told beforehand how to answer, and
 * afterwards lists the requests it received.
 */
#include "services/servercontrol/GameDataServer.h"

#include <gtest/gtest.h>

#include <string>

#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::ServerControl {
namespace {

using Testing::GameDataServerStub;
using Testing::Serve;

class GameDataServerTest : public Testing::ServicesFixture {
 protected:
  // One request to the stub's file, pumped until it is done, and its judgement.
  GameDataReply Fetch(const std::string& file, double timeout = GameDataServer::DefaultRequestTimeout) {
    const auto request = GameDataServer::Get(server.Url(file), timeout);
    EXPECT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    return GameDataServer::Read(*request);
  }

  GameDataServerStub server;
};

TEST_F(GameDataServerTest, SuffixIsTheLocalDateWithoutLeadingZerosOrSeparators) {
  // With the date fixed, the suffix can be stated exactly: 2024, 1 and 3 join to 202413, where
  // padded numbers would give 20240103.
  GameDataServer::SetLocalDateForTests(GameDataServer::Date{2024, 1, 3});
  struct Row {
    const char* url;
    const char* expected;
  };
  const Row rows[] = {
      {"http://h/gamedata/appversion.xml", "http://h/gamedata/appversion.xml?202413"},
      {"http://h/gamedata/appversion.xml?", "http://h/gamedata/appversion.xml?202413"},  // no second "?"
      {"http://h/data?app=7", "http://h/data?app=7&202413"},  // joins an existing query
  };
  for (const Row& row : rows) EXPECT_EQ(GameDataServer::RequestUrl(row.url), row.expected) << row.url;

  // On the wire: the path, the suffix as the whole query, and only what libcurl
  // itself sends (Host, Accept): no credentials, no header of ours.
  const GameDataReply reply = Fetch("offprice.xml");
  EXPECT_TRUE(reply.Ok) << reply.Error;
  const auto requests = server.Requests();
  // The RequestUrl calls above send nothing, so Fetch accounts for the single request. ASSERT
  // stops the test here on another count, before requests[0] is read.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/gamedata/offprice.xml");
  EXPECT_EQ(requests[0].query, "202413");
  for (const std::string& name : requests[0].headers) {
    const bool expected = name == "Host" || name == "Accept" || name.starts_with("REMOTE_") || name.starts_with("LOCAL_");
    EXPECT_TRUE(expected) << name;  // the server adds the REMOTE_ and LOCAL_ entries itself
  }
}

TEST_F(GameDataServerTest, AnswersAreJudgedByErrorBytesAndTheFirstCharacter) {
  const std::string file = Testing::ReadTestData("gamedata/offprice.xml");
  struct Row {
    Serve serve;
    std::string body;
    bool ok;
    const char* why;
  };
  const Row rows[] = {
      {Serve::Plain, "", true, "plain text"},
      {Serve::Gzip, "", true, "gzip, unpacked as UTF-8"},
      {Serve::Status500, "", false, "an error status, though the server answered"},
      {Serve::Empty, "", false, "0 bytes"},
      {Serve::Body, "\x1F\x8B not really gzip", false, "gzip that does not unpack"},
      {Serve::NotXml, "", true, "text is text: parsing is the catalogue's business"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    server.SetServe(row.serve, row.body);
    const GameDataReply reply = Fetch("offprice.xml");
    EXPECT_EQ(reply.Ok, row.ok) << reply.Error;
    // Error must be empty exactly when Ok is true, so a failure without a reason fails the test
    // too.
    EXPECT_EQ(reply.Error.empty(), row.ok);
    // Only these two modes serve the file itself, and both must give the same text: compression
    // may not show in the result. For NotXml it is enough that the reply is accepted.
    if (row.serve == Serve::Plain || row.serve == Serve::Gzip) {
      EXPECT_EQ(reply.Text, file);
    }
  }
}

TEST_F(GameDataServerTest, AServerThatNeverAnswersFailsOnceTheTimeOutPasses) {
  server.SetServe(Serve::Hang);
  // 0.3 s replaces the default of 30 s, so the time-out path runs without holding up the tests.
  const GameDataReply reply = Fetch("appversion.xml", 0.3);
  EXPECT_FALSE(reply.Ok);
  EXPECT_FALSE(reply.Error.empty());
  server.Release();
}

}  // namespace
}  // namespace Tarvo::ServerControl
