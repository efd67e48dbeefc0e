// Line C's test program: the models of the thin plugins over libKSTarn.
#include <olderplugin/KSTarnLine.h>
#include "../OlderTestModels.h"
#include "OpalisK14Documents.h"

namespace older::models {
extern const KSTarnLineProfile kOpalisK14;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    static const OlderTestModel models[] = {
        {"OpalisK14",
         &older::models::kOpalisK14.common,
         {olderdocs::OpalisK14::kDocuments, olderdocs::OpalisK14::kDocumentCount}},
    };
    return models;
}
