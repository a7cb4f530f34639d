// ActorManager: the registry of live actors in five lists by side (players,
// enemies, player friends, enemy friends, others). It answers the main player,
// the alive members, random picks, kills whole sides, removes surplus dead
// bodies and sorts a side by distance.
//
// Scene code constructs one, owns it and registers it with
// Global::Register(IControllerManager*); from then on every Controller that
// starts or is destroyed reaches Register / UnRegister. Instance() is the
// manager constructed last, and none once it is gone. The static queries work on
// Instance() and answer empty, none or 0 without one. The manager holds weak
// references: an actor whose object is gone is skipped everywhere.
// Alive means IsAlive(): not dead and not waiting in its object pool.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/IControllerManager.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "gamekit/game/Actor.h"

namespace Tarvo::Game {

class ActorManager : public Framework::IControllerManager {
 public:
  using List = std::vector<Engine::Ref<Actor>>;

  // The order CleanScene destroys bodies in: those ordered first go first.
  class ActorComparer {
   public:
    virtual ~ActorComparer() = default;
    // A strict weak order; NaN keys go last.
    virtual bool Less(const Actor& a, const Actor& b) const = 0;
  };
  // By Health.DeadTime, the longest dead first.
  class ActorDeadTimeComparer : public ActorComparer {
   public:
    bool Less(const Actor& a, const Actor& b) const override;
    static const ActorDeadTimeComparer& Instance();
  };
  // By DistanceToPlayer, the farthest first.
  class ActorDistanceToPlayerComparer : public ActorComparer {
   public:
    bool Less(const Actor& a, const Actor& b) const override;
    static const ActorDistanceToPlayerComparer& Instance();
  };

  // A lazy walk over a live list yielding, in list order, the alive actors. It
  // reads the list at every step, so actors may register or leave meanwhile.
  class AliveActors {
   public:
    struct End {};
    class Iterator {
     public:
      Iterator(const List* list, std::size_t index) : _List(list), _Index(index) { Skip(); }
      Actor* operator*() const { return (*_List)[_Index].Get(); }
      Iterator& operator++() {
        ++_Index;
        Skip();
        return *this;
      }
      bool operator==(End) const { return _List == nullptr || _Index >= _List->size(); }

     private:
      void Skip();
      const List* _List;  // not a Ref: a view lives inside one walk of the manager's list
      std::size_t _Index;
    };
    explicit AliveActors(const List* list) : _List(list) {}
    Iterator begin() const { return Iterator(_List, 0); }
    End end() const { return {}; }

   private:
    const List* _List;  // not a Ref: a view lives inside one walk of the manager's list
  };

  ActorManager();
  ~ActorManager() override;
  ActorManager(const ActorManager&) = delete;
  ActorManager& operator=(const ActorManager&) = delete;

  // Ignores controllers that are not actors; no duplicate check.
  void Register(Framework::Controller& controller) override;
  // True when the actor was found in its side's list and removed.
  bool UnRegister(Framework::Controller& controller) override;

  static ActorManager* Instance() { return _Instance; }

  static std::uint16_t MainPlayerId() { return _MainPlayerId; }
  static void SetMainPlayerId(std::uint16_t id);
  static Actor* MainPlayer();
  static void FindMainPlayer();
  // Empties the lists; the main player id and cache stay.
  static void Clear();

  static const List& Players();
  static const List& Enemies();
  static const List& PlayerFriends();
  static const List& EnemyFriends();
  static const List& Others();
  static const List& Friends(bool fightForPlayer) { return fightForPlayer ? PlayerFriends() : EnemyFriends(); }

  static AliveActors PlayersAlive() { return AliveActors(&Players()); }
  static AliveActors EnemiesAlive() { return AliveActors(&Enemies()); }
  static AliveActors PlayerFriendsAlive() { return AliveActors(&PlayerFriends()); }
  static AliveActors EnemyFriendsAlive() { return AliveActors(&EnemyFriends()); }
  static AliveActors OthersAlive() { return AliveActors(&Others()); }
  static AliveActors FriendsAlive(bool fightForPlayer) { return AliveActors(&Friends(fightForPlayer)); }

  static int GetAliveCount(const List& list);
  static int PlayerAliveCount() { return GetAliveCount(Players()); }
  static int EnemyAliveCount() { return GetAliveCount(Enemies()); }
  static int PlayerFriendAliveCount() { return GetAliveCount(PlayerFriends()); }
  static int EnemyFriendAliveCount() { return GetAliveCount(EnemyFriends()); }
  static int OtherAliveCount() { return GetAliveCount(Others()); }
  static int FriendAliveCount(bool fightForPlayer) { return GetAliveCount(Friends(fightForPlayer)); }

