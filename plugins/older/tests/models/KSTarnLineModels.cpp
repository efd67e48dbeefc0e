// Line C's test program: the models of the thin plugins over libKSTarn.
#include <olderplugin/KSTarnLine.h>
#include "../OlderTestModels.h"
#include "OpalisK14Documents.h"
#include "OpalisK15Documents.h"
#include "OpalisK16Documents.h"

namespace older::models {
// Declared with the line's own profile type, which has to match the definitions. The table takes
// the address of the common member inside, so its rows carry no pointer to the rest of the
// profile.
extern const KSTarnLineProfile kOpalisK14;
extern const KSTarnLineProfile kOpalisK15;
extern const KSTarnLineProfile kOpalisK16;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    // The three rows have their own documents, exports and plugin but share OPALIS_K14_IMPORTS. A
    // change to that list therefore changes what is expected of OpalisK15 and OpalisK16 too.
    static const OlderTestModel models[] = {
        {"OpalisK14",
         &older::models::kOpalisK14.common,
         {olderdocs::OpalisK14::kDocuments, olderdocs::OpalisK14::kDocumentCount},
         nullptr,
         OPALIS_K14_EXPORTS,
         OPALIS_K14_IMPORTS,
         OPALIS_K14_PLUGIN},
        {"OpalisK15",
         &older::models::kOpalisK15.common,
         {olderdocs::OpalisK15::kDocuments, olderdocs::OpalisK15::kDocumentCount},
         nullptr,
         OPALIS_K15_EXPORTS,
         OPALIS_K14_IMPORTS,
         OPALIS_K15_PLUGIN},
        {"OpalisK16",
         &older::models::kOpalisK16.common,
         {olderdocs::OpalisK16::kDocuments, olderdocs::OpalisK16::kDocumentCount},
         nullptr,
         OPALIS_K16_EXPORTS,
         OPALIS_K14_IMPORTS,
         OPALIS_K16_PLUGIN},
    };
    return models;
}
