#include "ui/pages/MenuManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/helpers/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/BlockScreen.h"
#include "ui/pages/Dialog.h"

namespace Tarvo::Framework::UI {

namespace {

void SetFullScreen(Engine::UI::RectTransform& rt) {
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  rt.SetPivot({0.5f, 0.5f});
}

template <class T>
T* TopOf(const std::vector<Engine::Ref<T>>& stack) {
  return stack.empty() ? nullptr : stack.back().Get();
}

template <class T>
bool Holds(const std::vector<Engine::Ref<T>>& stack, const T* item) {
  return item != nullptr && std::any_of(stack.begin(), stack.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; });
}

template <class T>
std::string StackText(const std::vector<Engine::Ref<T>>& stack) {
  std::string text;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (T* page = it->Get()) text += page->gameObject().Name() + "/";
  }
  return text;
}

std::string Fill3(std::string format, const std::string& a, const std::string& b, const std::string& c) {
  const std::string args[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const std::string key = "{" + std::to_string(i) + "}";
    if (const auto at = format.find(key); at != std::string::npos) format.replace(at, key.size(), args[i]);
  }
  return format;
}

}  // namespace

// ---- start-up -------------------------------------------------------------

void MenuManager::Awake() {
  DynamicBehaviour::Awake();
  for (BasePage* page : gameObject().GetComponentsInChildren<BasePage>()) page->gameObject().SetActive(false);
  if (DialogBlockScreen != nullptr && !DialogBlockScreen->gameObject().IsChildOf(gameObject())) {
    Engine::Log::Error("DialogBlockScreen must be child of MenuManager");
  }
  _Pages = CreateChild("Pages");
  if (DialogBlockScreen != nullptr) DialogBlockScreen->gameObject().SetAsLastSibling();
  _Dialogs = CreateChild("Dialogs");
  if (_Dialogs) _Dialogs->gameObject().SetAsLastSibling();
  _PageStack.clear();
  _DialogStack.clear();
  _Actions.clear();
  if (DialogBlockScreen != nullptr) DialogBlockScreen->Unblock();
}

Engine::UI::RectTransform* MenuManager::GetRoot() {
  if (GetComponent<Engine::UI::Canvas>() == nullptr) {
    if (auto* canvas = gameObject().GetComponentInChildren<Engine::UI::Canvas>(true)) {
      return Engine::UI::RectTransform::Of(canvas->gameObject());
    }
  }
  return Engine::UI::RectTransform::Of(gameObject());
}

Engine::UI::RectTransform* MenuManager::CreateChild(const std::string& name) {
  if (Root == nullptr) Root = GetRoot();
  if (Root == nullptr) {
    Engine::Log::Error("MenuManager needs a RectTransform");
    return nullptr;
  }
  auto object = Engine::SceneObject::Create(name, &Root->gameObject());
  auto& rt = object->AddComponent<Engine::UI::RectTransform>();
  Utility::ClearOffsetToParent(*object);
  rt.SetLocalScale({1, 1, 1});
  SetFullScreen(rt);
  return &rt;
}

// ---- requests ---------------------------------------------------------------

void MenuManager::Show(BasePage* page) {
  if (page == nullptr) return;
  _Actions.push_back({Engine::Ref<BasePage>(page), true});
  DoAction();
}

void MenuManager::Back(BasePage* requester) {
  _Actions.push_back({Engine::Ref<BasePage>(requester), false});
  DoAction();
}

void MenuManager::Back() {
  BasePage* top = TopDialog();
  if (top == nullptr) top = TopPage();
  Back(top);
}

void MenuManager::DoAction() {
  if (_IsBusy) return;
  if (_Actions.empty()) {
    _DelayEnable = Delay > 0;
    return;
  }
  _Current = std::move(_Actions.front());
  _Actions.pop_front();
  _IsBusy = true;
  if (!StartRoutine(RunAction())) _IsBusy = false;
}

void MenuManager::Update() {
  DynamicBehaviour::Update();
  DoAction();
}

void MenuManager::OnDisable() {
  DynamicBehaviour::OnDisable();
  // Switching the object off ends the running request's routine; without this the
  // manager would stay busy for good when it comes back.
  _IsBusy = false;
}

bool MenuManager::NextIsShowOf(bool dialog) const {
  if (_Actions.empty() || !_Actions.front().Show) return false;
  BasePage* page = _Actions.front().Page.Get();
  if (dialog) return dynamic_cast<Dialog*>(page) != nullptr;
  return dynamic_cast<MenuPage*>(page) != nullptr;
}

// ---- the three routines ---------------------------------------------------------

