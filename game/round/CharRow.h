// One row of the board: a line of CharBlocks, one per letter of the hidden
// word, left to right in the word's reading order. The row colours a guess
// against the hidden word and reveals it one block every SUBMITINTERVAL
// seconds with the "Popup3" sound, or all at once when a saved row is
// replayed. Blocks are made from BlockPrefab under Content, whose grid layout
// (the grid that fits its cells to its area) gets one column per block. Indices outside the row read as None / Normal and
// are ignored on writes. Destroyed blocks are skipped.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/round/CharBlock.h"
#include "game/round/KeyState.h"
#include "game/round/PersianChar.h"

namespace Engine::UI {
class Image;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {
class GridFitLayoutGroup;
}

class Keyboard;

class CharRow : public Tarvo::Framework::StaticBehaviour {
 public:
  static constexpr float SUBMITINTERVAL = 0.1f;

  // Set in the editor.
  std::string BlockPrefab;
  Engine::Ref<Engine::Transform> Content;
  Engine::Ref<Engine::SceneObject> Error;

  // The states of a guess against the target, position by position: exact
  // matches first, then misplaced copies from left to right while the target
  // has copies of that letter not yet accounted for; the rest NotExist. A
  // target shorter than the guess matches nothing at the missing positions.
  static std::vector<KeyState> Colour(std::span<const PersianChar> guess, std::span<const PersianChar> target);

  // The image on the row's own object, found on first use; nullptr without one.
  Engine::UI::Image* Background();
  void SetCount(int count);
  int Count() const { return static_cast<int>(_Blocks.size()); }
  PersianChar GetChar(int index) const;
  KeyState GetState(int index) const;
  void SetChar(int index, PersianChar c, KeyState state);
  void ResetBlocks();
  void UpdateFromKeyboard(const Keyboard& keyboard);
  // Sets the letters from a text of exactly one character per block; any other length changes nothing.
  void UpdateFromString(std::string_view word);
  // One character per block: the letter's isolated form, a space for None.
  std::string GetString() const;
  bool IsWon() const;
  void CalcSubmit(std::span<const PersianChar> target);
  // Starts the reveal on this component and returns its length in seconds.
  float Submit(std::vector<PersianChar> target);
  Engine::Routine SubmitCoroutine(std::vector<PersianChar> target);
  // Colours and shows every block at once, without sound or waits.
  void SubmitFast(std::span<const PersianChar> target);
  static bool Exist(std::span<const PersianChar> target, PersianChar c);

  const std::vector<KeyState>& SubmitStates() const { return _SubmitStates; }

 private:
  CharBlock* Block(int index) const;
  std::vector<PersianChar> Letters() const;

  std::vector<Engine::Ref<CharBlock>> _Blocks;
  Engine::Ref<Tarvo::Framework::UI::GridFitLayoutGroup> _Grid;
  Engine::Ref<Engine::UI::Image> _Background;
  std::vector<KeyState> _SubmitStates;
};
