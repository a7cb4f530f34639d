// GlobalSettings: the game's application root. The root that becomes
// Global::Instance loads the user settings from the plain preference entry
// "KEY_SETTINGS" and asks for Persian, on every start; a duplicate root asks
// nothing. It carries the game's economy (win reward, answer cost, retry cost,
// hint costs, set in the editor) and gives the user settings the game's
// defaults (MySettings).
//
// GetCost of a hint without an entry logs a warning and is 0 (the hint is
// free); of two entries of one type the first counts.
#pragma once

#include <memory>
#include <vector>

#include "core/Global.h"
#include "core/settings/Settings.h"
#include "game/round/HintType.h"

class GlobalSettings : public Tarvo::Framework::Global {
 public:
  struct HintCost {
    HintType Type = HintType::ShowLetter;
    int Cost = 0;
  };

  // The user settings with the game's audio and quality defaults.
  class MySettings : public Tarvo::Framework::Settings {
   public:
    void SetDefaultAudioSettings() override;
    void SetDefaultQualitySettings() override;
  };

  // Set in the editor.
  int WinReward = 10;
  int AnswerCost = 4;
  int RetryCost = 5;
  std::vector<HintCost> HintCosts;

  // Global::Instance as the game's root; null without one. InvalidOperationException
  // when the root is some other Global.
  static GlobalSettings* MyInstance();

  int GetCost(HintType type) const;
  // Writes the user settings into "KEY_SETTINGS" when they changed; clears their flags always.
  void SaveSettings();
  // Shader level and frame rate from the root's quality level; nothing without a root.
  static void ApplyQuality();
  std::unique_ptr<Tarvo::Framework::Settings> CreateSettings() override;

 protected:
  void Awake() override;
};
