// Every choice an older model offers reaches the job or its README says it does not: each feature
// of a staged model's definition is sent by the model's print road, steers only the window or the
// rules, or stands in the model's README under "Choices sent by nothing". Read from the documents
// the plugin carries and the tables below, with no job run: what a road writes is its steps' own
// (the ticket, the PJL head, the job type's code, the text layout and the booklet), and the
// writer's codes count only on the roads that have the host's writer serialize them, so that a
// code a road never writes does not pass for a sent one.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using Keys = std::set<std::string>;

Keys operator+(Keys keys, const Keys& more)
{
    keys.insert(more.begin(), more.end());
    return keys;
}

// The shared steps the roads take.
// A text file laid out by the writer or a2ps: the margins in their unit, the font, the
// orientation, the pages per sheet and their outlines.
const Keys kTextLayout = {"MarginUnits", "TopMargin", "BottomMargin", "LeftMargin", "RightMargin",
                          "FontName",    "FontSize",  "Orientation",  "NUpSetting", "N-UpOutlines"};
// The older lines' shared booklet (M5BookletManipulation): the layout that asks for it, the
// gutter, creep, outlines, page order and the sheet it is fitted to.
const Keys kSharedBooklet = {"PageLayout",   "GutterValue",      "CreepValue",
                             "N-UpOutlines", "BookletPageOrder", "FitNewPaperSize"};
// The copies and the job type, which every road writes.
const Keys kCopiesAndJobType = {"Copies", "JobType"};
// The custom size, which the paper's code carries.
const Keys kCustomSize = {"PaperUnits", "CustomPaperWidth", "CustomPaperHeight"};
// The advanced paper dialog's copy of the paper, which line A's ticket reads itself.
const Keys kAdvancedPaper = {"AdvPaperSize", "AdvPaperType", "AdvPaperTray"};
// Elsewhere the window's copy of a paper choice becomes the queue's paper feature the road sends:
// the copy is sent where that feature is.
const std::pair<const char*, const char*> kPaperCopies[] = {{"AdvPaperSize", "QelPaperSize"},
                                                            {"AdvPaperType", "QelPaperType"},
                                                            {"AdvPaperTray", "QelPaperTray"},
                                                            {"PKeyMediaColor", "QelMediaColor"}};
// A LAN fax job's lines and cover sheet, from the fax window's session; the send time's AM or PM
// as well where the fax head carries it.
const Keys kLanFaxJobWithoutAmPm = {"LanFax Resolution",
                                    "LanFax Send Speed",
                                    "LanFax Send Time",
                                    "LanFaxConfSheet",
                                    "LanFax Cover Sheet Option",
                                    "LanFax Cover Sheet Notes",
                                    "LanFax Credit Card",
                                    "LanFax Dialing Prefix",
                                    "Cover Sheet Custom Text",
                                    "Sender Fax Name",
                                    "Sender Fax Number",
                                    "Sender Fax Organization",
                                    "Sender Fax Tel Number",
                                    "Sender Fax Email Addr",
                                    "SendAtHr",
                                    "SendAtMin"};
