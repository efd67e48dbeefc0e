// Line D's test program: the Opalis K17, K18 and K19 over libOpalisProBase.
#include <olderplugin/ProBaseLine.h>
#include "../OlderTestModels.h"
#include "OpalisK17Documents.h"
#include "OpalisK18Documents.h"
#include "OpalisK19Documents.h"

namespace older::models {
// These only declare the profiles; the table below takes addresses inside them, so the program
// needs their definitions at link time.
extern const ProBaseLineProfile kOpalisK17;
extern const ProBaseLineProfile kOpalisK18;
extern const ProBaseLineProfile kOpalisK19;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    // The fourth value is null in all three rows, so code that calls through that field must allow
    // for null. The array is static because the returned span only points at it and would dangle
    // if the rows lived on the stack.
    static const OlderTestModel models[] = {
        {"OpalisK17",
         &older::models::kOpalisK17.common,
         {olderdocs::OpalisK17::kDocuments, olderdocs::OpalisK17::kDocumentCount},
         nullptr,
         OPALIS_K17_EXPORTS,
         OPALIS_K17_IMPORTS,
         OPALIS_K17_PLUGIN},
        {"OpalisK18",
         &older::models::kOpalisK18.common,
         {olderdocs::OpalisK18::kDocuments, olderdocs::OpalisK18::kDocumentCount},
         nullptr,
         OPALIS_K18_EXPORTS,
         OPALIS_K18_IMPORTS,
         OPALIS_K18_PLUGIN},
        {"OpalisK19",
         &older::models::kOpalisK19.common,
         {olderdocs::OpalisK19::kDocuments, olderdocs::OpalisK19::kDocumentCount},
         nullptr,
         OPALIS_K19_EXPORTS,
         OPALIS_K19_IMPORTS,
         OPALIS_K19_PLUGIN},
    };
    return models;
}
