#include "bench/ui/ImGuiScreen.h"

#include <imgui.h>

#include <cstdint>

namespace Bench {

namespace {
constexpr float kWidth = 540, kHeight = 960;
constexpr int kRows = 30, kColumns = 9;
}  // namespace

ImGuiScreen::ImGuiScreen() {
  IMGUI_CHECKVERSION();
  _context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(kWidth, kHeight);
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
  // The first frames size the windows and grow ImGui's buffers; steady frames follow.
  for (int i = 0; i < 3; ++i) Frame();
}

ImGuiScreen::~ImGuiScreen() { ImGui::DestroyContext(_context); }

void ImGuiScreen::MovePointer(float x, float y) { ImGui::GetIO().MousePos = ImVec2(x, y); }

void ImGuiScreen::Frame() {
  ImGui::SetCurrentContext(_context);
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 2));
  ImGui::Begin("screen", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  int elements = 1;  // the column
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const float tileWidth = (kWidth - 8 - 4 * (kColumns - 1)) / kColumns;
  const float rowHeight = (kHeight - 2 * (kRows - 1)) / kRows;
  for (int r = 0; r < kRows; ++r) {
    ImGui::PushID(r);
    ImGui::BeginGroup();  // the row
    ++elements;
    for (int c = 0; c < kColumns; ++c) {
      if (c > 0) ImGui::SameLine();
      ++elements;
      const ImVec2 cell = ImGui::GetCursorPos();
      if (c % 3 == 0) {
        // A letter centred in its tile.
        const char* letter = "\xEF\xBA\xB1";
        const ImVec2 size = ImGui::CalcTextSize(letter);
        ImGui::SetCursorPos(ImVec2(cell.x + (tileWidth - size.x) * 0.5f, cell.y + (rowHeight - size.y) * 0.5f));
        ImGui::TextUnformatted(letter);
        ImGui::SetCursorPos(cell);
        ImGui::Dummy(ImVec2(tileWidth, rowHeight));
      } else if (c == 1) {
        ImGui::PushID(c);
        ImGui::ImageButton(atlas, ImVec2(tileWidth, rowHeight), white, white, 0, ImVec4(0, 0, 0, 0),
                           ImVec4(0.2f, 0.6f, 0.3f, 1));
        ImGui::PopID();
      } else {
        ImGui::Image(atlas, ImVec2(tileWidth, rowHeight), white, white, ImVec4(0.2f, 0.6f, 0.3f, 1));
      }
    }
    ImGui::EndGroup();
    ImGui::PopID();
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  _triangles = static_cast<std::size_t>(data->TotalIdxCount) / 3;
  _drawCalls = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) _drawCalls += static_cast<std::size_t>(data->CmdLists[i]->CmdBuffer.Size);
  _elements = elements;
}

}  // namespace Bench
