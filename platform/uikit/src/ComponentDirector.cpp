/*
 * Turns an XML window definition into a tree of widgets, with callbacks taken from plugin
 * libraries that the definition itself may load. parseXMLBuffer checks the element names first,
 * then lets build walk the document; only after that succeeds are the widgets entered in the name
 * index and the window list, and the libraries' start-up functions run. Lookups by name go through
 * byName_, lookups of functions through libraries_, whose order decides which library answers. A
 * definition meant for a later window can also be read for its controls' attributes alone, without
 * building it.
 */
#include <uikit/ComponentDirector.h>

#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include "HostInternal.h"

#include <dlfcn.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

using kest::uikit::Log;

namespace {

// Elements that make widgets; anything else but the data sections refuses the document.
const std::set<std::string, std::less<>> kWidgetKinds = {"WindowFrame",
                                                         "DialogWindow",
                                                         "FixedContainer",
                                                         "BoxContainer",
                                                         "TableContainer",
                                                         "NotebookSet",
                                                         "NotebookPage",
                                                         "FrameContainer",
                                                         "ScrolledWindowContainer",
                                                         "EventBoxContainer",
                                                         "Label",
                                                         "Picture",
                                                         "EventPicture",
                                                         "Button",
                                                         "CheckBox",
                                                         "RadioButton",
                                                         "RadioButtonItem",
                                                         "ComboBoxMain",
                                                         "ComboBoxItem",
                                                         "OptionMenu",
                                                         "PopupMenu",
                                                         "PopupMenuItem",
                                                         "SubPopupMenu",
                                                         "SeparatorMenuItem",
                                                         "RadioMenuItemPrimary",
                                                         "RadioMenuItem",
                                                         "SpinBox",
                                                         "SliderBar",
                                                         "TextEntry",
                                                         "TextBuffer",
                                                         "Editable",
                                                         "MVCListBox",
                                                         "MVCListItem",
                                                         "ToolbarMenu",
                                                         "ToolbarItem",
                                                         "HelpContainer"};
// Elements that carry data and make no widget. build reads five of them and passes over the others
// with their children; a DriverOption counts only inside the DriverFeature that holds it.
const std::set<std::string, std::less<>> kDataSections = {"DefaultCallback",
                                                          "SharedObjectLoad",
                                                          "DriverFeature",
                                                          "DriverOption",
                                                          "BaseSNMPSettings",
                                                          "AddBiDiOID",
                                                          "RegisterAutoPopulateBiDiSection",
                                                          "ZOLTJTFeature",
                                                          "ZOLTJTOption"};

using kest::uikit::AttributeOf;
using kest::uikit::ElementName;
using kest::uikit::OwnSymbol;

// Walks the tree depth first and stops at the first unknown element, leaving its name and line in
// problem. It runs before build, so a misspelled element refuses the document before a library is
// loaded or a widget made.
bool validate(xmlNode* node, std::string& problem)
{
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        // The white space and comments between elements are nodes too, and are passed over.
        if (child->type != XML_ELEMENT_NODE) continue;
        const std::string kind = ElementName(child);
        if (kWidgetKinds.count(kind) == 0 && kDataSections.count(kind) == 0) {
            problem = "unknown element " + kind + " (line " + std::to_string(child->line) + ")";
            return false;
        }
        if (!validate(child, problem)) return false;
    }
    return true;
}

}  // namespace

// Has to follow every change of byName_. Features compares the number with the one it last saw and
// looks its widgets up again when they differ, so a missed call would leave it with outdated
// pointers.
void ComponentDirector::noteNamesChanged()
{
    // Counted over every director of the process, so that one made in another's place never
    // repeats the number that other's names had.
    static unsigned long changes = 0;
    namesVersion_ = ++changes;
}

