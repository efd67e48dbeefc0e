// Line A's test program: the Ravel R5, the Tintara T4 and the Ravel R12.
#include <olderplugin/Ravel5Line.h>
#include "../OlderTestModels.h"
#include "RavelR12Documents.h"
#include "RavelR5Documents.h"
#include "TintaraT4Documents.h"

namespace older::models {
// These objects must have static lifetime, since the table keeps pointers into them, to their
// common members, and not copies.
extern const Ravel5LineProfile kRavelR5;
extern const Ravel5LineProfile kTintaraT4;
extern const Ravel5LineProfile kRavelR12;
}  // namespace older::models

std::span<const OlderTestModel> OlderTestModels()
{
    // All three rows name the same ForgetLineState, because the state it clears belongs to the
    // line and not to one model. A model added to this line needs it too, or values could carry
    // over from the model before.
    static const OlderTestModel models[] = {
        {"RavelR5",
         &older::models::kRavelR5.common,
         {olderdocs::RavelR5::kDocuments, olderdocs::RavelR5::kDocumentCount},
         older::ravel5line::ForgetLineState,
         RAVEL_R5_EXPORTS,
         RAVEL_R5_IMPORTS,
         RAVEL_R5_PLUGIN},
        {"TintaraT4",
         &older::models::kTintaraT4.common,
         {olderdocs::TintaraT4::kDocuments, olderdocs::TintaraT4::kDocumentCount},
         older::ravel5line::ForgetLineState,
         TINTARA_T4_EXPORTS,
         TINTARA_T4_IMPORTS,
         TINTARA_T4_PLUGIN},
        {"RavelR12",
         &older::models::kRavelR12.common,
         {olderdocs::RavelR12::kDocuments, olderdocs::RavelR12::kDocumentCount},
         older::ravel5line::ForgetLineState,
         RAVEL_R12_EXPORTS,
         RAVEL_R12_IMPORTS,
         RAVEL_R12_PLUGIN},
    };
    // The array converts to a span whose length comes from its type, here 3, so a new row needs no
    // count changed.
    return models;
}
