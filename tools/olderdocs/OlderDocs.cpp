// The document builder of olderdocs (OlderDocs.h). A table is read into rows and named lists; the
// patches of the model chain edit the lists, then the document built from the expanded rows
// (selected by XPath, new rows written in the table's own form); the result is checked as a whole
// and written out in one fixed layout.
#include "OlderDocs.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <toolsupport/ToolSupport.h>

namespace olderdocs {
namespace {

namespace fs = std::filesystem;

std::string Where(const std::string& file, int line)
{
    return file + ":" + std::to_string(line) + ": ";
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Trim(const std::string& text)
{
    // Cuts blanks and tabs at both ends and leaves those inside. A text of nothing else gives an
    // empty one; without that test, substr would get npos as its start and throw.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Words of a line: blanks separate, double quotes keep blanks ("" is an empty word); a word may
// be key="value". Quotes are removed.
std::vector<std::string> Words(const std::string& line, const std::string& where)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at >= line.size()) break;
        std::string word;
        bool any = false;
        // A word ends at a blank outside quotes. A quoted part is taken in one step and may stand
        // anywhere in the word: Text="Paper size" becomes the one word Text=Paper size.
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            if (line[at] == '"') {
                // There is no way to write a double quote inside quotes: the next one closes them,
                // and one that has no partner on the line is an error.
                const std::size_t end = line.find('"', at + 1);
                if (end == std::string::npos) throw Failure(where + "unclosed quote");
                word += line.substr(at + 1, end - at - 1);
                at = end + 1;
            } else {
                word += line[at++];
            }
            any = true;
        }
        if (any) words.push_back(word);
    }
    return words;
}

// "&#" digits ";" at `at`.
bool IsCharacterReference(const std::string& text, std::size_t at)
{
    // For "&#13;" the digits start at index 2 and the semicolon at 4 ends them. "&#;" has no
    // digits and "&#x41;" is not decimal, so neither counts and Escape treats their & as plain
    // text.
    std::size_t i = at + 1;
    if (i >= text.size() || text[i] != '#') return false;
    const std::size_t digits = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > digits && i < text.size() && text[i] == ';';
}

// A text as an attribute value: markup characters become character references. A table's text
// (`fromTable`) keeps a reference written in it ("&#13;") as one; a parsed value has its control
// characters (a table's "&#13;") written as references again.
std::string Escape(const std::string& text, bool fromTable = true)
{
    // Works character by character: a<b becomes a&#60;b, and a lone & becomes &#38;. In a parsed
    // value each & is escaped, since the parser has already resolved the references and an & left
    // in it is plain text.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            out += fromTable && IsCharacterReference(text, i) ? "&" : "&#38;";
        } else if (c == '<' || c == '>' || c == '"') {
            out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        } else if (!fromTable && static_cast<unsigned char>(c) < 0x20) {
            // A raw tab or line feed inside an attribute value would be read back as a blank, so
            // it is written as a reference such as &#10;.
            out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        } else {
            out += c;
        }
    }
    return out;
}

std::string EscapeValue(const std::string& text)
{
    return Escape(text, false);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// ---------------------------------------------------------------------------------------------
// Named lists: "@list NAME a b c". A line naming @NAME stands for one line per element; different
// lists multiply (the first varies slowest), NAME.x zips with NAME. "$#" is the running number of
// the expansion, "$#+N" adds N.

std::vector<std::string> ListItems(const std::vector<std::string>& words, std::size_t from)
{
    // Takes the words from position from on; Lists::define passes 2 to skip "@list NAME". Words
    // are taken as they stand, so list names in them are not expanded.
    std::vector<std::string> items;
    for (auto word = words.begin() + static_cast<std::ptrdiff_t>(from); word != words.end();
         ++word) {
        // {A..B}: the numbers from A to B.
        const std::size_t dots = word->find("..");
        // The shortest range, such as {1..3}, has six characters. For {8..11} dots is 2, the first
        // number is read from "8" and the last from "11", which gives 8, 9, 10 and 11. A range
        // that runs downwards gives no element.
        if (word->size() > 5 && word->front() == '{' && word->back() == '}' &&
            dots != std::string::npos) {
            const long first = std::stol(word->substr(1, dots - 1));
            const long last = std::stol(word->substr(dots + 2, word->size() - dots - 3));
            for (long n = first; n <= last; ++n) items.push_back(std::to_string(n));
        } else {
            items.push_back(*word);
        }
    }
    return items;
}

// The named lists of one table, which patches edit and rows then draw on. Names are unique, and
// NAME.x runs in step with NAME, which check() makes sure of; expandLine relies on that, so
// check() has to pass before rows are expanded.
class Lists {
  public:
    // Defines a list from an "@list NAME ..." row; false for any other row.
    bool define(const std::vector<std::string>& words, const std::string& where)
    {
        // The answer tells ReadTable whether the row was used up here or belongs to the table's
        // rows.
        if (words.empty() || words[0] != "@list") return false;
        if (words.size() < 3) throw Failure(where + "a list needs a name and elements");
        const std::string& name = words[1];
        // A second definition is refused rather than replacing the first, also when it comes from
        // a patch; a patch changes a list with edits such as replace or append.
        if (lists_.count(name)) throw Failure(where + "list " + name + " is defined twice");
        lists_[name] = ListItems(words, 2);
        // Kept for check(), which runs after the rows have been read and still has to name the
        // place.
        where_[name] = where;
        return true;
    }
    std::vector<std::string>* find(const std::string& name)
    {
        const auto found = lists_.find(name);
        return found == lists_.end() ? nullptr : &found->second;
    }
    // NAME.x must be as long as NAME.
    void check() const
    {
        // Looks at dotted names: SIZE.w needs a list SIZE of the same length, while a plain name
        // is its own base and is passed over. The check belongs after the last list edit, since a
        // patch lengthens SIZE and SIZE.w one after the other.
        for (const auto& [name, items] : lists_) {
            const std::string base = name.substr(0, name.find('.'));
            if (base == name) continue;
            const auto found = lists_.find(base);
            if (found == lists_.end()) {
                throw Failure(where_.at(name) + "list " + name + " has no list " + base);
            }
            if (found->second.size() != items.size()) {
                throw Failure(where_.at(name) + "list " + name + " is not as long as " + base);
            }
        }
    }
    // The longest list name that the '@' at `at` starts, not followed by a letter, digit or '_';
    // "" when none.
    std::string longestAt(const std::string& text, std::size_t at) const
    {
        std::string best;
        for (const auto& [name, items] : lists_) {
            // The name must stand right after the '@' and be longer than the best so far, so with
            // lists SIZE and SIZE.w the text @SIZE.w means the second.
            if (text.compare(at + 1, name.size(), name) != 0 || name.size() <= best.size())
                continue;
            // With SIZE as the one list, @SIZES names no list and stays text, and @SIZE.q gives
            // SIZE with ".q" left as text after it.
            const std::size_t end = at + 1 + name.size();
            if (end < text.size() &&
                (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                continue;
            best = name;
        }
        return best;
    }
    // The names used in a text, in order of first appearance.
    std::vector<std::string> used(const std::string& text) const
    {
        // The order matters: expandLine lets the list that appears first vary slowest. NAME and
        // NAME.x are separate entries here and are brought together there by their base.
        std::vector<std::string> names;
        for (std::size_t at = text.find('@'); at != std::string::npos;
             at = text.find('@', at + 1)) {
            const std::string best = longestAt(text, at);
            if (!best.empty() && std::find(names.begin(), names.end(), best) == names.end()) {
                names.push_back(best);
            }
        }
        return names;
    }
    // "[#N..]" right after a list's name at `at` (the elements from the N-th on, 0-based): its
    // length, 0 when none follows; N through `from`.
    static std::size_t sliceAt(const std::string& text, std::size_t at, std::size_t& from)
    {
        // For "[#1..]" end stops at the dots and the length is 6. Up to six digits are read, which
        // keeps stoul in range; anything else in the brackets is ordinary text, and from is then
        // left unchanged.
        if (text.compare(at, 2, "[#") != 0) return 0;
        std::size_t end = at + 2;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at + 2 || end - at > 8 || text.compare(end, 3, "..]") != 0) return 0;
        from = static_cast<std::size_t>(std::stoul(text.substr(at + 2, end - at - 2)));
        return end + 3 - at;
    }
    std::vector<std::string> expandLine(const std::string& text, const std::string& where) const
    {
        const std::vector<std::string> names = used(text);
        // Lists that share a base move together, so the row multiplies by bases and not by names:
        // @SIZE and @SIZE.w with three elements give three lines, not nine.
        std::vector<std::string> bases;
        for (const std::string& name : names) {
            const std::string base = name.substr(0, name.find('.'));
            if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
        }
        // A list written with a slice ("@NAME[#1..]") expands from that element on, and so do
        // the lists that go with it (NAME.x) in the row.
        std::map<std::string, std::size_t> firsts;
        // Slices are gathered before anything is put in, because a slice on one name also shortens
        // the other names of its base in the row, those before it included.
        for (std::size_t at = text.find('@'); at != std::string::npos;
             at = text.find('@', at + 1)) {
            const std::string name = longestAt(text, at);
            std::size_t from = 0;
            if (name.empty() || sliceAt(text, at + 1 + name.size(), from) == 0) continue;
            const std::string base = name.substr(0, name.find('.'));
            const auto known = firsts.find(base);
            // The same start written twice is accepted; with two different ones the number of
            // lines would be unclear.
            if (known != firsts.end() && known->second != from) {
                throw Failure(where + "list " + base + " is sliced two ways in one row");
            }
            firsts[base] = from;
        }
        // Starting at 1 gives a row without lists its single line. A list emptied by a patch makes
        // the product 0, and the row then yields no line.
        std::size_t total = 1;
        std::vector<std::size_t> sizes;
        for (const std::string& base : bases) {
            std::size_t size = 0;
            for (const std::string& name : names) {
                // The names of one base are equally long, so it does not matter which of them
                // gives the size.
                if (name.substr(0, name.find('.')) == base) size = lists_.at(name).size();
            }
            const auto first = firsts.find(base);
            if (first != firsts.end()) {
                if (first->second >= size) {
                    throw Failure(where + "the slice of list " + base + " leaves no element");
                }
                size -= first->second;
            }
            sizes.push_back(size);
            total *= size;
        }
        std::vector<std::string> lines;
        for (std::size_t n = 0; n < total; ++n) {
            std::map<std::string, std::size_t> index;
            std::size_t rest = n;
            // Reads n as a number whose digits are the positions in the lists, the last list being
            // the lowest digit. With sizes 2 and 3, n = 4 gives position 1 in the second list (4 %
            // 3) and 1 in the first (4 / 3), so the last list varies fastest.
            for (std::size_t b = bases.size(); b-- > 0;) {
                index[bases[b]] = rest % sizes[b];
                rest /= sizes[b];
            }
            // One pass over the row as written, so that an element put in cannot join the text
            // after it into another list's name.
            std::string line;
            for (std::size_t at = 0; at < text.size();) {
                const std::string name = text[at] == '@' ? longestAt(text, at) : "";
                if (name.empty()) {
                    line += text[at++];
                    continue;
                }
                const std::string base = name.substr(0, name.find('.'));
                const auto first = firsts.find(base);
                const std::size_t offset = first != firsts.end() ? first->second : 0;
                line += lists_.at(name).at(index[base] + offset);
                at += name.size() + 1;
                std::size_t from = 0;
                // Steps over the slice written after the name so that it does not show in the
                // line; its number is already in firsts.
                at += sliceAt(text, at, from);
            }
            // The running number is put in last and so also reaches a "$#" that came from a list
            // element. It counts the lines of this row from 0, over the product of the lists: on
            // the third line "$#" is 2 and "$#+10" is 12.
            for (std::size_t at = line.find("$#"); at != std::string::npos;
                 at = line.find("$#", at)) {
                std::size_t end = at + 2;
                long offset = 0;
                if (end < line.size() && line[end] == '+') {
                    std::size_t digits = end + 1;
                    while (digits < line.size() &&
                           std::isdigit(static_cast<unsigned char>(line[digits])))
                        ++digits;
                    if (digits == end + 1) throw Failure(where + "$#+ needs a number");
                    offset = std::stol(line.substr(end + 1, digits - end - 1));
                    end = digits;
                }
                const std::string number = std::to_string(static_cast<long>(n) + offset);
                line.replace(at, end - at, number);
                at += number.size();
            }
            lines.push_back(line);
        }
        return lines;
    }

  private:
    std::map<std::string, std::vector<std::string>> lists_;
    std::map<std::string, std::string> where_;
};

// ---------------------------------------------------------------------------------------------
// Tables and patches

struct Row {
    std::string where;  // "file:line: "
    std::string text;
};

// Blanks before the "##" are allowed, since in a patch the row stands indented below its edit.
bool IsGroupComment(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string::npos && text.compare(first, 2, "##") == 0;
}

// These words start a row that describes one feature. Expand leaves such a row whole, and the
// feature code uses the same test to tell it from a constraint.
bool IsFeatureRow(const std::string& word)
{
    return word == "select" || word == "spin" || word == "edit" || word == "none";
}

// A table's rows (comments and blank lines dropped; "##" group comments kept when asked) and its
// lists, not yet expanded.
struct Table {
    // The rows still hold their @NAMEs, so that a list edit made by a patch reaches the rows that
    // name the list when they are expanded afterwards.
    std::vector<Row> rows;
    Lists lists;
};

// The lines of a file that are not blank, each with where it stands.
std::vector<Row> Lines(const std::string& file)
{
    std::ifstream in(file);
    if (!in) throw Failure(file + ": cannot read");
    std::vector<Row> lines;
    std::string text;
    // Blank lines are skipped but counted, so that the numbers match what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") != std::string::npos) {
            lines.push_back({Where(file, number), text});
        }
    }
    return lines;
}

