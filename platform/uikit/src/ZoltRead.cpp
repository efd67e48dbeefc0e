#include <uikit/ZoltRead.h>

#include "HostInternal.h"

#include <fcntl.h>
#include <libxml/entities.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using kest::uikit::AttributeOf;
using kest::uikit::ChildElements;
using kest::uikit::ElementName;
using kest::uikit::Log;

// A value as an XML attribute text (libxml2's own escaping of & < > " and CR).
std::string EscapeXml(const std::string& text)
{
    xmlChar* escaped =
        xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(text.c_str()));
    std::string out = escaped != nullptr ? reinterpret_cast<const char*>(escaped) : "";
    xmlFree(escaped);
    return out;
}

constexpr off_t kLargestSettingsFile = 1 << 20;

// The settings file being written: its final name and the text so far.
struct Pending {
    std::string file;
    std::string text;
    bool open = false;
};
Pending& pending()
{
    static auto* current = new Pending;
    return *current;
}

// One special page of a settings file.
struct SavedPage {
    int pageType = 0;
    int first = 0;
    int last = 0;
    int option = 0;  // printing option, quantity or sides
    _MEDIADATA media{};
};
std::deque<SavedPage>& savedPages()
{
    static auto* pages = new std::deque<SavedPage>;
    return *pages;
}

std::string MediaAttributes(const _MEDIADATA* media)
{
    _MEDIADATA none{};
    if (media == nullptr) media = &none;
    char text[256];
    std::snprintf(text, sizeof text,
                  " SizeId=\"%d\" TypeId=\"%d\" ColorId=\"%d\" TabCount=\"%d\" Unit=\"%d\""
                  " Width=\"%g\" Height=\"%g\"",
                  media->paperSizeId, media->paperTypeId, media->paperColorId, media->tabCount,
                  media->customUnit, static_cast<double>(media->width),
                  static_cast<double>(media->height));
    return text;
}

bool AddSpecialPage(const std::string& element)
{
    if (!pending().open) return false;
    pending().text += element;
    return true;
}

// A number of a settings file; one that is no number or does not fit reads as 0.
int IntAttribute(xmlNode* node, const char* key)
{
    const std::string text = AttributeOf(node, key);
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

void ReadSpecialPage(xmlNode* node)
{
    SavedPage page;
    page.pageType = IntAttribute(node, "Type");
    const std::string kind = AttributeOf(node, "Kind");
    if (kind == "Exception") {
        page.first = IntAttribute(node, "First");
        page.last = IntAttribute(node, "Last");
        page.option = IntAttribute(node, "Duplex");
    } else {
        page.option = IntAttribute(node, kind == "Cover" ? "Printing" : "Quantity");
        page.first = page.last = IntAttribute(node, "Page");
    }
    page.media.paperSizeId = IntAttribute(node, "SizeId");
    page.media.paperTypeId = IntAttribute(node, "TypeId");
    page.media.paperColorId = IntAttribute(node, "ColorId");
    page.media.tabCount = IntAttribute(node, "TabCount");
    page.media.customUnit = IntAttribute(node, "Unit");
    page.media.width = std::strtof(AttributeOf(node, "Width").c_str(), nullptr);
    page.media.height = std::strtof(AttributeOf(node, "Height").c_str(), nullptr);
    savedPages().push_back(page);
}

int& lastPageOption()
{
    static int option = 0;
    return option;
}

}  // namespace

bool ZoltRead::ReadZOLTSpecialPages(int& pageType, int& first, int& last, _MEDIADATA* media)
{
    auto& pages = savedPages();
    if (pages.empty()) return true;
    lastPageOption() = pages.front().option;
    pageType = pages.front().pageType;
    first = pages.front().first;
    last = pages.front().last;
    if (media != nullptr) *media = pages.front().media;
    pages.pop_front();
    return false;
}

int ZoltRead::LastSpecialPageOption() const
{
    return lastPageOption();
}

void FinalizeMediaData(_MEDIADATA* media)
{
    static auto* kept = new std::vector<std::unique_ptr<_MEDIADATA>>;
    if (media != nullptr) kept->emplace_back(media);
}

bool SaveCoverPagePDLCode(int pageType, int printingOption, const _MEDIADATA* media, int page)
{
    return AddSpecialPage("  <SpecialPage Kind=\"Cover\" Type=\"" + std::to_string(pageType) +
                          "\" Printing=\"" + std::to_string(printingOption) + "\" Page=\"" +
                          std::to_string(page) + "\"" + MediaAttributes(media) + "/>\n");
}

bool SaveZOLTSpecialPagesStart(int pageType)
{
    return AddSpecialPage("  <SpecialPageGroup Type=\"" + std::to_string(pageType) + "\">\n");
}

bool SaveZOLTSpecialPagesEnd(int)
{
    return AddSpecialPage("  </SpecialPageGroup>\n");
}

bool SaveSpecialPagePDLCode(int pageType, int quantity, const _MEDIADATA* media, int page)
{
    return AddSpecialPage("    <SpecialPage Kind=\"Insert\" Type=\"" + std::to_string(pageType) +
                          "\" Quantity=\"" + std::to_string(quantity) + "\" Page=\"" +
                          std::to_string(page) + "\"" + MediaAttributes(media) + "/>\n");
}

bool SaveExceptionPagePDLCode(int pageType, int first, int last, int duplex,
                              const _MEDIADATA* media)
{
    return AddSpecialPage("    <SpecialPage Kind=\"Exception\" Type=\"" + std::to_string(pageType) +
                          "\" First=\"" + std::to_string(first) + "\" Last=\"" +
                          std::to_string(last) + "\" Duplex=\"" + std::to_string(duplex) + "\"" +
                          MediaAttributes(media) + "/>\n");
}

