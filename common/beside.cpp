/*
 * Runs two functions at once, carrying the second one's failure back to the caller's thread.
 */
#include "beside.h"

#include <exception>
#include <system_error>
#include <thread>

#include "interruption.h"

namespace sds {

void runBeside(const std::function<void()>& here, const std::function<void()>& beside) {
    std::exception_ptr besideFailed;
    const auto runBesideHere = [&] {
        try {
            beside();
        } catch (...) {
            besideFailed = std::current_exception();
        }
    };
    {
        // Joined however `here` ends.
        std::jthread second;
        try {
            second = std::jthread([&] {
                interruption::leaveToMainThread();
                runBesideHere();
            });
        } catch (const std::system_error&) {
            // Both run here, one after the other.
        }
        here();
        // A finished but unjoined thread is still joinable, so `beside` never runs twice.
        if (!second.joinable()) runBesideHere();
    }
    // Read only after the join above, when the other thread's write is done; if `here` throws,
    // this failure is dropped.
    if (besideFailed) std::rethrow_exception(besideFailed);
}

}  // namespace sds
