#pragma once

// What the console the operator types at speaks.
namespace sds::platform {

// Whether standard input is a terminal whose characters arrive as UTF-8 (a
// terminal under a UTF-8 locale). Input from a pipe or a file is not.
bool inputIsUtf8Terminal();

}  // namespace sds::platform
