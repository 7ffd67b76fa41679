#pragma once

// Exit statuses of dbmaint; a comparison gives them as diff and cmp do.
namespace dbmaint {

inline constexpr int kExitOk = 0;  // for a comparison: no differences
inline constexpr int kExitInputEnded = 1;
inline constexpr int kExitDatabasesDiffer = 1;
inline constexpr int kExitCannotOpenInput = 2;
// Not read completely; a comparison still compares.
inline constexpr int kExitDatabaseUnreadable = 3;
inline constexpr int kExitWriteFailed = 4;

}  // namespace dbmaint
