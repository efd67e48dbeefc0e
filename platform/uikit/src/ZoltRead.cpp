#include <uikit/ZoltRead.h>

#include "HostInternal.h"

#include <fcntl.h>
#include <libxml/entities.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <uikit/Host.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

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

}  // namespace

bool ZoltRead::parseZoltFile(const char* textOrPath, bool /*queueFile*/)
{
    if (textOrPath == nullptr || *textOrPath == '\0') return false;
    std::string text = textOrPath;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '<') {
        const int fd =
            ::open(textOrPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO never blocks
        if (fd < 0) {
            Log(4, std::string("parseZoltFile() - no settings file ") + textOrPath);
            return false;
        }
        // Only a regular file of a settings file's size is read, and only whole.
        struct stat about {};
        bool whole = ::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) &&
                     about.st_size <= kLargestSettingsFile;
        text.assign(whole ? static_cast<std::size_t>(about.st_size) : 0, '\0');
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
                       textOrPath);
            return false;
        }
    }
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        kest::uikit::ParseDocument(text.c_str(), "settings"));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr || ElementName(root) != "ZoltSettings") {
        Log(2, "parseZoltFile() - not a settings document");
        return false;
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
    // The special pages join the settings once the host keeps them.
    return pending().open;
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