GTKObject* ComponentDirector::widget(const std::string& widgetName) const
{
    // The first widget of the name: equal names keep the order they were built in.
    const auto found = byName_.lower_bound(widgetName);
    // lower_bound stops at the first key not less than the name, which may be another name
    // ("Tray2" when "Tray1" is absent), so the key is compared before its widget is returned.
    return found == byName_.end() || found->first != widgetName ? nullptr : found->second;
}

// Several widgets may share a name, such as an option that two lists offer. They come in the order
// they were entered; a name nobody has gives an empty list.
std::vector<GTKObject*> ComponentDirector::widgets(const std::string& widgetName) const
{
    std::vector<GTKObject*> named;
    const auto [first, last] = byName_.equal_range(widgetName);
    for (auto at = first; at != last; ++at) named.push_back(at->second);
    return named;
}

// Only the pointer is kept. Registering a name again replaces the earlier pointer, and a null name
// is ignored.
void ComponentDirector::registerResource(const char* resource, void* pointer)
{
    if (resource != nullptr) resources_[resource] = pointer;
}

// An unknown name and a resource registered as null give the same answer, so a caller cannot tell
// them apart.
void* ComponentDirector::fetchResource(const char* resource) const
{
    if (resource == nullptr) return nullptr;
    const auto found = resources_.find(resource);
    return found == resources_.end() ? nullptr : found->second;
}

void ComponentDirector::setPlugin(void* handle, const std::string& exportList)
{
    // The plugin goes in front of the libraries the definitions loaded, so its functions are found
    // before theirs. The remembered callbacks are dropped because a name may now lead to another
    // function, or to one where there was none.
    libraries_.insert(libraries_.begin(), Library{handle, exportList});
    resolved_.clear();
}

// Only the part before the first '-' names the function: "OnOk-3" and "OnOk" lead to the same one
// and share one remembered answer. An empty part gives null.
GTKObject::Callback ComponentDirector::resolveCallback(const std::string& full) const
{
    const std::string function = full.substr(0, full.find('-'));
    if (function.empty()) return nullptr;
    if (const auto known = resolved_.find(function); known != resolved_.end()) {
        return known->second;
    }
    // The entry is made before the lookup and a null result stays in it, so a missing function is
    // searched for once and not again until the libraries change. The reference stays good because
    // lookUpCallback does not touch resolved_.
    GTKObject::Callback& found = resolved_[function];
    found = lookUpCallback(function);
    return found;
}

// The libraries are asked first, in their order, then the host's own functions. A library that
// defines "Exit" therefore takes the place of the host's. Null means that nobody has the function.
GTKObject::Callback ComponentDirector::lookUpCallback(const std::string& function) const
{
    for (const Library& library : libraries_) {
        // The plugin answers only with the functions its export list names.
        if (!library.exportList.empty() && !kest::uikit::ListHolds(library.exportList, function)) {
            continue;
        }
        if (void* found = OwnSymbol(library.handle, function.c_str())) {
            // The symbol arrives as a bare address, with nothing to say what it points to. A
            // definition has to name a function of the Callback type here, as the cast cannot
            // check it.
            return reinterpret_cast<GTKObject::Callback>(found);
        }
    }
    // A callback the plugin defines and exports but leaves off its list (a name the list omits
    // though the plugin's own definition names it) binds when no library answers it.
    for (const Library& library : libraries_) {
        // Libraries without a list were already asked for every name in the first round.
        if (library.exportList.empty()) continue;
        if (void* found = OwnSymbol(library.handle, function.c_str())) {
            return reinterpret_cast<GTKObject::Callback>(found);
        }
    }
    if (function == "GTKEventHandler") return kest::uikit::GTKEventHandler;
    if (function == "Exit") return kest::uikit::Exit;
    // The custom size dialog's help button opens its help as any help button does.
    if (function == "ProcessPushButtonHelpInvocation" || function == "HelpCustomCB") {
        return kest::uikit::ProcessPushButtonHelpInvocation;
    }
    return nullptr;
}

