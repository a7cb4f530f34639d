// RealtimeIconMaker: icons of 3D objects made at run time. A client registers a
// RealtimeIconHandler; one request at a time (or MaxThread in flight) the maker has
// it create and pose its object, renders it with the maker's own lighting (the
// scene's other lights off meanwhile), makes the background transparent - by the
// back colour, or exactly from a render on black and one on white - and hands the
// icon back in a later step. Starts are paced: at most one per frame, spaced by
// twice the shortfall of the measured frame rate below FrameRate.
// Threads: with MaxThread >= 1 the pixel pass of each icon runs on a worker of its
// own over that request's arrays; Finished is the hand-over (the worker sets it
// last, release; the main thread reads it, acquire). The maker joins its workers
// when destroyed. Handlers are not owned: a removed handler, or one that is a
// component and was destroyed, is called no more, even by a render under way.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "core/InterfaceRef.h"
#include "core/modules/IconTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Camera;
class Light;
class SceneObject;
namespace UI {
class RenderTexture;
class Texture2D;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class FramePerSecond;

class RealtimeIconHandler {
 public:
  virtual ~RealtimeIconHandler() = default;
  // The object to photograph, made at that position, and its framing; nullptr: no icon.
  virtual IconTarget* CreateObject(const Engine::Vector3& position) = 0;
  virtual void SetPose() = 0;
  virtual void SetIcon(std::shared_ptr<Engine::UI::Texture2D> texture) = 0;
  virtual void DestroyObject() = 0;
  virtual bool AccurateTransparency() const = 0;
};

enum class IconThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

class RealtimeIconMaker : public Engine::Component {
 public:
  struct IconParameters {
    int Width = 256;
    int Height = 256;
    // Emptied by Remove; empty once a handler that is a component is destroyed.
    InterfaceRef<RealtimeIconHandler> Handler;
    std::vector<Engine::Color> MainOrBlackColors;  // row by row from the bottom, as the texture gives them
    std::vector<Engine::Color> WhiteColors;
    std::atomic<bool> Finished{false};
    bool Processing = false;

    // Turns finished pixels into the handler's icon; drops the arrays, clears Finished.
    void Execute();
  };

  int DefaultSize = 256;
  int FrameRate = 20;
  int MaxThread = 0;
  IconThreadPriority ThreadPriority = IconThreadPriority::Normal;
  Engine::Color BackColor;
  Engine::Ref<Engine::SceneObject> Lighting;

  RealtimeIconMaker();
  ~RealtimeIconMaker() override;

  void Add(RealtimeIconHandler* handler) { Add(DefaultSize, DefaultSize, handler); }
  void Add(int size, RealtimeIconHandler* handler) { Add(size, size, handler); }
  void Add(int width, int height, RealtimeIconHandler* handler);
  void Remove(RealtimeIconHandler* handler);

  Engine::Routine Render(std::shared_ptr<IconParameters> ip);
  // The pixel pass of one icon (main thread or worker); lowers the in-flight count.
  void ProcessColors(IconParameters& ip) const;
  // The pixel pass over rows [rowBegin, rowEnd) only: bands of rows may run on
  // separate threads and give the same pixels as one pass.
  void ProcessRows(IconParameters& ip, int rowBegin, int rowEnd) const;
  // `count` bands of whole rows, the last taking the remainder (10 rows in 4: 0-1, 2-3, 4-5, 6-9).
  static std::vector<std::pair<int, int>> RowBands(int rows, int count);
  void EnableLighting();
  void DisableLighting();
  // The pixel pass itself, touching only the request's arrays.
  static void ProcessPixels(IconParameters& ip, const Engine::Color& backColor, int rowBegin, int rowEnd);

  std::size_t QueuedCount() const { return _Icons.size(); }
  int FrameDelay() const { return _FrameDelay; }
  int ThreadCount() const { return _ThreadCount->load(); }
  bool IsRendering() const { return _IsRendering; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The measured frame rate (the meter on the object; 0 without one).
  virtual int MeasuredFps() const;

 private:
  void JoinFinishedWorkers(bool all);

  Engine::Ref<Engine::Camera> _Camera;
  // Shared with the workers, which lower it; the maker may be gone by then.
  std::shared_ptr<std::atomic<int>> _ThreadCount = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<Engine::UI::RenderTexture> _RenderTexture;
  std::shared_ptr<Engine::UI::Texture2D> _Texture;
  std::vector<std::shared_ptr<IconParameters>> _Icons;
  bool _IsRendering = false;
  Engine::Ref<FramePerSecond> _Fps;
  int _FrameDelay = 0;
  std::vector<Engine::Ref<Engine::Light>> _OtherLights;
  std::vector<bool> _LightStates;
  struct Worker {
    std::thread thread;
    std::shared_ptr<IconParameters> icon;
  };
  std::vector<Worker> _Workers;
};

}  // namespace Tarvo::Framework::Modules
