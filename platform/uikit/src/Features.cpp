/*
 * Holds the print features with their chosen option, number or text, and keeps them in line with
 * the definition's constraints. load reads the document and puts it in place only if nothing
 * refuses it. A setting from code or from a widget then takes one path: the feature changes, its
 * widgets show it, and applyConstraints runs the rules until no selection moves. The free
 * functions give plugins the same operations through pFeatures. The rest deals with paper sizes,
 * where a length is a bare number that means something only together with its unit feature.
 */
#include <uikit/Features.h>

#include "GivenChoices.h"
#include "HostInternal.h"

#include <basekit/Utilities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <uikit/ComponentDirector.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/TypedTexts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using kest::uikit::Log;

namespace {

using kest::uikit::AttributeOf;
using kest::uikit::ChildElements;
using kest::uikit::ElementName;

// These two kinds show a number, which show and takeFromWidget translate to and from an option's
// keyword.
bool isNumericWidget(const GTKObject& widget)
{
    return widget.kind() == "SpinBox" || widget.kind() == "SliderBar";
}

// The number an option's keyword is ("-2"); false for a keyword that is not a number.
bool OptionNumber(const QelOption& option, float& number)
{
    const char* text = option.keyword.c_str();
    char* end = nullptr;
    number = std::strtof(text, &end);
    // The whole keyword has to be a number: "2x" and an empty keyword fail. strtof also reads
    // "inf" and "nan", which isfinite turns away.
    return end != text && *end == '\0' && std::isfinite(number);
}

// Empty text is not a number. The character is taken as unsigned because isdigit is undefined for
// negative values.
bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The tests as tokens: brackets, operands (a test by its place) and operators.
std::vector<QelTestToken> QelTestTokens(const std::vector<QelTest>& tests)
{
    // Tests A (one bracket opened, OR next), B (one closed) and C give ( A | B ) & C as tokens.
    // The operator of the last test is ignored, since nothing follows it.
    std::vector<QelTestToken> tokens;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        for (int n = 0; n < tests[i].open; ++n) tokens.push_back({'(', 0});
        tokens.push_back({'t', i});
        for (int n = 0; n < tests[i].close; ++n) tokens.push_back({')', 0});
        if (i + 1 < tests.size()) tokens.push_back({tests[i].orNext ? '|' : '&', 0});
    }
    return tokens;
}

// Reads the tokens by recursive descent with AND binding closer than OR: expression = term {OR
// term}, term = factor {AND factor}, factor = "(" expression ")" | test; `holds` says whether the
// test of a place holds.
template <typename Holds>
class TestReader {
  public:
    // Both arguments are kept by reference and have to live until run returns. The reading
    // position is not reset, so a reader serves for one run.
    TestReader(const std::vector<QelTestToken>& tokens, const Holds& holds)
        : tokens_(tokens), holds_(holds)
    {}
    // An expression that is malformed, or that leaves tokens unread, counts as one that does not
    // hold.
    bool run()
    {
        const bool value = expression();
        return value && !failed_ && at_ == tokens_.size();
    }

  private:
    bool next(char kind)
    {
        if (at_ < tokens_.size() && tokens_[at_].kind == kind) {
            ++at_;
            return true;
        }
        return false;
    }
    bool expression()
    {
        // In the loop the term is read before the value is looked at. With the operands the other
        // way round, a true value would skip the call and leave the term's tokens unread.
        bool value = term();
        while (next('|')) value = term() || value;
        return value;
    }
    bool term()
    {
        // The factor on the right is read first for the same reason: a false value must not keep
        // its tokens from being consumed.
        bool value = factor();
        while (next('&')) value = factor() && value;
        return value;
    }
    bool factor()
    {
        if (next('(')) {
            const bool value = expression();
            if (!next(')')) failed_ = true;
            return value;
        }
        // Neither a bracket nor a test stands here, as after an operator at the end of the list.
        if (at_ >= tokens_.size() || tokens_[at_].kind != 't') {
            failed_ = true;
            return false;
        }
        return holds_(tokens_[at_++].test);
    }

    const std::vector<QelTestToken>& tokens_;
    const Holds& holds_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

// Keywords come before numbers. With options "2" (value 1) and "4" (value 2), the text "2" finds
// the first by its keyword and "1" finds it by its value. -1 means no such option.
int QelFeature::optionIndex(const std::string& keywordOrDigits) const
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].keyword == keywordOrDigits) return static_cast<int>(i);
    }
    // At most eight digits are read, which keeps the number within the range of an int.
    if (allDigits(keywordOrDigits) && keywordOrDigits.size() < 9) {
        const int wanted = std::atoi(keywordOrDigits.c_str());
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].value == wanted) return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks only at the former keywords. An empty keyword matches nothing, so options without a former
// keyword are not taken for it.
int QelFeature::formerOptionIndex(const std::string& keyword) const
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!keyword.empty() && options[i].formerKeyword == keyword) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The constraint types by their names in a PrintDriver document.
constexpr std::pair<const char*, QelConstraint::Type> kTypes[] = {
    {"FORCE_SELECTION_UNI_DIR", QelConstraint::Type::ForceUniDir},
    {"DISABLE_ENABLE_SELECTION", QelConstraint::Type::DisableSelection},
    {"FORCE_SELECTION_AND_DISABLE", QelConstraint::Type::ForceAndDisable},
    {"DISABLE_ENABLE_FEATURE", QelConstraint::Type::DisableFeature}};

// A constraint as a line of text: "TYPE K=V & (K!=V | K=V) -> K=V ...".
std::string ConstraintText(const QelConstraint& constraint)
{
    std::string text;
    for (const auto& [name, type] : kTypes)
        if (type == constraint.type) text = name;
    for (std::size_t i = 0; i < constraint.tests.size(); ++i) {
        const QelTest& test = constraint.tests[i];
        if (i > 0) text += constraint.tests[i - 1].orNext ? " |" : " &";
        // The count is held at 0 or more, as a negative one would turn into a huge string length.
        text += " " + std::string(static_cast<std::size_t>(std::max(0, test.open)), '(') +
                test.keyword + (test.equal ? "=" : "!=") + test.value +
                std::string(static_cast<std::size_t>(std::max(0, test.close)), ')');
    }
    text += " ->";
    // A rule that disables a whole feature acts on no option, so its line gives the keyword alone.
    for (const auto& [keyword, value] : constraint.actions)
        text += " " + keyword +
                (constraint.type == QelConstraint::Type::DisableFeature ? "" : "=" + value);
    return text;
}

}  // namespace

// A test of an unknown feature is false, even when it asks for "not equal". An unknown option of a
// known feature is merely not the chosen one, so there "not equal" holds. No tests at all means
// that the rule does not hold.
bool EvaluateQelTests(const std::vector<QelTest>& tests,
                      const std::map<std::string, QelFeature>& features)
{
    if (tests.empty()) return false;
    const auto holds = [&](std::size_t i) {
        const QelTest& test = tests[i];
        const auto found = features.find(test.keyword);
        if (found == features.end()) return false;
        const int option = found->second.optionIndex(test.value);
        const bool equal = option >= 0 && option == found->second.index;
        return test.equal ? equal : !equal;
    };
    // The token list is a temporary that lives until the end of this statement, so the reader's
    // reference to it is good throughout run.
    return TestReader(QelTestTokens(tests), holds).run();
}

// The pointer leads into features_ and is good until load replaces the features; null means there
// is no such feature.
QelFeature* Features::find(const std::string& keyword)
{
    const auto found = features_.find(keyword);
    return found == features_.end() ? nullptr : &found->second;
}

void Features::applyDefault(QelFeature& feature)
{
    switch (feature.kind) {
        case QelFeature::Kind::Select:
            feature.index = std::max(0, feature.optionIndex(feature.defaultText));
            break;
        case QelFeature::Kind::Spin:
            feature.number = static_cast<float>(std::atof(feature.defaultText.c_str()));
            feature.index = static_cast<int>(feature.number);
            break;
        case QelFeature::Kind::Edit:
            feature.text = feature.defaultText;
            break;
        case QelFeature::Kind::None:
            break;
    }
}

// The pointer is good until the next load; null means that the document gave no entry for the
// keyword.
const QelPGMap* Features::pgMap(const std::string& keyword) const
{
    const auto found = pgMaps_.find(keyword);
    return found != pgMaps_.end() ? &found->second : nullptr;
}

