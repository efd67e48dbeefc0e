#include <uikit/ZoltRead.h>

#include "HostInternal.h"

#include <basekit/PassCodeScrambler.h>
#include <basekit/TypedNumber.h>
#include <basekit/XmlText.h>
#include <fcntl.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <sys/stat.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kest::uikit::AttributeOf;
using kest::uikit::ChildElements;
using kest::uikit::ElementName;
using kest::uikit::Log;
using kest::uikit::SecretEntry;

constexpr off_t kLargestSettingsFile = 1 << 20;

const xmlChar* XmlText(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// A value as XML can hold it: a byte it cannot (a control byte, broken UTF-8) becomes a blank,
// logged with the setting it was in, so that one such value cannot make the whole file unreadable.
std::string Storable(const std::string& value, const std::string& keyword)
{
    bool replaced = false;
    std::string safe = kest::XmlCharactersOnly(value, &replaced);
    if (replaced) {
        Log(2,
            "WriteZOLT() - characters a settings file cannot hold saved as blanks in the value "
            "of " +
                kest::XmlCharactersOnly(keyword));
    }
    return safe;
}

// A passcode (or a concealed ID) never goes into a settings file in the clear: it is scrambled as
// the older plugins scramble the passcodes of a job (the setting "OlderPassCodeKey"), in the
// Base64 form.
kest::PassCodeKey PassCodeKey()
{
    kest::PassCodeKey key{};
    if (!kest::ReadPassCodeKey(kest::kOlderPassCodeKey, key))
        Log(2, "Settings file - OlderPassCodeKey is not 8 hex digits; the default key is used");
    return key;
}

std::string Scrambled(const std::string& text)
{
    return kest::ScramblePassCode(text, PassCodeKey(), kest::ScrambledForm::Base64);
}

// False for a text that is no scrambled value.
bool Unscrambled(const std::string& text, std::string& clear)
{
    if (text.size() % 4 != 0) return false;
    return kest::UnscramblePassCode(text, PassCodeKey(), kest::ScrambledForm::Base64, clear);
}

// The entry that holds a feature without a value of its own: what the user typed is the setting.
GTKObject* EntryOf(const std::string& keyword)
{
    GTKObject* entry = GetWidgetByName(keyword.c_str());
    return entry != nullptr && entry->kind() == "TextEntry" ? entry : nullptr;
}

// A typed value read back, no longer than its entry takes.
bool ApplyEntry(const std::string& keyword, GTKObject& entry, xmlNode* setting)
{
    std::string value = AttributeOf(setting, "Value");
    if (AttributeOf(setting, "Scrambled") == "true") {
        std::string clear;
        if (!Unscrambled(value, clear)) return false;
        value = clear;
    }
    value = kest::uikit::WithinEntryMaximum(entry, value);
    return pFeatures->setValue(keyword, 0.0f, value.c_str(), 1);
}

// The settings file being written: its final name and its document so far. libxml2 writes it,
// so every value comes back as it was saved (line feeds, tabs and carriage returns as character
// references).
struct Pending {
    std::string file;
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc;
    xmlNode* root = nullptr;
    xmlNode* group = nullptr;  // the special page group being written
    bool open = false;
};
Pending& pending()
{
    static auto* current = new Pending;
    return *current;
}

xmlNode* AddElement(xmlNode* parent, const char* name,
                    const std::vector<std::pair<const char*, std::string>>& attributes)
{
    xmlNode* node = xmlNewChild(parent, nullptr, XmlText(name), nullptr);
    for (const auto& [key, value] : attributes) {
        if (node != nullptr) xmlSetProp(node, XmlText(key), XmlText(value.c_str()));
    }
    return node;
}

// One special page of a settings file.
struct SavedPage {
    int pageType = 0;
    int first = 0;
    int last = 0;
    int option = 0;  // printing option, quantity or sides
    _MEDIADATA media{};
};

kest::uikit::AppliedSettings& appliedSettings()
{
    static kest::uikit::AppliedSettings applied;
    return applied;
}

std::deque<SavedPage>& savedPages()
{
    static auto* pages = new std::deque<SavedPage>;
    return *pages;
}

using Attributes = std::vector<std::pair<const char*, std::string>>;

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A special page element with its media record, into the open group or else the settings.
bool AddSpecialPage(Attributes attributes, const _MEDIADATA* media)
{
    Pending& out = pending();
    if (!out.open) return false;
    _MEDIADATA none{};
    if (media == nullptr) media = &none;
    attributes.insert(attributes.end(), {{"SizeId", std::to_string(media->paperSizeId)},
                                         {"TypeId", std::to_string(media->paperTypeId)},
                                         {"ColorId", std::to_string(media->paperColorId)},
                                         {"TabCount", std::to_string(media->tabCount)},
                                         {"Unit", std::to_string(media->customUnit)},
                                         {"Width", Number(static_cast<double>(media->width))},
                                         {"Height", Number(static_cast<double>(media->height))},
                                         {"TabShift", std::to_string(media->tabMarginShift)}});
    // Only an insert from the post-fuser inserter says so; a file without it reads 0 (a tray).
    if (media->inserter != 0) attributes.emplace_back("Inserter", std::to_string(media->inserter));
    return AddElement(out.group != nullptr ? out.group : out.root, "SpecialPage", attributes) !=
           nullptr;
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

// A special page's paper side in millimetres; what no paper measures (not a number, infinite,
// negative, past ten metres) reads as 0, which the ticket and the summaries take as no size.
float DimensionAttribute(xmlNode* node, const char* key)
{
    const std::string text = AttributeOf(node, key);
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isfinite(value) && value >= 0.0f && value <= 10000.0f) return value;
    Log(2, std::string("parseZoltFile() - special page ") + key + " \"" + text +
               "\" is no paper size; read as 0");
    return 0.0f;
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
    page.media.width = DimensionAttribute(node, "Width");
    page.media.height = DimensionAttribute(node, "Height");
    page.media.tabMarginShift = IntAttribute(node, "TabShift");
    page.media.inserter = IntAttribute(node, "Inserter");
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
    pending().group = nullptr;
    return AddSpecialPage({{"Kind", "Cover"},
                           {"Type", std::to_string(pageType)},
                           {"Printing", std::to_string(printingOption)},
                           {"Page", std::to_string(page)}},
                          media);
}

bool SaveZOLTSpecialPagesStart(int pageType)
{
    Pending& out = pending();
    if (!out.open) return false;
    out.group = AddElement(out.root, "SpecialPageGroup", {{"Type", std::to_string(pageType)}});
    return out.group != nullptr;
}

bool SaveZOLTSpecialPagesEnd(int)
{
    Pending& out = pending();
    out.group = nullptr;
    return out.open;
}

bool SaveSpecialPagePDLCode(int pageType, int quantity, const _MEDIADATA* media, int page)
{
    return AddSpecialPage({{"Kind", "Insert"},
                           {"Type", std::to_string(pageType)},
                           {"Quantity", std::to_string(quantity)},
                           {"Page", std::to_string(page)}},
                          media);
}

bool SaveExceptionPagePDLCode(int pageType, int first, int last, int duplex,
                              const _MEDIADATA* media)
{
    return AddSpecialPage({{"Kind", "Exception"},
                           {"Type", std::to_string(pageType)},
                           {"First", std::to_string(first)},
                           {"Last", std::to_string(last)},
                           {"Duplex", std::to_string(duplex)}},
                          media);
}

bool ZoltRead::parseZoltFile(const char* textOrPath, bool queueFile)
{
    if (textOrPath == nullptr || *textOrPath == '\0') return false;
    const std::string text = textOrPath;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '<') {
        return parseZoltSettingsFile(textOrPath, queueFile);
    }
    return ApplySettings(text, "the queue's stored settings", true);
}

