// The entity database tests' fixture: a manual engine clock and a manual device
// wall clock (UTC) that move together in Pass, or the wall clock alone in
// Away (the app is closed). MakeDatabase builds the object "Database" with its
// child entity objects first, so that the database's child list sees them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/CoreReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "io/DateTime.h"
#include "savegame/Database.h"
#include "savegame/DeviceClock.h"
#include "savegame/SaveGameReset.h"

namespace Tarvo::Framework::Testing {

class DatabaseFixture : public Engine::Testing::EngineFixture {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  void SetUp() override {
    EngineFixture::SetUp();
    ResetCoreServicesForTests();
    ResetSaveGameForTests();
    Engine::Time::SetMaximumDeltaTime(100000.0f);
    wall = IO::SystemDateTime::FromParts(2026, 3, 1, 12, 0, 0, 0, IO::DateTimeKind::Utc);
    DeviceClock::SetForTests([this] { return wall; });
  }
  void TearDown() override {
    ResetSaveGameForTests();
    ResetCoreServicesForTests();
    EngineFixture::TearDown();
  }

  // The root object with a D (a Database) on it, after addChildren built its children.
  template <class D = Database>
  D& MakeDatabase(int id = 1, const std::function<void(Engine::SceneObject&)>& addChildren = {}) {
    root = Engine::SceneObject::Create("Database");
    root->SetActive(false);
    if (addChildren) addChildren(*root);
    D& db = root->AddComponent<D>();
    db.Id = id;
    root->SetActive(true);
    return db;
  }

  // A child object with an entity of type E.
  template <class E>
  static E& AddEntity(Engine::SceneObject& parent, const std::string& name, int id) {
    auto child = Engine::SceneObject::Create(name, &parent);
    E& e = child->AddComponent<E>();
    e.Id = id;
    return e;
  }

  // Both clocks move, as one frame.
  void Pass(double seconds) {
    wall = Plus(wall, seconds);
    Step(seconds);
  }
  // Whole seconds, one frame each.
  void PassSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) Pass(1.0);
  }
  void Away(double seconds) { wall = Plus(wall, seconds); }

  static IO::SystemDateTime Plus(IO::SystemDateTime t, double seconds) {
    t.Ticks += static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    return t;
  }

  IO::SystemDateTime wall;
  Engine::Ref<Engine::SceneObject> root;
};

}  // namespace Tarvo::Framework::Testing