// The symbol is a variable that holds a pointer to text, so its address is a pointer to that
// pointer and the caller has to dereference it once more. Null means that no library has the
// symbol.
const char* const* ComponentDirector::exportedText(const std::string& name) const
{
    return static_cast<const char* const*>(ownSymbol(name));
}

// The first library with the symbol answers. The export lists are not consulted here, unlike in
// the search for callbacks.
void* ComponentDirector::ownSymbol(const std::string& name) const
{
    for (const Library& library : libraries_) {
        if (void* found = OwnSymbol(library.handle, name.c_str())) return found;
    }
    return nullptr;
}

namespace {

// The post-initialise functions of the definition being built (null outside a build).
std::vector<void (*)()>* gPendingInitializers = nullptr;

}  // namespace

// Loads the library an element names and puts it behind those already known. A library that cannot
// be loaded refuses the whole definition, while a missing post-initialise function is only logged.
bool ComponentDirector::loadSharedObject(void* node, std::string& problem)
{
    auto* element = static_cast<xmlNode*>(node);
    const std::string file = AttributeOf(element, "SharedObjectFilename");
    // The name is taken relative to root_, without its ending: "panels/tray" becomes root_ +
    // "/panels/tray.so". An empty name, an absolute path and any name that contains ".." are
    // refused.
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
        problem = "SharedObjectLoad names no library below the installation: \"" + file + "\"";
        return false;
    }
    const std::string path = root_ + "/" + file + ".so";
    // RTLD_GLOBAL offers the library's symbols to those loaded after it. With RTLD_NOW an
    // undefined function makes dlopen fail here; with RTLD_LAZY it shows only when it is first
    // called.
    const int flags =
        RTLD_GLOBAL |
        (AttributeOf(element, "SharedObjectMode") == "GLOBAL_NOW" ? RTLD_NOW : RTLD_LAZY);
    void* handle = dlopen(path.c_str(), flags);
    if (handle == nullptr) {
        // Reading the message also clears it, so it is fetched once and kept for both uses below.
        const char* error = dlerror();
        problem = "cannot load " + path + ": " + (error != nullptr ? error : "");
        return false;
    }
    Log(4, "Loaded " + path);
    std::string exportList;
    // A library without this variable, or with a null in it, keeps an empty list, which
    // lookUpCallback takes as no restriction at all.
    if (auto* list = static_cast<const char* const*>(OwnSymbol(handle, "_CorvaneSOExportList"));
        list != nullptr && *list != nullptr) {
        exportList = *list;
    }
    libraries_.push_back(Library{handle, exportList});
    // A name that was looked up in vain before may be found in the new library.
    resolved_.clear();
    const std::string post = AttributeOf(element, "PostInitializeFunction");
    if (!post.empty()) {
        void* function = OwnSymbol(handle, post.c_str());
        if (function == nullptr) {
            Log(2, "PostInitializeFunction " + post + " not found in " + path);
        } else if (gPendingInitializers != nullptr) {
            gPendingInitializers->push_back(reinterpret_cast<void (*)()>(function));
        }
    }
    return true;
}

// Adds one feature with its options to the PostScript writer, which is made with the first feature
// and shared by the later ones.
void ComponentDirector::addDriverFeature(void* node)
{
    auto* element = static_cast<xmlNode*>(node);
    if (pDriverPDLWriter == nullptr) pDriverPDLWriter = new PostscriptPDLWriter;
    PostscriptFeature* feature = pDriverPDLWriter->addFeature(AttributeOf(element, "Key"));
    // xmlHasProp tells a missing attribute from an empty one: a missing one leaves the property
    // unset, an empty one sets it to empty text.
    if (xmlHasProp(element, BAD_CAST "DefaultCode") != nullptr) {
        feature->setFeatureProperty("DefaultCode", AttributeOf(element, "DefaultCode"));
    }
    for (xmlNode* child : kest::uikit::ChildElements(element, "DriverOption")) {
        auto* option = new PostscriptOption(AttributeOf(child, "Key"));
        for (const char* property : {"Code", "FontEncoding", "Label"}) {
            if (xmlHasProp(child, BAD_CAST property) != nullptr) {
                option->setOptionProperty(property, AttributeOf(child, property));
            }
        }
        feature->addOptionToFeature(option);
    }
    // Set last, because the name is matched against the options added above.
    const std::string current = AttributeOf(element, "CurrentOption");
    // A current option that names none of the feature's leaves the feature's default code.
    if (!current.empty() && !feature->setFeatureProperty("CurrentOption", current)) {
        Log(4, "DriverFeature " + feature->key() + ": CurrentOption " + current +
                   " names no option; the default code stands");
    }
}

