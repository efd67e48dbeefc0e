// The second line's variants' test program: the models with colour accounting and the PJL-comment
// ticket.
#include <olderplugin/SecondLine.h>
#include "../OlderTestModels.h"
#include "OpalisK12Documents.h"
#include "OpalisK13Documents.h"
#include "OpalisK7Documents.h"
#include "OpalisK8Documents.h"
#include "RavelR4Documents.h"
#include "TintaraT2Documents.h"

namespace older::models {
// These profiles have the same type as those of the second line's other test program, so a variant
// differs in its profile's values and not in its structure.
extern const SecondLineProfile kOpalisK7;
extern const SecondLineProfile kTintaraT2;
extern const SecondLineProfile kOpalisK8;
extern const SecondLineProfile kRavelR4;
extern const SecondLineProfile kOpalisK12;
extern const SecondLineProfile kOpalisK13;
}  // namespace older::models

// This has the same signature as the function in the second line's other models file, so the two
// files cannot be linked together; the variants need a program of their own.
std::span<const OlderTestModel> OlderTestModels()
{
    // The array is built once and kept until the program ends, so repeated calls return views of
    // the same rows. To add a model, declare its profile above, include its documents header and
    // add a row here. The documents' pointer and count must come from the same namespace, or the
    // count would not fit the array.
    static const OlderTestModel models[] = {
        {"OpalisK7",
         &older::models::kOpalisK7.common,
         {olderdocs::OpalisK7::kDocuments, olderdocs::OpalisK7::kDocumentCount},
         nullptr,
         OPALIS_K7_EXPORTS,
         OPALIS_K7_IMPORTS,
         OPALIS_K7_PLUGIN},
        {"TintaraT2",
         &older::models::kTintaraT2.common,
         {olderdocs::TintaraT2::kDocuments, olderdocs::TintaraT2::kDocumentCount},
         nullptr,
         TINTARA_T2_EXPORTS,
         TINTARA_T2_IMPORTS,
         TINTARA_T2_PLUGIN},
        {"OpalisK8",
         &older::models::kOpalisK8.common,
         {olderdocs::OpalisK8::kDocuments, olderdocs::OpalisK8::kDocumentCount},
         nullptr,
         OPALIS_K8_EXPORTS,
         OPALIS_K8_IMPORTS,
         OPALIS_K8_PLUGIN},
        {"RavelR4",
         &older::models::kRavelR4.common,
         {olderdocs::RavelR4::kDocuments, olderdocs::RavelR4::kDocumentCount},
         nullptr,
         RAVEL_R4_EXPORTS,
         RAVEL_R4_IMPORTS,
         RAVEL_R4_PLUGIN},
        {"OpalisK12",
         &older::models::kOpalisK12.common,
         {olderdocs::OpalisK12::kDocuments, olderdocs::OpalisK12::kDocumentCount},
         nullptr,
         OPALIS_K12_EXPORTS,
         OPALIS_K12_IMPORTS,
         OPALIS_K12_PLUGIN},
        {"OpalisK13",
         &older::models::kOpalisK13.common,
         {olderdocs::OpalisK13::kDocuments, olderdocs::OpalisK13::kDocumentCount},
         nullptr,
         OPALIS_K13_EXPORTS,
         OPALIS_K13_IMPORTS,
         OPALIS_K13_PLUGIN},
    };
    // Six rows give a span of six, in the order written above.
    return models;
}
