// What the page and dialog builders share: the frame of a page or dialog (its
// object, canvas group, fading in and out animations and background) and the
// header pieces (back button, balances). Internal to game/content.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentComponents.h"
#include "game/content/ContentKit.h"
#include "game/pages/UIDialog.h"
#include "game/pages/UIPage.h"

namespace Engine::UI {
class Text;
}
namespace Tarvo::Framework::UI {
class BasePage;
}

namespace Content {

// Gives an in/out page or dialog (UIPage, UIDialog and their kin) short fades.
template <class T>
void AddFades(T& page, Engine::UI::CanvasGroup& group, float seconds = 0.25f) {
  page.InDelay = seconds;
  page.OutDelay = seconds;
  Engine::SceneObject& root = page.gameObject();
  Engine::UI::RectTransform& in = Element("InAnim", root);
  auto& fadeIn = in.gameObject().AddComponent<GroupFade>();
  fadeIn.Group = &group;
  fadeIn.Duration = seconds;
  Engine::UI::RectTransform& out = Element("OutAnim", root);
  auto& fadeOut = out.gameObject().AddComponent<GroupFade>();
  fadeOut.Group = &group;
  fadeOut.From = 1;
  fadeOut.To = 0;
  fadeOut.Duration = seconds;
  page.InAnim = &in.gameObject();
  page.OutAnim = &out.gameObject();
}

// A full-screen page of component T under parent, with its background.
template <class T>
T& MakePage(Engine::UI::RectTransform& parent, const std::string& name) {
  Engine::UI::RectTransform& rt = Element(name, parent);
  auto& group = rt.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  rt.gameObject().AddComponent<Engine::UI::Image>().SetColor(kPageColor);
  T& page = rt.gameObject().template AddComponent<T>();
  if constexpr (requires { page.InAnim; page.InDelay; }) AddFades(page, group);
  return page;
}

// A dialog of component T: a centred card of `size` (the stack dims what is under it).
template <class T>
T& MakeDialog(Engine::UI::RectTransform& parent, const std::string& name, Engine::Vector2 size,
              Engine::UI::RectTransform** card) {
  Engine::UI::RectTransform& rt = Element(name, parent);
  auto& group = rt.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  T& dialog = rt.gameObject().template AddComponent<T>();
  if constexpr (requires { dialog.InAnim; }) {
    AddFades(dialog, group, 0.2f);
  } else {
    dialog.InDelay = dialog.OutDelay = 0.2f;
  }
  Engine::UI::RectTransform& c = Element("Card", rt);
  Box(c, {0.5f, 0.5f}, size);
  Panel(c, Hex(0xF4F6FA));
  c.gameObject().AddComponent<PopIn>().From = {0.85f, 0.85f, 1};
  *card = &c;
  return dialog;
}

// The header band at the top of a page (77 px, about 8 % of the height).
Engine::UI::RectTransform& Header(Engine::UI::RectTransform& page);
// A back button at the header's right end that asks the page to go back.
void BackButton(Engine::UI::RectTransform& header, Tarvo::Framework::UI::BasePage& page);
// The gem balance with its icon, centred at x (fraction of the header's width).
void GemBalance(Engine::UI::RectTransform& header, float x);
// The heart count with its icon, centred at x.
void HeartBalance(Engine::UI::RectTransform& header, float x);
// A page title in the header.
Engine::UI::Text& Title(Engine::UI::RectTransform& header, const std::string& key);

}  // namespace Content
