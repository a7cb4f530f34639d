#include "engine/core/Object.h"

namespace Engine {
namespace {
std::int64_t nextId = 0;
}

Object::Object() : anchor_(std::make_shared<LifeAnchor>()), id_(++nextId) {}

Object::~Object() { anchor_->alive = false; }

}  // namespace Engine
