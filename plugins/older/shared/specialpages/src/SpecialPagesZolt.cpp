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
#include <cmath>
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

const OlderSpecialPagesZoltForm& Form()
{
    return SPLine().zoltForm;
}

// Each line of the piece goes out with the line's prefix.
void Write(const std::string& piece)
{
    if (pDriverPDLWriter == nullptr) return;
    const std::string_view prefix = Form().linePrefix != nullptr ? Form().linePrefix : "";
    if (prefix.empty()) {
        pDriverPDLWriter->writePDLLine(piece);
        return;
    }
    std::string lines;
    std::size_t begin = 0;
    while (begin < piece.size()) {
        const std::size_t end = std::min(piece.find('\n', begin), piece.size());
        lines.append(prefix).append(piece, begin, end - begin).append("\n");
        begin = end + 1;
    }
    pDriverPDLWriter->writePDLLine(lines);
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

// Whether the job is a booklet, as the window's booklet and layout widgets show it.
bool OnABooklet()
{
    for (const char* widget : {"BookletFinishing", "PageLayout"}) {
        int value = 0;
        if (GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr) &&
            value != 0)
            return true;
    }
    return false;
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
    std::string end = text != nullptr ? text : "";
    delete[] text;
    // The model's line feed after the ticket goes in the same piece: the writer keeps the ticket
    // until the header's comments end, and a line feed of its own before the header would land
    // ahead of the job's "%!PS". A library that writes a ticket for its loader has no profile.
    const OlderModelProfile* profile = ActiveProfile();
    if (profile != nullptr && profile->specialPages != nullptr &&
        profile->specialPages->zoltForm.lineFeedAfterEnd)
        end += "\n";
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->insertRawData(end.c_str());
    return 1;
}

extern "C" void SerializeZOLTSPStart(int pageType)
{
    const int depth = Form().setDepth;
    if (IsInsert(pageType)) Write(Open(depth, "insert-sheet", "1setOf"));
    if (pageType == SPLine().types.exceptionPages) Write(Open(depth, "page-overrides", "1setOf"));
}

extern "C" void SerializeZOLTSPEnd(int pageType)
{
    const int depth = Form().setDepth;
    if (IsInsert(pageType)) Write(Close(depth, "insert-sheet"));
    if (pageType == SPLine().types.exceptionPages) Write(Close(depth, "page-overrides"));
}

void SpecialPagesObject::AssembleZOLTMediaType(std::string& text, bool back) const
{
    const OlderZoltMediaRow* row =
        MediaRow(SPMenus("CF").type, back ? bcPaperTypeId : paperTypeId, SPLine().typeRows);
    if (row == nullptr) return;
    const int depth = Form().mediaDepth + 1;
    text += Value(depth, row->element, row->syntax, row->value, row->form);
    const std::string keyword = row->keywordElement != nullptr ? Value(depth, row->keywordElement,
                                                                       "keyword", row->keywordValue)
                                                               : std::string();
    if (!row->keywordLast) text += keyword;
    if (row->extraElement != nullptr) {
        const bool inSequence =
            row->extraValue == kZoltNumberInSequence || row->extraValue == kZoltTabOrderCount;
        const int extra =
            inSequence ? (back ? bcNumberInSequence : numberInSequence) : row->extraValue;
        if (row->extraValue == kZoltTabOrderCount && (extra < 1 || extra > 99)) return;
        text += Value(depth, row->extraElement, "integer", static_cast<long>(extra));
    }
    if (row->keywordLast) text += keyword;
}

void SpecialPagesObject::AssembleZOLTMediaColor(std::string& text, bool back) const
{
    const OlderZoltMediaRow* row =
        MediaRow(SPMenus("CF").color, back ? bcPaperColorId : paperColorId, SPLine().colorRows);
    if (row == nullptr) return;
    text += Value(Form().mediaDepth + 1, row->element, row->syntax, row->value, row->form);
}

namespace {

// Millimetres to the ticket's hundredths; a side no paper has (not a number, negative) is 0.
long Hundredths(float millimetres)
{
    if (!std::isfinite(millimetres) || millimetres <= 0.0f) return 0;
    return static_cast<long>(std::min(millimetres, 1.0e6f) * 100.0f);
}

}  // namespace

void SpecialPagesObject::AssembleZOLTMediaSize(std::string& text, bool back) const
{
    const float width = back ? bcWidth : mediaWidth;
    const float height = back ? bcHeight : mediaHeight;
    const int depth = Form().mediaDepth + 1;
    text += Open(depth, "media-size", "collection");
    text += Value(depth + 1, "x-dimension", "integer", Hundredths(width));
    text += Value(depth + 1, "y-dimension", "integer", Hundredths(height));
    text += Close(depth, "media-size");
}

