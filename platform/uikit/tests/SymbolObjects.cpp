// The older plugins and libraries whose symbols the host's tests read. Their paths are
// definitions of this file alone (kest_uikit_symbol_paths), so that a new model recompiles this
// file and no other source of the program.
#include "SymbolObjects.h"

#include <iterator>

namespace {

const OlderSymbolObject kObjects[] = {
    {"OpalisProK2", OLDER_PLUGIN_OPALIS_PRO_K2, OLDER_PLUGIN_OPALIS_PRO_K2_EXPORTS,
     OLDER_PLUGIN_OPALIS_PRO_K2_IMPORTS},
    // The test model imports what the line's code does.
    {"ShowcaseK2", OLDER_PLUGIN_SHOWCASE_K2, OLDER_PLUGIN_SHOWCASE_K2_EXPORTS, nullptr},
    {"RavelBase", OLDER_LIBRARY_RAVEL_BASE, OLDER_LIBRARY_RAVEL_BASE_EXPORTS,
     OLDER_LIBRARY_RAVEL_BASE_IMPORTS},
    {"OpalisK6", OLDER_PLUGIN_OPALIS_K6, OLDER_PLUGIN_OPALIS_K6_EXPORTS,
     OLDER_PLUGIN_OPALIS_K6_IMPORTS},
    {"OpalisK7", OLDER_PLUGIN_OPALIS_K7, OLDER_PLUGIN_OPALIS_K7_EXPORTS,
     OLDER_PLUGIN_OPALIS_K7_IMPORTS},
    {"TintaraT2", OLDER_PLUGIN_TINTARA_T2, OLDER_PLUGIN_TINTARA_T2_EXPORTS,
     OLDER_PLUGIN_TINTARA_T2_IMPORTS},
    {"OpalisK8", OLDER_PLUGIN_OPALIS_K8, OLDER_PLUGIN_OPALIS_K8_EXPORTS,
     OLDER_PLUGIN_OPALIS_K8_IMPORTS},
    {"RavelR4", OLDER_PLUGIN_RAVEL_R4, OLDER_PLUGIN_RAVEL_R4_EXPORTS,
     OLDER_PLUGIN_RAVEL_R4_IMPORTS},
    {"OpalisK3", OLDER_PLUGIN_OPALIS_K3, OLDER_PLUGIN_OPALIS_K3_EXPORTS,
     OLDER_PLUGIN_OPALIS_K3_IMPORTS},
    {"OpalisK4", OLDER_PLUGIN_OPALIS_K4, OLDER_PLUGIN_OPALIS_K4_EXPORTS,
     OLDER_PLUGIN_OPALIS_K4_IMPORTS},
    {"OpalisK5", OLDER_PLUGIN_OPALIS_K5, OLDER_PLUGIN_OPALIS_K5_EXPORTS,
     OLDER_PLUGIN_OPALIS_K5_IMPORTS},
    {"OpalisK9", OLDER_PLUGIN_OPALIS_K9, OLDER_PLUGIN_OPALIS_K9_EXPORTS,
     OLDER_PLUGIN_OPALIS_K9_IMPORTS},
    {"OpalisK14", OLDER_PLUGIN_OPALIS_K14, OLDER_PLUGIN_OPALIS_K14_EXPORTS,
     OLDER_PLUGIN_OPALIS_K14_IMPORTS},
    {"RavelR5", OLDER_PLUGIN_RAVEL_R5, OLDER_PLUGIN_RAVEL_R5_EXPORTS,
     OLDER_PLUGIN_RAVEL_R5_IMPORTS},
    // Its table is the Ravel R5's.
    {"TintaraT4", OLDER_PLUGIN_TINTARA_T4, OLDER_PLUGIN_TINTARA_T4_EXPORTS, nullptr},
    // Line B's reference model.
    {"RavelR7", OLDER_PLUGIN_RAVEL_R7, OLDER_PLUGIN_RAVEL_R7_EXPORTS,
     OLDER_PLUGIN_RAVEL_R7_IMPORTS},
    // The printer plugin over libRavelBase.
    {"RavelR6", OLDER_PLUGIN_RAVEL_R6, OLDER_PLUGIN_RAVEL_R6_EXPORTS,
     OLDER_PLUGIN_RAVEL_R6_IMPORTS},
    // Line D's models.
    {"OpalisK17", OLDER_PLUGIN_OPALIS_K17, OLDER_PLUGIN_OPALIS_K17_EXPORTS,
     OLDER_PLUGIN_OPALIS_K17_IMPORTS},
    {"OpalisK18", OLDER_PLUGIN_OPALIS_K18, OLDER_PLUGIN_OPALIS_K18_EXPORTS,
     OLDER_PLUGIN_OPALIS_K18_IMPORTS},
    {"OpalisK19", OLDER_PLUGIN_OPALIS_K19, OLDER_PLUGIN_OPALIS_K19_EXPORTS,
     OLDER_PLUGIN_OPALIS_K19_IMPORTS},
    // The LAN fax libraries, with the test plugin that loads them (no tables of its own here).
    {"lanfax", OLDER_LIBRARY_LANFAX, OLDER_LIBRARY_LANFAX_EXPORTS, OLDER_LIBRARY_LANFAX_IMPORTS},
    {"KSTarn", OLDER_LIBRARY_KSTARN, OLDER_LIBRARY_KSTARN_EXPORTS, OLDER_LIBRARY_KSTARN_IMPORTS},
    {"LanFaxLoader", OLDER_LANFAX_LOADER, nullptr, nullptr},
};

}  // namespace

const OlderSymbolObject* OlderSymbolObjectNamed(std::string_view name)
{
    for (const OlderSymbolObject& object : kObjects) {
        if (name == object.name) return &object;
    }
    return nullptr;
}
