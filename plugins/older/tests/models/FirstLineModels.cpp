// The first line's test program: the models of the line's own services.
#include "../OlderTestModels.h"
#include "OpalisK5Documents.h"
#include "OpalisProK2Documents.h"

namespace older::models {
extern const OlderModelProfile kOpalisProK2;
extern const OlderModelProfile kOpalisK5;
}  // namespace older::models

// The other lines' model tables define this same function, so a test program can link just one of
// them; a second would be a duplicate definition.
std::span<const OlderTestModel> OlderTestModels()
{
    // The span refers to this storage, so it has to outlive the call. Neither row has a reset
    // function; both pass null in that place.
    static const OlderTestModel models[] = {
        {"OpalisProK2",
         &older::models::kOpalisProK2,
         {olderdocs::OpalisProK2::kDocuments, olderdocs::OpalisProK2::kDocumentCount},
         nullptr,
         OPALIS_PRO_K2_EXPORTS,
         OPALIS_PRO_K2_IMPORTS,
         OPALIS_PRO_K2_PLUGIN},
        {"OpalisK5",
         &older::models::kOpalisK5,
         {olderdocs::OpalisK5::kDocuments, olderdocs::OpalisK5::kDocumentCount},
         nullptr,
         OPALIS_K5_EXPORTS,
         OPALIS_K5_IMPORTS,
         OPALIS_K5_PLUGIN},
    };
    return models;
}
