// The older host's features: read from the plugin's PrintDriver document, shown by the widgets of
// the same names, driven by the constraints of the document.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

class GTKObject;
class ComponentDirector;

struct QelOption {
    std::string keyword;
    int value = 0;
    // The name the option had before it was renamed ("" for none): settings saved under it still
    // select it.
    std::string formerKeyword{};
};

struct QelFeature {
    enum class Kind { Select, Spin, Edit, None };
    std::string keyword;
    Kind kind = Kind::None;
    std::vector<QelOption> options;
    std::string defaultText;
    int index = 0;          // the chosen option (select), the value's whole part (spin)
    int previousIndex = 0;  // the option chosen before the last change
    float number = 0.0f;    // a spin feature's value
    std::string text;       // an edit feature's text
    float lower = 0.0f, upper = 0.0f, max = 0.0f;
    bool enableFlag = false;
    bool locked = false;          // disabled by a constraint
    std::set<int> lockedOptions;  // options disabled by constraints
    // What a constraint may disable: the feature (its widget) and options (their items).
    bool governed = false;
    std::set<int> governedOptions;
    // The option index of a keyword, or of a digit text naming an option's Value; -1 if none.
    int optionIndex(const std::string& keywordOrDigits) const;
    // The option index of a keyword the option had before it was renamed; -1 if none.
    int formerOptionIndex(const std::string& keyword) const;
};

// A PrintDriver document's PGMaps entry for one feature (kept as read; nothing in the host acts on
// it yet): the printer's word and value for each of the feature's settings, and the word it
// takes when the printer says nothing.
struct QelPGMap {
    std::string defaultOption;
    std::vector<QelOption> options;
};

struct QelTest {
    std::string keyword, value;
    bool equal = true;
    bool orNext = false;  // joined to the next test by "OR" (else "AND")
    int open = 0, close = 0;
};

// A constraint's tests read as a formula: a bracket, an operator ('&', '|') or a test ('t', by its
// place among the constraint's tests).
struct QelTestToken {
    char kind;
    std::size_t test;
};

struct QelConstraint {
    enum class Type { ForceUniDir, DisableSelection, ForceAndDisable, DisableFeature };
    Type type = Type::ForceUniDir;
    std::vector<QelTest> tests;
    std::vector<std::pair<std::string, std::string>> actions;
};

// Whether the tests hold: AND binds closer than OR, brackets group. False for a test that names
// no feature or option.
bool EvaluateQelTests(const std::vector<QelTest>& tests,
                      const std::map<std::string, QelFeature>& features);

class Features {
  public:
    Features() = default;
    // The index of the features below points into this object's own.
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

    // Reads a PrintDriver document; false, logged, for one that is not well-formed or whose
    // features or constraints are damaged (unknown type, a reference to nothing, unpaired
    // brackets). Nothing is kept from a refused document.
    bool load(const char* text);

    QelFeature* find(const std::string& keyword);

    // A custom paper size chosen (QelPaperSize, or AdvPaperSize in a definition without it, on
    // its last option, the custom size): true with
    // its width and height in points from CustomPaperWidth and CustomPaperHeight in the units of
    // PaperUnits (0 inches, 1 millimetres).
    bool CheckCustomPaperSize(int& width, int& height);
    // The spin feature's value in points, read in `units` (0 inches, 1 centimetres); 0 when the
    // feature is unknown.
    float GetCurrentPoints(const char* keyword, int units);
    // A paper size option's sheet in points, by the option's name ("AdvA4", "TargetAdvA4", or the
    // size name alone, as "A4" or a name's tail from its third character); false, with Letter
    // (612 x 792), for a size the host does not know.
    static bool GetPaperSizeByPoints(const std::string& optionText, int& width, int& height);
    const std::map<std::string, QelFeature>& all() const { return features_; }
    // The document's PGMaps entry of a feature; null when it has none.
    const QelPGMap* pgMap(const std::string& keyword) const;
    const std::vector<QelConstraint>& constraints() const { return constraints_; }

    // Selects an option (mode 4: as a click, the widget's callback runs once after the feature
    // holds the value; mode 1: silently). False, logged, for an unknown feature or an index out
    // of its range.
    bool setWithIndex(const std::string& keyword, int index, int mode);
    bool setValue(const std::string& keyword, float number, const char* text, int mode);

