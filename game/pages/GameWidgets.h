// Small components placed on many of the game's screens.
//   CurrencyText   the balance of one currency of the game database, following
//                  every change of that currency as it happens. Without a text
//                  component it keeps Count and shows nothing; without a
//                  database Count is 0.
//   LevelText      the level "GL" in Persian digits when enabled; empty at level 0.
//   SoundButton    mutes or unmutes everything (the master volume) and shows On
//                  above a master volume of 0.01, else Off. Without the game's
//                  settings root it shows Off and toggles nothing.
//   TextSync       one text written into several text components.
//   GetGemButton   adds 100 gems.
//   RandomActive   switches Target on after each random pause drawn from Interval;
//                  the target hides itself again.
// Texts set in the editor may be unset: they are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/values/MinMax.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "savegame/Price.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework {
class Database;
}

class GameDatabase;

class CurrencyText : public Engine::Component {
 public:
  // Set in the editor.
  Tarvo::Framework::CurrencyType Currency = Tarvo::Framework::CurrencyType::Gem;

  std::uint32_t Count() const { return _Count; }
  void UpdateText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCurrencyChanged(Tarvo::Framework::Database& database, Tarvo::Framework::CurrencyType type);

  std::uint32_t _Count = 0;
  Engine::Ref<Engine::UI::Text> _Text;
  Engine::Ref<GameDatabase> _Database;  // the one subscribed to
};

class LevelText : public Engine::Component {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

class SoundButton : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> On;
  Engine::Ref<Engine::SceneObject> Off;

  // Bound to the button: 0 above a master volume of 0.1, else 1, written at once.
  void ToggleSound();
  void RefreshImage();

 protected:
  void Start() override;
};

class TextSync : public Engine::Component {
 public:
  // Set in the editor.
  std::vector<Engine::Ref<Engine::UI::Text>> Texts;

  const std::string& Text() const { return _Text; }
  // Stores the text and writes it into every component of Texts, in order.
  void SetText(std::string text);

 private:
  std::string _Text;
};

class GetGemButton : public Engine::Component {
 public:
  static constexpr int Gems = 100;
  // Nothing without a game database.
  void Click();
};

class RandomActive : public Engine::Component {
 public:
  // Set in the editor.
  Tarvo::Framework::MinMax Interval{2.0f, 5.0f};
  Engine::Ref<Engine::SceneObject> Target;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Tarvo::Framework::TimeWatch _TW;
};