// The request being carried out is in _Current (one at a time), so the routines
// take no arguments: g++ 12 mishandles class-type temporaries passed to a
// coroutine inside a co_await expression.
Engine::Routine MenuManager::RunAction() {
  _IsBusy = true;
  EnableTransparentBlockScreen();
  if (_DelayEnable) {
    Engine::WaitForSecondsRealtime delay(Delay);
    co_await delay;
  }
  _DelayEnable = false;
  if (!_Current.Show) {
    co_await BackRoutine();
  } else if (dynamic_cast<Dialog*>(_Current.Page.Get()) != nullptr) {
    co_await ShowDialogRoutine();
  } else if (dynamic_cast<MenuPage*>(_Current.Page.Get()) != nullptr) {
    co_await ShowPageRoutine();
  }
  _Current = {};
  DisableTransparentBlockScreen();
  _IsBusy = false;
}

namespace {

// Tests at once, then once a frame; a page destroyed meanwhile is not busy.
Engine::WaitWhile NotBusy(Engine::Ref<BasePage> page) {
  return Engine::WaitWhile([page] {
    BasePage* p = page.Get();
    return p != nullptr && p->IsBusy();
  });
}

}  // namespace

Engine::Routine MenuManager::ShowPageRoutine() {
  Prune();
  Engine::Ref<MenuPage> target = _Current.Page.As<MenuPage>();
  MenuPage* page = target.Get();
  if (page == nullptr || TopOf(_PageStack) == page) co_return;
  if (Dialog* dialog = TopOf(_DialogStack)) {
    Engine::Log::Error(Fill3("can not show a page({0}) when showing a dialog({1}).(page stack: {2})", page->gameObject().Name(),
                             dialog->gameObject().Name(), StackText(_PageStack)));
    co_return;
  }
  if (Holds(_PageStack, static_cast<const MenuPage*>(page))) co_return;
  if (MenuPage* top = TopOf(_PageStack); top != nullptr && !top->AllowHideBy(page)) co_return;

  if (!_DisableHide) {
    while (!_PageStack.empty()) {
      Engine::Ref<MenuPage> top = _PageStack.back();
      if (!top || top->Hideable || !top->AllowBack()) break;
      _PageStack.pop_back();
      top->Hide(false, false);
      auto wait = NotBusy(top);
      co_await wait;
    }
    Prune();
    if (!_PageStack.empty() && _PageStack.back()->IsVisible()) {
      Engine::Ref<MenuPage> top = _PageStack.back();
      auto before = NotBusy(top);
      co_await before;
      if (top) top->Hide(true, false);
      auto after = NotBusy(top);
      co_await after;
    }
  }
  _DisableHide = false;
  page = target.Get();
  if (page == nullptr) co_return;
  _PageStack.push_back(target);
  if (_Pages) page->gameObject().SetParent(&_Pages->gameObject(), false);
  page->gameObject().SetAsLastSibling();
  page->Show(false);
  auto shown = NotBusy(target);
  co_await shown;
}

Engine::Routine MenuManager::ShowDialogRoutine() {
  Prune();
  Engine::Ref<Dialog> target = _Current.Page.As<Dialog>();
  Dialog* dialog = target.Get();
  if (dialog == nullptr) co_return;
  const auto alreadyStacked = [&] {
    Engine::Log::Error(Fill3("This page({0}) is already in stack.(page stack: {1}, dialog stack: {2})", dialog->gameObject().Name(),
                             StackText(_PageStack), StackText(_DialogStack)));
  };
  if (TopOf(_DialogStack) == dialog) {
    alreadyStacked();
    co_return;
  }
  BasePage* top = TopOf(_DialogStack);
  if (top == nullptr) top = TopOf(_PageStack);
  if (top != nullptr && !top->AllowHideBy(dialog)) co_return;
  if (Holds(_DialogStack, static_cast<const Dialog*>(dialog))) {
    alreadyStacked();
    co_return;
  }
  if (!_DisableHide && top != nullptr) {
    Engine::Ref<BasePage> covered(top);
    auto before = NotBusy(covered);
    co_await before;
    if (covered) covered->Hide(true, true);
    auto after = NotBusy(covered);
    co_await after;
  }
  _DisableHide = false;
  dialog = target.Get();
  if (dialog == nullptr) co_return;
  _DialogStack.push_back(target);
  if (_Dialogs) dialog->gameObject().SetParent(&_Dialogs->gameObject(), false);
  dialog->gameObject().SetAsLastSibling();
  if (DialogBlockScreen != nullptr) DialogBlockScreen->Block();
  dialog->Show(false);
  auto shown = NotBusy(target);
  co_await shown;
}

