/*
 * Keeps the state of one widget in a parent and child tree and lets callers read or change it by
 * property name. The kind decides which field stands behind "Value": text for textual kinds,
 * number for numeric ones, the integer value for the rest. In a list box, value is the current row
 * and selection_ the rows in the order they were chosen; the two agree only while the last entry
 * of selection_ equals value, so readers go through getSelectedListRows. Handlers are stored here,
 * and activate runs the one set for "activate".
 */
#include <uikit/GTKObject.h>

#include <uikit/Host.h>

#include "HostInternal.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

std::string lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isTextual(const std::string& kind)
{
    return kind == "TextEntry" || kind == "TextBuffer" || kind == "Label" ||
           kind == "FileSelection";
}

bool isWindow(const std::string& kind)
{
    return kind == "WindowFrame" || kind == "DialogWindow";
}

bool isNumeric(const std::string& kind)
{
    return kind == "SpinBox" || kind == "SliderBar";
}

std::string formatNumber(float number)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
    return text;
}

// Cuts the text to size - 1 bytes and terminates it; a null or zero-sized target is skipped, so
// callers may pass no buffer. The cut counts bytes and can fall inside a UTF-8 character.
void copyBounded(const std::string& from, char* to, std::size_t size)
{
    if (to == nullptr || size == 0) return;
    const std::size_t length = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

}  // namespace

std::string GTKObject::attribute(const std::string& key) const
{
    const auto found = attributes_.find(key);
    return found == attributes_.end() ? std::string() : found->second;
}

// Overwrites parent_ without removing the child from an earlier parent's list.
// placeWidgetIntoContainer therefore refuses an object that already has a parent.
void GTKObject::addChild(GTKObject* child)
{
    child->parent_ = this;
    children_.push_back(child);
}

void GTKObject::insertChild(GTKObject* child, int position)
{
    child->parent_ = this;
    // A negative position, or one at or past the end, appends instead of failing.
    const auto at = position < 0 || static_cast<std::size_t>(position) >= children_.size()
                        ? children_.end()
                        : children_.begin() + position;
    children_.insert(at, child);
}

// A widget counts as shown only if it and its whole chain of ancestors are visible, so hiding a
// container hides its contents without touching their own flags.
bool GTKObject::shown() const
{
    for (const GTKObject* at = this; at != nullptr; at = at->parent_) {
        if (!at->visible) return false;
    }
    return true;
}

bool GTKObject::usable() const
{
    if (!shown()) return false;
    for (const GTKObject* at = this; at != nullptr; at = at->parent_) {
        // A constraint lock works like insensitivity and is inherited in the same way: locking a
        // container makes the widgets inside it unusable.
        if (!at->sensitive || at->lockedByConstraint) return false;
    }
    return true;
}

bool GTKObject::masked() const
{
    return lower(attribute("EncryptText")) == "true" || !textVisible;
}

std::string GTKObject::shownText() const
{
    // The mask is tested before the kind, so numbers are hidden as well as text, and the fixed
    // four stars do not reveal the length.
    if (masked()) return "****";
    if (isNumeric(kind_)) return formatNumber(number);
    if (isTextual(kind_)) return text;
    return std::to_string(value);
}

// Removes the characters from start up to but not including end, counted in characters rather than
// bytes. In "aéb" the range 1 to 2 maps to byte offsets 1 and 3, so both bytes of "é" go. An end
// past the last character maps to the text's size and deletes the rest.
void GTKObject::deleteCharacterRange(int start, int end)
{
    if (start < 0 || end <= start) return;
    // The byte offset of each character position: a character starts at every byte that is not
    // a UTF-8 continuation byte.
    auto offset = [&](int position) {
        int seen = -1;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && ++seen == position) {
                return at;
            }
        }
        return text.size();
    };
    const std::size_t from = offset(start);
    const std::size_t to = offset(end);
    if (from < to) text.erase(from, to - from);
}