  // Players, enemies, player friends, enemy friends, others, in that order.
  static Actor* GetActor(std::uint16_t id);
  static Actor* GetActor(std::uint16_t id, const List& list);
  // The actors of the list that are T (and alive when alivesOnly), in list order.
  template <class T>
  static std::vector<T*> GetActor(const List& list, bool alivesOnly) {
    std::vector<T*> found;
    for (const Engine::Ref<Actor>& ref : list) {
      Actor* a = ref.Get();
      if (a == nullptr || (alivesOnly && !a->IsAlive())) continue;
      if (T* t = dynamic_cast<T*>(a)) found.push_back(t);
    }
    return found;
  }
  template <class T>
  static std::vector<T*> GetPlayerFriends(bool alivesOnly) {
    return GetActor<T>(PlayerFriends(), alivesOnly);
  }
  template <class T>
  static std::vector<T*> GetEnemyFriends(bool alivesOnly) {
    return GetActor<T>(EnemyFriends(), alivesOnly);
  }
  template <class T>
  static std::vector<T*> GetOthers(bool alivesOnly) {
    return GetActor<T>(Others(), alivesOnly);
  }

  // Players and enemies: a lone alive member, none for at most one member,
  // else a uniform pick among the alive ones (none when all are dead).
  static Actor* GetRandomAlivePlayer() { return RandomAlive(Players(), true); }
  static Actor* GetRandomAliveEnemy() { return RandomAlive(Enemies(), true); }
  // Friends: a uniform pick among the alive ones; none when there is none.
  static Actor* GetRandomAlivePlayerFriend() { return RandomAlive(PlayerFriends(), false); }
  static Actor* GetRandomAliveEnemyFriend() { return RandomAlive(EnemyFriends(), false); }
  static Actor* GetRandomAliveFriend(bool fightForPlayer) {
    return fightForPlayer ? GetRandomAlivePlayerFriend() : GetRandomAliveEnemyFriend();
  }

  // Hits every alive actor of `actors` with its health plus kevlar; `silent`
  // mutes the master volume for the pass and always puts it back.
  static void KillAll(const std::vector<Actor*>& actors, bool silent);
  static void KillAllEnemies(bool silent);
  static void KillAllEnemyFriends(bool silent);
  static void KillAllFriends(bool silent);

  static void AddDeadBodies(std::vector<Actor*>& deads, const List& actors);
  // Destroys the dead enemies, enemy friends and player friends ordered first by
  // `comparer`, keeping the last maxDeadBody; a single body always stays.
  static void CleanScene(int maxDeadBody, const ActorComparer& comparer);
  static void CleanSceneRelativeToDeadTime(int maxDeadBody) { CleanScene(maxDeadBody, ActorDeadTimeComparer::Instance()); }
  static void CleanSceneRelativeToPlayer(int maxDeadBody) {
    CleanScene(maxDeadBody, ActorDistanceToPlayerComparer::Instance());
  }

  // Fills Distance (to `relativeTo`, x and z only when horizontal) and sorts
  // nearest first (NaN last). Nothing for a missing list.
  static void Sort(List* list, const Engine::Vector3& relativeTo, bool horizontal);
  static void SortPlayers(const Engine::Vector3& relativeTo, bool horizontal);
  static void SortEnemies(const Engine::Vector3& relativeTo, bool horizontal);
  static void SortPlayerFriends(const Engine::Vector3& relativeTo, bool horizontal);
  static void SortEnemyFriends(const Engine::Vector3& relativeTo, bool horizontal);
  static void SortOthers(const Engine::Vector3& relativeTo, bool horizontal);

  // Tests: no instance, main player id 0, no cached main player.
  static void ResetForTests();

 private:
  List* ListOf(Game::ActorType type);
  static List* Mutable(List ActorManager::*member);
  static Actor* RandomAlive(const List& list, bool loneRule);

  List _Players;
  List _Enemies;
  List _PlayerFriends;
  List _EnemyFriends;
  List _Others;

  static inline ActorManager* _Instance = nullptr;  // not a Ref: set by the constructor, cleared by the destructor
  static inline std::uint16_t _MainPlayerId = 0;
  static inline Engine::Ref<Actor> _MainPlayer;
};

}  // namespace Tarvo::Game
