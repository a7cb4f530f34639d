// The memory one decode may spend on what the bytes ask for (nodes, values,
// record lists), so a small message that names a huge count fails at once with
// InvalidDataException instead of allocating it. A Scope sets the budget for
// the decodes on its thread and restores the previous one when it ends; with no
// scope (a tree the program built itself) nothing is counted.
#pragma once

#include <cstddef>

namespace Quorv::Encoding {

class DecodeBudget {
 public:
  class Scope {
   public:
    explicit Scope(std::size_t bytes);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::size_t left_;
    Scope* previous_;  // not a Ref: the enclosing scope on the stack, restored by ~Scope
    friend class DecodeBudget;
  };

  // Takes count * size bytes from the running scope's budget; throws when it runs out.
  static void Charge(std::size_t count, std::size_t size);
};

}  // namespace Quorv::Encoding
