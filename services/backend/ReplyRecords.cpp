#include "services/backend/ReplyRecords.h"

#include "services/backend/StreamObject.h"

namespace Quorv::Service {

void BooleanData::Save(Quorv::Encoding::StreamObject& writer) { writer.Set(1, Value); }
void BooleanData::Load(Quorv::Encoding::StreamObject& reader) { Value = reader.GetBoolean(1, false); }

void IntData::Save(Quorv::Encoding::StreamObject& writer) { writer.Set(1, Value); }
void IntData::Load(Quorv::Encoding::StreamObject& reader) { Value = reader.GetInt32(1, 0); }

void TextData::Save(Quorv::Encoding::StreamObject& writer) {
  if (!Text) Text.emplace();
  writer.Set(1, Text);
}
void TextData::Load(Quorv::Encoding::StreamObject& reader) { Text = reader.GetString(1, ""); }

}  // namespace Quorv::Service
