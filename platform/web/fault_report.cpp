// Fault reports, through the page.
#include "platform/web/fault_report.h"

#include "platform/web/page.h"

namespace zelvane {

void ReportStartFailure(const std::string& line) {
    zelvane_page_log_error(line.c_str());
}

void ReportFault(const std::string& line) {
    zelvane_page_show_fault(line.c_str());
}

}  // namespace zelvane