// Property names match without regard to case, and each output pointer may be null. An unknown
// name returns false and leaves the outputs untouched. For text-only properties such as "Title"
// the number outputs become 0 and the flag false.
bool GTKObject::getProperty(const std::string& property, char* textOut, std::size_t textSize,
                            float* numberOut, int* integerOut, bool* flagOut) const
{
    const std::string key = lower(property);
    std::string asText;
    float asNumber = 0.0f;
    if (key == "value") {
        if (isTextual(kind_)) {
            asText = text;
            asNumber = static_cast<float>(std::atof(text.c_str()));
        } else if (isNumeric(kind_)) {
            asNumber = number;
            asText = formatNumber(number);
        } else {
            asNumber = static_cast<float>(value);
            // A list or radio group reads as the text of its chosen item.
            const GTKObject* item = chosenItem();
            asText = item != nullptr ? item->text : std::to_string(value);
        }
    } else if (key == "visibility") {
        asNumber = visible ? 1.0f : 0.0f;
    } else if (key == "sensitivity") {
        // Reports this widget's own state and lock only; usable is the call that also looks at the
        // ancestors.
        asNumber = sensitive && !lockedByConstraint ? 1.0f : 0.0f;
    } else if (key == "textentryvisibility") {
        asNumber = textVisible ? 1.0f : 0.0f;
    } else if (key == "widgettext" || key == "widgettextraw") {
        asText = isWindow(kind_) ? title : text;
    } else if (key == "title") {
        asText = title;
    } else if (key == "tooltip") {
        asText = tooltip;
    } else if (key == "size") {
        asNumber = static_cast<float>(width);
        // "Size" needs two numbers, so the integer output carries the height while the float
        // output carries the width. The early return keeps the shared code below from overwriting
        // the height with the width.
        if (integerOut != nullptr) *integerOut = height;
        if (numberOut != nullptr) *numberOut = asNumber;
        asText = std::to_string(width) + "x" + std::to_string(height);
        copyBounded(asText, textOut, textSize);
        return true;
    } else {
        return false;
    }
    if (key == "visibility" || key == "sensitivity" || key == "textentryvisibility") {
        asText = asNumber != 0.0f ? "True" : "False";
    }
    copyBounded(asText, textOut, textSize);
    if (numberOut != nullptr) *numberOut = asNumber;
    // The cast drops the fraction, so a spin box at 2.7 gives 2 here and 2.7 through numberOut.
    if (integerOut != nullptr) *integerOut = static_cast<int>(asNumber);
    if (flagOut != nullptr) *flagOut = asNumber != 0.0f;
    return true;
}

// Turns value into the child it selects, or null when no child matches, as with -1. List box rows
// are not looked at, so the "Value" text of a list box is its row number.
const GTKObject* GTKObject::chosenItem() const
{
    // A radio menu group's head is its first item, its own items follow it.
    if (kind_ == "RadioMenuItemPrimary" && !children_.empty()) {
        if (value == 0) return this;
        int place = 0;
        for (const GTKObject* child : children_) {
            // The head takes place 0, so counting the children starts at 1: value 2 picks the
            // second RadioMenuItem child.
            if (child->kind_ == "RadioMenuItem" && ++place == value) return child;
        }
        return nullptr;
    }
    int at = 0;
    for (const GTKObject* child : children_) {
        if (child->kind_ != "ComboBoxItem" && child->kind_ != "RadioButtonItem") continue;
        if (at++ == value) return child;
    }
    return nullptr;
}

// Brings the item children in line with the group's value: the item at that index gets 1 and the
// others 0. It must run after value changes, as setProperty does; a value outside the range clears
// them all.
void GTKObject::showChosenItem()
{
    if (kind_ != "RadioButton") return;
    int at = 0;
    for (GTKObject* child : children_) {
        if (child->kind_ == "RadioButtonItem") child->value = at++ == value ? 1 : 0;
    }
}

bool GTKObject::getProperty(const std::string& property, std::string& out) const
{
    // Large enough for any text the host holds; the copy is bounded all the same.
    const GTKObject* item = chosenItem();
    // Adding up all the possible source texts avoids working out which one the property will use.
    // The extra 64 bytes hold the terminator and short formatted results such as "True" or a width
    // and height.
    std::string buffer(text.size() + title.size() + tooltip.size() +
                           (item != nullptr ? item->text.size() : 0) + 64,
                       '\0');
    if (!getProperty(property, buffer.data(), buffer.size(), nullptr, nullptr, nullptr)) {
        return false;
    }
    out.assign(buffer.c_str());
    return true;
}

// Returns a new[] copy that the caller must release with delete[], or null for a null or unknown
// property name.
char* GTKObject::getWidgetPropertyStr(const char* property) const
{
    std::string value;
    if (property == nullptr || !getProperty(property, value)) return nullptr;
    char* copy = new char[value.size() + 1];
    std::memcpy(copy, value.c_str(), value.size() + 1);
    return copy;
}

