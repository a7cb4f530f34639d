#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::NewElement;

// Appends every pointer event it receives to a shared log.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  PointerRecorder(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin drag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end drag"); }

 private:
  void Add(const char* what) { _log->push_back(_name + " " + what); }
  std::vector<std::string>* _log;
  std::string _name;
};

// Destroys its own object when it gets the named pointer event (a tap that closes an
// overlay); outside a frame that happens at once.
class DestroyOn : public Component,
                  public IPointerEnterHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  DestroyOn(std::vector<std::string>* log, std::string event) : _log(log), _event(std::move(event)) {}
  void OnPointerEnter(PointerEventData&) override { Handle("enter"); }
  void OnPointerDown(PointerEventData&) override { Handle("down"); }
  void OnPointerUp(PointerEventData&) override { Handle("up"); }
  void OnBeginDrag(PointerEventData&) override { Handle("begin drag"); }
  void OnDrag(PointerEventData&) override { Handle("drag"); }

 private:
  void Handle(const std::string& what) {
    _log->push_back(what);
    if (what == _event) Destroy(gameObject());
  }
  std::vector<std::string>* _log;
  std::string _event;
};

// Logs the pointer entering it, and takes no other pointer event.
class EnterRecorder : public Component, public IPointerEnterHandler {
 public:
  explicit EnterRecorder(std::vector<std::string>* log) : _log(log) {}
  void OnPointerEnter(PointerEventData&) override { _log->push_back("label enter"); }

 private:
  std::vector<std::string>* _log;
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::ResetAll();
    canvas = &Testing::NewCanvas();
  }
  void TearDown() override { Testing::ResetAll(); }

  // An image of that size centred at (x, y) in screen pixels (the canvas is 540 x 960).
  Engine::UI::Image& Box(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
    RectTransform& rt = NewElement(name, parent != nullptr ? parent : &canvas->gameObject());
    CanvasUpdate::Update();
    RectTransform* p = rt.parentRect();
    const Vector3 origin = p->position();
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x - origin.x, y - origin.y});
    return rt.gameObject().AddComponent<Engine::UI::Image>();
  }
  Button& NewButton(const std::string& name, float x, float y, int* clicks, SceneObject* parent = nullptr) {
    Box(name, x, y, 100, 50, parent);
    SceneObject& o = *SceneObject::Find(name);
    auto& b = o.AddComponent<Button>();
    b.onClick().Add([clicks] { ++*clicks; });
    return b;
  }
  // Content as wide as the scroll view and that high, its top at the view's top.
  RectTransform& TopContent(ScrollRect& scroll, float height) {
    RectTransform& content = NewElement("content", &scroll.gameObject());
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, height});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    return content;
  }
  void Click(float x, float y) {
    CanvasUpdate::Update();
    EventSystem::ClickAt({x, y});
  }
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostRaycastTarget) {
  int lower = 0, upper = 0;
  NewButton("lower", 270, 480, &lower);
  NewButton("upper", 300, 480, &upper);  // drawn later, overlaps the right part of "lower"
  Click(300, 480);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);
  Click(230, 480);  // only "lower" is there
  EXPECT_EQ(lower, 1);
  // A graphic that is no raycast target lets the pointer through.
  SceneObject::Find("upper")->GetComponent<Engine::UI::Image>()->SetRaycastTarget(false);
  Click(300, 480);
  EXPECT_EQ(lower, 2);
  EXPECT_EQ(upper, 1);
  Click(10, 10);  // nothing there
  EXPECT_EQ(lower + upper, 3);

  // A press selects the selectable under it, unless its navigation is None.
  Click(230, 480);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), SceneObject::Find("lower"));
  SceneObject::Find("lower")->GetComponent<Button>()->SetNavigation(Selectable::Navigation::None);
  Click(230, 480);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(lower, 4);
}