    // Applies the constraints until nothing changes; a set of constraints that keeps changing
    // the features is a loop: logged with what it changed, and stopped. The locks hold while
    // their condition holds; a one-way selection (FORCE_SELECTION_UNI_DIR) selects when what it
    // tests has changed and its condition holds, so the selected feature may be chosen again.
    // A feature left on an option the rules disable (chosen before the rule's condition was set)
    // takes its default, or the first option they leave where they disable that too, and the
    // window's copy that held the same choice follows it (logged); one they also select and
    // lock there (the rules contradict each other) stays, logged once.
    bool applyConstraints();
    void enableConstraints() { constraintsOn_ = true; }
    // While held, setting a feature runs no constraint; the release runs them once over all
    // that was set meanwhile, as the command line's options are judged together, whatever
    // their order.
    void holdConstraints()
    {
        held_ = true;
        displaced_.clear();
    }
    // Whether the rules took the feature off that option because they disable it, since the
    // constraints were last held.
    bool displaced(const std::string& keyword, int option) const;
    bool releaseConstraints()
    {
        held_ = false;
        return applyConstraints();
    }
    // The one-way selections of the features `given` (what the command line and settings files
    // set of the features the rules alone choose) look at the whole set again, as on their first
    // look: such a value is judged by the rules that hold over the final set, not only by those
    // whose tested features the same options changed. Run after the release has settled what the
    // options changed.
    bool judgeGivenByTheRules(const std::set<std::string>& given);
    // The first rule that holds with option `index` of the feature chosen and refuses it: that
    // disables the option or the feature, or selects another option. Its text as the definition
    // gives it ("TYPE tests -> actions"), "" when no rule does. The feature keeps its option.
    std::string ruleAgainst(const std::string& keyword, int index);

    // The remembered values of each list text. A list restored before it was ever remembered
    // goes back to the values its features held when the window started (rememberStart), so a
    // dialog that remembers its list only at OK still undoes a change cancelled before any OK.
    void save(const std::string& list);
    void restore(const std::string& list);
    void rememberStart() { start_ = features_; }
    void setDefaults(const std::string& list);

    // Shows a feature's state in its widgets.
    void showInWidgets(const QelFeature& feature) const;
    // Takes a widget's change into its feature (the script's edits); false if it has none.
    bool takeFromWidget(GTKObject& widget);

    void setDirector(ComponentDirector* director)
    {
        director_ = director;
        shownAll_.clear();
    }

    // The custom paper size of the "Custom Paper Frame" dialog (CustomPaperWidth,
    // CustomPaperHeight in the unit of PaperUnits). The size kept is the one last saved with
    // SaveCustomPaperSize, the features' values before that; the unit text is "in" or "mm".
    bool GetCustomPaperInfo(float& width, float& height, std::string& units);
    // Shows the dialog with that size; the dialog's values are remembered under the custom
    // size list so that its Cancel puts them back.
    void InvokeCustomPaperDialog(float width, float height);
    void SaveCustomPaperSize();
    void setCustomPaperWithDefaultValue();
    // Converts the two sizes into `units` (0 inches, 1 millimetres; 25.4 mm to the inch, two
    // decimals) from the unit PaperUnits held before its last change; the same unit converts
    // nothing.
    void UpdateWithNewValue(int units);
    // One size of the frame (CustomPaperWidth or CustomPaperHeight) converted into `units` as
    // UpdateWithNewValue converts it: two decimals, held to the frame's limits in that unit.
    void ConvertCustomSize(const char* keyword, int units);
    // A custom size by its spin feature (the special pages' SPCustomPaperWidth and
    // SPCustomPaperHeight): its value (0 for a feature the definition lacks); a value converted
    // into `units` from the other unit (1 millimetres: times 25.4, 0 inches: divided by it; two
    // decimals); and a value, in `units`, set silently.
    float GetPaperDim(const char* keyword);
    static float CalcNewValue(float value, int units);
    bool SetCustomPaperInfo(const char* keyword, float value, int units);
    // After the advanced paper dialog: 0 keeps the custom size the features hold as the one
    // kept (as the custom size dialog's OK does); 1 puts the kept size back into the features
    // (the size before the dialog; nothing while none was kept).
    void CheckCustomPaperDefault(int restore);
    // For the custom size (AdvPaperSize on its last option) appends " [w x h unit]" with the
    // size kept; any other size leaves the summary as it is. `sizeListChanged` says the size
    // list itself changed; the dimension shown is the same either way.
    void AppendCustomDimension(std::string& summary, const std::string& sizeText,
                               bool sizeListChanged);
    // A spin box's limits as its feature holds them: the GUI definition gives the custom paper
    // size's (CustomPaperWidth, CustomPaperHeight) in points, and a margin's or tab margin's
    // where its spin box says so ("LimitsInPoints"), while the features hold the unit of their
    // units feature (PaperUnits, MarginUnits, TabMarginUnits); they become that unit, rounded
    // inwards to two decimals. Any other feature's limits stay as given.
    void SpinLimits(const std::string& keyword, float& low, float& high) const;

  private:
    struct CustomSize {
        float width = 0.0f;
        float height = 0.0f;
        int units = 0;
    };
    bool customSaved_ = false;
    int sizeUnits_ = -1;  // the unit the custom sizes are in, -1 before the dialog first opens
    CustomSize custom_;

