/*
 * Checks the scene object's life cycle by what its components observe. Recorders attached through
 * the fixture append strings such as "A.Awake" to one shared log; a test then switches,
 * re-parents, destroys or steps objects and compares the log as a whole, so a missing, extra or
 * re-ordered hook fails it. Table tests run their cases one after another, each on a restarted
 * core. The remaining tests look at results directly: hierarchy order, searches, structure stamps,
 * and whether a Ref reads as empty once its target is gone. Small component classes near the end
 * cover hooks that are observed without the recorder.
 */
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

using Testing::HookLog;
using Testing::RecordingComponent;
using Log_ = std::vector<std::string>;

// Declared ahead because HookCase names the fixture in its callback type while the fixture's
// RunCases takes a vector of HookCase.
class SceneObjectTest;

// One row of a table test: the callback drives the scene and the log must then equal `expected`
// exactly, in order. The name appears in the failure trace.
struct HookCase {
  const char* name;
  std::function<void(SceneObjectTest&)> run;
  Log_ expected;
};

class SceneObjectTest : public Testing::EngineFixture {
 public:
  // A single log object serves the whole test. It is cleared and never replaced, so recorders
  // attached earlier go on writing to the log that the test reads.
  std::shared_ptr<HookLog> log = std::make_shared<HookLog>();

  // The filter is set only after AddComponent has returned. On an active object Awake and OnEnable
  // have run by then, so neither this call nor a later RecordOnly can keep them out of the log;
  // tests that don't want them clear the log instead. A later RecordOnly replaces this list rather
  // than adding to it.
  RecordingComponent& Recorder(SceneObject& o, std::string label) {
    auto& r = o.AddComponent<RecordingComponent>(log, std::move(label));
    r.RecordOnly({"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"});
    return r;
  }
  // Reading empties the log, so a second Take in the same test sees only what was logged since the
  // first.
  Log_ Take() {
    Log_ taken = *log;
    log->clear();
    return taken;
  }
  // Each case runs against a fresh core.
  void RunCases(const std::vector<HookCase>& cases) {
    for (const HookCase& c : cases) {
      SCOPED_TRACE(c.name);
      // GoogleTest has already run SetUp when a test body starts, and runs TearDown after it.
      // Tearing down first and setting up again keeps those calls paired for any number of cases.
      TearDown();
      SetUp();
      // Cleared after the restart, not before it, so that hooks logged while the previous case's
      // objects are torn down don't count towards this case.
      log->clear();
      c.run(*this);
      EXPECT_EQ(*log, c.expected);
    }
  }
};