bool ZoltRead::parseZoltSettingsFile(const char* path, bool queueFile)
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
    return ApplySettings(text, path, false, !queueFile);
}

namespace {

// A BiDiActivation value that switches printer status off.
bool SwitchesStatusOff(const std::string& value)
{
    return value == "BiDiDisabled" || value == "0";
}

}  // namespace

bool ZoltRead::ApplySettings(const std::string& text, const std::string& source, bool queueRecord,
                             bool asSaved)
{
    appliedSettings() = {};
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        kest::uikit::ParseDocument(text.c_str(), "settings"));
    if (!doc) {
        // A file written before values were kept to what XML can hold: such bytes read as
        // blanks, and the rest of the settings still applies.
        bool replaced = false;
        const std::string readable = kest::XmlCharactersOnly(text, &replaced);
        if (replaced) doc.reset(kest::uikit::ParseDocument(readable.c_str(), "settings"));
        if (doc) Log(2, "parseZoltFile() - characters XML cannot hold read as blanks");
    }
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
    // One ".settings" serves every older model of the installation: another model's settings
    // name features and options this one may lack. A file without the record (written before
    // it was kept) applies as it always did.
    const std::string savedFor = AttributeOf(root, "Model");
    const std::string model = pDriverGlobals != nullptr ? pDriverGlobals->getModelName() : "";
    if (!savedFor.empty() && !model.empty() && savedFor != model) {
        Log(3, "parseZoltFile() - " + source + " holds the settings of the " +
                   kest::XmlCharactersOnly(savedFor) + ", not of the " + model + ": not applied");
        return false;
    }
    savedPages().clear();
    for (xmlNode* node : ChildElements(root)) {
        if (ElementName(node) == "SpecialPage") ReadSpecialPage(node);
        if (ElementName(node) != "SpecialPageGroup") continue;
        for (xmlNode* page : ChildElements(node, "SpecialPage")) ReadSpecialPage(page);
    }
    if (pFeatures == nullptr) return true;
    // A file given with the job sets nothing the window would not take.
    const bool givenWithJob = kest::uikit::JobSettingsScope::active();
    for (xmlNode* setting : ChildElements(root, "Feature")) {
        const std::string keyword = AttributeOf(setting, "Keyword");
        const std::string value = AttributeOf(setting, "Value");
        QelFeature* feature = pFeatures->find(keyword);
        bool applied = false;
        std::string clear = value;
        const bool scrambled = AttributeOf(setting, "Scrambled") == "true";
        if (feature != nullptr && givenWithJob && feature->kind != QelFeature::Kind::Select &&
            feature->kind != QelFeature::Kind::Spin && (!scrambled || Unscrambled(value, clear))) {
            const std::string rule = kest::uikit::RuleTheWindowHolds(keyword, clear);
            if (!rule.empty()) {
                Log(2, "parseZoltFile() - " + source + " refused: " + keyword + "=" +
                           kest::uikit::Shown(keyword, clear) + " (" + rule + ")");
                appliedSettings().refused = true;
                return false;
            }
        }
        // A number given with the job is read and judged as the command line's: what the queue
        // stores keeps the reading it always had.
        float number = 0.0f;
        if (feature != nullptr && givenWithJob && feature->kind == QelFeature::Kind::Spin) {
            // A length a window saved with the decimals of its unit's conversion is read as its
            // spin box shows it, so that the files such windows saved still print.
            const std::string shown = kest::uikit::SavedLengthAsShown(keyword, value);
            if (shown != value) {
                Log(3, "parseZoltFile() - " + source + ": " + keyword + "=" +
                           kest::ShownTypedValue(value) + " read as " + shown +
                           ", as its spin box shows it");
            }
            if (const std::string refusal =
                    kest::uikit::GivenNumberRefusal(keyword, *feature, shown, number);
                !refusal.empty()) {
                Log(2, "parseZoltFile() - " + source + " refused: " + refusal);
                appliedSettings().refused = true;
                return false;
            }
        }
        if (feature != nullptr) {
            switch (feature->kind) {
                case QelFeature::Kind::Select: {
                    int index = -1;
                    std::string refusal;
                    if (givenWithJob &&
                        kest::uikit::ReadNumberedOption(keyword, *feature, value, index, refusal)) {
                        if (index < 0) {
                            Log(2, "parseZoltFile() - " + source + " refused: " + refusal);
                            appliedSettings().refused = true;
                            return false;
                        }
                    } else if ((index = feature->optionIndex(value)) < 0 &&
                               (index = feature->formerOptionIndex(value)) >= 0) {
                        Log(3, "parseZoltFile() - " + keyword + "=" + value + " read as " +
                                   keyword + "=" +
                                   feature->options[static_cast<std::size_t>(index)].keyword +
                                   " (the option's former name)");
                    }
                    applied = index >= 0 && pFeatures->setWithIndex(keyword, index, 1);
                    break;
                }
                case QelFeature::Kind::Spin:
                    applied = givenWithJob ? pFeatures->setValue(keyword, number, nullptr, 1)
                                           : pFeatures->setValue(keyword, 0.0f, value.c_str(), 1);
                    break;
                case QelFeature::Kind::Edit:
                    applied = pFeatures->setValue(keyword, 0.0f, value.c_str(), 1);
                    break;
                case QelFeature::Kind::None:
                    if (GTKObject* entry = EntryOf(keyword); entry != nullptr)
                        applied = ApplyEntry(keyword, *entry, setting);
                    break;
            }
        }
        // The host reads a queue record's printer status itself (no status address for the
        // libraries when it is off), whether or not the model has the feature: not skipped.
        if (!applied && feature == nullptr && queueRecord && keyword == "BiDiActivation" &&
            SwitchesStatusOff(value)) {
            Log(4,
                "parseZoltFile() - BiDiActivation=" + value + ": printer status off for " + source);
            continue;
        }
        if (!applied) Log(2, "parseZoltFile() - setting skipped: " + keyword);
        if (applied) appliedSettings().taken.emplace_back(keyword, value);
        if (applied && givenWithJob && pDriverGlobals != nullptr)
            pDriverGlobals->noteGivenWithJob(keyword);
        if (applied && givenWithJob && kest::uikit::SetInTheWindowOnly(keyword)) {
            Log(3, "parseZoltFile() - " + source + ": " + keyword +
                       " is set in the window only on this model: a job printed without the "
                       "window does not carry it");
        }
    }
    // A choice read sets off the one-way rules of what it tests, which may change a choice read
    // before it (the booklet layout switches booklet creation on again): a file loaded in the
    // window holds the choices of the window that saved it, where the user made them after those
    // rules, so each choice the rules moved is set once more (a rule that forces and disables
    // still wins). The queue's settings and a file given with the job are the rules' to judge.
    for (const auto& [keyword, value] : appliedSettings().taken) {
        if (!asSaved || givenWithJob) break;
        QelFeature* feature = pFeatures->find(keyword);
        if (feature == nullptr || feature->kind != QelFeature::Kind::Select) continue;
        int index = feature->optionIndex(value);
        if (index < 0) index = feature->formerOptionIndex(value);
        if (index >= 0 && feature->index != index) pFeatures->setWithIndex(keyword, index, 1);
    }
    appliedSettings().specialPages = !savedPages().empty();
    if (auto read = kest::uikit::specialPagesHooks().read; read != nullptr && !savedPages().empty())
        read();
    return true;
}