const Keys kLanFaxJob = kLanFaxJobWithoutAmPm + Keys{"SendAtAmPm"};
// The special pages list (covers, inserts, exception pages) in the ZOLT ticket: the dialogs'
// choices, the paper of each page, and the booklet finishing that puts covers on a booklet.
const Keys kSpecialPages = {"BookletFinishing",
                            "SPCoverOptions",
                            "SPFCoverPrintingOptions",
                            "SPBCoverPrintingOptions",
                            "SPAddInsertOptions",
                            "InsertQuantity",
                            "InsertedPages",
                            "ExceptionPages",
                            "ExceptionDuplex",
                            "SPPaperUnits",
                            "SPCustomPaperWidth",
                            "SPCustomPaperHeight",
                            "NumberInSequence",
                            "NumberInSequence2",
                            "NumberInSequence3",
                            "NumberInSequence4",
                            "NumberInSequence5",
                            "CBMediaMenu",
                            "CFMediaMenu",
                            "CBSize_JobSize",
                            "CBSize_A4",
                            "CBSize_Letter",
                            "CBType_AutoType",
                            "CBType_Plain",
                            "CBColor_AutoColor",
                            "CBColor_White",
                            "CBColor_Yellow",
                            "CFSize_JobSize",
                            "CFSize_A4",
                            "CFSize_Letter",
                            "CFType_AutoType",
                            "CFType_Plain",
                            "CFColor_AutoColor",
                            "CFColor_White",
                            "CFColor_Yellow",
                            "InsertSize_JobSize",
                            "InsertSize_A4",
                            "InsertType_AutoType",
                            "InsertType_Plain",
                            "InsertColor_AutoColor",
                            "InsertColor_White",
                            "ExceptionSize_JobSize",
                            "ExceptionSize_A4",
                            "ExceptionType_AutoType",
                            "ExceptionType_Plain",
                            "ExceptionColor_AutoColor",
                            "ExceptionColor_White",
                            "CBInserterMenuItem",
                            "CFInserterMenuItem",
                            "InsertInserterMenuItem"};
// The job type's dialogs: the delayed job's time, store in folder, the saved job.
const Keys kDelay = {"PKeyDelayHr", "PKeyDelayMin", "PrintAmpm"};
const Keys kStoreInFolder = {"STMJobName", "STMMailbox", "STMPassCode", "STMSecure"};
const Keys kSavedJob = {"SaveAndPrint", "SaveSecureJob", "SavedFilename", "SavedFolder",
                        "SecureSavedPassCode"};

// What a road writes of its own, beside the writer's codes where it serializes them.
struct Road {
    const char* name;
    // The road has the host's writer write the codes of the model's writer data.
    bool writerData;
    Keys writes;
};

