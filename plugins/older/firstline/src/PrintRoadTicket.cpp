// The first line's ticket comment groups in the job's header: job type, separators, print mode,
// banner. A variant with another ticket links its own in place of this one.
#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace older {

bool SavedJobIsSecured()
{
    return FeatureIndex("SaveSecureJob") == 1;
}

std::string SavedJobPasscode()
{
    std::string passcode(100, '\0');
    GetWidgetPropertyByName("SecureSavedPassCode", "Value", passcode.data(), passcode.size(),
                            nullptr, nullptr, nullptr);
    return passcode.c_str();
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    // A fax job's lines are the fax session's own.
    const OlderJobTypes& types = Profile().jobTypes;
    if (jobType == types.fax) {
        // A fax nobody receives is not sent (with a window the Print button asks for recipients
        // first; without one nothing can add them).
        if (pFaxSession == nullptr || pFaxSession->getRecipientListCount(1) <= 0) {
            LogMessage(2, "OlderPlugin",
                       "SerializeJobTypePDLCode() - a fax job without recipients; nothing printed");
            return false;
        }
        return pFaxSession->serializeFaxJob(writer);
    }
    JobTypeChoice choice;
    choice.jobType = jobType;
    choice.jobTypes = types;
    choice.shortestPasscode = Profile().shortestTicketPasscode;
    if (jobType == types.secure && jobTypeFeature != nullptr)
        choice.passcode = jobTypeFeature->GetSecurePasswd();
    if (jobType == types.delay && jobTypeFeature != nullptr)
        choice.printAfter = DelayedPrintLine("%%OID_ATT_JOB_PRINT_AFTER \"%t1\";");
    if (jobType == types.saved) {
        choice.saveSecure = SavedJobIsSecured();
        choice.saveOnly = FeatureIndex("SaveAndPrint", 1) == 0;
        if (Profile().savedJobLocation) {
            std::string folder(100, '\0');
            if (GetWidgetPropertyByName("SavedFolder", "Value", folder.data(), folder.size() - 1,
                                        nullptr, nullptr, nullptr)) {
                choice.saveFolder = folder.c_str();
            }
        }
        std::string name(100, '\0');
        if (GetWidgetPropertyByName("SavedFilename", "Value", name.data(), name.size(), nullptr,
                                    nullptr, nullptr)) {
            choice.saveName = name.c_str();
        }
        if (choice.saveSecure) choice.savePasscode = SavedJobPasscode();
    }
    std::string text;
    if (!JobTypeComments(choice, text)) return false;
    return writer->writePDLLine(text);
}

bool SerializeTransparencyPDLCode(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    std::string text;
    if (!SeparatorComments(FeatureIndex("SeparatorType"), FeatureIndex("SeparatorColor"), text,
                           Profile().separatorForm))
        return false;
    return writer->writePDLLine(text);
}

bool SerializePrintQualityPDLCode(PostscriptPDLWriter* writer)
{
    return writer != nullptr && writer->writePDLLine(PrintModeComment(FeatureIndex("PrintQuality"),
                                                                      Profile().printModes));
}

bool SerializeColorModePDLCode(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    // The model prints in black alone: the lower options (image qualities, say) say so, the
    // others leave the printer its own mode.
    const int quality = FeatureIndex(Profile().blackWhiteFeature, -1);
    const bool blackWhite = quality >= 0 && quality < Profile().blackWhiteImageQualities;
    return writer->writePDLLine(
        blackWhite ? "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n" : "");
}

bool SerializeBannerPDLCode(PostscriptPDLWriter* writer)
{
    return writer != nullptr && writer->writePDLLine(BannerComment(FeatureIndex("BannerPage")));
}

}  // namespace older