// Makes the widgets below a node, parents before children, and lists them in made in document
// order for parseXMLBuffer to index. Only a library that fails to load makes it return false.
// Parents and made keep pointers to the widgets, so widgets_ has to be a container that does not
// move its elements as it grows.
bool ComponentDirector::build(void* node, GTKObject* parent, std::vector<GTKObject*>& made,
                              std::string& problem)
{
    for (xmlNode* child = static_cast<xmlNode*>(node)->children; child != nullptr;
         child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        const std::string kind = ElementName(child);
        // Elements take effect in document order, and a widget's callback is looked up when the
        // widget is made. A library therefore has to be loaded by an element that stands before
        // the widgets that use its functions.
        if (kind == "SharedObjectLoad") {
            if (!loadSharedObject(child, problem)) return false;
            continue;
        }
        if (kind == "DriverFeature") {
            addDriverFeature(child);
            continue;
        }
        if (kind == "BaseSNMPSettings") {
            // Each attribute becomes a setting under its own name, so a later element replaces the
            // values it repeats and leaves the others.
            for (xmlAttr* a = child->properties; a != nullptr; a = a->next) {
                snmpSettings_[reinterpret_cast<const char*>(a->name)] =
                    AttributeOf(child, reinterpret_cast<const char*>(a->name));
            }
            continue;
        }
        if (kind == "AddBiDiOID") {
            bidiOIDs_.emplace_back(AttributeOf(child, "BiDiSection"),
                                   AttributeOf(child, "OIDValue"));
            continue;
        }
        if (kind == "RegisterAutoPopulateBiDiSection") {
            autoPopulate_.push_back(AttributeOf(child, "BiDiSection"));
            continue;
        }
        if (kDataSections.count(kind) != 0) continue;

        GTKObject& widget = widgets_.emplace_back(kind, AttributeOf(child, "Name"));
        made.push_back(&widget);
        // Every attribute is kept as text on the widget, and the fields below are filled from
        // those texts.
        for (xmlAttr* a = child->properties; a != nullptr; a = a->next) {
            const char* key = reinterpret_cast<const char*>(a->name);
            widget.setAttribute(key, AttributeOf(child, key));
        }
        // Only the word "false" hides or disables a widget; any other text, an empty one included,
        // leaves it shown and usable.
        const std::string visibility = kest::uikit::Lower(widget.attribute("Visibility"));
        const std::string sensitivity = kest::uikit::Lower(widget.attribute("Sensitivity"));
        // A dialog opens when code or the user shows it, whatever its definition says; every
        // other widget shows unless its definition hides it.
        widget.visible = kind == "DialogWindow" ? false : visibility != "false";
        widget.sensitive = sensitivity != "false";
        // Marks that the definition, not code, disabled the widget. Features lifts such a start
        // once its constraints govern the widget.
        widget.startsInsensitive = !widget.sensitive;
        widget.text = widget.attribute("Text");
        // A text preset for the widget's name takes precedence over the one in the definition.
        if (auto preset = presetTexts_.find(widget.name()); preset != presetTexts_.end()) {
            widget.text = preset->second;
        }
        widget.title = widget.attribute("Title");
        widget.tooltip = widget.attribute("Tooltip");
        widget.width = std::atoi(widget.attribute("Width").c_str());
        widget.height = std::atoi(widget.attribute("Height").c_str());
        widget.number = static_cast<float>(std::atof(widget.attribute("AdjDefaultValue").c_str()));
        // Index 0 would be the first item, so a new list starts at -1.
        if (kind == "MVCListBox") widget.value = -1;
        widget.callbackName = widget.attribute("AddCallback");
        widget.callback = resolveCallback(widget.callbackName);
        // A callback that no library defines does not refuse the definition: the widget is built
        // with a null callback, which has to be tested for before a call.
        if (!widget.callbackName.empty() && widget.callback == nullptr) {
            Log(5, "Callback " + widget.callbackName + " of " + widget.name() + " is not defined");
        }
        if (const std::string mouseIn = widget.attribute("MouseInCallback"); !mouseIn.empty()) {
            widget.mouseInCallback = resolveCallback(mouseIn);
            if (widget.mouseInCallback == nullptr) {
                Log(5, "MouseInCallback " + mouseIn + " of " + widget.name() + " is not defined");
            }
        }
        if (parent != nullptr) parent->addChild(&widget);
        if (!build(child, &widget, made, problem)) return false;
        // Runs after the recursion, when the items the widget holds exist.
        widget.showChosenItem();
    }
    return true;
}