// Everything is read into local containers and moved into the members at the end, so a refused
// document leaves the features in use as they were. The features come first because the maps and
// the constraints are checked against them.
bool Features::load(const char* text)
{
    if (text == nullptr) return false;
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        kest::uikit::ParseDocument(text, "features.xml"));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    std::string problem;
    std::map<std::string, QelFeature> features;
    std::vector<QelConstraint> constraints;
    if (root == nullptr || ElementName(root) != "PrintDriver") {
        problem = "not a PrintDriver document";
    }
    for (xmlNode* properties :
         problem.empty() ? ChildElements(root, "DocumentProperties") : std::vector<xmlNode*>{}) {
        for (xmlNode* list : ChildElements(properties, "QelFeatures")) {
            for (xmlNode* element : ChildElements(list, "Feature")) {
                QelFeature feature;
                feature.keyword = AttributeOf(element, "Keyword");
                feature.defaultText = AttributeOf(element, "Default");
                feature.lower =
                    static_cast<float>(std::atof(AttributeOf(element, "LowerLimit").c_str()));
                feature.upper =
                    static_cast<float>(std::atof(AttributeOf(element, "UpperLimit").c_str()));
                for (xmlNode* kind : ChildElements(element)) {
                    const std::string kindName = ElementName(kind);
                    feature.max = static_cast<float>(std::atof(AttributeOf(kind, "Max").c_str()));
                    if (kindName == "Select") {
                        feature.kind = QelFeature::Kind::Select;
                        for (xmlNode* option : ChildElements(kind, "Option")) {
                            feature.options.push_back(
                                {AttributeOf(option, "Keyword"),
                                 std::atoi(AttributeOf(option, "Value").c_str()),
                                 AttributeOf(option, "FormerKeyword")});
                        }
                    } else if (kindName == "Spin") {
                        feature.kind = QelFeature::Kind::Spin;
                    } else if (kindName == "Edit") {
                        feature.kind = QelFeature::Kind::Edit;
                    }
                }
                if (feature.keyword.empty() || features.count(feature.keyword) != 0) {
                    // The break leaves only the innermost loop, but problem stays set, so the
                    // later sections are skipped and the document is refused.
                    problem = "a feature without a keyword or declared twice: \"" +
                              feature.keyword + "\"";
                    break;
                }
                // The default is looked up among the options, so the child elements have to be
                // read first.
                applyDefault(feature);
                features.emplace(feature.keyword, std::move(feature));
            }
        }
    }
    // The printer's words and values of a feature's settings; an entry for no declared feature,
    // or given twice, is logged and left out (the document stays usable).
    std::map<std::string, QelPGMap> pgMaps;
    for (xmlNode* maps :
         problem.empty() ? ChildElements(root, "PGMaps") : std::vector<xmlNode*>{}) {
        for (xmlNode* element : ChildElements(maps, "PGFeature")) {
            const std::string keyword = AttributeOf(element, "Keyword");
            QelPGMap map;
            map.defaultOption = AttributeOf(element, "Default");
            for (xmlNode* option : ChildElements(element, "PGOption")) {
                map.options.push_back({AttributeOf(option, "Keyword"),
                                       std::atoi(AttributeOf(option, "Value").c_str())});
            }
            // emplace keeps the entry already there, so the first one given for a keyword stands.
            if (features.count(keyword) == 0 || !pgMaps.emplace(keyword, std::move(map)).second) {
                Log(3, "Features::load() - PGMaps entry \"" + keyword +
                           "\" names no feature or is given twice; left out");
            }
        }
    }
    for (xmlNode* list :
         problem.empty() ? ChildElements(root, "Constraints") : std::vector<xmlNode*>{}) {
        for (xmlNode* element : ChildElements(list, "Constraint")) {
            if (!problem.empty()) break;
            QelConstraint constraint;
            const std::string type = AttributeOf(element, "Type");
            bool known = false;
            for (const auto& [word, value] : kTypes) {
                if (type == word) {
                    constraint.type = value;
                    known = true;
                }
            }
            if (!known)
                problem = "constraint " + std::to_string(constraints.size()) +
                          " has the unknown type \"" + type + "\"";
            int depth = 0;
            for (xmlNode* test : ChildElements(element, "Test")) {
                QelTest parsed;
                parsed.keyword = AttributeOf(test, "Keyword");
                parsed.value = AttributeOf(test, "Value");
                parsed.equal = AttributeOf(test, "State") != "NotEqual";
                parsed.orNext = AttributeOf(test, "Operator") == "OR";
                const std::string open = AttributeOf(test, "OpenBr");
                parsed.open = static_cast<int>(std::count(open.begin(), open.end(), '('));
                const std::string close = AttributeOf(test, "CloseBr");
                parsed.close = static_cast<int>(std::count(close.begin(), close.end(), ')'));
                depth += parsed.open - parsed.close;
                // Leaving at once keeps depth below zero. If the reading went on, a closing
                // bracket in the first test and an opening one in the second would add up to 0 and
                // look paired.
                if (depth < 0) break;
                constraint.tests.push_back(parsed);
            }
            for (xmlNode* action : ChildElements(element, "Action")) {
                constraint.actions.emplace_back(AttributeOf(action, "Keyword"),
                                                AttributeOf(action, "Value"));
            }
            if (depth != 0) {
                problem =
                    "constraint " + std::to_string(constraints.size()) + " has unpaired brackets";
            }
            for (const QelTest& test : constraint.tests) {
                const auto found = features.find(test.keyword);
                // optionIndex reads keywords and numbers, so a test may name an option either way.
                if (found == features.end() || found->second.optionIndex(test.value) < 0) {
                    problem = "constraint " + std::to_string(constraints.size()) + " tests " +
                              test.keyword + " = " + test.value + ", which is not declared";
                }
            }
            for (const auto& [keyword, value] : constraint.actions) {
                const auto found = features.find(keyword);
                // A rule that disables a whole feature needs no option, so its value is not
                // checked.
                const bool needsOption = constraint.type != QelConstraint::Type::DisableFeature;
                if (found == features.end() ||
                    (needsOption && found->second.optionIndex(value) < 0)) {
                    problem = "constraint " + std::to_string(constraints.size()) + " acts on " +
                              keyword + " = " + value + ", which is not declared";
                }
            }
            if (constraint.tests.empty() || constraint.actions.empty()) {
                problem = "constraint " + std::to_string(constraints.size()) +
                          " lacks its tests or actions";
            }
            constraints.push_back(std::move(constraint));
        }
    }
    if (!problem.empty()) {
        Log(2, "QelGtkObject::parseQelGuiFile() - definition refused: " + problem);
        return false;
    }
    features_ = std::move(features);
    pgMaps_ = std::move(pgMaps);
    // The remembered widgets belong to the features by position. A new set with the same number of
    // features would pass showAll's size check, so the old entries are dropped here.
    shownAll_.clear();
    constraints_ = std::move(constraints);
    // One empty entry for each constraint. Empty means not looked at yet, which lets each one-way
    // selection act the first time the constraints run.
    testedChanges_.assign(constraints_.size(), {});
    // Has to follow the moves above, because it stores pointers into features_ and places for each
    // of constraints_.
    indexFeatures();
    showAll();
    return true;
}

// Several features may offer an option of the same name, and then several widgets bear it. The
// item standing in this feature's control is taken first, else the first item that stands in no
// feature's control. An item of another feature is passed over.
GTKObject* Features::itemOf(const QelFeature& feature, const std::string& option) const
{
    // The control an item stands in: itself or the nearest widget above it named after a feature
    // that has an option of the item's name (a list, a radio menu group's head).
    const auto controlOf = [&](const GTKObject& item) -> const QelFeature* {
        for (const GTKObject* at = &item; at != nullptr; at = at->parent()) {
            const auto found = features_.find(at->name());
            if (found == features_.end()) continue;
            const auto& options = found->second.options;
            if (std::any_of(options.begin(), options.end(),
                            [&](const QelOption& each) { return each.keyword == option; }))
                return &found->second;
        }
        return nullptr;
    };
    GTKObject* free = nullptr;
    for (GTKObject* item : director_->widgets(option)) {
        const QelFeature* control = controlOf(*item);
        if (control == &feature) return item;
        if (control == nullptr && free == nullptr) free = item;
    }
    return free;
}

