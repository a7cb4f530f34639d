#include "engine/backend/headless/HeadlessBackend.h"

#include <chrono>
#include <thread>

namespace Engine {

void HeadlessBackend::PollEvents() {
  keys_.clear();
  while (!pending_.empty()) {
    keys_.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  if (source_) source_(keys_);
  if (!quitOnEscape_) return;
  for (const auto& key : keys_) {
    if (key == "Escape") quit_ = true;
  }
}

void HeadlessBackend::EndFrame() {
  if (frameRate_ <= 0) return;
  using namespace std::chrono;
  const double now = duration<double>(steady_clock::now().time_since_epoch()).count();
  const double period = 1.0 / frameRate_;
  if (nextFrame_ <= 0.0 || now - nextFrame_ > period) nextFrame_ = now;
  nextFrame_ += period;
  if (nextFrame_ > now) std::this_thread::sleep_for(duration<double>(nextFrame_ - now));
}

}  // namespace Engine
