#include "engine/testing/RecordingComponent.h"

#include <algorithm>

namespace Engine::Testing {

void RecordingComponent::Record(std::string_view hook) {
  const bool wanted = only_.empty() || std::find(only_.begin(), only_.end(), hook) != only_.end();
  if (wanted && log_) log_->push_back(label_ + "." + std::string(hook));
  if (onHook) onHook(*this, hook);
}

}  // namespace Engine::Testing
