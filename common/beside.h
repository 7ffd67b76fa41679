#pragma once

#include <functional>

// Work in two parts that may run at once.
namespace sds {

// Runs `here` on this thread and `beside` on a second one, which leaves
// interruptions to the main thread; where no second thread can be had,
// `beside` runs here after `here`. Returns once both have ended. What `here`
// throws is thrown once `beside` has ended; what `beside` throws, after.
void runBeside(const std::function<void()>& here, const std::function<void()>& beside);

}  // namespace sds
