#include "political_editor.h"

namespace dbmaint {

void editPolitical(tPoliticalObject& political, Console& console) {
    (void)political;
    (void)console;
}

}  // namespace dbmaint