// items has one place for each option, in the same order, and holds null where an option has no
// widget. show relies on that match.
Features::Shown Features::lookUpWidgets(const QelFeature& feature) const
{
    Shown shown;
    shown.widget = director_->widget(feature.keyword);
    for (const QelOption& option : feature.options) {
        shown.items.push_back(itemOf(feature, option.keyword));
    }
    return shown;
}

void Features::showAll()
{
    if (director_ == nullptr) return;
    // The pointers are looked up again only when the number of features or the director's names
    // have changed. The entries follow the order of features_, so the loop below can walk both in
    // step.
    if (shownAll_.size() != features_.size() || shownVersion_ != director_->namesVersion()) {
        shownAll_.clear();
        for (const auto& [keyword, feature] : features_) {
            shownAll_.push_back(lookUpWidgets(feature));
        }
        shownVersion_ = director_->namesVersion();
    }
    auto shown = shownAll_.begin();
    for (const auto& [keyword, feature] : features_) show(feature, *shown++);
}

// Looks up the widgets of this one feature afresh and leaves the remembered ones alone. Without a
// director nothing is shown, and the feature keeps its value all the same.
void Features::showInWidgets(const QelFeature& feature) const
{
    if (director_ == nullptr) return;
    show(feature, lookUpWidgets(feature));
}

namespace {

// A widget the constraints govern is usable as they allow: a start the definition gives it
// insensitive is theirs, so their first look takes it over (what the code sets stays the code's).
void HandOverToTheRules(GTKObject& widget)
{
    // The mark is cleared with the first take-over, so when code disables the widget later it is
    // not enabled again here.
    if (!widget.startsInsensitive) return;
    widget.sensitive = true;
    widget.startsInsensitive = false;
}

}  // namespace

void Features::show(const QelFeature& feature, const Shown& shown) const
{
    GTKObject* widget = shown.widget;
    if (widget != nullptr) {
        // A check box offers the option it is not on: it shows that option's lock too.
        const bool checkBox = widget->kind() == "CheckBox" &&
                              feature.kind == QelFeature::Kind::Select &&
                              feature.options.size() == 2;
        // Of two options the box offers the other one: on option 0 it offers 1, on option 1 it
        // offers 0. If a rule disables the offered one, the box cannot be switched.
        const int offered = feature.index == 0 ? 1 : 0;
        // While the constraints are off, no rule has spoken for the widget, and the insensitive
        // start of its definition stands.
        if (constraintsOn_ && (feature.governed || (checkBox && !feature.governedOptions.empty())))
            HandOverToTheRules(*widget);
        widget->lockedByConstraint =
            feature.locked || (checkBox && feature.lockedOptions.count(offered) != 0);
        switch (feature.kind) {
            case QelFeature::Kind::Select: {
                widget->value = feature.index;
                // A slider or spin box over a select feature shows the option's number.
                float number = 0.0f;
                if (isNumericWidget(*widget) && feature.index >= 0 &&
                    static_cast<std::size_t>(feature.index) < feature.options.size() &&
                    OptionNumber(feature.options[static_cast<std::size_t>(feature.index)],
                                 number)) {
                    widget->number = number;
                }
                break;
            }
            case QelFeature::Kind::Spin:
                widget->number = feature.number;
                break;
            case QelFeature::Kind::Edit:
                widget->text = feature.text;
                break;
            case QelFeature::Kind::None:
                break;
        }
    }
    for (std::size_t i = 0; i < feature.options.size() && i < shown.items.size(); ++i) {
        GTKObject* item = shown.items[i];
        // A menu group's head is named after the feature and its first option: it shows the
        // feature, not that option.
        if (item == nullptr || item == widget) continue;
        // An item holds 1 or 0 for chosen or not, whereas the feature's own widget holds the
        // index.
        item->value = static_cast<int>(i) == feature.index ? 1 : 0;
        if (constraintsOn_ && feature.governedOptions.count(static_cast<int>(i)) != 0) {
            HandOverToTheRules(*item);
        }
        item->lockedByConstraint = feature.lockedOptions.count(static_cast<int>(i)) != 0;
    }
    // A list's "changed" handler hears of each new option once the list and its items show it,
    // whether the user, code or the rules chose it.
    if (widget != nullptr && feature.kind == QelFeature::Kind::Select &&
        widget->changedHandler != nullptr && widget->announcedValue != widget->value) {
        // Noted before the handler runs. A handler that sets features and so leads back here finds
        // the option already announced and is not called for it again.
        widget->announcedValue = widget->value;
        widget->changedHandler();
    }
}

// The item of the chosen option answers if it has a callback of its own, else the widget named
// after the feature. If neither has one, nothing runs.
void Features::runCallback(const QelFeature& feature) const
{
    if (director_ == nullptr) return;
    GTKObject* widget = nullptr;
    if (feature.kind == QelFeature::Kind::Select && feature.index >= 0 &&
        static_cast<std::size_t>(feature.index) < feature.options.size()) {
        widget = itemOf(feature, feature.options[static_cast<std::size_t>(feature.index)].keyword);
        if (widget != nullptr && widget->callback == nullptr) widget = nullptr;
    }
    if (widget == nullptr) widget = director_->widget(feature.keyword);
    if (widget == nullptr || widget->callback == nullptr) return;
    const kest::uikit::CallbackScope scope(widget);
    widget->callback();
}

// Refuses an unknown feature, a negative index and, for a select feature, one past its options.
// The callback comes last, so it finds the widgets and the rules' selections already in place.
bool Features::setWithIndex(const std::string& keyword, int index, int mode)
{
    QelFeature* feature = find(keyword);
    if (feature == nullptr) {
        Log(2, "SetFeatureWithIndex() - no feature " + keyword);
        return false;
    }
    const bool select = feature->kind == QelFeature::Kind::Select;
    if (index < 0 || (select && static_cast<std::size_t>(index) >= feature->options.size())) {
        Log(2, "SetFeatureWithIndex() - " + keyword + " has no option " + std::to_string(index));
        return false;
    }
    // As a click on an item already chosen, setting the option a feature holds runs nothing.
    const bool changed = feature->index != index;
    // The previous option moves only on a real change; setting the same option twice would
    // otherwise lose the one held before.
    if (changed) feature->previousIndex = feature->index;
    feature->index = index;
    if (feature->kind == QelFeature::Kind::Spin) feature->number = static_cast<float>(index);
    showInWidgets(*feature);
    // The rules may put another option in place of the one just set, so the callback below can
    // find a different index from the one asked for.
    applyConstraints();
    // Mode 5 (the N-up buttons' setting) acts as mode 4.
    if ((mode == 4 || mode == 5) && changed) runCallback(*feature);
    return true;
}

// Takes a text or, when text is null, the number, and stores it as the feature's kind demands. A
// select feature turns either into an index and goes on through setWithIndex; the other kinds are
// stored here.
bool Features::setValue(const std::string& keyword, float number, const char* text, int mode)
{
    QelFeature* feature = find(keyword);
    if (feature == nullptr) return false;
    if (feature->kind == QelFeature::Kind::Select) {
        int index = -1;
        if (text != nullptr) {
            // Text that matches no option gives -1, which setWithIndex refuses.
            index = feature->optionIndex(text);
        } else if (!kest::TruncateToInt(number, index)) {
            return false;
        }
        return setWithIndex(keyword, index, mode);
    }
    GTKObject* entry = director_ != nullptr ? director_->widget(keyword) : nullptr;
    if (feature->kind == QelFeature::Kind::Edit) {
        // The maximum counts characters, as the feature's entry does. The doors refuse a longer
        // text; one stored before (a queue's settings) keeps its first characters, with a word.
        feature->text = text != nullptr ? text : "";
        // A maximum below 1 means that there is no limit.
        const auto longest = feature->max >= 1.0f ? static_cast<std::size_t>(feature->max) : 0;
        if (longest > 0 && kest::uikit::CharacterCount(feature->text) > longest) {
            feature->text = kest::uikit::WithinCharacters(feature->text, longest);
            Log(3, "Features::setValue() - " + keyword + " cut to its " + std::to_string(longest) +
                       " characters");
        }
    } else if (feature->kind == QelFeature::Kind::None && entry != nullptr &&
               entry->kind() == "TextEntry") {
        // A feature without a value of its own is the text its entry holds.
        entry->text = text != nullptr ? text : "";
    } else {
        // A number beyond what the feature's whole part can hold (or none, as "nan") is refused:
        // the feature keeps its value.
        const float value = text != nullptr ? static_cast<float>(std::atof(text)) : number;
        int whole = 0;
        if (!kest::TruncateToInt(value, whole)) return false;
        feature->number = value;
        feature->index = whole;
    }
    showInWidgets(*feature);
    applyConstraints();
    // For texts and numbers only mode 4 runs the callback, and it does so even if the value is the
    // same as before. Mode 5 counts only for select features.
    if (mode == 4) runCallback(*feature);
    return true;
}