// A non-null textIn takes precedence over the numeric arguments for everything but "Size", which
// reads only first and second.
bool GTKObject::setProperty(const std::string& property, const char* textIn, int first, int second,
                            float numberIn)
{
    const std::string key = lower(property);
    auto flagFrom = [&]() {
        // Only "true" in any letter case or exactly "1" switches a flag on; other text, including
        // an empty string, switches it off. The integer counts only when no text is given.
        if (textIn != nullptr) return lower(textIn) == "true" || std::string(textIn) == "1";
        return first != 0;
    };
    if (key == "value") {
        if (isTextual(kind_)) {
            text = textIn != nullptr ? textIn : std::to_string(first);
        } else if (isNumeric(kind_)) {
            // A numberIn of 0 counts as not given and falls back to first: numberIn 0 with first 5
            // stores 5, while 2.5 with first 5 stores 2.5.
            number = textIn != nullptr ? static_cast<float>(std::atof(textIn))
                                       : (numberIn != 0.0f ? numberIn : static_cast<float>(first));
        } else {
            value = textIn != nullptr ? std::atoi(textIn) : first;
            selection_.clear();  // a list's selection becomes the row of "Value" alone
            showChosenItem();
        }
    } else if (key == "visibility") {
        visible = flagFrom();
    } else if (key == "sensitivity") {
        sensitive = flagFrom();
        startsInsensitive = false;
    } else if (key == "textentryvisibility") {
        textVisible = flagFrom();
    } else if (key == "widgettext" || key == "widgettextraw") {
        // A window's text is its title; the raw text is the same text, taken without markup.
        (isWindow(kind_) ? title : text) = textIn != nullptr ? textIn : "";
        // An entry keeps no more characters than its maximum, whoever sets its text (a name the
        // plugin fills in from a long file name), so that what it hands on and saves is what the
        // entry could hold.
        if (kind_ == "TextEntry") text = kest::uikit::WithinEntryMaximum(*this, text);
    } else if (key == "title") {
        title = textIn != nullptr ? textIn : "";
    } else if (key == "tooltip") {
        tooltip = textIn != nullptr ? textIn : "";
    } else if (key == "iconvisibility") {
        iconVisible = flagFrom();
    } else if (key == "enabletooltips") {
        // By name too: the thin plugins switch the device picture's tooltips off this way.
        tooltipsEnabled = flagFrom();
    } else if (key == "size") {
        width = first;
        height = second;
    } else {
        return false;
    }
    return true;
}

void GTKObject::clearListItems()
{
    rows.clear();
    selection_.clear();
    // -1 stands for no selected row; leaving the old index would select a row again as soon as the
    // list was refilled.
    value = -1;
}

// Rows added by code replace the MVCListItem children in the count rather than adding to them: two
// rows and three such children give 2, and with no rows the same children give 3.
int GTKObject::listRowCount() const
{
    if (!rows.empty()) return static_cast<int>(rows.size());
    return static_cast<int>(
        std::count_if(children_.begin(), children_.end(),
                      [](const GTKObject* c) { return c->kind_ == "MVCListItem"; }));
}

bool GTKObject::multipleSelection() const
{
    return kind_ == "MVCListBox" && lower(attribute("SelectionMode")) == "multiple";
}

// Gives the valid selected rows in the order they were chosen, with value last. The result is
// empty when value is out of range, whatever selection_ still holds.
std::vector<int> GTKObject::getSelectedListRows() const
{
    std::vector<int> selected;
    const int count = listRowCount();
    if (value < 0 || value >= count) return selected;
    // The kept set holds only while its last row is still "Value": code that set "Value"
    // directly chose that row alone.
    if (multipleSelection() && !selection_.empty() && selection_.back() == value) {
        std::copy_if(selection_.begin(), selection_.end(), std::back_inserter(selected),
                     [count](int row) { return row >= 0 && row < count; });
    } else {
        selected.push_back(value);
    }
    return selected;
}

bool GTKObject::selectListRow(int row, bool add)
{
    if (kind_ != "MVCListBox" || row < 0 || row >= listRowCount()) return false;
    if (add && !multipleSelection()) return false;
    if (add) {
        // Starting from getSelectedListRows drops a stale set first. Erasing the row before adding
        // it again prevents duplicates and makes it the newest: with rows 1 and 3 selected, adding
        // 1 gives 3, 1 and value 1.
        selection_ = getSelectedListRows();
        selection_.erase(std::remove(selection_.begin(), selection_.end(), row), selection_.end());
    } else {
        selection_.clear();
    }
    selection_.push_back(row);
    value = row;
    return true;
}

// The row chosen before the removed one becomes current: taking 3 out of 1, 3 leaves row 1 and
// value 1. A row that is not selected returns false and changes nothing.
bool GTKObject::unselectListRow(int row)
{
    std::vector<int> selected = getSelectedListRows();
    const auto at = std::find(selected.begin(), selected.end(), row);
    if (at == selected.end()) return false;
    selected.erase(at);
    selection_ = selected;
    value = selected.empty() ? -1 : selected.back();
    return true;
}