// Sorts the lines of a table into comments, list definitions and rows. Feature tables keep the
// "##" rows because they end up as comments in the document; GUI and help tables drop them.
Table ReadTable(const std::string& file, bool keepGroupComments)
{
    Table table;
    for (const auto& [where, text] : Lines(file)) {
        const std::size_t first = text.find_first_not_of(" \t");
        // Must come before the test for '#', which a "##" row would also meet.
        if (IsGroupComment(text) && keepGroupComments) {
            table.rows.push_back({where, text});
            continue;
        }
        if (text[first] == '#') continue;
        if (table.lists.define(Words(text, where), where)) continue;
        table.rows.push_back({where, text});
    }
    return table;
}

// One line per element of the lists a row names; a feature row and a group comment stay whole.
std::vector<Row> Expand(const std::vector<Row>& rows, const Lists& lists)
{
    // Turns rows into their lines. The lines keep the place of the row they came from, so a
    // failure points at the table and not at a line of the expansion.
    std::vector<Row> expanded;
    for (const Row& row : rows) {
        if (IsGroupComment(row.text)) {
            expanded.push_back(row);
            continue;
        }
        const std::vector<std::string> words = Words(row.text, row.where);
        // A feature row with a list among its options means one feature with many options;
        // expanding the row would repeat the feature once per element. ParseFeature expands the
        // option words instead.
        if (!words.empty() && IsFeatureRow(words[0])) {
            expanded.push_back(row);
            continue;
        }
        for (const std::string& line : lists.expandLine(row.text, row.where)) {
            expanded.push_back({row.where, line});
        }
    }
    return expanded;
}

// One edit of a patch: "EDIT SELECTOR [REST]", then the rows indented below it.
struct Edit {
    // Which fields are filled depends on the verb: set has the attribute and its value in rest,
    // move-after has the target's selector there, and an "@list" edit has the whole line there and
    // no selector.
    std::string where;
    std::string verb;
    std::string selector;
    std::string rest;
    std::vector<Row> block;

    // A selector that starts with '@' means a list and not an XPath. ApplyListEdits and
    // ApplyDocumentEdits both ask this, so that an edit is done by one of them and skipped by the
    // other.
    bool onList() const { return verb == "@list" || selector.rfind('@', 0) == 0; }
    // The new rows: the rest of the edit's line, or the rows below it.
    std::vector<Row> rows() const
    {
        if (!rest.empty()) return {{where, rest}};
        return block;
    }
};

std::string TakeSelector(std::string& rest, const std::string& where)
{
    std::string selector;
    if (!kest::tools::TakeSelector(rest, selector)) {
        throw Failure(where + "unbalanced selector: " + rest);
    }
    return selector;
}

const std::set<std::string> kEdits = {"remove", "replace", "insert-before", "insert-after",
                                      "append", "set",     "move-after"};

// Works in two steps: the lines are first gathered into edits with their indented rows, then the
// form of each edit is checked, since its rows are not known in full before the next edit begins.
std::vector<Edit> ReadPatch(const std::string& file)
{
    std::vector<Edit> edits;
    for (const auto& [where, text] : Lines(file)) {
        const std::size_t first = text.find_first_not_of(" \t");
        // A '#' starts a comment, but an indented "##" is a group comment that may go into a
        // feature table and stays in the edit's block.
        if (text[first] == '#' && !(first > 0 && IsGroupComment(text))) continue;
        if (first > 0) {
            if (edits.empty() || edits.back().verb == "@list") {
                throw Failure(where + "an indented row belongs to the edit above it");
            }
            // Indentation is counted in characters and decides the nesting of GUI rows, so the
            // width of a tab in it would be unclear.
            if (text.find('\t') < first) throw Failure(where + "indent rows with blanks");
            edits.back().block.push_back({where, text});
            continue;
        }
        Edit edit;
        edit.where = where;
        const std::size_t blank = text.find_first_of(" \t");
        edit.verb = text.substr(0, blank);
        if (edit.verb == "@list") {
            // The whole line is kept because Lists::define expects the words from "@list" on.
            edit.rest = text;
            edits.push_back(edit);
            continue;
        }
        if (!kEdits.count(edit.verb)) throw Failure(where + "unknown edit \"" + edit.verb + "\"");
        std::string rest = blank == std::string::npos ? std::string() : Trim(text.substr(blank));
        edit.selector = TakeSelector(rest, where);
        if (edit.selector.empty()) throw Failure(where + "missing selector");
        edit.rest = rest;
        edits.push_back(edit);
    }
    // Rows below an edit keep their indentation relative to the first of them.
    for (Edit& edit : edits) {
        if (edit.block.empty()) continue;
        // With a first row indented by 4 and a second by 6, the rows end up at 0 and 2, the form a
        // table has them in.
        const std::size_t indent = edit.block.front().text.find_first_not_of(' ');
        for (Row& row : edit.block) {
            if (row.text.find_first_not_of(' ') < indent) {
                throw Failure(row.where + "a row indented less than the first row of its edit");
            }
            row.text.erase(0, indent);
        }
        // remove, set and move-after are complete on their own line; rows below them would
        // otherwise be ignored without a word.
        if (edit.verb == "remove" || edit.verb == "set" || edit.verb == "move-after") {
            throw Failure(edit.block.front().where + edit.verb + " takes no rows");
        }
        if (!edit.rest.empty()) {
            throw Failure(edit.where +
                          "the new rows stand on the edit's line or below it, not both");
        }
    }
    for (const Edit& edit : edits) {
        if (edit.verb == "remove" && !edit.rest.empty()) {
            throw Failure(edit.where + "remove takes a selector only");
        }
        // rest has no blank at its end, so a blank in it has the value behind it.
        if (edit.verb == "set" && edit.rest.find_first_of(" \t") == std::string::npos) {
            throw Failure(edit.where + "set needs an attribute and a value");
        }
        if (edit.verb == "move-after" && edit.rest.empty()) {
            throw Failure(edit.where + "move-after needs the element to move after");
        }
        if (edit.verb != "remove" && edit.verb != "set" && edit.verb != "@list" &&
            edit.verb != "move-after" && edit.rows().empty()) {
            throw Failure(edit.where + edit.verb + " needs rows to put in");
        }
    }
    return edits;
}

std::vector<Edit> ReadPatches(const Source& source)
{
    std::vector<Edit> edits;
    for (const std::string& patch : source.patches) {
        // Resolve puts the patches in order from the base on, so an edit of the model itself meets
        // what the patches of its bases have done before.
        for (Edit& edit : ReadPatch(patch)) edits.push_back(std::move(edit));
    }
    return edits;
}

