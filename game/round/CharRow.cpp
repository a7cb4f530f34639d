/*
 * Keeps a row's blocks in index order and turns a guess into states in two steps: Colour computes
 * them and CalcSubmit stores them in _SubmitStates, from where either the timed reveal or
 * SubmitFast passes them to the blocks. SetCount has to run first, as it creates the blocks that
 * the other methods walk over. The letters live in the blocks themselves, so reading or colouring
 * the row collects them afresh through GetChar.
 */
#include "game/round/CharRow.h"

#include <algorithm>
#include <cstddef>

#include "base/helpers/Utility.h"
#include "core/audio/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "game/round/Keyboard.h"
#include "ui/layout/FitLayoutGroups.h"
#include "text/Utf.h"

namespace {

constexpr const char* kRevealSound = "Popup3";

void PlayRevealSound() { Tarvo::Framework::Audio::SoundManager::PlaySound(kRevealSound); }

}  // namespace

std::vector<KeyState> CharRow::Colour(std::span<const PersianChar> guess, std::span<const PersianChar> target) {
  const std::size_t n = guess.size();
  std::vector<KeyState> states(n, KeyState::NotExist);
  // The first pass is only provisional: it marks a misplaced letter Exist however many copies the
  // guess has, and the second pass takes the surplus back.
  for (std::size_t i = 0; i < n; ++i) {
    if (i < target.size() && guess[i] == target[i]) {
      states[i] = KeyState::ExistAndCorrect;
    } else if (Exist(target, guess[i])) {
      states[i] = KeyState::Exist;
    }
  }
  // Copies of a letter beyond those the target holds are not "elsewhere": the
  // exact matches use theirs first, then misplaced copies from left to right.
  for (std::size_t i = 0; i < n; ++i) {
    if (states[i] != KeyState::Exist) continue;
    const PersianChar a = guess[i];
    const auto j = std::count(target.begin(), target.end(), a);
    std::ptrdiff_t k = 0;
    // Exact matches are counted over the whole guess, also to the right of i. For target ABCA and
    // guess AAAA the first pass gives c e e c; j is 2 and k is 2, so both middle copies drop to
    // NotExist.
    for (std::size_t b = 0; b < n; ++b) k += guess[b] == a && states[b] == KeyState::ExistAndCorrect;
    if (k >= j) {
      states[i] = KeyState::NotExist;
      continue;
    }
    // Copies to the left are already settled, so those still Exist have used up a copy. For target
    // AABC and guess AXAA, j is 2 and k is 1: at index 2, l is 0 and the A stays; at index 3, l is
    // 1, the sum reaches 2 and the A drops.
    std::ptrdiff_t l = 0;
    for (std::size_t b = 0; b < i; ++b) l += guess[b] == a && states[b] == KeyState::Exist;
    if (l + k >= j) states[i] = KeyState::NotExist;
  }
  return states;
}

bool CharRow::Exist(std::span<const PersianChar> target, PersianChar c) {
  return std::find(target.begin(), target.end(), c) != target.end();
}

Engine::UI::Image* CharRow::Background() {
  if (!_Background) _Background = GetComponent<Engine::UI::Image>();
  return _Background.Get();
}

CharBlock* CharRow::Block(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _Blocks[static_cast<std::size_t>(index)].Get();
}

std::vector<PersianChar> CharRow::Letters() const {
  std::vector<PersianChar> letters;
  letters.reserve(_Blocks.size());
  for (int i = 0; i < Count(); ++i) letters.push_back(GetChar(i));
  return letters;
}

