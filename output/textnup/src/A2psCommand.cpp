/*
 * Builds the argument list a2ps is started with from a layout, a medium name and an output path;
 * the closing "-" makes a2ps read the text from its standard input.
 */
#include <textnup/A2psCommand.h>

namespace kest {

std::vector<std::string> A2psArguments(const NUpLayout& layout, std::string_view medium,
                                       bool outlines, std::string_view outputFile)
{
    std::vector<std::string> arguments = {
        kA2psProgram,
        "--rows=" + std::to_string(layout.rows),
        "--columns=" + std::to_string(layout.columns),
        "-M",
        std::string(medium),
        layout.landscape ? "--landscape" : "--portrait",
    };
    // With outlines wanted no word is added, so the borders are left to a2ps and its
    // configuration.
    if (!outlines) arguments.emplace_back("--borders=no");
    arguments.emplace_back("-o");
    arguments.emplace_back(outputFile);
    arguments.emplace_back("-");
    return arguments;
}

}  // namespace kest
