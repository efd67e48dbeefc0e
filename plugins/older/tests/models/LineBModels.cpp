// Line B's test program: the Ravel R7 and its builds, the Ravel R8 to R11.
#include <olderplugin/Ravel7Line.h>
#include "../OlderTestModels.h"
#include "RavelR10Documents.h"
#include "RavelR11Documents.h"
#include "RavelR7Documents.h"
#include "RavelR8Documents.h"
#include "RavelR9Documents.h"

namespace older::models {
// A const at namespace scope is private to its source file unless it is declared extern, so the
// word is what ties these lines to the profiles defined elsewhere. Namespace, name and type must
// match those definitions.
extern const Ravel7LineProfile kRavelR7;
extern const Ravel7LineProfile kRavelR8;
extern const Ravel7LineProfile kRavelR9;
extern const Ravel7LineProfile kRavelR10;
extern const Ravel7LineProfile kRavelR11;
}  // namespace older::models

// Every models file defines this same function, so a test program can link just one of them, and
// that choice decides which models it gets.
std::span<const OlderTestModel> OlderTestModels()
{
    // Rows are filled by position, so the order of the values must follow the fields of
    // OlderTestModel. All five rows name the same ForgetLineState, as these models share one line.
    static const OlderTestModel models[] = {
        {"RavelR7",
         &older::models::kRavelR7.common,
         {olderdocs::RavelR7::kDocuments, olderdocs::RavelR7::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R7_EXPORTS,
         RAVEL_R7_IMPORTS,
         RAVEL_R7_PLUGIN},
        {"RavelR8",
         &older::models::kRavelR8.common,
         {olderdocs::RavelR8::kDocuments, olderdocs::RavelR8::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R8_EXPORTS,
         RAVEL_R8_IMPORTS,
         RAVEL_R8_PLUGIN},
        {"RavelR9",
         &older::models::kRavelR9.common,
         {olderdocs::RavelR9::kDocuments, olderdocs::RavelR9::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R9_EXPORTS,
         RAVEL_R9_IMPORTS,
         RAVEL_R9_PLUGIN},
        {"RavelR10",
         &older::models::kRavelR10.common,
         {olderdocs::RavelR10::kDocuments, olderdocs::RavelR10::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R10_EXPORTS,
         RAVEL_R10_IMPORTS,
         RAVEL_R10_PLUGIN},
        {"RavelR11",
         &older::models::kRavelR11.common,
         {olderdocs::RavelR11::kDocuments, olderdocs::RavelR11::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R11_EXPORTS,
         RAVEL_R11_IMPORTS,
         RAVEL_R11_PLUGIN},
    };
    // The span takes its length from the array type, here five.
    return models;
}
