// The PJL-comment ticket lines the second line's print road tests read again and again: the head
// of the example job (owner "hc", "/tmp/a.ps"), the print job type, no start sheet and the PJL end
// of job.
#pragma once

#include <string>

namespace ticketlines {

inline const std::string kHead =
    "\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
    "@PJL COMMENT OID_ATT_JOB_OWNER \"hc\";\r\n@PJL COMMENT OID_ATT_JOB_NAME \"/tmp/a.ps\";\r\n";
inline const std::string kPrint = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n";
inline const std::string kSheetNone = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";
inline const std::string kEndOfJob = "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n";

}  // namespace ticketlines
