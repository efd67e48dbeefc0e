/*
 * Builds the PostScript cover page of a LAN fax and places it in the print stream.
 * serializeFaxCoverSheet takes the time, has buildFaxCoverSheet make the page and passes the
 * result to the writer. The page is two texts joined: a head filled in with the recipient, sender,
 * note and date values, then the fixed form in kBody, which looks those values up by name and
 * draws them. Whether recipient and sender details appear, and whether a custom text stands in for
 * the recipient names, is state of the Solent5Fax object, read anew for each page.
 */
#include <productplugin/FaxCoverSheet.h>

#include <kestrun/FaxCoverPage.h>

#include <ctime>

#include <pdlout/PDLWriter.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/Solent5Fax.h>

namespace {

// clang-format off
// Our own form: letter size, three framed boxes (recipient, sender, date) and the note, drawn
// from the head's dictionary. The dictionary stack is left as the head found it ("end" closes
// its "8 dict begin").
const char kBody[] =
    "\n"
    "%% Fax cover sheet form: draws a letter page from /CVQFaxCoverSheetParameters\n"
    "/CVQFaxCoverSheetDetails <<\n"
    "%% Begin Translation\n"
    "  /FaxLabel << /String (Fax Cover Sheet) /X 72 /Y 700 /FontSize 28 >>\n"
    "  /RecipientLabel << /String (To:) /X 72 /Y 650 /FontSize 18 >>\n"
    "  /RecipientNameLabel << /String (Name:) /X 80 /Y 626 >>\n"
    "  /RecipientCompanyLabel << /String (Organization:) /X 80 /Y 606 >>\n"
    "  /RecipientPhoneLabel << /String (Voice:) /X 80 /Y 586 >>\n"
    "  /RecipientFaxLabel << /String (Fax:) /X 80 /Y 566 >>\n"
    "  /RecipientEmailLabel << /String (E-Mail:) /X 80 /Y 546 >>\n"
    "  /SenderLabel << /String (From:) /X 72 /Y 510 /FontSize 18 >>\n"
    "  /SenderNameLabel << /String (Name:) /X 80 /Y 486 >>\n"
    "  /SenderCompanyLabel << /String (Organization:) /X 80 /Y 466 >>\n"
    "  /SenderPhoneLabel << /String (Voice:) /X 80 /Y 446 >>\n"
    "  /SenderFaxLabel << /String (Fax:) /X 80 /Y 426 >>\n"
    "  /SenderEmailLabel << /String (E-Mail:) /X 80 /Y 406 >>\n"
    "  /FaxDateLabel << /String (Date:) /X 80 /Y 366 >>\n"
    "  /NoteLabel << /String (Note:) /X 72 /Y 330 /FontSize 18 >>\n"
    "  /DateTimeFormat (00/00/0000 00:00 AM)\n"
    "  /24HourClock false\n"
    "  /MonthOffset 0\n"
    "  /MonthDayOffset 3\n"
    "  /YearOffset 6\n"
    "  /HourOffset 11\n"
    "  /MinuteOffset 14\n"
    "  /MeridianOffset 17\n"
    "  /AnteMeridian (AM)\n"
    "  /PostMeridian (PM)\n"
    "%% End Translation\n"
    "  /RecipientNamePos << /X 224 /Y 626 >>\n"
    "  /RecipientCompanyPos << /X 224 /Y 606 >>\n"
    "  /RecipientPhonePos << /X 224 /Y 586 >>\n"
    "  /RecipientFaxPos << /X 224 /Y 566 >>\n"
    "  /RecipientEmailPos << /X 224 /Y 546 >>\n"
    "  /SenderNamePos << /X 224 /Y 486 >>\n"
    "  /SenderCompanyPos << /X 224 /Y 466 >>\n"
    "  /SenderPhonePos << /X 224 /Y 446 >>\n"
    "  /SenderFaxPos << /X 224 /Y 426 >>\n"
    "  /SenderEmailPos << /X 224 /Y 406 >>\n"
    "  /FaxDatePos << /X 224 /Y 366 >>\n"
    "  /CoverNotePos << /X 80 /Y 306 /FontName /Helvetica-ISOLatin1 /FontSize 12 >>\n"
    "  /PageWidth 612\n"
    "  /PageHeight 792\n"
    "  /LeftMargin 72\n"
    "  /TopMargin 72\n"
    "  /BottomMargin 72\n"
    "  /RightMargin 72\n"
    "  /FontName /Helvetica-ISOLatin1\n"
    "  /FontSize 14\n"
    "  /Digits (0123456789)\n"
    "  /FrameWidth 468\n"
    ">> def\n"
    "/CVQFaxCoverSheetState save def\n"
    "/CVQFaxCoverSheetDictDepth countdictstack def\n"
    "count /CVQFaxCoverSheetOperandDepth exch def\n"
    "40 dict begin\n"
    "initgraphics\n"
    "/Helvetica findfont dup length dict begin\n"
    "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
    "  /Encoding ISOLatin1Encoding def\n"
    "  currentdict\n"
    "end\n"
    "/Helvetica-ISOLatin1 exch definefont pop\n"
    "/P CVQFaxCoverSheetParameters def\n"
    "/D CVQFaxCoverSheetDetails def\n"
    "% string: fills a string with one character code\n"
    "/strfill { /c exch def /s exch def 0 1 s length 1 sub { s exch c put } for s } def\n"
    "% integer 0 to 9 -> its character code\n"
    "/Digit { D /Digits get exch get } def\n"
    "% integer -> number of decimal digits\n"
    "/IntegerLength { abs /n exch def 1 { n 10 lt { exit } if /n n 10 idiv def 1 add } loop } def\n"
    "% integer -> its decimal text\n"
    "/IntToStr {\n"
    "  /v exch def\n"
    "  /t v IntegerLength string def\n"
    "  /r v abs def\n"
    "  t length 1 sub -1 0 { t exch r 10 mod Digit put /r r 10 idiv def } for\n"
    "  t\n"
    "} def\n"
    "% integer width -> the integer as text, zero-padded to the width\n"
    "/FormatInteger {\n"
    "  /w exch def /u exch IntToStr def\n"
    "  u length w ge { u } { w string 48 strfill dup w u length sub u putinterval } ifelse\n"
    "} def\n"
    "% the date and time of the parameters, in /DateTimeFormat, defined as DateTime\n"
    "/FormatDateTime {\n"
    "  /h P /Hour get def\n"
    "  /pm h 12 ge def\n"
    "  D /24HourClock get not {\n"
    "    h 0 eq { /h 12 def } if\n"
    "    h 12 gt { /h h 12 sub def } if\n"
    "  } if\n"
    "  /DateTime D /DateTimeFormat get dup length string copy def\n"
    "  DateTime D /MonthOffset get P /Month get 2 FormatInteger putinterval\n"
    "  DateTime D /MonthDayOffset get P /MonthDay get 2 FormatInteger putinterval\n"
    "  DateTime D /YearOffset get P /Year get 4 FormatInteger putinterval\n"
    "  DateTime D /HourOffset get h 2 FormatInteger putinterval\n"
    "  DateTime D /MinuteOffset get P /Minute get 2 FormatInteger putinterval\n"
    "  D /24HourClock get not {\n"
    "    DateTime D /MeridianOffset get\n"
    "    pm { D /PostMeridian get } { D /AnteMeridian get } ifelse putinterval\n"
    "  } if\n"
    "} def\n"
    "/BeginClip {\n"
    "  gsave newpath\n"
    "  D /LeftMargin get D /BottomMargin get\n"
    "  D /PageWidth get D /LeftMargin get sub D /RightMargin get sub\n"
    "  D /PageHeight get D /TopMargin get sub D /BottomMargin get sub\n"
    "  rectclip\n"
    "} def\n"
    "/EndClip { grestore } def\n"
    "/SetFont { exch findfont exch scalefont setfont } def\n"
    "% label dictionary -> the label at its place, in its own size or the default one\n"
    "/PrintString {\n"
    "  /l exch def\n"
    "  D /FontName get l /FontSize known { l /FontSize get } { D /FontSize get } ifelse SetFont\n"
    "  l /X get l /Y get moveto l /String get show\n"
    "} def\n"
    "% text position -> the text at the position, in the default font\n"
    "/PrintString2 {\n"
    "  /q exch def\n"
    "  D /FontName get D /FontSize get SetFont\n"
    "  q /X get q /Y get moveto show\n"
    "} def\n"
    "% array position -> one line per text, each 16 points below the one before\n"
    "/PrintStringList {\n"
    "  /q exch def\n"
    "  q /FontName get q /FontSize get SetFont\n"
    "  /y q /Y get def\n"
    "  { q /X get y moveto show /y y 16 sub def } forall\n"
    "} def\n"
    "/PrintNumber { IntToStr PrintString2 } def\n"
    "% x y width -> a doubled rule\n"
    "/PrintLine {\n"
    "  /w exch def /y exch def /x exch def\n"
    "  1 setlinewidth\n"
    "  newpath x y moveto w 0 rlineto x y 2 sub moveto w 0 rlineto stroke\n"
    "} def\n"
    "%%EndPageSetup\n"
    "% x top width rows -> a box of that many 20-point rows, with the label column ruled off\n"
    "/PrintFrame {\n"
    "  /n exch def /w exch def /y exch def /x exch def\n"
    "  1 setlinewidth\n"
    "  newpath x y 20 n mul sub w 20 n mul rectstroke\n"
    "  1 1 n 1 sub { 20 mul y exch sub /r exch def newpath x r moveto w 0 rlineto stroke } for\n"
    "  newpath x 144 add y moveto 0 20 n mul neg rlineto stroke\n"
    "} def\n"
    "%%EndPageSetup\n"
    "D /LeftMargin get 690 D /FrameWidth get PrintLine\n"
    "D /LeftMargin get 640 D /FrameWidth get 5 PrintFrame\n"
    "D /LeftMargin get 500 D /FrameWidth get 5 PrintFrame\n"
    "D /LeftMargin get 380 D /FrameWidth get 1 PrintFrame\n"
    "[ /FaxLabel /RecipientLabel /RecipientNameLabel /RecipientCompanyLabel /RecipientPhoneLabel\n"
    "  /RecipientFaxLabel /RecipientEmailLabel /SenderLabel /SenderNameLabel /SenderCompanyLabel\n"
    "  /SenderPhoneLabel /SenderFaxLabel /SenderEmailLabel /FaxDateLabel /NoteLabel ]\n"
    "{ D exch get PrintString } forall\n"
    "FormatDateTime\n"
    "BeginClip\n"
    "[ [ /RecipientName /RecipientNamePos ] [ /RecipientCompany /RecipientCompanyPos ]\n"
    "  [ /RecipientPhone /RecipientPhonePos ] [ /RecipientFax /RecipientFaxPos ]\n"
    "  [ /RecipientEmail /RecipientEmailPos ] [ /SenderName /SenderNamePos ]\n"
    "  [ /SenderCompany /SenderCompanyPos ] [ /SenderPhone /SenderPhonePos ]\n"
    "  [ /SenderFax /SenderFaxPos ] [ /SenderEmail /SenderEmailPos ] ]\n"
    "{ aload pop /k2 exch def /k1 exch def P k1 known { P k1 get D k2 get PrintString2 } if } forall\n"
    "DateTime D /FaxDatePos get PrintString2\n"
    "P /CoverNote known { P /CoverNote get D /CoverNotePos get PrintStringList } if\n"
    "EndClip\n"
    "showpage\n"
    "count CVQFaxCoverSheetOperandDepth sub { pop } repeat\n"
    "countdictstack CVQFaxCoverSheetDictDepth sub { end } repeat\n"
    "CVQFaxCoverSheetState restore\n"
    "end\n"
    "%%PageTrailer\n"
    "%% End of fax cover sheet\n";
// clang-format on

// A recipient's field; a field it does not have reads as the empty text.
std::string field(const Solent5FaxRecipient* recipient, const char* key)
{
    const char* value = recipient ? recipient->getRecipientData(key) : nullptr;
    // A std::string must not be built from a null pointer, so both a missing recipient and a
    // missing field end here as empty text.
    return value ? value : "";
}

// Formats one part of the date. Sixteen bytes are ample for the single conversions used here, the
// longest being a four-digit year; strftime returns 0 when a result does not fit, which would give
// an empty text rather than a cut one.
std::string timeText(const std::tm& now, const char* format)
{
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, format, &now);
    return std::string(text, length);
}

}  // namespace