bool WriteZOLT(const char* file, bool queueFile)
{
    Pending& out = pending();
    out = Pending{};
    if (file == nullptr || *file == '\0' || pFeatures == nullptr) return false;
    out.doc.reset(xmlNewDoc(XmlText("1.0")));
    out.root =
        out.doc ? xmlNewDocNode(out.doc.get(), nullptr, XmlText("ZoltSettings"), nullptr) : nullptr;
    if (out.root == nullptr) {
        Log(1, "WriteZOLT() - cannot make a settings document");
        out = Pending{};
        return false;
    }
    xmlDocSetRootElement(out.doc.get(), out.root);
    xmlSetProp(out.root, XmlText("Version"), XmlText("1"));
    xmlSetProp(out.root, XmlText("Queue"), XmlText(queueFile ? "true" : "false"));
    if (pDriverGlobals != nullptr && !pDriverGlobals->getModelName().empty()) {
        xmlSetProp(out.root, XmlText("Model"),
                   XmlText(Storable(pDriverGlobals->getModelName(), "Model").c_str()));
    }
    out.file = file;
    out.open = true;
    for (const auto& [keyword, feature] : pFeatures->all()) {
        std::string value;
        bool scramble = false;
        switch (feature.kind) {
            case QelFeature::Kind::Select:
                if (feature.index < 0 ||
                    static_cast<std::size_t>(feature.index) >= feature.options.size())
                    continue;
                value = feature.options[static_cast<std::size_t>(feature.index)].keyword;
                break;
            case QelFeature::Kind::Spin:
                value = Number(static_cast<double>(feature.number));
                break;
            case QelFeature::Kind::Edit:
                value = feature.text;
                break;
            case QelFeature::Kind::None: {
                // What was typed into the entry that stands for the feature; an entry left
                // empty is its default. A secret (a passcode, a concealed ID, a card number) is
                // kept scrambled.
                const GTKObject* entry = EntryOf(keyword);
                if (entry == nullptr || entry->text.empty()) continue;
                value = entry->text;
                scramble = SecretEntry(keyword, *entry);
                break;
            }
        }
        if (scramble) {
            AddElement(out.root, "Feature",
                       {{"Keyword", Storable(keyword, keyword)},
                        {"Value", Scrambled(value)},
                        {"Scrambled", "true"}});
            continue;
        }
        AddElement(out.root, "Feature",
                   {{"Keyword", Storable(keyword, keyword)}, {"Value", Storable(value, keyword)}});
    }
    return true;
}