// The edits of lists: "@list" rows add a list; selectors "@NAME", "@NAME[item]" and
// "@NAME[#n]" (0-based) select a list or its elements.
void ApplyListEdits(Lists& lists, const std::vector<Edit>& edits)
{
    // Runs ahead of the expansion of the rows and takes the list edits in the order of the
    // patches; edits of the document are passed over here and wait for ApplyDocumentEdits.
    for (const Edit& edit : edits) {
        if (!edit.onList()) continue;
        if (edit.verb == "@list") {
            lists.define(Words(edit.rest, edit.where), edit.where);
            continue;
        }
        std::string name = edit.selector.substr(1);
        std::string filter;
        const std::size_t open = name.find('[');
        // "@SIZE[A4]" splits into the name SIZE and the filter A4; without a bracket the edit
        // means the whole list.
        if (open != std::string::npos) {
            if (name.back() != ']')
                throw Failure(edit.where + "bad list selector " + edit.selector);
            filter = name.substr(open + 1, name.size() - open - 2);
            name.erase(open);
        }
        std::vector<std::string>* items = lists.find(name);
        if (items == nullptr) throw Failure(edit.where + "selects nothing: " + edit.selector);
        std::vector<std::size_t> matches;
        if (open != std::string::npos) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                // A filter such as #2 means the position and not the text. The comparison is made
                // on the written number, so #02 matches nothing.
                const bool byIndex =
                    filter.size() > 1 && filter[0] == '#' && AllDigits(filter.substr(1));
                if (byIndex ? std::to_string(i) == filter.substr(1) : (*items)[i] == filter) {
                    matches.push_back(i);
                }
            }
            // An edit that finds nothing is an error, so a patch cannot silently lose its effect
            // when the list it edits changes.
            if (matches.empty()) throw Failure(edit.where + "selects nothing: " + edit.selector);
        }
        std::vector<std::string> words;
        for (const Row& row : edit.rows()) {
            for (std::string& item : ListItems(Words(row.text, row.where), 0)) {
                words.push_back(std::move(item));
            }
        }
        const bool whole = open == std::string::npos;
        // Iterators are made afresh from the index, because an insert or erase makes older ones
        // invalid.
        const auto at = [&](std::size_t i) {
            return items->begin() + static_cast<std::ptrdiff_t>(i);
        };
        if (edit.verb == "set") throw Failure(edit.where + "set does not apply to a list");
        if (edit.verb == "append") {
            if (!whole) throw Failure(edit.where + "append to a list selects the list: @" + name);
            items->insert(items->end(), words.begin(), words.end());
        } else if (edit.verb == "replace" && whole) {
            *items = words;
        } else if (whole) {
            throw Failure(edit.where + edit.verb + " selects elements: @" + name + "[...]");
        } else {
            // Goes from the last match to the first so that the indexes still to come stay right:
            // with matches 1 and 3, erasing 3 first leaves element 1 where it was.
            for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
                if (edit.verb == "remove") {
                    items->erase(at(*match));
                } else if (edit.verb == "replace") {
                    items->erase(at(*match));
                    items->insert(at(*match), words.begin(), words.end());
                } else if (edit.verb == "insert-before") {
                    items->insert(at(*match), words.begin(), words.end());
                } else {
                    items->insert(at(*match + 1), words.begin(), words.end());
                }
            }
        }
    }
    // Reached even when there are no edits, so the lists of an unpatched table are checked here
    // too.
    lists.check();
}

// ---------------------------------------------------------------------------------------------
// The document the patch edits

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

void SilentErrors(void*, const char*, ...) {}

// Parses text that this code has put together from rows; what is the prefix for the message, the
// place of the row or the table. Markup that does not parse, for instance because a row's first
// word is no element name, ends in a Failure.
DocPtr Parse(const std::string& xml, const std::string& what)
{
    xmlSetGenericErrorFunc(nullptr, SilentErrors);
    DocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "table", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr) {
        throw Failure(what + "the rows do not make well-formed XML");
    }
    return doc;
}

std::string Name(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

std::string Attribute(xmlNode* node, const char* key)
{
    // xmlGetProp returns a copy that has to be freed, with references already resolved. An
    // attribute that is missing reads as "", the same as an empty one; HasAttribute tells them
    // apart.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

bool HasAttribute(xmlNode* node, const char* key)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(key)) != nullptr;
}

// Leaves out text and comments. The list is fixed when it is made and does not follow later
// changes to the tree.
std::vector<xmlNode*> Elements(xmlNode* parent)
{
    std::vector<xmlNode*> elements;
    for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) elements.push_back(child);
    }
    return elements;
}

// The elements and comments of `xml` (one or more), copied into doc.
std::vector<xmlNode*> Fragment(xmlDoc* doc, const std::string& xml, const std::string& where)
{
    DocPtr fragment = Parse("<fragment>" + xml + "</fragment>", where);
    std::vector<xmlNode*> nodes;
    for (xmlNode* child = xmlDocGetRootElement(fragment.get())->children; child != nullptr;
         child = child->next) {
        if (child->type != XML_ELEMENT_NODE && child->type != XML_COMMENT_NODE) continue;
        // These are deep copies that belong to doc, since the fragment is freed on return. They
        // hang nowhere until ApplyDocumentEdits links them in.
        nodes.push_back(xmlDocCopyNode(child, doc, 1));
    }
    if (nodes.empty()) throw Failure(where + "no rows to put in");
    return nodes;
}

std::vector<xmlNode*> Select(xmlDoc* doc, const std::string& selector, const std::string& where)
{
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(doc), xmlXPathFreeContext);
    if (!context) throw Failure(where + "out of memory");
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(selector.c_str()), context.get()),
        xmlXPathFreeObject);
    if (!result) throw Failure(where + "not a valid selector: " + selector);
    std::vector<xmlNode*> nodes;
    if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            nodes.push_back(result->nodesetval->nodeTab[i]);
        }
    }
    if (nodes.empty()) throw Failure(where + "selects nothing: " + selector);
    return nodes;
}

// Builds the nodes of new rows that go into `parent`.
using RowBuilder = std::vector<xmlNode*> (*)(xmlDoc*, xmlNode* parent, const std::vector<Row>&,
                                             const Lists&);

// Climbs from the parent upwards, so a node that is selected itself does not count as lying within
// the selection.
bool Within(const xmlNode* node, const std::set<const xmlNode*>& selected)
{
    for (const xmlNode* up = node->parent; up != nullptr; up = up->parent) {
        if (selected.count(up)) return true;
    }
    return false;
}

void ApplyDocumentEdits(xmlDoc* doc, const std::vector<Edit>& edits, const Lists& lists,
                        RowBuilder build)
{
    // Each edit selects in the document as the edits before it have left it, and new rows are made
    // into nodes by build, which the kind of document supplies. A Failure stops the work halfway,
    // with the earlier edits already in doc.
    for (const Edit& edit : edits) {
        if (edit.onList()) continue;
        const std::vector<xmlNode*> nodes = Select(doc, edit.selector, edit.where);
        if (edit.verb == "move-after") {
            const std::vector<xmlNode*> targets = Select(doc, edit.rest, edit.where);
            if (targets.size() != 1) {
                throw Failure(edit.where +
                              "move-after needs one element to move after: " + edit.rest);
            }
            // last moves along with the nodes, so that A and B moved after T end up as T, A, B and
            // not in reverse.
            xmlNode* last = targets.front();
            for (xmlNode* node : nodes) {
                // Moving a node behind itself or behind something inside it would cut the target
                // loose together with the node.
                if (node == last || Within(last, {node})) {
                    throw Failure(edit.where + "an element cannot move after itself");
                }
                // A node directly under the document is the root or stands beside it; moving the
                // root would leave the document without one.
                if (node->parent == nullptr || node->parent->type != XML_ELEMENT_NODE) {
                    throw Failure(edit.where + "the document's root stays");
                }
                xmlUnlinkNode(node);
                last = xmlAddNextSibling(last, node);
            }
            continue;
        }
        const std::set<const xmlNode*> selected(nodes.begin(), nodes.end());
        // Freed after the loop: a later node inside a removed one still climbs through it to find
        // its selected ancestor.
        std::vector<xmlNode*> removed;
        for (xmlNode* node : nodes) {
            if (node->type != XML_ELEMENT_NODE && node->type != XML_COMMENT_NODE) {
                throw Failure(edit.where + "selects no element: " + edit.selector);
            }
            // A node inside another selected one goes with it.
            if ((edit.verb == "remove" || edit.verb == "replace") && Within(node, selected)) {
                continue;
            }
            if (edit.verb == "set") {
                if (node->type != XML_ELEMENT_NODE) {
                    throw Failure(edit.where + "set applies to elements");
                }
                const std::size_t blank = edit.rest.find_first_of(" \t");
                std::string value = Trim(edit.rest.substr(blank));
                // The quotes let a value begin or end with blanks or be empty: "" sets an empty
                // value.
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                    value = value.substr(1, value.size() - 2);
                }
                const std::string attribute = edit.rest.substr(0, blank);
                if (attribute == "text()") {
                    // The element's text (a PrintDriver document's signature or product).
                    xmlNodeSetContent(node, nullptr);
                    xmlNodeAddContent(node, reinterpret_cast<const xmlChar*>(value.c_str()));
                    continue;
                }
                xmlSetProp(node, reinterpret_cast<const xmlChar*>(attribute.c_str()),
                           reinterpret_cast<const xmlChar*>(value.c_str()));
                continue;
            }
            if (edit.verb == "remove") {
                if (node->parent == nullptr || node->parent->type != XML_ELEMENT_NODE) {
                    throw Failure(edit.where + "the document's root stays");
                }
                xmlUnlinkNode(node);
                removed.push_back(node);
                continue;
            }
            // append puts rows inside the selected element, the other verbs beside it; the parent
            // is also what tells build which form of row to expect.
            xmlNode* parent = edit.verb == "append" ? node : node->parent;
            if (parent == nullptr || parent->type != XML_ELEMENT_NODE) {
                throw Failure(edit.where + "no rows go beside the document's root");
            }
            // Built anew for each selected node, as a node can hang in one place at a time.
            std::vector<xmlNode*> added = build(doc, parent, edit.rows(), lists);
            xmlNode* last = node;
            for (xmlNode* add : added) {
                if (edit.verb == "append") {
                    xmlAddChild(node, add);
                } else if (edit.verb == "insert-after") {
                    // last moves on to keep the rows in order, whereas adding before the fixed
                    // node below keeps it without help.
                    last = xmlAddNextSibling(last, add);
                } else {
                    xmlAddPrevSibling(node, add);
                }
            }
            if (edit.verb == "replace") {
                xmlUnlinkNode(node);
                removed.push_back(node);
            }
        }
        for (xmlNode* node : removed) xmlFreeNode(node);
    }
}

// The attribute that carries a row's place through the edits, for the checks after them.
constexpr const char* kAt = "_at";

std::string At(xmlNode* node, const std::string& fallback)
{
    return HasAttribute(node, kAt) ? Attribute(node, kAt) : fallback;
}

// ---------------------------------------------------------------------------------------------
// GUI definitions: one element a line, children indented by two blanks more than their parent.
// "Element [Name] key=value ...": a first word without "=" is the Name.

