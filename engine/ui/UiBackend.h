// UiBackend: wraps any backend so that each frame's draw step runs the screen UI
// first: the UI update (layout) and the draw list, which the window backend draws
// and a headless run keeps for tests, so both lay out and hit-test alike. Owns
// nothing but the draw list.
#pragma once

#include "engine/core/Backend.h"
#include "engine/ui/DrawList.h"

namespace Engine::UI {

class UiBackend final : public Backend {
 public:
  // `inner` must outlive this object.
  explicit UiBackend(Backend& inner) : _inner(inner) {}

  void PollEvents() override { _inner.PollEvents(); }
  void Draw() override;
  bool ShouldQuit() const override { return _inner.ShouldQuit(); }
  void EndFrame() override;

  // What the last frame drew.
  const DrawList& drawList() const { return _list; }

 private:
  Backend& _inner;
  DrawList _list;
};

}  // namespace Engine::UI
