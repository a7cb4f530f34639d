#include "engine/core/PropertyRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"

namespace Engine {

namespace {

struct ClassEntry {
  std::type_index base = typeid(void);
  bool (*isA)(const Component&) = nullptr;
  std::vector<PropertyRegistry::Member> members;
};

std::unordered_map<std::type_index, ClassEntry>& Classes() {
  static std::unordered_map<std::type_index, ClassEntry> classes;
  return classes;
}

// Chain length to the top, so that a more derived class is searched first.
int Depth(std::type_index type) {
  int depth = 0;
  auto& classes = Classes();
  for (auto it = classes.find(type); it != classes.end() && depth < 64; it = classes.find(it->second.base)) ++depth;
  return depth;
}

}  // namespace

void PropertyRegistry::Link(std::type_index type, std::type_index base, bool (*isA)(const Component&)) {
  ClassEntry& e = Classes()[type];
  e.base = base;
  e.isA = isA;
}

void PropertyRegistry::Add(std::type_index type, Member member) {
  ClassEntry& e = Classes()[type];
  auto same = [&](const Member& m) { return m.name == member.name && m.isField == member.isField; };
  auto it = std::find_if(e.members.begin(), e.members.end(), same);
  if (it != e.members.end()) *it = std::move(member);
  else e.members.push_back(std::move(member));
}

namespace {
// The core's own components; the other modules register theirs when their
// first component wakes.
void RegisterCore() {
  static const bool done = [] {
    using R = PropertyRegistry;
    // Every component's switch; searched after all classes (see Search).
    R::RegisterClass<Component>();
    R::AddProperty<Component, bool>("enabled", &Component::enabled, &Component::SetEnabled);
    R::RegisterClass<Transform>();
    R::AddProperty<Transform, Vector3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    R::AddProperty<Transform, Quaternion>("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    R::AddProperty<Transform, Vector3>("localScale", &Transform::localScale, &Transform::SetLocalScale);
    R::AddProperty<Transform, Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    R::AddProperty<Transform, Vector3>("position", &Transform::position, &Transform::SetPosition);
    R::AddProperty<Transform, Quaternion>("rotation", &Transform::rotation, &Transform::SetRotation);
    R::AddProperty<Transform, Vector3>("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
    return true;
  }();
  (void)done;
}
}  // namespace

const PropertyRegistry::Member* PropertyRegistry::Search(const Component& c, std::string_view name, bool fields) {
  RegisterCore();
  auto& classes = Classes();
  // The run-time class and its registered bases; a class that did not register
  // itself is searched through the registered classes it derives from.
  const std::type_index root = typeid(Component);
  std::vector<std::type_index> chain;
  for (auto it = classes.find(typeid(c)); it != classes.end() && chain.size() < 64; it = classes.find(it->second.base)) {
    if (it->first != root) chain.push_back(it->first);
  }
  if (chain.empty()) {
    for (const auto& [type, entry] : classes) {
      if (type != root && entry.isA != nullptr && entry.isA(c)) chain.push_back(type);
    }
    std::sort(chain.begin(), chain.end(), [](std::type_index a, std::type_index b) { return Depth(a) > Depth(b); });
  }
  // The root's members come last, whatever base a class named.
  chain.push_back(root);
  for (std::type_index type : chain) {
    for (const Member& m : classes[type].members) {
      if (m.isField == fields && m.name == name) return &m;
    }
  }
  return nullptr;
}

const PropertyRegistry::Member* PropertyRegistry::FindProperty(const Component& c, std::string_view name) {
  return Search(c, name, false);
}

const PropertyRegistry::Member* PropertyRegistry::FindField(const Component& c, std::string_view name) {
  return Search(c, name, true);
}

const PropertyRegistry::Member* PropertyRegistry::Find(const Component& c, std::string_view name) {
  if (const Member* m = FindProperty(c, name)) return m;
  return FindField(c, name);
}

bool PropertyRegistry::Set(Component& c, const Member& member, const PropertyValue& value) {
  if (!member.writable() || TypeOf(value) != member.type) return false;
  member.set(c, value);
  return true;
}

bool PropertyRegistry::Set(Component& c, std::string_view name, const PropertyValue& value) {
  const Member* m = Find(c, name);
  return m != nullptr && Set(c, *m, value);
}

std::optional<PropertyValue> PropertyRegistry::Get(const Component& c, std::string_view name) {
  const Member* m = Find(c, name);
  if (m == nullptr) return std::nullopt;
  return m->get(c);
}

}  // namespace Engine