// With `withPlaces`, each element carries the place of its row (attribute kAt, below) for the
// checks of the whole document.
std::string GuiRowsToXml(const std::vector<Row>& rows, bool oneRoot, bool withPlaces)
{
    // Reads nesting from indentation. An element with deeper rows below it is opened and put on
    // the stack; closeTo writes the end tags of those at the same indent or deeper before the next
    // row starts. Rows at 0, 2, 4, 2 open the first two, write the third as an empty element,
    // close the second and then write the fourth.
    std::string xml;
    std::vector<std::pair<std::size_t, std::string>> open;  // indent, element
    auto closeTo = [&](std::size_t indent) {
        while (!open.empty() && open.back().first >= indent) {
            xml += std::string(open.back().first, ' ') + "</" + open.back().second + ">\n";
            open.pop_back();
        }
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& where = rows[i].where;
        const std::string& text = rows[i].text;
        const std::size_t indent = text.find_first_not_of(' ');
        if (indent % 2 != 0) throw Failure(where + "indent by two blanks");
        if (open.empty() && indent != 0) throw Failure(where + "indent jumps");
        // A child stands two blanks deeper than its parent, so a row at 6 right under one at 2 is
        // refused.
        if (!open.empty() && indent > open.back().first + 2) throw Failure(where + "indent jumps");
        if (oneRoot && open.empty() && i > 0) throw Failure(where + "a second root element");
        closeTo(indent);
        const std::vector<std::string> words = Words(text, where);
        std::string element = "<" + words[0];
        if (withPlaces) element += std::string(" ") + kAt + "=\"" + Escape(where) + "\"";
        for (std::size_t w = 1; w < words.size(); ++w) {
            // The first '=' splits the word, so a value may hold further ones. The row "Label
            // Title Text=Size" gives a Label element the attributes Name="Title" and Text="Size".
            const std::size_t equals = words[w].find('=');
            if (equals == std::string::npos) {
                if (w != 1) throw Failure(where + "only the first word may be a bare Name");
                element += " Name=\"" + Escape(words[w]) + "\"";
            } else {
                element += " " + words[w].substr(0, equals) + "=\"" +
                           Escape(words[w].substr(equals + 1)) + "\"";
            }
        }
        // The next row decides: if it is indented deeper, this element stays open for it.
        const bool hasChildren =
            i + 1 < rows.size() && rows[i + 1].text.find_first_not_of(' ') > indent;
        if (hasChildren) {
            xml += std::string(indent, ' ') + element + ">\n";
            open.emplace_back(indent, words[0]);
        } else {
            xml += std::string(indent, ' ') + element + "/>\n";
        }
    }
    closeTo(0);
    return xml;
}

// Rows of a patch without its "##" rows (comments but in a feature table).
std::vector<Row> WithoutGroupComments(const std::vector<Row>& rows)
{
    // A patch for a GUI or help table may hold "##" rows as notes. The rows passed in must not be
    // empty, which ReadPatch ensures for the verbs that put rows in.
    std::vector<Row> kept;
    for (const Row& row : rows) {
        if (!IsGroupComment(row.text)) kept.push_back(row);
    }
    if (kept.empty()) throw Failure(rows.front().where + "no rows to put in");
    return kept;
}

std::vector<xmlNode*> GuiRows(xmlDoc* doc, xmlNode*, const std::vector<Row>& rows,
                              const Lists& lists)
{
    // An element row looks the same wherever it goes, so the parent is not asked; CheckItemHolders
    // judges the place once the edits are done. The new elements carry their place in the patch
    // for that.
    const std::vector<Row> kept = WithoutGroupComments(rows);
    return Fragment(doc, GuiRowsToXml(Expand(kept, lists), false, true), kept.front().where);
}

void WriteGuiElement(xmlNode* node, std::size_t depth, std::string& out)
{
    // Writes the edited tree in the layout GuiRowsToXml gives an unedited table, one element a
    // line and two blanks a level. Text and comments in the tree are not written.
    out += std::string(2 * depth, ' ') + "<" + Name(node);
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        const std::string key = reinterpret_cast<const char*>(attribute->name);
        if (key == kAt) continue;
        out += " " + key + "=\"" + EscapeValue(Attribute(node, key.c_str())) + "\"";
    }
    const std::vector<xmlNode*> children = Elements(node);
    if (children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (xmlNode* child : children) WriteGuiElement(child, depth + 1, out);
    out += std::string(2 * depth, ' ') + "</" + Name(node) + ">\n";
}

// ---------------------------------------------------------------------------------------------
// Feature and constraint tables: "select|spin|edit|none KEYWORD key=value ... [: options]" and
// "TYPE tests -> actions" with tests K=V, K!=V joined by & or | and grouped by ( ).

struct Feature {
    // kind is the row's first word: select, spin, edit or none.
    std::string where, keyword, kind;
    // In the order of the row. Max is kept here for spin and edit too, though WriteFeature puts it
    // on the inner element.
    std::vector<std::pair<std::string, std::string>> attributes;
    // Option words: "Keyword", or "Keyword=N" for an option whose value is not its position;
    // either may end in "(Former)", the name the option had before, which saved settings may
    // still hold.
    std::vector<std::string> options;
};

// An option word without its former name.
std::string OptionWithoutFormer(const std::string& option)
{
    // Fine=4(Best) gives Fine=4. A bracket that does not close at the end is left in the word,
    // where Check finds it.
    const std::size_t open = option.find('(');
    return open != std::string::npos && option.back() == ')' ? option.substr(0, open) : option;
}

// The former name an option word carries ("" for none).
std::string OptionFormer(const std::string& option)
{
    const std::size_t open = option.find('(');
    if (open == std::string::npos || option.back() != ')') return "";
    // The name lies between the bracket and the last character: in Fine=4(Best) the bracket is at
    // 6, so four characters from 7 on give Best.
    return option.substr(open + 1, option.size() - open - 2);
}

// An option word's keyword, and the value it is written with at position `place`.
std::string OptionKeyword(const std::string& option)
{
    const std::string word = OptionWithoutFormer(option);
    return word.substr(0, word.find('='));
}

std::string OptionValue(const std::string& option, std::size_t place)
{
    // A word with a number keeps it wherever it stands, so Fine=4 gives 4; a plain Draft takes its
    // position, counted from 0.
    const std::string word = OptionWithoutFormer(option);
    const std::size_t equals = word.find('=');
    return equals == std::string::npos ? std::to_string(place) : word.substr(equals + 1);
}

// One comparison of a constraint. state is Equal or NotEqual, and op joins this test to the next
// one; open, close and op are empty when the row has none.
struct Test {
    std::string keyword, state, value, open, close, op;
};

struct Action {
    std::string keyword, value;
};

// A constraint, or a group comment before the next one (escaped, as written).
struct Constraint {
    // An empty type marks a group comment, whose tests and actions are empty too; code that goes
    // through constraints has to ask for it first.
    std::string where, comment, type;
    std::vector<Test> tests;
    std::vector<Action> actions;
};

// A "pgmap" row: the printer's value of each option of a feature, and its default option.
struct PGFeature {
    // The options here are the printer's own words, so Check does not compare them with the
    // options of the feature.
    std::string where, keyword, defaultOption;
    std::vector<std::pair<std::string, std::string>> options;
};

// What a feature table says, in one form for both ways to it: ParseFeatureRows fills it from rows,
// ReadFeatures from the edited document. Check and WriteFeatures work on this form.
struct FeatureModel {
    // The document's QelSignature and ProductData1 (the driver family's; "@product" rows).
    std::string signature = "YLBR";
    std::string productData = "T38K";
    std::vector<Feature> features;
    // Constraints and group comments share one list, since a comment belongs to the constraints
    // that follow it.
    std::vector<Constraint> constraints;
    // The PGMaps ahead of the document's properties ("pgmap" rows).
    std::vector<PGFeature> pgMaps;
};

const std::set<std::string> kConstraintTypes = {
    "FORCE_SELECTION_UNI_DIR", "DISABLE_ENABLE_SELECTION", "FORCE_SELECTION_AND_DISABLE",
    "DISABLE_ENABLE_FEATURE"};

// Splits "select Quality Default=Fine : Draft Fine=4" into the kind, the keyword, the attributes
// up to the lone ":" and the options behind it. The colon must be a word of its own.
Feature ParseFeature(const Row& row, const Lists& lists)
{
    const std::vector<std::string> words = Words(row.text, row.where);
    if (words.size() < 2) throw Failure(row.where + "a feature needs a keyword");
    Feature feature{row.where, words[1], words[0], {}, {}};
    std::size_t w = 2;
    for (; w < words.size() && words[w] != ":"; ++w) {
        const std::size_t equals = words[w].find('=');
        if (equals == std::string::npos) throw Failure(row.where + "key=value expected");
        feature.attributes.emplace_back(words[w].substr(0, equals), words[w].substr(equals + 1));
    }
    if (w < words.size()) {
        if (feature.kind != "select") throw Failure(row.where + "only select has options");
        for (++w; w < words.size(); ++w) {
            // Each word expands by itself, so two lists in different words follow one another and
            // do not multiply, and "$#" starts at 0 for each word.
            for (const std::string& option : lists.expandLine(words[w], row.where)) {
                const std::string word = OptionWithoutFormer(option);
                const std::size_t equals = word.find('=');
                // Digits are required after the '=' and a keyword before it: Fine=x and =4 are
                // refused. A former name has been cut off before the test.
                if (word.empty() || (equals != std::string::npos &&
                                     (equals == 0 || !AllDigits(word.substr(equals + 1))))) {
                    throw Failure(row.where + "an option's value is a number: " + option);
                }
                feature.options.push_back(option);
            }
        }
    }
    return feature;
}

