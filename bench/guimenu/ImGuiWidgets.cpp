#include "bench/guimenu/ImGuiWidgets.h"

#include <imgui.h>

#include <cstdint>
#include <cstdio>

namespace Bench {

ImGuiWidgets::ImGuiWidgets() {
  IMGUI_CHECKVERSION();
  _context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(800, 600);
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
  for (int i = 0; i < 30; ++i) std::snprintf(_texts[i], sizeof _texts[i], "field %d", i);
  for (int i = 0; i < 3; ++i) Frame();
}

ImGuiWidgets::~ImGuiWidgets() { ImGui::DestroyContext(_context); }

void ImGuiWidgets::MovePointer(float x, float y) {
  ImGui::SetCurrentContext(_context);
  ImGui::GetIO().MousePos = ImVec2(x, y);
}

int ImGuiWidgets::Frame() {
  ImGui::SetCurrentContext(_context);
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(800, 600));
  ImGui::Begin("view", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  // Five to a row, as the menu's view places them.
  int n = 0;
  auto next = [&n] {
    if (n++ % 5 != 0) ImGui::SameLine();
    ImGui::PushID(n);
    ImGui::SetNextItemWidth(140);
  };
  for (int i = 0; i < 60; ++i) {
    next();
    ImGui::TextUnformatted("label");
    ImGui::PopID();
  }
  for (int i = 0; i < 50; ++i) {
    next();
    ImGui::Button("button");
    ImGui::PopID();
  }
  for (int i = 0; i < 30; ++i) {
    next();
    ImGui::Checkbox("toggle", &_checks[i]);
    ImGui::PopID();
  }
  for (int i = 0; i < 30; ++i) {
    next();
    ImGui::SliderFloat("##s", &_values[i], 0, 100);
    ImGui::PopID();
  }
  for (int i = 0; i < 30; ++i) {
    next();
    ImGui::InputText("##t", _texts[i], sizeof _texts[i]);
    ImGui::PopID();
  }
  ImGui::End();
  ImGui::Render();
  return ImGui::GetDrawData()->TotalVtxCount;
}

}  // namespace Bench
