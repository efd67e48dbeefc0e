// Line B's print road routines under the names the plugins export for callers that find them by
// name (off the export list): the print callbacks, the accounting and job type blocks, the job's
// name, the job type dialogs' details, and the two booklet steps under their typed names. Only
// the plugins link this; the line's own code calls the routines directly.
#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel7Line.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

extern "C" {
extern char pJobNameArr[22];
extern char* pJobNameTmp;
}

namespace {

// The buffers of the Parts' callers: a name entry of 20 characters in 24 bytes, a passcode in 8.
constexpr std::size_t kNameBuffer = 24;
constexpr std::size_t kPasscodeBuffer = 8;

// Copies what fits of the text with its terminator into the caller's buffer of `size` bytes.
void CopyInto(char* buffer, std::size_t size, const std::string& text)
{
    if (buffer == nullptr || size == 0) return;
    const std::size_t kept = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
}

}  // namespace

extern "C" {

void WickamR3PrintCallback(int jobType)
{
    older::ravel7line::WickamR3PrintCallback(jobType);
}

void R3PrintCallback(int jobType)
{
    older::ravel7line::R3PrintCallback(jobType);
}

void InjectRavelAccountingInfo()
{
    older::printerbase::InjectRavelAccountingInfo();
}

// The Ravel R7's name from the job type's dialog in the exported array; the other builds' the
// print file's (the printer base library's), kept until the next call. Null without a name.
char* FetchBasePrintFilename()
{
    if (older::ravel7line::Profile().jobNameFromDialogs) {
        if (older::ravel7line::FetchBasePrintFilename().empty()) return nullptr;
        return pJobNameTmp;
    }
    static std::string name;
    name = older::printerbase::BasePrintFilename();
    return name.empty() ? nullptr : name.data();
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    return older::ravel7line::SerializeLineJobType(writer, jobType);
}

bool GetPersonalSavedJobDetails(char* name, char* passcode)
{
    std::string nameText;
    std::string passcodeText;
    const bool filled = older::ravel7line::GetPersonalSavedJobDetails(nameText, passcodeText);
    CopyInto(name, kNameBuffer, nameText);
    CopyInto(passcode, kPasscodeBuffer, passcodeText);
    return filled;
}

bool GetProofPrintJobDetails(char* name)
{
    std::string text;
    const bool filled = older::ravel7line::GetProofPrintJobDetails(text);
    CopyInto(name, older::ravel7line::Profile().proofNameBuffer, text);
    return filled;
}

}  // extern "C"

// Typed names: they take and give back the spool file's name.
bool BookletManipulation(std::string& spoolFile)
{
    return older::ravel7line::BookletManipulation(spoolFile);
}

bool M5BookletManipulation(std::string& spoolFile)
{
    return older::ravel7line::M5BookletManipulation(spoolFile);
}