void SpecialPagesObject::AssembleZOLTMedia(std::string& text, bool back) const
{
    text += Open(Form().mediaDepth, "media-col", "collection");
    AssembleZOLTMediaType(text, back);
    AssembleZOLTMediaColor(text, back);
    AssembleZOLTMediaSize(text, back);
    text += Close(Form().mediaDepth, "media-col");
}

void SpecialPagesObject::serializeZOLTInsertPageCode()
{
    const OlderSpecialPagesZoltForm& form = Form();
    Write(Open(form.valueDepth, "value", "collection") +
          Value(form.fieldDepth, "insert-after-page-number", "integer",
                static_cast<long>(rangeStart)) +
          Value(form.fieldDepth, "insert-count", "integer", static_cast<long>(insertQuantity)));
    // An insert from the inserter names it in place of a paper.
    std::string media;
    if (inserter) {
        media = Value(form.fieldDepth, "media", "keyword", "post-fuser-inserter");
    } else {
        AssembleZOLTMedia(media, false);
    }
    Write(media + Close(form.valueDepth, "value"));
}

void SpecialPagesObject::serializeZOLTExceptionPageCode()
{
    const OlderSpecialPagesZoltForm& form = Form();
    const int field = form.fieldDepth;
    auto range = [field](const char* name, long first, long last) {
        return Open(field, name, "1setOf") + Open(field + 1, "value", "rangeOfInteger") +
               Value(field + 2, "lower-bound", "integer", first) +
               Value(field + 2, "upper-bound", "integer", last) + Close(field + 1, "value") +
               Close(field, name);
    };
    std::string media;
    AssembleZOLTMedia(media, false);
    const bool mediaFirst = form.exceptionMediaBeforePages;
    Write(Open(form.valueDepth, "value", "collection") + range("input-documents", 1L, 1L) +
          (mediaFirst ? media : std::string()) + range("pages", rangeStart, rangeEnd));
    const auto& sides = SPLine().sidesKeywords;
    if (duplexType >= 0 && static_cast<std::size_t>(duplexType) < sides.size() &&
        sides[static_cast<std::size_t>(duplexType)] != nullptr)
        Write(Value(field, "sides", "keyword", sides[static_cast<std::size_t>(duplexType)]));
    Write((mediaFirst ? std::string() : media) + Close(form.valueDepth, "value"));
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
        return Value(Form().setDepth + 1, "cover-type", "keyword",
                     keywords[static_cast<std::size_t>(index)]);
    };
    const int depth = Form().setDepth;
    const bool backOnly = !HasFrontCover(pageType);
    const char* side = backOnly ? "cover-back" : "cover-front";
    Write(Open(depth, side, "collection") +
          coverType(backOnly ? "SPBCoverPrintingOptions" : "SPFCoverPrintingOptions"));
    std::string piece;
    AssembleZOLTMedia(piece, backOnly);
    piece += Close(depth, side);
    // A booklet's covers on one paper are its front cover, where the line says so.
    const bool bookletFront = SPLine().bookletSameCoversFrontOnly &&
                              pageType == SPLine().types.frontAndBack && OnABooklet();
    const bool both = HasBothCovers(pageType) && !bookletFront;
    if (both) piece += Open(depth, "cover-back", "collection");
    Write(piece);
    if (!both) return;
    std::string back = coverType("SPBCoverPrintingOptions");
    AssembleZOLTMedia(back, true);
    Write(back + Close(depth, "cover-back"));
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
    // An insert's and an exception's tab number are kept on every line, a cover's where the line
    // keeps whole records.
    if (SPLine().wholeRecords || IsInsert(pageType)) record->tabCount = numberInSequence;
    if (IsInsert(pageType) && inserter) record->inserter = 1;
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
                if (line.wholeRecords && HasBothCovers(type)) {
                    _MEDIADATA back;
                    std::memset(&back, 0, sizeof back);
                    back.paperTypeId = entry->bcPaperTypeId;
                    back.paperColorId = entry->bcPaperColorId;
                    back.tabCount = entry->bcNumberInSequence;
                    back.width = entry->bcWidth;
                    back.height = entry->bcHeight;
                    back.paperSizeId = entry->bcPaperSizeId;
                    SaveCoverPagePDLCode(types.backCover, entry->bcCoverPrintingOption, &back,
                                         page);
                }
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
            if (line.zoltForm.framed) SerializeZOLTHeader();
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
    if (line.zoltForm.framed) SerializeZOLTEnd();
    return true;
}

