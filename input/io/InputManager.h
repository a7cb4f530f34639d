// InputManager: the scene's input hub. Early in every frame (before any step
// reads them) it refreshes one TouchState per finger slot from the platform's
// touches and, simulated, from the mouse; runs the registered gesture detectors
// by priority in two passes (those still detecting, then the rest); gathers the
// buttons pressed this frame into a short timed buffer and performs every move
// whose sequence ends the buffer; and resets the detectors once the screen was
// untouched for 0.05 s. Gesture and move events are raised inside that step.
// Instance: the first live manager (a second one destroys its own object); not
// kept across scene loads. Registrations changed by a handler take effect at
// once for removals and from the next frame for additions. Without an instance
// every static operation does nothing, except CreateButton, which throws
// InvalidOperationException. Buttons take one of 32 bits while they live.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "input/io/GestureDetector.h"
#include "input/io/TouchState.h"

namespace Tarvo::Framework::IO {

// A set of keys under one bit. The bit is given back when the button goes.
class InputButton {
 public:
  // InvalidOperationException "Can not create more than 32 buttons" when all
  // bits are taken (none is taken then).
  InputButton(std::string name, std::vector<Engine::KeyCode> keys, bool isDirection = false);
  ~InputButton();
  InputButton(const InputButton&) = delete;
  InputButton& operator=(const InputButton&) = delete;

  int Value() const { return _Value; }
  operator int() const { return _Value; }
  const std::string& Name() const { return _Name; }
  const std::vector<Engine::KeyCode>& Keys() const { return _Keys; }
  bool IsDirection() const { return _IsDirection; }
  // Some key of it went down this frame.
  bool IsPressed() const;

 private:
  int _Value;
  std::string _Name;
  std::vector<Engine::KeyCode> _Keys;
  bool _IsDirection;
};

// A combo: the buttons pressed together at each step, first step first. An
// empty sequence never performs.
class Move {
 public:
  Move(std::string name, std::vector<int> sequence) : Name(std::move(name)), Sequence(std::move(sequence)) {}
  std::string Name;
  std::vector<int> Sequence;
  bool IsSubMove = false;
  Engine::Event<Move&> Perform;
  void RaisePerform() { Perform.Raise(*this); }
};

class InputManager : public DynamicBehaviour, public ITouchStateProvider {
 public:
  int MaxTouchesToProcess = 2;  // slots made at creation, within 1..kMostTouches
  static constexpr int kMostTouches = 64;
  float BufferTimeOut = 0.5f;
  float MergeInputTime = 0.1f;
  bool SimulateTouchByMouse = true;

  static InputManager* Instance();
  static void Add(std::shared_ptr<GestureDetector> detector);
  static bool Remove(const GestureDetector* detector);
  static void RemoveAllGestures();
  static void Add(std::shared_ptr<Move> move);
  static bool Remove(const Move* move);
  static void RemoveAllMoves();
  static std::shared_ptr<InputButton> CreateButton(std::string name, std::vector<Engine::KeyCode> keys);

  void GetFreeTouches(TouchPhase phase, const std::optional<Engine::Rect>& boundaryFrame,
                      std::span<const Engine::Rect> excludes, std::vector<TouchState*>& out) override;
  // Every state in that phase (inside boundaryFrame when given), claims ignored.
  std::vector<TouchState*> GetTouches(TouchPhase phase, const std::optional<Engine::Rect>& boundaryFrame);
  TouchState* GetTouchState(int slot);
  int SlotCount() const { return static_cast<int>(_TouchStates.size()); }
  // The buffer of pressed-button masks, oldest first.
  const std::vector<int>& ButtonsBuffer() const { return _ButtonsBuffer; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void EarlyStep();
  void Step();
  void RefreshTouches();
  void RunDetectors();
  void UpdateMoves();
  void IdleReset();
  bool IsRegistered(const GestureDetector* d) const;
  bool IsRegistered(const Move* m) const;

  bool _NeedToSortGestures = false;
  bool _NeedToSortMoves = false;
  std::vector<std::shared_ptr<GestureDetector>> _GestureDetectors;
  std::vector<std::shared_ptr<Move>> _Moves;
  // Shared so that handles read as absent once the manager drops them.
  std::vector<std::shared_ptr<TouchState>> _TouchStates;
  std::vector<bool> _UpdatedTouches;
  std::vector<std::shared_ptr<InputButton>> _Buttons;
  std::vector<int> _ButtonsBuffer;
  std::size_t _BufferCapacity = 0;
  int _ShouldCheckForLostTouches = 0;
  float _LastInputTime = 0;
  bool _GesturesReseted = false;
  TimeWatch _ResetGestureTW;
  bool _Active = false;  // this is the instance
  // Scratch snapshots of the frame's walks.
  std::vector<std::shared_ptr<GestureDetector>> _RunList;
  std::vector<std::shared_ptr<Move>> _MoveList;
};

}  // namespace Tarvo::Framework::IO
