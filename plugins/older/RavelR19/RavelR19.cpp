// The Ravel R19 of line E over libRavelBase: its profile; its driver state is set up for the
// host's model name.
#include "RavelR19Documents.h"

#include "RavelR19Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR19;
constexpr RavelBaseLineProfile kRavelR19 = [] {
    RavelBaseLineProfile profile = RavelR19Profile(&olderdocs::RavelR19::pMainGuiXMLData,
                                                   &olderdocs::RavelR19::pPrintDriverXMLData,
                                                   "Corvane Ravel R19 Color Laser Printer");
    profile.driverStateFromHost = true;
    return profile;
}();

}  // namespace older::models
