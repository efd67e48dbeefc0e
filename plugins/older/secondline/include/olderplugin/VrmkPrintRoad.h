// The print road of the second line's models whose ZOLT ticket goes out as "@PJL VRMK" lines
// (the Tintara T3 VK): a PJL job, the ticket framed by the host's writer, the PostScript header
// with the "Postscript Media" page set-up, the document and the PJL end of job.
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/VrmkLineTicket.h>

#include <string>

namespace older::secondline {

// The host's job as the ticket reads it; the job's name is the print file's without folders.
older::VrmkTicketChoice GatherVrmkTicketChoice(int jobType, const std::string& printFile);
older::VrmkPageSetupChoice CurrentVrmkPageSetupChoice();
// The page extent in points: a custom size becomes the option "Custom" of the writer's
// QelPaperSize, a standard one the size table's.
void VrmkSetPageDimensions();
// The whole road of one job, as RunPrintRoad.
PrintOutcome RunVrmkPrintRoad(int jobType);

}  // namespace older::secondline
