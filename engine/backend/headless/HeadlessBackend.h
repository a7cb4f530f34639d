// HeadlessBackend: runs the frame loop without a window, for tests, CI and
// `wordgame --headless`. It counts the frames it drew, hands over queued key
// presses once per frame (the window backend reads real ones), and asks to quit
// after Escape when told to. Pacing is off unless a frame rate is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace Engine {

class HeadlessBackend : public Backend {
 public:
  // Key names as the window backend spells them ("Escape", "Return", "a", ...).
  void PressKey(std::string key) { pending_.push_back(std::move(key)); }
  // Keys handed over in the last PollEvents, in press order.
  const std::vector<std::string>& keysThisFrame() const { return keys_; }
  void SetQuitOnEscape(bool quit) { quitOnEscape_ = quit; }
  // 0: no pacing.
  void SetFrameRate(int framesPerSecond) { frameRate_ = framesPerSecond; }
  // Extra source of key presses, polled once per frame (a terminal, a script).
  void SetKeySource(std::function<void(std::vector<std::string>& keys)> source) { source_ = std::move(source); }
  void RequestQuit() { quit_ = true; }

  std::int64_t framesDrawn() const { return framesDrawn_; }

  void PollEvents() override;
  void Draw() override { ++framesDrawn_; }
  bool ShouldQuit() const override { return quit_; }
  void EndFrame() override;

 private:
  std::deque<std::string> pending_;
  std::vector<std::string> keys_;
  std::function<void(std::vector<std::string>&)> source_;
  std::int64_t framesDrawn_ = 0;
  double nextFrame_ = 0.0;
  int frameRate_ = 0;
  bool quitOnEscape_ = false;
  bool quit_ = false;
};

}  // namespace Engine
