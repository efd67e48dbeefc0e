// The special pages in the job: the ZOLT special-page ticket (insert sheets and page overrides)
// before the header, the cover comments inside it, and the host's media record of an entry.
#include <olderplugin/SpecialPages.h>

#include <basekit/Logging.h>
#include <basekit/XmlText.h>
#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace older {

namespace {

std::string Tabs(int count)
{
    return std::string(static_cast<std::size_t>(count), '\t');
}

// The name and syntax go in unescaped, so callers pass fixed words here; text that varies belongs
// in the value, which Value escapes.
std::string OpenTag(const char* name, const char* syntax, bool preserve)
{
    return std::string("<") + name + " syntax=\"" + syntax + "\"" +
           (preserve ? " xml:space=\"preserve\"" : "") + ">";
}

std::string Open(int tabs, const char* name, const char* syntax, bool preserve = false)
{
    return Tabs(tabs) + OpenTag(name, syntax, preserve) + "\n";
}

std::string Close(int tabs, const char* name)
{
    return Tabs(tabs) + "</" + name + ">\n";
}

// The whole element stays on one line, with the value tight between its tags. A line break inside
// would become part of the value, which matters most where preserve asks for the white space to be
// kept.
std::string Value(int tabs, const char* name, const char* syntax, std::string_view value,
                  bool preserve = false)
{
    return Tabs(tabs) + OpenTag(name, syntax, preserve) + kest::XmlEscaped(value) + "</" + name +
           ">\n";
}

// The temporary string lives until the call below returns, so the view taken of it stays valid.
std::string Value(int tabs, const char* name, const char* syntax, long value)
{
    return Value(tabs, name, syntax, std::to_string(value));
}

// Without a PostScript writer the piece is dropped, so the ticket methods need no null check of
// their own.
void Write(const std::string& piece)
{
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->writePDLLine(piece);
}

// The part of an option keyword after its first "_" ("CFType_Plain" -> "Plain").
std::string OptionKey(const char* feature, int index)
{
    std::string keyword;
    // An index without an option gives the empty key, which matches no row of the media tables, so
    // the ticket simply lacks that element.
    if (!GetOptionFromIndex(feature, index, keyword)) return "";
    const std::size_t at = keyword.find('_');
    return at == std::string::npos ? keyword : keyword.substr(at + 1);
}

// The names of a comma list (",A,B,").
std::vector<std::string> ListNames(std::string_view list)
{
    // A name counts only between two commas, so a list has to begin and end with one: "A,B"
    // without the outer commas would give no names at all.
    std::vector<std::string> names;
    std::size_t at = list.find(',');
    while (at != std::string_view::npos) {
        const std::size_t next = list.find(',', at + 1);
        if (next == std::string_view::npos) break;
        names.emplace_back(list.substr(at + 1, next - at - 1));
        // The comma that closes one name opens the next, so the search resumes from it and not
        // from the character after it.
        at = next;
    }
    return names;
}

// CoverToken uses the option index as the position in this list, so the order must follow the
// options of the cover colour features: 0 is AnyColor, 6 is Clear, 14 is Custom1 and 20 is
// Custom7. A name inserted in the middle shifts the token of each option after it.
constexpr const char* kCoverColors =
    ",AnyColor,White,Blue,Yellow,Green,Pink,Clear,Ivory,Gray,Buff,Goldenrod,Red,Orange,Other,"
    "Custom1,Custom2,Custom3,Custom4,Custom5,Custom6,Custom7,";
// Ordered by option index like the colours, here for the cover type features: 0 is Unspecified, 3
// is Drilled, 13 is Other and 20 is Custom7.
constexpr const char* kCoverTypes =
    ",Unspecified,System-Default,Standard,Drilled,Bond,Transparency,Tabs,Preprinted,Recycled,"
    "Letterhead,Cardstock,Labels,Envelopes,Other,Custom1,Custom2,Custom3,Custom4,Custom5,Custom6,"
    "Custom7,";

// The token of a feature's current option in a cover comment list; false when there is none.
bool CoverToken(const char* list, const std::string& feature, std::string& token, int& index)
{
    index = 0;
    // A feature that cannot be read counts as its first option, so the cover still gets the first
    // name of the list.
    if (GetFeatureOptValue(feature.c_str(), &index) == -1.0f) index = 0;
    const std::vector<std::string> names = ListNames(list);
    // An index outside the list leaves the token untouched, and the callers then write no line for
    // it.
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return false;
    token = names[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace

}  // namespace older

using namespace older;

// The header text is an array this function owns: it is released with delete[] whether or not
// there is a writer to take it.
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

// Both insert types share one insert-sheet list, and a cover type opens nothing here. The matching
// SerializeZOLTSPEnd needs a type of the same kind, or the list stays open in the ticket.
extern "C" void SerializeZOLTSPStart(int pageType)
{
    if (IsInsert(pageType)) Write(Open(2, "insert-sheet", "1setOf"));
    if (pageType == kExceptionPages) Write(Open(2, "page-overrides", "1setOf"));
}

extern "C" void SerializeZOLTSPEnd(int pageType)
{
    if (IsInsert(pageType)) Write(Close(2, "insert-sheet"));
    if (pageType == kExceptionPages) Write(Close(2, "page-overrides"));
}

extern "C" int SerializeExceptionPagePDLCode(SpecialPagesObject*)
{
    // Exceptions reach the job through the ZOLT ticket alone.
    return 0;
}

// Appends the elements for the paper type, or nothing when the option key is unknown here. The
// back cover's index is looked up in the front cover's feature too, so both must number their
// options alike.
void SpecialPagesObject::AssembleZOLTMediaType(std::string& text, bool back) const
{
    const std::string type = OptionKey("CFType_AutoType", back ? bcPaperTypeId : paperTypeId);
    struct TypeLines {
        const char* option;
        const char* name;
        const char* keyword;
    };
    // Several options share the keyword stationery; the extra elements after the match tell
    // punched and heavyweight paper from plain. Recycled, letterhead and preprinted paper are
    // named by an element other than media-type.
    static const TypeLines kTypes[] = {
        {"Plain", "media-type", "stationery"},
        {"Punched", "media-type", "stationery"},
        {"Transparency", "media-type", "transparency"},
        {"Letterhead", "media-pre-printed", "letter-head"},
        {"PreCutTabs", "media-type", "pre-cut-tabs"},
        {"Heavyweight", "media-type", "stationery"},
        {"Recycled", "media-recycled", "standard"},
        {"Bond", "media-type", "bond"},
        {"Labels", "media-type", "labels"},
        {"Preprint", "media-pre-printed", "pre-printed"},
        {"Envelope", "media-type", "envelope"},
        {"Other", "media-type", "other"},
    };
    for (const TypeLines& lines : kTypes) {
        if (type != lines.option) continue;
        text += Value(4, lines.name, "keyword", lines.keyword);
        if (type == "Punched") text += Value(4, "media-hole-count", "integer", 3L);
        // Precut tabs also carry the entry's place in the tab sequence.
        if (type == "PreCutTabs")
            text += Value(4, "media-order-count", "integer", static_cast<long>(numberInSequence));
        if (type == "Heavyweight") text += Value(4, "media-weight-metric", "integer", 141L);
        return;
    }
    // The length test comes first, so reading the seventh character is valid and a longer key such
    // as "Custom12" is refused. "Custom3" becomes "custom3".
    if (type.size() == 7 && type.compare(0, 6, "Custom") == 0 && type[6] >= '1' && type[6] <= '7')
        text += Value(4, "media-type", "keyword", "custom" + type.substr(6));
}

void SpecialPagesObject::AssembleZOLTMediaColor(std::string& text, bool back) const
{
    const std::string color = OptionKey("CFColor_AutoColor", back ? bcPaperColorId : paperColorId);
    static const char* const kNamed[] = {"White", "Blue", "Yellow",    "Green", "Pink",  "Ivory",
                                         "Gray",  "Buff", "Goldenrod", "Red",   "Orange"};
    for (const char* named : kNamed) {
        if (color != named) continue;
        std::string keyword = color;
        // Lowercases the ASCII letters by hand, independent of the locale: "Goldenrod" becomes
        // "goldenrod".
        for (char& c : keyword) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        text += Value(4, "media-color", "keyword", keyword);
        return;
    }
    if (color == "Clear" || color == "Other") {
        text += Value(4, "media-color", "keyword", "no-color");
    } else if (color.size() == 7 && color.compare(0, 6, "Custom") == 0 && color[6] >= '1' &&
               color[6] <= '7') {
        // A custom colour goes out with the syntax name and its white space preserved, where the
        // fixed colours are keywords.
        text += Value(4, "media-color", "name", "custom" + color.substr(6), true);
    }
}

void SpecialPagesObject::AssembleZOLTMediaSize(std::string& text, bool back) const
{
    const float width = back ? bcWidth : mediaWidth;
    const float height = back ? bcHeight : mediaHeight;
    text += Open(4, "media-size", "collection");
    // The dimensions are written in hundredths of the unit the object holds, and the cast cuts off
    // what is left rather than rounding: 210.0 becomes 21000.
    text += Value(5, "x-dimension", "integer", static_cast<long>(width * 100.0f));
    text += Value(5, "y-dimension", "integer", static_cast<long>(height * 100.0f));
    text += Close(4, "media-size");
}

// The size is written for every medium, while type and colour may be absent when their option has
// no counterpart in the ticket.
void SpecialPagesObject::AssembleZOLTMedia(std::string& text, bool back) const
{
    text += Open(3, "media-col", "collection");
    AssembleZOLTMediaType(text, back);
    AssembleZOLTMediaColor(text, back);
    AssembleZOLTMediaSize(text, back);
    text += Close(3, "media-col");
}

// The page number is rangeStart as it stands for both insert types, unlike the settings branch of
// getSpecialPageData, which stores 0 for sheets before the first page. The value collection opened
// here is closed after the media.
void SpecialPagesObject::serializeZOLTInsertPageCode()
{
    Write(Open(3, "value", "collection") +
          Value(4, "insert-after-page-number", "integer", static_cast<long>(rangeStart)) +
          Value(4, "insert-count", "integer", static_cast<long>(insertQuantity)));
    std::string media;
    AssembleZOLTMedia(media, false);
    Write(media + Close(3, "value"));
}

// The document range is fixed at 1 to 1 because the job carries one print file; the page range is
// the entry's own, so an entry for pages 3 to 5 gives the bounds 3 and 5.
void SpecialPagesObject::serializeZOLTExceptionPageCode()
{
    Write(Open(3, "value", "collection") + Open(4, "input-documents", "1setOf") +
          Open(5, "value", "rangeOfInteger") + Value(6, "lower-bound", "integer", 1L) +
          Value(6, "upper-bound", "integer", 1L) + Close(5, "value") + Close(4, "input-documents") +
          Open(4, "pages", "1setOf") + Open(5, "value", "rangeOfInteger") +
          Value(6, "lower-bound", "integer", static_cast<long>(rangeStart)) +
          Value(6, "upper-bound", "integer", static_cast<long>(rangeEnd)) + Close(5, "value") +
          Close(4, "pages"));
    static const char* const kSides[] = {nullptr, "one-sided", "two-sided-long-edge",
                                         "two-sided-short-edge"};
    // Type 0 has no keyword and writes no sides element, so the ticket says nothing of sides for
    // those pages. The range test also keeps the null first slot and indexes past the table from
    // being used.
    if (duplexType >= 1 && duplexType <= 3) Write(Value(4, "sides", "keyword", kSides[duplexType]));
    std::string media;
    AssembleZOLTMedia(media, false);
    Write(media + Close(3, "value"));
}

// One cover gives one collection, cover-front or cover-back. For both covers the front is written
// first and the back follows from its own media fields.
void SpecialPagesObject::serializeZOLTCoverPageCode()
{
    if (!IsCover(pageType)) return;
    auto coverType = [](const char* feature) {
        // The printing choice is read from the feature as it stands now, not from the entry's
        // stored option. Option 0, or a feature that cannot be read, gives print-none, and any
        // other option print-both.
        int index = 0;
        if (GetFeatureOptValue(feature, &index) == -1.0f) index = 0;
        return Value(3, "cover-type", "keyword", index == 0 ? "print-none" : "print-both");
    };
    const bool backOnly = pageType == kBackCoverOnly;
    const char* side = backOnly ? "cover-back" : "cover-front";
    Write(Open(2, side, "collection") +
          coverType(backOnly ? "SPBCoverPrintingOptions" : "SPFCoverPrintingOptions"));
    std::string piece;
    AssembleZOLTMedia(piece, backOnly);
    piece += Close(2, side);
    // For both covers the back collection is opened in the same piece that closes the front, and
    // it is closed at the end of the method; the return in between is for single covers, which are
    // complete by then.
    if (pageType == kFrontAndBackCovers) piece += Open(2, "cover-back", "collection");
    Write(piece);
    if (pageType != kFrontAndBackCovers) return;
    std::string back = coverType("SPBCoverPrintingOptions");
    AssembleZOLTMedia(back, true);
    Write(back + Close(2, "cover-back"));
}

// The comment methods below build their lines from these four fields, so this has to run before
// them. With both covers, one FIRSTLAST set of lines describes the pair, taken from the front
// cover's features.
void SpecialPagesObject::setPageIdentifier()
{
    const bool back = pageType == kBackCoverOnly;
    pageIdentifier = pageType == kFrontCover ? "FIRST" : back ? "LAST" : "FIRSTLAST";
    sizeFeature = back ? "CBSize_JobSize" : "CFSize_JobSize";
    typeFeature = back ? "CBType_AutoType" : "CFType_AutoType";
    colorFeature = back ? "CBColor_AutoColor" : "CFColor_AutoColor";
}

void SpecialPagesObject::serializeDSCCoverPageImagedData()
{
    const int printing = pageType == kBackCoverOnly ? bcCoverPrintingOption : coverPrintingOption;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_IMAGED " +
                      (printing == 1 ? "TRUE;" : "FALSE;") + "\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedSizeData()
{
    std::string token;
    int index = 0;
    // "Use Job Setting" names no size.
    if (!CoverToken(Profile().specialPageSizeTokens, sizeFeature, token, index) || index == 0)
        return;
    // With a front cover the line begins %%OID_ATT_FIRST_PAGE_MEDIA_SIZE, followed by the model's
    // token in quotes.
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_SIZE \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedColorData()
{
    std::string token;
    int index = 0;
    // Unlike the size, option 0 is written out here, as AnyColor.
    if (!CoverToken(kCoverColors, colorFeature, token, index)) return;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_COLOR \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedTypeData()
{
    std::string token;
    int index = 0;
    // Option 0 is written out here too, as Unspecified.
    if (!CoverToken(kCoverTypes, typeFeature, token, index)) return;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_TYPE \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageData()
{
    setPageIdentifier();
    serializeDSCCoverPageImagedData();
    serializeDSCCoverPageImagedSizeData();
    serializeDSCCoverPageImagedColorData();
    serializeDSCCoverPageImagedTypeData();
}

// The comments are built on the first call and kept, so a feature changed afterwards does not show
// until serializedData is emptied. An entry that is not a cover returns the text it already holds.
// The reference points into the object and must not outlive it.
const std::string& SpecialPagesObject::getSerializedData()
{
    if (IsCover(pageType) && serializedData.empty()) serializeDSCCoverPageData();
    return serializedData;
}

void SpecialPagesObject::convertSPMedia2MediaData(_MEDIADATA* record) const
{
    if (record == nullptr) return;
    // Callers may pass a record with no initial values, so it is cleared first and the fields not
    // set below are zero. This holds only while the record is plain data.
    std::memset(record, 0, sizeof *record);
    record->paperTypeId = paperTypeId;
    record->paperColorId = paperColorId;
    // The sequence number is handed on for exception pages alone; for other types tabCount stays
    // 0.
    if (pageType == kExceptionPages) record->tabCount = numberInSequence;
    record->customUnit = customUnit;
    record->width = mediaWidth;
    record->height = mediaHeight;
    record->paperSizeId = paperSizeId;
}

// With toSettings the entries go to the settings file's Save functions, otherwise to the print job
// as a ticket. The print road calls the second form before it begins the header, so the ticket
// precedes it. False means nothing was written.
bool SpecialPagesObjectList::getSpecialPageData(bool toSettings)
{
    if (entries.empty()) return false;
    // Whether an entry of `type` after one of `previous` opens a set of its own.
    auto newSet = [](int previous, int type) {
        // Sheets before the first page followed by sheets after a page stay in one set; the
        // opposite order opens a second one. So before-first, after-page and exception entries in
        // that order give two sets: the inserts, then the overrides.
        return type != previous &&
               !(type == kInsertAfterPage && previous == kInsertBeforeFirstPage);
    };
    if (toSettings) {
        // Holds the type of the last entry in the open set; -1 means that no set is open yet.
        int group = -1;
        for (const auto& entry : entries) {
            const int type = entry->pageType;
            _MEDIADATA record;
            entry->convertSPMedia2MediaData(&record);
            const int page = type == kInsertAfterPage ? entry->rangeStart : 0;
            // Covers are saved outside the sets and leave group alone, so a cover between two
            // inserts of the same type does not split their set.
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
            } else if (type == kExceptionPages) {
                SaveExceptionPagePDLCode(type, entry->rangeStart, entry->rangeEnd,
                                         entry->duplexType, &record);
            }
        }
        // A list of covers alone opened no set, so there is none to close.
        if (group >= 0) SaveZOLTSpecialPagesEnd(group);
        return true;
    }
    // A lone cover makes no ticket; the print road can put it in the header as comments instead.
    if (entries.size() == 1 && IsCover(entries.front()->pageType)) return false;
    int previous = -1;
    for (const auto& entry : entries) {
        const int type = entry->pageType;
        // The first entry, whatever its type, also brings the ticket's header.
        if (previous < 0) {
            SerializeZOLTHeader();
            SerializeZOLTSPStart(type);
        } else if (newSet(previous, type)) {
            SerializeZOLTSPEnd(previous);
            SerializeZOLTSPStart(type);
        }
        if (IsInsert(type)) entry->serializeZOLTInsertPageCode();
        if (type == kExceptionPages) entry->serializeZOLTExceptionPageCode();
        // Covers count here, unlike in the settings branch: a cover between two inserts closes the
        // first insert-sheet list, and the next insert opens another.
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
    // Without a reader there is nothing to restore, which counts as success.
    if (zoltRead == nullptr) return true;
    // The saved pages replace the list the tab shows; a job printed without windows keeps to
    // the pages its command line gives.
    const bool rebuild = pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable();
    // The entries are gathered here first, so the list in use stays whole until all records have
    // been read.
    std::vector<std::unique_ptr<SpecialPagesObject>> saved;
    bool anyRead = false;
    bool cover = false;
    for (;;) {
        // The reader takes each record over through FinalizeMediaData.
        auto* record = new _MEDIADATA{};
        int type = 0;
        int first = 0;
        int last = 0;
        // A true result means that no record was read, which ends the loop. The record was not
        // taken over then, so it is deleted here.
        if (zoltRead->ReadZOLTSpecialPages(type, first, last, record)) {
            delete record;
            break;
        }
        // Counts records read, not entries restored: when every saved page is skipped, the list is
        // still replaced, by an empty one.
        anyRead = true;
        auto entry = std::make_unique<SpecialPagesObject>();
        // One cover entry is kept, and a later one is skipped without being restored. The option
        // comes from the reader's last read, so it must be fetched before the next.
        if (rebuild && !(IsCover(type) && cover) &&
            entry->restoreSaved(type, first, last, zoltRead->LastSpecialPageOption(), *record)) {
            // Set after a successful restore, so a cover that could not be restored does not shut
            // out a later one.
            cover = cover || IsCover(type);
            saved.push_back(std::move(entry));
        } else if (rebuild) {
            const std::string text =
                "UpdateZOLTSpecialPages() - saved special page skipped: type " +
                std::to_string(type) + ", pages " + std::to_string(first) + "-" +
                std::to_string(last);
            LogMessage(2, "OlderPlugin", text.c_str());
        }
        // Comes after restoreSaved, which still reads the record, and runs for skipped pages and
        // for jobs without windows too.
        FinalizeMediaData(record);
    }
    if (!rebuild || !anyRead) return true;
    if (pSPObjList == nullptr) pSPObjList = new SpecialPagesObjectList;
    pSPObjList->ObjectListDeleteAll();
    // The list takes each entry over as a raw pointer; release() keeps the vector from deleting it
    // as well.
    for (auto& entry : saved) pSPObjList->addSpecialPage(entry.release());
    pSPObjList->updateGUIList();
    return true;
}