// Lists are filled in order: "AddMVCListRow" appends an empty row, then "SetMVCListRowData" writes
// cells into that last row, so earlier rows cannot be changed here. These two names are
// case-sensitive, while "tooltip" is not and works for any kind of widget.
bool GTKObject::setWidgetProperty(const char* property, const char* type, const char* textIn,
                                  int column)
{
    if (property != nullptr && lower(property) == "tooltip") {
        // For a tooltip the second argument holds the text itself, not a cell type.
        tooltip = type != nullptr ? type : "";
        return true;
    }
    if (property == nullptr || kind_ != "MVCListBox") return false;
    const std::string key = property;
    if (key == "AddMVCListRow") {
        rows.emplace_back();
        return true;
    }
    const std::string cell = type != nullptr ? type : "";
    if (key != "SetMVCListRowData" || rows.empty() ||
        (cell != "String" && cell != "Picture" && cell != "Integer") || column < 0) {
        return false;
    }
    if (cell == "Integer") {
        const std::string digits = textIn != nullptr ? textIn : "";
        const std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
        // Eleven characters are enough for -2147483648. Only the form is checked here;
        // getMVCListIndexedColumnData checks the int range when it parses the cell.
        if (digits.size() == start || digits.size() > 11 ||
            digits.find_first_not_of("0123456789", start) != std::string::npos)
            return false;
    }
    // A row holds as many columns as were filled; a far column is refused, not grown to.
    constexpr int kMaxColumns = 64;
    if (column >= kMaxColumns) return false;
    std::vector<std::string>& row = rows.back();
    // Skipped columns become empty cells: writing column 2 of a new row gives it three cells.
    if (row.size() <= static_cast<std::size_t>(column))
        row.resize(static_cast<std::size_t>(column) + 1);
    row[static_cast<std::size_t>(column)] = textIn != nullptr ? textIn : "";
    return true;
}

// Turns a blank object from CreateGTKObject into one of four kinds; any other kind returns false
// and leaves the object as it was.
bool GTKObject::createObject(GTKObject*, const char* kind, const char* titleText, bool)
{
    const std::string made = kind != nullptr ? kind : "";
    if (made == "FileSelection") {
        kind_ = made;
        title = titleText != nullptr ? titleText : "";
        // A file selection starts hidden, so it must be made visible before shown or usable can
        // return true.
        visible = false;
        return true;
    }
    if (made == "CheckMenuItem" || made == "PopupMenuItem" || made == "MenuSeparator") {
        kind_ = made;
        text = titleText != nullptr ? titleText : "";
        return true;
    }
    return false;
}

bool GTKObject::placeWidgetIntoContainer(GTKObject* container)
{
    if (container == nullptr || container == this || parent_ != nullptr) return false;
    container->addChild(this);
    return true;
}

bool GTKObject::setSignalHandler(SignalHandler handler, void* data, const char* signal)
{
    // A null signal name is taken as "activate". The data pointer is handed back as it is on
    // activation, so it must stay valid as long as the handler is set.
    if (signal != nullptr && std::string(signal) != "activate") return false;
    activateHandler = handler;
    activateData = data;
    return true;
}

bool GTKObject::activate()
{
    if (activateHandler == nullptr) return false;
    activateHandler(this, activateData);
    return true;
}

void GTKObject::setObjectName(const char* name)
{
    name_ = name != nullptr ? name : "";
}

// Works only once pDriverDirector exists. The name is stored before addObject runs, so the object
// is already named when it is registered.
bool GTKObject::addGTKObjectToList(const char* name)
{
    if (pDriverDirector == nullptr || name == nullptr || *name == '\0') return false;
    name_ = name;
    pDriverDirector->addObject(this);
    return true;
}

// The two buttons of a file selection have separate handlers, and setting one leaves the other
// alone.
bool GTKObject::setWidgetProperty(const char* property, const char* part, Callback handler)
{
    if (property == nullptr || part == nullptr || std::string(property) != "FileSelButtonCBFunc") {
        return false;
    }
    const std::string button = part;
    if (button == "ok_button") {
        okHandler = handler;
    } else if (button == "cancel_button") {
        cancelHandler = handler;
    } else {
        return false;
    }
    return true;
}

