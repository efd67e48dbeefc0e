// The job's covers in the ticket, from the cover features; each cover in the form of the model's
// cover scheme.
#include <productplugin/JobTicketCallbacks.h>

#include <basekit/Logging.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>

#include "SpecialPageTicket.h"

void CoversVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    kest::SpecialPageTicket ticket(kest::CurrentPluginContext(), writer, "CoversVRMKCallback",
                                   "CoverVRMKCallback");
    bool (*writeCover)(kest::SpecialPageTicket&, bool) = &kest::WriteCoverBySizeTypeAndColour;
    switch (ticket.own.model().operations.coverScheme) {
        case kest::CoverScheme::TypeAndColour:
            writeCover = &kest::WriteCoverByTypeAndColour;
            break;
        case kest::CoverScheme::PrintingTypeAndColour:
            writeCover = &kest::WriteCoverByPrintingTypeAndColour;
            break;
        default:
            break;
    }
    int covers = 0;
    if (!ticket.own.readNumber("CoverOptions", covers)) {
        LogMessage(2, kest::kModuleProductPlugin,
                   "CoversVRMKCallback() - Cannot find feature CoverOptions");
        return;
    }
    // 1 front, 2 back, 3 both alike, 4 both different: each cover from its own features. A
    // front cover that failed ends the callback: no back cover follows it.
    if ((covers == 1 || covers == 3 || covers == 4) && !writeCover(ticket, false)) return;
    if (covers == 2 || covers == 3 || covers == 4) writeCover(ticket, true);
}