// Turns the names in the constraints into positions, so that the passes of applyConstraints need
// no search by keyword. places_[i] belongs to constraints_[i]; inside it, tested and testOptions
// follow the tests, targets and options follow the actions.
void Features::indexFeatures()
{
    ordered_.clear();
    std::map<std::string, std::size_t> placeOf;
    for (auto& [keyword, feature] : features_) {
        placeOf.emplace(keyword, ordered_.size());
        ordered_.push_back(&feature);
    }
    // No feature counts as seen yet, so the next run of the constraints notes a change for each of
    // them.
    changes_.assign(ordered_.size(), {});
    // Every feature a constraint names is declared: load refuses a definition otherwise.
    places_.clear();
    for (const QelConstraint& constraint : constraints_) {
        Places& places = places_.emplace_back();
        for (const QelTest& test : constraint.tests) {
            places.tested.push_back(placeOf.at(test.keyword));
            places.testOptions.push_back(ordered_[places.tested.back()]->optionIndex(test.value));
        }
        places.tokens = QelTestTokens(constraint.tests);
        for (const auto& [keyword, value] : constraint.actions) {
            places.targets.push_back(placeOf.at(keyword));
            QelFeature& target = *ordered_[places.targets.back()];
            places.options.push_back(target.optionIndex(value));
            // What a rule could lock is recorded here, whether or not its tests hold now; show
            // uses it to take over insensitive starts. A one-way selection locks nothing and so
            // governs nothing.
            if (constraint.type == QelConstraint::Type::DisableSelection) {
                target.governedOptions.insert(places.options.back());
            } else if (constraint.type != QelConstraint::Type::ForceUniDir) {
                target.governed = true;
            }
        }
    }
}

// The count lets each one-way selection see for itself whether something changed since its last
// look. Two noted moves that end on the old option still raise it by 2, which a comparison of
// indexes would miss.
void Features::noteChange(std::size_t place, int index)
{
    Change& change = changes_[place];
    change.index = index;
    change.seen = true;
    ++change.count;
}

// Repeats passes over all the constraints until one of them changes no selection, then shows the
// result. False means that the rules never settled. True also covers the case where nothing was
// run.
bool Features::applyConstraints()
{
    // showAll below may run a list's changed handler, which may set a feature and arrive here
    // again. applying_ ends such a call at once, so a run is not disturbed from within.
    if (!constraintsOn_ || applying_ || held_) return true;
    applying_ = true;
    // Each pass starts from no locks and applies every constraint that holds; the pass that
    // changes no selection ends the run. More passes than constraints is a loop.
    // What changed since the constraints last ran.
    for (std::size_t place = 0; place < ordered_.size(); ++place) {
        // Code and widgets set an index without noting it; the difference from the last index seen
        // reveals it here.
        const Change& known = changes_[place];
        const int index = ordered_[place]->index;
        if (!known.seen || known.index != index) noteChange(place, index);
    }
    // With 3 constraints there are at most 5 passes. A chain in which each rule sets off one that
    // stands before it takes a pass for each rule, and one more that changes nothing.
    const std::size_t limit = constraints_.size() + 2;
    std::vector<std::string> changes;
    // The features a rule selects and locks in the pass, and those taken off a disabled option.
    std::vector<char> forced(ordered_.size());
    std::vector<std::size_t> moved;
    bool settled = false;
    for (std::size_t pass = 0; pass < limit && !settled; ++pass) {
        settled = true;
        changes.clear();
        for (QelFeature* feature : ordered_) {
            // Locks are built anew in every pass, so those of a rule that has stopped holding
            // disappear.
            feature->locked = false;
            feature->lockedOptions.clear();
        }
        std::fill(forced.begin(), forced.end(), 0);
        for (std::size_t i = 0; i < constraints_.size(); ++i) {
            const QelConstraint& constraint = constraints_[i];
            const Places& places = places_[i];
            // A one-way selection answers a change of what it tests (or its first look): a
            // choice the user then makes of the selected feature stays.
            if (constraint.type == QelConstraint::Type::ForceUniDir) {
                std::vector<unsigned>& looked = testedChanges_[i];
                // An empty record means a first look, or one that judgeGivenByTheRules cleared;
                // both count as a change.
                bool changed = looked.empty() || looked.size() != places.tested.size();
                looked.resize(places.tested.size());
                for (std::size_t t = 0; t < places.tested.size(); ++t) {
                    const unsigned count = changes_[places.tested[t]].count;
                    changed = changed || looked[t] != count;
                    // Stored for every tested feature, with no early way out and before the tests
                    // are read. Otherwise a change already seen would be answered a second time in
                    // a later pass.
                    looked[t] = count;
                }
                if (!changed) continue;
            }
            // As EvaluateQelTests, over the places and options found when the definition was read.
            const auto holds = [&](std::size_t t) {
                const int option = places.testOptions[t];
                const bool equal = option >= 0 && option == ordered_[places.tested[t]]->index;
                return constraint.tests[t].equal ? equal : !equal;
            };
            if (constraint.tests.empty() || !TestReader(places.tokens, holds).run()) continue;
            // A selection takes effect at once, so the constraints further down the list already
            // read it in the same pass. Their order in the document therefore matters.
            for (std::size_t a = 0; a < constraint.actions.size(); ++a) {
                const auto& [keyword, value] = constraint.actions[a];
                QelFeature& target = *ordered_[places.targets[a]];
                const int option = places.options[a];
                switch (constraint.type) {
                    case QelConstraint::Type::DisableSelection:
                        target.lockedOptions.insert(option);
                        break;
                    case QelConstraint::Type::DisableFeature:
                        target.locked = true;
                        break;
                    case QelConstraint::Type::ForceAndDisable:
                        // This type is a one-way selection with a lock on top, hence the step into
                        // the next case. The mark in forced keeps the selected option from giving
                        // way below.
                        target.locked = true;
                        forced[places.targets[a]] = 1;
                        [[fallthrough]];
                    case QelConstraint::Type::ForceUniDir:
                        if (target.index != option) {
                            target.index = option;
                            noteChange(places.targets[a], option);
                            // Constraints that were read earlier in this pass may now come out
                            // differently, so another pass is needed.
                            settled = false;
                            changes.push_back("constraint " + std::to_string(i) + " set " +
                                              keyword + " to " + value);
                        }
                        break;
                }
            }
        }
        // Once the selections have settled, a choice the rules disable gives way (a choice the
        // user made before the rule's condition was set): the window never holds what its rules
        // refuse. One they also select and lock stays, as the rules contradict each other.
        if (!settled) continue;
        for (std::size_t place = 0; place < ordered_.size(); ++place) {
            const QelFeature& feature = *ordered_[place];
            if (feature.kind != QelFeature::Kind::Select || forced[place] != 0 ||
                feature.lockedOptions.count(feature.index) == 0)
                continue;
            const std::string was =
                feature.keyword + "=" + kest::uikit::OptionNamed(feature, feature.index);
            // When every option is disabled there is nothing to change to. The choice stays and
            // settled is left true, so the run can end.
            if (!giveWay(place, moved)) continue;
            settled = false;
            changes.push_back(was + " disabled, " +
                              kest::uikit::OptionNamed(feature, feature.index) + " in its place");
        }
    }
    showAll();
    // Cleared after the widgets are shown but before the callbacks at the end, so that a feature
    // set by one of those runs the constraints again.
    applying_ = false;
    if (!settled) {
        // An unsettled run recorded at least one change in its last pass, because each place that
        // clears settled also adds to changes. So dump is not empty, and substr(1) can drop its
        // leading semicolon.
        std::string dump;
        for (const std::string& change : changes) dump += "; " + change;
        Log(2,
            "InitializeConstraints() - the constraints do not settle (a loop):" + dump.substr(1));
        return false;
    }
    // The contradictions of the settled set, each logged once while it lasts.
    std::set<std::pair<std::size_t, int>> contradictions;
    for (std::size_t place = 0; place < ordered_.size(); ++place) {
        const QelFeature& feature = *ordered_[place];
        if (forced[place] == 0 || feature.lockedOptions.count(feature.index) == 0) continue;
        contradictions.emplace(place, feature.index);
        if (contradictions_.count({place, feature.index}) != 0) continue;
        Log(2, "InitializeConstraints() - " + feature.keyword + "=" +
                   kest::uikit::OptionNamed(feature, feature.index) +
                   " is selected and disabled by the model's rules at once (" +
                   ruleAgainst(feature.keyword, feature.index) + ")");
    }
    // Replaced as a whole, so a contradiction that goes away and comes back later is logged again.
    contradictions_ = std::move(contradictions);
    // A choice that gave way is shown where the plugin writes it (a summary, a menu's face) as a
    // click on its new option would show it, once the window is the user's.
    if (pDriverGlobals != nullptr && pDriverGlobals->getUIInitializedFlag()) {
        // A feature may have given way in more than one pass; sorting and removing repeats leaves
        // it one callback.
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        for (std::size_t place : moved) runCallback(*ordered_[place]);
    }
    return true;
}

