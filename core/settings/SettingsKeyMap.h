// One action's key bindings (Settings::KeyMap): a primary, a secondary and a
// gamepad key, with the action's name and its position in Settings' key array.
// A value record: copied on assignment, never absent. Setting a key marks the
// record dirty on every set (even to the same key); Name, Index and IsValid only
// when they change. Loading sets fields directly and leaves the record clean.
//
//   field          XML (written / also read)     binary
//   PrimaryKey     "PK" / "PrimaryKey"           int
//   SecondaryKey   "SK" / "SecondaryKey"         int
//   GamepadKey     "GK" / "GamepadKey"           int
//   Name           "NN" / "Name"                 string
//   Index          "II" / "Index"                int
//   IsValid        "IV" / "IsValid"              bool
//
// A child whose value does not read as its type keeps the field as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/IStreamable.h"

namespace Tarvo::Framework {

// Key codes in the platform's numbering.
using KeyCode = std::int32_t;

namespace KeyCodes {
inline constexpr KeyCode None = 0;
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode A = 97;
inline constexpr KeyCode C = 99;
inline constexpr KeyCode D = 100;
inline constexpr KeyCode E = 101;
inline constexpr KeyCode S = 115;
inline constexpr KeyCode W = 119;
inline constexpr KeyCode LeftControl = 306;
inline constexpr KeyCode LeftAlt = 308;
inline constexpr KeyCode LeftCommand = 310;
inline constexpr KeyCode Mouse0 = 323;
inline constexpr KeyCode Mouse1 = 324;
inline constexpr KeyCode Mouse2 = 325;
}  // namespace KeyCodes

class SettingsKeyMap : public IO::ISavable {
 public:
  static constexpr bool IsValueRecord = true;

  SettingsKeyMap() = default;
  SettingsKeyMap(std::string name, KeyCode primaryKey, KeyCode secondaryKey, KeyCode gamepadKey = KeyCodes::None);

  // An all-zero key map: the factory of the record-array readers.
  static SettingsKeyMap CreateKeyMap() { return {}; }

  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }

  KeyCode PrimaryKey() const { return _PrimaryKey; }
  void SetPrimaryKey(KeyCode key);
  KeyCode SecondaryKey() const { return _SecondaryKey; }
  void SetSecondaryKey(KeyCode key);
  KeyCode GamepadKey() const { return _GamepadKey; }
  void SetGamepadKey(KeyCode key);
  const std::string& Name() const { return _Name; }
  void SetName(std::string name);
  int Index() const { return _Index; }
  void SetIndex(int index);
  bool IsValid() const { return _IsValid; }
  void SetIsValid(bool valid);

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

  // A copy that is not dirty.
  SettingsKeyMap CloneCopy() const;
  SettingsKeyMap Clone() const { return CloneCopy(); }

 private:
  bool _IsDirty = false;
  KeyCode _PrimaryKey = KeyCodes::None;
  KeyCode _SecondaryKey = KeyCodes::None;
  KeyCode _GamepadKey = KeyCodes::None;
  std::string _Name;
  int _Index = 0;
  bool _IsValid = false;
};

}  // namespace Tarvo::Framework
