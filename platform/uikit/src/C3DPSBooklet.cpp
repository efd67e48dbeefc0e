/*
 * Rearranges a PostScript job into booklet form and keeps the result in memory. A job file is read
 * whole and scanned for its pages, then either refused with a logged reason or imposed into data_.
 * The paper and booklet settings stay in the object from one job to the next, while data_ belongs
 * to the latest job alone.
 */
#include <uikit/C3DPSBooklet.h>

#include <basekit/Logging.h>
#include <booklet/BookletImposer.h>
#include <booklet/BookletPageScan.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "UIKit", text.c_str());
}

// The whole regular file, never through a link.
bool ReadJob(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // The size is only a hint for the buffer: the loop reads on until end of file.
    if (ok) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (ok) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A read that a signal interrupts has taken no bytes, so it is repeated and not counted as
        // a failure.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ok;
}

}  // namespace

void C3DPSBooklet::setTargetPaperSize(int width, int height, int marginX, int marginY)
{
    targetSet_ = true;
    targetWidth_ = width;
    targetHeight_ = height;
    marginX_ = marginX;
    marginY_ = marginY;
}

bool C3DPSBooklet::targetPaperSize(int& width, int& height, int& marginX, int& marginY) const
{
    if (!targetSet_) return false;
    width = targetWidth_;
    height = targetHeight_;
    marginX = marginX_;
    marginY = marginY_;
    return true;
}

bool C3DPSBooklet::cPostProcessAndRespoolJob(const std::string& file)
{
    // Cleared before anything can fail, so a refused job does not leave the pages of an earlier
    // one behind.
    data_.clear();
    std::string job;
    if (!ReadJob(file, job)) {
        Log(2, "C3DPSBooklet - cannot read " + file + ": " + std::strerror(errno));
        return false;
    }
    const kest::BookletScan scan = kest::ScanBookletPages(job);
    const char* refusal = nullptr;
    if (scan.status == kest::BookletScan::Status::AlreadyImposed)
        refusal = "it is imposed as a booklet already";
    else if (scan.status == kest::BookletScan::Status::UnterminatedSetup)
        refusal = "it ends inside its setup section";
    else if (scan.pages.empty())
        refusal = "it has no pages marked by %%Page: comments after its prolog";
    if (refusal != nullptr) {
        Log(2, "C3DPSBooklet - " + file + " is not imposed: " + refusal);
        return false;
    }
    kest::BookletSheetSettings settings;
    settings.outlineStyle = outline_;
    settings.gutter = gutter_;
    settings.creep = creep_;
    settings.marginX = marginX_;
    settings.marginY = marginY_;
    settings.sheetWidth = targetWidth_;
    settings.sheetHeight = targetHeight_;
    settings.rotateSheet = rightToLeft_;
    settings.rotatePagelets = rightToLeft_;
    settings.customPageSize = customPageSize_;
    // A paper size the caller set wins over the job's own. The job's size stands in only when none
    // was set and the scan knows it.
    if (!targetSet_ && scan.jobPageSize().known()) {
        settings.sheetWidth = scan.jobPageSize().width;
        settings.sheetHeight = scan.jobPageSize().height;
    }
    kest::ImposeBooklet(job, scan, settings, data_);
    return true;
}

C3DPSBooklet* CreateBookletInstance()
{
    return new C3DPSBooklet;
}
