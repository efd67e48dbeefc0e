// One widget of the older host's headless window tree. A widget keeps its own state (what a real
// toolkit widget would hold), built from the element of the GUI definition that made it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class GTKObject {
  public:
    using Callback = void (*)();

    GTKObject(std::string kind, std::string name) : kind_(std::move(kind)), name_(std::move(name))
    {}

    const std::string& kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // The name as the plugins ask for it (a callback that serves several widgets).
    const char* getObjectName() const { return name_.c_str(); }
    // The element's attribute, "" when it has none.
    std::string attribute(const std::string& key) const;
    void setAttribute(const std::string& key, const std::string& value)
    {
        attributes_[key] = value;
    }

    GTKObject* parent() const { return parent_; }
    const std::vector<GTKObject*>& children() const { return children_; }
    void addChild(GTKObject* child);
    // Puts the child at the position among the children (the end when past it).
    void insertChild(GTKObject* child, int position);

    // A property by name ("Value" or "value", "Visibility", "Sensitivity", "WidgetText", "Title",
    // "Tooltip", "Size", "TextEntryVisibility"; any case). Reading fills each out pointer that is
    // not null with the property in that form (the text cut to `textSize` with its terminator);
    // false for a property the widget does not have.
    bool getProperty(const std::string& property, char* text, std::size_t textSize, float* number,
                     int* integer, bool* flag) const;
    bool getProperty(const std::string& property, std::string& text) const;
    // A property as a new text (new[], the caller frees it with delete[]); null when the widget
    // has no such property. "Value" of a list or radio group is its chosen item's text.
    char* getWidgetPropertyStr(const char* property) const;
    // The chosen item of a list or radio group (its ComboBoxItem or RadioButtonItem children);
    // null for other widgets or no choice.
    const GTKObject* chosenItem() const;
    // A radio group's items show its value, as a toolkit's radio buttons do: the item at that
    // place on, the others off (nothing for other widgets).
    void showChosenItem();
    // Writing takes the text when it is not null, else the integer (the size takes `first` and
    // `second`), else the float for a spin box or slider.
    bool setProperty(const std::string& property, const char* text, int first, int second,
                     float number);

    // setWidgetProperty ("Tooltip", text) sets any widget's tooltip. A list view's rows:
    // clearListItems empties it; setWidgetProperty "AddMVCListRow" adds an empty row,
    // "SetMVCListRowData" with the type "String", "Picture" (a picture file) or "Integer" (a
    // number's text), a text and a column fills that column of the last row (false for another
    // widget, type or property, and for an "Integer" that is no whole number).
    void clearListItems();
    bool setWidgetProperty(const char* property, const char* type = nullptr,
                           const char* text = nullptr, int column = 0);
    void setListFreezeState(bool frozen) { listFrozen = frozen; }
    std::vector<std::vector<std::string>> rows;
    bool listFrozen = false;
    // The rows a list shows: those the plugin filled, else the items of its definition.
    int listRowCount() const;
    // A list whose definition has SelectionMode "Multiple" keeps a set of selected rows; any
    // other list one row. "Value" is the row selected last (-1 none). selectListRow (row, add):
    // without `add` the row alone is selected; with it the row joins the selection (false for a
    // list of one selection). unselectListRow takes a selected row out (false when it was not).
    // Both refuse a row outside the list.
    bool multipleSelection() const;
    bool selectListRow(int row, bool add = false);
    bool unselectListRow(int row);
    // The selected rows, in the order they were selected: for a list of one selection (or when
    // "Value" was set since) the row of "Value" alone; none while "Value" is -1.
    std::vector<int> getSelectedListRows() const;
    // Removes the characters from `start` up to `end` (not included) of an entry's text;
    // positions count characters (UTF-8 sequences), as a toolkit entry does. Positions beyond the
    // text are cut to its end.
    void deleteCharacterRange(int start, int end);
    // Objects the plugin makes by code (CreateGTKObject): the file selection dialog (kind
    // "FileSelection"), a window of its own whose "Value" is the chosen path (`escaped` says the
    // title is already written for Pango markup; either is shown as given), and the menu items
    // "CheckMenuItem", "PopupMenuItem" (the title is the label) and "MenuSeparator".
    bool createObject(GTKObject* parent, const char* kind, const char* title, bool escaped = false);
    const char* getObjectType() const { return kind_.c_str(); }
    // Puts a made object into a container (a menu), after its children.
    bool placeWidgetIntoContainer(GTKObject* container);
    void setObjectName(const char* name);
    // Makes the object known to the host by that name (found by widget name from then on).
    bool addGTKObjectToList(const char* name);
    // ("FileSelButtonCBFunc", "ok_button" or "cancel_button", handler) binds a dialog button.
    bool setWidgetProperty(const char* property, const char* part, Callback handler);
    // ("EnableTooltips", flag): whether the widget shows its tooltip; other names set the flag
    // property of that name.
    bool setWidgetProperty(const char* property, bool value);
    // ("delete_event"): the handler of the window's close box. ("changed"): a handler of a list
    // that shows a feature, run whenever its chosen option changes, whoever changed it (the user,
    // code or the rules), once the list shows the new option; the widget's own callback stays
    // the user's alone.
    bool setSignalHandler(Callback handler, const char* signal);
    // A menu item's handler with its data for the signal (null: "activate"); a null handler
    // leaves the item without one.
    using SignalHandler = void (*)(GTKObject* widget, void* data);
    bool setSignalHandler(SignalHandler handler, void* data, const char* signal);
    // The user chooses the menu item: its handler runs with its data (false without one).
    bool activate();
    SignalHandler activateHandler = nullptr;
    void* activateData = nullptr;
    Callback okHandler = nullptr;
    Callback cancelHandler = nullptr;
    Callback deleteHandler = nullptr;
    Callback changedHandler = nullptr;
    // The chosen option the "changed" handler was last told of.
    int announcedValue = 0;
    // The text of a cell; false (text emptied) outside the rows.
    bool getListItemData(std::string& text, int column, int row) const;
    // A list view the plugin fills (its rows) as the Print-With lists use it: the column a typed
    // search looks in; removing one row (the selection stays on the rows after it, none when it
    // was the removed one); a cell of the selected row (false when none is selected) or of a row,
    // with `number` the cell's integer value (0 for a text that is none); the number of rows;
    // and swapping a row with the one above (`up`) or below, the selection moving with it. Each
    // is false (text emptied) for another widget or a row or column outside the rows.
    void setMVCListSearchColumn(int column) { searchColumn = column; }
    int searchColumn = -1;
    bool clearListItem(int row);
    bool getMVCListSelectedColumnData(int column, std::string& text, int* number) const;
    bool getMVCListIndexedColumnData(int row, int column, std::string& text, int* number) const;
    int getMVCListLastRow() const { return static_cast<int>(rows.size()); }
    bool swapMVCListRows(int row, bool up);

    // State a real widget would hold.
    bool visible = true;
    bool sensitive = true;
    // Switched off by the constraints: the widget shows insensitive until they let it go.
    bool lockedByConstraint = false;
    // The definition starts the widget insensitive and no code has set its sensitivity since. Of
    // a widget the constraints govern, that start is theirs: their first look hands it over to
    // them (Features::show).
    bool startsInsensitive = false;
    bool textVisible = true;  // a text entry's "TextEntryVisibility"
    int value = 0;            // chosen index, check state, selected row (-1 none)
    float number = 0.0f;      // a spin box's or slider's value
    std::string text;         // an entry's text, a label's text
    std::string title;
    std::string tooltip;
    bool tooltipsEnabled = true;
    bool iconVisible = true;  // an item's icon ("IconVisibility")
    int width = 0;
    int height = 0;

    // The handler bound to the element's AddCallback; null when none is bound.
    Callback callback = nullptr;
    std::string callbackName;
    // The handler of the element's MouseInCallback: runs when the pointer enters the widget.
    Callback mouseInCallback = nullptr;

    // Whether the user sees it: itself and every container up to its window are visible.
    bool shown() const;
    bool usable() const;  // shown and sensitive up to the window
    // Entries whose text must not be shown: EncryptText "true" or text visibility off.
    bool masked() const;
    // The text as the user would read it ("****" for a masked entry).
    std::string shownText() const;

  private:
    std::string kind_;
    std::string name_;
    std::map<std::string, std::string> attributes_;
    std::vector<int> selection_;  // a multiple-selection list's rows, the last one "Value"
    GTKObject* parent_ = nullptr;
    std::vector<GTKObject*> children_;
};
