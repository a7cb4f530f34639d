// Settings carried for the scene editor's tools (mesh batching, scattering,
// painting, measuring, material templates, texture-coordinate previews and
// tiling, pivots, web-service clients). The tools are not part of the game; at
// run time these classes keep their fields and the few rules below. Nothing
// here runs a script or fetches an address.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class Renderer;
class SceneObject;
class Transform;
namespace UI {
class Texture;
}
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class BatchMesh : public Engine::Component {
 public:
  enum class SortAxis : int { None = 0, X = 1, Y = 2, Z = 3, InverseX = 4, InverseY = 5, InverseZ = 6, Custom = 7 };
  struct MaterialRef {
    std::shared_ptr<Engine::Material> From;
    std::shared_ptr<Engine::Material> To;
  };

  std::vector<Engine::Ref<Engine::Transform>> Roots;
  Engine::Vector3 UnitLength{20.0f, 10.0f, 20.0f};
  Engine::Vector3 MinOffset;
  Engine::Vector3 MaxOffset;
  bool SeprateByMesh = false;
  bool SeprateByMaterial = true;
  std::int32_t MaxPolyCount = 30000;
  SortAxis Sort = SortAxis::None;
  std::int32_t Layers = (1 << 28) - 1;  // layers 0 to 27
  bool DisableRenderers = true;
  Engine::Vector3 SortAxisStart;
  Engine::Vector3 SortAxisEnd;
  std::vector<Engine::Ref<Engine::SceneObject>> ChildMeshes;
  std::vector<MaterialRef> Materials;

  // Each component of UnitLength below 1 becomes 1.
  void OnValidate();

 private:
  Engine::Vector3 _Max;
  Engine::Vector3 _Min;
};

class ChildCounter : public Engine::Component {
 public:
  std::int32_t Count = 0;
};

class Pivot : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> Root;
  Engine::Ref<Pivot> Rotation1;
  Engine::Ref<Pivot> Rotation2;
  std::int32_t Mode = 0;
  bool Enable = false;
  float Angle1 = 0.0f;
  float Angle2 = 0.0f;
  float Angle3 = 0.0f;
};

class Edge : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> Root;
  Engine::Ref<Pivot> P1;
  Engine::Ref<Pivot> P2;
  float Angle = 0.0f;
};

class ParentMove : public Engine::Component {};
class MaterialTemplateManager : public Engine::Component {};

class PaintColor : public Engine::Component {
 public:
  std::shared_ptr<Engine::UI::Texture> Texture;
  Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
  std::int32_t LayerMask = (1 << 24) - 1;  // layers 0 to 23
  float Radius = 32.0f;
  bool UV2 = true;
  float Strength = 50.0f;
  float Falloff = 0.8f;
  float BrushScale = 4.0f;
  bool ChannelR = true;
  bool ChannelG = false;
  bool ChannelB = false;
  bool ChannelA = false;
  bool Brush = false;
  bool ShadowMode = false;
  bool AutoSave = true;
  std::vector<Engine::Color> FavoriteColors;
};

enum class ImplantObjectRotation : int { SurfaceNormal = 0, Custom = 1, Random = 2 };

class ImplantObject {
 public:
  Engine::Ref<Engine::SceneObject> Prefab;
  float MinScalePercent = 0.0f;
  float MaxScalePercent = 0.0f;
  float Weight = 0.0f;
  ImplantObjectRotation Rotation = ImplantObjectRotation::SurfaceNormal;
  Engine::Vector3 MinRandomRotation;
  Engine::Vector3 MaxRandomRotation{360.0f, 360.0f, 360.0f};
  Engine::Vector3 CustomRotation;
  bool RandomYaw = false;
  bool OverrideProperties = false;
};

class ImplantAsset {
 public:
  ImplantAsset();
  std::vector<ImplantObject> Objects;
  ImplantObject DefaultObject;
};

class Implant : public Engine::Component {
 public:
  std::shared_ptr<Tarvo::Framework::Modules::ImplantAsset> ImplantAsset;
  Engine::Ref<Engine::Transform> Root;
  std::int32_t LayerMask = 1;
  float MinRadius = 0.0f;
  float MaxRadius = 1.0f;
  std::int32_t Density = 1;
  float RectWidth = 1.0f;
  float RectHeight = 1.0f;
  float Rotation = 0.0f;
  std::int32_t BrushMode = 0;
  float OffsetY = 0.0f;
  std::vector<Engine::Vector3> Points;
  bool IsEnable = true;
  bool Uniform = true;
};