    void applyDefault(QelFeature& feature);
    void runCallback(const QelFeature& feature) const;

    std::map<std::string, QelFeature> features_;
    std::map<std::string, QelPGMap> pgMaps_;
    std::vector<QelConstraint> constraints_;
    // The features in the order of features_, and each constraint's features by their place in
    // it (what it tests, what it acts on and the option each action names), found once when the
    // definition is read: the constraints run after every change.
    std::vector<QelFeature*> ordered_;
    struct Places {
        std::vector<std::size_t> tested;
        std::vector<int> testOptions;  // the option each test names (-1 for none)
        std::vector<QelTestToken> tokens;
        std::vector<std::size_t> targets;
        std::vector<int> options;
    };
    std::vector<Places> places_;
    void indexFeatures();
    // Each feature's option as the constraints last saw it and how often it changed (by place);
    // what the changes of each constraint's tested features counted when it last looked (a
    // one-way selection acts when that differs), empty before its first look.
    struct Change {
        int index = 0;
        unsigned count = 0;
        bool seen = false;
    };
    void noteChange(std::size_t place, int index);
    std::vector<Change> changes_;
    std::vector<std::vector<unsigned>> testedChanges_;
    std::map<std::string, std::map<std::string, QelFeature>> saved_;
    std::map<std::string, QelFeature> start_;  // every feature as the window started
    ComponentDirector* director_ = nullptr;
    // The widgets that show a feature: the one of its name and the items of its options' names
    // that stand in its own control (or in no feature's control).
    struct Shown {
        GTKObject* widget = nullptr;
        std::vector<GTKObject*> items;  // by option, null where no item has the option's name
    };
    Shown lookUpWidgets(const QelFeature& feature) const;
    // The item of the feature's option of that name: features may share option names (the paper
    // store's and the advanced paper dialog's), and an item shows the feature whose control holds
    // it. Null when every item of the name stands in another feature's control.
    GTKObject* itemOf(const QelFeature& feature, const std::string& option) const;
    // The entry that holds a feature without a value of its own; null for any other feature.
    GTKObject* textEntryOf(const QelFeature& feature) const;
    void show(const QelFeature& feature, const Shown& shown) const;
    // Shows every feature. Each constraint run does, so the widgets of every feature are looked
    // up by name once (in the order of features_) and again whenever the director's widgets by
    // name or the features change.
    void showAll();
    std::vector<Shown> shownAll_;
    unsigned long shownVersion_ = 0;
    bool constraintsOn_ = false;
    bool applying_ = false;
    bool held_ = false;
    // The option a disabled choice gives way to: the default, else the first the rules leave;
    // -1 when they leave none.
    static int allowedInstead(const QelFeature& feature);
    // Takes the feature at `place` off its disabled option (and the window's copy holding the
    // same choice with it); false when the rules leave it nothing else. What moved is added to
    // `moved` by place.
    bool giveWay(std::size_t place, std::vector<std::size_t>& moved);
    std::map<std::string, std::set<int>> displaced_;
    // The contradictions last logged: a feature's option selected and disabled at once, by place.
    std::set<std::pair<std::size_t, int>> contradictions_;
};

// The plugin's handle on the feature definition.
class QelGtkObject {
  public:
    void QelObjectdInit();
    // Reads the PrintDriver text into the host's features: 1 when read, 0 when refused.
    int parseQelGuiFile(const char* text);
};

// -1.0 for a feature the definition does not declare; the option index through `index`.
float GetFeatureOptValue(const char* feature, int* index);
bool GetFeatureOptStr(const char* feature, std::string& option);
bool GetOptionFromIndex(const char* feature, int index, std::string& option);
bool SetFeatureWithIndex(const char* feature, int index, int mode, int reserved);
bool SetFeatureOptValue(const char* feature, const char* value, int mode);
void SaveFeaturesWithCurrentValue(const char* list);
void RestoreFeaturesWithCurrentValue(const char* list);
void SetFeaturesWithDefaultValue(const char* list);
void SetEnableFlag(const char* feature);
void ClearEnableFlag(const char* feature);
bool FeatureEnabled(const char* feature);
bool InitializeConstraints();
// The option chosen before the feature's last change and the current one; false for a feature
// the definition does not declare.
bool GetPreviousCurrentOption(const char* feature, int* previous, int* current);
// The paper selection store and the advanced paper dialog: lists of the same length whose
// features share their option order. Read copies each store feature's option into the
// advanced feature at the same place, Write the other way (silently: no callback runs). False
// when a list is missing, the lengths differ, or a feature is not declared.
bool ReadFromQelPaperSelection(const char* advancedList, const char* storeList);
bool WriteToQelPaperSelection(const char* advancedList, const char* storeList);
