#include "gui/TestAudioController.h"

#include <cstdio>

#include "base/helpers/GameScreen.h"
#include "core/audio/AudioController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Tarvo::Framework::Audio {

namespace {
// Fixed three decimals with "." whatever the locale.
std::string F3(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  for (char* c = buf; *c != '\0'; ++c)
    if (*c == ',') *c = '.';
  return buf;
}
}  // namespace

std::string TestAudioController::Details(const AudioState* s) {
  if (s == nullptr) return "";
  const Engine::AudioSource* source = s->Audio();
  return s->Name + ": " + F3(source != nullptr ? source->time() : 0.0f) + "\nStart: " + F3(s->AudioStartTime()) +
         "\n End: " + F3(s->AudioEndTime()) + "\nStartDsp: " + F3(s->StartDspTime()) + "\n EndDsp: " + F3(s->EndDspTime()) +
         "\nisplay: " + (s->IsPlaying() ? "True" : "False");
}

void TestAudioController::Start() {
  DynamicBehaviour::Start();
  _Controller = GetComponent<AudioController>();
  using GUI::GridUnitType;
  GUI::GridPanel& g = _Frame.Grid();
  g.ColumnDefinitions().Add(160, GridUnitType::Pixel);
  g.ColumnDefinitions().Add(1, GridUnitType::Star);
  _Panel->SetRowSpan(2);
  g.Controls().Add(_Panel);
  if (_Controller != nullptr) {
    for (const std::string& name : _Controller->Triggers) {
      if (name.empty()) continue;
      auto b = std::make_shared<GUI::Button>();
      b->SetHeight(30);
      b->SetText(name);
      b->SetTag(name);
      b->SetMargin(GUI::Thickness(2));
      b->Click.Add(this, &TestAudioController::Button_Click);
      _Panel->Controls().Add(b);
      _Buttons.push_back(b);
    }
  }
  auto states = std::make_shared<GUI::GridPanel>();
  states->SetColumn(1);
  states->SetPadding(GUI::Thickness(10, 0, 10, 0));
  states->RowDefinitions().Add(20, GridUnitType::Pixel);
  states->RowDefinitions().Add(1, GridUnitType::Star);
  for (int i = 0; i < 3; ++i) states->ColumnDefinitions().Add(1, GridUnitType::Star);
  _CurrentState->SetText("Current State");
  _NextState->SetText("Next State");
  const struct {
    std::shared_ptr<GUI::Label> label;
    int row, column;
  } cells[] = {{_CurrentState, 0, 0}, {_Dsp, 0, 1}, {_NextState, 0, 2}, {_CurrentDetails, 1, 0}, {_NextDetails, 1, 2}};
  for (const auto& c : cells) {
    c.label->SetRow(c.row);
    c.label->SetColumn(c.column);
    states->Controls().Add(c.label);
  }
  g.Controls().Add(states);
}

void TestAudioController::Button_Click(GUI::BaseControl* sender, const Engine::EventArgs&) {
  if (_Controller == nullptr || sender == nullptr) return;
  if (AudioTrigger* t = (*_Controller)[sender->Tag()]) t->Set();
}

void TestAudioController::Update() {
  DynamicBehaviour::Update();
  _Frame.Update();
  if (_Controller == nullptr) return;
  for (const auto& b : _Buttons) {
    const AudioTrigger* t = (*_Controller)[b->Tag()];
    b->SetIsEnabled(t == nullptr || !t->IsActive);
  }
  _Dsp->SetText("Dsp: " + F3(Engine::AudioListener::dspTime()));
  _CurrentDetails->SetText(Details(_Controller->CurrentState()));
  _NextDetails->SetText(Details(_Controller->NextState()));
}

void TestAudioController::OnGUI() {
  _Frame.SetPosition(GameScreen::ScreenRect());
  _Frame.OnGUI();
}

}  // namespace Tarvo::Framework::Audio
