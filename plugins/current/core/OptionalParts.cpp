#include <productplugin/OptionalParts.h>

namespace kest {

namespace {

// Constant-initialised, so the parts may fill them in from their own static initialisers in any
// order.
constinit LanFaxPart gLanFax{};
constinit AccountingPart gAccounting{};
constinit SpecialPagesPart gSpecialPages{};
constinit SeparatorsPart gSeparators{};

}  // namespace

LanFaxPart& LanFaxEntries()
{
    return gLanFax;
}

AccountingPart& AccountingEntries()
{
    return gAccounting;
}

SpecialPagesPart& SpecialPagesEntries()
{
    return gSpecialPages;
}

SeparatorsPart& SeparatorsEntries()
{
    return gSeparators;
}

}  // namespace kest
