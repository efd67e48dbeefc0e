// The last step of the print road: the job file (transmit header + spool file) goes to the kdw
// transmit program or to the system's spooler, by the printing subsystem the host detects.
#include <olderplugin/PrintHelpers.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <uikit/FileObject.h>
#include <uikit/Host.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace older {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

}  // namespace

// The number is the name's place in this list, and SpoolerCommand tests those numbers, so
// reordering or inserting a name changes which command a subsystem gets.
int PrintingSubsystemNumber(const std::string& name)
{
    return GetTokenNum(",CUPS,AIX,LPRng,V5,BSD,", name.c_str(), ',', true);
}

std::vector<std::string> SpoolerCommand(int subsystem, const std::string& transmitQueue,
                                        const std::string& jobFile)
{
    // Any other number, including one for a name the list lacks, falls through to lp.
    if (subsystem == 1 || subsystem == 2 || subsystem == 3 || subsystem == 5) {
        return {"lpr", "-P", transmitQueue, jobFile};
    }
    // With -c, lp copies the file instead of reading it in place later; SendJobToLPTransmitQueue
    // relies on this, as it deletes the job file once the command succeeds.
    return {"lp", "-c", "-d", transmitQueue, jobFile};
}

// Until the job file is completely written, a failure leaves the spool file in place. After that
// the spool file is gone and a failure leaves only the job file, so false does not mean that the
// same spool file can be sent again.
bool SendJobToTransmitQueue(const std::string& spoolFile)
{
    // Also covers the two senders below, which use pDriverGlobals without a check of their own.
    if (pDriverGlobals == nullptr) return false;
    std::unique_ptr<FileObject> spool(CreateFileObject());
    std::unique_ptr<FileObject> job(CreateFileObject());
    // Process 4711 turns "out.ps" into "out.ps.4711", beside the spool file.
    const std::string jobFile = spoolFile + "." + std::to_string(::getpid());
    if (!spool->OpenFile(spoolFile, "r")) {
        Log(1, "SendJobToTransmitQueue() - cannot read the spool file " + spoolFile);
        return false;
    }
    if (!job->OpenFile(jobFile, "w+")) {
        Log(1, "SendJobToTransmitQueue() - cannot create the job file " + jobFile +
                   "; spool file kept");
        return false;
    }
    std::string header;
    // The header takes the spool file's size without its own length, and is built before that file
    // is closed.
    AssembleKDWHeaderInfo(header, spool->GetFileSize());
    spool->CloseFile();
    // Closing counts as part of the write, since buffered data can still fail there and the spool
    // file is deleted next.
    const bool written = job->WriteData(header) && job->AppendFile(spoolFile) && job->CloseFile();
    if (!written) {
        ::unlink(jobFile.c_str());
        Log(1, "SendJobToTransmitQueue() - cannot write the job file " + jobFile +
                   "; spool file kept");
        return false;
    }
    ::unlink(spoolFile.c_str());

    std::string subsystem;
    if (!pDriverGlobals->detectCurrentPrintingSubsystem(subsystem)) {
        std::fputs("Couldn't determine the printing subsystem\n", stdout);
        std::fflush(stdout);
        Log(1, "SendJobToTransmitQueue() - no printing subsystem; job file kept: " + jobFile);
        return false;
    }
    const int number = PrintingSubsystemNumber(subsystem);
    // Detection has to succeed for queue type 1 too, although that sender ignores the number.
    if (pDriverGlobals->getTargetQueueType() == 1) return CallKDWToProcessW2PSJob(number, jobFile);
    return SendJobToLPTransmitQueue(number, jobFile);
}

bool CallKDWToProcessW2PSJob(int, const std::string& jobFile)
{
    std::string failure;
    if (!kest::RunProgram({pDriverGlobals->getExecutableLocation() + "/kdw", jobFile}, failure)) {
        Log(1, "CallKDWToProcessW2PSJob() - the transmit program did not take the job (" + failure +
                   "); job file kept: " + jobFile);
        return false;
    }
    // The job file is the transmit program's now.
    return true;
}

bool SendJobToLPTransmitQueue(int subsystem, const std::string& jobFile)
{
    std::string failure;
    const std::vector<std::string> command =
        SpoolerCommand(subsystem, pDriverGlobals->getTransmitQueue(), jobFile);
    // Success here means only that the command took the file, not that it was printed.
    if (!kest::RunProgram(command, failure)) {
        Log(1, "SendJobToLPTransmitQueue() - the spooler did not take the job (" + failure +
                   "); job file kept: " + jobFile);
        return false;
    }
    ::unlink(jobFile.c_str());
    return true;
}

}  // namespace older
