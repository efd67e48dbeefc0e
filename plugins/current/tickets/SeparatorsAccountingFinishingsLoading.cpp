// The accounting id and the finishings read back from the ticket (the separator sheets: the
// separators part, SeparatorsTicket.cpp).
#include <basekit/Utilities.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

void setNumbers(const PluginContext& context,
                std::initializer_list<std::pair<const char*, int>> values)
{
    // A missing feature is logged; the others are still set.
    for (const auto& [feature, value] : values) SetNumber(context, feature, value);
}

// The booklet finishing of value 110 (fold and staple) or 111 (fold) on the installed finisher.
void applyBooklet(const PluginContext& context, bool staple)
{
    int finisher = 0;
    if (!ReadNumber(context, "InstOptFinisher", finisher)) return;
    // The model's "InstOptFinisher" options of the finishers that fold.
    int booklet = 0;
    if (finisher == context.model().professionalFinisherOption) {
        booklet = staple ? 4 : 3;
    } else if (finisher == context.model().officeBookletFinisherOption) {
        booklet = staple ? 2 : 1;
    } else {
        return;
    }
    setNumbers(context, {{"Stapling", 0}, {"Punching", 0}, {"BookletFinishing", booklet}});
}

void applyFinishing(const PluginContext& context, int value)
{
    switch (value) {
        case 3:
            setNumbers(context, {{"Stapling", 0},
                                 {"StapleOverlay", 0},
                                 {"Punching", 0},
                                 {"PunchOverlay", 0},
                                 {"BookletFinishing", 0}});
            break;
        case 20:
        case 21:
            setNumbers(context, {{"Stapling", 1}, {"BookletFinishing", 0}});
            break;
        case 28:
        case 29:
        case 31:
            setNumbers(context, {{"Stapling", 2}, {"BookletFinishing", 0}});
            break;
        case 40:
        case 41:
        case 43:
            setNumbers(context, {{"Stapling", 3}, {"BookletFinishing", 0}});
            break;
        case 90:
            setNumbers(context, {{"Punching", 1}, {"BookletFinishing", 0}});
            break;
        case 91:
            setNumbers(context, {{"Punching", 2}, {"BookletFinishing", 0}});
            break;
        case 92:
            setNumbers(context, {{"Punching", 3}, {"BookletFinishing", 0}});
            break;
        case 110:
            applyBooklet(context, true);
            break;
        case 111:
            applyBooklet(context, false);
            break;
        default:
            break;
    }
}

// A finisher that only staples: none, or one staple.
void applyStapling(const PluginContext& context, int value)
{
    if (value == 3) {
        setNumbers(context, {{"Stapling", 0}, {"StapleOverlay", 0}});
    } else if (value == 20 || value == 21) {
        setNumbers(context, {{"Stapling", 1}});
    }
}

}  // namespace

void TicketLoad::loadAccountID()
{
    // Which element held the id is not kept: the accounting switches are the queue's.
    for (const char* name : {"job-account-id", "job-account-general-id", "job-account-group-id"}) {
        if (const XMLElement* id = find(name)) {
            SetText(context_, "JBAAccountID", textOf(id));
            return;
        }
    }
}

void TicketLoad::loadFinishings()
{
    const XMLElement* finishings = find("finishings");
    if (!finishings) return;
    void (*apply)(const PluginContext&, int) = &applyFinishing;
    if (model().finishingsLoading == FinishingsLoading::StaplingOnly) apply = &applyStapling;
    for (const XMLElement* child = firstChild(finishings); child; child = nextSibling(child)) {
        apply(context_, kest::ToInt(textOf(child).c_str()));
    }
}

}  // namespace kest
