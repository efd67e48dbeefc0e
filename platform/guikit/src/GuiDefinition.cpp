/*
 * Reads the XML description of a GUI into a GuiDefinition and collects what is wrong with it as
 * readable problems. ReadGuiDefinition starts a Reader on the root; the Reader wraps each XML node
 * in an Element, which fetches its name and attributes and words the problems, and descends
 * through readWidget and readChild, which call each other for nested containers. Reading goes on
 * after most problems, so one run reports many of them. The list of problems and the set of used
 * ids are shared by the whole descent.
 */
#include <basekit/AttributeMap.h>
#include <guikit/GuiDefinition.h>
#include <xmlkit/XMLParserInstance.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

namespace kest::gui {

namespace {

struct KindInfo {
    WidgetKind kind;
    const char* element;
    const char* word;
};

// The element names are matched in exact case. A new kind needs a row here to be read at all, and
// its attributes go through the default case in readWidget unless it gets its own.
constexpr KindInfo kKinds[] = {
    {WidgetKind::Window, "Window", "window"},    {WidgetKind::Dialog, "Dialog", "dialog"},
    {WidgetKind::Group, "Group", "group"},       {WidgetKind::Button, "Button", "button"},
    {WidgetKind::Menu, "Menu", "menu"},          {WidgetKind::Entry, "Entry", "entry"},
    {WidgetKind::CheckBox, "CheckBox", "check"}, {WidgetKind::ListBox, "ListBox", "list"},
    {WidgetKind::Label, "Label", "label"},
};

const KindInfo* kindOfElement(std::string_view element)
{
    for (const KindInfo& info : kKinds) {
        if (element == info.element) return &info;
    }
    return nullptr;
}

// Windows and dialogs stand only directly under the root, and everything else only inside a
// container; both read and readChild decide by this test.
bool isControl(WidgetKind kind)
{
    return kind != WidgetKind::Window && kind != WidgetKind::Dialog;
}

// Reads one element's attributes, refusing names outside `allowed`.
class Element {
  public:
    // Name and attributes are fetched once, here; the other methods work on these copies, and the
    // node is kept only to walk its children.
    Element(XMLParserInstance& parser, const XMLElement* node, std::vector<std::string>& problems)
        : parser_(parser), node_(node), problems_(problems)
    {
        parser_.getElementName(node, name_);
        parser_.getElementAttributes(node, attributes_);
    }

    const std::string& name() const { return name_; }

    // Reports each unknown attribute but does not stop, so the known ones are still read.
    void allow(std::initializer_list<const char*> allowed)
    {
        for (const auto& [key, value] : attributes_) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&key = key](const char* name) { return key == name; });
            if (!known) problem("unknown attribute " + key);
        }
    }

    std::string get(const char* key) const
    {
        std::string value;
        attributes_.loadMapVariable(key, value, "");
        return value;
    }

    // A missing attribute and an empty one are treated alike: both are reported and give an empty
    // string.
    std::string require(const char* key)
    {
        std::string value = get(key);
        if (value.empty()) problem(std::string("no ") + key);
        return value;
    }

    // Gives, for instance, Button "Apply": no Callback, where "Apply" is the first attribute that
    // describe finds filled.
    void problem(const std::string& text) { problems_.push_back(name_ + describe() + ": " + text); }

    std::vector<const XMLElement*> children() const
    {
        std::vector<const XMLElement*> nodes;
        for (const XMLElement* child = parser_.getFirstChildElement(node_); child != nullptr;
             child = parser_.getNextSiblingElement(child)) {
            nodes.push_back(child);
        }
        return nodes;
    }

  private:
    // The keys run in order of preference: an Id names the element best, and Option and Text serve
    // those that have neither Id nor Feature. With none of them the problem shows the element name
    // alone.
    std::string describe() const
    {
        for (const char* key : {"Id", "Feature", "Option", "Text"}) {
            const std::string value = get(key);
            if (!value.empty()) return " \"" + value + "\"";
        }
        return "";
    }

    XMLParserInstance& parser_;
    const XMLElement* node_;
    std::vector<std::string>& problems_;
    std::string name_;
    AttributeMap attributes_;
};

// Serves one document: ids_ grows over the whole read and is not cleared, so a second document
// needs a new Reader.
class Reader {
  public:
    Reader(XMLParserInstance& parser, std::vector<std::string>& problems)
        : parser_(parser), problems_(problems)
    {}

    // A wrong root element ends the read at once, since its children would only add misleading
    // problems. The result depends on the whole problem list, which therefore has to be empty at
    // the start.
    bool read(const XMLElement* root, GuiDefinition& definition)
    {
        Element element(parser_, root, problems_);
        if (element.name() != "GUIDefinition") {
            problems_.push_back("the root element is " + element.name() + ", not GUIDefinition");
            return false;
        }
        element.allow({"Library", "ChangeCallback"});
        definition.library = element.require("Library");
        definition.changeCallback = element.require("ChangeCallback");

        int windows = 0;
        for (const XMLElement* child : element.children()) {
            Element top(parser_, child, problems_);
            const KindInfo* info = kindOfElement(top.name());
            if (info == nullptr || isControl(info->kind)) {
                problems_.push_back(top.name() + ": not a window or dialog of GUIDefinition");
                continue;
            }
            WidgetDefinition window;
            readWidget(child, info->kind, window);
            if (info->kind == WidgetKind::Window) {
                ++windows;
                // The Window goes to the front wherever it stands in the document, so in a valid
                // definition windows[0] is the main window and the dialogs follow in document
                // order.
                definition.windows.insert(definition.windows.begin(), std::move(window));
            } else {
                definition.windows.push_back(std::move(window));
            }
        }
        if (windows != 1) problems_.push_back("GUIDefinition: needs exactly one Window");
        return problems_.empty();
    }

