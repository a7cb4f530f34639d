// CurrencyText: the balance of one currency of the game database, following every
// change of that currency as it happens. Without a text component it keeps Count
// and shows nothing; without a database Count is 0.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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