// 0.02 s frames give one fixed step a frame.
TEST_F(SceneObjectTest, HookOrderTable) {
  // Expected logs hold only hooks and hand-pushed markers such as "activate", which show on which
  // side of a call a hook ran.
  const std::vector<HookCase> cases = {
      {"active object: creation and enable at once, start and steps in frames",
       [](SceneObjectTest& t) {
         // In the expected log the first frame gives Start, Update and LateUpdate with no
         // FixedUpdate; the second frame gives FixedUpdate ahead of Update.
         auto o = SceneObject::Create("o");
         t.Recorder(*o, "A");
         t.Step(0.02);
         t.Step(0.02);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
      {"created inactive: nothing until activation; SetActive runs creation then enable",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         t.Recorder(*o, "A");
         t.Recorder(*o, "B");
         t.Step(0.02);
         // With the two markers around it, the log proves that all four hooks run inside
         // SetActive, with both Awakes ahead of the first OnEnable. No frame follows, so no Start
         // is expected.
         t.log->push_back("activate");
         o->SetActive(true);
         t.log->push_back("returned");
       },
       {"activate", "A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable", "returned"}},
      {"disabled component: creation runs, enable waits for SetEnabled",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         auto& a = t.Recorder(*o, "A");
         // Disabling the component holds back OnEnable but not Awake, which follows the object's
         // activation alone. The frame in between logs nothing, and Start waits for the first
         // frame after SetEnabled(true).
         a.SetEnabled(false);
         o->SetActive(true);
         t.Step(0.02);
         a.SetEnabled(true);
         t.Step(0.02);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"parent and child: every creation hook of the subtree before its enable hooks",
       [](SceneObjectTest& t) {
         auto p = SceneObject::Create("p");
         p->SetActive(false);
         auto c = SceneObject::Create("c", p.Get());
         t.Recorder(*p, "P");
         t.Recorder(*c, "C");
         p->SetActive(true);
       },
       {"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable"}},
      {"deactivation and destroy: disable, then destroy at the end of the frame",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         t.Recorder(*o, "A");
         t.Step(0.01);
         o->SetActive(false);
         // The object is inactive here, so this frame adds nothing to the log.
         t.Step(0.01);
         o->SetActive(true);
         // No step follows, yet the expected log already ends with OnDisable and OnDestroy: called
         // outside a frame, Destroy has done its work before the comparison.
         Destroy(*o);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},
      {"destroying a parent: disable hooks of the subtree, then its destroy hooks",
       [](SceneObjectTest& t) {
         auto p = SceneObject::Create("p");
         auto c = SceneObject::Create("c", p.Get());
         t.Recorder(*p, "P").RecordOnly({"OnDisable", "OnDestroy"});
         t.Recorder(*c, "C").RecordOnly({"OnDisable", "OnDestroy"});
         t.log->clear();
         Destroy(*p);
         // The child goes with its parent, and its Ref already reads as empty without a frame in
         // between.
         EXPECT_FALSE(c);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
      {"destroy hook only where creation ran",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         t.Recorder(*o, "A");
         // The object never became active, so Awake never ran and OnDestroy is left out too; the
         // log stays empty.
         Destroy(*o);
       },
       {}},
      {"inactive child of an activated parent stays asleep",
       [](SceneObjectTest& t) {
         auto p = SceneObject::Create("p");
         p->SetActive(false);
         auto c = SceneObject::Create("c", p.Get());
         c->SetActive(false);
         t.Recorder(*p, "P");
         t.Recorder(*c, "C");
         // Only P wakes here, since the child's own switch is still off. C gets its Awake and
         // OnEnable from the next call, when both its switch and its parent are on.
         p->SetActive(true);
         c->SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
      {"destroyed in its creation hook: no enable or start, then destroy",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         auto& a = t.Recorder(*o, "A");
         a.onHook = [](RecordingComponent& self, std::string_view hook) {
           // Destroy lets the creation walk finish: B still gets Awake, then neither gets OnEnable
           // and both get OnDestroy. DestroyImmediate at this same point cuts the walk short, as
           // ObjectDestroyingItselfInAwakeIsSafe shows.
           if (hook == "Awake") Destroy(self.gameObject());
         };
         t.Recorder(*o, "B");
         o->SetActive(true);
       },
       {"A.Awake", "B.Awake", "A.OnDestroy", "B.OnDestroy"}},
      {"start runs once even after re-enabling",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         auto& a = t.Recorder(*o, "A");
         // Awake still heads the expected log although it isn't listed here, because it ran inside
         // Recorder before this filter was set.
         a.RecordOnly({"Start", "OnEnable", "OnDisable"});
         t.Step(0.01);
         a.SetEnabled(false);
         a.SetEnabled(true);
         t.Step(0.01);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},
      {"disabled before its first frame: no start until enabled",
       [](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         auto& a = t.Recorder(*o, "A");
         // OnEnable has already run on the active object, so this logs OnDisable. Start is still
         // owed and comes in the first frame after the component is enabled again.
         a.SetEnabled(false);
         t.Step(0.01);
         t.log->push_back("frame");
         a.SetEnabled(true);
         t.Step(0.01);
       },
       {"A.Awake", "A.OnEnable", "A.OnDisable", "frame", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
  };
  RunCases(cases);
}

TEST_F(SceneObjectTest, DestroyDuringAStepKeepsTheRefUntilTheFrameEnds) {
  auto target = SceneObject::Create("target");
  Recorder(*target, "T").RecordOnly({"LateUpdate", "OnDisable", "OnDestroy"});
  auto killer = SceneObject::Create("killer");
  Ref<SceneObject> ref = target;
  std::vector<bool> aliveSeen;
  auto& k = Recorder(*killer, "K");
  k.RecordOnly({"Update", "LateUpdate"});
  k.onHook = [&](RecordingComponent&, std::string_view hook) {
    // The target is only marked during Update. It still gets LateUpdate in this frame, and its
    // disable and destroy hooks come after every LateUpdate.
    if (hook == "Update") Destroy(*ref);
    if (hook == "LateUpdate") aliveSeen.push_back(static_cast<bool>(ref));
  };
  log->clear();
  Step();
  // One entry, because the killer gets a single LateUpdate; it is true because the Ref still
  // resolves at that point in the frame.
  EXPECT_EQ(aliveSeen, std::vector<bool>{true});
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Take(), (Log_{"K.Update", "T.LateUpdate", "K.LateUpdate", "T.OnDisable", "T.OnDestroy"}));
}

TEST_F(SceneObjectTest, ComponentDestroyedInsideItsOwnHookIsSafe) {
  auto o = SceneObject::Create("o");
  auto& deferred = Recorder(*o, "D");
  deferred.onHook = [](RecordingComponent& self, std::string_view hook) {
    // Deferred: D still gets this frame's LateUpdate and is disabled and destroyed after it.
    if (hook == "Update") Destroy(self);
  };
  auto& immediate = Recorder(*o, "I");
  immediate.onHook = [](RecordingComponent& self, std::string_view hook) {
    if (hook == "Update") DestroyImmediate(self);
  };
  Ref<RecordingComponent> d = deferred;
  Ref<RecordingComponent> i = immediate;
  Step();
  EXPECT_FALSE(d);
  EXPECT_FALSE(i);
  EXPECT_EQ(o->ComponentCount(), 1);  // the transform
  EXPECT_EQ(Take(), (Log_{"D.Awake", "D.OnEnable", "I.Awake", "I.OnEnable", "D.Start", "I.Start", "D.Update", "I.Update",
                          "I.OnDisable", "I.OnDestroy", "D.LateUpdate", "D.OnDisable", "D.OnDestroy"}));
  // A second frame proves that neither component is still listed for stepping.
  Step();
  EXPECT_TRUE(log->empty());
}

// Switched on again by one of its own disable hooks, an object ends active with
// every component enabled and stepping.
TEST_F(SceneObjectTest, ObjectSwitchedOnAgainInsideItsDisableHooksStaysWhole) {
  auto o = SceneObject::Create("o");
  auto& a = Recorder(*o, "A");
  a.RecordOnly({"OnEnable", "OnDisable", "Update"});
  Recorder(*o, "B").RecordOnly({"OnEnable", "OnDisable", "Update"});
  bool once = true;
  a.onHook = [&](RecordingComponent& self, std::string_view hook) {
    if (hook != "OnDisable" || !once) return;
    once = false;
    // Runs inside the outer SetActive(false), after A was disabled but before B was reached. The
    // outer call must then stop, or it would disable B on an object that is active again.
    self.gameObject().SetActive(true);
  };
  Step();
  log->clear();
  o->SetActive(false);
  EXPECT_TRUE(o->ActiveInHierarchy());
  Step();
  // B logs neither OnDisable nor OnEnable since the walk never got to it.
  EXPECT_EQ(Take(), (Log_{"A.OnDisable", "A.OnEnable", "B.Update", "A.Update"}));  // A was enabled anew: it steps last
}

// A component that destroys itself or a sibling at once inside a hook that is
// being sent to every component of its object: the others still get theirs.
TEST_F(SceneObjectTest, SiblingsKeepTheirHooksWhenAComponentIsDestroyedDuringTheWalk) {
  // Builds a hook that destroys its own component at once when the named hook arrives. Capturing
  // the bare pointer is enough because callers pass string literals, and comparing with a
  // string_view compares the text.
  const auto selfIn = [](const char* when) {
    return [when](RecordingComponent& self, std::string_view hook) {
      if (hook == when) DestroyImmediate(self);
    };
  };
  const std::vector<HookCase> cases = {
      {"creation",
       [&](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         // A was never enabled, so it goes from Awake straight to OnDestroy with no OnDisable.
         t.Recorder(*o, "A").onHook = selfIn("Awake");
         t.Recorder(*o, "B");
         o->SetActive(true);
       },
       {"A.Awake", "A.OnDestroy", "B.Awake", "B.OnEnable"}},
      {"enable",
       [&](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         o->SetActive(false);
         // A is already enabled when its hook runs, so destroying it sends OnDisable before
         // OnDestroy. B's OnEnable follows, although the component ahead of it has vanished.
         t.Recorder(*o, "A").onHook = selfIn("OnEnable");
         t.Recorder(*o, "B");
         o->SetActive(true);
       },
       {"A.Awake", "B.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy", "B.OnEnable"}},
      {"disable: the sibling is switched off and steps no more",
       [&](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         t.Recorder(*o, "A").RecordOnly({"OnDisable", "OnDestroy"});
         // Finds A, as B is added on the next line. A is destroyed while being disabled, and the
         // expected log holds its OnDisable only once.
         o->GetComponent<RecordingComponent>()->onHook = selfIn("OnDisable");
         t.Recorder(*o, "B").RecordOnly({"OnDisable", "Update"});
         t.Step(0.02);
         t.log->clear();
         o->SetActive(false);
         t.Step(0.02);
       },
       {"A.OnDisable", "A.OnDestroy", "B.OnDisable"}},
      {"destroy: a later sibling destroyed by an earlier one's destroy hook",
       [&](SceneObjectTest& t) {
         auto o = SceneObject::Create("o");
         auto& a = t.Recorder(*o, "A");
         Ref<RecordingComponent> b = t.Recorder(*o, "B");
         t.Recorder(*o, "C");
         for (auto* r : o->GetComponents<RecordingComponent>()) r->RecordOnly({"OnDestroy"});
         // The Ref is captured by value and tested first, so the hook acts only while B exists. B
         // is destroyed from inside A's OnDestroy, and the object's own walk must then pass over
         // it: B.OnDestroy appears once and C still gets its turn.
         a.onHook = [b](RecordingComponent&, std::string_view hook) {
           if (hook == "OnDestroy" && b) DestroyImmediate(*b);
         };
         t.log->clear();
         DestroyImmediate(*o);
       },
       {"A.OnDestroy", "B.OnDestroy", "C.OnDestroy"}},
  };
  RunCases(cases);
}

TEST_F(SceneObjectTest, ObjectDestroyingItselfInAwakeIsSafe) {
  auto o = SceneObject::Create("o");
  o->SetActive(false);
  auto& a = Recorder(*o, "A");
  a.onHook = [](RecordingComponent& self, std::string_view hook) {
    // The whole object goes while A is in Awake. B never wakes, and so gets no OnDestroy either.
    if (hook == "Awake") DestroyImmediate(self.gameObject());
  };
  Recorder(*o, "B");
  o->SetActive(true);
  EXPECT_FALSE(o);
  EXPECT_EQ(Take(), (Log_{"A.Awake", "A.OnDestroy"}));
}

// One Update hook removes an object, deactivates another and adds a third while the engine is
// walking its Update list.
TEST_F(SceneObjectTest, ListsChangedWhileWalkedAreSafe) {
  std::vector<Ref<SceneObject>> objects;
  for (int n = 0; n < 4; ++n) {
    objects.push_back(SceneObject::Create("o" + std::to_string(n)));
    Recorder(*objects.back(), "O" + std::to_string(n)).RecordOnly({"Start", "Update", "OnDisable", "OnDestroy"});
  }
  Step();
  log->clear();
  auto& first = objects[0]->GetComponent<RecordingComponent>()->onHook;
  first = [&](RecordingComponent&, std::string_view hook) {
    if (hook != "Update") return;
    DestroyImmediate(*objects[1]);      // later in this walk
    objects[2]->SetActive(false);       // later in this walk
    auto fresh = SceneObject::Create("fresh");
    Recorder(*fresh, "F").RecordOnly({"Start", "Update"});
    objects[0]->GetComponent<RecordingComponent>()->onHook = nullptr;
  };
  Step();
  // O1 and O2 lose the Update they were still waiting for, while O3 keeps its own. The new object
  // wakes at once but gets neither Start nor Update in the frame that created it.
  EXPECT_EQ(Take(), (Log_{"O0.Update", "O1.OnDisable", "O1.OnDestroy", "O2.OnDisable", "F.Awake", "F.OnEnable", "O3.Update"}));
  Step();
  // Start hooks come ahead of all Updates, so F starts first, yet it updates last because it was
  // added last.
  EXPECT_EQ(Take(), (Log_{"F.Start", "O0.Update", "O3.Update", "F.Update"}));
}

TEST_F(SceneObjectTest, HierarchyOrderAndLookups) {
  auto root = SceneObject::Create("root");
  auto a = SceneObject::Create("a", root.Get());
  auto b = SceneObject::Create("b", root.Get());
  auto c = SceneObject::Create("c", root.Get());
  auto deep = SceneObject::Create("deep", b.Get());
  EXPECT_EQ(root->ChildCount(), 3);
  EXPECT_EQ(c->SiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c.Get());
  EXPECT_EQ(root->GetChild(1), a.Get());
  // An index past the end is clamped to the last place. The order was c, a, b and becomes c, b, a.
  a->SetSiblingIndex(99);
  EXPECT_EQ(root->GetChild(2), a.Get());
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->FindChild("b/deep"), deep.Get());
  EXPECT_EQ(root->FindChild("b/none"), nullptr);
  EXPECT_EQ(&deep->Root(), root.Get());

  // Re-parenting under a descendant is refused.
  root->SetParent(deep.Get());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "child of itself"));
  EXPECT_EQ(root->Parent(), nullptr);

  Recorder(*deep, "D");
  deep->GetComponent<RecordingComponent>()->SetEnabled(false);
  // A disabled component is still found: this search looks at whether the object is active, not at
  // the component's own switch.
  EXPECT_EQ(root->GetComponentInChildren<RecordingComponent>(), deep->GetComponent<RecordingComponent>());
  // Switching off b makes deep inactive in the hierarchy as well, which hides its component from
  // the default search.
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<RecordingComponent>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<RecordingComponent>(true), nullptr);
  // The search starts at the object itself and goes upwards. By default it passes over deep and b
  // and reaches root; with true it stops at deep.
  EXPECT_EQ(deep->GetComponentInParent<Transform>(), &root->transform());  // inactive ones skipped
  EXPECT_EQ(deep->GetComponentInParent<Transform>(true), &deep->transform());
  // Five counts root, a, b, c and deep; three leaves out b and deep, which are inactive.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 5u);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
}