// The default is preferred, then the first option that is not locked. With default 1 and options 0
// and 1 locked out of three, the answer is 2. If all of them are locked it is -1.
int Features::allowedInstead(const QelFeature& feature)
{
    const int byDefault = std::max(0, feature.optionIndex(feature.defaultText));
    if (feature.lockedOptions.count(byDefault) == 0) return byDefault;
    for (std::size_t i = 0; i < feature.options.size(); ++i)
        if (feature.lockedOptions.count(static_cast<int>(i)) == 0) return static_cast<int>(i);
    return -1;
}

// Moves a feature off an option the rules disable and reports whether it did. Each move is noted
// as a change, so that the one-way selections that test the feature look again, and its place is
// added to moved for the callbacks.
bool Features::giveWay(std::size_t place, std::vector<std::size_t>& moved)
{
    QelFeature& feature = *ordered_[place];
    const int was = feature.index;
    const int instead = allowedInstead(feature);
    if (instead < 0 || instead == was) return false;
    const std::string rule = ruleAgainst(feature.keyword, was);
    feature.index = instead;
    noteChange(place, instead);
    // Remembers the option that was taken away, for displaced to answer from.
    displaced_[feature.keyword].insert(was);
    moved.push_back(place);
    Log(3, "InitializeConstraints() - " + feature.keyword + "=" +
               kest::uikit::OptionNamed(feature, was) + " changed to " +
               kest::uikit::OptionNamed(feature, instead) + ": the model's rules disable it (" +
               rule + ")");
    // The window's copy of the choice (or the feature it copies) that held the same option takes
    // the same one, as the advanced paper dialog's OK keeps them one choice.
    for (const auto& [main, copy] : kest::uikit::WindowCopies(false)) {
        const std::string* other = main == feature.keyword   ? &copy
                                   : copy == feature.keyword ? &main
                                                             : nullptr;
        // The partner follows only if it held the same choice as this feature did; a choice that
        // already differed is left alone.
        QelFeature* partner = other != nullptr ? find(*other) : nullptr;
        if (partner == nullptr || partner->index != kest::uikit::SameOption(feature, was, *partner))
            continue;
        const int follows = kest::uikit::SameOption(feature, instead, *partner);
        // The partner keeps its choice if it has no such option, is on it already, or has it
        // locked by the rules.
        if (follows < 0 || follows == partner->index || partner->lockedOptions.count(follows) != 0)
            continue;
        // noteChange and moved work with places in ordered_, so the partner's pointer is turned
        // into its place.
        const auto at = std::find(ordered_.begin(), ordered_.end(), partner);
        if (at == ordered_.end()) continue;
        const std::size_t partnerPlace = static_cast<std::size_t>(at - ordered_.begin());
        displaced_[partner->keyword].insert(partner->index);
        Log(3, "InitializeConstraints() - " + partner->keyword + "=" +
                   kest::uikit::OptionNamed(*partner, partner->index) + " changed to " +
                   kest::uikit::OptionNamed(*partner, follows) + " with " + feature.keyword +
                   ", one choice in the window");
        partner->index = follows;
        noteChange(partnerPlace, follows);
        moved.push_back(partnerPlace);
    }
    return true;
}

// Tells whether the rules have moved this feature off the given option, even if it is no longer
// near it now.
bool Features::displaced(const std::string& keyword, int option) const
{
    const auto found = displaced_.find(keyword);
    return found != displaced_.end() && found->second.count(option) != 0;
}

// Lets the rules have the last word on the features in given. One-way selections act only after a
// change, so the record of each one that selects such a feature is cleared and it looks afresh in
// the run that follows.
bool Features::judgeGivenByTheRules(const std::set<std::string>& given)
{
    for (std::size_t i = 0; i < constraints_.size() && i < testedChanges_.size(); ++i) {
        const QelConstraint& constraint = constraints_[i];
        if (constraint.type != QelConstraint::Type::ForceUniDir) continue;
        const bool selectsGiven =
            std::any_of(constraint.actions.begin(), constraint.actions.end(),
                        [&](const auto& action) { return given.count(action.first) != 0; });
        if (selectsGiven) testedChanges_[i].clear();
    }
    return applyConstraints();
}

// Gives the text of the first constraint that speaks against the option, or an empty text. The
// option is put in place only while the tests are read and the held one is restored before the
// return; nothing is shown in between.
std::string Features::ruleAgainst(const std::string& keyword, int index)
{
    QelFeature* feature = find(keyword);
    if (feature == nullptr) return "";
    // The rules as they read with the option chosen: a one-way selection that put another option
    // in its place no longer holds once it has.
    const int held = feature->index;
    feature->index = index;
    std::string rule;
    for (const QelConstraint& constraint : constraints_) {
        if (!rule.empty() || !EvaluateQelTests(constraint.tests, features_)) continue;
        for (const auto& [target, value] : constraint.actions) {
            if (target != keyword) continue;
            // A rule that disables the feature speaks against every option. One that disables a
            // selection does so only if it names this option, and one that forces a selection does
            // so if it names a different one.
            const int option = feature->optionIndex(value);
            const bool against =
                constraint.type == QelConstraint::Type::DisableFeature ||
                (constraint.type == QelConstraint::Type::DisableSelection ? option == index
                                                                          : option != index);
            if (against) rule = ConstraintText(constraint);
        }
    }
    feature->index = held;
    return rule;
}

// Keeps full copies of the listed features under the text of the list itself, so restore has to be
// given the very same text. Saving a list again replaces its copies, and names of no feature are
// left out.
void Features::save(const std::string& list)
{
    auto& remembered = saved_[list];
    remembered.clear();
    for (const std::string& keyword : kest::uikit::ListNames(list)) {
        QelFeature* feature = find(keyword);
        if (feature == nullptr) continue;
        QelFeature& copy = remembered[keyword] = *feature;
        // A feature without a value of its own is the text its entry holds: that is remembered.
        if (const GTKObject* entry = textEntryOf(*feature)) copy.text = entry->text;
    }
}

// Null unless the feature has no value of its own and a text entry bears its name. save and
// restore treat the text of that entry as the feature's value.
GTKObject* Features::textEntryOf(const QelFeature& feature) const
{
    if (feature.kind != QelFeature::Kind::None || director_ == nullptr) return nullptr;
    GTKObject* entry = director_->widget(feature.keyword);
    return entry != nullptr && entry->kind() == "TextEntry" ? entry : nullptr;
}

