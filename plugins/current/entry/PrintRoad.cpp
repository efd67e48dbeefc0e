/*
 * Turns the print file named in the job's options into a finished spool file and hands it to lp.
 * RunPrintRoad loads the file into the writer, lets the renderers filter it, injects ticket, PJL,
 * PostScript and trailer, and puts the transmit header in front last. The result is written into
 * the queue's spool folder and submitted. PrintJob runs this on the program's shared writer and
 * renderer manager and turns the outcome into the process exit code. The other entry points fetch
 * a job number or open the dialog that fits the job type.
 */
#include <productplugin/PrintRoad.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <pdlout/PDLWriter.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintStream.h>
#include <productplugin/StatusDialogs.h>
#include <render/AbstractRenderingPluginManager.h>
#include <render/RenderingPluginManager.h>

extern char** environ;

namespace kest {

namespace {

constexpr const char* kMainPrint = "MainPrint";

std::string optionText(const AttributeMap& options, const char* key)
{
    std::string value;
    options.loadMapVariable(key, value, nullptr);
    return value;
}

std::string errorText(int error)
{
    char buffer[256];
    // A nonzero return means there is no usable text in the buffer, so the bare number is
    // reported, such as "error 5".
    if (kest::strerror_r(error, buffer, sizeof buffer) != 0)
        return "error " + std::to_string(error);
    return buffer;
}

// A job that could not be written or handed over: never reported as success.
PrintOutcome failed(const ModelProfile& model, const std::string& text)
{
    LogModelMessage(model, 1, kMainPrint, text);
    return PrintOutcome::Failed;
}

// For a LAN fax job with a cover sheet, the cover sheet goes in after "%%EndSetup".
void addFaxCoverSheet(const PluginContext& context, PDLWriter& writer)
{
    if (!context.model().has(ModelCapability::LanFax)) return;
    if (auto addCoverSheet = LanFaxEntries().addCoverSheet) addCoverSheet(context, writer);
}

// A LAN fax job goes to the recipients its list box lists (the rows the ticket carries): with
// none, there is nobody to send it to.
bool faxWithoutRecipients(const PluginContext& context)
{
    const ModelProfile& model = context.model();
    if (!model.has(ModelCapability::LanFax)) return false;
    int jobType = 0;
    // An unreadable job type counts as no fax, so the job goes on to print.
    if (!ReadNumber(context, "JobType", jobType) || model.jobKindOf(jobType) != JobKind::LanFax) {
        return false;
    }
    CoreFeatureGroup* recipients =
        FindDynamicGroup(context.features, "FaxRecipientListBoxDataGroup");
    // A missing group counts the same as an empty one: the job is refused either way.
    return recipients == nullptr || recipients->getNumDynamicEntries() <= 0;
}

// Writes the job behind its header into a new spool file; false (logged) when it cannot.
bool writeSpoolFile(const ModelProfile& model, PDLWriter& writer, const std::string& path)
{
    // O_EXCL makes the open fail when the name already exists, so an existing file is not
    // overwritten. Mode 0600 keeps the job's content readable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogModelMessage(model, 2, kMainPrint,
                        "Cannot create spool file:  " + path + " (" + errorText(errno) + ")");
        LogMessage(1, kModuleProductPlugin, "Couldn't create KDW file");
        return false;
    }
    // A write that fails without an error number is a print file that lost bytes since it was
    // opened; any number left from earlier calls would name the wrong cause.
    errno = 0;
    const bool written = writer.writeTo(fd);
    // Saved before close, which may set errno itself.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // After a complete write only close can have failed, so errno still holds its cause. After
        // a failed write the saved number counts, whatever close did.
        const std::string reason = written           ? errorText(errno)
                                   : writeError != 0 ? errorText(writeError)
                                                     : "the print file changed while it was read";
        LogModelMessage(model, 1, kMainPrint,
                        "Cannot write spool file:  " + path + " (" + reason + ")");
        // A partial file would only hold the disk space the job could not get.
        if (::unlink(path.c_str()) == 0)
            LogModelMessage(model, 1, kMainPrint, "Partial spool file removed:  " + path);
        return false;
    }
    return true;
}

}  // namespace

