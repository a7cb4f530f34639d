// Event-oriented tracks: keys at times that fire once when the play time passes
// them (single-execution keys) or run over a span from their time for their
// Length (ranged keys: StartEvent, UpdateEvent in every forward step inside the
// span, FinishEvent at its end). Only forward steps call keys; backward and
// zero-length steps, Seek and Stop move the cursor alone (a Seek drops the
// running ranged keys without finishing them).
//
// Keys are data assets (Engine::Assets), shared by the tracks that list them; a
// missing key (an empty entry, or a name with no asset) is passed over wherever
// keys are fired, sought or sorted, with one warning per track. The track hands
// each key what it needs just before it fires (InitializeEvent). EventTrack's
// keys fire only while the application runs; sound, animation and animator keys
// also fire in the authoring tools' preview.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/sequence/Track.h"
#include "engine/core/Object.h"

namespace Tarvo::Framework::Sequence {

// Names and files an event key for the authoring tools; nothing at run time reads it.
struct CustomEventAttribute {
  const char* DisplayName;  // not a Ref: string literals
  const char* Path;  // not a Ref: string literals
};

// An engine object, so that a key can be the sender of what it broadcasts.
class EventOrientedKey : public Engine::Object, public ITrackKey {
 public:
  float _FireTime = 0.0f;
  std::string _Comment;

  // --- virtual operations, in slot order ---------------------------------------------
  float FireTime() const override { return _FireTime; }
  void SetFireTime(float time) override { _FireTime = time; }
  virtual const std::string& Comment() const { return _Comment; }
  virtual void SetComment(std::string comment) { _Comment = std::move(comment); }
  virtual bool IsSingleExecution() const = 0;
  virtual float Length() const { return 0.0f; }
  virtual void UpdateEvent(float time) {}
  virtual void StartEvent() {}
  virtual void FinishEvent() {}
  virtual void FireEvent() {}
};

class EventOrientedTrack : public Track {
 public:
  using KeyRef = std::shared_ptr<EventOrientedKey>;
  std::vector<KeyRef> Keys;

  // The keys registered in Assets under those names, as EventOrientedKey assets;
  // a name without one leaves an empty entry.
  void LoadKeys(const std::vector<std::string>& names);

  void Evaluate(float time) override;
  void Seek(float time) override;
  void SortKeys() override;
  void Stop() override;
  float MaxTime() const override;
  void GetTimeBounds(float& minTime, float& maxTime) override;

 protected:
  virtual bool ExecuteInEditMode() const { return true; }
  virtual void InitializeEvent(EventOrientedKey& key) {}

  float CurrecntTime() const { return _CurrecntTime; }
  float PreviousTime() const { return _PreviousTime; }
  float DeltaTime() const { return _DeltaTime; }
  int Index() const { return _Index; }
  // The key at that index, or nullptr (warned once per track) when it is missing.
  EventOrientedKey* KeyAt(int index);
  const EventOrientedKey* LastKey() const;

 private:
  void UpdateKeys();
  void AddUpdatingKey(const KeyRef& key);
  void ClearKeys();

  float _CurrecntTime = 0.0f;
  float _PreviousTime = 0.0f;
  float _DeltaTime = 0.0f;
  int _Index = 0;
  std::vector<KeyRef> _UpdatingKeys;
  bool _WarnedMissing = false;
};

class EventKey : public EventOrientedKey {
 public:
  bool IsSingleExecution() const override { return true; }
};

class EventTrack : public EventOrientedTrack {
 public:
  TrackType Type() const override { return TrackType::Event; }

 protected:
  bool ExecuteInEditMode() const override { return false; }
};

}  // namespace Tarvo::Framework::Sequence
