// The save form tests' check of a record against its pinned forms:
// forms/<name>.xml and forms/<name>.hex under the test data (see Golden.h).
// ExpectPinnedForms is for a fully set record; ExpectPinnedSaves for one with
// absent values, which the XML form cannot tell from empty ones.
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

// The record saves the pinned bytes in both forms, and each pinned form read
// into a fresh record saves itself again.
inline void ExpectPinnedSaves(const IStreamable& record, const std::function<std::shared_ptr<IStreamable>()>& fresh,
                              const std::string& name) {
  const std::string xml = ReadGoldenText("forms/" + name + ".xml");
  const SaveUtil::Bytes binary = ReadGoldenHex("forms/" + name + ".hex");
  EXPECT_EQ(SaveUtil::SaveToXmlContent(record), xml);
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(record), binary);
  const std::shared_ptr<IStreamable> fromBinary = fresh();
  SaveUtil::LoadFromBinaryContent(binary, *fromBinary);
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*fromBinary), binary) << "the binary form reads back as it was";
  const std::shared_ptr<IStreamable> fromXml = fresh();
  SaveUtil::LoadFromXmlContent(*fromXml, xml);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*fromXml), xml) << "the XML form reads back as it was";
}

}  // namespace Tarvo::Framework::IO::Testing