// Goes back to the copies kept for the list or, if it was not saved, to the values in start_. If
// neither holds any of the names, nothing is touched and the constraints do not run.
void Features::restore(const std::string& list)
{
    std::map<std::string, QelFeature> atStart;
    const auto found = saved_.find(list);
    if (found == saved_.end()) {
        for (const std::string& keyword : kest::uikit::ListNames(list)) {
            const auto held = start_.find(keyword);
            if (held != start_.end()) atStart.insert(*held);
        }
        if (atStart.empty()) return;
    }
    for (const auto& [keyword, copy] : found != saved_.end() ? found->second : atStart) {
        QelFeature* feature = find(keyword);
        if (feature == nullptr) continue;
        if (feature->index != copy.index) feature->previousIndex = feature->index;
        feature->index = copy.index;
        feature->number = copy.number;
        feature->text = copy.text;
        // Only the copies made by save are known to carry the entry's text, so with those from
        // start_ the entry keeps what it shows.
        if (GTKObject* entry = textEntryOf(*feature); entry != nullptr && found != saved_.end())
            entry->text = copy.text;
        showInWidgets(*feature);
    }
    // Run once after the whole list is back, so the rules judge the complete set and not a mixture
    // of old and restored values.
    applyConstraints();
}

// Works in three steps: all the listed features take their defaults, the constraints run over the
// result, then the callbacks of the changed features follow. A callback that looks at another
// listed feature thus finds no old value there.
void Features::setDefaults(const std::string& list)
{
    std::vector<const QelFeature*> changed;
    for (const std::string& keyword : kest::uikit::ListNames(list)) {
        if (QelFeature* feature = find(keyword)) {
            const int before = feature->index;
            const float number = feature->number;
            const std::string text = feature->text;
            applyDefault(*feature);
            if (feature->index != before) feature->previousIndex = before;
            if (feature->index != before || feature->number != number || feature->text != text) {
                // A list may name a feature twice; it is entered once so that its callback runs
                // once.
                if (std::find(changed.begin(), changed.end(), feature) == changed.end())
                    changed.push_back(feature);
            }
            showInWidgets(*feature);
        }
    }
    // The custom sizes' defaults are in the default unit: a unit's callback run below has
    // nothing left to convert.
    if (const QelFeature* units = find("PaperUnits");
        units != nullptr && std::find(changed.begin(), changed.end(), units) != changed.end())
        sizeUnits_ = units->index;
    applyConstraints();
    // Nothing but a feature's callback shows it where the plugin writes it (a menu's face, a
    // summary): each feature the defaults changed runs it once, after all of them hold their
    // defaults, as a user's choice of that option would.
    for (const QelFeature* feature : changed) runCallback(*feature);
}

// The reverse of show: the widget's state goes into its feature. The widget is named after the
// feature or after one of its options. False means that it belongs to no feature or that its value
// cannot be used.
bool Features::takeFromWidget(GTKObject& widget)
{
    QelFeature* feature = find(widget.name());
    if (feature == nullptr) {
        // An item of a feature's options: the option of that name is chosen when it is set.
        for (auto& [keyword, candidate] : features_) {
            const int option = candidate.optionIndex(widget.name());
            if (option >= 0) {
                // An item being switched off makes no choice. The new option comes from the item
                // that is switched on.
                if (widget.value == 0) return true;
                if (candidate.index != option) candidate.previousIndex = candidate.index;
                candidate.index = option;
                showInWidgets(candidate);
                applyConstraints();
                return true;
            }
        }
        return false;
    }
    switch (feature->kind) {
        case QelFeature::Kind::Select: {
            // A slider or spin box chooses the option whose keyword is the number it shows (the
            // nearest one, as a slider snaps to its steps); other widgets choose by place.
            int index = widget.value;
            if (isNumericWidget(widget)) {
                index = -1;
                float best = 0.0f;
                for (std::size_t i = 0; i < feature->options.size(); ++i) {
                    float number = 0.0f;
                    if (!OptionNumber(feature->options[i], number)) continue;
                    // With options "-2", "0" and "2" and a slider at 0.8, the distances are 2.8,
                    // 0.8 and 1.2, so "0" is chosen. At exactly 1 the comparison keeps the earlier
                    // option, again "0". Keywords that are not numbers are skipped.
                    const float distance = std::fabs(number - widget.number);
                    if (index < 0 || distance < best) {
                        index = static_cast<int>(i);
                        best = distance;
                    }
                }
            }
            if (index < 0 || static_cast<std::size_t>(index) >= feature->options.size()) {
                return false;
            }
            if (feature->index != index) feature->previousIndex = feature->index;
            feature->index = index;
            break;
        }
        case QelFeature::Kind::Spin: {
            int whole = 0;
            // Checked before anything is stored, so a number that is refused leaves the feature
            // unchanged.
            if (!kest::TruncateToInt(widget.number, whole)) return false;
            feature->number = widget.number;
            feature->index = whole;
            break;
        }
        case QelFeature::Kind::Edit:
            feature->text = widget.text;
            break;
        case QelFeature::Kind::None:
            // The widget itself holds the value of such a feature, so there is nothing to copy.
            return true;
    }
    // Shown back although the value came from the widget: a slider left at 0.8 jumps to the number
    // of the option it chose, and the other items of the feature follow.
    showInWidgets(*feature);
    applyConstraints();
    return true;
}

// The free functions the plugins call, over the host's features.

namespace {

// The common guard of the functions below: null before the features exist, for a null keyword and
// for an unknown one.
QelFeature* featureNamed(const char* keyword)
{
    if (pFeatures == nullptr || keyword == nullptr) return nullptr;
    return pFeatures->find(keyword);
}

}  // namespace

// The result is the chosen option's own value, not its place. For an option of value 5 at place 1
// it returns 5 and writes 1 to index. An unknown feature gives -1 and leaves index untouched.
float GetFeatureOptValue(const char* keyword, int* index)
{
    const QelFeature* feature = featureNamed(keyword);
    if (feature == nullptr) return -1.0f;
    if (index != nullptr) *index = feature->index;
    switch (feature->kind) {
        case QelFeature::Kind::Select:
            return feature->index >= 0 &&
                           static_cast<std::size_t>(feature->index) < feature->options.size()
                       ? static_cast<float>(
                             feature->options[static_cast<std::size_t>(feature->index)].value)
                       : -1.0f;
        case QelFeature::Kind::Spin:
            return feature->number;
        default:
            return static_cast<float>(feature->index);
    }
}

// option is written only when the result is true.
bool GetFeatureOptStr(const char* keyword, std::string& option)
{
    const QelFeature* feature = featureNamed(keyword);
    if (feature == nullptr) return false;
    if (feature->kind == QelFeature::Kind::Select) {
        return GetOptionFromIndex(keyword, feature->index, option);
    }
    if (feature->kind == QelFeature::Kind::None) {
        // The text of the entry that shows it; none without such an entry.
        const GTKObject* entry = GetWidgetByName(keyword);
        if (entry == nullptr || entry->kind() != "TextEntry") return false;
        option = entry->text;
        return true;
    }
    // to_string writes six decimals, so the number 8.5 becomes "8.500000".
    option =
        feature->kind == QelFeature::Kind::Edit ? feature->text : std::to_string(feature->number);
    return true;
}

// Features without options fail the range test, and option keeps its text in that case.
bool GetOptionFromIndex(const char* keyword, int index, std::string& option)
{
    const QelFeature* feature = featureNamed(keyword);
    if (feature == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= feature->options.size()) {
        return false;
    }
    option = feature->options[static_cast<std::size_t>(index)].keyword;
    return true;
}

bool SetFeatureWithIndex(const char* keyword, int index, int mode, int)
{
    if (pFeatures == nullptr || keyword == nullptr) return false;
    return pFeatures->setWithIndex(keyword, index, mode);
}

bool SetFeatureOptValue(const char* keyword, const char* value, int mode)
{
    if (pFeatures == nullptr || keyword == nullptr) return false;
    // The number 0 counts only if value is null: a select feature then takes its first option and
    // a spin feature 0. Otherwise the text decides.
    return pFeatures->setValue(keyword, 0.0f, value, mode);
}

void SaveFeaturesWithCurrentValue(const char* list)
{
    if (pFeatures != nullptr && list != nullptr) pFeatures->save(list);
}

void RestoreFeaturesWithCurrentValue(const char* list)
{
    if (pFeatures != nullptr && list != nullptr) pFeatures->restore(list);
}

void SetFeaturesWithDefaultValue(const char* list)
{
    if (pFeatures != nullptr && list != nullptr) pFeatures->setDefaults(list);
}

// The flag is a mark of its own for the plugins. Neither show nor the constraints read it, so
// setting it does not unlock a widget.
void SetEnableFlag(const char* keyword)
{
    if (QelFeature* feature = featureNamed(keyword)) feature->enableFlag = true;
}

