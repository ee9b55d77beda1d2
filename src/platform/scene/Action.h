#pragma once

#include <functional>

namespace engine {

// A deferred call without arguments: routine bodies, tween completions.
using Action = std::function<void()>;

} // namespace engine
