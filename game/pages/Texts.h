// Texts: the game's text keys, one read-only property per key, each the text of
// its key in the first text dictionary of the selected language (an empty text
// when the key is missing). The keys are used exactly as spelled here, case
// included ("TITLE_PLayer"); format keys keep their {0} for the caller.
#pragma once

#include <span>
#include <string>
#include <string_view>

// X(key) for every key, in the game's own order.
#define WG_TEXT_KEYS(X)                                                                               \
  X(BTN_ComingSoon) X(BTN_DoubleGem) X(BTN_Help) X(BTN_NewWord) X(BTN_No) X(BTN_NoThanks)             \
  X(BTN_PlayOnline) X(BTN_Sound) X(BTN_StartGame) X(BTN_Store) X(BTN_Thanks) X(BTN_WatchAd) X(BTN_Yes) \
  X(HELP_1) X(HELP_2) X(HELP_3) X(HELP_4) X(HELP_5) X(HELP_6) X(HELP_Title)                           \
  X(HINT_KeyboardFilter) X(HINT_ShowLetter) X(HINT_Undo)                                              \
  X(MSG_AYWToStore) X(MSG_Forfeit) X(MSG_OneMoreTry) X(MSG_Quit) X(RemoveAd)                          \
  X(RESULT_BTN_Continue) X(RESULT_BTN_GetReward) X(RESULT_Lose) X(RESULT_TITLE_Rewards) X(RESULT_Won)  \
  X(RESULT_You) X(TITLE_Forfeit) X(TITLE_LowGem) X(TITLE_NotDoneYet) X(TITLE_TransactionSuccess)        \
  X(TITLE_WhatWasAnswer) X(TXT_Or) X(WordIsInvalid) X(TXT_LevelFormat) X(BTN_SaveAndQuit)               \
  X(BTN_Statistics) X(TITLE_Statistics) X(TITLE_Guess_Distribution) X(TITLE_PLayer) X(TITLE_WinPercent) \
  X(TITLE_CurrentStreak) X(TITLE_MaxStreak) X(BTN_Share)

class Texts {
 public:
#define WG_TEXT_KEY_NAME(key) static constexpr const char* key##_Key = #key;
  WG_TEXT_KEYS(WG_TEXT_KEY_NAME)
#undef WG_TEXT_KEY_NAME

#define WG_TEXT_PROPERTY(key) static std::string key() { return Get(key##_Key); }
  WG_TEXT_KEYS(WG_TEXT_PROPERTY)
#undef WG_TEXT_PROPERTY

  // Every key, in the order above.
  static std::span<const std::string_view> Keys();

 private:
  static std::string Get(std::string_view key);
};
