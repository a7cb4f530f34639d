/*
 * Checks the hooks of a behaviour, its object's event hub and the object pool against a record of
 * the calls made. A Recorder writes the hooks and hub events it follows through Note into the
 * journal of the running fixture. The tests compare that text, the Recorder's counters and the
 * captured log entries with what they expect. Many pool tests build a group with MakeGroup, take
 * clones with Spawn and hand them back through DestroyCache or DestroySelf. Step runs a frame,
 * which drives Update, the group's cleaning timer and pending destruction.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/StaticBehaviour.h"
#include "base/managers/CacheManager.h"
#include "base/testing/TestClock.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework {
namespace {

using Managers::CacheBehavior;
using Managers::CacheGroup;
using Managers::CacheManager;
using Managers::CacheObject;

// Points at the running fixture's journal. It is null before SetUp and again from TearDown on, so
// a hook that runs then writes nothing instead of touching a vector that may be gone.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

// Records its hooks and the hub events it hears.
class Recorder : public DynamicBehaviour {
 public:
  std::string tag = "r";
  // Nothing resets these counters, so on a pooled clone they add up over all its uses; the
  // recycling tests rely on that.
  int hooks = 0, unhooks = 0, enables = 0, cached = 0, died = 0;
  int destroySelfInStep = 0;  // DestroySelf calls made in the next step
  Engine::Vector3 referencedAt, enabledAt;  // where the object stood in those hooks

  // The entry shows whether a sender came along: pool 7 with a null sender gives "r:Cached(7)",
  // with a sender "r:Cached(7,sender)". Expecting the short form therefore also checks that the
  // sender was null.
  void OnCachedHandler(Engine::Object* sender, const CacheEventArgs& e) {
    ++cached;
    Note(tag + ":Cached(" + std::to_string(e.CacheId()) + (sender ? ",sender" : "") + ")");
  }
  void OnDieHandler(Engine::Object*, const Engine::EventArgs&) {
    ++died;
    Note(tag + ":Die");
  }

 protected:
  void Update() override {
    DynamicBehaviour::Update();
    // Counts down to zero, so the calls all fall in one frame and later frames make none.
    for (; destroySelfInStep > 0; --destroySelfInStep) DestroySelf();
  }
  void OnEnable() override {
    DynamicBehaviour::OnEnable();
    ++enables;
    enabledAt = transform().position();
    Note(tag + ":OnEnable");
  }
  void GetReferences() override {
    // The base call comes first because it fetches the hub; only after it can the entry tell
    // whether Events() was found.
    DynamicBehaviour::GetReferences();
    referencedAt = transform().position();
    Note(tag + ":GetReferences" + (Events() ? "+events" : ""));
  }
  void HookEvents() override {
    DynamicBehaviour::HookEvents();
    ++hooks;
    // Noted before the hub test, so the hook is on record for objects without a hub too.
    Note(tag + ":HookEvents");
    if (Events() == nullptr) return;
    Events()->Cached.Add(this, &Recorder::OnCachedHandler);
    Events()->Die.Add(this, &Recorder::OnDieHandler);
  }
  void UnhookEvents() override {
    DynamicBehaviour::UnhookEvents();
    ++unhooks;
    Note(tag + ":UnhookEvents");
    if (Events() == nullptr) return;
    // Mirrors HookEvents, with the same object and method pairs, so that both subscriptions are
    // found and taken off.
    Events()->Cached.Remove(this, &Recorder::OnCachedHandler);
    Events()->Die.Remove(this, &Recorder::OnDieHandler);
  }
};

class BehaviourTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    gJournal = &journal;
    // Restarts the pool ids, so the first pool a test starts has id 1, whatever ran before.
    // Journal entries and log texts below contain that number literally.
    CacheObject::ResetIdGenerator();
    Engine::Templates::Register("Bullet", [](Engine::SceneObject& root) {
      // The hub is added before the Recorder, which looks for it when it fetches its references.
      root.AddComponent<CacheBehavior>();
      root.AddComponent<EventManager>();
      root.AddComponent<Recorder>();
    });
    // Has neither a pool component nor a hub: it serves as the unpooled object and as the template
    // a pool must refuse.
    Engine::Templates::Register("Plain", [](Engine::SceneObject& root) { root.AddComponent<Recorder>(); });
  }
  void TearDown() override {
    // Cleared before the base teardown, so hooks that run during it no longer write to the
    // journal.
    gJournal = nullptr;
    ClockTest::TearDown();
  }

  // A group holding one pool of "Bullet", created (and started) when activated.
  CacheGroup& MakeGroup(int size, bool growable, float cleanInterval = 60) {
    Engine::SceneObject& obj = *Engine::SceneObject::Create("Group");
    // Switched off before the component is added, so the group does not start until its interval
    // and pool list are filled in.
    obj.SetActive(false);
    CacheGroup& g = obj.AddComponent<CacheGroup>();
    g.CleanInterval = cleanInterval;
    CacheObject pool;
    pool.Prefab = Engine::Templates::Prototype("Bullet");
    pool.CacheSize = size;
    pool.Growable = growable;
    // The list stores a copy. The pool that runs is g.Caches[0]; the local one never starts.
    g.Caches.push_back(pool);
    // Starts the pool within this call: on return the id is given out and the clones exist.
    obj.SetActive(true);
    return g;
  }
  static Engine::SceneObject* Spawn(bool active = true) {
    // Names only the prototype, not a group; the manager finds the pool from it. The result can be
    // null, as when a fixed pool has no living clone left.
    return CacheManager::Spawn(Engine::Templates::Prototype("Bullet"), Engine::Vector3(1, 2, 3),
                               Engine::Quaternion::identity, active);
  }
  // Dereferences without a test, so the object must carry a Recorder.
  static Recorder& Rec(Engine::SceneObject* o) { return *o->GetComponent<Recorder>(); }

  // Warnings and errors the fixture's log capture holds, in order.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const Engine::Testing::LogEntry& e : logs.entries()) {
      // Keeps everything above Info, so a size of 1 means one warning or error in total, not one
      // of a certain kind.
      if (e.level != Engine::LogLevel::Info) out.push_back(e.message);
    }
    return out;
  }

  std::vector<std::string> journal;
};

TEST_F(BehaviourTest, CreationFetchesReferencesThenHooks) {
  Engine::SceneObject& with = *Engine::SceneObject::Create("with");
  with.AddComponent<EventManager>();
  Recorder& r = with.AddComponent<Recorder>();
  // All three entries are there when AddComponent returns: the hooks run inside it, references
  // first, because HookEvents needs the hub they fetch.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:GetReferences+events", "r:HookEvents", "r:OnEnable"}));
  EXPECT_NE(r.Events(), nullptr);
  EXPECT_EQ(r.Rigidbody(), nullptr);
  EXPECT_FALSE(r.IsDestroyed());

  journal.clear();
  Engine::SceneObject& without = *Engine::SceneObject::Create("without");
  Recorder& bare = without.AddComponent<Recorder>();
  EXPECT_EQ(bare.Events(), nullptr);  // no hub, no error
  // Without "+events" the entry shows that the reference hook ran and found no hub.
  EXPECT_EQ(journal.front(), "r:GetReferences");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(BehaviourTest, RigidbodyIsTheBodyOnTheSameObject) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("body");
  Engine::Rigidbody& body = o.AddComponent<Engine::Rigidbody>();
  Recorder& r = o.AddComponent<Recorder>();
  EXPECT_EQ(r.Rigidbody(), &body);
  // The body is still on the object, so reading null afterwards shows that the reference is stored
  // and not looked up again at each read.
  r.ReplaceRigidbody(nullptr);
  EXPECT_EQ(r.Rigidbody(), nullptr);
}

TEST_F(BehaviourTest, UnpooledDestroySelfUnhooksExactlyOnce) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("o");
  o.AddComponent<EventManager>();
  Recorder& r = o.AddComponent<Recorder>();
  Engine::Ref<Recorder> ref(r);
  r.destroySelfInStep = 2;  // the second call, still in the frame, meets a pending destroy
  Step(0.1);
  EXPECT_FALSE(ref);  // destroyed at the end of the frame
  // Counted in the journal because the Recorder, and its own counter with it, no longer exists.
  const auto unhooks = std::count(journal.begin(), journal.end(), "r:UnhookEvents");
  EXPECT_EQ(unhooks, 1);
}

TEST_F(BehaviourTest, DestroySelfOnADestroyedComponentDoesNotReachThePool) {
  MakeGroup(2, true);
  Engine::SceneObject* b = Spawn();
  Recorder& r = Rec(b);
  // Sets only the flag. DestroySelf must stop at it; otherwise the clone would go back to its
  // pool, and be switched off and marked as cached.
  r.SetIsDestroyed(true);
  r.DestroySelf();
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_FALSE(b->GetComponent<CacheBehavior>()->IsCached);
}

TEST_F(BehaviourTest, PooledObjectKeepsOneSubscriptionAcrossRecycling) {
  // One clone and no growth, so each round gets the same object with its counters.
  MakeGroup(1, false);
  for (int round = 0; round < 3; ++round) {
    Engine::SceneObject* b = Spawn();
    ASSERT_NE(b, nullptr);
    Recorder& r = Rec(b);
    EXPECT_FALSE(r.IsDestroyed()) << round;
    // Hooking belongs to the creation of the clone, not to a spawn, so the count stays at 1
    // through all rounds.
    EXPECT_EQ(r.hooks, 1) << round;
    b->GetComponent<EventManager>()->RaiseDie(nullptr, Engine::EventArgs::Empty);
    // The total runs 1, 2, 3. A subscription added again on each spawn would make it climb faster.
    EXPECT_EQ(r.died, round + 1) << "one handler call per raise";
    r.DestroySelf();
    EXPECT_FALSE(b->ActiveSelf());
    // For a pooled object DestroySelf is a return, so the destroyed flag must be clear for the
    // next user.
    EXPECT_FALSE(r.IsDestroyed());
    EXPECT_EQ(r.unhooks, 0);
  }
}

TEST_F(BehaviourTest, PooledLifeCycleHooksOnceAndUnhooksOnceInOrder) {
  CacheGroup& g = MakeGroup(1, false);
  // Taken from the pool's own list before the first spawn, to show that the spawns hand out this
  // clone and do not make another.
  Engine::SceneObject* clone = g.Caches[0].Objects()[0].Get();
  Engine::Ref<Recorder> rec(Rec(clone));
  for (int round = 0; round < 2; ++round) {
    Engine::SceneObject* b = Spawn();
    ASSERT_EQ(b, clone);
    rec->DestroySelf();
  }
  // Ending the group is what finally destroys the clone, and the only point where it unhooks.
  Engine::Destroy(g.gameObject());
  Step(0.1);
  EXPECT_FALSE(rec);
  const std::vector<std::string> expected = {
      "r:GetReferences+events", "r:HookEvents", "r:OnEnable", "r:Cached(1)",  // made when the pool starts
      "r:OnEnable", "r:Cached(1)",                                            // first use and return
      "r:OnEnable", "r:Cached(1)",                                            // second use and return
      "r:UnhookEvents",                                                       // the group's end
  };
  EXPECT_EQ(journal, expected);
}

TEST_F(BehaviourTest, HubRaisesInSubscriptionOrderAndStopsOnAThrow) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("hub");
  EventManager& hub = o.AddComponent<EventManager>();
  hub.RaiseDie(nullptr, Engine::EventArgs::Empty);  // no handler: nothing
  hub.RaiseCached(nullptr, CacheEventArgs(1));
  Recorder& a = o.AddComponent<Recorder>();
  a.tag = "a";
  Recorder& b = o.AddComponent<Recorder>();
  b.tag = "b";
  // Drops the creation entries, which were written as "r" because the hooks ran before the tags
  // were set.
  journal.clear();
  hub.RaiseDie(&o, Engine::EventArgs::Empty);
  hub.RaiseCached(nullptr, CacheEventArgs(7));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Die", "b:Die", "a:Cached(7)", "b:Cached(7)"}));

  journal.clear();
  // Removing a and adding it again after the throwing handler changes the order from a, b to b,
  // thrower, a.
  hub.Die.Remove(&a, &Recorder::OnDieHandler);
  const auto token = hub.Die.Add([](Engine::Object*, const Engine::EventArgs&) { throw std::runtime_error("boom"); });
  hub.Die.Add(&a, &Recorder::OnDieHandler);
  EXPECT_THROW(hub.RaiseDie(nullptr, Engine::EventArgs::Empty), std::runtime_error);
  // One call from the raise above and one from this raise; a has only the first.
  EXPECT_EQ(b.died, 2);  // b ran before the throwing handler
  EXPECT_EQ(a.died, 1);  // a, after it, did not
  hub.Die.Remove(token);
}

// ---- pool --------------------------------------------------------------------------

TEST_F(BehaviourTest, PoolIdsFollowStartOrderAcrossGroups) {
  CacheGroup& g1 = MakeGroup(1, true);
  CacheGroup& g2 = MakeGroup(1, true);
  EXPECT_EQ(g1.Caches[0].CacheId(), 1);
  EXPECT_EQ(g2.Caches[0].CacheId(), 2);
  // Frees id 1 before the third group starts, so an id handed out again would show as 1 instead of
  // 3.
  Engine::Destroy(g1.gameObject());
  Step(0.1);
  CacheGroup& g3 = MakeGroup(1, true);
  EXPECT_EQ(g3.Caches[0].CacheId(), 3);  // never reused
}

TEST_F(BehaviourTest, PoolStartsWithCacheSizeClonesEachCachedOnce) {
  // Asks for a size of 0, which the pool raises to 1 when it starts.
  CacheGroup& g = MakeGroup(0, true);
  EXPECT_EQ(g.Caches[0].CacheSize, 1);
  ASSERT_EQ(g.Caches[0].Objects().size(), 1u);
  Engine::SceneObject* clone = g.Caches[0].Objects()[0].Get();
  EXPECT_FALSE(clone->ActiveSelf());
  EXPECT_EQ(clone->Parent(), &g.gameObject());
  EXPECT_FALSE(clone->GetComponent<CacheBehavior>()->IsCached);  // never spawned
  EXPECT_EQ(clone->GetComponent<CacheBehavior>()->CacheId, 1);
  EXPECT_EQ(Rec(clone).cached, 1);
  // The pool stamps its id on the prototype as well as on its clones. A spawn is given the
  // prototype, so this stamp can lead it to the pool.
  EXPECT_EQ(Engine::Templates::Prototype("Bullet")->GetComponent<CacheBehavior>()->CacheId, 1);
}

TEST_F(BehaviourTest, GrowThenCleanTheOldestReturned) {
  CacheGroup& g = MakeGroup(2, true);
  CacheObject& pool = g.Caches[0];
  Engine::SceneObject* a = Spawn();
  Engine::SceneObject* b = Spawn();
  // The pool holds two clones and both are out, so this third spawn makes it grow.
  Engine::SceneObject* c = Spawn();
  EXPECT_EQ(pool.Objects().size(), 3u);
  EXPECT_EQ(Rec(c).cached, 1);  // a grown clone is cached when made
  Engine::Ref<Engine::SceneObject> first(b);
  // Returned in the order b, a, c, different from the order of spawning, so that being returned
  // first and being spawned first can be told apart.
  for (Engine::SceneObject* o : {b, a, c}) CacheManager::DestroyCache(o);
  EXPECT_EQ(pool.IdleCount(), 3);
  // Three are idle and CacheSize is 2, so one goes: b, the longest idle.
  pool.Clean();
  Step(0.1);
  EXPECT_EQ(pool.IdleCount(), 2);
  EXPECT_FALSE(first);  // the one returned first is gone
  EXPECT_EQ(pool.Objects().size(), 2u);
  // The list must drop the destroyed clone's entry, not keep an empty one.
  for (const auto& o : pool.Objects()) EXPECT_NE(o.Get(), nullptr);
  pool.Clean();
  EXPECT_EQ(pool.IdleCount(), 2);  // never below CacheSize
}

TEST_F(BehaviourTest, NonGrowablePoolTakesOverRoundRobin) {
  CacheGroup& g = MakeGroup(2, false);
  CacheObject& pool = g.Caches[0];
  Engine::SceneObject* x = Spawn();
  Engine::SceneObject* y = Spawn();
  ASSERT_NE(x, y);
  ASSERT_EQ(pool.Objects()[0].Get(), x);
  std::vector<Engine::SceneObject*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(Spawn());
  // Both clones are in use, so each further spawn takes one back from its user, in list order and
  // then from the start again.
  EXPECT_EQ(taken, (std::vector<Engine::SceneObject*>{x, y, x}));
  EXPECT_EQ(pool.Objects().size(), 2u);  // no growth
  EXPECT_EQ(Rec(x).enables, 4);          // made, spawned, then re-activated by each take-over
  EXPECT_EQ(Rec(x).cached, 1);           // no Cached on a take-over
  // An instance switched off by other code is preferred.
  y->SetActive(false);
  EXPECT_EQ(Spawn(), y);
}

// A smaller CacheSize set while take-overs had moved the round past it: the
// cleaned list is shorter than the round's position, which starts over.
TEST_F(BehaviourTest, TakeOverAfterCleaningShrankThePoolStaysInIt) {
  CacheGroup& g = MakeGroup(3, false);
  CacheObject& pool = g.Caches[0];
  std::vector<Engine::SceneObject*> out;
  // With clones 0, 1 and 2 the list reads 0, 1, 2, 0, 1, and the next take-over would be at
  // position 2.
  for (int i = 0; i < 5; ++i) out.push_back(Spawn());  // three, then two take-overs
  pool.CacheSize = 1;
  // The first three entries are the three different clones; the last two repeat 0 and 1.
  for (int i = 0; i < 3; ++i) CacheManager::DestroyCache(out[static_cast<std::size_t>(i)]);
  // Three idle against a CacheSize of 1: two are destroyed, and position 2 now lies beyond a list
  // of one.
  pool.Clean();
  Step(0.1);
  ASSERT_EQ(pool.Objects().size(), 1u);
  Engine::SceneObject* kept = pool.Objects()[0].Get();
  ASSERT_NE(kept, nullptr);
  // This one comes from the idle queue; the next finds the queue empty and has to use the round's
  // position.
  EXPECT_EQ(Spawn(), kept);
  EXPECT_EQ(Spawn(), kept);  // taken over: the only clone left
}

TEST_F(BehaviourTest, DoubleReturnQueuesAndRaisesOnce) {
  CacheGroup& g = MakeGroup(1, true);
  Engine::SceneObject* b = Spawn();
  CacheManager::DestroyCache(b);
  // The clone is already marked as cached, so this call must neither queue it nor raise Cached
  // again.
  CacheManager::DestroyCache(b);
  EXPECT_EQ(g.Caches[0].IdleCount(), 1);
  EXPECT_EQ(Rec(b).cached, 2);  // once at start, once on the return
  EXPECT_TRUE(b->GetComponent<CacheBehavior>()->IsCached);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Cached(1)"), 2);
  EXPECT_EQ(Spawn(), b);
  // Had b been queued twice, this spawn would hand it out a second time while it is in use.
  Engine::SceneObject* next = Spawn();
  EXPECT_NE(next, b);  // the queue held b once, so the pool grew
  EXPECT_EQ(g.Caches[0].Objects().size(), 2u);
}

TEST_F(BehaviourTest, IdleInstanceDestroyedByOtherCodeIsSkipped) {
  CacheGroup& g = MakeGroup(2, true);
  Engine::SceneObject* first = g.Caches[0].Objects()[0].Get();
  // The clone stays queued although its object is gone, so the next spawn meets a dead entry.
  Engine::Destroy(*first);  // outside a frame: at once
  Engine::SceneObject* s = Spawn();
  ASSERT_NE(s, nullptr);
  // The spawn passes over the dead entry to the second clone, with one warning for the one
  // skipped.
  EXPECT_EQ(s, g.Caches[0].Objects()[1].Get());
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], "A pooled instance of 'Bullet' (pool 1) was destroyed while idle; it is skipped");
}

TEST_F(BehaviourTest, NonGrowablePoolWithEveryCloneDestroyedAnswersNone) {
  CacheGroup& g = MakeGroup(1, false);
  Engine::SceneObject* only = Spawn();
  Engine::Destroy(*only);  // by other code, while in use
  // Leaves only what the next spawn logs, so the count below belongs to it alone.
  logs.Clear();
  EXPECT_EQ(Spawn(), nullptr);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("pool 1"), std::string::npos);
  // The dead clone keeps its place in the list and no replacement is made, since the pool may not
  // grow.
  EXPECT_EQ(g.Caches[0].Objects().size(), 1u);
}

TEST_F(BehaviourTest, ReturnedObjectGoesBackUnderTheGroup) {
  CacheGroup& g = MakeGroup(1, true);
  Engine::SceneObject* b = Spawn();
  Engine::SceneObject& elsewhere = *Engine::SceneObject::Create("elsewhere");
  // Moves the clone in use out of the group, as an object attached to something else would be. The
  // return has to undo this.
  b->SetParent(&elsewhere);
  CacheManager::DestroyCache(b);
  EXPECT_EQ(b->Parent(), &g.gameObject());
}

TEST_F(BehaviourTest, SpawnInactiveAndMissingTemplate) {
  MakeGroup(1, true);
  Engine::SceneObject* b = Spawn(false);
  ASSERT_NE(b, nullptr);
  // The clone is handed out switched off; it is for the caller to activate it.
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(CacheManager::Spawn(nullptr, Engine::Vector3(), Engine::Quaternion::identity, true), nullptr);
  // Exactly one entry, from the null template: the inactive spawn before it logs nothing.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("invalid"), std::string::npos);
}

TEST_F(BehaviourTest, UnpooledObjectsAreClonedAndDestroyedWithoutWarning) {
  Engine::SceneObject* plain = CacheManager::Spawn(Engine::Templates::Prototype("Plain"), Engine::Vector3(),
                                                   Engine::Quaternion::identity, true);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->ActiveInHierarchy());
  Engine::SceneObject& parent = *Engine::SceneObject::Create("parent");
  plain->SetParent(&parent);
  Engine::Ref<Engine::SceneObject> ref(plain);
  CacheManager::DestroyCache(plain);
  EXPECT_EQ(parent.ChildCount(), 0);  // detached at once
  Step(0.1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Warnings().empty());
  // Null is accepted here; the test passes if the call simply returns.
  CacheManager::DestroyCache(nullptr);
}

TEST_F(BehaviourTest, UnpooledSpawnStandsAtItsPoseWhenItsHooksRun) {
  const Engine::Vector3 at(4, 5, 6);
  const Engine::Quaternion turn = Engine::Quaternion::Euler(0, 90, 0);
  Engine::SceneObject* plain = CacheManager::Spawn(Engine::Templates::Prototype("Plain"), at, turn, true);
  ASSERT_NE(plain, nullptr);
  const Recorder& r = Rec(plain);
  // The position was read inside the hooks, so it is right only if the clone is placed before they
  // run. Placing it after creation would pass the final position check but fail here.
  EXPECT_EQ(r.referencedAt, at);
  EXPECT_EQ(r.enabledAt, at);
  EXPECT_EQ(plain->transform().position(), at);
  // Compared as an angle with a tolerance, since rounding can make the quaternion components
  // differ slightly.
  EXPECT_LT(Engine::Quaternion::Angle(plain->transform().rotation(), turn), 0.01f);
}

TEST_F(BehaviourTest, StampOfADestroyedGroupFallsBackWithWarnings) {
  CacheGroup& g = MakeGroup(1, true);
  // The prototype keeps the stamp of the pool that ends here, so the following spawn finds an id
  // without a group. It then makes a plain clone and warns.
  Engine::Destroy(g.gameObject());
  Step(0.1);
  Engine::SceneObject* b = Spawn();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], "Object 'Bullet' threathed as CacheBehavior but there is not a valid CacheGroup in scene");
  Engine::Ref<Engine::SceneObject> ref(b);
  CacheManager::DestroyCache(b);
  Step(0.1);
  EXPECT_FALSE(ref);
  // The return meets the same missing group: it adds the second warning and destroys the object
  // instead of queuing it.
  EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(BehaviourTest, TemplateWithoutCacheBehaviorUsesUpItsId) {
  Engine::SceneObject& obj = *Engine::SceneObject::Create("Group");
  obj.SetActive(false);
  CacheGroup& g = obj.AddComponent<CacheGroup>();
  CacheObject bad, later;
  bad.Prefab = Engine::Templates::Prototype("Plain");
  later.Prefab = Engine::Templates::Prototype("Bullet");
  g.Caches = {bad, later};
  obj.SetActive(true);  // the error leaves the creation hook; the engine warnings it
  // The id is taken before the template is checked, so a pool that fails to start still uses one
  // up.
  EXPECT_EQ(g.Caches[0].CacheId(), 1);
  EXPECT_FALSE(g.Caches[0].IsStarted());
  EXPECT_FALSE(g.Caches[1].IsStarted());  // later pools are not started
  bool named = false;
  for (const auto& m : Warnings()) {
    // Searches within the entry, because the engine logs the error and may put text of its own
    // around it.
    if (m.find("The prefab you set for cache does not have CacheBehavior component : Plain") != std::string::npos) named = true;
  }
  EXPECT_TRUE(named);
  g.Caches[0].Clean();  // a pool that never started ignores cleaning and destruction
  g.Caches[0].Destroy();
}

TEST_F(BehaviourTest, GroupCleansOnItsIntervalAndNotWhenOff) {
  // An interval of 0 means no cleaning, so the group switches itself off and needs no updates.
  CacheGroup& off = MakeGroup(1, true, 0);
  EXPECT_FALSE(off.enabled());
  Engine::Destroy(off.gameObject());
  Step(0.1);

  CacheGroup& g = MakeGroup(1, true, 1);
  EXPECT_TRUE(g.enabled());
  Engine::SceneObject* a = Spawn();
  // The only clone is out, so the pool grows to two, one above its CacheSize and so one to clean
  // later.
  Engine::SceneObject* b = Spawn();
  CacheManager::DestroyCache(a);
  CacheManager::DestroyCache(b);
  EXPECT_EQ(g.Caches[0].IdleCount(), 2);
  Step(0.1);  // begins the timer
  Step(0.5);
  EXPECT_EQ(g.Caches[0].IdleCount(), 2);
  // 0.5 and 0.6 make 1.1 s since the timer began, past the interval of 1; the step before had
  // reached only 0.5.
  Step(0.6);  // over: cleans
  EXPECT_EQ(g.Caches[0].IdleCount(), 1);
}

TEST_F(BehaviourTest, GroupDestroyDestroysEveryCloneInUseToo) {
  CacheGroup& g = MakeGroup(1, true);
  Engine::SceneObject* b = Spawn();
  // Detached, so destroying the group's children would miss it; the group has to find it through
  // the pool's own list.
  b->SetParent(nullptr);
  Engine::Ref<Engine::SceneObject> ref(b);
  journal.clear();
  Engine::Destroy(g.gameObject());
  Step(0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:UnhookEvents"), 1);  // the one clone, once
}

}  // namespace
}  // namespace Tarvo::Framework