bool WriteZOLTAdvancedPages()
{
    if (!pending().open) return false;
    if (auto write = kest::uikit::specialPagesHooks().write) write();
    return true;
}

const kest::uikit::AppliedSettings& kest::uikit::lastAppliedSettings()
{
    return appliedSettings();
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
    std::string text = "<?xml version=\"1.0\"?>\n";
    {
        std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), xmlBufferFree);
        xmlSaveCtxtPtr saver =
            buffer ? xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_DECL)
                   : nullptr;
        const bool saved = saver != nullptr && xmlSaveDoc(saver, out.doc.get()) >= 0;
        if (saver != nullptr) xmlSaveClose(saver);
        if (!saved) {
            Log(1, "WriteZOLTEnd() - cannot write the settings of " + out.file);
            return false;
        }
        text.append(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                    static_cast<std::size_t>(xmlBufferLength(buffer.get())));
    }
    out.doc.reset();
    // A new file of a name nobody could prepare (mkstemp: O_CREAT|O_EXCL, 0600) beside the
    // target, renamed over it: a link at the target's name is replaced, never followed.
    std::string partial = out.file + ".XXXXXX";
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) {
        Log(1, "WriteZOLTEnd() - cannot create a file beside " + out.file);
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(partial.c_str(), out.file.c_str()) != 0) {
        ::unlink(partial.c_str());
        Log(1, "WriteZOLTEnd() - cannot write " + out.file);
        return false;
    }
    return true;
}

bool kest::uikit::StatusSwitchedOff(const std::string& settings)
{
    if (settings.empty() || settings.front() != '<') return false;
    std::unique_ptr<xmlDoc, DocumentFree> doc(ParseDocument(settings.c_str(), "settings.xml"));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr) return false;
    for (xmlNode* feature : ChildElements(root, "Feature")) {
        if (AttributeOf(feature, "Keyword") != "BiDiActivation") continue;
        return SwitchesStatusOff(AttributeOf(feature, "Value"));
    }
    return false;
}