const Road kRoads[] = {
    // The first line: the ticket groups (job type and its dialogs, separators, print mode, colour
    // mode by the image quality, banner), the special pages, a fax job's lines, the copies, the
    // writer's codes, the text layout and the booklet.
    {"first line", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kSpecialPages + kLanFaxJob +
         kDelay + kSavedJob +
         Keys{"BannerPage", "SeparatorColor", "SeparatorType", "PrintQuality", "ImageQuality"}},
    // The second line's PJL job-attribute head (job type, store in folder, delay, banner), the
    // special pages, a fax job's lines, the copies and the media class and output destination
    // codes, the writer's codes, the text layout and the booklet.
    {"second line", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kSpecialPages + kLanFaxJob +
         kDelay + kStoreInFolder + Keys{"BannerPage", "PKeyOutputDest", "QelPaperType"}},
    // The second line's variants: the PJL-comment ticket (job type and its dialogs, separators,
    // covers; the colour and print modes and the last option line where the model's dialect has
    // them, below) and the header's page-device dictionary.
    {"second line variant", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kSpecialPages + kLanFaxJob +
         kDelay + kStoreInFolder + kSavedJob +
         Keys{"BannerPage", "ProofJobName", "SeparatorColor", "SeparatorType", "AdvSeparatorTray",
              "QelPaperType"}},
    // The Tintara T3's and Opalis K10's VRMK ticket in the job's PJL.
    {"VRMK", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kSpecialPages + kLanFaxJob +
         kDelay + kStoreInFolder +
         Keys{"BannerPage",        "SeparatorType",    "AdvSeparatorTray", "ColorMode",
              "PrintQuality",      "FoldOptions",      "PKeyOutputDest",   "PKeyCollateStaple",
              "BindingEdge",       "BookletFinishing", "CMYKSourceColor",  "CustomTabMargin",
              "GlossLevel",        "JobOffset",        "LightenDarken",    "OutputColorCorrection",
              "PKeyPunchOutput",   "PKeyStapleOutput", "QelMediaColor",    "SquareFold",
              "SquareFoldOptions", "TabMarginShift",   "TabMarginUnits",   "TonerSaver",
              "TrimLength",        "TrimOutsideEdge"}},
    // Line A's ticket road (the Ravel R5 and Tintara T4): the ticket's attributes and the
    // "Postscript Media" command; the writer data's codes are not written. ColorMode,
    // PKeyCollateStaple and LayoutDuplex go out by codes of ours on their page-device keys.
    {"line A ticket", false,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kAdvancedPaper + kCustomSize +
         Keys{"QelPaperSize", "QelPaperType", "QelPaperTray", "PrintQuality", "Duplex", "JobTicket",
              "PassCode", "ProofJobName", "SavedFilename", "PersonalSharedSel",
              "SecureSavedPassCode", "SPCoverOptions", "AdvCoverTray", "SeparatorType",
              "AdvSeparatorTray", "AdvMediaSizeMismatch", "ColorMode", "PKeyCollateStaple",
              "LayoutDuplex"}},
    // Line A's feature-code road (the Ravel R12): the accounting and job type's code, the copies,
    // the writer's codes. LayoutDuplex follows the duplex the job sends.
    {"line A feature code", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize +
         Keys{"PassCode", "ProofJobName", "SavedFilename", "PersonalSharedSel",
              "SecureSavedPassCode", "LayoutDuplex"}},
    // Line B, on the printer base library's road: the accounting block, the writer's codes, the
    // copies, the job type's procedure (its dialogs' entries by build, below), the text layout and
    // the line's own booklet (not fitted to FitNewPaperSize). LayoutDuplex follows the duplex the
    // job sends.
    {"line B", true,
     kCopiesAndJobType + kTextLayout + kCustomSize +
         Keys{"PageLayout", "GutterValue", "CreepValue", "TargetPaperSize", "PassCode",
              "LayoutDuplex"}},
    // Line C: the PJL job head (job type and its dialogs, banner), the setup (copies, covers,
    // image type, colour correction, paper type, the writer's codes), a fax job's lines, the
    // text layout and libKSTarn's booklet.
    {"line C", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kLanFaxJob + kDelay +
         kStoreInFolder +
         Keys{"CoverOptions", "CoverSheet", "FrontCoverSource", "BackCoverSource", "BackCoverSheet",
              "ImageType", "OutputColorCorrection", "QelPaperType", "BannerPage"}},
    // Line D: the job head (ticket or PJL commands), the covers and separators, a fax job's
    // lines, the writer's codes, the text layout and the booklet.
    {"line D", true,
     kCopiesAndJobType + kTextLayout + kSharedBooklet + kCustomSize + kLanFaxJob + kDelay +
         Keys{"BannerPage", "SPCoverOptions", "SPCoverPrintingOptions", "SPAdvPaperSize",
              "SPAdvPaperType", "SPAdvPaperColor", "SeparatorType", "SeparatorColor",
              "AdvTransparency"}},
    // The Ravel R6 on the printer base library's road with its own job-type block, a fax job's
    // PJL head and its booklet; the fax head carries no AM or PM.
    {"Ravel R6", true,
     kCopiesAndJobType + kTextLayout + kCustomSize + kLanFaxJobWithoutAmPm +
         Keys{"BookletSetting", "GutterValue", "CreepValue", "TargetPaperSize", "PassCode",
              "ProofJobName", "SavedFilename", "PersonalJobName", "PersonalPassCode"}},
    // Line E: libRavelBase's road or the model's own (the PJL job head by job type; the Opalis
    // K20's PJL settings, below), the writer's codes, the text layout and the line's booklet.
    {"line E", true,
     kCopiesAndJobType + kTextLayout + kCustomSize + kLanFaxJob +
         Keys{"BookletSetting", "GutterValue", "CreepValue", "TargetPaperSize", "PassCode",
              "ProofJobName", "SavedFilename"}},
};

