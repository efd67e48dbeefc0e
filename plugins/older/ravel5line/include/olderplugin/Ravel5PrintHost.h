// Line A's print road on the host: the job's choices as the features and entries hold them, and
// the ticket, command and page extent written into the host's PostScript writer.
#pragma once

#include <olderplugin/Ravel5Print.h>

#include <cstddef>
#include <string>

class PostscriptPDLWriter;

namespace older::ravel5line {

// The key of the setting "PassCodeKey" (logged, never with its value, when it is not 8 hex
// digits: the built-in key is used).
kest::PassCodeKey KeywordPassCodeKey();
// The custom size features' current values.
CustomPaper CurrentCustomPaper();
// The target file's name after its last "/"; empty when the host gives none.
std::string FetchBasePrintFilename();
// The choices of a job of `jobType` from the host's features and entries (the names of proof and
// saved jobs without a window: the full target name).
Ravel5PrintChoice CurrentPrintChoice(int jobType);

// The ticket's two sections: the operator attributes, and the job ticket with the client defaults
// first and the host's own part between them and the rest.
struct ZoltSections {
    std::string operatorAttributes;
    std::string clientDefaults;
    std::string jobTicket;
};
// False, logged, with empty sections for a secure job without its four-digit passcode.
bool ZoltJobTicket(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice,
                   ZoltSections& sections);
// The ticket framed as the host holds it for its place after the header's comments.
std::string ZoltTicketText(const ZoltSections& sections);
// The job of `jobType`: ticket (unless "JobTicket" is off), header, page-device command and
// source into the spool file, the booklet when "PageLayout" asks for it, and submission. False,
// logged, when nothing was handed over (no file to print, a secure job without its passcode).
bool PrintJob(int jobType);
// The main window's Print: the host's job type check, then the road.
void PrintButtonInvocation();

// The page-device command as the writer's feature "Postscript Media".
void SerializePostscriptCommands(PostscriptPDLWriter* writer, const Ravel5PrintFacts& facts,
                                 const Ravel5PrintChoice& choice);
// The page extent ("Page EndX", "Page EndY"): a custom size adds the option "Custom" to
// QelPaperSize (registered under AdvPaperSize) and makes it current; a size that cannot be read
// is Letter.
void SetPageDimensions(PostscriptPDLWriter* writer, const Ravel5PrintFacts& facts);
// The booklet of line A: imposed onto the "FitNewPaperSize" sheet, else the job's own paper
// (BookletTargetSheet), read in the chosen order; the spool file is replaced by its ".booklet"
// file. False, logged, leaves the job as it is.
bool M5BookletManipulation(std::string& spoolFile);
// The passcode buffers of the ticket writers: eight hex digits a byte of a four-digit passcode fit.
inline constexpr std::size_t kPasscodeBufferSize = 68;
// The passcode in `passcode` (a buffer of `size` bytes) replaced by its scrambled form.
void EncryptPassword(char* passcode, std::size_t size);

}  // namespace older::ravel5line

// The print road's steps as the library exports them, by their plain names: the road itself, the
// page extent of the model, the ticket writers (each inserts its lines into the writer) and the
// passcode scrambler over a buffer of kPasscodeBufferSize bytes.
extern "C" {
void MainPrint(int jobType);
void SetPageDimensions();
void serializeZOLTOAInfo(int jobType);
void serializeClientDefaultFeatures();
void serializeMedia(std::string& text);
void serializeCopyCount(PostscriptPDLWriter* writer);
void serializeJobType(PostscriptPDLWriter* writer, int jobType);
void serializeCovers(PostscriptPDLWriter* writer);
void serializeSeparators(PostscriptPDLWriter* writer);
void serializeMediaMismatch(PostscriptPDLWriter* writer);
void encryptPassword(char* passcode);
}