TEST_F(EventSystemTest, ButtonUnderAFullScreenBlockerIsNotClicked) {
  int clicks = 0;
  NewButton("button", 270, 480, &clicks);
  // The page stack's transparent blocker: a full-screen image of alpha 0, drawn last.
  RectTransform& blocker = Testing::NewStretched("blocker", &canvas->gameObject());
  blocker.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(1, 1, 1, 0));
  Click(270, 480);
  EXPECT_EQ(clicks, 0);
  blocker.gameObject().SetActive(false);
  Click(270, 480);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupsThatAreNotInteractableBlock) {
  int clicks = 0;
  RectTransform& page = Testing::NewStretched("page", &canvas->gameObject());
  auto& group = page.gameObject().AddComponent<CanvasGroup>();
  NewButton("button", 270, 480, &clicks, &page.gameObject());
  group.SetInteractable(false);
  Click(270, 480);
  EXPECT_EQ(clicks, 0) << "button in a non-interactable group";
  group.SetInteractable(true);
  Click(270, 480);
  EXPECT_EQ(clicks, 1);

  // A non-interactable overlay still catches the pointer: the button below gets nothing.
  RectTransform& overlay = Testing::NewStretched("overlay", &canvas->gameObject());
  overlay.gameObject().AddComponent<Engine::UI::Image>();
  overlay.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  Click(270, 480);
  EXPECT_EQ(clicks, 1) << "overlay in a non-interactable group";
  // Unless the overlay's group lets raycasts through.
  overlay.gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Click(270, 480);
  EXPECT_EQ(clicks, 2);
  // ignoreParentGroups makes a child interactable inside a non-interactable group.
  group.SetInteractable(false);
  SceneObject::Find("button")->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  Click(270, 480);
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, PointerEventsInOrder) {
  std::vector<std::string> log;
  Box("a", 270, 480, 100, 100).gameObject().AddComponent<PointerRecorder>(&log, "a");
  CanvasUpdate::Update();
  EventSystem::PointerMove({10, 10});
  EventSystem::PointerMove({270, 480});
  EventSystem::PointerDown({270, 480});
  EventSystem::PointerUp({270, 480});
  EventSystem::PointerMove({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a down", "a up", "a click", "a exit"}));

  // Released elsewhere: up but no click. Dragged: drag events, and still a click only if
  // released over it.
  log.clear();
  EventSystem::PointerDown({270, 480});
  EventSystem::PointerMove({300, 500});
  EventSystem::PointerUp({500, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a down", "a begin drag", "a drag", "a exit", "a drag",
                                           "a up", "a end drag"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedByItsOwnPointerEventEndsThatEvent) {
  // Outside a frame (as the window hands events over) a destroy happens at once: what
  // follows in the same event must not reach the destroyed object or its children.
  struct Case {
    const char* event;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"enter", {"enter"}},
      {"down", {"enter", "label enter", "down"}},
      {"begin drag", {"enter", "label enter", "down", "begin drag"}},
      {"drag", {"enter", "label enter", "down", "begin drag", "drag"}},
      {"up", {"enter", "label enter", "down", "begin drag", "drag", "drag", "up"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    EventSystem::PointerMove({10, 10});
    auto& tap = Box("tap", 270, 480, 100, 100);
    tap.gameObject().AddComponent<DestroyOn>(&log, c.event);
    Box("label", 270, 480, 40, 20, &tap.gameObject()).gameObject().AddComponent<EnterRecorder>(&log);
    CanvasUpdate::Update();
    EventSystem::PointerDown({270, 480});
    EventSystem::PointerMove({270, 510});  // past the drag threshold, still over it
    EventSystem::PointerUp({270, 510});
    EXPECT_EQ(log, c.log) << c.event;
    EXPECT_EQ(SceneObject::Find("tap"), nullptr) << c.event;
    EXPECT_EQ(EventSystem::ObjectUnder({270, 480}), nullptr) << c.event;
  }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndMasksClip) {
  int clicks = 0;
  Button& button = NewButton("button", 270, 480, &clicks);
  // A label inside the button catches the pointer; the click goes up to the button.
  Box("label", 270, 480, 40, 20, &button.gameObject());
  Click(270, 480);
  EXPECT_EQ(clicks, 1);
  // A child that sticks out of a masking parent is not hit outside the mask.
  Box("wide", 270, 480, 400, 20, &button.gameObject());
  button.gameObject().AddComponent<Mask>();
  Click(400, 480);
  EXPECT_EQ(clicks, 1);
  Click(300, 480);
  EXPECT_EQ(clicks, 2);
}

// A round mask lets the pointer reach its children only where its disc shows,
// as they are drawn, its graphic shown or not; a mask inside it, only where both do.
TEST_F(EventSystemTest, MaskedChildrenAreHitOnlyWhereTheMasksShapeShows) {
  auto& mask = Box("mask", 270, 480, 100, 100);
  mask.SetSprite(Testing::RoundSprite(64));
  auto& maskComponent = mask.gameObject().AddComponent<Mask>();
  int clicks = 0;
  Button& button = NewButton("button", 270, 480, &clicks, &mask.gameObject());
  RectTransform::Of(button.gameObject())->SetSizeDelta({300, 300});
  const struct {
    const char* where;
    Vector2 point;
    bool reaches;
  } cases[] = {
      {"centre", {270, 480}, true},
      {"inside the edge", {270, 525}, true},
      {"rectangle's corner, outside the disc", {225, 435}, false},
      {"just outside the edge", {270 + 37, 480 + 37}, false},
      {"outside the rectangle", {350, 480}, false},
  };
  for (const bool shown : {true, false}) {
    maskComponent.SetShowMaskGraphic(shown);
    for (const auto& c : cases) {
      const int before = clicks;
      Click(c.point.x, c.point.y);
      EXPECT_EQ(clicks - before, c.reaches ? 1 : 0) << c.where << (shown ? " (shown)" : " (hidden)");
    }
  }
  // A second disc inside the first, moved right by half its size, holds the button.
  auto& inner = Box("inner", 320, 480, 100, 100, &mask.gameObject());
  inner.SetSprite(Testing::RoundSprite(64));
  inner.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  button.gameObject().SetParent(&inner.gameObject());
  clicks = 0;
  for (const auto& [x, y, reaches] : {std::tuple{295.0f, 480.0f, true}, std::tuple{275.0f, 520.0f, false},
                                       std::tuple{340.0f, 480.0f, false}}) {
    const int before = clicks;
    Click(x, y);
    EXPECT_EQ(clicks - before, reaches ? 1 : 0) << x << "," << y;
  }
}

TEST_F(EventSystemTest, SyntheticClickBackKeyAndInputField) {
  int clicks = 0;
  Button& button = NewButton("button", 270, 480, &clicks);
  EventSystem::Click(button.gameObject());
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  EventSystem::Click(button.gameObject());
  EXPECT_EQ(clicks, 1) << "not interactable";

  int backs = 0;
  EventSystem::backKey().Add([&] { ++backs; });
  EventSystem::KeyDown(Key::Escape);
  EXPECT_TRUE(EventSystem::backKeyDown());
  EXPECT_EQ(backs, 1);
  EventSystem::EndFrame();
  EXPECT_FALSE(EventSystem::backKeyDown());

  Box("field", 270, 200, 200, 40);
  auto& field = SceneObject::Find("field")->AddComponent<InputField>();
  RectTransform& labelRt = NewElement("text", &field.gameObject());
  auto& label = labelRt.gameObject().AddComponent<Text>();
  field.SetTextComponent(&label);
  field.SetCharacterLimit(3);
  std::vector<std::string> ended;
  field.onEndEdit().Add([&](const std::string& s) { ended.push_back(s); });
  // Every typed text is told to its listeners first, whatever is selected.
  std::vector<std::string> typed;
  const auto token = EventSystem::textTyped().Add([&](std::string_view t) {
    typed.push_back(std::string(t) + (field.text().empty() ? "|" : "|" + field.text()));
  });
  EventSystem::TextInput("x");  // not selected yet
  EXPECT_EQ(field.text(), "");
  EventSystem::Click(field.gameObject());
  EXPECT_TRUE(field.isFocused());
  EventSystem::TextInput("ab");
  EventSystem::TextInput("\xD8\xA8");  // a Persian letter (two bytes)
  EventSystem::TextInput("c");          // over the limit of three characters
  EXPECT_EQ(field.text(), "ab\xD8\xA8");
  EventSystem::textTyped().Remove(token);
  EXPECT_EQ(typed, (std::vector<std::string>{"x|", "ab|", "\xD8\xA8|ab", "c|ab\xD8\xA8"}));
  EventSystem::KeyDown(Key::Backspace);
  EXPECT_EQ(field.text(), "ab");
  EXPECT_EQ(label.text(), "ab");
  EventSystem::KeyDown(Key::Return);
  EXPECT_EQ(ended, std::vector<std::string>{"ab"});
  EXPECT_FALSE(field.isFocused());
}

// A grid of buttons:   a(100,800)  b(300,800)
//                     c(100,600)  d(300,600)   e(500,400)
TEST_F(EventSystemTest, ArrowsTabAndReturnMoveBetweenAndPressControls) {
  int clicks[5] = {};
  const char* names[] = {"a", "b", "c", "d", "e"};
  const Vector2 at[] = {{100, 800}, {300, 800}, {100, 600}, {300, 600}, {500, 400}};
  for (int i = 0; i < 5; ++i) NewButton(names[i], at[i].x, at[i].y, &clicks[i]);
  CanvasUpdate::Update();
  auto selected = [] {
    SceneObject* o = EventSystem::currentSelectedGameObject();
    return o != nullptr ? std::string(o->Name()) : std::string("-");
  };
  auto button = [](const char* name) { return SceneObject::Find(name)->GetComponent<Button>(); };
  std::vector<std::string> path;
  auto press = [&](Key key, bool shift = false) {
    EventSystem::KeyDown(key, shift);
    EventSystem::EndFrame();
    path.push_back(selected());
  };
  press(Key::DownArrow);  // nothing selected: the first in reading order
  press(Key::RightArrow);
  press(Key::DownArrow);
  press(Key::DownArrow);  // d to e: down and to the right is still down
  press(Key::DownArrow);  // nothing further down: stays
  press(Key::LeftArrow);  // d is nearer that way than c
  press(Key::UpArrow);
  EXPECT_EQ(path, (std::vector<std::string>{"a", "b", "d", "e", "e", "d", "b"}));

  path.clear();
  for (int i = 0; i < 5; ++i) press(Key::Tab);
  press(Key::Tab, true);
  press(Key::Tab, true);
  EXPECT_EQ(path, (std::vector<std::string>{"c", "d", "e", "a", "b", "a", "e"}));

  // Return and Space press the selected control, once each.
  press(Key::Return);
  press(Key::Space);
  EXPECT_EQ(clicks[4], 2);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2] + clicks[3], 0);

  // Modes: Horizontal ignores up and down, Vertical left and right; None is never
  // moved to; a control that is not interactable is passed over; Explicit goes where it is told.
  path.clear();
  auto from = [&](const char* name) { EventSystem::SetSelectedGameObject(SceneObject::Find(name)); };
  button("d")->SetNavigation(Selectable::Navigation::Horizontal);
  from("d");
  press(Key::UpArrow);
  press(Key::LeftArrow);
  button("c")->SetNavigation(Selectable::Navigation::Vertical);
  press(Key::RightArrow);
  button("a")->SetNavigation(Selectable::Navigation::None);
  press(Key::UpArrow);
  button("a")->SetNavigation(Selectable::Navigation::Automatic);
  button("a")->SetInteractable(false);
  from("c");
  press(Key::UpArrow);
  button("c")->SetNavigation(Selectable::Navigation::Explicit);
  button("c")->SetSelectOn(MoveDirection::Right, button("e"));
  from("c");
  press(Key::RightArrow);
  press(Key::Tab);  // wraps past the control that is not interactable
  EXPECT_EQ(path, (std::vector<std::string>{"d", "c", "c", "b", "b", "e", "b"}));
}

// Something that moves the selection itself on Tab (a page with its own order)
// keeps its choice; the arrows leave an input field that uses left and right.
TEST_F(EventSystemTest, TabYieldsToAMoveInTheSameFrameAndFieldsKeepTheirKeys) {
  int clicks = 0;
  NewButton("top", 270, 800, &clicks);
  NewButton("middle", 270, 600, &clicks);
  NewButton("bottom", 270, 200, &clicks);
  Box("field", 270, 400, 200, 40);
  auto& field = SceneObject::Find("field")->AddComponent<InputField>();
  CanvasUpdate::Update();
  EventSystem::SetSelectedGameObject(SceneObject::Find("top"));
  EventSystem::KeyDown(Key::Tab);
  EventSystem::SetSelectedGameObject(SceneObject::Find("bottom"));  // the page's own move
  EventSystem::EndFrame();
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), SceneObject::Find("bottom"));

  EventSystem::Click(field.gameObject());
  ASSERT_TRUE(field.isFocused());
  EventSystem::KeyDown(Key::LeftArrow);
  EventSystem::KeyDown(Key::Space);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &field.gameObject());
  EventSystem::KeyDown(Key::UpArrow);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), SceneObject::Find("middle"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOn) {
  ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Box("t" + std::to_string(i), 100 + 150 * static_cast<float>(i), 300, 100, 50);
    auto& t = SceneObject::Find("t" + std::to_string(i))->AddComponent<Toggle>();
    t.SetGroup(&group);
    t.onValueChanged().Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  Click(250, 300);
  EXPECT_EQ(log, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
  Click(250, 300);  // the one that is on cannot be clicked off
  EXPECT_TRUE(toggles[1]->isOn());
  toggles[1]->SetIsOn(false);  // nor switched off in code, and nothing changed to tell
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(log.size(), 3u);
  group.SetAllowSwitchOff(true);
  Click(250, 300);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndScrollRectDragsContent) {
  Box("slider", 270, 700, 200, 20);
  auto& slider = SceneObject::Find("slider")->AddComponent<Slider>();
  RectTransform& fill = Testing::NewStretched("fill", SceneObject::Find("slider"));
  slider.SetFillRect(&fill);
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  slider.onValueChanged().Add([&](float v) { values.push_back(v); });
  Click(170 + 200 * 0.26f, 700);
  EXPECT_EQ(slider.value(), 3);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
  slider.SetDirection(Slider::Direction::RightToLeft);
  Click(170 + 200 * 0.26f, 700);
  EXPECT_EQ(slider.value(), 7);
  EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.3f);
  EXPECT_EQ(values, (std::vector<float>{3, 7}));

  // A scroll view 200 high over content 600 high, clamped: a drag moves the content.
  Box("view", 270, 300, 200, 200);
  SceneObject& view = *SceneObject::Find("view");
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  RectTransform& content = TopContent(scroll, 600);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
  int clicks = 0;
  NewButton("item", 270, 350, &clicks, &content.gameObject());
  CanvasUpdate::Update();
  EventSystem::PointerDown({270, 350});
  EventSystem::PointerMove({270, 400});
  EventSystem::PointerMove({270, 450});
  EventSystem::PointerUp({270, 450});
  EXPECT_NEAR(content.anchoredPosition().y, 100, 1e-3f);
  EXPECT_EQ(clicks, 0) << "a drag taken by the scroll view is no click";
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.75f, 1e-4f);
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content.anchoredPosition().y, 400, 1e-3f);
  // A vertical scrollbar follows the position and drives it.
  Box("bar", 400, 300, 20, 200);
  auto& bar = SceneObject::Find("bar")->AddComponent<Scrollbar>();
  bar.SetDirection(Scrollbar::Direction::BottomToTop);
  RectTransform& handle = Testing::NewStretched("handle", SceneObject::Find("bar"));
  bar.SetHandleRect(&handle);
  scroll.SetVerticalScrollbar(&bar);
  EXPECT_NEAR(bar.size(), 200.0f / 600.0f, 1e-4f);
  EXPECT_NEAR(bar.value(), 0.0f, 1e-4f);
  EXPECT_NEAR(handle.anchorMax().y, 1.0f / 3.0f, 1e-4f);
  bar.SetValue(1);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
  EXPECT_NEAR(handle.anchorMin().y, 2.0f / 3.0f, 1e-4f);
  scroll.SetVerticalNormalizedPosition(0);

  // Clamped: dragging past the end stops at the end.
  CanvasUpdate::Update();
  EventSystem::PointerDown({270, 300});
  EventSystem::PointerMove({270, 390});
  EventSystem::PointerMove({270, 500});
  EventSystem::PointerUp({270, 500});
  EXPECT_NEAR(content.anchoredPosition().y, 400, 1e-3f);

  // The wheel scrolls the view under the pointer: a notch up shows what lies above,
  // clamped at the top; a wheel elsewhere leaves it.
  scroll.SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content.anchoredPosition().y, 200, 1e-3f);
  EventSystem::Scroll({270, 300}, {0, 20});
  EXPECT_NEAR(content.anchoredPosition().y, 180, 1e-3f);
  EventSystem::Scroll({270, 300}, {0, -30});
  EXPECT_NEAR(content.anchoredPosition().y, 210, 1e-3f);
  EventSystem::Scroll({30, 30}, {0, 20});
  EXPECT_NEAR(content.anchoredPosition().y, 210, 1e-3f);
  EventSystem::Scroll({270, 300}, {0, 1000});
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);

  // A replaced scrollbar no longer drives the view; the new one does.
  Box("bar2", 450, 300, 20, 200);
  auto& bar2 = SceneObject::Find("bar2")->AddComponent<Scrollbar>();
  scroll.SetVerticalScrollbar(&bar2);
  bar.SetValue(0.5f);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
  bar2.SetValue(0);
  EXPECT_NEAR(content.anchoredPosition().y, 400, 1e-3f);
}

