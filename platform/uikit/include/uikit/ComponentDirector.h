// The older host's component director: builds windows from GUI definitions, loads the shared
// libraries a definition names, binds callback names to functions and keeps named resources.
#pragma once

#include <uikit/GTKObject.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

class ComponentDirector {
  public:
    // Builds the windows of an XmlGuiDefinition text and binds its callbacks. False, logged, for
    // a text that is not well-formed or holds an element the host does not know; the windows of a
    // refused text are not added. With the first main window the host adds its own error window
    // "SecureDialog Error Window" (label "SecureDialog Error Label", its Close button and close
    // box hide it) unless the definitions bring one.
    bool parseXMLBuffer(const char* text);
    void registerResource(const char* name, void* pointer);
    // An object the plugin made by code joins the widgets (and, for a dialog, the windows).
    void addObject(GTKObject* object);
    void* fetchResource(const char* name) const;

    // The first widget of the name, in the order the definitions built them; null if none.
    GTKObject* widget(const std::string& name) const;
    // Every widget of the name, in that order.
    std::vector<GTKObject*> widgets(const std::string& name) const;
    // Changes whenever a widget becomes known by name (never the same for two directors once
    // either has one): what was looked up by name holds while it stays the same.
    unsigned long namesVersion() const { return namesVersion_; }
    // Windows (WindowFrame, DialogWindow) in the order they were built.
    const std::vector<GTKObject*>& windows() const { return windows_; }

    // The objects whose exports callbacks bind to, searched in order: the plugin first, then the
    // libraries the definitions loaded.
    void setPlugin(void* handle, const std::string& exportList);
    // The handler of a callback name ("Name-Mode" binds Name; "" binds nothing); null when no
    // function answers the name.
    GTKObject::Callback resolveCallback(const std::string& name) const;
    // The text an exported `const char*` datum of that name holds now, as the process resolves
    // the name (the plugin first, then the libraries in load order); null when none exports it.
    const char* const* exportedText(const std::string& name) const;
    // The address of the symbol of that name the first of those objects defines itself (the
    // plugin first, then the libraries in load order); null when none does.
    void* ownSymbol(const std::string& name) const;
    // The root the definitions' library paths are relative to ("lib/x" -> root + "/lib/x.so").
    void setInstallRoot(const std::string& root) { root_ = root; }

    // The DriverFeature sections become the features of the host's PostScript writer
    // (pDriverPDLWriter).
    // The SNMP settings and OID sections, kept for the status session.
    const std::map<std::string, std::string>& snmpSettings() const { return snmpSettings_; }
    const std::vector<std::pair<std::string, std::string>>& bidiOIDs() const { return bidiOIDs_; }
    // Sections the status session fills itself (RegisterAutoPopulateBiDiSection), in order.
    const std::vector<std::string>& autoPopulateSections() const { return autoPopulate_; }
    // A text the widget of the name takes when a later definition builds it (the queue's printer
    // address for the status address entry); the plugin's saved settings may change it after.
    void presetWidgetText(const std::string& widget, const std::string& text)
    {
        presetTexts_[widget] = text;
    }
    // The controls (spin boxes, sliders, text entries) of a definition the plugin builds only
    // after the command line (the LAN fax window), read without building anything: until a
    // widget of the name is built, what the job gives for the feature one of them shows is held
    // to it as to a control of the main window, a refusal naming `window` ("the fax window's
    // entry"). False, logged, for a text parseXMLBuffer would refuse.
    bool holdToALaterWindow(const char* text, const std::string& window);
    // Such a control of the name while no built widget has it, and the window it stands in; null
    // when none.
    const GTKObject* laterControl(const std::string& name, std::string& window) const;

  private:
    struct Library {
        void* handle = nullptr;
        std::string exportList;  // only the plugin's is known; libraries export what they define
    };
    bool build(void* node, GTKObject* parent, std::vector<GTKObject*>& made, std::string& problem);
    bool loadSharedObject(void* node, std::string& problem);
    void addDriverFeature(void* node);
    void addErrorWindow();
    void holdControlsOf(void* node, const std::string& window);

    std::deque<GTKObject> widgets_;
    std::multimap<std::string, GTKObject*> byName_;
    unsigned long namesVersion_ = 0;
    void noteNamesChanged();
    std::vector<GTKObject*> windows_;
    std::map<std::string, void*> resources_;
    GTKObject::Callback lookUpCallback(const std::string& function) const;
    std::vector<Library> libraries_;  // plugin first
    // Names already looked up in those libraries (many widgets name the same callback).
    mutable std::map<std::string, GTKObject::Callback> resolved_;
    std::string root_ = ".";
    std::map<std::string, std::string> snmpSettings_;
    std::vector<std::pair<std::string, std::string>> bidiOIDs_;
    std::vector<std::string> autoPopulate_;
    std::map<std::string, std::string> presetTexts_;
    struct LaterControl {
        GTKObject control;
        std::string window;
    };
    std::deque<LaterControl> laterControls_;
};