Constraint ParseConstraint(const Row& row)
{
    const std::string& where = row.where;
    const std::size_t first = row.text.find_first_not_of(" \t");
    // The comment is escaped once here, because WriteConstraint writes it as it is.
    if (row.text.compare(first, 2, "##") == 0) {
        return {where, Escape(row.text.substr(first + 2)), "", {}, {}};
    }
    const std::vector<std::string> words = Words(row.text, where);
    if (!kConstraintTypes.count(words[0])) throw Failure(where + "unknown row " + words[0]);
    const auto arrow = std::find(words.begin(), words.end(), "->");
    if (arrow == words.end() || arrow + 1 == words.end()) {
        throw Failure(where + "a constraint needs -> and actions");
    }
    Constraint constraint{where, "", words[0], {}, {}};
    int depth = 0;
    // Brackets and operators are attributes of tests in the document, so an opening one waits here
    // for the test that follows, while a closing one and an operator go to the test before. In "(
    // A=1 | B!=2 ) & C=3", A gets the opening bracket and OR, B the closing bracket and AND, and C
    // neither.
    std::string pendingOpen;
    for (auto piece = words.begin() + 1; piece != arrow; ++piece) {
        if (*piece == "(") {
            pendingOpen = "(";
            ++depth;
        } else if (*piece == ")") {
            if (constraint.tests.empty() || depth == 0) throw Failure(where + "unpaired bracket");
            constraint.tests.back().close = ")";
            --depth;
        } else if (*piece == "&" || *piece == "|") {
            if (constraint.tests.empty()) throw Failure(where + "operator before a test");
            constraint.tests.back().op = *piece == "&" ? "AND" : "OR";
        } else {
            const std::size_t notEqual = piece->find("!=");
            // In B!=2 the '=' is at 2, so the value after it is right for both forms; the keyword
            // ends at the '!' when there is one.
            const std::size_t equals = piece->find('=');
            if (equals == std::string::npos) throw Failure(where + "test K=V expected");
            Test test;
            const bool negated = notEqual != std::string::npos;
            test.keyword = piece->substr(0, negated ? notEqual : equals);
            test.value = piece->substr(equals + 1);
            test.state = negated ? "NotEqual" : "Equal";
            test.open = pendingOpen;
            pendingOpen.clear();
            constraint.tests.push_back(test);
        }
    }
    // Catches a bracket that was not closed and one that no test followed.
    if (depth != 0 || !pendingOpen.empty()) throw Failure(where + "unpaired bracket");
    if (constraint.tests.empty()) throw Failure(where + "a constraint needs a test");
    if (!constraint.tests.back().op.empty()) throw Failure(where + "operator after the last test");
    for (std::size_t t = 0; t + 1 < constraint.tests.size(); ++t) {
        if (constraint.tests[t].op.empty()) throw Failure(where + "tests need & or | between them");
    }
    for (auto it = arrow + 1; it != words.end(); ++it) {
        const std::size_t equals = it->find('=');
        // An action without '=' gets an empty value; whether that fits the constraint's type is
        // for Check to say.
        constraint.actions.push_back(
            {it->substr(0, equals), equals == std::string::npos ? "" : it->substr(equals + 1)});
    }
    return constraint;
}

// "pgmap KEYWORD Default=OPTION : OPTION=VALUE ...".
PGFeature ParsePGMap(const Row& row)
{
    const std::vector<std::string> words = Words(row.text, row.where);
    // Five words are the least: pgmap, the keyword, Default=, the colon and one option. The 8
    // further down is the length of "Default=".
    if (words.size() < 5 || words[2].rfind("Default=", 0) != 0 || words[3] != ":") {
        throw Failure(row.where + "pgmap KEYWORD Default=OPTION : OPTION=VALUE ... expected");
    }
    PGFeature map{row.where, words[1], words[2].substr(8), {}};
    for (std::size_t w = 4; w < words.size(); ++w) {
        const std::size_t equals = words[w].find('=');
        if (equals == std::string::npos || equals == 0 || !AllDigits(words[w].substr(equals + 1)) ||
            equals + 1 == words[w].size()) {
            throw Failure(row.where + "a pgmap option is OPTION=VALUE: " + words[w]);
        }
        map.options.emplace_back(words[w].substr(0, equals), words[w].substr(equals + 1));
    }
    return map;
}

FeatureModel ParseFeatureRows(const std::vector<Row>& rows, const Lists& lists)
{
    // Sorts expanded rows by their first word. An unknown word falls through to ParseConstraint,
    // which refuses what is no constraint type. The order of the rows is kept within features,
    // maps and constraints.
    FeatureModel model;
    for (const Row& row : rows) {
        if (IsGroupComment(row.text)) {
            model.constraints.push_back(ParseConstraint(row));
            continue;
        }
        const std::vector<std::string> words = Words(row.text, row.where);
        if (words[0] == "@product") {
            if (words.size() != 3)
                throw Failure(row.where + "@product takes a signature and a product");
            model.signature = words[1];
            model.productData = words[2];
        } else if (words[0] == "pgmap") {
            model.pgMaps.push_back(ParsePGMap(row));
        } else if (IsFeatureRow(words[0])) {
            model.features.push_back(ParseFeature(row, lists));
        } else {
            model.constraints.push_back(ParseConstraint(row));
        }
    }
    return model;
}

// The whole document's rules: a feature once, its options once; every test and action names a
// declared feature and one of its options; feature actions have no value, the others one.
void Check(const FeatureModel& model)
{
    std::map<std::string, const Feature*> byKeyword;
    for (const Feature& feature : model.features) {
        if (!byKeyword.emplace(feature.keyword, &feature).second) {
            throw Failure(feature.where + "feature given twice: " + feature.keyword);
        }
        std::set<std::string> options;
        for (const std::string& word : feature.options) {
            // Compares keywords alone, so Fine and Fine=4 count as the same option given twice.
            const std::string option = OptionKeyword(word);
            if (!options.insert(option).second) {
                throw Failure(feature.where + "option " + option + " twice");
            }
        }
        // A saved former name must read as one option only.
        std::set<std::string> formers;
        for (const std::string& word : feature.options) {
            const std::string former = OptionFormer(word);
            // bracketed tells Fine(), which has an empty former name and is refused, from plain
            // Fine, which has none.
            const bool bracketed = OptionWithoutFormer(word).size() < word.size();
            if (OptionWithoutFormer(word).find_first_of("()") != std::string::npos ||
                former.find_first_of("()") != std::string::npos || (bracketed && former.empty())) {
                throw Failure(feature.where + "a former name is written NEW(OLD): " + word);
            }
            if (former.empty()) continue;
            // With Fine(Best) in the list, neither a current option Best nor a second word ending
            // in (Best) may stand beside it.
            if (options.count(former) != 0 || !formers.insert(former).second) {
                throw Failure(feature.where + "former name " + former + " names two options");
            }
        }
        if (feature.kind == "select" && feature.options.empty()) {
            throw Failure(feature.where + "a select feature needs options");
        }
    }
    auto check = [&](const std::string& where, const std::string& keyword,
                     const std::string& value) {
        // An empty value asks for the feature alone. A spin or edit feature has no options, so
        // naming a value for one fails.
        const auto found = byKeyword.find(keyword);
        if (found == byKeyword.end()) throw Failure(where + "no feature " + keyword);
        if (value.empty()) return;
        const std::vector<std::string>& options = found->second->options;
        if (std::find_if(options.begin(), options.end(), [&](const std::string& option) {
                return OptionKeyword(option) == value;
            }) == options.end()) {
            throw Failure(where + keyword + " has no option " + value);
        }
    };
    for (const Feature& feature : model.features) {
        for (const auto& [key, value] : feature.attributes) {
            // A select's Default may be a number or a keyword; the keyword must exist, while a
            // number is taken as it is.
            if (key == "Default" && feature.kind == "select" && !value.empty() &&
                !AllDigits(value)) {
                check(feature.where, feature.keyword, value);
            }
        }
    }
    for (const Constraint& constraint : model.constraints) {
        if (constraint.type.empty()) continue;
        for (const Test& test : constraint.tests) check(constraint.where, test.keyword, test.value);
        for (const Action& action : constraint.actions) {
            // For DISABLE_ENABLE_FEATURE the value has to be empty, for the other types it has to
            // be there. Either mismatch makes the two sides of the comparison differ.
            if ((constraint.type == "DISABLE_ENABLE_FEATURE") != action.value.empty()) {
                throw Failure(constraint.where + "feature actions have no value, the others one");
            }
            check(constraint.where, action.keyword, action.value);
        }
    }
    // A map names a declared feature once; its options (the printer's words) once each, its
    // default among them.
    std::set<std::string> mapped;
    for (const PGFeature& map : model.pgMaps) {
        check(map.where, map.keyword, "");
        if (!mapped.insert(map.keyword).second) {
            throw Failure(map.where + "pgmap given twice: " + map.keyword);
        }
        std::set<std::string> options;
        for (const auto& [option, value] : map.options) {
            if (!options.insert(option).second) {
                throw Failure(map.where + "pgmap option " + option + " twice");
            }
        }
        if (options.count(map.defaultOption) == 0) {
            throw Failure(map.where + map.keyword + "'s pgmap has no option " + map.defaultOption);
        }
    }
}

std::string WritePGMap(const PGFeature& map, bool withPlaces)
{
    std::string xml = "    <PGFeature Keyword=\"" + Escape(map.keyword) + "\"";
    if (withPlaces) xml += std::string(" ") + kAt + "=\"" + Escape(map.where) + "\"";
    xml += " Default=\"" + Escape(map.defaultOption) + "\">\n";
    for (const auto& [option, value] : map.options) {
        xml += "      <PGOption Keyword=\"" + Escape(option) + "\" Value=\"" + Escape(value) +
               "\"/>\n";
    }
    return xml + "    </PGFeature>\n";
}

std::string WriteFeature(const Feature& feature, bool withPlaces)
{
    std::string xml = "    <Feature Keyword=\"" + Escape(feature.keyword) + "\"";
    if (withPlaces) xml += std::string(" ") + kAt + "=\"" + Escape(feature.where) + "\"";
    std::string max;
    for (const auto& [key, value] : feature.attributes) {
        // Max belongs on the Spin or Edit element inside, so it is held back here.
        if (key == "Max") {
            max = value;
            continue;
        }
        xml += " " + key + "=\"" + Escape(value) + "\"";
    }
    if (feature.kind == "select") {
        xml += "><Select Type=\"Static\">\n";
        for (std::size_t i = 0; i < feature.options.size(); ++i) {
            // While patches apply, the word stays whole so that its value survives the edits.
            const std::string& option = feature.options[i];
            // In the working document a patch therefore selects an option by its whole word, such
            // as @Keyword='Fine=4(Best)'. In the finished one Keyword is Fine and the number
            // stands in Value; for plain options that is the position after the edits, so one put
            // in front moves the rest up by one.
            xml += "      <Option Keyword=\"" +
                   Escape(withPlaces ? option : OptionKeyword(option)) + "\" Value=\"" +
                   Escape(OptionValue(option, i)) + "\"";
            if (const std::string former = OptionFormer(option); !withPlaces && !former.empty())
                xml += " FormerKeyword=\"" + Escape(former) + "\"";
            xml += "/>\n";
        }
        xml += "    </Select></Feature>\n";
    } else if (feature.kind == "spin" || feature.kind == "edit") {
        xml += "><" + std::string(feature.kind == "spin" ? "Spin" : "Edit") + " Max=\"" +
               Escape(max) + "\"/></Feature>\n";
    } else {
        xml += "/>\n";
    }
    return xml;
}

