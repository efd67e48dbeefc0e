#include "GivenChoices.h"

#include "HostInternal.h"

#include <uikit/ComponentDirector.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <algorithm>
#include <cstdlib>

namespace kest::uikit {
namespace {

constexpr const char* kSource = "ProcessCommandLineOptions() - ";

// The model's exported list text of that name ("" when it exports none).
std::string ExportedList(const char* name)
{
    const char* const* text =
        pDriverDirector != nullptr ? pDriverDirector->exportedText(name) : nullptr;
    return text != nullptr && *text != nullptr ? *text : "";
}

QelFeature* SelectFeature(const std::string& keyword)
{
    QelFeature* feature = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
    return feature != nullptr && feature->kind == QelFeature::Kind::Select ? feature : nullptr;
}

// Whether the feature holds its default (a text entry without a feature value: no text given).
bool HoldsDefault(const QelFeature& feature, const std::string& given)
{
    switch (feature.kind) {
        case QelFeature::Kind::Select:
            return feature.index == std::max(0, feature.optionIndex(feature.defaultText));
        case QelFeature::Kind::Spin:
            return feature.number == static_cast<float>(std::atof(feature.defaultText.c_str()));
        case QelFeature::Kind::Edit:
            return feature.text == feature.defaultText;
        case QelFeature::Kind::None:
            return given.empty();
    }
    return true;
}

// Whether the window offers the user a control of the feature: a widget of its name (or, for a
// radio menu group, of an option's name) that is not hidden for good.
bool UserChooses(const QelFeature& feature)
{
    if (pDriverDirector == nullptr) return true;
    if (const GTKObject* widget = pDriverDirector->widget(feature.keyword)) return widget->visible;
    return std::any_of(feature.options.begin(), feature.options.end(), [](const QelOption& option) {
        const GTKObject* item = pDriverDirector->widget(option.keyword);
        return item != nullptr && item->visible;
    });
}

// Where the window keeps what only it carries to the job.
constexpr const char* kSpecialPagesWindow = "the list of its Special Pages tab";

}  // namespace

std::string OptionNamed(const QelFeature& feature, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < feature.options.size()
               ? feature.options[static_cast<std::size_t>(index)].keyword
               : std::to_string(index);
}

int SameOption(const QelFeature& from, int index, const QelFeature& to)
{
    const int named = to.optionIndex(OptionNamed(from, index));
    if (named >= 0) return named;
    return from.options.size() == to.options.size() && index >= 0 &&
                   static_cast<std::size_t>(index) < to.options.size()
               ? index
               : -1;
}

std::vector<std::pair<std::string, std::string>> WindowCopies(bool logMismatch)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    if (pFeatures == nullptr) return pairs;
    // The advanced paper dialog shows the copies and its OK writes each into the main feature of
    // the same place in the paper store's list.
    const std::vector<std::string> copies = ListNames(ExportedList("AdvPaperFeatureList"));
    const std::vector<std::string> mains = ListNames(ExportedList("QelPaperFeatureList"));
    if (copies.size() != mains.size()) {
        if (logMismatch)
            Log(2, std::string(kSource) +
                       "the window's copies do not pair with the features they copy: " +
                       ExportedList("AdvPaperFeatureList") + " " +
                       ExportedList("QelPaperFeatureList"));
        return pairs;
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (copies[i] != mains[i] && SelectFeature(copies[i]) != nullptr &&
            SelectFeature(mains[i]) != nullptr)
            pairs.emplace_back(mains[i], copies[i]);
    }
    return pairs;
}

GivenChoices::GivenChoices()
{
    if (pFeatures == nullptr) return;
    for (auto& [main, copy] : WindowCopies(true)) pairs_.push_back({main, copy});
    // A model whose settings keep the special pages list writes its special pages from that list
    // alone: what its special pages dialogs set reaches a job only as an entry of the list.
    if (const auto entryFeatures = specialPagesHooks().entryFeatures; entryFeatures != nullptr) {
        const char* names = entryFeatures();
        for (const std::string& name : ListNames(names != nullptr ? names : ""))
            if (pFeatures->find(name) != nullptr) windowOnly_.insert(name);
    }
    for (const auto& [keyword, feature] : pFeatures->all())
        if (feature.kind == QelFeature::Kind::Select) start_.emplace(keyword, feature.index);
}

const char* GivenChoices::windowThatSets(const std::string& keyword) const
{
    return windowOnly_.count(keyword) != 0 ? kSpecialPagesWindow : nullptr;
}

std::set<std::string> GivenChoices::givenToTheRules() const
{
    std::set<std::string> theRules;
    for (const std::string& keyword : given_) {
        const QelFeature* feature = SelectFeature(keyword);
        if (feature != nullptr && !UserChooses(*feature)) theRules.insert(keyword);
    }
    return theRules;
}

void GivenChoices::tookSettingsFile(const std::string& path)
{
    const AppliedSettings& applied = lastAppliedSettings();
    for (const auto& setting : applied.taken) {
        const QelFeature* feature = SelectFeature(setting.first);
        const auto before = start_.find(setting.first);
        const bool changed =
            feature != nullptr && before != start_.end() && before->second != feature->index;
        if (changed) given_.insert(setting.first);
        // A file the window saved holds every feature, its defaults too (some of them options
        // the rules disable under other defaults): only what it changes is a choice it gives.
        if (changed)
            fromFiles_[setting.first] = {setting.first, "", "", path};
        else
            fromFiles_.erase(setting.first);
    }
    took(path, applied.taken, nullptr);
    if (applied.specialPages) return;
    std::vector<std::string> named;
    for (const auto& [keyword, value] : applied.taken) {
        const QelFeature* feature = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
        if (feature == nullptr || windowOnly_.count(keyword) == 0 ||
            HoldsDefault(*feature, value) ||
            std::find(named.begin(), named.end(), keyword) != named.end())
            continue;
        named.push_back(keyword);
    }
    if (named.empty()) return;
    std::string names;
    for (const std::string& keyword : named) names += (names.empty() ? "" : ", ") + keyword;
    Log(3, std::string(kSource) + path + " sets " + names +
               " without the window's special pages: set in the window only (" +
               kSpecialPagesWindow + "), they change no job");
}

