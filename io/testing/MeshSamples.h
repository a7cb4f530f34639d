// Mesh data shared by the inline-mesh tests.
#pragma once

#include "engine/core/Bytes.h"
#include "io/MeshData.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework::Modules::Testing {

// The binary content of a one-triangle mesh whose first vertex is (x, 0, 0).
inline Engine::Bytes TriangleData(float x) {
  MeshData m;
  m.Vertices = {{x, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.Triangles = {0, 1, 2};
  return IO::SaveUtil::SaveToBinaryContent(m);
}

}  // namespace Tarvo::Framework::Modules::Testing
