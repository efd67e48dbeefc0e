// The first line's colour accounting test program: the models that take colour accounting in the
// line's place.
#include <olderplugin/ColourAccounting.h>
#include "../OlderTestModels.h"
#include "OpalisK11Documents.h"
#include "OpalisK3Documents.h"
#include "OpalisK4Documents.h"
#include "OpalisK9Documents.h"

namespace older::models {
// A const at namespace scope has internal linkage in C++ unless it is declared extern. The
// definitions therefore need extern as well, or a declaration like this in view, or the addresses
// taken in the table below will not link.
extern const OlderModelProfile kOpalisK3;
extern const OlderModelProfile kOpalisK4;
extern const OlderModelProfile kOpalisK9;
extern const OlderModelProfile kOpalisK11;
}  // namespace older::models

namespace {

// The colour accounting's state, as a process starts with it.
void ResetColourAccounting()
{
    namespace colour = older::colouraccounting;
    // These variables belong to a namespace and not to a test, so a value left by one case lasts
    // into the next until it is put back here. State added to the accounting later needs its own
    // line.
    colour::accountingSystem = 0;
    colour::ready = false;
    colour::setupOpen = false;
    colour::text.clear();
}

}  // namespace

std::span<const OlderTestModel> OlderTestModels()
{
    // Static because the returned span owns nothing and points into this array after the call
    // ends. The OpalisK3 row has null where the other three give ResetColourAccounting, so a
    // caller has to test the pointer before calling it.
    static const OlderTestModel models[] = {
        {"OpalisK3",
         &older::models::kOpalisK3,
         {olderdocs::OpalisK3::kDocuments, olderdocs::OpalisK3::kDocumentCount},
         nullptr,
         OPALIS_K3_EXPORTS,
         OPALIS_K3_IMPORTS,
         OPALIS_K3_PLUGIN},
        {"OpalisK4",
         &older::models::kOpalisK4,
         {olderdocs::OpalisK4::kDocuments, olderdocs::OpalisK4::kDocumentCount},
         ResetColourAccounting,
         OPALIS_K4_EXPORTS,
         OPALIS_K4_IMPORTS,
         OPALIS_K4_PLUGIN},
        {"OpalisK9",
         &older::models::kOpalisK9,
         {olderdocs::OpalisK9::kDocuments, olderdocs::OpalisK9::kDocumentCount},
         ResetColourAccounting,
         OPALIS_K9_EXPORTS,
         OPALIS_K9_IMPORTS,
         OPALIS_K9_PLUGIN},
        {"OpalisK11",
         &older::models::kOpalisK11,
         {olderdocs::OpalisK11::kDocuments, olderdocs::OpalisK11::kDocumentCount},
         ResetColourAccounting,
         OPALIS_K11_EXPORTS,
         OPALIS_K11_IMPORTS,
         OPALIS_K11_PLUGIN},
    };
    return models;
}
