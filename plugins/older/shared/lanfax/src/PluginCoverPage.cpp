// The cover sheet texts of a plugin: its header format and the drawing program its documents
// carry (faxcover.ps).
#include <olderplugin/LanFax.h>

#include <kestrun/FaxCoverPage.h>

extern "C" {
const char* pM5CoverPageHeader = kest::kFaxCoverPageHeader;
}

namespace older {

const char* CoverPageHeader()
{
    return pM5CoverPageHeader;
}

const char* CoverPageTrailer()
{
    return pM5CoverPageTrailer;
}

}  // namespace older