namespace {

// A saved special page as the log names it: "front cover", "insert after page 4", "exception
// pages 3-5".
std::string SavedPageName(int type, int first, int last)
{
    const OlderSpecialPageTypes& types = SPLine().types;
    if (type == types.frontCover) return "front cover";
    if (type == types.backCover) return "back cover";
    if (HasBothCovers(type)) return "front and back covers";
    if (type == types.insertBeforeFirstPage) return "insert before page 1";
    if (type == types.insertAfterPage) return "insert after page " + std::to_string(first);
    if (type == types.exceptionPages) {
        return first == last
                   ? "exception page " + std::to_string(first)
                   : "exception pages " + std::to_string(first) + "-" + std::to_string(last);
    }
    return "special page of type " + std::to_string(type);
}

}  // namespace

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
    const OlderSpecialPagesLimits& limits = SPLine().limits;
    std::vector<std::unique_ptr<SpecialPagesObject>> saved;
    bool anyRead = false;
    bool cover = false;
    // A file holds what the dialogs could never have made (a hand-made or damaged one): the
    // list keeps to their limits, one cover and as many inserts and exceptions as their Add
    // buttons allow; the rest is dropped and said in the log. Exceptions that overlap load as
    // the line's Add would have listed them.
    int inserts = 0;
    int exceptions = 0;
    int droppedInserts = 0;
    int droppedExceptions = 0;
    SpecialPagesObject* awaitingBack = nullptr;
    // Without a window the saved list is read and left: the log names what the job goes without
    // (the first ten pages, and how many there are).
    std::string leftOut;
    int leftOutCount = 0;
    bool backOfBoth = false;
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
            // Covers on both sides on different paper keep their back cover's paper in a record
            // of its own, which names no page of its own.
            if (!(backOfBoth && type == types.backCover) && ++leftOutCount <= 10) {
                leftOut += (leftOut.empty() ? "" : ", ") + SavedPageName(type, first, last);
            }
            backOfBoth = SPLine().wholeRecords && HasBothCovers(type);
            FinalizeMediaData(record);
            continue;
        }
        if ((insert && inserts > limits.entriesOfKind) ||
            (exception && exceptions > limits.entriesOfKind)) {
            ++(insert ? droppedInserts : droppedExceptions);
            FinalizeMediaData(record);
            continue;
        }
        const int option = zoltRead->LastSpecialPageOption();
        // A back cover right after covers on both sides is their back cover's paper.
        SpecialPagesObject* const front = awaitingBack;
        awaitingBack = nullptr;
        if (front != nullptr && type == types.backCover) {
            if (!front->restoreBackPaper(option, *record))
                skipped(type, first, last, " (a back cover's paper)");
            FinalizeMediaData(record);
            continue;
        }
        auto entry = std::make_unique<SpecialPagesObject>();
        if (IsCover(type) && cover) {
            skipped(type, first, last, " (a second cover)");
        } else if (insert && (option < 1 || option > limits.insertedSheets)) {
            skipped(type, first, last,
                    (" (a quantity outside 1 to " + std::to_string(limits.insertedSheets) + ")")
                        .c_str());
        } else if (entry->restoreSaved(type, first, last, option, *record)) {
            cover = cover || IsCover(type);
            inserts += insert ? 1 : 0;
            exceptions += exception ? 1 : 0;
            if (SPLine().wholeRecords && HasBothCovers(type)) awaitingBack = entry.get();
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
                                 kind + " past the " + std::to_string(limits.entriesOfKind + 1) +
                                 " a list holds dropped";
        LogMessage(2, "OlderPlugin", text.c_str());
    }
    if (!leftOut.empty()) {
        if (leftOutCount > 10) leftOut += ", ... " + std::to_string(leftOutCount) + " in all";
        const std::string text = "UpdateZOLTSpecialPages() - the saved special pages (" + leftOut +
                                 ") are left out: only a job printed from the window prints the "
                                 "saved list";
        LogMessage(3, "OlderPlugin", text.c_str());
    }
    if (!rebuild || !anyRead) return true;
    if (pSPObjList == nullptr) pSPObjList = new SpecialPagesObjectList;
    pSPObjList->ObjectListDeleteAll();
    for (auto& entry : saved) {
        if (SPLine().exceptionsCutOverlaps && entry->getPageType() == types.exceptionPages) {
            int first = 0;
            int last = 0;
            entry->getPageRange(first, last);
            pSPObjList->cutBackExceptions(first, last);
        }
        // A cover's dialog and the ticket, which names the dialog's printing choice, show the
        // cover as its record gives it, also where the file sets no choice of its own.
        if (HasFrontCover(entry->getPageType()))
            SetFeatureWithIndex("SPFCoverPrintingOptions", entry->getCoverPrintingOption(), 1, 0);
        pSPObjList->addSpecialPage(entry.release());
    }
    pSPObjList->updateGUIList();
    return true;
}
