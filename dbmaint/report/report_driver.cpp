#include "report_driver.h"

namespace dbmaint {

void writeReport(const SaveDatabase& db, Console& console, std::ostream& report) {
    (void)db;
    (void)console;
    (void)report;
}

}  // namespace dbmaint
