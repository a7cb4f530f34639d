#include "game/words/GameDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/words/WordSet.h"

namespace {

constexpr const char* kLevel = "GL";
constexpr const char* kWordIndex = "WI";
constexpr const char* kVersion = "VS";
constexpr const char* kPendingReward = "PRW";

}  // namespace

void GameDatabase::Awake() {
  Database::Awake();
  if (GameDatabase* other = Instance(); other != nullptr && other != this) {
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  gameObject().DontDestroyOnLoad();
}

void GameDatabase::OnDestroy() {
  if (Instance() == this) _Instance.Reset();
  Database::OnDestroy();
}

int GameDatabase::GameLevel() { return GetSharedAttributeAsInt(kLevel, 0); }
void GameDatabase::SetGameLevel(int value) { SetSharedAttribute(kLevel, value); }
int GameDatabase::WordIndex() { return GetSharedAttributeAsInt(kWordIndex, -1); }
void GameDatabase::SetWordIndex(int value) { SetSharedAttribute(kWordIndex, value); }

int GameDatabase::PendingReward() { return GetSharedAttributeAsInt(kPendingReward, 0); }
void GameDatabase::SetPendingReward(int gems) { SetSharedAttribute(kPendingReward, gems); }

void GameDatabase::OnLoaded() {
  Database::OnLoaded();
  const int pending = PendingReward();
  if (pending == 0) return;
  // Gems and entry change together: until the next save the stored form still
  // holds both the old balance and the entry, so nothing is counted twice.
  if (pending > 0) AddCurrency(Tarvo::Framework::CurrencyType::Gem, pending);
  SetPendingReward(0);
}

WordSetData::WordPtr GameDatabase::Word() {
  if (WordSetData::WordPtr word = GetWord(WordIndex())) return word;
  return WordSetData::Word::CreateWord(FallbackWord, FallbackWord, 0);
}

void GameDatabase::NextLevel() {
  SetGameLevel(GameLevel() + 1);
  SetWordIndex(WordIndex() + 1);
  CheckWordDatabase();
  // Past the end the queue is built again from every word: the round plays its first one.
  if (WordIndex() < 0) SetWordIndex(0);
}

void GameDatabase::CheckWordDatabase() {
  if (IsCreatingDatabase()) {
    Engine::Log::Warning("The word queue is being built; the check is skipped.");
    return;
  }
  // The position itself must hold a word: the last chunk usually ends before
  // its 500 places do, and a chunk that does not decode holds none.
  const bool stored = GetWord(std::max(WordIndex(), 0)) != nullptr;
  if (stored && GetSharedAttributeAsInt(kVersion, -1) == Version) return;
  if (!stored) SetWordIndex(-1);
  StartRoutine(CreateWordDatabaseCoroutine());
}

Engine::Routine GameDatabase::CreateWordDatabaseCoroutine() {
  // Clears the flag however the build ends: finished, or cut off with the object.
  struct Building {
    explicit Building(std::shared_ptr<bool> flag) : flag(std::move(flag)) { *this->flag = true; }
    ~Building() { *flag = false; }
    std::shared_ptr<bool> flag;
  } building(_IsCreatingDatabase);
  std::vector<const WordSet*> lists{&WordSet4::Instance(), &WordSet5::Instance()};
  co_await _Queue.Build(WordIndex(), std::move(lists));
  SetSharedAttribute(kVersion, Version);
}

void GameDatabase::DefaultSaveData(Tarvo::Framework::SaveDatabase& save) {
  Database::DefaultSaveData(save);
  auto gems = std::make_shared<Tarvo::Framework::SaveDatabase::CurrencyData>();
  gems->Type = Tarvo::Framework::CurrencyType::Gem;
  gems->Count = DefaultGem;
  save.Currencies = {gems};
}

void DisableByLevel::OnEnable() {
  GameDatabase* db = GameDatabase::Instance();
  const int level = db ? db->GameLevel() : 0;
  if (Engine::SceneObject* target = Target.Get()) target->SetActive(level >= MinLevel);
}
