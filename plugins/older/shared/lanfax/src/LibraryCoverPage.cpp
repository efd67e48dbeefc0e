// The cover sheet texts of the LAN fax libraries, exported under their own names: the header
// format and the drawing program their documents carry (the plugins' faxcover.ps).
#include <olderplugin/LanFax.h>

#include <kestrun/FaxCoverPage.h>

extern "C" {
const char* pM40CoverPageHeader = kest::kFaxCoverPageHeader;
}

namespace older {

const char* CoverPageHeader()
{
    return pM40CoverPageHeader;
}

const char* CoverPageTrailer()
{
    return pM40CoverPageTrailer;
}

}  // namespace older
