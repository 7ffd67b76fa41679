#include "terminal.h"

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstring>
#endif

namespace sds::platform {

#ifdef _WIN32

// The Windows console's own characters are not read yet: its input stays as
// the console delivers it.
bool inputIsUtf8Terminal() {
    return false;
}

#else

bool inputIsUtf8Terminal() {
    if (isatty(STDIN_FILENO) == 0) return false;
    // The locale the environment names, asked without making it the
    // program's own.
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr)) return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, environment), "UTF-8") == 0;
    freelocale(environment);
    return utf8;
}

#endif

}  // namespace sds::platform