bool ZoltRead::parseZoltFile(const char* textOrPath, bool queueFile)
{
    if (textOrPath == nullptr || *textOrPath == '\0') return false;
    const std::string text = textOrPath;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '<') {
        return parseZoltSettingsFile(textOrPath, queueFile);
    }
    return ApplySettings(text, "the queue's stored settings");
}

bool ZoltRead::parseZoltSettingsFile(const char* path, bool /*queueFile*/)
{
    if (path == nullptr || *path == '\0') return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO never blocks
    if (fd < 0) {
        Log(4, std::string("parseZoltFile() - no settings file ") + path);
        return false;
    }
    // Only a regular file of a settings file's size is read, and only whole.
    struct stat about {};
    bool whole =
        ::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size <= kLargestSettingsFile;
    std::string text(whole ? static_cast<std::size_t>(about.st_size) : 0, '\0');
    std::size_t done = 0;
    while (whole && done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got <= 0) whole = false;
        done += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    ::close(fd);
    if (!whole) {
        Log(2, std::string("parseZoltFile() - settings file refused (not a readable file of at "
                           "most 1 MiB): ") +
                   path);
        return false;
    }
    return ApplySettings(text, path);
}

bool ZoltRead::ApplySettings(const std::string& text, const std::string& source)
{
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        kest::uikit::ParseDocument(text.c_str(), "settings"));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // Both generations keep their settings in a ".settings" of the installation: the current
    // generation's are a job ticket, which says nothing to an older model.
    if (root != nullptr && ElementName(root) == "vrmk-job-ticket") {
        Log(3, "parseZoltFile() - " + source +
                   " holds a job ticket of the current generation, not an older model's "
                   "settings: not applied");
        return false;
    }
    if (root == nullptr || ElementName(root) != "ZoltSettings") {
        Log(2, "parseZoltFile() - not a settings document: " + source);
        return false;
    }
    savedPages().clear();
    for (xmlNode* node : ChildElements(root)) {
        if (ElementName(node) == "SpecialPage") ReadSpecialPage(node);
        if (ElementName(node) != "SpecialPageGroup") continue;
        for (xmlNode* page : ChildElements(node, "SpecialPage")) ReadSpecialPage(page);
    }
    if (pFeatures == nullptr) return true;
    for (xmlNode* setting : ChildElements(root, "Feature")) {
        const std::string keyword = AttributeOf(setting, "Keyword");
        const std::string value = AttributeOf(setting, "Value");
        QelFeature* feature = pFeatures->find(keyword);
        bool applied = false;
        if (feature != nullptr) {
            switch (feature->kind) {
                case QelFeature::Kind::Select: {
                    const int index = feature->optionIndex(value);
                    applied = index >= 0 && pFeatures->setWithIndex(keyword, index, 1);
                    break;
                }
                case QelFeature::Kind::Spin:
                case QelFeature::Kind::Edit:
                    applied = pFeatures->setValue(keyword, 0.0f, value.c_str(), 1);
                    break;
                case QelFeature::Kind::None:
                    break;
            }
        }
        if (!applied) Log(2, "parseZoltFile() - setting skipped: " + keyword);
    }
    if (auto read = kest::uikit::specialPagesHooks().read; read != nullptr && !savedPages().empty())
        read();
    return true;
}

bool WriteZOLT(const char* file, bool queueFile)
{
    Pending& out = pending();
    out = Pending{};
    if (file == nullptr || *file == '\0' || pFeatures == nullptr) return false;
    out.file = file;
    out.open = true;
    out.text = std::string("<?xml version=\"1.0\"?>\n<ZoltSettings Version=\"1\" Queue=\"") +
               (queueFile ? "true" : "false") + "\">\n";
    for (const auto& [keyword, feature] : pFeatures->all()) {
        std::string value;
        switch (feature.kind) {
            case QelFeature::Kind::Select:
                if (feature.index < 0 ||
                    static_cast<std::size_t>(feature.index) >= feature.options.size())
                    continue;
                value = feature.options[static_cast<std::size_t>(feature.index)].keyword;
                break;
            case QelFeature::Kind::Spin: {
                char number[64];
                std::snprintf(number, sizeof number, "%g", static_cast<double>(feature.number));
                value = number;
                break;
            }
            case QelFeature::Kind::Edit:
                value = feature.text;
                break;
            case QelFeature::Kind::None:
                continue;
        }
        out.text += "  <Feature Keyword=\"" + EscapeXml(keyword) + "\" Value=\"" +
                    EscapeXml(value) + "\"/>\n";
    }
    return true;
}

bool WriteZOLTAdvancedPages()
{
    if (!pending().open) return false;
    if (auto write = kest::uikit::specialPagesHooks().write) write();
    return true;
}

kest::uikit::SpecialPagesHooks& kest::uikit::specialPagesHooks()
{
    static SpecialPagesHooks hooks;
    return hooks;
}

bool WriteZOLTEnd()
{
    Pending& out = pending();
    if (!out.open) return false;
    out.open = false;
    out.text += "</ZoltSettings>\n";
    // A new file of a name nobody could prepare (mkstemp: O_CREAT|O_EXCL, 0600) beside the
    // target, renamed over it: a link at the target's name is replaced, never followed.
    std::string partial = out.file + ".XXXXXX";
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) {
        Log(1, "WriteZOLTEnd() - cannot create a file beside " + out.file);
        return false;
    }
    const bool written =
        ::write(fd, out.text.data(), out.text.size()) == static_cast<ssize_t>(out.text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(partial.c_str(), out.file.c_str()) != 0) {
        ::unlink(partial.c_str());
        Log(1, "WriteZOLTEnd() - cannot write " + out.file);
        return false;
    }
    return true;
}