// Features that steer only the window or the rules, never the job: installable options, printer
// status, the accounting set-up, the menus' group heads (their items set the features the roads
// send), pictures and buttons, passcode confirmations and the LAN fax window's own settings.
const Keys kWindowOnly = {
    // installable options
    "InstOptModel",
    "InstOptLowerTrays",
    "InstOptHardDrive",
    "InstOptDuplex",
    "InstOptDeviceMimic",
    "InstOptDeviceMimicCombo",
    "InstOptFinisher",
    "InstOptLanFax",
    "InstOptHighCapFeeder",
    "InstOptHCF",
    "InstOptSavedJob",
    "InstOptJobStorage",
    "InstOptHolePunch",
    "InstOptBookletModule",
    "InsOptBookletModule",
    "InstOptCoilPunchUnit",
    "InstOptFoldUnit",
    "InstOptSquareFoldTrimUnit",
    "HolePunchUnits",
    "OutputDeviceMimicCombo",
    "MonoColorMode",
    "PPInserter",
    // printer status
    "BiDiActivation",
    "BiDiIPAddress",
    "BiDiSetup Communities Button",
    // the accounting set-up
    "AcctPrompt",
    "AcctColorModeSwitch",
    "CSAFDI",
    "CSAFDIPrompt",
    "FDI Info Label",
    "ConcealAccount",
    "ConcealUserID",
    "DefAcctID",
    "DefAcctLabel",
    "DefAcctType",
    "DefUserID",
    "DefUserIDLabel",
    "DefUserPasscode",
    "DefUserPasscodeLabel",
    "DefBillingID",
    "DefBillingIDLabel",
    "DefBillingPasscode",
    "DefBillingPasscodeLabel",
    "JBAEnabled",
    "JBAAudAccountID",
    "JBAAudAcctType",
    "JBAAudUserID",
    "JBANetAccountID",
    "JBANetUserID",
    "JBAAcctID",
    "JBAUserID",
    "JBAUserPasscode",
    "JBABillingID",
    "JBABillingPasscode",
    "SaveAcctCodes",
    // the paper and finishing menus' group heads, pictures and buttons
    "SMSize_A4",
    "SMSize_Letter",
    "SMType_Auto",
    "SMType_AutoType",
    "SMType_Plain",
    "SMType_PrinterDefault",
    "SMType_PrtDef",
    "SMTray_Auto",
    "SMColor_AutoColor",
    "SMColor_White",
    "SMColor_Yellow",
    "FinishingSelection_Booklet",
    "FinishingSelection_NoFold",
    "FinishingSelection_NoPunch",
    "FinishingSelection_NoStaple",
    "FinishingMimic",
    "SquareFoldMimics",
    "TrimMimics",
    "MediaMimic",
    "MediaOverlay",
    "SelectBookletBut",
    "JobTypeSetupBtn",
    "ImposeSetting",
    "Nup1Button",
    "Nup2Button",
    "Nup4Button",
    "Nup6Button",
    "Nup9Button",
    "Nup16Button",
    "NumExceptions",
    // passcodes typed again, checked at the dialog's OK
    "ConfirmPass",
    "SecureSavedConfirmPass",
    "STMConfirmPass",
    "PersonalConfirmPass",
    // the rules' own state: a custom size the duplex unit cannot take
    "CustomSizeDuplex",
    // line A's dialog of the printer's saved jobs (a request to the printer, not a job)
    "PWPassCode",
    "SavedJobType",
    // the LAN fax window's phonebooks, preferences and frames
    "LanFax Default PB",
    "LanFax Pref Current Cover Notes",
    "LanFax Pref Current List",
    "LanFax Pref Duplicates",
    "LanFax Pref Remove One",
    "Current PB Type",
    "Show Rcpt Info",
    "Show Sender Info",
    "Sender Info",
    "LanFax Setup Cover Sheet Button",
    "CoverSheetTab Sender Info Frame",
    "LanFax Credit Card Info",
    "LanFax Dialing Prefix Info",
};