namespace {

constexpr const char* kErrorWindow = "SecureDialog Error Window";

// A callback gets no arguments, so the window is found through the global director by its name.
// The same function serves the window and its button.
void CloseErrorWindow()
{
    if (pDriverDirector == nullptr) return;
    if (GTKObject* window = pDriverDirector->widget(kErrorWindow)) window->visible = false;
}

}  // namespace

// Builds by hand the hidden error window that a main window needs. These widgets do not pass
// through parseXMLBuffer's list, so they are entered in the index and the window list here.
void ComponentDirector::addErrorWindow()
{
    GTKObject& window = widgets_.emplace_back("DialogWindow", kErrorWindow);
    window.title = "Error!";
    window.visible = false;
    window.setAttribute("DialogStyle", "Modal");
    window.callback = CloseErrorWindow;
    GTKObject& fixed = widgets_.emplace_back("FixedContainer", "SecureDialog Error Fixed");
    window.addChild(&fixed);
    GTKObject& label = widgets_.emplace_back("Label", "SecureDialog Error Label");
    fixed.addChild(&label);
    GTKObject& close = widgets_.emplace_back("Button", "SecureDialog Error Close Button");
    close.text = "_Close";
    close.callback = CloseErrorWindow;
    fixed.addChild(&close);
    for (GTKObject* widget : {&window, &fixed, &label, &close}) {
        byName_.emplace(widget->name(), widget);
    }
    // One step of the number covers all four names, as nobody looks between the insertions.
    noteNamesChanged();
    windows_.push_back(&window);
}