Engine::Routine MenuManager::BackRoutine() {
  Prune();
  const Engine::Ref<BasePage> requester = _Current.Page;
  Engine::Ref<BasePage> top;
  if (!_DialogStack.empty()) {
    top = _DialogStack.back();
  } else if (!_PageStack.empty()) {
    top = _PageStack.back();
  }
  if (_NeverEmpty && _PageStack.size() == 1 && _DialogStack.empty()) {
    top.Reset();
    OnExit();
  }
  const bool refused = !top || (requester.Get() != nullptr && requester.Get() != top.Get()) || !top->AllowBack();
  if (!refused) {
    if (!_DialogStack.empty()) {
      _DialogStack.pop_back();
    } else {
      _PageStack.pop_back();
    }
    auto before = NotBusy(top);
    co_await before;
    if (top) top->Hide(false, false);
    auto after = NotBusy(top);
    co_await after;
    Prune();
    if (_DialogStack.empty() && _PageStack.empty()) {
      OnExit();
    } else if (_DialogStack.empty()) {
      if (NextIsShowOf(false)) {
        _DisableHide = true;
      } else {
        _PageStack.back()->Show(true);
      }
    } else if (NextIsShowOf(true)) {
      _DisableHide = true;
    } else {
      _DialogStack.back()->Show(true);
    }
  }
  if (DialogBlockScreen != nullptr) {
    Prune();
    if (_DialogStack.empty()) {
      DialogBlockScreen->Unblock();
    } else {
      DialogBlockScreen->Block();
    }
  }
}

void MenuManager::OnExit() { Exit.Raise(this, Engine::EventArgs::Empty); }

// ---- queries ----------------------------------------------------------------

void MenuManager::Prune() const {
  const auto empty = [](const auto& r) { return r.Get() == nullptr; };
  std::erase_if(_PageStack, empty);
  std::erase_if(_DialogStack, empty);
}

MenuPage* MenuManager::TopPage() const {
  Prune();
  return TopOf(_PageStack);
}

Dialog* MenuManager::TopDialog() const {
  Prune();
  return TopOf(_DialogStack);
}

int MenuManager::PageStackCount() const {
  Prune();
  return static_cast<int>(_PageStack.size());
}

int MenuManager::DialogStackCount() const {
  Prune();
  return static_cast<int>(_DialogStack.size());
}

bool MenuManager::IsInStack(const MenuPage* page) const { return Holds(_PageStack, page); }
bool MenuManager::IsInStack(const Dialog* page) const { return Holds(_DialogStack, page); }

std::string MenuManager::GetStackString(const std::vector<Engine::Ref<MenuPage>>& stack) { return StackText(stack); }
std::string MenuManager::GetStackString(const std::vector<Engine::Ref<Dialog>>& stack) { return StackText(stack); }

void MenuManager::IsolateTopPage() {
  Prune();
  const std::size_t count = _PageStack.size();
  _States.assign(count > 0 ? count - 1 : 0, false);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    Engine::SceneObject& object = _PageStack[i]->gameObject();
    _States[i] = object.ActiveSelf();
    object.SetActive(false);
  }
}

void MenuManager::RestorePageStates() {
  Prune();
  const std::size_t n = std::min(_PageStack.size(), _States.size());
  for (std::size_t i = 0; i < n; ++i) _PageStack[i]->gameObject().SetActive(_States[i]);
}

// ---- the transparent blocker ----------------------------------------------------------

Engine::SceneObject* MenuManager::TransparentBlockScreen() {
  if (Engine::SceneObject* existing = _TransparentBlockScreen.Get()) return existing;
  auto object = Engine::SceneObject::Create("TransparentBlockScreen", _Pages ? &_Pages->gameObject() : &gameObject());
  object->AddComponent<Engine::UI::RectTransform>();
  auto& image = object->AddComponent<Engine::UI::Image>();
  auto texture = std::make_shared<Engine::UI::Texture>(4, 4);
  image.SetSprite(Engine::UI::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}));
  image.SetType(Engine::UI::Image::Type::Simple);
  image.SetColor(Engine::Color(1, 1, 1, 0));
  _TransparentBlockScreen = object.Get();
  return object.Get();
}

void MenuManager::EnableTransparentBlockScreen() {
  Engine::SceneObject* blocker = TransparentBlockScreen();
  blocker->SetActive(true);
  if (_Pages && blocker->Parent() != &_Pages->gameObject()) blocker->SetParent(&_Pages->gameObject(), false);
  blocker->SetAsLastSibling();
  if (auto* rt = Engine::UI::RectTransform::Of(*blocker)) {
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
  }
}

void MenuManager::DisableTransparentBlockScreen() {
  if (Engine::SceneObject* blocker = _TransparentBlockScreen.Get()) blocker->SetActive(false);
}

void MenuManager::EnableTransparentBlockScreen(float duration) {
  if (Engine::SceneObject* blocker = _TransparentBlockScreen.Get(); blocker != nullptr && blocker->ActiveSelf()) return;
  StartRoutine(TransparentFor(duration));
}

Engine::Routine MenuManager::TransparentFor(float duration) {
  EnableTransparentBlockScreen();
  Engine::WaitForSeconds wait(duration);
  co_await wait;
  DisableTransparentBlockScreen();
}

}  // namespace Tarvo::Framework::UI
