// The dialogs' and tabs' feature lists every older line exports, set from the model's profile at
// start-up.
#include <olderplugin/DialogLists.h>

#include <olderplugin/SpecialPages.h>

// The dialogs' feature lists, exported by name: the first line's until start-up takes the
// model's (older::UseDialogLists).
extern "C" {
// The pointers are not const though the text behind them is: UseDialogLists swaps whole lists and
// never edits one in place. Code that reads an export before that call gets the first line's list.
const char* AdvPaperFeatureList = older::firstline::kDialogLists.advPaper;
const char* QelPaperFeatureList = older::firstline::kDialogLists.qelPaper;
const char* CoverFeatureList = older::firstline::kDialogLists.cover;
const char* SeparatorFeatureList = older::firstline::kDialogLists.separator;
const char* MainTabFeatureList = older::firstline::kDialogLists.mainTab;
const char* LayoutTabFeatureList = older::firstline::kDialogLists.layoutTab;
const char* TextOptionsDialogFeatureList = older::firstline::kDialogLists.textOptions;
const char* AdvancedTabFeatureList = older::firstline::kDialogLists.advancedTab;
const char* CustomPaperSizeFeatureList = older::firstline::kDialogLists.customPaperSize;
const char* BookletDialogFeatureList = older::firstline::kDialogLists.booklet;
const char* InstOptDialogFeatureList = older::firstline::kDialogLists.instOpt;
const char* AccountingDialogFeatureList = older::firstline::kDialogLists.accounting;
const char* BiDiSetupDialogFeatureList = older::firstline::kDialogLists.biDiSetup;
const char* SecurePrintDialogFeatureList = older::firstline::kDialogLists.securePrint;
const char* DelayPrintDialogFeatureList = older::firstline::kDialogLists.delayPrint;
}

namespace older {

// Every list exported above is set here. A list added there needs its own assignment here too, or
// it would keep the first line's text for every model.
void UseDialogLists(const OlderDialogLists& lists)
{
    // Only the pointer is stored, so the text it points to must live for as long as anything reads
    // the export. A null list is stored as it is, without falling back to the first line's.
    AdvPaperFeatureList = lists.advPaper;
    QelPaperFeatureList = lists.qelPaper;
    CoverFeatureList = lists.cover;
    SeparatorFeatureList = lists.separator;
    MainTabFeatureList = lists.mainTab;
    LayoutTabFeatureList = lists.layoutTab;
    TextOptionsDialogFeatureList = lists.textOptions;
    AdvancedTabFeatureList = lists.advancedTab;
    CustomPaperSizeFeatureList = lists.customPaperSize;
    BookletDialogFeatureList = lists.booklet;
    InstOptDialogFeatureList = lists.instOpt;
    AccountingDialogFeatureList = lists.accounting;
    BiDiSetupDialogFeatureList = lists.biDiSetup;
    SecurePrintDialogFeatureList = lists.securePrint;
    DelayPrintDialogFeatureList = lists.delayPrint;
    // The special pages get the same lists in the same call, so that they and the exports follow
    // one model.
    UseSpecialPagesLists(lists);
}

}  // namespace older
