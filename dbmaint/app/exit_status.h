#pragma once

namespace dbmaint {

// Exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInputEnded = 1;
inline constexpr int kExitCannotOpenInput = 2;
inline constexpr int kExitDatabaseUnreadable = 3;
inline constexpr int kExitWriteFailed = 4;

}  // namespace dbmaint
