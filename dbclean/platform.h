#pragma once

namespace dbclean {

// Waits for one key press at the end of a run. On a terminal: one key, without echo and
// without Enter. Otherwise one byte of standard input is read; end of input ends the wait, so
// the program never hangs on a closed input.
void waitForKeyPress();

}  // namespace dbclean
