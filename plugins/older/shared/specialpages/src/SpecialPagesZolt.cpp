// The special pages in the job's ZOLT ticket: the insert sheets, page overrides and (where the
// line writes covers so) cover collections, written through the host's writer before the
// header, the host's media record of an entry, and the special pages of the saved settings.
#include <olderplugin/SpecialPages.h>

#include <basekit/Logging.h>
#include <basekit/XmlText.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace older {

namespace {

std::string Tabs(int count)
{
    return std::string(static_cast<std::size_t>(count), '\t');
}

std::string OpenTag(const char* name, const char* syntax,
                    OlderZoltLineForm form = OlderZoltLineForm::Usual)
{
    return std::string("<") + name + (form == OlderZoltLineForm::NoBlank ? "" : " ") + "syntax=\"" +
           syntax + "\"" + (form == OlderZoltLineForm::Preserve ? " xml:space=\"preserve\"" : "") +
           ">";
}

std::string Open(int tabs, const char* name, const char* syntax)
{
    return Tabs(tabs) + OpenTag(name, syntax) + "\n";
}

std::string Close(int tabs, const char* name)
{
    return Tabs(tabs) + "</" + name + ">\n";
}

std::string Value(int tabs, const char* name, const char* syntax, std::string_view value,
                  OlderZoltLineForm form = OlderZoltLineForm::Usual)
{
    return Tabs(tabs) + OpenTag(name, syntax, form) + kest::XmlEscaped(value) + "</" + name + ">\n";
}

std::string Value(int tabs, const char* name, const char* syntax, long value)
{
    return Value(tabs, name, syntax, std::to_string(value));
}

void Write(const std::string& piece)
{
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->writePDLLine(piece);
}

// The ZOLT row of a type or colour option of the front cover's menu (every paper set lists the
// same options in the same order): the row of the keyword's part after its first "_".
const OlderZoltMediaRow* MediaRow(const std::string& feature, int index,
                                  std::span<const OlderZoltMediaRow> rows)
{
    std::string keyword;
    if (!GetOptionFromIndex(feature.c_str(), index, keyword)) return nullptr;
    const std::size_t at = keyword.find('_');
    const std::string key = at == std::string::npos ? keyword : keyword.substr(at + 1);
    for (const OlderZoltMediaRow& row : rows) {
        if (key == row.option) return &row;
    }
    return nullptr;
}

}  // namespace

}  // namespace older

using namespace older;

extern "C" int SerializeZOLTHeader()
{
    char* text = GetZOLTHeaderStr(6);
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->insertRawData(text);
    delete[] text;
    return 1;
}

extern "C" int SerializeZOLTEnd()
{
    char* text = GetZOLTEndStr();
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->insertRawData(text);
    delete[] text;
    return 1;
}

extern "C" void SerializeZOLTSPStart(int pageType)
{
    if (IsInsert(pageType)) Write(Open(2, "insert-sheet", "1setOf"));
    if (pageType == SPLine().types.exceptionPages) Write(Open(2, "page-overrides", "1setOf"));
}

extern "C" void SerializeZOLTSPEnd(int pageType)
{
    if (IsInsert(pageType)) Write(Close(2, "insert-sheet"));
    if (pageType == SPLine().types.exceptionPages) Write(Close(2, "page-overrides"));
}

void SpecialPagesObject::AssembleZOLTMediaType(std::string& text, bool back) const
{
    const OlderZoltMediaRow* row =
        MediaRow(SPMenus("CF").type, back ? bcPaperTypeId : paperTypeId, SPLine().typeRows);
    if (row == nullptr) return;
    text += Value(4, row->element, row->syntax, row->value, row->form);
    if (row->keywordElement != nullptr)
        text += Value(4, row->keywordElement, "keyword", row->keywordValue);
    if (row->extraElement != nullptr) {
        const int extra =
            row->extraValue == kZoltNumberInSequence ? numberInSequence : row->extraValue;
        text += Value(4, row->extraElement, "integer", static_cast<long>(extra));
    }
}

