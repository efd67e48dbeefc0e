// The LAN fax cover sheet page: a head with the job's values and a fixed PostScript body that
// draws the form from them.
#pragma once

#include <kestrun/FaxCoverPage.h>

#include <string>
#include <vector>

extern "C" {
// The head template: a printf-style format with 16 "%s" conversions and doubled percent signs.
extern const char* pM5CoverPageHeader;
// The body, appended to the formatted head without any change.
extern const char* pM5CoverPageTrailer;
}
