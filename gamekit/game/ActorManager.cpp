/*
 * Keeps the registered actors in one list per side and answers queries on them: main player,
 * lookup by id, random pick, mass kill, body cleanup and sorting by distance. The static functions
 * work through _Instance, the manager constructed last, and see empty lists when there is none.
 * Lists hold weak handles, so an entry may be null and each walk checks for it. Passes that hit or
 * destroy actors work on copies, because those calls can change the lists under them. The shared
 * state has no locking, so calls must come from one thread.
 */
#include "gamekit/game/ActorManager.h"

#include <algorithm>
#include <cmath>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "core/settings/Settings.h"
#include "engine/core/Random.h"

namespace Tarvo::Game {

namespace {

// One shared empty list lets the static accessors return a reference even without a manager.
const ActorManager::List& EmptyList() {
  static const ActorManager::List empty;
  return empty;
}

// a < b with NaN after every number: a strict weak order for std::sort.
bool LessNaNLast(float a, float b) {
  const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
  // (3, NaN) gives true, (NaN, 3) and (NaN, NaN) give false. A plain < would make NaN equal to
  // every number, which breaks the ordering std::sort requires.
  if (aNaN || bNaN) return !aNaN && bNaN;
  return a < b;
}

// Puts the master volume back however the pass ends.
class MasterVolumeGuard {
 public:
  explicit MasterVolumeGuard(bool silent) {
    Framework::Global* root = Framework::Global::Instance();
    if (root == nullptr) return;
    _Settings = &root->Settings();
    // Read before muting, as this is the value the destructor writes back, silent or not.
    _Volume = _Settings->MasterVolume();
    if (silent) _Settings->SetMasterVolume(0.0f);
  }
  ~MasterVolumeGuard() {
    if (_Settings != nullptr) _Settings->SetMasterVolume(_Volume);
  }
  MasterVolumeGuard(const MasterVolumeGuard&) = delete;
  MasterVolumeGuard& operator=(const MasterVolumeGuard&) = delete;

