// A wait object of its own: a routine that awaits it (`co_await instruction`)
// asks keepWaiting() when it starts waiting and then once a frame, and resumes
// once it answers false. The instruction may do its work inside the question
// (send a request on the first, read the answer on a later one). The awaiting
// routine does not own it: the caller keeps it alive while the routine waits.
#pragma once

namespace Engine {

class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;

  // The routine loop's question. The loop holds waits as const; asking is
  // allowed to move the instruction on, as keepWaiting says.
  bool IsDone() const { return !const_cast<CustomYieldInstruction*>(this)->keepWaiting(); }

 protected:
  CustomYieldInstruction() = default;
  CustomYieldInstruction(const CustomYieldInstruction&) = default;
  CustomYieldInstruction& operator=(const CustomYieldInstruction&) = default;
};

}  // namespace Engine
