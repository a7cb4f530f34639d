// SaveGame: the game's save game. Its profiles are MyProfile (carrying the
// player's UserData), its database is GameDatabase::Instance, and its save key
// is the GameSecrets setting "GS_SECRET" of the settings asset, read at every
// use (an empty one is reported at every read, never the key itself; with it
// the base writes nothing, so a save under the real key is never replaced by
// one the configured game cannot read). After a
// cloud profile took over it reloads the scene "Reload" so every page is
// rebuilt, unless that scene is already the active one.
//
// LastState is the saved round (Prefs' entry "GAMESS"): null when the entry is
// empty, or when it does not read (the error is logged and the entry is kept).
// One stored text is parsed once, however many ask: each gets its own copy, and
// a damaged entry is logged once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/round/GameState.h"
#include "savegame/SaveGame.h"

class MyProfile;

class SaveGame : public Tarvo::Framework::IO::SaveGame {
 public:
  static constexpr const char* ReloadSceneName = "Reload";

  // The running save game as the game's; null when there is none or it is another class.
  static ::SaveGame* MyInstance();
  // The active profile of the running save game; null when there is none.
  static MyProfile* My();

  static std::shared_ptr<GameState> LastState();
  // Null writes the empty entry.
  static void SetLastState(const std::shared_ptr<GameState>& state);

  std::shared_ptr<Tarvo::Framework::IO::Profile> CreateProfile() override;

  // Tests: forgets the text last read.
  static void ResetForTests() { _LastRead.reset(); }

 protected:
  std::string SaveSecretKey() const override;
  Tarvo::Framework::Database* Database() const override;
  void ReloadUI() override;

 private:
  struct ReadRound {
    std::string Text;
    std::shared_ptr<const GameState> State;  // null: the text does not read
  };
  static inline std::optional<ReadRound> _LastRead;
};
