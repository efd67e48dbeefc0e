// The test program of the printer plugins over libRavelBase with the LAN fax: the Ravel R6.
#include <olderplugin/Ravel6Line.h>
#include "../OlderTestModels.h"
#include "RavelR6Documents.h"

namespace older::models {
extern const Ravel6LineProfile kRavelR6;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    static const OlderTestModel models[] = {
        {"RavelR6",
         &older::models::kRavelR6.common,
         {olderdocs::RavelR6::kDocuments, olderdocs::RavelR6::kDocumentCount},
         older::ravel6line::ForgetLineState,
         RAVEL_R6_EXPORTS,
         RAVEL_R6_IMPORTS,
         RAVEL_R6_PLUGIN},
    };
    return models;
}
