// olderexports: writes what the build makes of an older plugin's or library's export table.
//
//     olderexports [-s SCRIPT.map] [-l LIST.cpp] [-t TABLE.def] [-a ALIASES.rsp] Exports.def
//     olderexports --link TABLE.def -- LINK COMMAND...
//
// -s the linker version script, -l the C++ source defining `_CorvaneSOExportList`, -t the table
// with its bases' rows and its differences applied, -a the linker options that define the ALIAS
// rows' names (README.md). Exit status 0 when written, 1 on
// an error (on standard error, with file and line), 2 for a bad command line. With --link it is
// the link's launcher: it runs the link command with the options that define the table's
// TYPEDALIAS names, found in the objects the command links (its exit status is the link's).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <toolsupport/ToolSupport.h>

#include "ExportTable.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The object files and archives a link command names, its response files (@FILE) read.
void AddInputs(const std::string& argument, std::vector<std::string>& inputs, int depth)
{
    if (argument.size() > 1 && argument[0] == '@' && depth < 4) {
        std::ifstream in(argument.substr(1));
        std::string word;
        while (in >> word) {
            if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
                word = word.substr(1, word.size() - 2);
            AddInputs(word, inputs, depth + 1);
        }
    } else if (EndsWith(argument, ".o") || EndsWith(argument, ".a")) {
        inputs.push_back(argument);
    }
}

// The global functions the inputs define, as nm names them (no shell: an argument vector).
bool DefinedSymbols(const std::vector<std::string>& inputs, std::vector<std::string>& symbols)
{
    std::vector<std::string> words = {"nm", "--defined-only", "-P"};
    words.insert(words.end(), inputs.begin(), inputs.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        execvp("nm", arguments.data());
        _exit(127);
    }
    close(channel[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, type;
        if (fields >> name >> type && (type == "T" || type == "W")) symbols.push_back(name);
    }
    return true;
}

// The link launcher: the command with the typed aliases' options added, run in this process.
int Link(const std::string& tablePath, std::vector<std::string> command)
{
    std::vector<std::string> options;
    try {
        const olderexports::Table table = olderexports::Read(tablePath);
        bool typed = false;
        for (const olderexports::Row& row : table.rows) typed = typed || row.kind == "TYPEDALIAS";
        if (typed) {
            std::vector<std::string> inputs, symbols;
            for (const std::string& argument : command) AddInputs(argument, inputs, 0);
            if (!DefinedSymbols(inputs, symbols)) {
                std::cerr << "olderexports: nm could not read the linked objects\n";
                return 1;
            }
            options = olderexports::TypedAliasOptions(table, symbols);
        }
    } catch (const olderexports::Failure& failure) {
        std::cerr << "olderexports: " << tablePath << ": " << failure.what() << "\n";
        return 1;
    }
    for (const std::string& option : options) command.push_back("-Wl," + option);
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    std::perror(("olderexports: " + command[0]).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && std::string(argv[1]) == "--link" && std::string(argv[3]) == "--")
        return Link(argv[2], std::vector<std::string>(argv + 4, argv + argc));
    std::string script, list, resolved, aliases, table;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "-s" || argument == "-l" || argument == "-t" || argument == "-a") &&
            i + 1 < argc) {
            (argument == "-s"   ? script
             : argument == "-l" ? list
             : argument == "-t" ? resolved
                                : aliases) = argv[++i];
        } else if (table.empty() && argument.rfind('-', 0) != 0) {
            table = argument;
        } else {
            table.clear();
            break;
        }
    }
    if (table.empty()) {
        std::cerr << "usage: olderexports [-s SCRIPT.map] [-l LIST.cpp] [-t TABLE.def] "
                     "[-a ALIASES.rsp] Exports.def\n"
                     "       olderexports --link TABLE.def -- LINK COMMAND...\n";
        return 2;
    }
    olderexports::Table rows;
    try {
        rows = olderexports::Read(table);
    } catch (const olderexports::Failure& failure) {
        std::cerr << "olderexports: " << failure.what() << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!script.empty()) outputs.emplace_back(script, olderexports::VersionScript(rows));
    if (!list.empty()) outputs.emplace_back(list, olderexports::ListSource(rows, table));
    if (!resolved.empty()) outputs.emplace_back(resolved, olderexports::Resolved(rows));
    if (!aliases.empty()) outputs.emplace_back(aliases, olderexports::AliasOptions(rows));
    for (const auto& [path, text] : outputs) {
        if (!kest::tools::WriteReplacing("olderexports", path, text)) return 1;
    }
    return 0;
}
