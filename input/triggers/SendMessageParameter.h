// The kind of argument a sent message carries (triggers and cut-scene keys).
#pragma once

namespace Tarvo::Framework::Sequence {

enum class SendMessageParameter : int { None = 0, Float = 1, Int = 2, Bool = 3, ObjectReference = 4, String = 5 };

}  // namespace Tarvo::Framework::Sequence