  private:
    // Fills one widget and then its children. A problem does not cut this short, so the widget may
    // be incomplete when problems were reported.
    void readWidget(const XMLElement* node, WidgetKind kind, WidgetDefinition& widget)
    {
        Element element(parser_, node, problems_);
        widget.kind = kind;
        switch (kind) {
            case WidgetKind::Window:
                element.allow({"Id", "Title", "Feature"});
                break;
            case WidgetKind::Dialog:
                element.allow({"Id", "Title", "Feature", "TitleFromFeature"});
                break;
            case WidgetKind::Group:
                element.allow({"Id", "Label", "Feature"});
                break;
            case WidgetKind::Label:
                element.allow({"Id", "Feature", "Text"});
                break;
            default:
                element.allow({"Id", "Label", "Feature", "Callback"});
                break;
        }
        // Read for every kind alike; an attribute the kind does not take has already been reported
        // by allow above.
        widget.feature = element.get("Feature");
        widget.id = element.get("Id");
        // The Feature stands in for a missing Id, so two widgets on one Feature clash below unless
        // at least one has its own Id.
        if (widget.id.empty()) widget.id = widget.feature;
        widget.label = element.get(
            kind == WidgetKind::Window || kind == WidgetKind::Dialog ? "Title" : "Label");
        widget.callback = element.get("Callback");
        widget.text = element.get("Text");
        widget.titleFromFeature = element.get("TitleFromFeature") == "True";

        if (widget.id.empty() && kind != WidgetKind::Label) element.problem("no Id or Feature");
        // Ids are unique over the whole document, not per window. Labels may go without one and
        // are then left out of the check.
        if (!widget.id.empty() && !ids_.insert(widget.id).second) {
            element.problem("the id " + widget.id + " is used twice");
        }
        const bool needsFeature = kind == WidgetKind::Dialog || kind == WidgetKind::Menu ||
                                  kind == WidgetKind::Entry || kind == WidgetKind::CheckBox ||
                                  kind == WidgetKind::ListBox;
        if (needsFeature && widget.feature.empty()) element.problem("no Feature");
        if (kind == WidgetKind::Button && widget.callback.empty()) element.problem("no Callback");
        // The two are equal when both are empty or both are filled, so this demands exactly one of
        // them.
        if (kind == WidgetKind::Label && widget.feature.empty() == widget.text.empty()) {
            element.problem("needs either Feature or Text");
        }

        for (const XMLElement* child : element.children()) readChild(element, child, widget);
        // Checked after the children, because only they fill the columns.
        if (kind == WidgetKind::ListBox && widget.columns.empty()) element.problem("no Column");
    }

    // Decides by the parent's kind what a child may be: an Item in a Menu, a Column in a ListBox,
    // or a control in a Window, Dialog or Group. Anything else is reported on the parent, and its
    // subtree is not read.
    void readChild(Element& parent, const XMLElement* node, WidgetDefinition& widget)
    {
        Element element(parser_, node, problems_);
        if (widget.kind == WidgetKind::Menu && element.name() == "Item") {
            element.allow({"Option", "Label"});
            widget.items.push_back({element.require("Option"), element.require("Label")});
            return;
        }
        if (widget.kind == WidgetKind::ListBox && element.name() == "Column") {
            element.allow({"Feature", "Label"});
            widget.columns.push_back({element.require("Feature"), element.get("Label")});
            return;
        }
        const bool container = widget.kind == WidgetKind::Window ||
                               widget.kind == WidgetKind::Dialog ||
                               widget.kind == WidgetKind::Group;
        const KindInfo* info = kindOfElement(element.name());
        if (!container || info == nullptr || !isControl(info->kind)) {
            parent.problem(element.name() + " cannot stand here");
            return;
        }
        // The child is filled in place. The reference stays valid during the recursion because
        // deeper levels append to the child's own vectors, not to this one.
        widget.children.emplace_back();
        readWidget(node, info->kind, widget.children.back());
    }

    XMLParserInstance& parser_;
    std::vector<std::string>& problems_;
    std::set<std::string> ids_;
};

}  // namespace

const char* KindName(WidgetKind kind)
{
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) return info.word;
    }
    return "widget";
}

// Without a root or parser it fails with the definition untouched; otherwise the definition is
// reset first, and after false it may be partly filled.
bool ReadGuiDefinition(const XMLElement* root, GuiDefinition& definition,
                       std::vector<std::string>& problems)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    if (root == nullptr || parser == nullptr) {
        problems.push_back("no GUI document");
        return false;
    }
    const std::size_t before = problems.size();
    // Collected apart from the caller's list, since Reader takes an empty list as success and the
    // caller's may already hold entries.
    std::vector<std::string> found;
    definition = GuiDefinition{};
    Reader(*parser, found).read(root, definition);
    problems.insert(problems.end(), found.begin(), found.end());
    // True only when this call added nothing, whatever the list held before.
    return problems.size() == before;
}

}  // namespace kest::gui
