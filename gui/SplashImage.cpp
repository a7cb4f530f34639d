#include "gui/SplashImage.h"

#include <algorithm>

#include "base/helpers/GameScreen.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

namespace {
// The middle share of 100: none below 0, all above 1.
float Middle(float percent) { return percent < 0 ? 0.0f : std::min(percent, 1.0f) * 100.0f; }
}  // namespace

void SplashImage::Start() {
  Engine::Time::SetTimeScale(1);
  GridPanel& g = _Frame.Grid();
  const float w = Middle(WidthPercent), h = Middle(HeightPercent);
  for (float share : {(100 - w) * 0.5f, w, (100 - w) * 0.5f}) g.ColumnDefinitions().Add(share, GridUnitType::Star);
  for (float share : {(100 - h) * 0.5f, h, (100 - h) * 0.5f}) g.RowDefinitions().Add(share, GridUnitType::Star);
  _Image->SetRow(1);
  _Image->SetColumn(1);
  _Image->Scale = Scale;
  g.Controls().Add(_Image);
  _Scale.SmoothStep = true;
  LoadTexture();
}

void SplashImage::LoadTexture() {
  if (!Image && !ImageResourcePath.empty()) Image = Engine::Assets::Load<Engine::UI::Texture>(ImageResourcePath);
  _Image->SetTexture(Image);
  if (!Engine::Mathf::Approximately(EndScale, 1.0f)) _Scale.Begin(1.0f, EndScale, MaxDuration + 0.2f);
}

void SplashImage::SetGUIScale(float scale) {
  G::GUI::ScaleAroundPivot({scale, scale},
                           {static_cast<float>(GameScreen::Width()) * 0.5f, static_cast<float>(GameScreen::Height()) * 0.5f});
}

void SplashImage::Update() { _Frame.Update(); }

void SplashImage::OnGUI() {
  G::GUI::SetDepth(GUIDepth);
  if (_Scale.IsEnabledButNotOver()) {
    SetGUIScale(_Scale.Value());
  } else {
    if (_Scale.IsEnabled()) _Scale.End();
    G::GUI::SetMatrix(Engine::Matrix4x4::identity);
  }
  _Frame.SetPosition(GameScreen::ScreenRect());
  _Frame.OnGUI();
}

}  // namespace Tarvo::Framework::GUI
