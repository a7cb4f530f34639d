// Builders of small catalogues in the XML save form, for this folder's tests:
// each returns the inner text of one record; an empty item in a list is an
// empty slot ("___NoData___").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tarvo::ServerControl::Testing {

// Slots are named by position and Lgh counts the empty ones too: three items with the middle one
// empty give Lgh 3 and the children I0, ___NoData___ and I2.
inline std::string List(const std::string& name, const std::vector<std::string>& items) {
  std::string out = "<" + name + " Lgh=\"" + std::to_string(items.size()) + "\">";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) {
      out += "<___NoData___/>";
      continue;
    }
    const std::string slot = "I" + std::to_string(i);
    out += "<" + slot + ">" + items[i] + "</" + slot + ">";
  }
  return out + "</" + name + ">";
}
// The text goes in as it is, so a & or < in it must already be escaped for the XML to parse.
inline std::string Text(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}
// The value sits in the attribute V of an empty element, not in its text; 64 bits leave room for
// the tick counts that Date passes.
inline std::string Number(const std::string& name, std::int64_t value) {
  return "<" + name + " V=\"" + std::to_string(value) + "\"/>";
}
// Makes a whole document, so it belongs around the outermost list, as Versions and Prices use it.
inline std::string Root(const std::string& content) { return "<?xml version=\"1.0\"?><Root>" + content + "</Root>"; }

// ---- versions ----
inline std::string Description(int language, const std::string& text) {
  return Number("Language", language) + Text("Description", text);
}
// Items of descriptions come from Description. With none given the Descriptions element is still
// written, with Lgh 0.
inline std::string Version(int code, const std::string& name, const std::vector<std::string>& descriptions = {}) {
  return Number("VersionCode", code) + Text("Version", name) + List("Descriptions", descriptions);
}
inline std::string App(const std::string& id, int minVersion, const std::vector<std::string>& versions) {
  return Text("Id", id) + Number("MinVersion", minVersion) + List("Versions", versions);
}
// Nests from the inside out: Description texts go into Version, those into App, and the apps into
// this document.
inline std::string Versions(const std::vector<std::string>& apps) { return Root(List("Apps", apps)); }

// ---- prices ----
inline std::string Package(const std::string& id, int credits, int price) {
  // EX is written as 0 for every package; a test that needs another value has to build the record
  // itself.
  return Text("ID", id) + Number("CS", credits) + Number("PR", price) + Number("EX", 0);
}
inline std::string OffPackage(const std::string& name, int price, int percent) {
  return Text("N", name) + Number("PR", price) + Number("PE", percent);
}
// Wraps the number in an element of its own: S with 5 ticks becomes an S element holding LG with V
// 5.
inline std::string Date(const std::string& name, std::int64_t ticks) { return "<" + name + ">" + Number("LG", ticks) + "</" + name + ">"; }
// start or end 0: the element is left out.
inline std::string Off(const std::string& name, std::int64_t start, std::int64_t end,
                       const std::vector<std::string>& packages, const std::vector<std::string>& descriptions = {}) {
  // The dates stand between PKS and Descriptions, and each is left out independently, so an offer
  // can have a start without an end.
  return Text("Name", name) + List("PKS", packages) + (start ? Date("S", start) : "") + (end ? Date("E", end) : "") +
         List("Descriptions", descriptions);
}
inline std::string Game(const std::string& id, const std::vector<std::string>& offs,
                        const std::vector<std::string>& packages) {
  // NM is the same for every game, so tests tell games apart by id.
  return Text("NM", "game") + Text("ID", id) + List("OS", offs) + List("PS", packages);
}
inline std::string Prices(const std::vector<std::string>& games) { return Root(List("GS", games)); }

}  // namespace Tarvo::ServerControl::Testing