// A staged model and its road.
struct Model {
    const char* model;
    const char* line;
    const char* road;
    // What the model's own steps write beside its road's.
    Keys alsoWrites = {};
};

const Model kModels[] = {
    {"OpalisProK2", "first", "first line"},
    {"OpalisK3", "first", "first line"},
    {"OpalisK4", "first", "first line"},
    {"OpalisK5", "first", "first line"},
    {"OpalisK9", "first", "first line"},
    // The black-and-white ticket line reads its colour mode in place of the image quality.
    {"OpalisK11", "first", "first line", {"ColorMode"}},
    {"OpalisK6", "second", "second line"},
    // The colour and print modes and the print aspect in their dialect's lines.
    {"OpalisK7",
     "second",
     "second line variant",
     {"ColorMode", "PrintQuality", "PrintingOptimizations"}},
    // The anti-wrinkle line, the fold beside the banner's feed edge, and the edge-to-edge choice
    // the booklet dialog's OK turns into the text margins.
    {"TintaraT2",
     "second",
     "second line variant",
     {"ColorMode", "PrintQuality", "PaperCompensation", "FoldOptions", "EdgeToEdgePrinting"}},
    {"OpalisK8",
     "second",
     "second line variant",
     {"ColorMode", "PrintQuality", "PrintingOptimizations"}},
    {"RavelR4", "second", "second line variant"},
    {"OpalisK12", "second", "second line variant"},
    {"OpalisK13", "second", "second line variant"},
    {"TintaraT3", "second", "VRMK"},
    {"OpalisK10", "second", "VRMK"},
    {"RavelR5", "A", "line A ticket"},
    {"TintaraT4", "A", "line A ticket"},
    {"RavelR12", "A", "line A feature code"},
    // The proof's and saved job's names, the personal saved job's passcode in the saved job dialog.
    {"RavelR7", "B", "line B", {"ProofJobName", "SavedFilename", "SecureSavedPassCode"}},
    {"RavelR8", "B", "line B", {"ProofJobName", "SavedFilename", "SecureSavedPassCode"}},
    // The personal saved job's name and passcode in a dialog of their own.
    {"RavelR9",
     "B",
     "line B",
     {"ProofJobName", "SavedFilename", "PersonalJobName", "PersonalPassCode"}},
    // Normal and secure jobs alone: no other job type's entry is read.
    {"RavelR10", "B", "line B"},
    {"RavelR11",
     "B",
     "line B",
     {"ProofJobName", "SavedFilename", "PersonalJobName", "PersonalPassCode"}},
    {"OpalisK14", "C", "line C"},
    {"OpalisK15", "C", "line C"},
    {"OpalisK16", "C", "line C"},
    {"OpalisK17", "D", "line D"},
    {"OpalisK18", "D", "line D"},
    {"OpalisK19", "D", "line D"},
    {"RavelR6", "R6", "Ravel R6"},
    {"RavelR13", "E", "line E"},
    {"RavelR14", "E", "line E"},
    {"RavelR15", "E", "line E"},
    {"RavelR16", "E", "line E"},
    {"RavelR17", "E", "line E"},
    {"RavelR18", "E", "line E"},
    {"RavelR19", "E", "line E"},
    {"RavelR20", "E", "line E"},
    {"RavelR21", "E", "line E"},
    // Its road's PJL settings: the paper type, the image quality and the toner saver.
    {"OpalisK20", "E", "line E", {"AdvPaperType", "ImageQuality", "TonerSaver"}},
};

// Staged older plugins that are test fixtures, not models.
const char* const kFixtures[] = {"libKSTarnFixture.so", "libMultifunctionFixture.so",
                                 "libRavelFixture.so", "libShowcaseK2.so", "libLanFaxLoader.so"};