std::string WriteConstraint(const Constraint& constraint, bool withPlaces)
{
    // ReadFeatures takes off one blank at each end again, the two written here.
    if (constraint.type.empty()) return "    <!-- " + constraint.comment + " -->\n";
    std::string xml = "    <Constraint Type=\"" + constraint.type + "\"";
    if (withPlaces) xml += std::string(" ") + kAt + "=\"" + Escape(constraint.where) + "\"";
    xml += ">\n";
    for (const Test& test : constraint.tests) {
        xml += "      <Test Keyword=\"" + Escape(test.keyword) + "\" State=\"" + test.state +
               "\" Value=\"" + Escape(test.value) + "\"";
        if (!test.op.empty()) xml += " Operator=\"" + test.op + "\"";
        if (!test.open.empty()) xml += " OpenBr=\"(\"";
        if (!test.close.empty()) xml += " CloseBr=\")\"";
        xml += "/>\n";
    }
    for (const Action& action : constraint.actions) {
        xml += "      <Action Keyword=\"" + Escape(action.keyword) + "\"";
        if (!action.value.empty()) xml += " Value=\"" + Escape(action.value) + "\"";
        xml += "/>\n";
    }
    return xml + "    </Constraint>\n";
}

// Writes the model in two forms: with places as the document that edits work on, without them as
// the finished one. ReadFeatures must understand the first, so a change to this layout may have to
// be made there as well.
std::string WriteFeatures(const FeatureModel& model, bool withPlaces)
{
    std::string xml =
        "<?xml version=\"1.0\"?>\n<PrintDriver Version=\"0.1\">\n  <QelVersion></QelVersion>\n"
        "  <QelSignature>" +
        Escape(model.signature) + "</QelSignature>\n  <Diagnostic></Diagnostic>\n  <ProductData1>" +
        Escape(model.productData) + "</ProductData1>\n  <ProductData2></ProductData2>\n";
    // While patches apply the maps' element stands even when empty, so that an edit can fill it.
    if (withPlaces || !model.pgMaps.empty()) {
        xml += "  <PGMaps>\n";
        for (const PGFeature& map : model.pgMaps) xml += WritePGMap(map, withPlaces);
        xml += "  </PGMaps>\n";
    }
    xml += "  <DocumentProperties>\n  <QelFeatures>\n";
    for (const Feature& feature : model.features) xml += WriteFeature(feature, withPlaces);
    xml += "  </QelFeatures>\n  </DocumentProperties>\n  <Constraints>\n";
    for (const Constraint& constraint : model.constraints) {
        xml += WriteConstraint(constraint, withPlaces);
    }
    return xml + "  </Constraints>\n</PrintDriver>\n";
}

// New feature rows go into QelFeatures, option words into a Select, constraint rows (and "##"
// group comments) into Constraints.
std::vector<xmlNode*> FeatureRows(xmlDoc* doc, xmlNode* parent, const std::vector<Row>& rows,
                                  const Lists& lists)
{
    const std::string into = Name(parent);
    const std::string& where = rows.front().where;
    std::string xml;
    // The name of the element that takes the rows decides how they are read. Feature rows are not
    // expanded here, since ParseFeature does it for the options.
    if (into == "QelFeatures") {
        for (const Row& row : rows) {
            const std::vector<std::string> words = Words(row.text, row.where);
            if (words.empty() || !IsFeatureRow(words[0])) {
                throw Failure(row.where + "a feature row (select, spin, edit, none) expected");
            }
            xml += WriteFeature(ParseFeature(row, lists), true);
        }
    } else if (into == "Select") {
        for (const Row& row : rows) {
            for (const std::string& word : Words(row.text, row.where)) {
                for (const std::string& option : lists.expandLine(word, row.where)) {
                    // No Value is needed: ReadFeatures takes the whole word from Keyword, and the
                    // value is worked out when the finished document is written.
                    xml += "<Option Keyword=\"" + Escape(option) + "\"/>";
                }
            }
        }
    } else if (into == "Constraints") {
        // Expand leaves "##" rows whole, and ParseConstraint turns them into comments, so a patch
        // can bring a group with its heading.
        for (const Row& expanded : Expand(rows, lists)) {
            xml += WriteConstraint(ParseConstraint(expanded), true);
        }
    } else if (into == "PGMaps") {
        for (const Row& row : rows) xml += WritePGMap(ParsePGMap(row), true);
    } else {
        throw Failure(where + "no rows go into " + into +
                      " (QelFeatures, Select, Constraints or PGMaps)");
    }
    return Fragment(doc, xml, where);
}

// The model back from the edited document.
// A group comment whose constraints the edits removed, every one, goes with them: it would
// otherwise stand over the next group's.
void DropEmptyGroups(FeatureModel& model)
{
    // A comment stays when a constraint comes right after it. In comment A, comment B, constraint,
    // A goes and B stays; a comment at the very end goes too. BuildFeatures calls this after
    // edits, not for an unpatched table.
    std::vector<Constraint> kept;
    for (std::size_t i = 0; i < model.constraints.size(); ++i) {
        const bool comment = model.constraints[i].type.empty();
        const bool groupFollows =
            i + 1 < model.constraints.size() && !model.constraints[i + 1].type.empty();
        if (!comment || groupFollows) kept.push_back(std::move(model.constraints[i]));
    }
    model.constraints = std::move(kept);
}

FeatureModel ReadFeatures(xmlDoc* doc, const std::string& where)
{
    // Reverses WriteFeatures with places. The fixed elements of the document, such as QelVersion,
    // are not read, so edits to them do not reach the result; WriteFeatures writes them anew.
    FeatureModel model;
    xmlNode* root = xmlDocGetRootElement(doc);
    for (xmlNode* part : Elements(root)) {
        const std::string partName = Name(part);
        if (partName == "QelSignature" || partName == "ProductData1") {
            // This copy of the text has to be freed. An element emptied by an edit gives an empty
            // signature or product and not the default.
            xmlChar* text = xmlNodeGetContent(part);
            (partName == "QelSignature" ? model.signature : model.productData) =
                text != nullptr ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
        } else if (partName == "DocumentProperties") {
            for (xmlNode* list : Elements(part)) {
                if (Name(list) != "QelFeatures") continue;
                for (xmlNode* node : Elements(list)) {
                    Feature feature;
                    feature.where = At(node, where);
                    feature.keyword = Attribute(node, "Keyword");
                    feature.kind = "none";
                    for (xmlAttr* a = node->properties; a != nullptr; a = a->next) {
                        const std::string key = reinterpret_cast<const char*>(a->name);
                        // Keyword and the place have fields of their own; the other attributes,
                        // also those a patch has set, go back in document order.
                        if (key == "Keyword" || key == kAt) continue;
                        feature.attributes.emplace_back(key, Attribute(node, key.c_str()));
                    }
                    for (xmlNode* child : Elements(node)) {
                        const std::string kind = Name(child);
                        if (kind == "Select") {
                            feature.kind = "select";
                            for (xmlNode* option : Elements(child)) {
                                feature.options.push_back(Attribute(option, "Keyword"));
                            }
                        } else if (kind == "Spin" || kind == "Edit") {
                            feature.kind = kind == "Spin" ? "spin" : "edit";
                            // Max goes back among the attributes, where WriteFeature looks for it.
                            feature.attributes.emplace_back("Max", Attribute(child, "Max"));
                        }
                    }
                    model.features.push_back(feature);
                }
            }
        } else if (partName == "PGMaps") {
            for (xmlNode* node : Elements(part)) {
                if (Name(node) != "PGFeature") continue;
                PGFeature map{
                    At(node, where), Attribute(node, "Keyword"), Attribute(node, "Default"), {}};
                for (xmlNode* option : Elements(node)) {
                    map.options.emplace_back(Attribute(option, "Keyword"),
                                             Attribute(option, "Value"));
                }
                model.pgMaps.push_back(map);
            }
        } else if (partName == "Constraints") {
            // Walks the raw children because Elements would leave out the group comments.
            for (xmlNode* node = part->children; node != nullptr; node = node->next) {
                if (node->type == XML_COMMENT_NODE) {
                    std::string text = reinterpret_cast<const char*>(node->content);
                    // Takes off the blanks WriteConstraint puts inside the comment marks, one at
                    // each end. The text is not escaped again: the parser leaves references in
                    // comments as they are, so the escaping done by ParseConstraint is still in
                    // it.
                    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
                    if (!text.empty() && text.back() == ' ') text.pop_back();
                    model.constraints.push_back({where, text, "", {}, {}});
                    continue;
                }
                if (node->type != XML_ELEMENT_NODE) continue;
                Constraint constraint{At(node, where), "", Attribute(node, "Type"), {}, {}};
                for (xmlNode* child : Elements(node)) {
                    if (Name(child) == "Test") {
                        // The values must follow the order of Test's fields; the two empty ones
                        // are open and close, filled in below.
                        Test test{Attribute(child, "Keyword"),
                                  Attribute(child, "State"),
                                  Attribute(child, "Value"),
                                  "",
                                  "",
                                  Attribute(child, "Operator")};
                        if (HasAttribute(child, "OpenBr")) test.open = "(";
                        if (HasAttribute(child, "CloseBr")) test.close = ")";
                        constraint.tests.push_back(test);
                    } else if (Name(child) == "Action") {
                        constraint.actions.push_back(
                            {Attribute(child, "Keyword"), Attribute(child, "Value")});
                    }
                }
                model.constraints.push_back(constraint);
            }
        }
    }
    return model;
}

// ---------------------------------------------------------------------------------------------
// Help fragments: "SYMBOL NAME TOPIC KEY ..." one fragment a row, "@register SYMBOL ..." the pages
// the help browser registers, in order. The patch sees them as
// <HelpTable><Page Symbol Name Topic><Key Text/>...</Page>...<Register Symbol/>...</HelpTable>.

// A help key, or a label's name and its key ("JobTypeHelp=---M4Generic-JobType-Help---").
std::string KeyXml(const std::string& word)
{
    // A fragment's quirks: "!LABEL" a label kept as a comment (without its key), "@close=N" the
    // blanks before its closing </BoxContainer>.
    if (!word.empty() && word.front() == '!')
        return "<Key Label=\"" + Escape(word.substr(1)) + "\" Commented=\"1\"/>";
    if (word.rfind("@close=", 0) == 0) return "<Key Close=\"" + Escape(word.substr(7)) + "\"/>";
    // Comes after the two special forms, since "@close=3" also holds a '=' and would be taken for
    // a label.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) return "<Key Text=\"" + Escape(word) + "\"/>";
    return "<Key Label=\"" + Escape(word.substr(0, equals)) + "\" Text=\"" +
           Escape(word.substr(equals + 1)) + "\"/>";
}

