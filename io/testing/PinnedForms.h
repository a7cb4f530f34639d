// The save form tests' check of a fully set record against its pinned forms:
// forms/<name>.xml and forms/<name>.hex under the test data (see Golden.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "io/IStreamable.h"
#include "io/SaveUtil.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::IO::Testing {

// The record saves the pinned bytes in both forms, and each form read into a
// fresh record saves the same bytes again, so neither form loses a field.
inline void ExpectPinnedForms(const IStreamable& record, const std::function<std::shared_ptr<IStreamable>()>& fresh,
                              const std::string& name) {
  const std::string xml = SaveUtil::SaveToXmlContent(record);
  const SaveUtil::Bytes binary = SaveUtil::SaveToBinaryContent(record);
  EXPECT_EQ(xml, ReadGoldenText("forms/" + name + ".xml"));
  EXPECT_EQ(binary, ReadGoldenHex("forms/" + name + ".hex"));
  const std::shared_ptr<IStreamable> back = fresh();
  SaveUtil::LoadFromBinaryContent(binary, *back);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*back), xml) << "the binary form reads back every field";
  const std::shared_ptr<IStreamable> fromXml = fresh();
  SaveUtil::LoadFromXmlContent(*fromXml, xml);
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*fromXml), binary) << "the XML form reads back every field";
}

}  // namespace Tarvo::Framework::IO::Testing
