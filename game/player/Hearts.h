// The lives: a round costs one heart.
//   Hearts        the refill counter of the game database (5 hearts, one more
//                 every 10 minutes, all of them for 100 gems); lives on a direct
//                 child of the database object. Instance is the last created one,
//                 empty once its object is gone.
//   HeartWatch    polls the count at start and every frame and raises Changed
//                 with the new count; it starts from 0, so a count of 0 at start
//                 raises nothing. Nothing without Hearts.
//   HeartsUI      the count in Persian digits, refreshed on every change and
//                 enable (needs a HeartWatch on its object).
// Unset texts and buttons set in the editor are skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "savegame/Dogtags.h"

namespace Engine::UI {
class Text;
}  // namespace Engine::UI

class Hearts : public Tarvo::Framework::Dogtags {
 public:
  static constexpr int MaxHearts = 5;
  static constexpr int RefillMinutes = 10;
  static constexpr int RefillAllGems = 100;

  static Hearts* Instance() { return _Instance.Get(); }

  Tarvo::Framework::Price RefillAllPrice() override;
  int RefillDuration() override { return RefillMinutes; }
  int Max() override { return MaxHearts; }

  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Hearts> _Instance;
};

class HeartWatch : public Engine::Component {
 public:
  Engine::Event<int> Changed;

  void Check();
  int LastCount() const { return _Count; }

 protected:
  void Start() override;
  void Update() override;
  virtual void OnChanged();

 private:
  int _Count = 0;
};

class HeartsUI : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::UI::Text> Count;

  void UpdateUI();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnChanged(int count) { UpdateUI(); }
  Engine::Ref<HeartWatch> _Watch;
};
