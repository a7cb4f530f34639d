/*
 * Checks that the distance to the camera picks the right range, by enabling a fresh object at each
 * row's position and comparing the one-shots logged.
 */
#include "core/audio/DistanceSound.h"

#include <gtest/gtest.h>

#include "core/testing/SoundTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class DistanceSoundTest : public Testing::SoundFixture {};

TEST_F(DistanceSoundTest, PicksTheFirstRangeBeyondItsDistance) {
  // Without a main camera OnEnable returns early. This one is never moved, and the rows count
  // their distances from the origin.
  auto cameraObject = Engine::SceneObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Engine::Camera>();
  // The first two rows share a position: horizontally it is 3 away, under the bound of 10, but in
  // full about 50.09, past the last bound of 20.
  struct Row {
    Engine::Vector3 at;
    bool horizontal;
    const char* heard;
  } rows[] = {
      {{0, 50, 3}, true, "PlayOneShot Shot near 1"},  // height is not counted
      {{0, 50, 3}, false, ""},
      {{0, 0, 15}, true, "PlayOneShot Shot far 1"},
      {{0, 0, 30}, true, ""},  // beyond every range
  };
  for (const Row& r : rows) {
    audio.Clear();
    Engine::SceneObject& shot = NewObject("Shot");
    shot.GetComponent<Engine::AudioSource>()->SetPlayOnAwake(true);
    shot.transform().SetPosition(r.at);
    auto& sound = shot.AddComponent<DistanceSound>();
    // Set before activation, because OnEnable reads both fields as soon as it runs.
    sound.Horizontal = r.horizontal;
    sound.Ranges = {{"< 10", 10, {Clip("near")}}, {"< 20", 20, {Clip("far")}}};
    shot.SetActive(true);
    Lines heard;
    for (const auto& line : audio.Lines(Engine::AudioEvent::Kind::PlayOneShot)) heard.push_back(line);
    EXPECT_EQ(heard, r.heard[0] ? Lines{r.heard} : Lines{}) << r.at.z;
    Engine::Destroy(shot);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
