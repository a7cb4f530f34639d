/*
 * Builds a colour block per letter state from one shared recipe and hands out references to it.
 * GetKeyColor reads its answer from those same blocks, so a state's tint and its key block cannot
 * drift apart.
 */
#include "game/round/Colors.h"

namespace {

Engine::UI::ColorBlock KeyBlock(const Engine::Color& normal) {
  Engine::UI::ColorBlock block;
  block.normalColor = normal;
  block.highlightedColor = Engine::Color(1, 1, 1, 1);
  block.pressedColor = Engine::Color(0.4f, 0.4f, 0.4f, 1);
  block.selectedColor = Engine::Color(0, 0, 0, 0);
  block.disabledColor = Engine::Color(0.4f, 0.4f, 0.4f, 0.5f);
  block.colorMultiplier = 1;
  block.fadeDuration = 0;
  return block;
}

}  // namespace

const Engine::UI::ColorBlock& Colors::NormalKey() {
  // Being a function-local static, the block is built on the first call and lives until the
  // program ends, so callers may keep the reference.
  static const Engine::UI::ColorBlock block = KeyBlock(Engine::Color(1, 1, 1, 1));
  return block;
}

const Engine::UI::ColorBlock& Colors::NotExistKey() {
  static const Engine::UI::ColorBlock block = KeyBlock(Engine::Color(0.5188679f, 0.5188679f, 0.5188679f, 1));
  return block;
}

const Engine::UI::ColorBlock& Colors::ExistKey() {
  static const Engine::UI::ColorBlock block = KeyBlock(Engine::Color(1, 0.6484023f, 0, 1));
  return block;
}

const Engine::UI::ColorBlock& Colors::ExistAndCorrectKey() {
  // Scaled by 255 the channels are 5, 226 and 123, the 05E27B of the Hex group; a change here
  // needs the same change there.
  static const Engine::UI::ColorBlock block = KeyBlock(Engine::Color(0.01960784f, 0.8862745f, 0.4823529f, 1));
  return block;
}

Engine::Color Colors::GetKeyColor(KeyState state) {
  switch (state) {
    case KeyState::NotExist: return NotExistKey().normalColor;
    case KeyState::Exist: return ExistKey().normalColor;
    case KeyState::ExistAndCorrect: return ExistAndCorrectKey().normalColor;
    case KeyState::Normal: break;
  }
  return NormalKey().normalColor;
}
