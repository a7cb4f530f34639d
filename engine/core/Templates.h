// Templates: object templates as named factories. A factory fills a fresh root
// object (named after the template) with children, components and the values
// set in the editor; Instantiate builds it under a parent and only then runs its
// creation and enable hooks, so the whole tree exists when Awake runs. Unknown
// names log an error and give an empty Ref. Prototype(name) is one built copy
// that never becomes active (what a pool reads and stamps); Clone(original)
// builds a new instance of the template the original was made from.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

using TemplateFactory = std::function<void(SceneObject& root)>;

class Templates {
 public:
  static void Register(std::string name, TemplateFactory factory);
  static bool Exists(std::string_view name);
  // parent nullptr: the root of the active scene.
  static Ref<SceneObject> Instantiate(std::string_view name, SceneObject* parent = nullptr);
  // The root placed at a world pose before its creation hooks run; made inactive
  // (no hook run until it is activated) when `active` is false.
  static Ref<SceneObject> Instantiate(std::string_view name, SceneObject* parent, const Vector3& position,
                                      const Quaternion& rotation, bool active = true);
  static Ref<SceneObject> Clone(const SceneObject& original, SceneObject* parent = nullptr);
  static Ref<SceneObject> Clone(const SceneObject& original, SceneObject* parent, const Vector3& position,
                                const Quaternion& rotation, bool active = true);
  static SceneObject* Prototype(std::string_view name);

 private:
  static Ref<SceneObject> Make(std::string_view name, SceneObject* parent, const Vector3* position, const Quaternion* rotation,
                               bool active = true);
};

}  // namespace Engine
