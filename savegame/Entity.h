// Entity: a component of the entity database whose whole state lives in the
// database's records under its Id: instances (each with its own attributes) and
// attributes shared by all of them. The entity keeps only the list of the entity
// components of its direct child objects (built once, at creation or on first
// use). Without a database, instance operations answer -1 / false / 0 and the
// attribute readers their defaults; attribute writers do nothing.
// Instance arguments follow the index-or-id rule (Database.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "savegame/DbItem.h"

namespace Tarvo::Framework {

class Entity : public DbItem {
 public:
  // The argument of a named message that the database delivers to an entity.
  class MessageParams {
   public:
    int EntityId = 0;
    int InstanceId = 0;

    MessageParams(int entityId, int instanceId, std::string value)
        : EntityId(entityId), InstanceId(instanceId), _Value(std::move(value)) {}

    // Decimal numbers; 0 when empty or not a number.
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    // "T" / "F" first become "true" / "false"; then the word, any case; false otherwise.
    bool AsBoolean();
    const std::string& AsString() const { return _Value; }

   private:
    std::string _Value;
  };

  Engine::Event<Entity&, int> EntityAdded;
  Engine::Event<Entity&, int> EntityRemoved;

  // Instances of this entity.
  int AddInstance();
  bool RemoveInstance(int indexOrInstanceId);
  int GetInstanceId(int index);
  int InstanceCount();

  // The entity components of the direct children, in child order.
  const std::vector<Engine::Ref<Entity>>& MyChildEntities();
  void FindChilds();
  std::vector<Entity*> GetEntities();
  // Direct children: by scene-object name (ignoring case) or by Id; nullptr when none.
  Entity* GetEntity(std::string_view entityName);
  Entity* GetEntity(int id);
  template <class T>
  T* GetEntity(int id) {
    return dynamic_cast<T*>(GetEntity(id));
  }
  // Direct children first, then each child's subtree in child order.
  Entity* GetEntityInChildren(int id);
  template <class T>
  T* GetEntityInChildren(int id) {
    return dynamic_cast<T*>(GetEntityInChildren(id));
  }
  // For each direct child object in order, its T component when it has one.
  template <class T>
  std::vector<T*> FindItems() {
    std::vector<T*> items;
    const Engine::SceneObject& self = gameObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
      if (T* t = self.GetChild(i)->template GetComponent<T>()) items.push_back(t);
    }
    return items;
  }
  template <class T>
  static T* Get(int id, const std::vector<T*>& arr) {
    for (T* item : arr) {
      if (item != nullptr && item->Id == id) return item;
    }
    return nullptr;
  }
  template <class T>
  static T* Get(std::string_view name, const std::vector<T*>& arr) {
    for (T* item : arr) {
      if (item != nullptr && NameMatches(*item, name)) return item;
    }
    return nullptr;
  }

  // Per-instance attributes of this entity.
  std::vector<std::uint8_t> GetAttributeAsBytes(std::string_view attributeName, int indexOrInstanceId, int length);
  std::int64_t GetAttributeAsLong(std::string_view attributeName, int indexOrInstanceId, std::int64_t defaultValue);
  std::int32_t GetAttributeAsInt(std::string_view attributeName, int indexOrInstanceId, std::int32_t defaultValue);
  float GetAttributeAsFloat(std::string_view attributeName, int indexOrInstanceId, float defaultValue);
  bool GetAttributeAsBoolean(std::string_view attributeName, int indexOrInstanceId, bool defaultValue);
  std::string GetAttributeAsString(std::string_view attributeName, int indexOrInstanceId,
                                   std::string_view defaultValue);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, const std::vector<std::uint8_t>& value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, std::int64_t value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, std::int32_t value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, float value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, bool value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, std::string_view value);
  void SetAttribute(std::string_view attributeName, int indexOrInstanceId, const char* value) {
    SetAttribute(attributeName, indexOrInstanceId, std::string_view(value));
  }
  void ClearAttribute(std::string_view attributeName, int indexOrInstanceId);

  // Attributes shared by every instance of this entity.
  std::vector<std::uint8_t> GetSharedAttributeAsBytes(std::string_view attributeName, int length);
  std::int64_t GetSharedAttributeAsLong(std::string_view attributeName, std::int64_t defaultValue);
  std::int32_t GetSharedAttributeAsInt(std::string_view attributeName, std::int32_t defaultValue);
  float GetSharedAttributeAsFloat(std::string_view attributeName, float defaultValue);
  bool GetSharedAttributeAsBoolean(std::string_view attributeName, bool defaultValue);
  std::string GetSharedAttributeAsString(std::string_view attributeName, std::string_view defaultValue);
  void SetSharedAttribute(std::string_view attributeName, const std::vector<std::uint8_t>& value);
  void SetSharedAttribute(std::string_view attributeName, std::int64_t value);
  void SetSharedAttribute(std::string_view attributeName, std::int32_t value);
  void SetSharedAttribute(std::string_view attributeName, float value);
  void SetSharedAttribute(std::string_view attributeName, bool value);
  void SetSharedAttribute(std::string_view attributeName, std::string_view value);
  void SetSharedAttribute(std::string_view attributeName, const char* value) {
    SetSharedAttribute(attributeName, std::string_view(value));
  }
  void ClearSharedAttribute(std::string_view attributeName);

  // The database calls these on its children; subclasses read their state after
  // a load and write pending state before a save, then pass the call on.
  virtual void OnAdd(int instanceId);
  virtual void OnRemove(int instanceId);
  virtual void OnLoaded();
  virtual void CommitChanges();

 protected:
  void Awake() override;

 private:
  static bool NameMatches(const Engine::Component& item, std::string_view name);

  bool _ChildrenFound = false;
  std::vector<Engine::Ref<Entity>> _MyChildEntities;
};

}  // namespace Tarvo::Framework
