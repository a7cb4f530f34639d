#include "services/backend/DecodeBudget.h"

#include "services/backend/StreamErrors.h"

namespace Quorv::Encoding {
namespace {

thread_local DecodeBudget::Scope* current = nullptr;

}  // namespace

DecodeBudget::Scope::Scope(std::size_t bytes) : left_(bytes), previous_(current) { current = this; }

DecodeBudget::Scope::~Scope() { current = previous_; }

void DecodeBudget::Charge(std::size_t count, std::size_t size) {
  Scope* scope = current;
  if (scope == nullptr) return;
  if (size != 0 && count > scope->left_ / size) {
    scope->left_ = 0;
    throw InvalidDataException("message needs more memory than the decode budget allows");
  }
  scope->left_ -= count * size;
}

}  // namespace Quorv::Encoding