TEST_F(EventSystemTest, ElasticScrollViewSpringsBackAfterADrag) {
  auto clock = std::make_shared<ManualClock>(5.0);
  Time::SetClock(clock);
  Box("view", 270, 300, 200, 200);
  SceneObject& view = *SceneObject::Find("view");
  auto& scroll = view.AddComponent<ScrollRect>();
  EXPECT_EQ(scroll.movementType, ScrollRect::MovementType::Elastic);
  EXPECT_FALSE(scroll.inertia);
  scroll.horizontal = false;
  RectTransform& content = TopContent(scroll, 600);
  std::vector<float> positions;
  scroll.onValueChanged().Add([&](Vector2 p) { positions.push_back(p.y); });
  Engine::Frame();
  // Pulled 80 down past its top edge: elastic lets it follow the pointer...
  CanvasUpdate::Update();
  EventSystem::PointerDown({270, 300});
  EventSystem::PointerMove({270, 250});
  EventSystem::PointerMove({270, 220});
  EventSystem::PointerUp({270, 220});
  EXPECT_NEAR(content.anchoredPosition().y, -80, 1e-3f);
  // ...and, released, it springs back to the edge within a second, never past it.
  float last = -80;
  for (int frame = 0; frame < 30; ++frame) {
    clock->Advance(1.0 / 30.0);
    Engine::Frame();
    const float y = content.anchoredPosition().y;
    EXPECT_GE(y, last) << "frame " << frame;
    EXPECT_LE(y, 1e-3f) << "frame " << frame;
    last = y;
  }
  EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back(), 1.0f, 1e-4f);
  Time::SetClock(nullptr);
}

}  // namespace
}  // namespace Engine::UI
