#include "savegame/Entity.h"

#include "engine/core/SceneObject.h"
#include "io/NumberText.h"
#include "savegame/Database.h"

namespace Tarvo::Framework {

namespace NumberText = IO::NumberText;

// ---------------------------------------------------------------------------
// MessageParams

std::int32_t Entity::MessageParams::AsInt() const { return NumberText::TryParse<std::int32_t>(_Value).value_or(0); }
std::int64_t Entity::MessageParams::AsLong() const { return NumberText::TryParse<std::int64_t>(_Value).value_or(0); }
float Entity::MessageParams::AsFloat() const { return NumberText::TryParse<float>(_Value).value_or(0.0f); }

bool Entity::MessageParams::AsBoolean() {
  if (_Value == "T") _Value = "true";
  if (_Value == "F") _Value = "false";
  return NumberText::TryParse<bool>(_Value).value_or(false);
}

// ---------------------------------------------------------------------------
// Children

void Entity::Awake() { FindChilds(); }

void Entity::FindChilds() {
  if (_ChildrenFound) return;
  _ChildrenFound = true;
  for (Entity* e : FindItems<Entity>()) _MyChildEntities.emplace_back(e);
}

const std::vector<Engine::Ref<Entity>>& Entity::MyChildEntities() {
  FindChilds();
  return _MyChildEntities;
}

std::vector<Entity*> Entity::GetEntities() {
  std::vector<Entity*> entities;
  for (const auto& ref : MyChildEntities()) {
    if (Entity* e = ref.Get()) entities.push_back(e);
  }
  return entities;
}

bool Entity::NameMatches(const Engine::Component& item, std::string_view name) {
  const std::string& own = item.gameObject().Name();
  if (own.size() != name.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(own[i]) != fold(name[i])) return false;
  }
  return true;
}

Entity* Entity::GetEntity(std::string_view entityName) { return Get<Entity>(entityName, GetEntities()); }

Entity* Entity::GetEntity(int id) { return Get<Entity>(id, GetEntities()); }

Entity* Entity::GetEntityInChildren(int id) {
  if (Entity* direct = GetEntity(id)) return direct;
  for (Entity* child : GetEntities()) {
    if (Entity* found = child->GetEntityInChildren(id)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Instances

int Entity::AddInstance() {
  Database* db = GetDatabase();
  if (db == nullptr) return -1;
  const int id = db->AddEntityInstance(Id);
  if (id >= 0) OnAdd(id);
  return id;
}

bool Entity::RemoveInstance(int indexOrInstanceId) {
  Database* db = GetDatabase();
  if (db == nullptr || !db->RemoveEntity(Id, indexOrInstanceId)) return false;
  OnRemove(indexOrInstanceId);
  return true;
}

int Entity::GetInstanceId(int index) {
  Database* db = GetDatabase();
  return db == nullptr ? 0 : db->GetInstanceId(Id, index);
}

int Entity::InstanceCount() {
  Database* db = GetDatabase();
  return db == nullptr ? 0 : db->GetInstanceCount(Id);
}

void Entity::OnAdd(int instanceId) { EntityAdded.Raise(*this, instanceId); }
void Entity::OnRemove(int instanceId) { EntityRemoved.Raise(*this, instanceId); }

void Entity::OnLoaded() {
  for (Entity* child : GetEntities()) child->OnLoaded();
}

void Entity::CommitChanges() {
  for (Entity* child : GetEntities()) child->CommitChanges();
}

// ---------------------------------------------------------------------------
// Attributes, forwarded to the database for this entity's Id

#define WG_DB_OR(fallback)              \
  Database* db = GetDatabase();         \
  if (db == nullptr) return fallback;

std::vector<std::uint8_t> Entity::GetAttributeAsBytes(std::string_view name, int index, int length) {
  WG_DB_OR(std::vector<std::uint8_t>(static_cast<std::size_t>(length > 0 ? length : 0)))
  return db->GetAttributeAsBytes(Id, index, name, length);
}
std::int64_t Entity::GetAttributeAsLong(std::string_view name, int index, std::int64_t defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetAttributeAsLong(Id, index, name, defaultValue);
}
std::int32_t Entity::GetAttributeAsInt(std::string_view name, int index, std::int32_t defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetAttributeAsInt(Id, index, name, defaultValue);
}
float Entity::GetAttributeAsFloat(std::string_view name, int index, float defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetAttributeAsFloat(Id, index, name, defaultValue);
}
bool Entity::GetAttributeAsBoolean(std::string_view name, int index, bool defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetAttributeAsBoolean(Id, index, name, defaultValue);
}
std::string Entity::GetAttributeAsString(std::string_view name, int index, std::string_view defaultValue) {
  WG_DB_OR(std::string(defaultValue))
  return db->GetAttributeAsString(Id, index, name, defaultValue);
}
void Entity::SetAttribute(std::string_view name, int index, const std::vector<std::uint8_t>& value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value);
}
void Entity::SetAttribute(std::string_view name, int index, std::int64_t value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value);
}
void Entity::SetAttribute(std::string_view name, int index, std::int32_t value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value);
}
void Entity::SetAttribute(std::string_view name, int index, float value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value, 3);
}
void Entity::SetAttribute(std::string_view name, int index, bool value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value);
}
void Entity::SetAttribute(std::string_view name, int index, std::string_view value) {
  WG_DB_OR()
  db->SetAttribute(Id, index, name, value);
}
void Entity::ClearAttribute(std::string_view name, int index) {
  WG_DB_OR()
  db->ClearAttribute(Id, index, name);
}

std::vector<std::uint8_t> Entity::GetSharedAttributeAsBytes(std::string_view name, int length) {
  WG_DB_OR(std::vector<std::uint8_t>(static_cast<std::size_t>(length > 0 ? length : 0)))
  return db->GetSharedAttributeAsBytes(Id, name, length);
}
std::int64_t Entity::GetSharedAttributeAsLong(std::string_view name, std::int64_t defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetSharedAttributeAsLong(Id, name, defaultValue);
}
std::int32_t Entity::GetSharedAttributeAsInt(std::string_view name, std::int32_t defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetSharedAttributeAsInt(Id, name, defaultValue);
}
float Entity::GetSharedAttributeAsFloat(std::string_view name, float defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetSharedAttributeAsFloat(Id, name, defaultValue);
}
bool Entity::GetSharedAttributeAsBoolean(std::string_view name, bool defaultValue) {
  WG_DB_OR(defaultValue)
  return db->GetSharedAttributeAsBoolean(Id, name, defaultValue);
}
std::string Entity::GetSharedAttributeAsString(std::string_view name, std::string_view defaultValue) {
  WG_DB_OR(std::string(defaultValue))
  return db->GetSharedAttributeAsString(Id, name, defaultValue);
}
void Entity::SetSharedAttribute(std::string_view name, const std::vector<std::uint8_t>& value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value);
}
void Entity::SetSharedAttribute(std::string_view name, std::int64_t value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value);
}
void Entity::SetSharedAttribute(std::string_view name, std::int32_t value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value);
}
void Entity::SetSharedAttribute(std::string_view name, float value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value, 3);
}
void Entity::SetSharedAttribute(std::string_view name, bool value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value);
}
void Entity::SetSharedAttribute(std::string_view name, std::string_view value) {
  WG_DB_OR()
  db->SetSharedAttribute(Id, name, value);
}
void Entity::ClearSharedAttribute(std::string_view name) {
  WG_DB_OR()
  db->ClearSharedAttribute(Id, name);
}

#undef WG_DB_OR

}  // namespace Tarvo::Framework