bool GTKObject::setWidgetProperty(const char* property, bool flag)
{
    if (property != nullptr && std::string(property) == "EnableTooltips") {
        tooltipsEnabled = flag;
        return true;
    }
    // Passing null text makes setProperty read the flag from its integer argument, where true
    // arrives as 1.
    return property != nullptr && setProperty(property, nullptr, flag ? 1 : 0, 0, 0.0f);
}

bool GTKObject::setSignalHandler(Callback handler, const char* signal)
{
    if (signal == nullptr) return false;
    if (std::string(signal) == "delete_event") {
        deleteHandler = handler;
        return true;
    }
    if (std::string(signal) == "changed") {
        changedHandler = handler;
        // Taking the current value here makes announcedValue match value from the moment the
        // handler is attached.
        announcedValue = value;
        return true;
    }
    return false;
}

// The returned pointer is borrowed: the static vector keeps it, so the caller must not delete it.
// The vector is on the heap and is not destroyed at exit, so late users still find their objects.
GTKObject* CreateGTKObject()
{
    // The host keeps every object made by code for the process, placed in a container or not.
    static auto* made = new std::vector<GTKObject*>;
    made->push_back(new GTKObject("", ""));
    return made->back();
}

bool GTKObject::clearListItem(int row)
{
    if (kind_ != "MVCListBox" || row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return false;
    // The selection is read before the erase because getSelectedListRows checks it against the row
    // count, and a selected last row would otherwise seem out of range.
    const std::vector<int> before = getSelectedListRows();
    rows.erase(rows.begin() + row);
    std::vector<int> kept;
    for (int selected : before) {
        // Rows below the removed one move up by one: with 1 and 3 selected, removing row 1 leaves
        // 2 selected, the same row under its new index.
        if (selected != row) kept.push_back(selected > row ? selected - 1 : selected);
    }
    selection_ = kept;
    value = kept.empty() ? -1 : kept.back();
    return true;
}

// Success means the row exists, not that the cell holds a number. An absent cell gives empty text,
// and text that is not wholly a number, such as "12abc", leaves 0 in numberOut.
bool GTKObject::getMVCListIndexedColumnData(int row, int column, std::string& textOut,
                                            int* numberOut) const
{
    if (numberOut != nullptr) *numberOut = 0;
    if (kind_ != "MVCListBox" || !getListItemData(textOut, column, row)) return false;
    if (numberOut != nullptr) {
        char* end = nullptr;
        const long parsed = std::strtol(textOut.c_str(), &end, 10);
        // Comparing end with the start rejects empty text, and the range test is needed because
        // long can be wider than int.
        if (end != textOut.c_str() && *end == '\0' && parsed >= INT_MIN && parsed <= INT_MAX)
            *numberOut = static_cast<int>(parsed);
    }
    return true;
}

bool GTKObject::getMVCListSelectedColumnData(int column, std::string& textOut, int* numberOut) const
{
    textOut.clear();
    if (numberOut != nullptr) *numberOut = 0;
    const std::vector<int> selected = getSelectedListRows();
    // With several rows selected, the one chosen last is read. The size test matters because a
    // selection may refer to MVCListItem children while rows is empty.
    if (selected.empty() || static_cast<std::size_t>(selected.back()) >= rows.size()) return false;
    return getMVCListIndexedColumnData(selected.back(), column, textOut, numberOut);
}

// Moves a row one place up or down; at either end of the list there is no neighbour, so it returns
// false and changes nothing.
bool GTKObject::swapMVCListRows(int row, bool up)
{
    const int other = up ? row - 1 : row + 1;
    const int count = static_cast<int>(rows.size());
    if (kind_ != "MVCListBox" || row < 0 || row >= count || other < 0 || other >= count)
        return false;
    std::swap(rows[static_cast<std::size_t>(row)], rows[static_cast<std::size_t>(other)]);
    // The selection stays on the rows it was on, which moved.
    std::vector<int> moved = getSelectedListRows();
    // Both indexes are exchanged: with row 2 selected, moving it up makes the selection 1, and if
    // 1 and 2 are both selected they trade places in the order.
    for (int& selected : moved) {
        if (selected == row)
            selected = other;
        else if (selected == other)
            selected = row;
    }
    selection_ = moved;
    value = moved.empty() ? -1 : moved.back();
    return true;
}

// Fails only for a negative index or a missing row. Rows can differ in length, so a column past
// the end of an existing row succeeds with empty text.
bool GTKObject::getListItemData(std::string& textOut, int column, int row) const
{
    textOut.clear();
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows.size()) return false;
    const std::vector<std::string>& cells = rows[row];
    if (static_cast<std::size_t>(column) < cells.size()) textOut = cells[column];
    return true;
}
