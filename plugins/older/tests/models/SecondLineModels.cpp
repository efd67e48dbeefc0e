// The second line's test program: the models of the line's own services.
#include <olderplugin/SecondLine.h>
#include "../OlderTestModels.h"
#include "OpalisK6Documents.h"

namespace older::models {
extern const SecondLineProfile kOpalisK6;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    static const OlderTestModel models[] = {
        {"OpalisK6",
         &older::models::kOpalisK6.common,
         {olderdocs::OpalisK6::kDocuments, olderdocs::OpalisK6::kDocumentCount},
         nullptr,
         OPALIS_K6_EXPORTS,
         OPALIS_K6_IMPORTS,
         OPALIS_K6_PLUGIN},
    };
    return models;
}
