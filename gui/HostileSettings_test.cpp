// Every numeric setting of this folder's skin scaler that a scene or a save can set,
// fed the hostile values: frames stay short and the skin's sizes stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/testing/BaseTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUIStyle.h"
#include "engine/testing/HostileValues.h"
#include "gui/DynamicScaling.h"

namespace Tarvo::Framework {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;

class HostileSettingsTest : public Testing::BaseFixture {
 protected:
  static DynamicSkin& Skin(SceneObject& o) {
    auto& skin = o.AddComponent<DynamicSkin>();
    skin.Skin = std::make_shared<Engine::GUI::GUISkin>();
    skin.HorizontalSliderOverflow.left = 4;
    return skin;
  }
};

TEST_F(HostileSettingsTest, DynamicSkinSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"DynamicSkin.BoxFontSize", [](SceneObject& o, float v) { Skin(o).BoxFontSize = v; }},
      {"DynamicSkin.LabelFontSize", [](SceneObject& o, float v) { Skin(o).LabelFontSize = v; }},
      {"DynamicSkin.HorizontalSliderThumbSize", [](SceneObject& o, float v) { Skin(o).HorizontalSliderThumbSize = {v, v}; }},
      {"DynamicSkin.ScrollbarSize", [](SceneObject& o, float v) { Skin(o).ScrollbarSize = {v, v}; }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, [](SceneObject& o, const std::string& label) {
    const auto& s = *o.GetComponent<DynamicSkin>()->Skin;
    for (const float size : {s.horizontalSliderThumb.fixedWidth, s.horizontalSliderThumb.fixedHeight,
                             s.verticalScrollbar.fixedWidth, s.horizontalScrollbar.fixedHeight}) {
      EXPECT_TRUE(std::isfinite(size)) << label;
    }
  });
}

}  // namespace
}  // namespace Tarvo::Framework
