// Line E's test program: the ten models over libRavelBase.
#include <olderplugin/RavelBaseLine.h>
#include "../OlderTestModels.h"
#include "OpalisK20Documents.h"
#include "RavelR13Documents.h"
#include "RavelR14Documents.h"
#include "RavelR15Documents.h"
#include "RavelR16Documents.h"
#include "RavelR17Documents.h"
#include "RavelR18Documents.h"
#include "RavelR19Documents.h"
#include "RavelR20Documents.h"
#include "RavelR21Documents.h"

#include <string_view>
#include <utility>

namespace older::models {
// The full line type is needed here, not just a forward declaration, because both tables below use
// these objects and the first reaches into their common member.
extern const RavelBaseLineProfile kRavelR13;
extern const RavelBaseLineProfile kRavelR14;
extern const RavelBaseLineProfile kRavelR15;
extern const RavelBaseLineProfile kOpalisK20;
extern const RavelBaseLineProfile kRavelR16;
extern const RavelBaseLineProfile kRavelR17;
extern const RavelBaseLineProfile kRavelR18;
extern const RavelBaseLineProfile kRavelR19;
extern const RavelBaseLineProfile kRavelR20;
extern const RavelBaseLineProfile kRavelR21;
}  // namespace older::models

// Gives the models in a form that is the same for each line: a row carries only the address of the
// profile's common part. A test that needs the fields particular to this line takes the row's name
// to RavelBaseLineProfileNamed.
std::span<const OlderTestModel> OlderTestModels()
{
    // Taking the address of common reads nothing from the profile, so building this table does not
    // depend on whether the profiles have been initialised yet. The pointers refer to the profiles
    // themselves, not to copies.
    static const OlderTestModel models[] = {
        {"RavelR13",
         &older::models::kRavelR13.common,
         {olderdocs::RavelR13::kDocuments, olderdocs::RavelR13::kDocumentCount},
         nullptr,
         RAVEL_R13_EXPORTS,
         RAVEL_R13_IMPORTS,
         RAVEL_R13_PLUGIN},
        {"RavelR14",
         &older::models::kRavelR14.common,
         {olderdocs::RavelR14::kDocuments, olderdocs::RavelR14::kDocumentCount},
         nullptr,
         RAVEL_R14_EXPORTS,
         RAVEL_R14_IMPORTS,
         RAVEL_R14_PLUGIN},
        {"RavelR15",
         &older::models::kRavelR15.common,
         {olderdocs::RavelR15::kDocuments, olderdocs::RavelR15::kDocumentCount},
         nullptr,
         RAVEL_R15_EXPORTS,
         RAVEL_R15_IMPORTS,
         RAVEL_R15_PLUGIN},
        {"OpalisK20",
         &older::models::kOpalisK20.common,
         {olderdocs::OpalisK20::kDocuments, olderdocs::OpalisK20::kDocumentCount},
         nullptr,
         OPALIS_K20_EXPORTS,
         OPALIS_K20_IMPORTS,
         OPALIS_K20_PLUGIN},
        {"RavelR16",
         &older::models::kRavelR16.common,
         {olderdocs::RavelR16::kDocuments, olderdocs::RavelR16::kDocumentCount},
         nullptr,
         RAVEL_R16_EXPORTS,
         RAVEL_R16_IMPORTS,
         RAVEL_R16_PLUGIN},
        {"RavelR17",
         &older::models::kRavelR17.common,
         {olderdocs::RavelR17::kDocuments, olderdocs::RavelR17::kDocumentCount},
         nullptr,
         RAVEL_R17_EXPORTS,
         RAVEL_R17_IMPORTS,
         RAVEL_R17_PLUGIN},
        {"RavelR18",
         &older::models::kRavelR18.common,
         {olderdocs::RavelR18::kDocuments, olderdocs::RavelR18::kDocumentCount},
         nullptr,
         RAVEL_R18_EXPORTS,
         RAVEL_R18_IMPORTS,
         RAVEL_R18_PLUGIN},
        {"RavelR19",
         &older::models::kRavelR19.common,
         {olderdocs::RavelR19::kDocuments, olderdocs::RavelR19::kDocumentCount},
         nullptr,
         RAVEL_R19_EXPORTS,
         RAVEL_R19_IMPORTS,
         RAVEL_R19_PLUGIN},
        {"RavelR20",
         &older::models::kRavelR20.common,
         {olderdocs::RavelR20::kDocuments, olderdocs::RavelR20::kDocumentCount},
         nullptr,
         RAVEL_R20_EXPORTS,
         RAVEL_R20_IMPORTS,
         RAVEL_R20_PLUGIN},
        {"RavelR21",
         &older::models::kRavelR21.common,
         {olderdocs::RavelR21::kDocuments, olderdocs::RavelR21::kDocumentCount},
         nullptr,
         RAVEL_R21_EXPORTS,
         RAVEL_R21_IMPORTS,
         RAVEL_R21_PLUGIN},
    };
    // The rows stay valid after the return because the array has static storage; a new row
    // lengthens the span with no count to update.
    return models;
}

// The line's own profile of a model of the program (null for another name).
const RavelBaseLineProfile* RavelBaseLineProfileNamed(std::string_view name)
{
    // The names repeat those of the models table by hand. A model added there but not here still
    // appears in the span, yet its lookup by name gives null.
    static const std::pair<std::string_view, const RavelBaseLineProfile*> profiles[] = {
        {"RavelR13", &older::models::kRavelR13}, {"RavelR14", &older::models::kRavelR14},
        {"RavelR15", &older::models::kRavelR15}, {"OpalisK20", &older::models::kOpalisK20},
        {"RavelR16", &older::models::kRavelR16}, {"RavelR17", &older::models::kRavelR17},
        {"RavelR18", &older::models::kRavelR18}, {"RavelR19", &older::models::kRavelR19},
        {"RavelR20", &older::models::kRavelR20}, {"RavelR21", &older::models::kRavelR21},
    };
    // A plain search from the front is enough for ten entries. For example, "RavelR16" is the
    // fifth pair, so four comparisons fail before it is found.
    for (const auto& [model, profile] : profiles) {
        // The comparison covers length and content and heeds case, so "RavelR1" does not match
        // "RavelR13", nor does "ravelr13".
        if (model == name) return profile;
    }
    // An empty name also ends here, as no entry is empty. Callers must check for null before they
    // use the result.
    return nullptr;
}