void GivenChoices::tookCommandLine(std::vector<AskedOption>& asked)
{
    std::vector<std::pair<std::string, std::string>> named;
    for (const AskedOption& option : asked) {
        named.emplace_back(option.keyword, option.value);
        given_.insert(option.keyword);
    }
    took("the command line", named, &asked);
}

void GivenChoices::took(const std::string& source,
                        const std::vector<std::pair<std::string, std::string>>& named,
                        std::vector<AskedOption>* asked)
{
    // The value a source gave last for a feature, null when it gave none.
    const auto valueOf = [&named](const std::string& keyword) -> const std::string* {
        const auto found = std::find_if(named.rbegin(), named.rend(), [&](const auto& setting) {
            return setting.first == keyword;
        });
        return found != named.rend() ? &found->second : nullptr;
    };
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        QelFeature* main = SelectFeature(pairs_[i].main);
        QelFeature* copy = SelectFeature(pairs_[i].copy);
        const std::string* mainValue = valueOf(pairs_[i].main);
        const std::string* copyValue = valueOf(pairs_[i].copy);
        if (main == nullptr || copy == nullptr || (mainValue == nullptr && copyValue == nullptr))
            continue;
        // The main feature's value wins where the source gives both, as the dialog's OK writes the
        // copy over the main feature only when the dialog was used.
        QelFeature& from = mainValue != nullptr ? *main : *copy;
        QelFeature& to = mainValue != nullptr ? *copy : *main;
        const std::string given =
            from.keyword + "=" + (mainValue != nullptr ? *mainValue : *copyValue);
        const int option = SameOption(from, from.index, to);
        if (option >= 0 && option != to.index) pFeatures->setWithIndex(to.keyword, option, 1);
        if (mainValue != nullptr && copyValue != nullptr && option >= 0 &&
            copy->optionIndex(*copyValue) != option) {
            Log(3, std::string(kSource) + source + " gives " + copy->keyword + "=" + *copyValue +
                       " and " + given + ": the window's copy takes its main feature's choice");
        }
        for (const QelFeature* member : {main, copy}) {
            const auto before = start_.find(member->keyword);
            if (before == start_.end() || before->second != member->index || asked != nullptr)
                given_.insert(member->keyword);
        }
        const auto earlier = setBy_.find(i);
        if (earlier != setBy_.end() && earlier->second.option != main->index) {
            Log(3, std::string(kSource) + given + " of " + source + " replaces " +
                       earlier->second.given + " of " + earlier->second.source);
        }
        setBy_[i] = {source, given, main->index};
        if (asked == nullptr && option >= 0) {
            const auto toBefore = start_.find(to.keyword);
            if (toBefore != start_.end() && toBefore->second != to.index)
                fromFiles_[to.keyword] = {to.keyword, "", given, source};
            else
                fromFiles_.erase(to.keyword);
        }
        if (asked == nullptr || option < 0) continue;
        // The feature set with the one given is judged with it; a value the command line gave it
        // too gave way to the main feature's (logged above).
        asked->erase(std::remove_if(asked->begin(), asked->end(),
                                    [&](const AskedOption& a) { return a.keyword == to.keyword; }),
                     asked->end());
        asked->push_back({to.keyword, OptionNamed(to, to.index), given});
    }
}

void GivenChoices::rejoin(const std::map<std::string, int>& before) const
{
    // A rule that selects for one of a pair moves the other after it; a few rounds settle the
    // rules that the move sets off.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const Pair& pair : pairs_) {
            const QelFeature* main = SelectFeature(pair.main);
            const QelFeature* copy = SelectFeature(pair.copy);
            const auto mainBefore = before.find(pair.main);
            const auto copyBefore = before.find(pair.copy);
            if (main == nullptr || copy == nullptr || mainBefore == before.end() ||
                copyBefore == before.end())
                continue;
            // A pair that was not one choice before the rules (a queue's stored settings) is left.
            if (SameOption(*copy, copyBefore->second, *main) != mainBefore->second) continue;
            if (SameOption(*copy, copy->index, *main) == main->index) continue;
            const bool copyMoved = copy->index != copyBefore->second;
            const QelFeature& from = copyMoved ? *copy : *main;
            const QelFeature& to = copyMoved ? *main : *copy;
            const int option = SameOption(from, from.index, to);
            if (option < 0) continue;
            pFeatures->setWithIndex(to.keyword, option, 1);
            moved = true;
        }
        if (!moved) return;
    }
}

std::vector<AskedOption> GivenChoices::givenByFiles(const std::vector<AskedOption>& chosen,
                                                    const std::map<std::string, int>& before) const
{
    std::vector<AskedOption> given;
    for (const auto& entry : fromFiles_) {
        const std::string& keyword = entry.first;
        const bool asked = std::any_of(chosen.begin(), chosen.end(),
                                       [&](const AskedOption& a) { return a.keyword == keyword; });
        const QelFeature* feature = SelectFeature(keyword);
        const auto held = before.find(keyword);
        if (asked || feature == nullptr || held == before.end()) continue;
        AskedOption judged = entry.second;
        judged.value = OptionNamed(*feature, held->second);
        given.push_back(judged);
    }
    return given;
}

}  // namespace kest::uikit
