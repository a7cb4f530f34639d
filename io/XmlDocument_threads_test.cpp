// Documents made on one thread and freed on another. Also run under
// ThreadSanitizer, where a slab freed twice or handed over unsynchronised shows.
#include "io/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tarvo::Framework::IO {
namespace {

// Elements come from per-thread slabs: a tree made on one thread and freed on
// another, while both keep making trees, must free each slab exactly once.
TEST(XmlDocument, TreesFreedOnAnotherThreadThanTheyWereMadeOn) {
  std::string xml = "<R>";
  for (int i = 0; i < 3000; ++i) xml += "<a V=\"" + std::to_string(i) + "\"><b/>t</a>";
  xml += "</R>";
  std::vector<std::unique_ptr<XmlDocument>> made(8);
  std::thread worker([&] {
    for (auto& doc : made) {
      doc = std::make_unique<XmlDocument>();
      doc->LoadXml(xml);
    }
  });
  worker.join();
  std::thread freer([&] {
    for (std::size_t i = 0; i < made.size(); i += 2) made[i].reset();
  });
  std::vector<std::unique_ptr<XmlDocument>> local(4);
  for (auto& doc : local) {
    doc = std::make_unique<XmlDocument>();
    doc->LoadXml(xml);
  }
  freer.join();
  for (std::size_t i = 1; i < made.size(); i += 2) {
    ASSERT_EQ(made[i]->Item("R")->ChildCount(), 3000u);
    EXPECT_EQ(made[i]->Item("R")->ChildAt(2999).GetAttributeValueAsInt("V", -1), 2999);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO
