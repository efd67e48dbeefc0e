// Line A's saved job list as the printer answers it: the input parsed by the host's DOM parser,
// the names read into the shared and personal lists, then merged into the printer file list's
// rows for each saved job type.
#include <olderplugin/Ravel5PrintWith.h>

#include <uikit/XercesXMLObject.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

namespace olr = older::ravel5line;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static XercesXMLObject* parser = CreateXMLParser();
    const std::string answer(reinterpret_cast<const char*>(data), size);
    if (!parser->DOMParseXMLBuffer(answer.c_str(), nullptr)) return 0;
    olr::SavedJobNames names;
    if (!olr::ReadSavedJobNames(*parser, names)) return 0;
    for (const std::string& name : names.shared) {
        if (name.size() > 511) std::abort();
    }
    for (const std::string& name : names.personal) {
        if (name.size() > 511) std::abort();
    }
    for (int type = -1; type <= 3; ++type) {
        const auto rows = olr::PrinterFileRows(names, type);
        const std::size_t expected = type == 0   ? names.shared.size() + names.personal.size()
                                     : type == 1 ? names.shared.size()
                                     : type == 2 ? names.personal.size()
                                                 : 0;
        if (rows.size() != expected) std::abort();
    }
    return 0;
}