bool ComponentDirector::parseXMLBuffer(const char* text)
{
    if (text == nullptr) {
        Log(2, "ComponentDirector::parseXMLBuffer() - no definition");
        return false;
    }
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        kest::uikit::ParseDocument(text, "gui.xml"));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    std::string problem;
    if (root == nullptr) {
        problem = "the definition is not well-formed XML";
    } else if (ElementName(root) != "XmlGuiDefinition") {
        problem = "the root element is " + ElementName(root) + ", not XmlGuiDefinition";
    } else {
        // problem is filled whenever validate fails, so the result can be ignored and the text
        // alone decides below.
        validate(root, problem);
    }
    std::vector<GTKObject*> made;
    // The libraries' post-initialise functions run once the definition's widgets are in place,
    // so that a library's start-up finds the windows of the definition that loads it.
    std::vector<void (*)()> initializers;
    // The earlier list is put back after the build, so a definition parsed while another is being
    // built gathers its own functions and leaves the outer list alone.
    std::vector<void (*)()>* outer = gPendingInitializers;
    gPendingInitializers = &initializers;
    if (problem.empty()) build(root, nullptr, made, problem);
    gPendingInitializers = outer;
    if (!problem.empty()) {
        Log(2, "ComponentDirector::parseXMLBuffer() - definition refused: " + problem);
        // The widgets of a refused definition stay unreachable.
        return false;
    }
    bool mainWindow = false;
    for (GTKObject* widget : made) {
        // A widget without a name is reached only through its parent or the window list.
        if (!widget->name().empty()) byName_.emplace(widget->name(), widget);
        noteNamesChanged();
        if (widget->kind() == "WindowFrame" || widget->kind() == "DialogWindow") {
            windows_.push_back(widget);
        }
        mainWindow = mainWindow || widget->kind() == "WindowFrame";
    }
    // Asked after the new names are in the index, so a definition that brings its own window of
    // this name keeps it, and a second main window does not add another.
    if (mainWindow && widget(kErrorWindow) == nullptr) addErrorWindow();
    for (void (*initialize)() : initializers) initialize();
    return true;
}

namespace {

// The controls whose limits a value given with the job is held to.
bool HeldControl(const std::string& kind)
{
    return kind == "SpinBox" || kind == "SliderBar" || kind == "TextEntry";
}

}  // namespace

// Checks a definition as parseXMLBuffer does but builds no window, loads no library and runs
// nothing. It keeps only the controls whose limits matter, so that a value can be judged before
// their window exists.
bool ComponentDirector::holdToALaterWindow(const char* text, const std::string& window)
{
    std::unique_ptr<xmlDoc, kest::uikit::DocumentFree> doc(
        text != nullptr ? kest::uikit::ParseDocument(text, "gui.xml") : nullptr);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    std::string problem;
    if (root == nullptr || ElementName(root) != "XmlGuiDefinition" || !validate(root, problem)) {
        Log(2, "ComponentDirector::holdToALaterWindow() - the " + window +
                   "'s definition is refused" + (problem.empty() ? "" : ": " + problem));
        return false;
    }
    holdControlsOf(root, window);
    return true;
}

// Goes through the whole tree, as controls may sit at any depth inside containers.
void ComponentDirector::holdControlsOf(void* node, const std::string& window)
{
    for (xmlNode* child = static_cast<xmlNode*>(node)->children; child != nullptr;
         child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        const std::string kind = ElementName(child);
        if (HeldControl(kind)) {
            // The copy is a stand-alone object with the attributes of the element. It does not
            // enter byName_, so widget() does not find it.
            LaterControl& later = laterControls_.emplace_back(
                LaterControl{{kind, AttributeOf(child, "Name")}, window});
            for (xmlAttr* a = child->properties; a != nullptr; a = a->next) {
                const char* key = reinterpret_cast<const char*>(a->name);
                later.control.setAttribute(key, AttributeOf(child, key));
            }
        }
        holdControlsOf(child, window);
    }
}

// A control that has been built takes precedence: for its name the answer is null. Otherwise the
// first control held under the name is returned, and window is written only in that case.
const GTKObject* ComponentDirector::laterControl(const std::string& name, std::string& window) const
{
    if (name.empty() || widget(name) != nullptr) return nullptr;
    for (const LaterControl& later : laterControls_) {
        if (later.control.name() != name) continue;
        window = later.window;
        return &later.control;
    }
    return nullptr;
}

// Enters an object made elsewhere. Only its pointer is kept here, so the object has to outlive its
// entries. A file selection also joins the window list.
void ComponentDirector::addObject(GTKObject* object)
{
    if (object == nullptr) return;
    byName_.emplace(object->name(), object);
    noteNamesChanged();
    if (object->kind() == "FileSelection") windows_.push_back(object);
}
