// Line B's test program: the Ravel R7.
#include <olderplugin/Ravel7Line.h>
#include "../OlderTestModels.h"
#include "RavelR7Documents.h"

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    static const OlderTestModel models[] = {
        {"RavelR7",
         &older::models::kRavelR7.common,
         {olderdocs::RavelR7::kDocuments, olderdocs::RavelR7::kDocumentCount},
         older::ravel7line::ForgetLineState,
         RAVEL_R7_EXPORTS,
         RAVEL_R7_IMPORTS,
         RAVEL_R7_PLUGIN},
    };
    return models;
}
