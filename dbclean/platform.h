#pragma once

#include <cstddef>
#include <cstdint>

namespace dbclean {

// Waits for one key press at the end of a run. On a terminal: one key, without echo and
// without Enter (Ctrl-C counts as a key). Otherwise exactly one byte of standard input is
// read and the rest is left to whoever reads next; end of input ends the wait, so the program
// never hangs on a closed input.
void waitForKeyPress();

// Memory for a large byte buffer, contents undefined; nullptr when it cannot be had. Where the
// system offers huge pages they are requested for it: the database buffer is filled once from
// front to back, and with small pages the page faults alone (costly above all in virtual
// machines) can take longer than everything else the cleaner does.
std::uint8_t* allocateLargeBuffer(std::size_t size);
void releaseLargeBuffer(std::uint8_t* data) noexcept;

}  // namespace dbclean
