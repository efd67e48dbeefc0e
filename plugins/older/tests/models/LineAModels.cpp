// Line A's test program: the Ravel R5 and the Tintara T4.
#include <olderplugin/Ravel5Line.h>
#include "../OlderTestModels.h"
#include "RavelR5Documents.h"
#include "TintaraT4Documents.h"

namespace older::models {
extern const Ravel5LineProfile kRavelR5;
extern const Ravel5LineProfile kTintaraT4;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    static const OlderTestModel models[] = {
        {"RavelR5",
         &older::models::kRavelR5.common,
         {olderdocs::RavelR5::kDocuments, olderdocs::RavelR5::kDocumentCount},
         older::ravel5line::ForgetLineState},
        {"TintaraT4",
         &older::models::kTintaraT4.common,
         {olderdocs::TintaraT4::kDocuments, olderdocs::TintaraT4::kDocumentCount},
         older::ravel5line::ForgetLineState},
    };
    return models;
}
