// Graphic: the base of everything the screen UI draws (images, texts). It owns a
// mesh in its element's local space, rebuilt only when marked dirty (its rectangle,
// sprite, text or fill changed), and a colour multiplied in when drawn, together with
// the tint that selectables cross-fade and the alpha of enclosing canvas groups.
// A raycast target catches the pointer over its rectangle even when fully transparent.
// Material: named float properties, as shaders take them (data only here).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FrameState.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class Canvas;
class Texture;

struct Material {
  std::string name;
  std::map<std::string, float, std::less<>> floats;
  bool HasProperty(std::string_view property) const { return floats.find(property) != floats.end(); }
  // 0 when the property is not set.
  float GetFloat(std::string_view property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
  }
  void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }
};

// Triangles in the element's local space; colours are multiplied by the graphic's
// colour when drawn.
struct Mesh {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
               Color32 color = Color32(255, 255, 255, 255));
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
};

class Graphic : public Component, public IRectDimensionsListener {
 public:
  Color color() const { return _color; }
  virtual void SetColor(const Color& c);
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }
  // The writable material: the draw list is rebuilt at the next frame.
  Material& material() {
    detail::DrawChanged();
    return _material;
  }
  const Material& material() const { return _material; }

  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) the element; nullptr when there is none.
  Canvas* canvas() const;

  // Fades the tint (multiplied with the colour) to `target` over `duration` seconds;
  // 0 sets it at once. With useAlpha false the tint's alpha stays.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint now (mid-fade values included).
  Color tint() const;

  void SetVerticesDirty();
  void SetLayoutDirty();
  void SetAllDirty();
  // The mesh, rebuilt first when dirty.
  const Mesh& mesh();
  virtual const Texture* mainTexture() const { return nullptr; }
  // True when the mesh already carries the colour (text draws it into its glyphs).
  virtual bool colorBaked() const { return false; }

  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

  // Meshes rebuilt since start or the last reset (benchmarks, tests).
  static std::uint64_t RebuildCount();
  static void ResetRebuildCount();
  // Whether a colour fade was under way since the last call (its frame must be drawn
  // anew); forgets the fades that have ended. The UI's draw calls it once a frame.
  static bool AdvanceFades();
  // Whether a colour fade is under way (or ended since the last draw).
  static bool FadeRunning();

  // Moves with every rebuild of the mesh.
  std::uint64_t meshRevision() const { return _meshRevision; }
  // The graphic's vertices in screen space as the UI's draw emitted them last, with
  // what they were made from: reused while none of it changed. The draw's own.
  struct DrawnVertices {
    std::vector<UIVertex> vertices;
    std::uint64_t meshRevision = 0;  // 0: none kept
    std::uint64_t world = 0;         // the world matrix's number
    Color color;
    // Where they sit in the kept draw list, when the list built as number `build`
    // holds them as they are (no effects drawn with them), and what they were
    // drawn with there.
    std::uint64_t build = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint64_t textureId = 0;  // 0: none
    DrawEffect effect;
    float groupAlpha = 1;
  };
  DrawnVertices& drawnVertices() { return _drawn; }
  // The graphics whose colour or mesh alone changed while the kept draw list holds
  // their vertices, in the order they changed; the UI's draw writes their new
  // vertices over the old ones when their triangles stay the same, and clears it.
  static std::vector<Ref<Graphic>>& Redrawn();

 protected:
  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override { SetLayoutDirty(); }
  // Fills the mesh in local space from the element's rectangle.
  virtual void OnPopulateMesh(Mesh& mesh);

  Color _color = Color(1, 1, 1, 1);

 private:
  void MarkRedrawn();

  CachedRect _rect;
  bool _raycastTarget = true;
  Material _material;
  Mesh _mesh;
  bool _meshDirty = true;
  std::uint64_t _meshRevision = 0;
  DrawnVertices _drawn;
  Color _tintFrom = Color(1, 1, 1, 1);
  Color _tintTo = Color(1, 1, 1, 1);
  double _tintStart = 0;
  float _tintDuration = 0;
  bool _tintUnscaled = true;
};

}  // namespace Engine::UI
