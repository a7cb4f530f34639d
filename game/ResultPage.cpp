#include "game/ResultPage.h"

#include "ui/MenuManager.h"

void ResultPage::Show(const std::string& answer, bool won, int rowIndex, int rowCount, float time) {
  _Outcome = Outcome{answer, won, rowIndex, rowCount, time};
  if (Tarvo::Framework::UI::MenuManager* menu = Menu()) menu->Show(this);
}