std::string HelpRowsToXml(const std::vector<Row>& rows)
{
    // Makes one element per page, one per registered symbol and one per form row, each with its
    // place. There is no root around them; the caller or Fragment adds it.
    std::string xml;
    for (const Row& row : rows) {
        const std::vector<std::string> words = Words(row.text, row.where);
        const std::string at = std::string(" ") + kAt + "=\"" + Escape(row.where) + "\"";
        if (words[0] == "@register") {
            for (std::size_t w = 1; w < words.size(); ++w) {
                xml += "<Register" + at + " Symbol=\"" + Escape(words[w]) + "\"/>";
            }
            continue;
        }
        if (words[0] == "@form") {
            if (words.size() != 2 || (words[1] != "document" && words[1] != "fragment"))
                throw Failure(row.where + "@form document or @form fragment");
            xml += "<Form" + at + " Kind=\"" + Escape(words[1]) + "\"/>";
            continue;
        }
        if (words.size() < 4) throw Failure(row.where + "SYMBOL NAME TOPIC and a key at least");
        xml += "<Page" + at + " Symbol=\"" + Escape(words[0]) + "\" Name=\"" + Escape(words[1]) +
               "\" Topic=\"" + Escape(words[2]) + "\">";
        for (std::size_t w = 3; w < words.size(); ++w) xml += KeyXml(words[w]);
        xml += "</Page>";
    }
    return xml;
}

std::vector<xmlNode*> HelpRows(xmlDoc* doc, xmlNode* parent, const std::vector<Row>& rows,
                               const Lists& lists)
{
    const std::string into = Name(parent);
    const std::vector<Row> kept = WithoutGroupComments(rows);
    const std::string& where = kept.front().where;
    if (into == "HelpTable") return Fragment(doc, HelpRowsToXml(Expand(kept, lists)), where);
    if (into != "Page") throw Failure(where + "no rows go into " + into + " (HelpTable or Page)");
    std::string xml;
    for (const Row& row : kept) {
        for (const std::string& key : Words(row.text, row.where)) xml += KeyXml(key);
    }
    return Fragment(doc, xml, where);
}

// ---------------------------------------------------------------------------------------------

// A table's rows after its patches' list edits, and the patches' other edits.
struct Patched {
    // rows are the expanded ones, while table.rows still hold the list names; the lists stay at
    // hand because new rows in document edits need them.
    Table table;
    std::vector<Row> rows;
    std::vector<Edit> edits;
};

Patched ReadPatched(const Source& source, bool keepGroupComments)
{
    // The order matters: lists are edited first and the rows expanded afterwards, so one list edit
    // changes the lines of the table's rows that name the list. The document edits are left in
    // edits for the builder.
    Patched patched{ReadTable(source.table, keepGroupComments), {}, ReadPatches(source)};
    ApplyListEdits(patched.table.lists, patched.edits);
    patched.rows = Expand(patched.table.rows, patched.table.lists);
    return patched;
}

std::string CppString(const std::string& text)
{
    std::string out = "\"";
    // A line feed ends the literal and starts a new one on the next source line; the compiler
    // joins them. A text ending in a line feed therefore closes with an empty literal.
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n\"\n    \"";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

Source Resolve(const std::string& folder, const std::string& file)
{
    Source source;
    std::vector<std::string> patches;
    // Climbs from the model to its bases until a folder has the table itself, and gathers the
    // patches met on the way.
    fs::path at = folder;
    for (int depth = 0;; ++depth) {
        // Bases that name each other in a circle would never end; the limit stops them.
        if (depth > 32) throw Failure(folder + ": the chain of bases does not end");
        const std::string stem = fs::path(file).stem().string();
        const bool own = fs::exists(at / file);
        const bool patch = fs::exists(at / (stem + ".patch"));
        // A folder has the table or a patch for it; with both it would be unclear which counts.
        if (own && patch) {
            throw Failure((at / (stem + ".patch")).string() + ": the model has its own " + file);
        }
        if (own) {
            source.table = (at / file).string();
            break;
        }
        if (patch) patches.push_back((at / (stem + ".patch")).string());
        std::ifstream basedOn(at / "based-on");
        // The first line of based-on names a folder beside this one: in models/B the text A leads
        // to models/A.
        std::string base;
        if (!basedOn || !std::getline(basedOn, base) || Trim(base).empty()) {
            throw Failure(at.string() + ": no " + file + " and no based-on");
        }
        at = at.parent_path() / Trim(base);
    }
    // Gathered from the model down to its base and applied the other way round: for C on B on A,
    // the patches of C and B become B, then C.
    source.patches.assign(patches.rbegin(), patches.rend());
    return source;
}

namespace {

// A radio menu group's head is the feature's first option and counts as its first item: a child
// of the same name would stand for that option twice and put every later item one place off.
void CheckRadioGroups(xmlNode* node, const std::string& where)
{
    // Walks the whole tree, since menu groups can lie at any depth. A group with the Name A4 and
    // an item A4 directly inside it fails, with the place of the item.
    for (xmlNode* child : Elements(node)) {
        if (Name(child) == "RadioMenuItemPrimary") {
            const std::string head = Attribute(child, "Name");
            for (xmlNode* item : Elements(child)) {
                if (Name(item) == "RadioMenuItem" && Attribute(item, "Name") == head) {
                    throw Failure(At(item, where) + "the radio menu group " + head +
                                  " repeats its head as an item");
                }
            }
        }
        CheckRadioGroups(child, where);
    }
}

// The elements that hold the items of a menu, list or data section, by the item's kind. The host
// finds a widget's items among its children, so an item nested under anything else (a row
// indented under the wrong line) would leave its list without it.
const std::map<std::string, std::set<std::string>> kItemHolders = {
    {"ComboBoxItem", {"ComboBoxMain"}},
    {"RadioButtonItem", {"RadioButton"}},
    {"RadioMenuItem", {"RadioMenuItemPrimary"}},
    {"RadioMenuItemPrimary", {"PopupMenu", "SubPopupMenu"}},
    {"PopupMenuItem", {"PopupMenu"}},
    {"SeparatorMenuItem", {"PopupMenu"}},
    {"SubPopupMenu", {"PopupMenuItem"}},
    {"PopupMenu", {"OptionMenu"}},
    {"MVCListItem", {"MVCListBox"}},
    {"ToolbarItem", {"ToolbarMenu"}},
    {"NotebookPage", {"NotebookSet"}},
    {"DriverOption", {"DriverFeature"}},
    {"ZOLTJTOption", {"ZOLTJTFeature"}},
};

// An element's name as a message writes it after its kind: quoted where it holds a blank, none
// when it has none.
std::string NameWord(xmlNode* node)
{
    const std::string name = Attribute(node, "Name");
    if (name.empty()) return "";
    return name.find(' ') == std::string::npos ? " " + name : " \"" + name + "\"";
}

// Every item stands under an element of the kind that holds it; a failure names the item's row.
void CheckItemHolders(xmlNode* node, const std::string& where)
{
    for (xmlNode* child : Elements(node)) {
        // Kinds that are not in the table may stand anywhere. The test looks at the direct parent,
        // so a RadioMenuItem right under a PopupMenu is refused even if a RadioMenuItemPrimary
        // stands beside it.
        const auto holders = kItemHolders.find(Name(child));
        if (holders != kItemHolders.end() && !holders->second.count(Name(node))) {
            std::string kinds;
            for (const std::string& kind : holders->second) {
                kinds += (kinds.empty() ? "" : " or ") + kind;
            }
            throw Failure(At(child, where) + Name(child) + NameWord(child) + " is an item of " +
                          Name(node) + NameWord(node) + ", which holds no items of its kind (" +
                          kinds + "); indent it under its list");
        }
        CheckItemHolders(child, where);
    }
}

}  // namespace

std::string BuildGui(const Source& source)
{
    Patched patched = ReadPatched(source, false);
    if (patched.rows.empty()) throw Failure(source.table + ": no elements");
    // The rows become XML twice: here without places as the possible result, below with places for
    // edits and checks.
    const std::string xml = "<?xml version=\"1.0\"?>\n" + GuiRowsToXml(patched.rows, true, false);
    // The document the edits and checks work on carries each row's place.
    DocPtr doc = Parse("<?xml version=\"1.0\"?>\n" + GuiRowsToXml(patched.rows, true, true),
                       source.table + ": ");
    if (!patched.edits.empty()) {
        ApplyDocumentEdits(doc.get(), patched.edits, patched.table.lists, GuiRows);
    }
    CheckRadioGroups(xmlDocGetRootElement(doc.get()), source.table + ": ");
    CheckItemHolders(xmlDocGetRootElement(doc.get()), source.table + ": ");
    // Without edits the text made from the rows is returned as it is; the parsed document served
    // for the checks.
    if (patched.edits.empty()) return xml;
    std::string out = "<?xml version=\"1.0\"?>\n";
    WriteGuiElement(xmlDocGetRootElement(doc.get()), 0, out);
    return out;
}

std::string BuildFeatures(const Source& source, std::ostream& report)
{
    Patched patched = ReadPatched(source, true);
    FeatureModel model = ParseFeatureRows(patched.rows, patched.table.lists);
    // An unpatched table skips the way through the document; both ways end in the same kind of
    // model, which Check then judges as a whole.
    if (!patched.edits.empty()) {
        DocPtr doc = Parse(WriteFeatures(model, true), source.table + ": ");
        ApplyDocumentEdits(doc.get(), patched.edits, patched.table.lists, FeatureRows);
        model = ReadFeatures(doc.get(), source.table + ": ");
        DropEmptyGroups(model);
    }
    // Has to follow the edits: a patch may remove an option in one edit and the constraint that
    // names it in another, and the state between the two is not judged.
    Check(model);
    std::size_t options = 0, constraints = 0, tests = 0, actions = 0;
    for (const Feature& feature : model.features) {
        if (feature.kind == "select") options += feature.options.size();
    }
    for (const Constraint& constraint : model.constraints) {
        if (constraint.type.empty()) continue;
        ++constraints;
        tests += constraint.tests.size();
        actions += constraint.actions.size();
    }
    report << source.table;
    for (const std::string& patch : source.patches) report << " + " << patch;
    report << ": " << model.features.size() << " features, " << options << " options, "
           << constraints << " constraints, " << tests << " tests, " << actions << " actions\n";
    return WriteFeatures(model, false);
}

Help BuildHelp(const Source& source)
{
    Patched patched = ReadPatched(source, false);
    DocPtr doc =
        Parse("<HelpTable>" + HelpRowsToXml(patched.rows) + "</HelpTable>", source.table + ": ");
    ApplyDocumentEdits(doc.get(), patched.edits, patched.table.lists, HelpRows);
    Help help;
    std::map<std::string, std::string> topics;  // symbol, topic
    std::set<std::string> registered;
    // Registrations are held back to the end, because a page may be registered before its own row
    // comes; their order is kept.
    std::vector<std::pair<std::string, std::string>> order;  // where, symbol
    // The fragment form: a text of its own (a line feed first, no declaration, indented by three
    // and six blanks, every label named by the table); else a document of the plugin's form.
    bool fragmentForm = false;
    for (xmlNode* node : Elements(xmlDocGetRootElement(doc.get()))) {
        const std::string where = At(node, source.table + ": ");
        if (Name(node) == "Form") {
            // Holds for the pages after it, so the form row belongs before them.
            fragmentForm = Attribute(node, "Kind") == "fragment";
            continue;
        }
        const std::string symbol = Attribute(node, "Symbol");
        if (Name(node) == "Register") {
            if (!registered.insert(symbol).second) {
                throw Failure(where + symbol + " is registered twice");
            }
            order.emplace_back(where, symbol);
            continue;
        }
        const std::string name = EscapeValue(Attribute(node, "Name"));
        const std::string topic = Attribute(node, "Topic");
        topics[symbol] = topic;
        const std::string box = fragmentForm ? "   " : "  ";
        const std::string labelIndent = fragmentForm ? "      " : "    ";
        std::string xml = std::string(fragmentForm ? "\n" : "<?xml version=\"1.0\"?>\n") +
                          "<HelpContainer Name=\"" + name +
                          " Content Fixed\" Parent=\"Help Browser Fixed Container\" "
                          "HyperlinkTarget=\"" +
                          EscapeValue(topic) + "\">\n" + box + "<BoxContainer Name=\"" + name +
                          " TextBox\" Alignment=\"Vertical\" XPos=\"5\" YPos=\"5\">\n";
        const std::vector<xmlNode*> keys = Elements(node);
        if (keys.empty()) throw Failure(where + symbol + " has no key");
        std::string close = box;
        // k counts the page's keys from 0, and a document's labels are numbered from it: a label
        // on the first key gets the page's name with " Label1".
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string closeBlanks = Attribute(keys[k], "Close");
            if (!closeBlanks.empty()) {
                // One digit is taken, and it replaces the usual blanks before the closing tag; the
                // key itself writes no label.
                if (closeBlanks.size() != 1 || closeBlanks[0] < '0' || closeBlanks[0] > '9')
                    throw Failure(where + symbol + ": @close takes a number of blanks (0 to 9)");
                close = std::string(static_cast<std::size_t>(closeBlanks[0] - '0'), ' ');
                continue;
            }
            if (Attribute(keys[k], "Commented") == "1") {
                if (!fragmentForm) throw Failure(where + "a document keeps no commented label");
                xml += labelIndent + "<!--<Label Name=\"" +
                       EscapeValue(Attribute(keys[k], "Label")) + "\"/>-->\n";
                continue;
            }
            const std::string key = Attribute(keys[k], "Text");
            // A key is a message key, or the name of a help page the host shows as it is.
            const bool messageKey =
                key.rfind("---", 0) == 0 && key.size() >= 9 && EndsWith(key, "-Help---");
            // More than four characters means there is a name before ".htm"; markup characters,
            // blanks and slashes in it are refused.
            const bool pageName = key.size() > 4 && EndsWith(key, ".htm") &&
                                  key.find_first_of("<>&\"/ ") == std::string::npos;
            if (!messageKey && !pageName) {
                throw Failure(where +
                              "a help key reads ---...-Help--- or names a .htm page: " + key);
            }
            const std::string label = Attribute(keys[k], "Label");
            // The two sides are equal in the two wrong cases: a fragment without a label's name,
            // and a document with one.
            if (fragmentForm == label.empty())
                throw Failure(where + (fragmentForm
                                           ? "a fragment's label is named: LABEL=KEY"
                                           : "a document's label takes no name: " + label));
            xml += labelIndent + "<Label Name=\"" +
                   (fragmentForm ? EscapeValue(label) : name + " Label" + std::to_string(k + 1)) +
                   "\" Text=\"" + EscapeValue(key) + "\"/>\n";
        }
        xml += close + "</BoxContainer>\n</HelpContainer>\n";
        help.documents.push_back({symbol, xml, true});
    }
    for (const auto& [where, symbol] : order) {
        // CppHeader takes the address of a registered symbol, so it must be one that a page has
        // defined.
        const auto topic = topics.find(symbol);
        if (topic == topics.end()) throw Failure(where + "registers " + symbol + ", no fragment");
        help.registered.push_back({symbol, topic->second});
    }
    return help;
}

