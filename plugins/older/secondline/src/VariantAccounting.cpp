// The variants' colour accounting in the line's places: the model's ticket form from its profile,
// the Print button's accounting step, and no accounting without a window.
#include <olderplugin/ColourAccounting.h>

#include <olderplugin/SecondLine.h>

namespace older::colouraccounting {

const ColourAccountingProfile& Form()
{
    const ColourAccountingProfile* form = secondline::Variant().colourAccounting;
    return form != nullptr ? *form : kPjlCommentAccounting;
}

}  // namespace older::colouraccounting

namespace older::secondline {

// Without a window nothing runs the accounting step: the ready flag stays clear and the ticket
// carries no accounting lines.
bool NoUIJBAStringAssembly()
{
    return true;
}

bool AccountingAllowsPrinting()
{
    return colouraccounting::PrintButtonStep();
}

}  // namespace older::secondline
