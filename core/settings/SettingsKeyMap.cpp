/*
 * Holds, changes and stores one action's key codes, name, index and validity flag. The setters
 * raise the dirty flag, the Save overloads leave it alone, and both Load overloads fill the fields
 * without the setters and lower it as their last step. The XML pair matches fields by element
 * name, while the binary pair depends on both sides using one order.
 */
#include "core/settings/SettingsKeyMap.h"

#include <utility>

#include "core/settings/FieldText.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework {

// A key map built from values starts dirty, unlike a default one. Index stays 0 and IsValid false
// until they are set.
SettingsKeyMap::SettingsKeyMap(std::string name, KeyCode primaryKey, KeyCode secondaryKey, KeyCode gamepadKey)
    : _IsDirty(true), _PrimaryKey(primaryKey), _SecondaryKey(secondaryKey), _GamepadKey(gamepadKey), _Name(std::move(name)) {}

void SettingsKeyMap::SetPrimaryKey(KeyCode key) {
  _PrimaryKey = key;
  _IsDirty = true;
}

void SettingsKeyMap::SetSecondaryKey(KeyCode key) {
  _SecondaryKey = key;
  _IsDirty = true;
}

void SettingsKeyMap::SetGamepadKey(KeyCode key) {
  _GamepadKey = key;
  _IsDirty = true;
}

void SettingsKeyMap::SetName(std::string name) {
  if (_Name == name) return;
  _Name = std::move(name);
  _IsDirty = true;
}

void SettingsKeyMap::SetIndex(int index) {
  if (_Index == index) return;
  _Index = index;
  _IsDirty = true;
}

void SettingsKeyMap::SetIsValid(bool valid) {
  if (_IsValid == valid) return;
  _IsValid = valid;
  _IsDirty = true;
}

void SettingsKeyMap::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("PK", _PrimaryKey));
  e.AppendChild(stream.Create("SK", _SecondaryKey));
  e.AppendChild(stream.Create("GK", _GamepadKey));
  e.AppendChild(stream.Create("NN", _Name));
  e.AppendChild(stream.Create("II", _Index));
  e.AppendChild(stream.Create("IV", _IsValid));
}

// The values carry no names, so this order must match the binary Load; two swapped ints would load
// without an error into each other's fields.
void SettingsKeyMap::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_PrimaryKey);
  stream.Write(_SecondaryKey);
  stream.Write(_GamepadKey);
  stream.Write(_Name);
  stream.Write(_Index);
  stream.Write(_IsValid);
}

// Children may come in any order. Unknown names are skipped, a missing child keeps its field, and
// of two readable duplicates the later wins.
void SettingsKeyMap::Load(IO::IXmlElement& e, IO::XmlLoadStream& /*stream*/) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& n = child.Name();
    if (n == "PK" || n == "PrimaryKey") {
      detail::ReadField(child, _PrimaryKey);
    } else if (n == "SK" || n == "SecondaryKey") {
      detail::ReadField(child, _SecondaryKey);
    } else if (n == "GK" || n == "GamepadKey") {
      detail::ReadField(child, _GamepadKey);
    } else if (n == "NN" || n == "Name") {
      detail::ReadField(child, _Name);
    } else if (n == "II" || n == "Index") {
      detail::ReadField(child, _Index);
    } else if (n == "IV" || n == "IsValid") {
      detail::ReadField(child, _IsValid);
    }
  }
  _IsDirty = false;
}

void SettingsKeyMap::Load(IO::BinaryLoadStream& stream) {
  _PrimaryKey = stream.ReadInt();
  _SecondaryKey = stream.ReadInt();
  _GamepadKey = stream.ReadInt();
  // A string read as absent becomes empty, so the name always has a value.
  _Name = stream.ReadString().value_or("");
  _Index = stream.ReadInt();
  _IsValid = stream.ReadBoolean();
  _IsDirty = false;
}

SettingsKeyMap SettingsKeyMap::CloneCopy() const {
  SettingsKeyMap copy = *this;
  copy._IsDirty = false;
  return copy;
}

}  // namespace Tarvo::Framework
