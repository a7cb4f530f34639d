// ProjectSpecificTypes: the project's quality levels, hit types and hit sources as
// the editor's tools list them. Instance loads the data asset "ProjectTypes"; without
// one it is a default instance, held until it is destroyed. The built-in hit kinds
// are fixed; the extra ones and the quality levels are the project's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tarvo::Framework {

class ProjectSpecificTypes {
 public:
  struct MemberType {
    std::string Name;
    std::string Comment;
    friend bool operator==(const MemberType&, const MemberType&) = default;
  };

  static constexpr const char* AssetName = "ProjectTypes";
  static constexpr const char* AssetPath = "Tarvo/Resources";
  static constexpr const char* AssetExtension = ".asset";

  std::vector<MemberType> QualityLevels = {{"VeryLow", "Fastest"}, {"Low", "Fast"},        {"Medium", "Simple"},
                                           {"High", "Good"},       {"VeryHigh", "Beautiful"}, {"Fantastic", "Fantastic"}};
  std::vector<MemberType> ExtraHitTypes = {{"Hit1", "user define hit 1"}};
  std::vector<MemberType> ExtraHitSources = {{"Custom1", "user define hit source"}};

  static const std::vector<MemberType>& BuiltInHitTypes();
  static const std::vector<MemberType>& BuiltInHitSources();

  static std::shared_ptr<ProjectSpecificTypes> Instance();
  // Source-file names the editor's tools leave alone.
  static const std::vector<std::string>& IgnoredFiles();
  // The destroy hook: forgets the held instance when it is this one.
  void OnDestroy();

 private:
  static std::shared_ptr<ProjectSpecificTypes>& _Instance();
};

}  // namespace Tarvo::Framework
