// olderdocs: turns the compact tables of an older model (models/older/<Plugin>/) into the XML
// documents the plugin carries, checks them, and writes them as one C++ source of constant texts.
//
//     olderdocs OUTPUT.cpp [-H HEADER.h] [-x XMLDIR] [-m MODELDIR] [-n SPACE -C NAMES.cpp]
//               SYMBOL=FILE.gui ...
//               SYMBOL=FILE.features ... SYMBOL=FILE.ps ... FILE.help ...
//
// With -n, the documents are variables of namespace olderdocs::SPACE and NAMES.cpp defines the C
// names a plugin exports them under (a model plugin's form: its tests can hold several models).
// The formats are described in tools/olderdocs/README.md. Exit status 0 when written, 1 on an
// error (reported on standard error with file and line), 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <toolsupport/ToolSupport.h>

#include "OlderDocs.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace olderdocs;
    if (argc < 3) {
        std::cerr << "usage: olderdocs OUTPUT.cpp [-H HEADER.h] [-x XMLDIR] [-m MODELDIR] "
                     "[-n SPACE -C NAMES.cpp] "
                     "SYMBOL=FILE.gui|.features|.ps ... FILE.help ...\n";
        return 2;
    }
    const std::string output = argv[1];
    std::string header, xmlDir, modelDir, space, exportedNames;
    std::vector<Document> documents;
    std::vector<HelpPage> registered;
    try {
        // A file of the model folder, through its chain of bases; without a folder, a path.
        auto source = [&](const std::string& file) {
            return modelDir.empty() ? Source{file, {}} : Resolve(modelDir, file);
        };
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            if ((argument == "-x" || argument == "-H" || argument == "-m" || argument == "-n" ||
                 argument == "-C") &&
                i + 1 < argc) {
                (argument == "-x"   ? xmlDir
                 : argument == "-H" ? header
                 : argument == "-m" ? modelDir
                 : argument == "-n" ? space
                                    : exportedNames) = argv[++i];
                continue;
            }
            if (EndsWith(argument, ".help")) {
                Help help = BuildHelp(source(argument));
                for (Document& document : help.documents) documents.push_back(document);
                for (HelpPage& page : help.registered) registered.push_back(page);
                continue;
            }
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos) throw Failure(argument + ": SYMBOL=FILE expected");
            const std::string symbol = argument.substr(0, equals);
            const std::string file = argument.substr(equals + 1);
            if (EndsWith(file, ".gui")) {
                documents.push_back({symbol, BuildGui(source(file))});
            } else if (EndsWith(file, ".features")) {
                documents.push_back({symbol, BuildFeatures(source(file), std::cout)});
            } else if (EndsWith(file, ".ps")) {
                documents.push_back(ReadProgram(symbol, source(file)));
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

    if (!xmlDir.empty()) {
        for (const Document& document : documents) {
            if (document.isXml)
                std::ofstream(xmlDir + "/" + document.symbol + ".xml") << document.text;
        }
    }
    if (!space.empty() && (header.empty() || exportedNames.empty())) {
        std::cerr << "olderdocs: -n needs -H and -C\n";
        return 2;
    }
    if (!header.empty() &&
        !kest::tools::WriteReplacing("olderdocs", header, CppHeader(documents, registered, space)))
        return 1;
    if (!exportedNames.empty() && !kest::tools::WriteReplacing("olderdocs", exportedNames,
                                                               CppExportedNames(documents, space)))
        return 1;
    return kest::tools::WriteReplacing("olderdocs", output, CppSource(documents, space)) ? 0 : 1;
}
