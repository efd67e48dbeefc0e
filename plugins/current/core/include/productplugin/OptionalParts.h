// What the shared code may ask of a model's optional parts. A part (the LAN fax, the accounting
// dialogs) is its own object library, linked only into the plugins of the models whose profile
// has it; when linked in, its files fill in their entries here as the plugin loads. The shared
// layers call a part only through these entries, so a plugin without the part links without its
// code, and an empty entry means the part is not there.
#pragma once

class AbstractPDLWriter;
class Solent5Fax;

namespace kest {

struct PluginContext;
class TicketCallback;
class TicketLoad;

struct LanFaxPart {
    // Starts the fax component in phase 2 (InitializeFaxComponent).
    bool (*start)() = nullptr;
    // The fax session (pFaxSession): null until the component started.
    Solent5Fax* (*session)() = nullptr;
    // Opens the LAN fax window.
    void (*openWindow)() = nullptr;
    // The Print button's fax check: true when the job has its recipients; otherwise the LAN fax
    // window opens and the job waits.
    bool (*readyToSend)(const PluginContext& context) = nullptr;
    // Puts the cover sheet into the job when the job is a LAN fax job that asks for one.
    void (*addCoverSheet)(const PluginContext& context, AbstractPDLWriter& writer) = nullptr;
    // Writes the whole fax job into the ticket (the job type's LAN fax branch).
    void (*writeTicket)(TicketCallback& ticket) = nullptr;
};

struct AccountingPart {
    // Shows the print-time prompt for the job's accounting IDs (filled by the accounting part).
    void (*openPrompt)() = nullptr;
    // What the prompt's OK presses once the IDs are accepted: the Print button, which lives above
    // the dialogs (filled by the entry layer).
    void (*pressPrint)() = nullptr;
    // The ID the accounting system needs that the job lacks, as the set-up's OK and the prompt's
    // OK judge it: "JBAUserID" or "JBAAccountID"; null when the job has them, when the prompt asks
    // for none ("CSAFDIPrompt" 0) or the system is none (filled by the accounting part).
    const char* (*idOwed)(int system) = nullptr;
};

struct SpecialPagesPart {
    // Start-up creates the job's list of special pages (phases 0 and 1).
    void (*createList)() = nullptr;
    // Phase 3 brings the list's rows into the dialog.
    void (*showList)() = nullptr;
    // Restoring the defaults empties the list.
    void (*deleteAll)() = nullptr;
    // The covers dialog over the list: its opening and its Cancel.
    void (*openCoverDialog)() = nullptr;
    void (*cancelCoverDialog)() = nullptr;
    // The job ticket loader: removes the listed cover entry, removes the listed entries whose
    // page type the test accepts, and adds the entries of a kind from the special-page dialog
    // features (SaveSpecialPageData).
    void (*removeCover)() = nullptr;
    void (*removeEntries)(bool (*ofKind)(int pageType)) = nullptr;
    void (*saveEntries)(int kind) = nullptr;
};

struct SeparatorsPart {
    // Reads the separator sheets of a loaded ticket ("interleaved-sheets-col") back.
    void (*loadTicket)(TicketLoad& load) = nullptr;
};

// The entries of each part; a part's own files fill them in when the plugin loads.
LanFaxPart& LanFaxEntries();
AccountingPart& AccountingEntries();
SpecialPagesPart& SpecialPagesEntries();
SeparatorsPart& SeparatorsEntries();

}  // namespace kest
