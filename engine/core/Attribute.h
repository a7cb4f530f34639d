// Attribute: the base of plain records that tell an editor's inspector how to show a
// field; PropertyAttribute those that an inspector's property drawer reads. They
// carry data only: without an editor nothing reads them.
#pragma once

namespace Engine {

class Attribute {
 public:
  virtual ~Attribute() = default;
};

class PropertyAttribute : public Attribute {};

}  // namespace Engine