// Structure stamps move for the objects a change touches and for no other; the
// versions move for any change of their kind anywhere.
TEST_F(SceneObjectTest, StructureStampsMoveOnlyForTheObjectsTouched) {
  auto a = SceneObject::Create("a");
  auto b = SceneObject::Create("b", a.Get());
  auto c = SceneObject::Create("c", a.Get());
  auto other = SceneObject::Create("other");
  SceneObject* all[] = {a.Get(), b.Get(), c.Get(), other.Get()};
  // The rows run in order on the same objects and build on each other: "component removed" needs
  // the component added before it, and "child destroyed" looks for the "d" that "child added" put
  // under c. Moving or dropping a row changes what later ones find.
  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> touched;
    bool activity;  // whether the activity version moves too
  } cases[] = {
      {"component added", [&] { b->AddComponent<RecordingComponent>(std::make_shared<HookLog>(), "r"); }, {"b"}, true},
      {"component removed", [&] { DestroyImmediate(*b->GetComponent<RecordingComponent>()); }, {"b"}, true},
      {"transform replaced", [&] { a->AddComponent<Transform>(); }, {"a", "b", "c"}, true},
      {"child added", [&] { SceneObject::Create("d", c.Get()); }, {"c"}, false},
      {"children re-ordered", [&] { c->SetAsFirstSibling(); }, {"a"}, false},
      {"re-parented", [&] { c->SetParent(other.Get()); }, {"a", "c", "other"}, false},
      {"child destroyed", [&] { DestroyImmediate(*c->FindChild("d")); }, {"c"}, true},
      {"switched off", [&] { b->SetActive(false); }, {}, true},
  };
  for (const auto& k : cases) {
    std::vector<std::uint64_t> before;
    for (SceneObject* o : all) before.push_back(o->StructureStamp());
    const std::uint64_t structure = SceneObject::StructureVersion(), activity = SceneObject::ActivityVersion();
    k.make();
    // Names are gathered in the order of `all`, so each row has to list its touched objects as a,
    // b, c, other.
    std::vector<std::string> touched;
    for (size_t i = 0; i < 4; ++i)
      if (all[i]->StructureStamp() != before[i]) touched.push_back(all[i]->Name());
    EXPECT_EQ(touched, k.touched) << k.change;
    EXPECT_EQ(SceneObject::StructureVersion() != structure, !k.touched.empty()) << k.change;
    EXPECT_EQ(SceneObject::ActivityVersion() != activity, k.activity) << k.change;
  }
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisables) {
  auto off = SceneObject::Create("off");
  off->SetActive(false);
  auto o = SceneObject::Create("o");
  Recorder(*o, "A").RecordOnly({"OnEnable", "OnDisable"});
  log->clear();
  // The object's own switch stays on; only the inactive parent disables it. That is why moving it
  // back to the top level enables it with no SetActive call.
  o->SetParent(off.Get());
  EXPECT_FALSE(o->ActiveInHierarchy());
  o->SetParent(nullptr);
  EXPECT_TRUE(o->ActiveInHierarchy());
  EXPECT_EQ(Take(), (Log_{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(SceneObjectTest, RefsConvertAndCompare) {
  auto o = SceneObject::Create("o");
  auto& r = Recorder(*o, "A");
  Ref<RecordingComponent> typed = r;
  Ref<Component> base = typed;
  EXPECT_EQ(base.Get(), &r);
  EXPECT_EQ(base.As<RecordingComponent>(), typed);
  // A conversion to a type the target doesn't have gives an empty Ref.
  EXPECT_FALSE(base.As<Transform>());
  Ref<Component> empty;
  EXPECT_TRUE(empty == nullptr);
  Destroy(r);
  EXPECT_TRUE(base == empty) << "a destroyed target reads as empty";
}

// Tells, in order, of each sibling destroyed on its own; the first one told about
// "b" also destroys "c" from inside the notice.
class SiblingWatcher : public Component {
 public:
  SiblingWatcher(std::vector<std::string>* log, std::string label) : label_(std::move(label)), log_(log) {}
  std::string label_;
  Component* alsoDestroy = nullptr;  // not a Ref: the test keeps it alive until the notice

 protected:
  void OnComponentDestroyed(const Component& component) override {
    const auto* watcher = dynamic_cast<const SiblingWatcher*>(&component);
    log_->push_back(label_ + " told of " + (watcher != nullptr ? watcher->label_ : std::string("?")));
    if (Component* other = alsoDestroy) {
      // Cleared before the call, because destroying the other component sends this same watcher a
      // nested notice. With the pointer still set, that notice would try to destroy it again.
      alsoDestroy = nullptr;
      DestroyImmediate(*other);
    }
  }

 private:
  std::vector<std::string>* log_;  // not a Ref: the test's log outlives the scene
};

TEST_F(SceneObjectTest, TheOthersOnAnObjectAreToldOfAComponentDestroyedOnItsOwn) {
  std::vector<std::string> told;
  auto o = SceneObject::Create("o");
  auto& a = o->AddComponent<SiblingWatcher>(&told, "a");
  auto& b = o->AddComponent<SiblingWatcher>(&told, "b");
  auto& c = o->AddComponent<SiblingWatcher>(&told, "c");
  o->AddComponent<SiblingWatcher>(&told, "d");
  a.alsoDestroy = &c;
  Destroy(b);
  // The notice about b reaches a first, which destroys c. The nested notices about c go to a and
  // d, not to b, which is already on its way out. Then the outer walk resumes with d.
  EXPECT_EQ(told, (std::vector<std::string>{"a told of b", "a told of c", "d told of c", "d told of b"}))
      << "c, destroyed inside a's notice, is told about at once and not told of b";
  told.clear();
  Destroy(*o);
  EXPECT_TRUE(told.empty()) << "not when the whole object goes";
}

// A destroyed object's life cell goes to a later object: the old Refs must not
// wake up with it, whether the object went at once or at the end of a frame.
TEST_F(SceneObjectTest, RefsToADestroyedObjectStayEmptyWhenItsCellIsReused) {
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    auto gone = SceneObject::Create("gone");
    auto& part = Recorder(*gone, "A");
    const Ref<SceneObject> staleObject = gone;
    const Ref<Component> stalePart = part;
    // Read while the object still exists. An object has a cell, and so does each of its
    // components, the transform included, which makes three here. Later only the addresses are
    // compared.
    const std::vector<const std::uint32_t*> cells = {gone->Life().cell, part.Life().cell, gone->transform().Life().cell};
    if (immediate) {
      DestroyImmediate(*gone);
    } else {
      Destroy(*gone);
      Step(0.1);
    }
    std::vector<Ref<SceneObject>> laterObjects;
    std::vector<Ref<Component>> laterParts;
    std::vector<const std::uint32_t*> taken;
    // Twelve cells are taken to find three, so the test doesn't ask that the first new object
    // receives them.
    for (int i = 0; i < 4; ++i) {
      auto o = SceneObject::Create("later");
      auto& r = Recorder(*o, "B");
      laterObjects.push_back(o);
      laterParts.emplace_back(r);
      laterParts.emplace_back(o->transform());
      // The casts give the list a single element type; a range-for over a braced list can't deduce
      // one from three different pointer types.
      for (const Object* each : {static_cast<const Object*>(o.Get()), static_cast<const Object*>(&r),
                                 static_cast<const Object*>(&o->transform())})
        taken.push_back(each->Life().cell);
    }
    // Guards the test itself: without reuse, the stale Refs below would read as empty without
    // proving anything.
    for (const std::uint32_t* cell : cells)
      EXPECT_NE(std::find(taken.begin(), taken.end(), cell), taken.end()) << "a cell was not reused";
    EXPECT_FALSE(staleObject);
    EXPECT_FALSE(stalePart);
    for (const Ref<SceneObject>& r : laterObjects) EXPECT_TRUE(r);
    for (const Ref<Component>& r : laterParts) EXPECT_TRUE(r);
    for (const Ref<SceneObject>& r : laterObjects) DestroyImmediate(*r);
  }
}

TEST_F(SceneObjectTest, DontDestroyOnLoadMovesTheRoot) {
  auto root = SceneObject::Create("root");
  auto child = SceneObject::Create("child", root.Get());
  // Called on the child, but the whole tree moves from its root, so the parent link survives.
  child->DontDestroyOnLoad();
  EXPECT_EQ(&root->scene(), &Scenes::PersistentScene());
  EXPECT_EQ(&child->scene(), &Scenes::PersistentScene());
  EXPECT_EQ(child->Parent(), root.Get());
}

TEST_F(SceneObjectTest, LayerOutsideRangeThrows) {
  auto o = SceneObject::Create("o");
  o->SetLayer(31);
  EXPECT_EQ(o->Layer(), 31);
  EXPECT_THROW(o->SetLayer(32), ArgumentOutOfRangeException);
  EXPECT_THROW(o->SetLayer(-1), ArgumentOutOfRangeException);
  // Layers run from 0 to 31, and a refused value leaves the earlier one in place.
  EXPECT_EQ(o->Layer(), 31);
}

TEST_F(SceneObjectTest, FindByNameAndTagSeesActiveObjectsOnly) {
  auto a = SceneObject::Create("a");
  a->SetTag("Player");
  auto b = SceneObject::Create("b");
  b->SetActive(false);
  EXPECT_EQ(SceneObject::Find("a"), a.Get());
  EXPECT_EQ(SceneObject::FindWithTag("Player"), a.Get());
  EXPECT_EQ(SceneObject::Find("b"), nullptr);
}

TEST_F(SceneObjectTest, FindObjectsOfTypeFilters) {
  auto on = SceneObject::Create("on");
  auto& enabled = Recorder(*on, "E");
  auto& disabled = Recorder(*on, "D");
  disabled.SetEnabled(false);
  auto off = SceneObject::Create("off");
  off->SetActive(false);
  auto& sleeping = Recorder(*off, "S");
  using V = std::vector<RecordingComponent*>;
  EXPECT_EQ(FindObjectsOfType<RecordingComponent>(FindMode::ActiveAndEnabled), (V{&enabled}));
  EXPECT_EQ(FindObjectsOfType<RecordingComponent>(FindMode::ActiveObjects), (V{&enabled, &disabled}));
  // This mode looks only at the component's own switch, so the one on the inactive object counts
  // and the disabled one doesn't. ActiveObjects is the opposite: it looks only at the object.
  EXPECT_EQ(FindObjectsOfType<RecordingComponent>(FindMode::EnabledOnly), (V{&enabled, &sleeping}));
  EXPECT_EQ(FindObjectsOfType<RecordingComponent>(FindMode::All), (V{&enabled, &disabled, &sleeping}));
  EXPECT_EQ(FindObjectOfType<RecordingComponent>(), &enabled);
  EXPECT_EQ(FindObjectOfType<Transform>(FindMode::All), &on->transform());
}

TEST_F(SceneObjectTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
  auto o = SceneObject::Create("o");
  auto& a = Recorder(*o, "A");
  a.RecordOnly({"Update", "LateUpdate"});
  a.onHook = [](RecordingComponent&, std::string_view hook) {
    if (hook == "Update") throw std::runtime_error("boom");
  };
  log->clear();
  Step();
  // The exception ends that one hook call. The component stays in use and gets its LateUpdate in
  // the same frame.
  EXPECT_EQ(Take(), (Log_{"A.Update", "A.LateUpdate"}));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
}

// Walked only for the per-frame hooks it overrides; the rest never cost a call.
class LateOnly : public Component {
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  void Start() override { trace->push_back("Start"); }
  void LateUpdate() override { trace->push_back("LateUpdate"); }
};

TEST_F(SceneObjectTest, ComponentOverridingOneStepHookGetsThatHookEveryFrame) {
  std::vector<std::string> trace;
  auto o = SceneObject::Create("o");
  auto& c = o->AddComponent<LateOnly>();
  // Set after AddComponent, which is early enough: Start is the first overridden hook to run, and
  // it waits for a frame.
  c.trace = &trace;
  StepFrames(3, 0.02);
  c.SetEnabled(false);
  c.SetEnabled(true);
  Step(0.02);
  // Three frames and one more make four LateUpdates. Disabling and enabling in between brings no
  // second Start.
  EXPECT_EQ(trace, (std::vector<std::string>{"Start", "LateUpdate", "LateUpdate", "LateUpdate", "LateUpdate"}));
}

class HierarchyWatcher : public Component {
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  void OnTransformParentChanged() override { trace->push_back(name() + " parent changed"); }
  void OnTransformChildrenChanged() override { trace->push_back(name() + " children changed"); }
};

TEST_F(SceneObjectTest, HierarchyNoticesOnReparentCreateAndDestroy) {
  std::vector<std::string> trace;
  auto a = SceneObject::Create("a");
  auto b = SceneObject::Create("b");
  auto child = SceneObject::Create("child", a.Get());
  // The watchers are added once the tree is built, so setting it up leaves no entries in the
  // trace.
  for (auto* o : {a.Get(), b.Get(), child.Get()}) o->AddComponent<HierarchyWatcher>().trace = &trace;
  child->SetParent(b.Get());
  SceneObject::Create("second", b.Get());
  Destroy(*child);
  // A move tells the child, then the old parent, then the new one. Creating "second" under b and
  // destroying the child each tell only b.
  EXPECT_EQ(trace, (std::vector<std::string>{"child parent changed", "a children changed", "b children changed",
                                             "b children changed", "b children changed"}));
}

TEST_F(SceneObjectTest, DelayedDestroyWaitsScaledSeconds) {
  auto o = SceneObject::Create("o");
  Ref<SceneObject> ref = o;
  Destroy(*o, 0.5f);
  // Four frames reach 0.4 s, short of the 0.5 s asked for. The fifth reaches it, and the object is
  // gone by the end of that frame.
  StepFrames(4, 0.1);
  EXPECT_TRUE(ref);
  Step(0.1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Engine