Document ReadProgram(const std::string& symbol, const Source& source)
{
    if (!source.patches.empty())
        throw Failure(source.patches.front() + ": a program is not patched");
    const std::string& file = source.table;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string program = text.str();
    if (program.empty()) throw Failure(file + ": empty");
    int line = 1;
    for (const char c : program) {
        // The line feed is the one control character let through; tabs and carriage returns are
        // refused, and so are bytes above 0x7E, also where char is signed and the high ones read
        // as negative.
        if (c == '\n') {
            ++line;
        } else if (c < 0x20 || c > 0x7E) {
            throw Failure(Where(file, line) + "only printable ASCII in a program");
        }
    }
    return {symbol, program, false};
}

void CheckWellFormed(const Document& document)
{
    // Parses the text just to see whether it can be parsed, and throws the result away. It checks
    // form, not meaning.
    xmlSetGenericErrorFunc(nullptr, SilentErrors);
    xmlDocPtr parsed = xmlReadMemory(document.text.data(), static_cast<int>(document.text.size()),
                                     document.symbol.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (parsed == nullptr) throw Failure(document.symbol + ": the document is not well-formed");
    xmlFreeDoc(parsed);
}

std::string CppSource(const std::vector<Document>& documents, const std::string& space)
{
    // Without a namespace the texts are defined straight under the exported names, and no table of
    // them is written.
    if (space.empty()) return CppExportedNames(documents, space);
    std::string source =
        "// Generated by olderdocs from the model's tables: the documents the plugin carries.\n";
    source +=
        "#include <olderplugin/OlderDocuments.h>\n\n#include <cstddef>\n\nnamespace olderdocs::" +
        space + " {\n";
    for (const Document& document : documents) {
        // The symbol becomes a variable's name here and a text in the table below, so it has to be
        // a valid C++ name.
        source += "const char* " + document.symbol + " =\n    " + CppString(document.text) + ";\n";
    }
    // A const at namespace scope is private to its source file unless marked extern, and the
    // header declares these for others. The table holds the addresses of the pointer variables,
    // not the texts.
    source += "extern const OlderDocument kDocuments[] = {\n";
    for (const Document& document : documents) {
        source += "    {\"" + document.symbol + "\", &" + document.symbol + "},\n";
    }
    source += "};\nextern const std::size_t kDocumentCount = " + std::to_string(documents.size()) +
              ";\n}  // namespace olderdocs::" + space + "\n";
    return source;
}

std::string CppHeader(const std::vector<Document>& documents,
                      const std::vector<HelpPage>& registered, const std::string& space)
{
    std::string header =
        "// Generated by olderdocs from the model's tables: the documents the plugin carries.\n"
        "#pragma once\n";
    if (!space.empty()) {
        header += "#include <olderplugin/OlderDocuments.h>\n";
    } else if (!registered.empty()) {
        header += "#include <olderplugin/OlderModelProfile.h>\n";
    }
    // Made once and placed in whichever namespace the header opens below; &SYMBOL then means the
    // nearest declaration of that name, the model's own where there is one.
    std::string pages;
    if (!registered.empty()) {
        pages =
            "// The help pages the help browser registers, in order.\n"
            "constexpr OlderHelpPage kHelpPages[] = {\n";
        for (const HelpPage& page : registered) {
            pages += "    {&" + page.symbol + ", " + CppString(page.topic) + "},\n";
        }
        pages += "};\n";
    }
    if (!space.empty()) {
        // The names the plugin exports the documents by (a line's test program defines them for
        // the model it holds first).
        header += "\n#include <cstddef>\n\nextern \"C\" {\n";
        for (const Document& document : documents) {
            header += "extern const char* " + document.symbol + ";\n";
        }
        header += "}\n\nnamespace olderdocs::" + space + " {\n";
        // The same names again, as separate variables inside the model's namespace, where several
        // models can stand side by side.
        for (const Document& document : documents) {
            header += "extern const char* " + document.symbol + ";\n";
        }
        return header +
               "// Every document under the name the plugin exports it by.\n"
               "extern const OlderDocument kDocuments[];\n"
               "extern const std::size_t kDocumentCount;\n" +
               pages + "}  // namespace olderdocs::" + space + "\n";
    }
    header += "\nextern \"C\" {\n";
    for (const Document& document : documents) {
        header += "extern const char* " + document.symbol + ";\n";
    }
    header += "}\n";
    if (!registered.empty())
        header += "\nnamespace olderdocs {\n" + pages + "}  // namespace olderdocs\n";
    return header;
}

std::string CppExportedNames(const std::vector<Document>& documents, const std::string& space)
{
    // The texts are written again rather than copied from the model's variables at load time:
    // constant data is in place before anything runs, and the linker keeps one copy of each text.
    std::string source =
        "// Generated by olderdocs: the model's documents under the names its plugin exports.\n"
        "extern \"C\" {\n";
    for (const Document& document : documents) {
        // The visibility mark keeps the names exported when the build hides symbols by default.
        source += "__attribute__((visibility(\"default\"))) const char* " + document.symbol +
                  " =\n    " + CppString(document.text) + ";\n";
    }
    source += "}\n";
    if (!space.empty()) {
        // For a test program that holds several models: it points these names at another
        // model's documents.
        source +=
            "\n#include <olderplugin/OlderDocuments.h>\n\n#include <cstddef>\n\n"
            "namespace olderdocs {\nextern const OlderExportedDocument kExportedDocuments[] = {\n";
        // The table holds addresses of the pointers, so that a program can set them to other
        // texts.
        for (const Document& document : documents) {
            source += "    {\"" + document.symbol + "\", &" + document.symbol + "},\n";
        }
        source += "};\nextern const std::size_t kExportedDocumentCount = " +
                  std::to_string(documents.size()) + ";\n}  // namespace olderdocs\n";
    }
    return source;
}

}  // namespace olderdocs