fs::path Stage()
{
    const char* variable = std::getenv("KEST_STAGE_DIR");
    return variable != nullptr ? fs::path(variable) : fs::path(KEST_BUILT_STAGE_DIR);
}

// The documents a model's plugin carries, as the build generated them beside it (olderdocs -x).
std::vector<std::string> CarriedDocuments(const std::string& model)
{
    std::vector<std::string> documents;
    const fs::path folder = fs::path(KEST_OLDER_DOCUMENTS_DIR) / model / "xml";
    if (!fs::is_directory(folder)) return documents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        documents.push_back(text.str());
    }
    return documents;
}

// The value of `key="..."` in the element that starts at `at` ("" when it has none).
std::string AttributeAt(const std::string& text, std::size_t at, const std::string& key)
{
    const std::size_t end = text.find('>', at);
    const std::string marker = " " + key + "=\"";
    const std::size_t from = text.find(marker, at);
    if (from == std::string::npos || from > end) return "";
    const std::size_t value = from + marker.size();
    return text.substr(value, text.find('"', value) - value);
}

// The features of the model's definition.
Keys DefinedFeatures(const std::vector<std::string>& documents)
{
    Keys keys;
    const std::string element = "<Feature ";
    for (const std::string& document : documents) {
        if (document.find("<PrintDriver") == std::string::npos) continue;
        for (std::size_t at = document.find(element); at != std::string::npos;
             at = document.find(element, at + 1))
            keys.insert(AttributeAt(document, at, "Keyword"));
    }
    keys.erase("");
    return keys;
}

// The writer data's features that write a code: a default code or an option's code not empty.
Keys WriterFeaturesWithCode(const std::vector<std::string>& documents)
{
    Keys keys;
    const std::string featureElement = "<DriverFeature ", optionElement = "<DriverOption ";
    for (const std::string& document : documents) {
        for (std::size_t at = document.find(featureElement); at != std::string::npos;
             at = document.find(featureElement, at + 1)) {
            const std::string feature = AttributeAt(document, at, "Key");
            bool code = !AttributeAt(document, at, "DefaultCode").empty();
            // Its options stand before the next feature.
            const std::size_t next = document.find(featureElement, at + 1);
            for (std::size_t option = document.find(optionElement, at);
                 option != std::string::npos && option < next && !code;
                 option = document.find(optionElement, option + 1))
                code = !AttributeAt(document, option, "Code").empty();
            if (code && !feature.empty()) keys.insert(feature);
        }
    }
    return keys;
}

// The features the rules carry into sent ones: a forced selection whose one test is a choice of the
// feature and whose actions all set features in `sent` (the Layout tab's duplex, say, that sets
// the duplex the road writes).
Keys CarriedByTheRules(const std::vector<std::string>& documents, const Keys& sent)
{
    Keys keys;
    const std::string open = "<Constraint Type=\"FORCE_SELECTION_UNI_DIR\">",
                      close = "</Constraint>";
    for (const std::string& document : documents) {
        if (document.find("<PrintDriver") == std::string::npos) continue;
        for (std::size_t at = document.find(open); at != std::string::npos;
             at = document.find(open, at + 1)) {
            const std::string body = document.substr(at, document.find(close, at) - at);
            const std::size_t test = body.find("<Test ");
            if (test == std::string::npos || body.find("<Test ", test + 1) != std::string::npos ||
                AttributeAt(body, test, "State") != "Equal")
                continue;
            bool allSent = body.find("<Action ") != std::string::npos;
            for (std::size_t action = body.find("<Action "); action != std::string::npos;
                 action = body.find("<Action ", action + 1))
                allSent = allSent && sent.count(AttributeAt(body, action, "Keyword")) != 0;
            if (allSent) keys.insert(AttributeAt(body, test, "Keyword"));
        }
    }
    return keys;
}

