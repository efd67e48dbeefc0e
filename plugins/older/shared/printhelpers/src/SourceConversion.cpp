// Source conversion of the older lines: the outside programs write into a private folder of the
// spool folder (mode 0700), so nobody can put a link or a file of their own where they write, and
// a result takes its name in the spool folder only when nothing has that name yet.
#include <olderplugin/SourceConversion.h>

#include <basekit/Logging.h>
#include <basekit/PrivateDirectory.h>
#include <basekit/Spooling.h>
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/FileObject.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

// The foundation library's (basekit/Utilities.h, whose other names clash with the host's): sets
// the variable in the process's environment for the programs started afterwards.
bool SetEnvironmentVariable(const char* name, const char* value);

namespace older {

C3DPSBooklet* pBookletEngine = nullptr;

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The first line's sheets by the value and the keyword of FitNewPaperSize, 1 to 22 (0, off, and
// any other value: 612 x 792). JIS B5 is the 182 x 257 mm sheet its menu names, not ISO B5's
// 499 x 709.
constexpr FitPaperSize kFirstLineFitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},          {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},      {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},         {6, "FitNewPaperSizeA6", 297, 420},
    {7, "FitNewPaperSizePcard4.5x6", 324, 432},  {8, "FitNewPaperSize5x7", 360, 504},
    {9, "FitNewPaperSizeJISB6", 363, 516},       {10, "FitNewPaperSizeStatement", 396, 612},
    {11, "FitNewPaperSizeA5", 420, 595},         {12, "FitNewPaperSizeJISB5", 516, 729},
    {13, "FitNewPaperSizeExecutive", 522, 756},  {14, "FitNewPaperSize8x10", 576, 720},
    {15, "FitNewPaperSizeFolio", 612, 936},      {16, "FitNewPaperSizeOversizedA4", 632, 842},
    {17, "FitNewPaperSize9x11", 648, 792},       {18, "FitNewPaperSizeB4", 729, 1032},
    {19, "FitNewPaperSizeMonarchEnv", 279, 540}, {20, "FitNewPaperSizeCom10Env", 297, 684},
    {21, "FitNewPaperSizeDLEnv", 312, 624},      {22, "FitNewPaperSizeC5Env", 459, 649},
};
constexpr PageSetupProfile kFirstLineBookletSheets = {.pageSize = {},
                                                      .fitPaperSizes = kFirstLineFitSizes};

// A file name as a program's operand: one starting with "-" would be read as an option.
std::string Operand(const std::string& file)
{
    return !file.empty() && file.front() == '-' ? "./" + file : file;
}

// Runs `convert` with a path in a private folder of the spool folder to write to, then gives
// what it wrote a name of its own in the spool folder: base name + suffix, or another when a
// leftover file or another job has that name. The names in the private folder are ours, so a
// long print file name fits. On success the print file name is that name. A converter that fails
// or writes nothing leaves the print file as it is.
bool ConvertInto(const char* function, std::string& printFile, const char* suffix,
                 const std::function<bool(const std::string& folder, const std::string& output,
                                          std::string& failure)>& convert)
{
    if (pDriverGlobals == nullptr) return false;
    const std::string spoolFolder = kest::SpoolFolder(pDriverGlobals->getTransmitQueue());
    kest::PrivateDirectory folder(".kestconvert", spoolFolder);
    if (!folder.made()) {
        Log(2, std::string(function) + "() - cannot create a private folder in " + spoolFolder +
                   "; the file is not converted");
        return false;
    }
    const std::string output = folder.path() + "/converted" + suffix;
    std::string failure;
    std::string result;
    if (!convert(folder.path(), output, failure) ||
        !kest::PlaceFileUnderAFreeName(output, spoolFolder, StripPath(printFile), suffix, result,
                                       failure)) {
        Log(2, std::string(function) + "() - " + printFile + " is not converted: " + failure);
        return false;
    }
    printFile = result;
    return true;
}

}  // namespace

bool DetermineA2PSMediaSize(std::string& medium, int width, int height)
{
    for (const OlderA2psMedium& row : Profile().a2psMedia) {
        if (row.width == width && row.height == height) {
            medium = row.name;
            return true;
        }
    }
    medium = "Letter";
    return false;
}