void SpecialPagesObject::AssembleZOLTMediaColor(std::string& text, bool back) const
{
    const OlderZoltMediaRow* row =
        MediaRow(SPMenus("CF").color, back ? bcPaperColorId : paperColorId, SPLine().colorRows);
    if (row == nullptr) return;
    text += Value(4, row->element, row->syntax, row->value, row->form);
}

void SpecialPagesObject::AssembleZOLTMediaSize(std::string& text, bool back) const
{
    const float width = back ? bcWidth : mediaWidth;
    const float height = back ? bcHeight : mediaHeight;
    text += Open(4, "media-size", "collection");
    text += Value(5, "x-dimension", "integer", static_cast<long>(width * 100.0f));
    text += Value(5, "y-dimension", "integer", static_cast<long>(height * 100.0f));
    text += Close(4, "media-size");
}

void SpecialPagesObject::AssembleZOLTMedia(std::string& text, bool back) const
{
    text += Open(3, "media-col", "collection");
    AssembleZOLTMediaType(text, back);
    AssembleZOLTMediaColor(text, back);
    AssembleZOLTMediaSize(text, back);
    text += Close(3, "media-col");
}

void SpecialPagesObject::serializeZOLTInsertPageCode()
{
    Write(Open(3, "value", "collection") +
          Value(4, "insert-after-page-number", "integer", static_cast<long>(rangeStart)) +
          Value(4, "insert-count", "integer", static_cast<long>(insertQuantity)));
    std::string media;
    AssembleZOLTMedia(media, false);
    Write(media + Close(3, "value"));
}

void SpecialPagesObject::serializeZOLTExceptionPageCode()
{
    Write(Open(3, "value", "collection") + Open(4, "input-documents", "1setOf") +
          Open(5, "value", "rangeOfInteger") + Value(6, "lower-bound", "integer", 1L) +
          Value(6, "upper-bound", "integer", 1L) + Close(5, "value") + Close(4, "input-documents") +
          Open(4, "pages", "1setOf") + Open(5, "value", "rangeOfInteger") +
          Value(6, "lower-bound", "integer", static_cast<long>(rangeStart)) +
          Value(6, "upper-bound", "integer", static_cast<long>(rangeEnd)) + Close(5, "value") +
          Close(4, "pages"));
    const auto& sides = SPLine().sidesKeywords;
    if (duplexType >= 0 && static_cast<std::size_t>(duplexType) < sides.size() &&
        sides[static_cast<std::size_t>(duplexType)] != nullptr)
        Write(Value(4, "sides", "keyword", sides[static_cast<std::size_t>(duplexType)]));
    std::string media;
    AssembleZOLTMedia(media, false);
    Write(media + Close(3, "value"));
}

void SpecialPagesObject::serializeZOLTCoverPageCode()
{
    if (!IsCover(pageType)) return;
    // The printing choice as the feature holds it now, as the line's cover-type names it.
    auto coverType = [](const char* feature) -> std::string {
        const std::span<const char* const> keywords = SPLine().coverTypeKeywords;
        int index = 0;
        if (GetFeatureOptValue(feature, &index) == -1.0f || index < 0 ||
            static_cast<std::size_t>(index) >= keywords.size() ||
            keywords[static_cast<std::size_t>(index)] == nullptr)
            return "";
        return Value(3, "cover-type", "keyword", keywords[static_cast<std::size_t>(index)]);
    };
    const OlderSpecialPages& line = SPLine();
    // A booklet's sheets are folded around the job: its covers front and back on the same paper
    // make a front cover alone.
    const int type = line.bookletFrontCoverOnly && pageType == line.types.frontAndBack &&
                             (older::FeatureIndex("BookletFinishing") != 0 ||
                              older::FeatureIndex("PageLayout") != 0)
                         ? line.types.frontCover
                         : pageType;
    const bool backOnly = !HasFrontCover(type);
    const char* side = backOnly ? "cover-back" : "cover-front";
    Write(Open(2, side, "collection") +
          coverType(backOnly ? "SPBCoverPrintingOptions" : "SPFCoverPrintingOptions"));
    std::string piece;
    AssembleZOLTMedia(piece, backOnly);
    piece += Close(2, side);
    const bool both = HasBothCovers(type);
    if (both) piece += Open(2, "cover-back", "collection");
    Write(piece);
    if (!both) return;
    std::string back = coverType("SPBCoverPrintingOptions");
    AssembleZOLTMedia(back, true);
    Write(back + Close(2, "cover-back"));
}