void ClearEnableFlag(const char* keyword)
{
    if (QelFeature* feature = featureNamed(keyword)) feature->enableFlag = false;
}

bool FeatureEnabled(const char* keyword)
{
    const QelFeature* feature = featureNamed(keyword);
    return feature != nullptr && feature->enableFlag;
}

// Either pointer may be null if that answer is not wanted. The previous option is recorded for
// settings by code, widgets, restores and defaults; a selection that the rules make changes only
// the current one.
bool GetPreviousCurrentOption(const char* keyword, int* previous, int* current)
{
    const QelFeature* feature = featureNamed(keyword);
    if (feature == nullptr) return false;
    if (previous != nullptr) *previous = feature->previousIndex;
    if (current != nullptr) *current = feature->index;
    return true;
}

namespace {

// Copies the options of the `from` list's features into the `to` list's, place by place.
bool CopyPaperSelection(const char* toList, const char* fromList)
{
    if (pFeatures == nullptr || toList == nullptr || fromList == nullptr) return false;
    const std::vector<std::string> to = kest::uikit::ListNames(toList);
    const std::vector<std::string> from = kest::uikit::ListNames(fromList);
    // The lists are matched by position, so with different lengths nothing is copied at all.
    if (to.size() != from.size()) {
        Log(2, std::string("QelPaperSelection - lists of different lengths: ") + toList + " " +
                   fromList);
        return false;
    }
    bool all = true;
    for (std::size_t i = 0; i < to.size(); ++i) {
        const QelFeature* source = pFeatures->find(from[i]);
        // The setting stands before "&& all", so one failed pair makes the result false but does
        // not stop the pairs after it. Mode 1 runs no callback for the copied features.
        all = source != nullptr && pFeatures->setWithIndex(to[i], source->index, 1) && all;
    }
    return all;
}

}  // namespace

// Copies from the store into the advanced list. The helper takes the destination first, hence the
// order of its arguments.
bool ReadFromQelPaperSelection(const char* advancedList, const char* storeList)
{
    return CopyPaperSelection(advancedList, storeList);
}

// The opposite direction, from the advanced list into the store, with the parameters in the same
// order as above.
bool WriteToQelPaperSelection(const char* advancedList, const char* storeList)
{
    return CopyPaperSelection(storeList, advancedList);
}

bool InitializeConstraints()
{
    if (pFeatures == nullptr) return false;
    // Has to come first, because applyConstraints returns at once while the constraints are off.
    pFeatures->enableConstraints();
    return pFeatures->applyConstraints();
}

// Gives the custom size in whole points, and false unless the last paper option is chosen, which
// stands for the custom size. The numbers come from the features as they are now, not from the
// size kept in custom_.
bool Features::CheckCustomPaperSize(int& width, int& height)
{
    // A model without the stored paper store chooses its paper (and the custom size) in the
    // advanced paper size itself.
    const QelFeature* size = find("QelPaperSize");
    if (size == nullptr) size = find("AdvPaperSize");
    if (size == nullptr || size->options.empty() ||
        size->index != static_cast<int>(size->options.size()) - 1) {
        return false;
    }
    const QelFeature* w = find("CustomPaperWidth");
    const QelFeature* h = find("CustomPaperHeight");
    if (w == nullptr || h == nullptr) return false;
    const QelFeature* units = find("PaperUnits");
    // Option 1 of PaperUnits is millimetres, and 210 mm becomes 595 points. Any other option, or a
    // model without the unit feature, counts as inches, and 8.5 becomes 612.
    const float perUnit = units != nullptr && units->index == 1 ? 72.0f / 25.4f : 72.0f;
    width = static_cast<int>(std::lround(w->number * perUnit));
    height = static_cast<int>(std::lround(h->number * perUnit));
    return width > 0 && height > 0;
}

// The first sheet in the table that fits the name decides, so the order of the entries matters
// where one name ends like another.
bool Features::GetPaperSizeByPoints(const std::string& optionText, int& width, int& height)
{
    struct Sheet {
        const char* name;
        int width;
        int height;
    };
    // The sheets of the older paper size options, in whole points.
    static constexpr Sheet kSheets[] = {
        {"Letter", 612, 792},      {"Legal", 612, 1008},     {"Indexcard", 216, 360},
        {"IndexCard", 216, 360},   {"Statement", 396, 612},  {"Executive", 522, 756},
        {"Folio", 612, 936},       {"USFolio", 612, 936},    {"Oficio", 612, 972},
        {"Ledger", 792, 1224},     {"Tabloid", 792, 1224},   {"A3", 842, 1191},
        {"A4", 595, 842},          {"A5", 420, 595},         {"A6", 297, 420},
        {"ISOB5", 499, 709},       {"B4", 729, 1032},        {"B5", 516, 729},
        {"B6", 363, 516},          {"Com10Env", 297, 684},   {"B5Env", 499, 708},
        {"C5Env", 459, 649},       {"C6Env", 323, 459},      {"DLEnv", 312, 624},
        {"MonarchEnv", 279, 540},  {"6x9Env", 432, 648},     {"A7Env", 378, 522},
        {"55Env", 315, 414},       {"675Env", 261, 468},     {"Choukei3Guo", 340, 666},
        {"Choukei4Guo", 255, 581}, {"USPostcard", 252, 396},
    };
    // The option's name is "Adv", "TargetAdv" or "Target" and the sheet's; a text that is the
    // tail of such a name (cut within its prefix) names the sheet too.
    const auto names = [&optionText](const std::string& sheet) {
        // The cut may reach into the prefix but not into the sheet's own name. Without this test
        // "B5" would pass as the tail of "ISOB5", which stands earlier in the table, and get the
        // wrong size.
        if (optionText.size() < sheet.size()) return false;
        for (const char* prefix : {"TargetAdv", "Adv", "Target", ""}) {
            const std::string full = prefix + sheet;
            if (full.size() >= optionText.size() &&
                full.compare(full.size() - optionText.size(), optionText.size(), optionText) == 0)
                return true;
        }
        return false;
    };
    for (const Sheet& sheet : kSheets) {
        if (names(sheet.name)) {
            width = sheet.width;
            height = sheet.height;
            return true;
        }
    }
    // An unknown name still yields the Letter size, with false to tell that it was not found.
    width = 612;
    height = 792;
    return false;
}

