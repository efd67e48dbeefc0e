// The second line's test program: the models of the line's own services.
#include <olderplugin/SecondLine.h>
#include "../OlderTestModels.h"
#include "OpalisK10Documents.h"
#include "OpalisK6Documents.h"
#include "TintaraT3Documents.h"

namespace older::models {
// Without extern, each of these would define a separate constant local to this file rather than
// refer to the shared profile.
extern const SecondLineProfile kOpalisK6;
extern const SecondLineProfile kTintaraT3;
extern const SecondLineProfile kOpalisK10;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    // The name, profile, documents and the three capitalised values of a row must all belong to
    // the same model; a mix of two models' values can still compile, since the types are alike.
    static const OlderTestModel models[] = {
        {"OpalisK6",
         &older::models::kOpalisK6.common,
         {olderdocs::OpalisK6::kDocuments, olderdocs::OpalisK6::kDocumentCount},
         nullptr,
         OPALIS_K6_EXPORTS,
         OPALIS_K6_IMPORTS,
         OPALIS_K6_PLUGIN},
        {"TintaraT3",
         &older::models::kTintaraT3.common,
         {olderdocs::TintaraT3::kDocuments, olderdocs::TintaraT3::kDocumentCount},
         nullptr,
         TINTARA_T3_EXPORTS,
         TINTARA_T3_IMPORTS,
         TINTARA_T3_PLUGIN},
        {"OpalisK10",
         &older::models::kOpalisK10.common,
         {olderdocs::OpalisK10::kDocuments, olderdocs::OpalisK10::kDocumentCount},
         nullptr,
         OPALIS_K10_EXPORTS,
         OPALIS_K10_IMPORTS,
         OPALIS_K10_PLUGIN},
    };
    // The caller gets a read-only view of the static rows and owns nothing.
    return models;
}