const char* pM5CoverPageHeader = kest::kFaxCoverPageHeader;
// The form expects the head to have defined CVQFaxCoverSheetParameters and to have left its
// dictionary open. Label positions, value positions and frames are separate numbers that have to
// move together: the recipient box has its top at 640 and five rows of 20 points, so its first row
// spans 640 to 620 around the baseline 626, and its column rule at 72 + 144 = 216 stands just left
// of the values at 224.
const char* pM5CoverPageTrailer = kBody;

// Gives the one-line recipient text for the sheet. The custom text wins while recipients are
// shown, hidden recipients give an empty text, and otherwise the names are joined from the
// recipient list. False means there was no text to make: a null pointer, or names wanted from an
// empty list.
bool Solent5Fax::getCoverSheetRecipientNameText(std::string* text)
{
    if (!text) return false;
    if (showRecipientInfo && useCustomRecipientText) {
        *text = customRecipientText;
        return true;
    }
    // Hidden recipients count as success with an empty text, so a caller can tell them from the
    // failure below.
    if (!showRecipientInfo) {
        text->clear();
        return true;
    }
    const int count = currentRecipients.recipientListSize();
    if (count == 0) return false;
    int index = 0;
    for (Solent5FaxRecipient* recipient = currentRecipients.walkFaxRecipientList(true); recipient;
         recipient = currentRecipients.walkFaxRecipientList(false)) {
        ++index;
        *text += field(recipient, "RecipientName");
        // The separator depends on the position in the whole list, so the last recipient gets
        // none: two names give "A, B".
        if (index < count) *text += ", ";
        // The length is tested after a whole name has gone in, so names are not cut and the text
        // can run past 30. With three names of 16 characters it holds 18 after the first and 36
        // after the second, and the third is left out.
        if (text->size() > 30) break;
    }
    return true;
}

