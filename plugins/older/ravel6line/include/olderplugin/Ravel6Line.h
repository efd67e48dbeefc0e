// The printer plugin over the printer base library (libRavelBase): its own start-up, a print road
// that is the library's road with the model's job-type block, LAN fax head and booklet step, the
// personal saved print dialog and a second status start-up. The library, which the host loads
// from the GUI definition, answers the window's other callbacks; what the plugin calls of it by
// plain name it looks up at the call.
#pragma once

#include <olderplugin/OlderModelProfile.h>

#include <cstddef>
#include <string>

class GlobalDriverInfo;
class PostscriptPDLWriter;

// The dialogs' and tabs' feature lists the plugin exports by name (",A,B," texts); "," for a list
// the model does not have.
struct Ravel6LineLists {
    const char* mainTab = ",";
    const char* optionsTab = ",";
    const char* layoutTab = ",";
    const char* advancedTab = ",";
    const char* installableTab = ",";
    const char* advPaper = ",";
    const char* qelPaper = ",";
};

// A model of the line: the common profile and what the line's code asks of its models beyond it.
struct Ravel6LineProfile {
    OlderModelProfile common{};
    Ravel6LineLists lists;
    // The model name the host is told (and the window's driver state).
    const char* modelName = "";
    // The personal saved job: its job type, and the passcode's shortest length the printer's
    // password string takes.
    int personalSavedJobType = 5;
    std::size_t shortestPersonalPasscode = 4;
    // The booklet sheet's margins in points.
    int bookletMargin = 14;
};

namespace older::ravel6line {

const Ravel6LineProfile& Profile();
void UseProfile(const Ravel6LineProfile& profile);
void UseRavel6LineLists(const Ravel6LineProfile& profile);
bool InitializeRavel6Line(GlobalDriverInfo* info, const Ravel6LineProfile& profile);
// What the line keeps for the process, cleared (tests).
void ForgetLineState();

// The print road: the Print button's checks (the host's job type check, the personal saved
// job's name and passcode, the fax recipients), then the job through the library's road with the
// model's hooks. True when the job was handed over.
bool PrintJob(int jobType);
// Without a window: the personal saved job through the line's road (its block after the check),
// a fax job refused (no recipient can be given), every other job type through the library's
// R3PrintCallback. Ends the process.
void PrintWithoutWindow(int jobType);

// The job-type block of the model's serializer; false (logged, never with the passcode) for a
// secure job without a passcode of 4 characters or a personal saved job without its name and
// passcode.
bool SerializeJobType(PostscriptPDLWriter* writer, int jobType);
// The LAN fax head of a fax job (nothing for other job types); false without a fax session.
bool FaxHead(PostscriptPDLWriter* writer, int jobType);

// The personal saved print's checks (each shows its own message when it refuses).
bool ValidatePersonalPrintPasscode(const std::string& passcode, const std::string& confirmation);
bool ValidatePersonalJobName(const std::string& name);
// The dialog's name and passcode, read from its entries; true when the printer can take them (a
// name and a passcode of at least the profile's length). `askAgain` opens the dialog when they
// are not.
bool PersonalSavedJobDetails(std::string& jobName, std::string& passcode, bool askAgain);

// The minimal DSC header the model's writer helper inserts.
std::string PostscriptHeader(const std::string& title);

}  // namespace older::ravel6line

// Exported under their typed names.
void InitializeBiDi();
void RavelR6PrintCallback(int jobType);
bool BookletManipulation(std::string& spoolFile);
void RavelR6WritePostscriptHeader(PostscriptPDLWriter* writer, const std::string& title);
bool GetPersonalSavedJobDetails(std::string& jobName, std::string& passcode);
bool PSSerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);

extern "C" {
void RavelR6PrintButtonInvocation();
void RavelR6JobTypeSetCallback();
void PSJobTypeSetCallback();
void PersonalPrintOk();
void PersonalPrintCancel();
}