namespace kest::uikit {

// Ties each unit feature to the lengths it governs, with how many of its second unit make an inch:
// 25.4 for millimetres, 2.54 for centimetres. The list is built once and lasts, so pointers to its
// entries can be handed out.
const std::vector<LengthUnit>& LengthUnits()
{
    static const std::vector<LengthUnit> units = {
        {"PaperUnits",
         {"CustomPaperWidth", "CustomPaperHeight"},
         25.4,
         {"inches", "millimetres"},
         true},
        {"MarginUnits",
         {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"},
         2.54,
         {"inches", "centimetres"},
         false},
        {"TabMarginUnits", {"CustomTabMargin"}, 25.4, {"inches", "millimetres"}, false},
    };
    return units;
}

// Null means that the keyword is not a length with a unit. The pointer leads into the lasting list
// above.
const LengthUnit* LengthUnitOf(const std::string& keyword)
{
    for (const LengthUnit& unit : LengthUnits()) {
        for (const char* length : unit.lengths)
            if (keyword == length) return &unit;
    }
    return nullptr;
}

// The limits of the paper frame's spin boxes are taken as points in any case; other lengths need
// the attribute LimitsInPoints set to "true" in the definition.
bool LimitsInPoints(const LengthUnit& unit, const GTKObject& spinBox)
{
    return spinBox.kind() == "SpinBox" &&
           (unit.frame || Lower(spinBox.attribute("LimitsInPoints")) == "true");
}

}  // namespace kest::uikit

float Features::GetCurrentPoints(const char* keyword, int units)
{
    const QelFeature* feature = keyword != nullptr ? find(keyword) : nullptr;
    if (feature == nullptr) return 0.0f;
    return feature->number * (units == 1 ? 72.0f / 2.54f : 72.0f);
}

namespace {

// Serves both as the list of names and as the key under which save keeps their values.
constexpr const char* kCustomSizeList = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,";
constexpr double kMillimetresPerInch = 25.4;

// Rounds to the nearest hundredth: 8.6665 becomes 8.67.
float TwoDecimals(double value)
{
    return static_cast<float>(std::round(value * 100.0) / 100.0);
}

}  // namespace

// A size that was kept is preferred to what the features hold now. Without one, the features are
// read into custom_ but customSaved_ stays false, so the next call reads them again.
bool Features::GetCustomPaperInfo(float& width, float& height, std::string& units)
{
    const QelFeature* w = find("CustomPaperWidth");
    const QelFeature* h = find("CustomPaperHeight");
    const QelFeature* u = find("PaperUnits");
    if (!customSaved_) {
        if (w == nullptr || h == nullptr) return false;
        custom_ = {w->number, h->number, u != nullptr ? u->index : 0};
    }
    width = custom_.width;
    height = custom_.height;
    units = custom_.units == 1 ? "mm" : "in";
    return true;
}

void Features::InvokeCustomPaperDialog(float width, float height)
{
    // The size kept is in the unit it was typed in: the frame shows that unit with it, whatever
    // PaperUnits came to hold meanwhile.
    if (customSaved_ && find("PaperUnits") != nullptr) setWithIndex("PaperUnits", custom_.units, 1);
    setValue("CustomPaperWidth", width, nullptr, 1);
    setValue("CustomPaperHeight", height, nullptr, 1);
    // Saved after the opening size is set, so restoring this list brings back the size the window
    // opened with.
    save(kCustomSizeList);
    const QelFeature* u = find("PaperUnits");
    // From here on the numbers count as being in this unit, and UpdateWithNewValue converts from
    // it.
    sizeUnits_ = u != nullptr ? u->index : -1;
    if (director_ == nullptr) return;
    if (GTKObject* dialog = director_->widget("Custom Paper Frame")) dialog->visible = true;
}

// Keeps both lengths with the unit they are in, since the numbers mean nothing without it. Later
// changes of the features do not reach the kept size until this runs again.
void Features::SaveCustomPaperSize()
{
    const QelFeature* w = find("CustomPaperWidth");
    const QelFeature* h = find("CustomPaperHeight");
    const QelFeature* u = find("PaperUnits");
    if (w == nullptr || h == nullptr) return;
    custom_ = {w->number, h->number, u != nullptr ? u->index : 0};
    customSaved_ = true;
}

// 0 keeps the current size. Any other value puts the kept one back together with its unit, without
// callbacks; if no size was kept, nothing changes.
void Features::CheckCustomPaperDefault(int restore)
{
    if (restore == 0) {
        SaveCustomPaperSize();
        return;
    }
    if (!customSaved_) return;
    setWithIndex("PaperUnits", custom_.units, 1);
    setValue("CustomPaperWidth", custom_.width, nullptr, 1);
    setValue("CustomPaperHeight", custom_.height, nullptr, 1);
}

void Features::setCustomPaperWithDefaultValue()
{
    // The custom size itself goes back to its defaults, not only the frame's features: the size
    // kept is forgotten, so the next reading takes the defaults the features now hold.
    customSaved_ = false;
    setDefaults(kCustomSizeList);
    // setDefaults sets sizeUnits_ only when the unit itself changed; here it is recorded in either
    // case.
    const QelFeature* u = find("PaperUnits");
    sizeUnits_ = u != nullptr ? u->index : -1;
}

// Converts both sizes to the unit now chosen. sizeUnits_ tells which unit the numbers are in, so a
// second call for the same unit finds nothing to do and does not convert twice.
void Features::UpdateWithNewValue(int units)
{
    const QelFeature* u = find("PaperUnits");
    // The unit the sizes are in: the one of the last conversion or opening, else the one
    // PaperUnits held before its change.
    const int from = sizeUnits_ >= 0 ? sizeUnits_ : (u != nullptr ? u->previousIndex : -1);
    if (u == nullptr || (units != 0 && units != 1) || from == units || (from != 0 && from != 1)) {
        return;
    }
    // Set before the conversion, because storing a size runs the constraints, and a callback they
    // start may lead back here. That call then sees the new unit and leaves the numbers alone.
    sizeUnits_ = units;
    for (const char* keyword : {"CustomPaperWidth", "CustomPaperHeight"})
        ConvertCustomSize(keyword, units);
}

// Stores the converted size with mode 1, so no callback of the size runs.
void Features::ConvertCustomSize(const char* keyword, int units)
{
    const QelFeature* size = find(keyword);
    if (size == nullptr) return;
    float value = CalcNewValue(size->number, units);
    // A size at a limit of the frame, rounded to the new unit's hundredths, can fall just outside
    // the limits there (220.13 mm is 8.67 in, past 8.66): the frame holds it to its limits in the
    // new unit, as it holds a typed size.
    const GTKObject* spin = GetWidgetByName(keyword);
    float low = 0.0f, high = 0.0f;
    if (spin != nullptr && spin->kind() == "SpinBox" && kest::uikit::SpinBoxRange(*spin, low, high))
        value = std::clamp(value, low, high);
    setValue(keyword, value, nullptr, 1);
}

// The bare number, in whichever unit it was set; 0 for an unknown keyword.
float Features::GetPaperDim(const char* keyword)
{
    const QelFeature* size = keyword != nullptr ? find(keyword) : nullptr;
    return size != nullptr ? size->number : 0.0f;
}

// units is the unit wanted, and the value is taken to be in the other one: 8.5 with units 1 gives
// 215.9, and 215.9 with units 0 gives 8.5. The arithmetic is in double, and only the rounded
// result becomes a float.
float Features::CalcNewValue(float value, int units)
{
    const double converted = units == 1 ? static_cast<double>(value) * kMillimetresPerInch
                                        : static_cast<double>(value) / kMillimetresPerInch;
    return TwoDecimals(converted);
}

// Accepts spin features only. The value is stored as it comes, so it has to be in the unit
// PaperUnits holds.
bool Features::SetCustomPaperInfo(const char* keyword, float value, int /*units*/)
{
    const QelFeature* size = keyword != nullptr ? find(keyword) : nullptr;
    if (size == nullptr || size->kind != QelFeature::Kind::Spin) return false;
    return setValue(keyword, value, nullptr, 1);
}

// low and high come in as points and go out in the unit now chosen. For a control whose limits are
// not in points they are left as they are.
void Features::SpinLimits(const std::string& keyword, float& low, float& high) const
{
    const kest::uikit::LengthUnit* length = kest::uikit::LengthUnitOf(keyword);
    const GTKObject* spin = director_ != nullptr ? director_->widget(keyword) : nullptr;
    if (length == nullptr || spin == nullptr || !kest::uikit::LimitsInPoints(*length, *spin))
        return;
    const auto units = features_.find(length->units);
    const bool second = units != features_.end() && units->second.index == 1;
    // An upper limit of 624 points is 8.666 inches, which becomes 8.66, or 220.133 mm, which
    // becomes 220.13. A lower limit of 216 points is exactly 3 inches.
    const double perPoint = (second ? length->perInch : 1.0) / 72.0;
    // Rounded inwards, so that a length at a limit is still within the limit in points.
    // (A lower limit of 0 stays 0, not -0.)
    low = static_cast<float>(std::ceil(static_cast<double>(low) * perPoint * 100.0 - 1e-6) / 100.0 +
                             0.0);
    // The tiny margin absorbs floating-point error in both limits: a product meant to be 300 that
    // comes out a hair below would otherwise be rounded down to 299.
    high =
        static_cast<float>(std::floor(static_cast<double>(high) * perPoint * 100.0 + 1e-6) / 100.0);
}

// Adds text only while the last paper option, the custom size, is chosen. The size kept from the
// window is used if there is one, else the current features.
void Features::AppendCustomDimension(std::string& summary, const std::string&, bool)
{
    const QelFeature* size = find("AdvPaperSize");
    if (size == nullptr || size->options.empty() ||
        size->index != static_cast<int>(size->options.size()) - 1) {
        return;
    }
    float width = 0.0f, height = 0.0f;
    std::string units;
    if (!GetCustomPaperInfo(width, height, units)) return;
    char text[128];
    // Gives, for example, " [8.50 x 11.00 in]"; the leading space parts it from the summary before
    // it.
    std::snprintf(text, sizeof text, " [%.2f x %.2f %s]", static_cast<double>(width),
                  static_cast<double>(height), units.c_str());
    summary += text;
}