void GetPaperSizeByPoints(int fitNewPaperSize, int* width, int* height)
{
    int w = 0;
    int h = 0;
    GetPaperSizeByPoints(kFirstLineBookletSheets, fitNewPaperSize, w, h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

std::vector<std::string> A2psMediumWords(int width, int height)
{
    std::string medium;
    if ((width == 0 && height == 0) || !DetermineA2PSMediaSize(medium, width, height)) return {};
    return {"-M", medium};
}

std::vector<std::string> A2psTextCommand(const std::string& root, const kest::NUpLayout& layout,
                                         int width, int height, bool outlines,
                                         const std::string& output, const std::string& file)
{
    std::vector<std::string> command = {root + kA2psProgram,
                                        "--rows=" + std::to_string(layout.rows),
                                        "--columns=" + std::to_string(layout.columns)};
    for (std::string& word : A2psMediumWords(width, height)) command.push_back(std::move(word));
    command.emplace_back(layout.landscape ? "--landscape" : "--portrait");
    if (!outlines) command.emplace_back("--borders=no");
    command.insert(command.end(), {"-o", output, Operand(file)});
    return command;
}

std::vector<std::string> A2psManPageCommand(const std::string& root, int width, int height,
                                            bool roff, const std::string& output,
                                            const std::string& file)
{
    std::vector<std::string> command = {root + kA2psProgram, "-m", "-o", output};
    for (std::string& word : A2psMediumWords(width, height)) command.push_back(std::move(word));
    if (roff) command.emplace_back("--pretty-print=roff");
    command.push_back(Operand(file));
    return command;
}

bool IsRoffSource(const std::string& file)
{
    char head[3] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    return StartsAsRoff(std::string_view(head, static_cast<std::size_t>(in.gcount())));
}

bool NeedsNoQuoting(const std::string& name)
{
    return !name.empty() && name.find_first_not_of(
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                "0123456789._+-/") == std::string::npos;
}

const char* ImageReader(int type)
{
    switch (type) {
        case 6:
            return "rras";
        case 7:
            return "rgif";
        case 8:
            return "rtif";
        case 9:
            return "rjpg";
        default:
            return nullptr;
    }
}

bool PerformPDLFileManipulation(std::string& printFile, int width, int height)
{
    if (pDriverGlobals == nullptr) return false;
    const bool outlines = FeatureIndex("N-UpOutlines") != 0;
    const std::string root = pDriverGlobals->getExecutableLocation();
    SetEnvironmentVariable("A2PS_CONFIG", (root + kA2psConfiguration).c_str());
    const kest::NUpLayout* layout = kest::FindNUpLayout(FeatureIndex("NUpSetting"));
    if (layout == nullptr) return false;  // one page per sheet: the writer lays the text out
    return ConvertInto("PerformPDLFileManipulation", printFile, ".a2ps",
                       [&](const std::string&, const std::string& output, std::string& failure) {
                           return kest::RunProgram(A2psTextCommand(root, *layout, width, height,
                                                                   outlines, output, printFile),
                                                   failure);
                       });
}

bool ConvertManPageToPostscript(std::string& printFile, int width, int height)
{
    if (pDriverGlobals == nullptr) return false;
    const std::string root = pDriverGlobals->getExecutableLocation();
    // a2ps reads the driver's configuration, never the system's, whose delegations hand files
    // to other programs through a shell with the file's name in the command.
    SetEnvironmentVariable("A2PS_CONFIG", (root + kA2psConfiguration).c_str());
    const bool roff = IsRoffSource(printFile);
    return ConvertInto(
        "ConvertManPageToPostscript", printFile, ".a2ps",
        [&](const std::string& folder, const std::string& output, std::string& failure) {
            // The configuration's delegation formats roff in a shell with the name a2ps was
            // given: a2ps gets the page under a name of ours, a link in the private folder, or
            // in one of the temporary folder's where the spool folder's path would need quoting.
            std::optional<kest::PrivateDirectory> plain;
            std::string page = folder + "/" + kManPageName;
            if (!NeedsNoQuoting(page)) {
                plain.emplace(".kestmanpage");
                page = plain->path() + "/" + kManPageName;
            }
            std::error_code error;
            const std::filesystem::path source = std::filesystem::absolute(printFile, error);
            if (error || !NeedsNoQuoting(page) || ::symlink(source.c_str(), page.c_str()) != 0) {
                failure = "cannot hand it to a2ps as " + page;
                return false;
            }
            return kest::RunProgram(A2psManPageCommand(root, width, height, roff, output, page),
                                    failure);
        });
}

bool TransformImageFileToPostscript(std::string& printFile, int type)
{
    const char* reader = ImageReader(type);
    if (reader == nullptr || pDriverGlobals == nullptr) return false;
    const std::string program = pDriverGlobals->getExecutableLocation() + kImgcvProgram;
    return ConvertInto(
        "TransformImageFileToPostscript", printFile, ".ps",
        [&](const std::string& folder, const std::string& output, std::string& failure) {
            // The intermediate image goes with the private folder.
            const std::string image = folder + "/picture.imgcv";
            return kest::RunProgramToFile({program, reader, Operand(printFile)}, image, failure) &&
                   kest::RunProgramToFile({program, "w", "-infile", image}, output, failure);
        });
}

// The margins the booklet object keeps on the job's own sheet, as when it reads the sheet itself.
constexpr int kJobSheetMargin = 12;

// The booklet object's outline styles: 6 no outlines, 8 a frame around each pagelet; its target
// sheet keeps margins of 16 points.
C3DPSBooklet* PrepareBookletEngine()
{
    if (pBookletEngine == nullptr) pBookletEngine = CreateBookletInstance();
    pBookletEngine->setOutlineSetting(FeatureIndex("N-UpOutlines") == 0 ? 6 : 8);
    int index = 0;
    const float gutter = GetFeatureOptValue("GutterValue", &index);
    if (gutter != -1.0f) pBookletEngine->setGutterSize(static_cast<int>(gutter));
    // The dialog offers creep in tenths of a point; so does the booklet object.
    const float creep = GetFeatureOptValue("CreepValue", &index);
    if (creep != -1.0f) pBookletEngine->setCreepSize(static_cast<int>(std::lround(creep * 10.0f)));
    // The object is kept for the process: the reading order is set for every job.
    pBookletEngine->setRightLeftReadOrder(FeatureIndex("BookletPageOrder", 1) == 0);
    return pBookletEngine;
}

bool M5BookletManipulation(std::string& spoolFile, const PageSetupProfile* fitSheets)
{
    if (pDriverGlobals == nullptr) return false;
    PrepareBookletEngine();
    // The sheet is the target chosen, found by its name (the models' lists order their sheets
    // each its own way), else the job's own paper (never Letter in its place).
    std::string target;
    if (FeatureIndex("FitNewPaperSize") != 0) GetFeatureOptStr("FitNewPaperSize", target);
    int width = 0;
    int height = 0;
    if (!target.empty() &&
        GetPaperSizeByName(fitSheets != nullptr ? *fitSheets : kFirstLineBookletSheets, target,
                           width, height)) {
        pBookletEngine->setTargetPaperSize(width, height, 16, 16);
    } else {
        if (!target.empty())
            Log(2, "M5BookletManipulation() - no sheet is named " + target +
                       "; the booklet is on the job's paper");
        if (JobPaperSheet(width, height))
            pBookletEngine->setTargetPaperSize(width, height, kJobSheetMargin, kJobSheetMargin);
    }
    return ImposeBooklet(spoolFile, "M5BookletManipulation()");
}

bool PerformBookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    if (pBookletEngine == nullptr) pBookletEngine = CreateBookletInstance();
    pBookletEngine->setOutlineSetting(FeatureIndex("N-UpOutlines") == 0 ? 6 : 8);
    pBookletEngine->setRightLeftReadOrder(false);
    // On the job's own paper, whatever form the model's media code takes.
    int width = 0;
    int height = 0;
    if (JobPaperSheet(width, height))
        pBookletEngine->setTargetPaperSize(width, height, kJobSheetMargin, kJobSheetMargin);
    return ImposeBooklet(spoolFile, "PerformBookletManipulation()");
}

bool ImposeBooklet(std::string& spoolFile, const char* caller)
{
    if (!pBookletEngine->cPostProcessAndRespoolJob(spoolFile)) {
        Log(2, std::string(caller) + " - the job is not imposed; it goes out as it is");
        return false;
    }
    const std::string booklet =
        kest::SpoolFolder(pDriverGlobals->getTransmitQueue()) + StripPath(spoolFile) + ".booklet";
    std::unique_ptr<FileObject> file(CreateFileObject());
    if (!file->OpenFile(booklet, "w+")) {
        Log(2, std::string(caller) + " - cannot create " + booklet + "; the job is not imposed");
        return false;
    }
    const bool written =
        file->WriteData(pBookletEngine->getBookletData(),
                        static_cast<std::size_t>(pBookletEngine->getBookletDataLength())) &&
        file->CloseFile();
    if (!written) {
        // A partial booklet never goes out; the job does, unimposed.
        ::unlink(booklet.c_str());
        Log(2, std::string(caller) + " - cannot write " + booklet + "; the job is not imposed");
        return false;
    }
    ::unlink(spoolFile.c_str());
    spoolFile = booklet;
    return true;
}

}  // namespace older
