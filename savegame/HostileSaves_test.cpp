// Every number of a saved task, loaded with the hostile values a damaged or edited
// save can hold: the ticks stay short and what the task reports stays sane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/testing/HostileValues.h"
#include "savegame/DatabaseTask.h"
#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

class HostileSavesTest : public Testing::DatabaseFixture {};

// The save form of one task, with one field's value replaced.
std::string SavedTask(const std::string& field, const std::string& value) {
  const auto v = [&](const char* name, const char* fallback) { return field == name ? value : std::string(fallback); };
  return "<Root><Ts Lgh=\"1\"><I0><Na>hostile</Na><Ei V=\"5\"/><MN>Work</MN><MV>z</MV><AuC V=\"True\"/>"
         "<IV V=\"" + v("IV", "1") + "\"/><RC V=\"" + v("RC", "3") + "\"/><EC V=\"" + v("EC", "0") +
         "\"/><PM V=\"1\"/><RP><Count V=\"" + v("Count", "10") + "\"/><Currency V=\"0\"/></RP></I0></Ts></Root>";
}

TEST_F(HostileSavesTest, SavedTaskNumbers) {
  Database& db = MakeDatabase<Database>();
  const std::vector<std::string> floats = {"NaN",          "Infinity",     "-Infinity",    "0", "-1",
                                           "1.401298E-45", "3.402823E+38", "-3.402823E+38"};
  const std::vector<std::string> ints = {"0", "-1", "1", "2147483647", "-2147483648"};
  struct Field {
    const char* name;
    const std::vector<std::string>* values;
  };
  for (const Field& f : {Field{"IV", &floats}, Field{"RC", &ints}, Field{"EC", &ints}, Field{"Count", &ints}}) {
    for (const std::string& value : *f.values) {
      const std::string label = std::string(f.name) + " = " + value;
      SCOPED_TRACE(label);
      {
        Engine::Testing::Watchdog watchdog(label + ", load");
        db.Load(SavedTask(f.name, value));
      }
      for (int tick = 0; tick < 3; ++tick) {
        Engine::Testing::Watchdog watchdog(label + ", tick " + std::to_string(tick));
        Pass(1.0);
      }
      for (const auto& task : db.Tasks()) {
        EXPECT_GE(task->Counter(), 0);
        const float progress = task->TotalProgress(), repeat = task->CurrentRepeatProgress();
        EXPECT_TRUE(progress >= 0 && progress <= 1) << progress;
        EXPECT_TRUE(repeat >= 0 && repeat <= 1) << repeat;
      }
      db.Load("");
    }
  }
}

}  // namespace
}  // namespace Tarvo::Framework
