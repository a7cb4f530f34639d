// Built-in meshes: a unit cube centred on the origin (24 vertices, a face's four
// corners with uvs 0..1, white colours, outward normals, bounds set) and a unit
// quad in the xy plane facing -z. Each call makes a new mesh.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace Engine::Primitives {

std::shared_ptr<Mesh> Cube();
std::shared_ptr<Mesh> Quad();

}  // namespace Engine::Primitives