namespace older {

int TabMarginShiftHundredths(int unit, float value)
{
    if (!(value > 0.0f)) return 0;
    // The record holds an int: a shift no dialog offers (beyond a metre) is cut there.
    const double hundredths = unit == 0 ? static_cast<double>(value) * 25.4 * 100.0
                                        : static_cast<double>(value) * 100.0 + 0.5;
    return hundredths >= 100000.0 ? 100000 : static_cast<int>(hundredths);
}

}  // namespace older

void SpecialPagesObject::convertSPMedia2MediaData(_MEDIADATA* record) const
{
    if (record == nullptr) return;
    std::memset(record, 0, sizeof *record);
    record->paperTypeId = paperTypeId;
    record->paperColorId = paperColorId;
    if (pageType == SPLine().types.exceptionPages) {
        record->tabCount = numberInSequence;
        record->tabMarginShift = TabMarginShiftHundredths(tabMarginUnit, tabMarginShiftValue);
    }
    record->customUnit = customUnit;
    record->width = mediaWidth;
    record->height = mediaHeight;
    record->paperSizeId = paperSizeId;
}

bool SpecialPagesObjectList::getSpecialPageData(bool toSettings)
{
    const OlderSpecialPages& line = SPLine();
    if (entries.empty()) return line.emptyListWritten;
    const OlderSpecialPageTypes& types = line.types;
    // Whether an entry of `type` after one of `previous` opens a set of its own.
    auto newSet = [&types](int previous, int type) {
        return type != previous &&
               !(type == types.insertAfterPage && previous == types.insertBeforeFirstPage);
    };
    if (toSettings) {
        int group = -1;
        for (const auto& entry : entries) {
            const int type = entry->pageType;
            _MEDIADATA record;
            entry->convertSPMedia2MediaData(&record);
            const int page = type == types.insertAfterPage ? entry->rangeStart : 0;
            if (IsCover(type)) {
                SaveCoverPagePDLCode(type, entry->coverPrintingOption, &record, page);
                continue;
            }
            if (group < 0) {
                SaveZOLTSpecialPagesStart(type);
            } else if (newSet(group, type)) {
                SaveZOLTSpecialPagesEnd(group);
                SaveZOLTSpecialPagesStart(type);
            }
            group = type;
            if (IsInsert(type)) {
                SaveSpecialPagePDLCode(type, entry->insertQuantity, &record, page);
            } else if (type == types.exceptionPages) {
                SaveExceptionPagePDLCode(type, entry->rangeStart, entry->rangeEnd,
                                         entry->duplexType, &record);
            }
        }
        if (group >= 0) SaveZOLTSpecialPagesEnd(group);
        return true;
    }
    // Covers the header's comments carry leave a ticket of nothing else unwritten.
    if (!line.coversInZolt && entries.size() == 1 && IsCover(entries.front()->pageType))
        return false;
    int previous = -1;
    for (const auto& entry : entries) {
        const int type = entry->pageType;
        if (previous < 0) {
            SerializeZOLTHeader();
            SerializeZOLTSPStart(type);
        } else if (newSet(previous, type)) {
            SerializeZOLTSPEnd(previous);
            SerializeZOLTSPStart(type);
        }
        if (IsCover(type) && line.coversInZolt) entry->serializeZOLTCoverPageCode();
        if (IsInsert(type)) entry->serializeZOLTInsertPageCode();
        if (type == types.exceptionPages) entry->serializeZOLTExceptionPageCode();
        previous = type;
    }
    SerializeZOLTSPEnd(previous);
    SerializeZOLTEnd();
    return true;
}