const Road* RoadNamed(const std::string& name)
{
    for (const Road& road : kRoads)
        if (name == road.name) return &road;
    return nullptr;
}

TEST(OlderChoicesSent, EveryStagedOlderModelHasARow)
{
    for (const auto& entry : fs::directory_iterator(Stage() / "plugins" / "older")) {
        const std::string name = entry.path().filename();
        if (std::find(std::begin(kFixtures), std::end(kFixtures), name) != std::end(kFixtures))
            continue;
        const bool listed = std::any_of(std::begin(kModels), std::end(kModels), [&](auto& m) {
            return name == "lib" + std::string(m.model) + ".so";
        });
        EXPECT_TRUE(listed) << name << " has no row in kModels";
    }
}

TEST(OlderChoicesSent, EachFeatureIsSentSteersTheWindowOrIsListedAsSentByNothing)
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> counts;  // line: sent, listed
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.model);
        const Road* road = RoadNamed(model.road);
        ASSERT_NE(road, nullptr) << model.road;
        ASSERT_TRUE(
            fs::exists(Stage() / "plugins" / "older" / ("lib" + std::string(model.model) + ".so")));
        const std::vector<std::string> documents = CarriedDocuments(model.model);
        const Keys features = DefinedFeatures(documents);
        ASSERT_FALSE(features.empty());
        Keys sent;
        for (const std::string& key : road->writes)
            if (features.count(key) != 0) sent.insert(key);
        for (const std::string& key : model.alsoWrites)
            if (features.count(key) != 0) sent.insert(key);
        if (road->writerData)
            for (const std::string& key : WriterFeaturesWithCode(documents))
                if (features.count(key) != 0) sent.insert(key);
        for (const auto& [copy, queue] : kPaperCopies)
            if (sent.count(queue) != 0 && features.count(copy) != 0) sent.insert(copy);
        const Keys carried = CarriedByTheRules(documents, sent);
        sent.insert(carried.begin(), carried.end());
        std::vector<std::string> twice;
        const fs::path readme = fs::path(KEST_MODELS_DIR) / "older" / model.model / "README.md";
        const Keys listed = ReadmeKeysUnder(readme, "Choices sent by nothing", twice);
        // A feature the window alone carries to the job stands under its own heading, never
        // under both.
        const Keys windowOnly = ReadmeKeysUnder(readme, "Set in the window only", twice);
        EXPECT_TRUE(twice.empty()) << "listed twice: " << testing::PrintToString(twice);
        for (const std::string& key : windowOnly)
            EXPECT_EQ(listed.count(key), 0u) << key << " is listed under both headings";
        std::vector<std::string> unplaced, listedAndSent, notFeatures;
        for (const std::string& key : features) {
            const bool isSent = sent.count(key) != 0, isListed = listed.count(key) != 0;
            if (!isSent && !isListed && kWindowOnly.count(key) == 0) unplaced.push_back(key);
            if (isSent && isListed) listedAndSent.push_back(key);
        }
        for (const std::string& key : listed)
            if (features.count(key) == 0) notFeatures.push_back(key);
        EXPECT_TRUE(unplaced.empty())
            << "neither sent, steering only the window nor listed in " << readme << ":\n"
            << testing::PrintToString(unplaced);
        EXPECT_TRUE(listedAndSent.empty())
            << "listed as sent by nothing but sent: " << testing::PrintToString(listedAndSent);
        EXPECT_TRUE(notFeatures.empty())
            << "listed but no feature of the model: " << testing::PrintToString(notFeatures);
        counts[model.line].first += sent.size();
        counts[model.line].second += listed.size();
    }
    for (const auto& [line, count] : counts)
        std::cout << "line " << line << ": " << count.first << " features sent, " << count.second
                  << " listed as sent by nothing\n";
}

}  // namespace
}  // namespace kest::e2e
