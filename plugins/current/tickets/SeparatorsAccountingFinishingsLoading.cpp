// The accounting id and the finishings read back from the ticket (the separator sheets: the
// separators part, SeparatorsTicket.cpp).
#include <array>
#include <string_view>
#include <utility>

#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

// The ticket's "finishings" set is written from the model's feature definitions: each finishing
// choice has a hidden member of the set whose options bear the choice's option names and carry,
// as "ZOLTCommand", the value the ticket holds for them ("FinishingStaple" "Staple2" writes 28),
// and "FinishingNone" writes 3 when nothing is chosen. The loader reads every value back through
// those same options, so the values the writer writes and those the loader knows are one table,
// the model's: a finisher that only staples has no punch or booklet member, and reads no such
// value.
struct FinishingsMember {
    std::string_view member;
    // The choice that follows the member by option name; empty for the set's "none".
    std::string_view choice;
    // What a value of the member sets back to its first option: a stapled or punched job is no
    // booklet, a booklet is neither stapled nor punched, and "none" clears every choice and the
    // finishing pictures.
    std::array<std::string_view, 5> cleared;
};
constexpr FinishingsMember kFinishingsMembers[] = {
    {"FinishingNone",
     "",
     {"Stapling", "StapleOverlay", "Punching", "PunchOverlay", "BookletFinishing"}},
    {"FinishingStaple", "Stapling", {"BookletFinishing"}},
    {"FinishingPunch", "Punching", {"BookletFinishing"}},
    {"FinishingBooklet", "BookletFinishing", {"Stapling", "Punching"}},
};

// Staple positions the family's writers do not write, read as the value written for the same
// number of staples (bottom left as top left, the other sides of two and four staples as the
// left).
constexpr std::pair<int, int> kOtherStaplePositions[] = {
    {21, 20}, {29, 28}, {31, 28}, {41, 40}, {43, 40}};

int writtenValueOf(int value)
{
    for (const auto& [other, written] : kOtherStaplePositions) {
        if (value == other) return written;
    }
    return value;
}

std::string optionText(CoreOption* option, const char* key)
{
    std::string text;
    if (option) option->getOptionProperty(key, text);
    return text;
}

}  // namespace

bool TicketLoad::finisherMakes(std::string_view option)
{
    const FixedList<BookletFinisher, 2>& finishers = model().bookletFinishers;
    const BookletFinisher* maker = nullptr;
    for (const BookletFinisher& finisher : finishers) {
        if (finisher.booklets.contains(option)) maker = &finisher;
    }
    if (!maker) return true;
    // Without the finisher read, the booklet value changes nothing.
    CoreFeature* installed = feature("InstOptFinisher");
    return installed && optionText(installed->fetchCurrentOption(), "Name") == maker->finisher;
}

bool TicketLoad::applyFinishing(int value)
{
    value = writtenValueOf(value);
    for (const FinishingsMember& member : kFinishingsMembers) {
        auto* written = dynamic_cast<IntermediateCoreFeature*>(feature(std::string(member.member)));
        if (!written) continue;
        for (int i = 0; i < written->getFeatureOptionCount(); ++i) {
            CoreOption* option = written->fetchOptionByIndex(i);
            const std::string command = optionText(option, "ZOLTCommand");
            if (command.empty() || kest::ToInt(command.c_str()) != value) continue;
            const std::string name = optionText(option, "Name");
            CoreFeature* choice =
                member.choice.empty() ? nullptr : feature(std::string(member.choice));
            const int index = choice ? choice->fetchOptionIndexByName(name) : -1;
            if (!member.choice.empty() && (index < 0 || !finisherMakes(name))) continue;
            for (std::string_view cleared : member.cleared) {
                if (!cleared.empty() && feature(std::string(cleared)))
                    SetNumber(context_, std::string(cleared), 0);
            }
            if (choice) SetNumber(context_, std::string(member.choice), index);
            return true;
        }
    }
    return false;
}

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
    // In the children's order: a later value sets over an earlier one.
    for (const XMLElement* child = firstChild(finishings); child; child = nextSibling(child)) {
        applyFinishing(kest::ToInt(textOf(child).c_str()));
    }
}

}  // namespace kest
