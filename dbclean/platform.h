#pragma once

namespace dbclean {

// Waits for one key press at the end of a run. On a terminal: one key, without echo and
// without Enter (Ctrl-C counts as a key). Otherwise exactly one byte of standard input is
// read and the rest is left to whoever reads next; end of input ends the wait, so the program
// never hangs on a closed input.
void waitForKeyPress();

}  // namespace dbclean