// The start and end are the lock points' world positions when set, else the free points.
class Meter : public Engine::Component {
 public:
  std::string MeterName = "Meter";
  Engine::Ref<Engine::Transform> LockStartPoint;
  Engine::Ref<Engine::Transform> LockEndPoint;
  Engine::Color Color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float GizmoRadius = 0.1f;
  bool ScaleToPixels = false;
  std::int32_t PixelPerUnit = 128;
  Engine::Vector3 FreeStartPoint;
  Engine::Vector3 FreeEndPoint;

  Engine::Vector3 StartPosition() const;
  void SetStartPosition(const Engine::Vector3& p);
  Engine::Vector3 EndPosition() const;
  void SetEndPosition(const Engine::Vector3& p);
  float Distance() const;
  // The scene view's wire spheres at both ends and the line between them.
  void OnDrawGizmos();
};

class MaterialTemplate : public Engine::Component {
 public:
  struct Template {
    std::shared_ptr<Engine::Material> Default;
    bool DontClone = false;
    std::string TemplateName;
    bool IsExpanded = true;
  };

  std::int32_t LodIndex = 0;
  // nullopt: a missing array.
  std::optional<std::vector<std::shared_ptr<Template>>> Templates;

  std::int32_t MaterialCount() const { return Templates ? static_cast<std::int32_t>(Templates->size()) : 0; }
  void ResetToDefault();
  void OnValidate();

 private:
  Engine::Ref<Engine::Renderer> _Renderer;
};

class LodMaterialProfile {
 public:
  struct LodMaterial {
    std::string Name;
    std::vector<std::shared_ptr<Engine::Material>> Lods;
  };
  virtual ~LodMaterialProfile() = default;

  std::vector<LodMaterial> Materials;

  // Entries without a name take their first material's, trimmed: Rock_LOD0 gives Rock.
  void UpdateNames();
  static std::string NameFromMaterial(const std::string& materialName);
};

class MaterialGeneratorTemplate : public LodMaterialProfile {
 public:
  static constexpr const char* AssetName = "MatGenTemplates";
  static constexpr const char* AssetPath = "Tarvo/Resources";
  static constexpr const char* AssetExtension = ".asset";

  // The asset by resource name, else by its asset path, else a new empty one; kept once found.
  static std::shared_ptr<MaterialGeneratorTemplate> Instance();
  static void ResetForTests();
};

enum class UVIndex : int { UV = 0, UV2 = 1, UV3 = 2, UV4 = 3, UV5 = 4, UV6 = 5, UV7 = 6, UV8 = 7 };

class UVPreview : public Engine::Component {
 public:
  UVIndex UV = UVIndex::UV2;
  // The channel chosen by index; null for a missing mesh or another value.
  static const std::vector<Engine::Vector2>* GetUV(const Engine::Mesh* mesh, UVIndex index);
};

class UVTileMeshGenerator : public Engine::Component {
 public:
  std::shared_ptr<Engine::Mesh> SourceMesh;
  UVIndex SourceUV = UVIndex::UV2;
  UVIndex DestinationUV = UVIndex::UV2;
  float Border = 1.0f;
  std::int32_t TileU = 2;
  std::int32_t TileV = 2;
  std::int32_t IndexU = 0;
  std::int32_t IndexV = 0;

  // Null, with the error "MeshFilter not found, UVTileMeshGenerator requires a MeshFilter component", without one.
  Engine::MeshFilter* GetMeshFilter();
  void OnValidate();

 private:
  std::shared_ptr<Engine::Mesh> _GeneratedMesh;
};

// Settings of the tool that generates web-service clients; never run or fetched here.
class ServiceAsset {
 public:
  virtual ~ServiceAsset() = default;
  std::string WsdlUrl = "http://localhost/Service.svc?wsdl";
  std::string Namespace;
  bool DotNet4 = true;
  bool LogOutput = false;
  virtual std::vector<std::string> RequiredDlls() const = 0;
  virtual std::string BatFile() const = 0;
};

class WCFServiceAsset : public ServiceAsset {
 public:
  std::vector<std::string> RequiredDlls() const override { return {"System.ServiceModel.dll"}; }
  std::string BatFile() const override { return "GenerateWCFClient.bat"; }
};

class WebServiceAsset : public ServiceAsset {
 public:
  std::vector<std::string> RequiredDlls() const override { return {"System.Web.Services.dll", "System.Xml.dll"}; }
  std::string BatFile() const override { return "GenerateWebServiceClient.bat"; }
};

}  // namespace Tarvo::Framework::Modules
