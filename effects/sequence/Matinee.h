// Matinee: the cutscene player. It collects the Track components on its object
// and its active descendants once, at creation (depth first, parents before
// children, components in the order added) and keeps that list for its life.
// While playing it advances the play time once a frame and evaluates every track
// there; Seek, Pause, Stop and Rollback reach the tracks in the same order.
// States: Stopped (disabled) -Play-> Playing (enabled) -end, no Loop-> Ending (the
// next step stops it) ; Playing -Pause-> Paused (disabled) -Play-> Playing.
// A cutscene raises Global::CutSceneEnable while it plays; Global::IsGamePaused
// freezes it. A track that throws ends that frame's calls (the hook runner logs
// it); the next frame goes on. A destroyed track is passed over. Before the
// creation hook there are no tracks: the transport changes nothing.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::Sequence {

class Track;

class Matinee : public DynamicBehaviour {
 public:
  std::vector<float> EditorData;
  float EndTime = 5.0f;
  bool Loop = false;
  float Speed = 1.0f;
  bool Cutscene = true;
  bool RealTime = false;

  // Raised after a Play, Pause or Stop that changed the state.
  Engine::Event<Engine::Object*, const Engine::EventArgs&> PlaybackChanged;

  bool IsPlaying() const { return _IsPlaying; }
  bool IsPaused() const { return _IsPaused; }
  float PlaybackTime() const { return _PlayTime; }
  const std::vector<Engine::Ref<Track>>& Tracks() const { return _Tracks; }

  void Play();
  void Pause();
  void Stop(bool rollBack);
  // Clamped to [0, EndTime] (NaN seeks to 0); works in every state.
  void Seek(float seekTime);
  void Rollback();
  void CalEndTime();
  void GetTimeBounds(float& minTime, float& maxTime);

 protected:
  void Awake() override;
  void Update() override;
  virtual void OnPlaybackChanged();

 private:
  void CollectTracks();
  float ClockNow() const;
  void StepForward(float stepTime);
  template <class F>
  void EachTrack(F&& f);

  std::vector<Engine::Ref<Track>> _Tracks;
  float _PlayTime = 0.0f;
  float _LastTime = 0.0f;
  bool _NextStop = false;
  bool _IsPlaying = false;
  bool _IsPaused = false;
  bool _Created = false;
};

}  // namespace Tarvo::Framework::Sequence