// Returns the complete page for the given moment, and sets withPage to tell a built page from
// none. The time comes in as an argument, so the same object state and time zone give the same
// date on the sheet.
std::string Solent5Fax::buildFaxCoverSheet(std::time_t now, bool& withPage)
{
    withPage = false;
    std::tm local{};
    localtime_r(&now, &local);

    // The names are gathered only when recipients are shown; an empty list then ends the build
    // with withPage still false. With recipients hidden the list is not consulted here, and a
    // sheet with blank recipient fields is still made.
    if (showRecipientInfo && !getCoverSheetRecipientNameText(&coverSheetRecipientNames)) return {};

    const int count = currentRecipients.recipientListSize();
    Solent5FaxRecipient* first = count > 0 ? currentRecipients.walkFaxRecipientList(true) : nullptr;
    std::string name, company, phone, fax, email;
    // The form has room for one set of recipient details. Several recipients therefore share the
    // name line and leave company, phone, fax and e-mail blank, while a single one fills them all.
    if (count > 1) {
        name = useCustomRecipientText ? customRecipientText : coverSheetRecipientNames;
        // The joined names are not refreshed while recipients are hidden and may date from an
        // earlier call, so they must not reach the page.
        if (!showRecipientInfo) name.clear();
    } else if (first && showRecipientInfo) {
        // Custom text replaces only the name; the other details still come from the recipient.
        name = useCustomRecipientText ? customRecipientText : field(first, "RecipientName");
        company = field(first, "RecipientOrganization");
        phone = field(first, "RecipientPhone");
        fax = field(first, "RecipientFaxNumber");
        email = field(first, "RecipientEmail");
    }
    // A hidden sender yields empty texts instead of dropping entries. The values carry no names,
    // only their position, so the list must keep its sixteen entries in this order. Escaping here
    // keeps a parenthesis or backslash in a name from ending or altering the PostScript string.
    const auto sender = [this](const std::string& value) {
        return showSenderInfo ? kest::PostScriptStringText(value) : std::string();
    };
    // The note is already a PostScript string, escaped when the LAN fax window stored it.
    const std::vector<std::string> values = {
        kest::PostScriptStringText(name),
        kest::PostScriptStringText(company),
        kest::PostScriptStringText(phone),
        kest::PostScriptStringText(fax),
        kest::PostScriptStringText(email),
        sender(senderName),
        sender(senderOrganization),
        sender(senderPhone),
        sender(senderFaxNumber),
        sender(senderEmail),
        coverNote,
        timeText(local, "%Y"),
        timeText(local, "%m"),
        timeText(local, "%d"),
        timeText(local, "%H"),
        timeText(local, "%M"),
    };
    // Set only once every value is ready. The hour goes in on the 24-hour clock and the form turns
    // it into AM or PM: 15 prints as 03 PM and 0 as 12 AM. The form also pads month, day, hour and
    // minute to two digits itself.
    withPage = true;
    return kest::FormatCoverSheetHead(pM5CoverPageHeader, values) + pM5CoverPageTrailer;
}

// Puts the sheet into the writer's job data. False means no page was built and the writer was not
// touched.
bool Solent5Fax::serializeFaxCoverSheet(AbstractPDLWriter& writer)
{
    bool withPage = false;
    const std::string page = buildFaxCoverSheet(coverSheetClock(), withPage);
    if (!withPage) return false;
    // "%%EndSetup" closes the document set-up in a DSC-conforming job, so the sheet lands after
    // the job's set-up code and before its first page.
    writer.injectDataAfterDSCTag(page, "%%EndSetup");
    return true;
}

// The same on the shared writer that MainPrint prints with.
bool Solent5Fax::serializeFaxCoverSheet()
{
    return serializeFaxCoverSheet(PDLWriterInstance);
}