void CharRow::SetCount(int count) {
  count = std::max(count, 0);
  // Cleared before Content is checked, so a row without Content ends with a count of zero rather
  // than with stale blocks.
  _Blocks.clear();
  Engine::Transform* content = Content.Get();
  if (content == nullptr) return;
  if (!_Grid) _Grid = content->GetComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
  // A grid of no columns is refused by the layout; an empty row keeps one.
  if (Tarvo::Framework::UI::GridFitLayoutGroup* grid = _Grid.Get()) grid->Columns = std::max(count, 1);
  Tarvo::Framework::Utility::DestroyChildren(content->gameObject());
  for (int i = 0; i < count; ++i) {
    Engine::Ref<Engine::SceneObject> made = Engine::Templates::Instantiate(BlockPrefab, &content->gameObject());
    Engine::SceneObject* object = made.Get();
    CharBlock* block = object ? object->GetComponent<CharBlock>() : nullptr;
    // A failed instantiation still takes a slot, which keeps the index of a block equal to its
    // letter's position in the word.
    _Blocks.emplace_back(block);
    if (block == nullptr) continue;
    block->SetChar(PersianChar::None);
    block->RefreshUI();
  }
}

PersianChar CharRow::GetChar(int index) const {
  const CharBlock* block = Block(index);
  return block ? block->Char() : PersianChar::None;
}

KeyState CharRow::GetState(int index) const {
  const CharBlock* block = Block(index);
  return block ? block->State() : KeyState::Normal;
}

void CharRow::SetChar(int index, PersianChar c, KeyState state) {
  if (CharBlock* block = Block(index)) block->SetState(state, c);
}

void CharRow::ResetBlocks() {
  for (int i = 0; i < Count(); ++i) {
    if (CharBlock* block = Block(i)) block->ResetState();
  }
}

void CharRow::UpdateFromKeyboard(const Keyboard& keyboard) {
  for (int i = 0; i < Count(); ++i) {
    if (CharBlock* block = Block(i)) block->SetChar(keyboard.GetChar(i));
  }
}

void CharRow::UpdateFromString(std::string_view word) {
  const std::vector<PersianChar> letters = Keyboard::ConvertText(word);
  if (static_cast<int>(letters.size()) != Count()) return;
  for (int i = 0; i < Count(); ++i) {
    if (CharBlock* block = Block(i)) block->SetChar(letters[static_cast<std::size_t>(i)]);
  }
}

std::string CharRow::GetString() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    const PersianChar c = GetChar(i);
    // The space holds the position of an empty block; without it the text would be shorter than
    // Count and UpdateFromString would refuse it.
    text += c == PersianChar::None ? std::string(" ") : Keyboard::IsolatedForm(c);
  }
  return text;
}

bool CharRow::IsWon() const {
  for (int i = 0; i < Count(); ++i) {
    if (GetState(i) != KeyState::ExistAndCorrect) return false;
  }
  return true;
}

void CharRow::CalcSubmit(std::span<const PersianChar> target) { _SubmitStates = Colour(Letters(), target); }

float CharRow::Submit(std::vector<PersianChar> target) {
  const float length = static_cast<float>(Count()) * SUBMITINTERVAL;
  // The target is moved into the coroutine's own parameter because the reveal goes on after this
  // call has returned.
  StartRoutine(SubmitCoroutine(std::move(target)));
  return length;
}

Engine::Routine CharRow::SubmitCoroutine(std::vector<PersianChar> target) {
  CalcSubmit(target);
  // A copy: the row may be coloured again while this reveal waits.
  const std::vector<KeyState> states = _SubmitStates;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (CharBlock* block = Block(static_cast<int>(i))) block->SetState(states[i]);
    PlayRevealSound();
    // The wait also follows the last block, which makes the whole reveal last Count times
    // SUBMITINTERVAL, the length that Submit returns.
    co_await Engine::WaitForSeconds(SUBMITINTERVAL);
  }
}

void CharRow::SubmitFast(std::span<const PersianChar> target) {
  CalcSubmit(target);
  for (int i = 0; i < Count(); ++i) {
    // Indexing is in range because Letters yields one entry per block and Colour returns one state
    // per letter.
    if (CharBlock* block = Block(i)) block->SetState(_SubmitStates[static_cast<std::size_t>(i)]);
  }
}
