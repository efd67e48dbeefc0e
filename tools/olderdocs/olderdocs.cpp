// olderdocs: turns the compact tables of an older model (models/older/<Plugin>/) into the XML
// documents the plugin carries, checks them, and writes them as one C++ source of constant texts.
//
//     olderdocs OUTPUT.cpp [-x XMLDIR] SYMBOL=FILE.gui ... SYMBOL=FILE.features ... FILE.help ...
//
// The formats are described in tools/olderdocs/README.md. Exit status 0 when written, 1 on an
// error (reported on standard error with file and line), 2 for a bad command line.
#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Where(const std::string& file, int line)
{
    return file + ":" + std::to_string(line) + ": ";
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
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            if (line[at] == '"') {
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
    std::size_t i = at + 1;
    if (i >= text.size() || text[i] != '#') return false;
    const std::size_t digits = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > digits && i < text.size() && text[i] == ';';
}

std::string Escape(const std::string& text)
{
    std::string out;
    for (const char& c : text) {
        switch (c) {
            case '&':
                // A character reference written in the table ("&#13;") stays one.
                if (IsCharacterReference(text, static_cast<std::size_t>(&c - text.data()))) {
                    out += c;
                } else {
                    out += "&#38;";
                }
                break;
            case '<':
                out += "&#60;";
                break;
            case '>':
                out += "&#62;";
                break;
            case '"':
                out += "&#34;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Named lists of the "@list NAME a b c" lines. A line naming @NAME stands for one line per
// element; different lists multiply (the first varies slowest), NAME.x zips with NAME. "$#" is the
// running number of the expansion, "$#+N" adds N.
class Lists {
  public:
    bool define(const std::vector<std::string>& words, const std::string& where)
    {
        if (words.empty() || words[0] != "@list") return false;
        if (words.size() < 3) throw Failure(where + "a list needs a name and elements");
        const std::string& name = words[1];
        const std::string base = name.substr(0, name.find('.'));
        std::vector<std::string> items;
        for (auto word = words.begin() + 2; word != words.end(); ++word) {
            // {A..B}: the numbers from A to B.
            const std::size_t dots = word->find("..");
            if (word->size() > 5 && word->front() == '{' && word->back() == '}' &&
                dots != std::string::npos) {
                const long from = std::stol(word->substr(1, dots - 1));
                const long to = std::stol(word->substr(dots + 2, word->size() - dots - 3));
                for (long n = from; n <= to; ++n) items.push_back(std::to_string(n));
            } else {
                items.push_back(*word);
            }
        }
        if (base != name && lists_.count(base) && lists_[base].size() != items.size()) {
            throw Failure(where + "list " + name + " is not as long as " + base);
        }
        lists_[name] = items;
        return true;
    }
    // The names used in a text, longest match first, in order of first appearance.
    std::vector<std::string> used(const std::string& text) const
    {
        std::vector<std::string> names;
        for (std::size_t at = text.find('@'); at != std::string::npos;
             at = text.find('@', at + 1)) {
            std::string best;
            for (const auto& [name, items] : lists_) {
                if (text.compare(at + 1, name.size(), name) == 0 && name.size() > best.size()) {
                    const std::size_t end = at + 1 + name.size();
                    if (end < text.size() &&
                        (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                        continue;
                    best = name;
                }
            }
            if (!best.empty() && std::find(names.begin(), names.end(), best) == names.end()) {
                names.push_back(best);
            }
        }
        return names;
    }
    std::vector<std::string> expandLine(const std::string& text, const std::string& where) const
    {
        const std::vector<std::string> names = used(text);
        std::vector<std::string> bases;
        for (const std::string& name : names) {
            const std::string base = name.substr(0, name.find('.'));
            if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
        }
        std::size_t total = 1;
        std::vector<std::size_t> sizes;
        for (const std::string& base : bases) {
            std::size_t size = 0;
            for (const std::string& name : names) {
                if (name.substr(0, name.find('.')) == base) size = lists_.at(name).size();
            }
            sizes.push_back(size);
            total *= size;
        }
        std::vector<std::string> lines;
        for (std::size_t n = 0; n < total; ++n) {
            std::map<std::string, std::size_t> index;
            std::size_t rest = n;
            for (std::size_t b = bases.size(); b-- > 0;) {
                index[bases[b]] = rest % sizes[b];
                rest /= sizes[b];
            }
            std::string line = text;
            // Longest names first, so that NAME.x is not taken for NAME.
            std::vector<std::string> order = names;
            std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
                return a.size() > b.size();
            });
            for (const std::string& name : order) {
                const std::string& item = lists_.at(name).at(index[name.substr(0, name.find('.'))]);
                for (std::size_t at = line.find("@" + name); at != std::string::npos;
                     at = line.find("@" + name, at + item.size())) {
                    const std::size_t end = at + 1 + name.size();
                    if (end < line.size() &&
                        (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) {
                        at += 1;
                        continue;
                    }
                    line.replace(at, name.size() + 1, item);
                }
            }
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
};

struct Line {
    int number = 0;
    std::string text;
};

// The lines of a table file without comments ("# ..."), with lists defined and expanded.
std::vector<Line> ReadLines(const std::string& file, Lists& lists, bool keepGroupComments)
{
    std::ifstream in(file);
    if (!in) throw Failure(file + ": cannot read");
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (text.compare(first, 2, "##") == 0 && keepGroupComments) {
            lines.push_back({number, text});
            continue;
        }
        if (text[first] == '#') continue;
        const std::string where = Where(file, number);
        const std::vector<std::string> words = Words(text, where);
        if (lists.define(words, where)) continue;
        // A feature row expands its lists word by word, into options.
        static const std::set<std::string> featureKinds = {"select", "spin", "edit", "none"};
        if (featureKinds.count(words[0])) {
            lines.push_back({number, text});
            continue;
        }
        for (const std::string& expanded : lists.expandLine(text, where)) {
            lines.push_back({number, expanded});
        }
    }
    return lines;
}

// GUI definitions: one element a line, children indented by two blanks more than their parent.
// "Element [Name] key=value ...": a first word without "=" is the Name.
std::string BuildGui(const std::string& file)
{
    Lists lists;
    const std::vector<Line> lines = ReadLines(file, lists, false);
    std::string xml = "<?xml version=\"1.0\"?>\n";
    std::vector<std::pair<std::size_t, std::string>> open;  // indent, element
    auto closeTo = [&](std::size_t indent) {
        while (!open.empty() && open.back().first >= indent) {
            xml += std::string(open.back().first, ' ') + "</" + open.back().second + ">\n";
            open.pop_back();
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = Where(file, lines[i].number);
        const std::string& text = lines[i].text;
        const std::size_t indent = text.find_first_not_of(' ');
        if (indent % 2 != 0) throw Failure(where + "indent by two blanks");
        if (!open.empty() && indent > open.back().first + 2) throw Failure(where + "indent jumps");
        if (open.empty() && i > 0) throw Failure(where + "a second root element");
        closeTo(indent);
        const std::vector<std::string> words = Words(text, where);
        std::string element = "<" + words[0];
        for (std::size_t w = 1; w < words.size(); ++w) {
            const std::size_t equals = words[w].find('=');
            if (equals == std::string::npos) {
                if (w != 1) throw Failure(where + "only the first word may be a bare Name");
                element += " Name=\"" + Escape(words[w]) + "\"";
            } else {
                element += " " + words[w].substr(0, equals) + "=\"" +
                           Escape(words[w].substr(equals + 1)) + "\"";
            }
        }
        const bool hasChildren =
            i + 1 < lines.size() && lines[i + 1].text.find_first_not_of(' ') > indent;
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

struct Feature {
    std::string keyword, kind;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::string> options;
};

// Feature and constraint tables: "select|spin|edit|none KEYWORD key=value ... [: options]" and
// "TYPE tests -> actions" with tests K=V, K!=V joined by & or | and grouped by ( ).
std::string BuildFeatures(const std::string& file, std::ostream& report)
{
    Lists lists;
    const std::vector<Line> lines = ReadLines(file, lists, true);
    std::vector<Feature> features;
    std::map<std::string, std::size_t> byKeyword;
    std::string constraints;
    int constraintCount = 0, testCount = 0, actionCount = 0;
    static const std::set<std::string> types = {
        "FORCE_SELECTION_UNI_DIR", "DISABLE_ENABLE_SELECTION", "FORCE_SELECTION_AND_DISABLE",
        "DISABLE_ENABLE_FEATURE"};
    auto check = [&](const std::string& where, const std::string& keyword,
                     const std::string& value) {
        const auto found = byKeyword.find(keyword);
        if (found == byKeyword.end()) throw Failure(where + "no feature " + keyword);
        if (value.empty()) return;
        const Feature& feature = features[found->second];
        if (std::find(feature.options.begin(), feature.options.end(), value) ==
            feature.options.end()) {
            throw Failure(where + keyword + " has no option " + value);
        }
    };
    for (const Line& line : lines) {
        const std::string where = Where(file, line.number);
        const std::size_t first = line.text.find_first_not_of(" \t");
        if (line.text.compare(first, 2, "##") == 0) {
            constraints += "    <!-- " + Escape(line.text.substr(first + 2)) + " -->\n";
            continue;
        }
        const std::vector<std::string> words = Words(line.text, where);
        if (words[0] == "select" || words[0] == "spin" || words[0] == "edit" ||
            words[0] == "none") {
            if (words.size() < 2) throw Failure(where + "a feature needs a keyword");
            Feature feature{words[1], words[0], {}, {}};
            std::size_t w = 2;
            for (; w < words.size() && words[w] != ":"; ++w) {
                const std::size_t equals = words[w].find('=');
                if (equals == std::string::npos) throw Failure(where + "key=value expected");
                feature.attributes.emplace_back(words[w].substr(0, equals),
                                                words[w].substr(equals + 1));
            }
            if (w < words.size()) {
                if (feature.kind != "select") throw Failure(where + "only select has options");
                for (++w; w < words.size(); ++w) {
                    for (const std::string& option : lists.expandLine(words[w], where)) {
                        if (std::find(feature.options.begin(), feature.options.end(), option) !=
                            feature.options.end()) {
                            throw Failure(where + "option " + option + " twice");
                        }
                        feature.options.push_back(option);
                    }
                }
            }
            if (feature.kind == "select" && feature.options.empty()) {
                throw Failure(where + "a select feature needs options");
            }
            if (byKeyword.count(feature.keyword)) throw Failure(where + "feature given twice");
            byKeyword[feature.keyword] = features.size();
            features.push_back(feature);
            continue;
        }
        if (!types.count(words[0])) throw Failure(where + "unknown row " + words[0]);
        const auto arrow = std::find(words.begin(), words.end(), "->");
        if (arrow == words.end() || arrow + 1 == words.end()) {
            throw Failure(where + "a constraint needs -> and actions");
        }
        std::string tests, actions;
        int depth = 0;
        std::string pendingOpen;
        std::vector<std::string> pieces(words.begin() + 1, arrow);
        struct Test {
            std::string keyword, state, value, open, close, op;
        };
        std::vector<Test> parsed;
        for (const std::string& piece : pieces) {
            if (piece == "(") {
                pendingOpen = "(";
                ++depth;
            } else if (piece == ")") {
                if (parsed.empty() || depth == 0) throw Failure(where + "unpaired bracket");
                parsed.back().close = ")";
                --depth;
            } else if (piece == "&" || piece == "|") {
                if (parsed.empty()) throw Failure(where + "operator before a test");
                parsed.back().op = piece == "&" ? "AND" : "OR";
            } else {
                const std::size_t notEqual = piece.find("!=");
                const std::size_t equals = piece.find('=');
                if (equals == std::string::npos) throw Failure(where + "test K=V expected");
                Test test;
                const bool negated = notEqual != std::string::npos;
                test.keyword = piece.substr(0, negated ? notEqual : equals);
                test.value = piece.substr(equals + 1);
                test.state = negated ? "NotEqual" : "Equal";
                test.open = pendingOpen;
                pendingOpen.clear();
                check(where, test.keyword, test.value);
                parsed.push_back(test);
            }
        }
        if (depth != 0 || !pendingOpen.empty()) throw Failure(where + "unpaired bracket");
        if (parsed.empty()) throw Failure(where + "a constraint needs a test");
        if (!parsed.back().op.empty()) throw Failure(where + "operator after the last test");
        for (std::size_t t = 0; t + 1 < parsed.size(); ++t) {
            if (parsed[t].op.empty()) throw Failure(where + "tests need & or | between them");
        }
        for (const Test& test : parsed) {
            tests += "      <Test Keyword=\"" + Escape(test.keyword) + "\" State=\"" + test.state +
                     "\" Value=\"" + Escape(test.value) + "\"";
            if (!test.op.empty()) tests += " Operator=\"" + test.op + "\"";
            if (!test.open.empty()) tests += " OpenBr=\"(\"";
            if (!test.close.empty()) tests += " CloseBr=\")\"";
            tests += "/>\n";
            ++testCount;
        }
        for (auto it = arrow + 1; it != words.end(); ++it) {
            const std::size_t equals = it->find('=');
            const std::string keyword = it->substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : it->substr(equals + 1);
            if ((words[0] == "DISABLE_ENABLE_FEATURE") != value.empty()) {
                throw Failure(where + "feature actions have no value, the others one");
            }
            check(where, keyword, value);
            actions += "      <Action Keyword=\"" + Escape(keyword) + "\"";
            if (!value.empty()) actions += " Value=\"" + Escape(value) + "\"";
            actions += "/>\n";
            ++actionCount;
        }
        constraints += "    <Constraint Type=\"" + words[0] + "\">\n" + tests + actions +
                       "    </Constraint>\n";
        ++constraintCount;
    }

    std::string xml =
        "<?xml version=\"1.0\"?>\n<PrintDriver Version=\"0.1\">\n  <QelVersion></QelVersion>\n"
        "  <QelSignature>YLBR</QelSignature>\n  <Diagnostic></Diagnostic>\n"
        "  <ProductData1>T38K</ProductData1>\n  <ProductData2></ProductData2>\n"
        "  <DocumentProperties>\n  <QelFeatures>\n";
    int options = 0;
    for (const Feature& feature : features) {
        xml += "    <Feature Keyword=\"" + Escape(feature.keyword) + "\"";
        std::string child;
        for (const auto& [key, value] : feature.attributes) {
            if (key == "Max") {
                child = value;
                continue;
            }
            if (key == "Default" && feature.kind == "select" && !value.empty() &&
                !std::all_of(value.begin(), value.end(), ::isdigit)) {
                check("", feature.keyword, value);
            }
            xml += " " + key + "=\"" + Escape(value) + "\"";
        }
        if (feature.kind == "select") {
            xml += "><Select Type=\"Static\">\n";
            for (std::size_t i = 0; i < feature.options.size(); ++i) {
                xml += "      <Option Keyword=\"" + Escape(feature.options[i]) + "\" Value=\"" +
                       std::to_string(i) + "\"/>\n";
            }
            options += static_cast<int>(feature.options.size());
            xml += "    </Select></Feature>\n";
        } else if (feature.kind == "spin" || feature.kind == "edit") {
            xml += "><" + std::string(feature.kind == "spin" ? "Spin" : "Edit") + " Max=\"" +
                   child + "\"/></Feature>\n";
        } else {
            xml += "/>\n";
        }
    }
    xml += "  </QelFeatures>\n  </DocumentProperties>\n  <Constraints>\n" + constraints +
           "  </Constraints>\n</PrintDriver>\n";
    report << file << ": " << features.size() << " features, " << options << " options, "
           << constraintCount << " constraints, " << testCount << " tests, " << actionCount
           << " actions\n";
    return xml;
}

struct Document {
    std::string symbol, xml;
    bool isXml = true;
};

// A PostScript program carried as it is: printable ASCII in lines, nothing to expand.
Document ReadProgram(const std::string& symbol, const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string program = text.str();
    if (program.empty()) throw Failure(file + ": empty");
    int line = 1;
    for (const char c : program) {
        if (c == '\n') {
            ++line;
        } else if (c < 0x20 || c > 0x7E) {
            throw Failure(Where(file, line) + "only printable ASCII in a program");
        }
    }
    return {symbol, program, false};
}

// Help fragments: "SYMBOL NAME TOPIC key ..." one fragment a line.
std::vector<Document> BuildHelp(const std::string& file)
{
    Lists lists;
    std::vector<Document> documents;
    for (const Line& line : ReadLines(file, lists, false)) {
        const std::string where = Where(file, line.number);
        const std::vector<std::string> words = Words(line.text, where);
        if (words.size() < 4) throw Failure(where + "SYMBOL NAME TOPIC and a key at least");
        const std::string& name = words[1];
        std::string xml = "<?xml version=\"1.0\"?>\n<HelpContainer Name=\"" + Escape(name) +
                          " Content Fixed\" Parent=\"Help Browser Fixed Container\" "
                          "HyperlinkTarget=\"" +
                          Escape(words[2]) + "\">\n  <BoxContainer Name=\"" + Escape(name) +
                          " TextBox\" Alignment=\"Vertical\" XPos=\"5\" YPos=\"5\">\n";
        for (std::size_t w = 3; w < words.size(); ++w) {
            const std::string& key = words[w];
            if (key.rfind("---", 0) != 0 || key.size() < 9 ||
                key.compare(key.size() - 8, 8, "-Help---") != 0) {
                throw Failure(where + "a help key reads ---...-Help---: " + key);
            }
            xml += "    <Label Name=\"" + Escape(name) + " Label" + std::to_string(w - 2) +
                   "\" Text=\"" + Escape(key) + "\"/>\n";
        }
        xml += "  </BoxContainer>\n</HelpContainer>\n";
        documents.push_back({words[0], xml});
    }
    return documents;
}

void CheckWellFormed(const Document& document)
{
    xmlDocPtr parsed = xmlReadMemory(document.xml.data(), static_cast<int>(document.xml.size()),
                                     document.symbol.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (parsed == nullptr) throw Failure(document.symbol + ": the document is not well-formed");
    xmlFreeDoc(parsed);
}

std::string CppString(const std::string& text)
{
    std::string out = "\"";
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

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: olderdocs OUTPUT.cpp [-x XMLDIR] SYMBOL=FILE.gui|.features ... "
                     "FILE.help ...\n";
        return 2;
    }
    const std::string output = argv[1];
    std::string xmlDir;
    std::vector<Document> documents;
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "-x" && i + 1 < argc) {
                xmlDir = argv[++i];
                continue;
            }
            if (argument.size() > 5 && argument.compare(argument.size() - 5, 5, ".help") == 0) {
                for (Document& help : BuildHelp(argument)) documents.push_back(help);
                continue;
            }
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos) throw Failure(argument + ": SYMBOL=FILE expected");
            const std::string symbol = argument.substr(0, equals);
            const std::string file = argument.substr(equals + 1);
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".gui") == 0) {
                documents.push_back({symbol, BuildGui(file)});
            } else if (file.size() > 9 && file.compare(file.size() - 9, 9, ".features") == 0) {
                documents.push_back({symbol, BuildFeatures(file, std::cout)});
            } else if (file.size() > 3 && file.compare(file.size() - 3, 3, ".ps") == 0) {
                documents.push_back(ReadProgram(symbol, file));
            } else {
                throw Failure(file + ": a .gui, .features, .ps or .help table expected");
            }
        }
        std::set<std::string> symbols;
        for (const Document& document : documents) {
            if (!symbols.insert(document.symbol).second) {
                throw Failure(document.symbol + ": given twice");
            }
            if (document.isXml) CheckWellFormed(document);
        }
    } catch (const Failure& failure) {
        std::cerr << "olderdocs: " << failure.what() << "\n";
        return 1;
    }

    std::ostringstream source;
    source << "// Generated by olderdocs from the model's tables: the documents the plugin "
              "carries.\nextern \"C\" {\n";
    for (const Document& document : documents) {
        source << "__attribute__((visibility(\"default\"))) const char* " << document.symbol
               << " =\n    " << CppString(document.xml) << ";\n";
        if (!xmlDir.empty() && document.isXml) {
            std::ofstream xml(xmlDir + "/" + document.symbol + ".xml");
            xml << document.xml;
        }
    }
    source << "}\n";
    // Written beside its place and renamed, so a failed run leaves no half file.
    const std::string partial = output + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << source.str();
        if (!out) {
            std::cerr << "olderdocs: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::cerr << "olderdocs: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
