#include "engine/render/Primitives.h"

#include <cstdint>
#include <vector>

namespace Engine::Primitives {

namespace {

// One face: its outward normal and the two axes along which its corners lie, so
// that (right x up) points along the normal and the corners wind clockwise seen
// from outside (the engine's front faces).
struct Face {
  Vector3 normal, right, up;
};
constexpr Face kFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

void AddFace(const Face& f, std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
             std::vector<std::int32_t>& tris) {
  const auto base = static_cast<std::int32_t>(v.size());
  const Vector3 centre = f.normal * 0.5f;
  const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& c : corners) {
    v.push_back(centre + f.right * (c.x - 0.5f) + f.up * (c.y - 0.5f));
    n.push_back(f.normal);
    uv.push_back(c);
  }
  for (const std::int32_t i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
}

std::shared_ptr<Mesh> Build(const char* name, const Face* faces, int count, const Bounds& bounds) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<std::int32_t> tris;
  for (int i = 0; i < count; ++i) AddFace(faces[i], v, n, uv, tris);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  const std::size_t vertexCount = v.size();
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUVs(0, std::move(uv));
  mesh->SetColors(std::vector<Color>(vertexCount, Color(1, 1, 1, 1)));
  mesh->SetTriangles(std::move(tris));
  mesh->SetBounds(bounds);
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Cube() { return Build("Cube", kFaces, 6, Bounds(Vector3::zero, Vector3::one)); }

std::shared_ptr<Mesh> Quad() {
  const Face front{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  return Build("Quad", &front, 1, Bounds(Vector3::zero, Vector3(1, 1, 0)));
}

}  // namespace Engine::Primitives
