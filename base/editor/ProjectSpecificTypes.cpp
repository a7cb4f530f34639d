/*
 * Serves the fixed lists and one shared instance of the project's types. Instance fills the held
 * pointer on first use, from the asset or else from defaults, and OnDestroy empties it so that the
 * next call loads again.
 */
#include "base/editor/ProjectSpecificTypes.h"

#include "engine/core/Assets.h"

namespace Tarvo::Framework {

const std::vector<ProjectSpecificTypes::MemberType>& ProjectSpecificTypes::BuiltInHitTypes() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<MemberType> types = {{"Bullet", "hit caused by a bullet"},
                                                {"Raycast", "hit caused by a raycast"},
                                                {"Collision", "hit caused by colliding another object"},
                                                {"Explosion", "hit caused by an explosion"}};
  return types;
}

const std::vector<ProjectSpecificTypes::MemberType>& ProjectSpecificTypes::BuiltInHitSources() {
  static const std::vector<MemberType> sources = {
      {"Player", "hit caused by a player"},
      {"Enemy", "hit caused by a enemy"},
      {"PlayerFriend", "hit caused by unit in player side"},
      {"EnemyFriend", "hit caused by unit in enemy side"},
      {"Environment", "hit caused by environment(explosive barrel, falling wall, ...)"}};
  return sources;
}

// Returns a reference, so Instance and OnDestroy change the same pointer.
std::shared_ptr<ProjectSpecificTypes>& ProjectSpecificTypes::_Instance() {
  static std::shared_ptr<ProjectSpecificTypes> instance;
  return instance;
}

std::shared_ptr<ProjectSpecificTypes> ProjectSpecificTypes::Instance() {
  std::shared_ptr<ProjectSpecificTypes>& held = _Instance();
  if (held) return held;
  // An asset of another kind under the name answers empty: the defaults stand in.
  held = Engine::Assets::Load<ProjectSpecificTypes>(AssetName);
  if (!held) held = std::make_shared<ProjectSpecificTypes>();
  return held;
}

const std::vector<std::string>& ProjectSpecificTypes::IgnoredFiles() {
  static const std::vector<std::string> files = {"CurrencyType", "HitType", "QualityLevel"};
  return files;
}

void ProjectSpecificTypes::OnDestroy() {
  // The reset may release the last owner and delete this object, so no member may be used after
  // it.
  if (_Instance().get() == this) _Instance().reset();
}

}  // namespace Tarvo::Framework
