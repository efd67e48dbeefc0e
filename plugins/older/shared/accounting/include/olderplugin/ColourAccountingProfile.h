// What a model of colour accounting does its own way: the ticket form of its accounting lines and
// the few steps in which the first line's models and the second line's variants differ. The
// second line's variants name theirs in their variant profile, a first-line model in its
// OlderModelProfile (`colourAccounting`).
#pragma once

#include <cstddef>

namespace older {

struct ColourAccountingProfile {
    // Each accounting line: the prefix, a double quote, the key ("CVQ_USERID," ...), the ID, a
    // double quote, ";" and the line end.
    const char* linePrefix = nullptr;
    const char* lineEnd = nullptr;
    // The colour warning's features: saved by the set-up dialog's OK, restored by the Cancels.
    const char* colourWarningList = nullptr;
    // The longest ID the lines carry (the model's ID buffers less their end); a longer one is
    // refused, never cut (a shortened ID would bill another account).
    std::size_t longestId = 127;
    // The set-up dialog arms the colour warning only for a job in automatic colour (else always).
    bool warnOnlyInAutomaticColour = false;
    // The print-time dialog opens with the OK button's stricter rule (EnableAcctPrintOK: a general
    // or group account also wants its ID), not the entries' rule (CheckJBAOKButton).
    bool promptOpensWithPrintRule = false;
    // The print-time dialog's OK checks by the system: network IDs always, standard ones unless
    // they are entered at the device, none for another system. Else only "Enter at the Device"
    // decides, for both systems.
    bool okChecksBySystem = false;
    // The prompted account is written as the dialog's account type (JBAAudAcctType) says and
    // checked only when the default account type (DefAcctType) has an account; both IDs start
    // empty at every serialisation. Else the default account type (as the dialog's list last set
    // it) decides both.
    bool kindFromPromptedType = false;
    // The print-time dialog opens with the default IDs (and account type) filled in; else the
    // user types them each time.
    bool prefillsPrompt = true;
    // The print-time dialog's Cancel message; null: the shared prompt's two lines.
    const char* cancelMessage = nullptr;
    // The set-up dialog's system choice (CheckAccountingSystem); null: the module's, which lays
    // the defaults' labels out by the prompt policy. SetUpByInfoBoxes: the prompt's or the
    // defaults' boxes made sensitive by AcctPrompt (ColourAccounting.h).
    void (*checkAccountingSystem)() = nullptr;
};

// The PJL-comment ticket's form: its lines end in a line feed alone, though the rest of the PJL
// head ends its lines in carriage return and line feed.
inline constexpr ColourAccountingProfile kPjlCommentAccounting = {
    .linePrefix = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP ",
    .lineEnd = "\n",
    .colourWarningList = ",AcctColorModeSwitch,",
};

// The first line's PostScript-comment ticket: its models keep IDs of up to 511 characters and
// cancel the prompt with a message of one line.
inline constexpr ColourAccountingProfile kPostScriptCommentAccounting = {
    .linePrefix = "%%OID_ATT_ACCOUNTING_INFORMATION_AVP ",
    .lineEnd = "\n",
    .colourWarningList = ",AcctColorModeSwitch,",
    .longestId = 511,
    .warnOnlyInAutomaticColour = true,
    .promptOpensWithPrintRule = true,
    .okChecksBySystem = true,
    .kindFromPromptedType = true,
    .cancelMessage =
        "This job has been canceled. A job cannot be submitted without Accounting "
        "Codes when Accounting enabled",
};

}  // namespace older
