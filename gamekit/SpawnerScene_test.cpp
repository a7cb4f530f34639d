// A spawner's scene drawn headless: a ground, three spawn places and the actors of
// two weighted templates under a perspective camera, after 3 s of the fake clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SoftwareRenderer.h"
#include "gamekit/Spawner.h"
#include "gamekit/SpawnerFeed.h"

namespace Tarvo::Framework {
namespace {

using Engine::Color;
using Engine::Vector3;

void Box(Engine::SceneObject& o, const Color& color) {
  o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::Cube());
  auto material = std::make_shared<Engine::Material>("box");
  material->SetColor("_Color", color);
  o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
}

int PixelsNear(const Engine::Image& image, int r, int g, int b) {
  int n = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const int dr = image.rgba[i] - r, dg = image.rgba[i + 1] - g, db = image.rgba[i + 2] - b;
    // Shading scales a colour: compare hue by the dominant channel.
    if (r > 200 && image.rgba[i] > 90 && image.rgba[i] > 2 * image.rgba[i + 1] && image.rgba[i] > 2 * image.rgba[i + 2]) ++n;
    else if (b > 200 && image.rgba[i + 2] > 90 && image.rgba[i + 2] > 2 * image.rgba[i] && image.rgba[i + 2] > 2 * image.rgba[i + 1]) ++n;
    else if (r < 200 && b < 200 && dr * dr + dg * dg + db * db < 40 * 40) ++n;
  }
  return n;
}

class SpawnerSceneTest : public Testing::ClockTest {};

TEST_F(SpawnerSceneTest, ActorsOfTwoTemplatesStandAroundTheirPlaces) {
  Engine::Templates::Register("RedBox", [](Engine::SceneObject& root) { Box(root, Color(0.9f, 0.15f, 0.1f, 1)); });
  Engine::Templates::Register("BlueBox", [](Engine::SceneObject& root) { Box(root, Color(0.15f, 0.3f, 0.95f, 1)); });

  Engine::SceneObject& ground = *Engine::SceneObject::Create("ground");
  Box(ground, Color(0.35f, 0.45f, 0.3f, 1));
  ground.transform().SetLocalScale(Vector3(16, 0.1f, 10));
  ground.transform().SetPosition(Vector3(0, -0.05f, 0));

  Engine::SceneObject& spawnerObject = *Engine::SceneObject::Create("spawner");
  spawnerObject.SetActive(false);
  auto& feed = spawnerObject.AddComponent<RandomSpawnerFeed>();
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& place = *Engine::SceneObject::Create("place" + std::to_string(i));
    place.transform().SetPosition(Vector3(-5.0f + 5.0f * static_cast<float>(i), 0.5f, 0));
    Engine::SceneObject& marker = *Engine::SceneObject::Create("marker");
    Box(marker, Color(0.95f, 0.85f, 0.2f, 1));
    marker.transform().SetLocalScale(Vector3(0.4f, 0.05f, 0.4f));
    marker.transform().SetPosition(Vector3(-5.0f + 5.0f * static_cast<float>(i), 0.03f, 0));
    feed.Locations.emplace_back(place.transform());
  }
  feed.CycleLocations = true;
  feed.SpawnRadius = 1.5f;
  feed.Objects = std::vector<std::shared_ptr<SpawnObject>>{
      std::make_shared<SpawnObject>(SpawnObject{"red", Engine::Templates::Prototype("RedBox"), 1}),
      std::make_shared<SpawnObject>(SpawnObject{"blue", Engine::Templates::Prototype("BlueBox"), 3})};
  auto& spawner = spawnerObject.AddComponent<Spawner>();
  spawner.Feed = &feed;
  spawner.SpawnCount = 6;
  spawner.MaxAlive = 6;
  spawner.Interval = 0.5f;
  spawnerObject.SetActive(true);

  Engine::SceneObject& cameraObject = *Engine::SceneObject::Create("camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.backgroundColor = Color(0.55f, 0.7f, 0.85f, 1);
  cameraObject.transform().SetPosition(Vector3(0, 7, -12));
  cameraObject.transform().SetRotation(Engine::Quaternion::LookRotation(Vector3(0, -7, 12)));

  for (int i = 0; i < 12; ++i) Step(0.25);
  EXPECT_EQ(spawner.SpawnCounter(), 6);

  const Engine::Image image = Engine::SoftwareRenderer::Render(camera, 480, 320);
  const char* dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/spawner_scene.png";
  ASSERT_TRUE(Engine::Files::ReplaceAtomically(path, Engine::EncodePng(image.width, image.height, image.rgba)));
  EXPECT_GT(PixelsNear(image, 230, 40, 25), 50) << "red actors";
  EXPECT_GT(PixelsNear(image, 40, 75, 240), 50) << "blue actors";
  EXPECT_GT(PixelsNear(image, 140, 178, 217), 1000) << "sky";
}

}  // namespace
}  // namespace Tarvo::Framework
