// ResultPage: the page that receives a finished round. The game page hands it
// the outcome (the answer as shown, won or lost, the deciding row, the row
// count and the round's time); the page keeps it and asks its manager to show
// it. What the page then shows and rewards is built on top of this.
#pragma once

#include <optional>
#include <string>

#include "ui/BasePage.h"

class ResultPage : public Tarvo::Framework::UI::MenuPage {
 public:
  struct Outcome {
    std::string Answer;
    bool Won = false;
    int RowIndex = 0;
    int RowCount = 0;
    float Time = 0.0f;
  };

  using MenuPage::Show;
  // Keeps the outcome and queues the page's show; without a manager it only keeps it.
  virtual void Show(const std::string& answer, bool won, int rowIndex, int rowCount, float time);

  // The last outcome handed over; nullopt before the first.
  const std::optional<Outcome>& LastOutcome() const { return _Outcome; }

 private:
  std::optional<Outcome> _Outcome;
};
