// The print helpers every older line calls by name: the writer's text attributes, the spool file
// name, source conversion and booklet imposition, submission to the spooler or transmit program.
#pragma once

#include <functional>
#include <string>
#include <vector>

class C3DPSBooklet;
class PostscriptPDLWriter;
struct OlderModelProfile;

namespace older {

struct PageSetupProfile;

// Passes the text attributes (font, size, orientation, margins in points) to the writer.
void SetFontInformation(PostscriptPDLWriter* writer);
// The spool folder of the transmit queue + "dfA" + job id + host name; false when the transmit
// queue's name may not go into a path.
bool AssembleSpoolFilename(std::string& spoolFile);
// Conversions (false: not converted, the name unchanged; the road decides whether the job goes
// on, PrintFileChecks.h) and booklet imposition (false: not done, the job goes on without).
bool PerformPDLFileManipulation(std::string& printFile, int width, int height);
bool ConvertManPageToPostscript(std::string& printFile, int width, int height);
bool TransformImageFileToPostscript(std::string& printFile, int type);
// The booklet reads right to left when "BookletPageOrder" is 0 (a model without the feature reads
// left to right); with "FitNewPaperSize" it is fitted to the sheet of `fitSheets` (null: the
// first line's) that the option's keyword names, wherever the list puts it; a keyword without a
// sheet is logged and the booklet goes on the job's paper.
bool M5BookletManipulation(std::string& spoolFile, const PageSetupProfile* fitSheets = nullptr);
// The host's booklet object (made at the first call, kept for the process) set up from the
// booklet features: outlines, gutter, creep and reading order; the target sheet is the caller's.
C3DPSBooklet* PrepareBookletEngine();
// The booklet of the multifunction base library: outlines by "N-UpOutlines", read left to right,
// on the job's own sheets.
bool PerformBookletManipulation(std::string& spoolFile);
// The host's booklet object (set up by the caller) imposes the spool file into the spool folder's
// file of its name + ".booklet", which replaces it; false (logged as `caller`) leaves the job as it
// is.
bool ImposeBooklet(std::string& spoolFile, const char* caller);

// A secure job (the profile's secure type) never goes out as an open one: false, logged, when the
// host's passcode does not meet the profile's rule. True for every other job type.
bool SecureJobHasItsPasscode(const OlderModelProfile& profile, int jobType);

// The Print button of every older line: a model's own button when its profile names one;
// otherwise the accounting step (the profile's, else the line's `lineAccounting`: true when the
// job may go on, the prompt's OK presses Print again), the host's job type check, the line's own
// check of the chosen job type (`lineCheck`, may be null), then the line's print road.
void RunPrintButton(const OlderModelProfile& profile, bool (*lineAccounting)(),
                    bool (*lineCheck)(int jobType, const std::string& name),
                    void (*mainPrint)(int jobType));

// A Print pressed in the window is pending until the job is handed over: the run ends with 1
// when the window closes before (a refused or failed Print, a dialog left unanswered).
void NotePrintAsked();
// The end of a print road: without a window the run ends (0 printed, 1 not); with one a job not
// printed says so in a message, and the window closes.
void EndPrintRoad(bool printed);

// One job in the host's writer between its spool file's opening and its submission.
struct SpoolJob {
    std::string printFile;  // the file to print; the converted file once converted
    std::string spoolFile;
    int type = 0;  // determinePDLFileType's code; 1 once converted to PostScript
    bool converted = false;
    // Images become PostScript (false: a model that sends them as they are).
    bool convertImages = true;
};
// Passes the text attributes, the print file's name and the page extent (`setPageDimensions`,
// the line's) to the writer, opens the spool file and converts text, manual pages and images as
// their type asks. False, logged, for an empty print file, when the spool file cannot be created
// and when a conversion failed (the spool file then goes); text whose N-up layout failed prints
// one page a sheet, logged.
bool OpenSpoolJob(PostscriptPDLWriter* writer, void (*setPageDimensions)(), SpoolJob& job);
// The road's start: the writer takes the features' current options, the host's first target file
// becomes the print file, then OpenSpoolJob. False, logged as `caller`, without the host's writer
// or a file to print (never a file of the system in its place).
bool StartPrintJob(SpoolJob& job, void (*setPageDimensions)(), const char* caller);
// Closes the spool file. A job written whole goes through the `booklet` step (may be empty) and
// is submitted; one that was not is removed, logged as `caller`. The converted print file goes
// either way. True when the job was handed over.
bool SubmitSpoolJob(PostscriptPDLWriter* writer, SpoolJob& job, bool written,
                    const std::function<void(std::string&)>& booklet, const char* caller);
// Closes the spool file. A job written whole is imposed as a booklet when "PageLayout" asks for it
// (fitted to `fitSheets`) and submitted; one that was not is removed, logged. The converted print
// file goes either way. True when the job was handed over.
bool FinishSpoolJob(PostscriptPDLWriter* writer, SpoolJob& job, bool written,
                    const PageSetupProfile* fitSheets = nullptr);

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
