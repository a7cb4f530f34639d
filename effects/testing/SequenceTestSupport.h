// Test support for the sequencer: a fixture on the manual clock (long frames
// allowed; the cut-scene and pause flags cleared) and a recording track that
// writes every call it receives to a shared log.
#pragma once

#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "effects/sequence/Track.h"
#include "engine/core/Application.h"

namespace Tarvo::Framework::Sequence::Testing {

using Log = std::vector<std::string>;

inline std::string Num(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

class SequenceTest : public Tarvo::Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Global::CutSceneEnable = false;
    Global::IsGamePaused = false;
  }
  void TearDown() override {
    ClockTest::TearDown();
    Global::CutSceneEnable = false;
    Global::IsGamePaused = false;
    Engine::Application::SetIsPlaying(true);
  }
  Log log;
};

class RecordingTrack : public Track {
 public:
  Log* log = nullptr;  // the test's own log, which outlives the tracks it builds
  std::string label = "t";
  float maxTime = 0.0f;
  float boundsMin = 0.0f, boundsMax = 0.1f;
  bool throwOnEvaluate = false;

  TrackType Type() const override { return TrackType::Event; }
  void Evaluate(float time) override {
    Note("Evaluate " + Num(time));
    if (throwOnEvaluate) throw std::runtime_error("track failed");
  }
  void Seek(float time) override { Note("Seek " + Num(time)); }
  void SortKeys() override { Note("SortKeys"); }
  void Pause() override { Note("Pause"); }
  void Resume() override { Note("Resume"); }
  void Stop() override { Note("Stop"); }
  float MaxTime() const override { return maxTime; }
  void Rollback() override { Note("Rollback"); }
  void GetTimeBounds(float& minTime, float& maxTime_) override {
    minTime = boundsMin;
    maxTime_ = boundsMax;
  }

 private:
  void Note(const std::string& what) {
    if (log != nullptr) log->push_back(label + " " + what);
  }
};

}  // namespace Tarvo::Framework::Sequence::Testing
