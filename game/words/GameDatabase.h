// GameDatabase: the game's entity database. Its own shared attributes keep the
// level "GL" (rounds started, default 0), the queue position "WI" (the word of
// the current or last round, -1 before the first) and "VS" (the word-list
// Version the stored queue was built from, -1 for none); a new save starts
// with DefaultGem gems and no other currency. It owns the word queue
// (WordQueue) and rebuilds it, as a routine of this component, when the
// stored queue is missing, from another Version, or has no word at the
// position: a round that runs past the last word starts a new queue of every
// answer at its position 0, so no word comes back before all were played.
//
// The first instance is Instance and survives scene loads; a later one
// destroys its own object. Instance is empty once its object is destroyed.
//
// A rebuild records "VS" only when it has stored the new queue, so a build cut
// short is done again; CheckWordDatabase refuses (with a warning) while a
// build runs, and IsCreatingDatabase is false again once the build ends in
// any way.
//
// "PRW" holds the gems of a won round that the result page has not counted in
// yet; a load credits them to the gem balance and clears the entry, so a game
// killed during the count-up loses nothing.
//
// DisableByLevel shows its Target only from MinLevel on (checked on enable).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/words/WordQueue.h"
#include "game/words/WordRecords.h"
#include "savegame/Database.h"

class GameDatabase : public Tarvo::Framework::Database {
 public:
  static constexpr int MAXWORDINGROUP = WordQueue::MAXWORDINGROUP;
  // The round's word when the queue has none at the position.
  static constexpr const char* FallbackWord = "\u0645\u0647\u0646\u062F\u0633";  // مهندس

  // Set in the editor.
  int Version = 0;
  std::uint32_t DefaultGem = 100;

  static GameDatabase* Instance() { return _Instance.Get(); }

  // The database's own shared attributes beside the by-entity-id forms.
  using Tarvo::Framework::Database::GetSharedAttributeAsInt;
  using Tarvo::Framework::Database::SetSharedAttribute;
  using Tarvo::Framework::Entity::GetSharedAttributeAsInt;
  using Tarvo::Framework::Entity::SetSharedAttribute;

  int GameLevel();
  void SetGameLevel(int value);
  int WordIndex();
  void SetWordIndex(int value);
  int PendingReward();
  void SetPendingReward(int gems);
  bool IsCreatingDatabase() const { return *_IsCreatingDatabase; }
  void SetIsCreatingDatabase(bool value) { *_IsCreatingDatabase = value; }

  // The word at "WI", or a new fallback word (difficulty 0); never null.
  WordSetData::WordPtr Word();
  WordSetData::WordPtr GetWord(int index) { return _Queue.GetWord(index); }
  static std::string GetWordsKey(int id) { return WordQueue::GetWordsKey(id); }
  const std::shared_ptr<WordSetData>& ActiveWords() const { return _Queue.ActiveWords(); }

  // One more round started: "GL" and "WI" up by one, then the queue checked;
  // past the queue's end "WI" is 0 of the queue being built.
  void NextLevel();
  void CheckWordDatabase();
  Engine::Routine CreateWordDatabaseCoroutine();
  static bool ExistAndRemove(std::vector<WordSetData::WordPtr>& preWords, const WordSetData::Word& word) {
    return WordQueue::ExistAndRemove(preWords, word);
  }

  void DefaultSaveData(Tarvo::Framework::SaveDatabase& save) override;
  void OnLoaded() override;

  // Tests: forgets the instance.
  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<GameDatabase> _Instance;
  // Shared with a running build, which clears it when its frame ends, even
  // when that happens as this component is torn down.
  std::shared_ptr<bool> _IsCreatingDatabase = std::make_shared<bool>(false);
  WordQueue _Queue;
};

class DisableByLevel : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> Target;
  int MinLevel = 5;

 protected:
  void OnEnable() override;
};
