// Colour accounting in the first line's places, for a model of the line that links it instead of
// the line's job-based accounting: the model's form from its profile, the Print button's
// accounting step, the lines the print road writes, and no accounting without a window.
#include <olderplugin/ColourAccounting.h>

#include <olderplugin/Accounting.h>
#include <olderplugin/FirstLine.h>

extern "C" {
// The colour warning's features, exported by name.
const char* AcctColorDialogFeatureList = older::kPostScriptCommentAccounting.colourWarningList;
}

namespace older::colouraccounting {

const ColourAccountingProfile& Form()
{
    const ColourAccountingProfile* form = Profile().colourAccounting;
    return form != nullptr ? *form : kPostScriptCommentAccounting;
}

}  // namespace older::colouraccounting

namespace older {

const std::string* AccountingTicketText()
{
    return colouraccounting::ready ? &colouraccounting::text : nullptr;
}

bool AccountingAllowsPrinting()
{
    return colouraccounting::PrintButtonStep();
}

// Without a window nothing runs the accounting step: the ready flag stays clear and the ticket
// carries no accounting lines.
bool NoUIJBAStringAssembly()
{
    return true;
}

}  // namespace older
