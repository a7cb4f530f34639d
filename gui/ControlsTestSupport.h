// Test support for the leaf controls, frames and menus: the message of the
// exception of type E that a call throws ("" when it throws none).
#pragma once

#include <string>

namespace Tarvo::Framework::GUI::Testing {

template <class E, class F>
std::string Thrown(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

}  // namespace Tarvo::Framework::GUI::Testing
