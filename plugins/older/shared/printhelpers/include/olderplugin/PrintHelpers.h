// The print helpers every older line calls by name: the writer's text attributes, the spool file
// name, source conversion and booklet imposition, submission to the spooler or transmit program.
#pragma once

#include <string>
#include <vector>

class PostscriptPDLWriter;

namespace older {

struct PageSetupProfile;

// Passes the text attributes (font, size, orientation, margins in points) to the writer.
void SetFontInformation(PostscriptPDLWriter* writer);
// The spool folder of the transmit queue + "dfA" + job id + host name; false when the transmit
// queue's name may not go into a path.
bool AssembleSpoolFilename(std::string& spoolFile);
// Conversions and booklet imposition (false: not done, the job goes on without).
bool PerformPDLFileManipulation(std::string& printFile, int width, int height);
bool ConvertManPageToPostscript(std::string& printFile, int width, int height);
bool TransformImageFileToPostscript(std::string& printFile, int type);
// The booklet reads right to left when "BookletPageOrder" is 0 (a model without the feature reads
// left to right); with "FitNewPaperSize" it is fitted to the sheets of `fitSheets` (null: the
// first line's).
bool M5BookletManipulation(std::string& spoolFile, const PageSetupProfile* fitSheets = nullptr);

// Submission: the job file (spool file + "." + process id) with the transmit header goes to the
// kdw transmit program (queue type 1) or the spooler. False, logged, when it was not handed over
// (the job file is kept once written).
bool SendJobToTransmitQueue(const std::string& spoolFile);
bool CallKDWToProcessW2PSJob(int subsystem, const std::string& jobFile);
bool SendJobToLPTransmitQueue(int subsystem, const std::string& jobFile);
// The subsystem's position in ",CUPS,AIX,LPRng,V5,BSD," (0 when absent).
int PrintingSubsystemNumber(const std::string& name);
// "lpr -P QUEUE FILE" for CUPS, AIX, LPRng and BSD; "lp -c -d QUEUE FILE" otherwise.
std::vector<std::string> SpoolerCommand(int subsystem, const std::string& transmitQueue,
                                        const std::string& jobFile);

}  // namespace older