extern "C" bool ProcessZOLTSpecialPages()
{
    return pSPObjList != nullptr && pSPObjList->getSpecialPageData(true);
}

extern "C" bool UpdateZOLTSpecialPages()
{
    if (zoltRead == nullptr) return true;
    // The saved pages replace the list the tab shows; a job printed without windows keeps to
    // the pages its command line gives.
    const bool rebuild = pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable();
    const OlderSpecialPageTypes& types = SPLine().types;
    std::vector<std::unique_ptr<SpecialPagesObject>> saved;
    bool anyRead = false;
    bool cover = false;
    // A file holds what the dialogs could never have made (a hand-made or damaged one): the
    // list keeps to their limits, one cover and as many inserts and exceptions as their Add
    // buttons allow, exceptions that do not overlap; the rest is dropped and said in the log.
    int inserts = 0;
    int exceptions = 0;
    int droppedInserts = 0;
    int droppedExceptions = 0;
    std::vector<std::pair<int, int>> exceptionRanges;
    const auto overlapsAnException = [&exceptionRanges](int first, int last) {
        return std::any_of(exceptionRanges.begin(), exceptionRanges.end(), [&](const auto& range) {
            return range.first <= last && first <= range.second;
        });
    };
    const auto skipped = [](int type, int first, int last, const char* why) {
        const std::string text = "UpdateZOLTSpecialPages() - saved special page skipped: type " +
                                 std::to_string(type) + ", pages " + std::to_string(first) + "-" +
                                 std::to_string(last) + why;
        LogMessage(2, "OlderPlugin", text.c_str());
    };
    for (;;) {
        // The reader takes each record over through FinalizeMediaData.
        auto* record = new _MEDIADATA{};
        int type = 0;
        int first = 0;
        int last = 0;
        if (zoltRead->ReadZOLTSpecialPages(type, first, last, record)) {
            delete record;
            break;
        }
        anyRead = true;
        const bool insert = IsInsert(type);
        const bool exception = type == types.exceptionPages;
        if (!rebuild) {
            FinalizeMediaData(record);
            continue;
        }
        if ((insert && inserts > kMaxEntriesOfKind) ||
            (exception && exceptions > kMaxEntriesOfKind)) {
            ++(insert ? droppedInserts : droppedExceptions);
            FinalizeMediaData(record);
            continue;
        }
        const int option = zoltRead->LastSpecialPageOption();
        auto entry = std::make_unique<SpecialPagesObject>();
        if (IsCover(type) && cover) {
            skipped(type, first, last, " (a second cover)");
        } else if (insert && (option < 1 || option > kMostInsertedSheets)) {
            skipped(type, first, last, " (a quantity outside 1 to 9999)");
        } else if (exception && overlapsAnException(first, last)) {
            skipped(type, first, last, " (pages of another exception)");
        } else if (entry->restoreSaved(type, first, last, option, *record)) {
            cover = cover || IsCover(type);
            inserts += insert ? 1 : 0;
            exceptions += exception ? 1 : 0;
            if (exception) exceptionRanges.emplace_back(first, last);
            saved.push_back(std::move(entry));
        } else {
            skipped(type, first, last, "");
        }
        FinalizeMediaData(record);
    }
    for (const auto& [count, kind] :
         {std::pair{droppedInserts, "inserts"}, std::pair{droppedExceptions, "exception pages"}}) {
        if (count == 0) continue;
        const std::string text = "UpdateZOLTSpecialPages() - " + std::to_string(count) + " saved " +
                                 kind + " past the " + std::to_string(kMaxEntriesOfKind + 1) +
                                 " a list holds dropped";
        LogMessage(2, "OlderPlugin", text.c_str());
    }
    if (!rebuild || !anyRead) return true;
    if (pSPObjList == nullptr) pSPObjList = new SpecialPagesObjectList;
    pSPObjList->ObjectListDeleteAll();
    for (auto& entry : saved) pSPObjList->addSpecialPage(entry.release());
    pSPObjList->updateGUIList();
    return true;
}