// The order of the steps shapes the job. Both the ticket and the transmit header go in at position
// 0, so the header, placed later, ends up ahead of the ticket. A return before writeSpoolFile
// leaves no spool file behind. Each Failed outcome has been logged by the time it is returned;
// RenderersNotReady is returned without a message from here.
PrintOutcome RunPrintRoad(PDLWriter& writer, AbstractRenderingPluginManager& renderers,
                          const PluginContext& context)
{
    const ModelProfile& model = context.model();
    const AttributeMap& options = context.options();
    DriverFeatureSet* features = context.features;
    if (faxWithoutRecipients(context))
        return failed(model, "No recipient for the LAN fax job - job not printed");
    std::string printFile;
    if (!options.loadMapVariable("TargetPrintFile", printFile, nullptr))
        printFile = kDefaultPrintFile;
    if (!writer.openDataFile(printFile))
        return failed(model, "Cannot read print file:  " + BlankControlBytes(printFile));
    writer.injectDataFile(0);

    // Kept apart from Failed because PrintJob returns to its caller on this outcome instead of
    // ending the process.
    if (!renderers.prepareRenderers()) return PrintOutcome::RenderersNotReady;
    writer.runPreImagingFilters();
    writer.scanForDSCComments(0);

    // Each injection is computed whole from the features, then placed.
    std::string ticket;
    std::string pjl;
    std::string postScript;
    if (features) {
        // The feature set's callbacks write from the road's context.
        const ScopedPluginContext callbacks(context);
        features->serialize(ticket, FEATURE_COMMAND_VRMK, false, pEmptyString, pEmptyString);
        features->serialize(pjl, FEATURE_COMMAND_PJL, false, pEmptyString, pEmptyString);
        features->serialize(postScript, FEATURE_COMMAND_PS, false, pEmptyString, pEmptyString);
    }
    // Runs even when the ticket is empty, as it is without a feature set: the wrapper still opens
    // the PJL job and switches to PostScript.
    wrapVRMK(ticket);
    writer.injectAtPosition(ticket, 0);
    // A job without the line a part goes in front of prints without that part: say so.
    if (!pjl.empty() && !writer.injectDataAtDSCTag(pjl, "%!PS-Adobe-3.0")) {
        LogModelMessage(model, 2, kMainPrint,
                        "No \"%!PS-Adobe-3.0\" line in the job - PJL settings not applied");
    }
    if (!postScript.empty() && !writer.injectDataAtDSCTag(postScript, "%%EndSetup")) {
        LogModelMessage(model, 2, kMainPrint,
                        "No \"%%EndSetup\" line in the job - page device settings not applied");
    }
    writer.injectAtPosition(JobTrailer(), -1);
    // The injections have changed the data since the first scan, so it is scanned again before the
    // cover sheet and the post-imaging filters work on it.
    writer.scanForDSCComments(0);

    addFaxCoverSheet(context, writer);
    writer.runPostImagingFilters();

    // Taken after the last filter and before the header is placed, so the length given to the
    // header covers the whole job but not the header itself.
    const long length = writer.getDataLength();
    writer.injectAtPosition(TransmitHeader(TransmitHeaderFromOptions(options), length), 0);

    const std::string queue = optionText(options, "TransmitQueue");
    // Checked before the name becomes part of a folder path and an argument to lp.
    if (!IsValidQueueName(queue))
        return failed(model, "Invalid transmit queue name:  " + BlankControlBytes(queue));
    const std::string folder = SpoolFolder(queue);
    const int jobNumber = NextJobNumber(folder + ".seq");
    std::string host;
    GetLocalHostname(host);
    const std::string spoolFile =
        folder + SpoolFileName(jobNumber, host, static_cast<long>(::getpid()));

    if (!writeSpoolFile(model, writer, spoolFile)) {
        // writeSpoolFile has already logged the failure; this adds a line only when there is text
        // about a missing folder.
        if (const std::string missing = MissingSpoolFolderText(queue); !missing.empty())
            LogModelMessage(model, 1, kMainPrint, missing);
        return PrintOutcome::Failed;
    }

    std::string failure;
    // When the hand-over fails the finished spool file stays on disk and the log gives its path,
    // so the job is not lost.
    if (!SubmitToSpooler(queue, spoolFile, failure)) {
        return failed(model, "Print spooler did not take the job (" + failure +
                                 ") - spool file kept:  " + spoolFile);
    }
    // "-c" made lp take its own copy.
    ::unlink(spoolFile.c_str());
    return PrintOutcome::Submitted;
}

// The spool file must stay in place until this returns true. On false, the failure text is what
// the caller puts in its log message.
bool SubmitToSpooler(const std::string& transmitQueue, const std::string& spoolFile,
                     std::string& failure)
{
    return RunProgram({"lp", "-c", "-d", transmitQueue, spoolFile}, failure);
}

}  // namespace kest

// Returns only when the renderers are not ready; otherwise the process ends here, with 0 for a
// submitted job and 1 for a failed one. Code placed after a call therefore does not run once a job
// was submitted or has failed.
void kest::PrintJob(const PluginContext& context)
{
    switch (RunPrintRoad(PDLWriterInstance, RenderingPluginMgr, context)) {
        case PrintOutcome::RenderersNotReady:
            return;
        case PrintOutcome::Submitted:
            std::exit(0);
        case PrintOutcome::Failed:
            std::exit(1);
    }
}

void MainPrint()
{
    kest::PrintJob(kest::CurrentPluginContext());
}

// Takes the number from the same ".seq" file in the queue's folder that RunPrintRoad uses. An
// invalid queue name is logged and gives 1, without touching a folder.
void DetermineCurrentLPDJobID(int& jobNumber)
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    std::string queue;
    context.options().loadMapVariable("TransmitQueue", queue, nullptr);
    if (!kest::IsValidQueueName(queue)) {
        kest::LogModelMessage(context.model(), 2, "DetermineCurrentLPDJobID",
                              "Invalid transmit queue name:  " + kest::BlankControlBytes(queue));
        jobNumber = 1;
        return;
    }
    jobNumber = kest::NextJobNumber(kest::SpoolFolder(queue) + ".seq");
}

// Opens the window for the job type's own settings and prints nothing. Unlike PressPrint, it opens
// the secure and saved job dialogs without looking at the prompt features. Job kinds without a
// case here open nothing.
void JobTypeSetup()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    int jobType = 0;
    if (!kest::ReadNumber(context, "JobType", jobType)) {
        kest::LogModelMessage(context.model(), 2, "JobTypeSetup", "Cannot get job type value");
        return;
    }
    switch (context.model().jobKindOf(jobType)) {
        case kest::JobKind::Secure:
            InvokeSecureDialog();
            break;
        case kest::JobKind::Delay:
            InvokeDelayDialog();
            break;
        case kest::JobKind::Saved:
            InvokeSavedJobDialog();
            break;
        case kest::JobKind::LanFax:
            // A model without the fax window has nothing to open, even though it knows the job
            // type.
            if (!context.model().lanFaxWindow) break;
            if (auto openWindow = kest::LanFaxEntries().openWindow) openWindow();
            break;
        default:
            break;
    }
}