 private:
  Framework::Settings* _Settings = nullptr;  // not a Ref: the guard lives inside one call
  float _Volume = 0.0f;
};

// The plain pointers hold only until something destroys an actor, so use the result at once or
// wrap it in Refs as KillAll does.
std::vector<Actor*> Snapshot(const ActorManager::List& list) {
  std::vector<Actor*> out;
  out.reserve(list.size());
  for (const Engine::Ref<Actor>& ref : list) {
    if (Actor* a = ref.Get()) out.push_back(a);
  }
  return out;
}

}  // namespace

// Moves to the next living actor but stays put if the current one qualifies. With none left, the
// index stops at the list's size.
void ActorManager::AliveActors::Iterator::Skip() {
  if (_List == nullptr) return;
  while (_Index < _List->size()) {
    const Actor* a = (*_List)[_Index].Get();
    if (a != nullptr && a->IsAlive()) return;
    ++_Index;
  }
}

// Smallest DeadTime first. Actors without Health count as NaN and go last, so CleanScene removes
// them last.
bool ActorManager::ActorDeadTimeComparer::Less(const Actor& a, const Actor& b) const {
  const float ta = a.Health() != nullptr ? a.Health()->DeadTime() : NAN;
  const float tb = b.Health() != nullptr ? b.Health()->DeadTime() : NAN;
  return LessNaNLast(ta, tb);
}

const ActorManager::ActorDeadTimeComparer& ActorManager::ActorDeadTimeComparer::Instance() {
  static const ActorDeadTimeComparer instance;
  return instance;
}

bool ActorManager::ActorDistanceToPlayerComparer::Less(const Actor& a, const Actor& b) const {
  const float da = a.DistanceToPlayer(), db = b.DistanceToPlayer();
  if (std::isnan(da) || std::isnan(db)) return !std::isnan(da) && std::isnan(db);
  // The larger distance comes first, so 30 sorts before 10 and CleanScene removes the farthest
  // bodies first. Actors that keep the default DistanceToPlayer, the largest float, lead the
  // order.
  return da > db;
}

const ActorManager::ActorDistanceToPlayerComparer& ActorManager::ActorDistanceToPlayerComparer::Instance() {
  static const ActorDistanceToPlayerComparer instance;
  return instance;
}

ActorManager::ActorManager() {
  // Starting capacities, not limits.
  _Players.reserve(1);
  _Enemies.reserve(30);
  _PlayerFriends.reserve(4);
  _EnemyFriends.reserve(4);
  _Others.reserve(20);
  _Instance = this;
}

ActorManager::~ActorManager() {
  // The root keeps plain pointers to its managers.
  Framework::Global::UnRegister(this);
  // A manager that a newer one has replaced must not clear the newer one's entry.
  if (_Instance == this) _Instance = nullptr;
}

ActorManager::List* ActorManager::ListOf(Game::ActorType type) {
  switch (type) {
    case ActorType::Player: return &_Players;
    case ActorType::Enemy: return &_Enemies;
    case ActorType::PlayerFriend: return &_PlayerFriends;
    case ActorType::EnemyFriend: return &_EnemyFriends;
    default: return &_Others;
  }
}

void ActorManager::Register(Framework::Controller& controller) {
  auto* actor = dynamic_cast<Actor*>(&controller);
  if (actor == nullptr) return;
  // UnRegister asks for the type again to pick the list, so an actor's type must not change while
  // it is registered. Each call adds an entry without looking for an earlier one, so the two calls
  // must pair up.
  const Game::ActorType type = actor->ActorType();
  ListOf(type)->push_back(Engine::Ref<Actor>(actor));
  if (type == ActorType::Player) FindMainPlayer();
}

bool ActorManager::UnRegister(Framework::Controller& controller) {
  auto* actor = dynamic_cast<Actor*>(&controller);
  if (actor == nullptr) return false;
  const Game::ActorType type = actor->ActorType();
  List& list = *ListOf(type);
  const auto it = std::find_if(list.begin(), list.end(), [actor](const Engine::Ref<Actor>& r) { return r.Get() == actor; });
  if (it == list.end()) return false;
  list.erase(it);
  // Drops the cached handle; the next MainPlayer() call searches the remaining players.
  if (type == ActorType::Player && _MainPlayer.Get() == actor) _MainPlayer.Reset();
  return true;
}

void ActorManager::SetMainPlayerId(std::uint16_t id) {
  if (id == _MainPlayerId) return;
  // Reset before the search, because FindMainPlayer leaves the handle as it is when no player
  // matches; the player of the old id would otherwise remain.
  _MainPlayer.Reset();
  _MainPlayerId = id;
  FindMainPlayer();
}

Actor* ActorManager::MainPlayer() {
  // Also catches a main player destroyed since the last call, and one whose Id was set only after
  // registration. While no player matches, each call walks the list again.
  if (_MainPlayer.Get() == nullptr) FindMainPlayer();
  return _MainPlayer.Get();
}

void ActorManager::FindMainPlayer() {
  if (_Instance == nullptr) return;
  for (const Engine::Ref<Actor>& ref : _Instance->_Players) {
    Actor* a = ref.Get();
    if (a != nullptr && a->Id == _MainPlayerId) {
      _MainPlayer = Engine::Ref<Actor>(a);
      return;
    }
  }
}

void ActorManager::Clear() {
  if (_Instance == nullptr) return;
  for (List* list : {&_Instance->_Players, &_Instance->_Enemies, &_Instance->_PlayerFriends, &_Instance->_EnemyFriends,
                     &_Instance->_Others}) {
    // Forgets the actors without destroying them.
    list->clear();
  }
}

// Null without a manager, which Sort accepts as nothing to do.
ActorManager::List* ActorManager::Mutable(List ActorManager::*member) {
  return _Instance != nullptr ? &(_Instance->*member) : nullptr;
}

const ActorManager::List& ActorManager::Players() { return _Instance ? _Instance->_Players : EmptyList(); }
const ActorManager::List& ActorManager::Enemies() { return _Instance ? _Instance->_Enemies : EmptyList(); }
const ActorManager::List& ActorManager::PlayerFriends() { return _Instance ? _Instance->_PlayerFriends : EmptyList(); }
const ActorManager::List& ActorManager::EnemyFriends() { return _Instance ? _Instance->_EnemyFriends : EmptyList(); }
const ActorManager::List& ActorManager::Others() { return _Instance ? _Instance->_Others : EmptyList(); }

int ActorManager::GetAliveCount(const List& list) {
  int count = 0;
  for (const Engine::Ref<Actor>& ref : list) {
    const Actor* a = ref.Get();
    if (a != nullptr && a->IsAlive()) ++count;
  }
  return count;
}

Actor* ActorManager::GetActor(std::uint16_t id) {
  // The order matters if two sides share an Id: players are searched first, others last.
  for (const List* list : {&Players(), &Enemies(), &PlayerFriends(), &EnemyFriends(), &Others()}) {
    if (Actor* a = GetActor(id, *list)) return a;
  }
  return nullptr;
}

Actor* ActorManager::GetActor(std::uint16_t id, const List& list) {
  for (const Engine::Ref<Actor>& ref : list) {
    Actor* a = ref.Get();
    if (a != nullptr && a->Id == id) return a;
  }
  return nullptr;
}

Actor* ActorManager::RandomAlive(const List& list, bool loneRule) {
  // With loneRule, a list of at most one entry is answered without drawing a random number.
  if (loneRule && list.size() <= 1) {
    Actor* lone = list.empty() ? nullptr : list.front().Get();
    return lone != nullptr && lone->IsAlive() ? lone : nullptr;
  }
  // Counting the living first gives the draw its range, so dead or gone entries take no share of
  // it.
  const int alive = GetAliveCount(list);
  if (alive == 0) return nullptr;
  int pick = Engine::Random::Range(0, alive);
  for (const Engine::Ref<Actor>& ref : list) {
    Actor* a = ref.Get();
    if (a == nullptr || !a->IsAlive()) continue;
    // Counts down over living actors only. With A dead, B alive, C dead, D alive and a pick of 1,
    // B lowers it to 0 and D is returned.
    if (pick-- == 0) return a;
  }
  return nullptr;
}

void ActorManager::KillAll(const std::vector<Actor*>& actors, bool silent) {
  MasterVolumeGuard volume(silent);
  // Weak handles: a hit may destroy later actors of the pass.
  std::vector<Engine::Ref<Actor>> refs(actors.begin(), actors.end());
  for (const Engine::Ref<Actor>& ref : refs) {
    Actor* a = ref.Get();
    if (a == nullptr || !a->IsAlive()) continue;
    Framework::Health* health = a->Health();
    // An actor without Health counts as alive but has nothing to take the hit.
    if (health == nullptr || health->Events() == nullptr) continue;
    Framework::HitEventArgs hit;
    // Covers health and armour together: 80 health and 50 Kevlar make a hit of 130. It is raised
    // as an ordinary hit event, so the usual hit handling decides the death.
    hit.SetDamage(health->CurrentHealth() + health->Kevlar());
    health->Events()->RaiseHit(nullptr, hit);
  }
}

void ActorManager::KillAllEnemies(bool silent) {
  KillAll(Snapshot(Enemies()), silent);
  // This snapshot is taken after the first pass on purpose: its plain pointers could dangle if
  // those hits destroyed some of these actors.
  KillAll(Snapshot(EnemyFriends()), silent);
}

void ActorManager::KillAllEnemyFriends(bool silent) { KillAll(Snapshot(EnemyFriends()), silent); }

void ActorManager::KillAllFriends(bool silent) { KillAll(Snapshot(PlayerFriends()), silent); }

void ActorManager::AddDeadBodies(std::vector<Actor*>& deads, const List& actors) {
  for (const Engine::Ref<Actor>& ref : actors) {
    Actor* a = ref.Get();
    if (a != nullptr && a->IsBody()) deads.push_back(a);
  }
}

void ActorManager::CleanScene(int maxDeadBody, const ActorComparer& comparer) {
  std::vector<Actor*> deads;
  AddDeadBodies(deads, Enemies());
  AddDeadBodies(deads, EnemyFriends());
  AddDeadBodies(deads, PlayerFriends());
  // A single body is left in place, even with a maxDeadBody of 0.
  if (deads.size() < 2) return;
  std::sort(deads.begin(), deads.end(), [&comparer](const Actor* a, const Actor* b) { return comparer.Less(*a, *b); });
  // Signed, so that fewer bodies than allowed give a negative number, cut to 0 below. With 7
  // bodies and a limit of 5, the first 2 in the comparer's order go; with 3 bodies, none.
  // maxDeadBody must not be negative, or the range would run past the end.
  const int surplus = static_cast<int>(deads.size()) - maxDeadBody;
  // Handles again, since destroying one actor may take others with it.
  std::vector<Engine::Ref<Actor>> doomed(deads.begin(), deads.begin() + std::max(surplus, 0));
  for (const Engine::Ref<Actor>& ref : doomed) {
    if (Actor* a = ref.Get()) a->DestroySelf();
  }
}

void ActorManager::Sort(List* list, const Engine::Vector3& relativeTo, bool horizontal) {
  if (list == nullptr) return;
  // Sorting small keys and moving each handle once is several times faster than
  // sorting the handles. The buffers are kept: a sort per frame allocates nothing.
  struct Key {
    int rank;  // 0 a number, 1 NaN, 2 a gone actor
    float distance;
    std::uint32_t index;
  };
  // Shared by all calls, so one sort must finish before another starts.
  static std::vector<Key> keys;
  static List sorted;
  keys.clear();
  bool inOrder = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Starts as a gone actor and is overwritten if the handle still resolves.
    Key k{2, 0.0f, static_cast<std::uint32_t>(i)};
    if (Actor* a = (*list)[i].Get()) {
      const Engine::Vector3 p = a->transform().position();
      const float d = horizontal ? Framework::MathHelper::HorizontalDistance(p, relativeTo) : Engine::Vector3::Distance(p, relativeTo);
      // Stored even when the order turns out unchanged, so Distance() is up to date for each
      // living actor after a sort.
      a->SetDistance(d);
      // A NaN distance becomes rank 1 with distance 0, which keeps NaN out of the comparisons.
      k = {std::isnan(d) ? 1 : 0, std::isnan(d) ? 0.0f : d, k.index};
    }
    if (!keys.empty()) {
      const Key& last = keys.back();
      // Comparing neighbours is enough to prove the whole list ordered. Distances 2, 5, 4 clear
      // the flag at 4; equal ones do not.
      if (k.rank < last.rank || (k.rank == last.rank && k.distance < last.distance)) inOrder = false;
    }
    keys.push_back(k);
  }
  // Sorted every frame, a side mostly stays in order.
  if (inOrder) return;
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.distance < b.distance;
  });
  sorted.clear();
  // Each index points into the unsorted list, so all handles are moved out before the swap. The
  // swap then leaves the old storage in sorted for the next call.
  for (const Key& k : keys) sorted.push_back(std::move((*list)[k.index]));
  list->swap(sorted);
}

void ActorManager::SortPlayers(const Engine::Vector3& r, bool h) { Sort(Mutable(&ActorManager::_Players), r, h); }
void ActorManager::SortEnemies(const Engine::Vector3& r, bool h) { Sort(Mutable(&ActorManager::_Enemies), r, h); }
void ActorManager::SortPlayerFriends(const Engine::Vector3& r, bool h) { Sort(Mutable(&ActorManager::_PlayerFriends), r, h); }
void ActorManager::SortEnemyFriends(const Engine::Vector3& r, bool h) { Sort(Mutable(&ActorManager::_EnemyFriends), r, h); }
void ActorManager::SortOthers(const Engine::Vector3& r, bool h) { Sort(Mutable(&ActorManager::_Others), r, h); }

void ActorManager::ResetForTests() {
  // Only the static state is reset; a manager that still exists keeps its lists, but the static
  // functions no longer see it.
  _Instance = nullptr;
  _MainPlayerId = 0;
  _MainPlayer.Reset();
}

}  // namespace Tarvo::Game
