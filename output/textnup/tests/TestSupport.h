// Helpers of the libtextnup tests: a working directory for the renderer's relative paths, a
// stand-in for a2ps that records how it was run, and Ghostscript page counts. Temporary files, the
// log capture, feature models and child processes come from the shared test support.
#pragma once

#include <testsupport/ChildProcess.h>
#include <testsupport/FeatureFixtures.h>
#include <testsupport/Files.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

#include <filesystem>
#include <string>

namespace testsupport {

// The renderer finds a2ps and its configuration relative to the working directory, as the driver
// runs from its installation directory. Changes into `directory` for as long as it lives.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& directory)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

// A stand-in for a2ps at <directory>/bin/bin/a2ps. It appends to <directory>/calls a line with the
// A2PS_CONFIG it was given and a line with its argument vector, each word in brackets; keeps its
// standard input in <directory>/stdin; writes a small PostScript file where -o points; and exits
// with $STANDIN_STATUS. With STANDIN_OUTPUT=none it writes nothing.
inline void InstallA2psStandIn(const std::string& directory)
{
    const std::string program = directory + "/bin/bin/a2ps";
    kest::test::WriteFile(
        program,
        "#!/bin/sh\n"
        "here=\"$(cd \"$(dirname \"$0\")/../..\" && pwd)\"\n"
        "printf 'A2PS_CONFIG=%s\\n' \"${A2PS_CONFIG-unset}\" >> \"$here/calls\"\n"
        "for word in \"$0\" \"$@\"; do printf '[%s]' \"$word\" >> \"$here/calls\"; done\n"
        "printf '\\n' >> \"$here/calls\"\n"
        "out=''\n"
        "previous=''\n"
        "for word in \"$@\"; do [ \"$previous\" = -o ] && out=\"$word\"; previous=\"$word\"; done\n"
        "cat > \"$here/stdin\"\n"
        "printf '%s\\n' \"$out\" > \"$here/output-path\"\n"
        "if [ \"$STANDIN_OUTPUT\" != none ]; then\n"
        "  printf '%%!PS-Adobe-3.0\\n%%%%Pages: 1\\n%%%%EndComments\\n%%%%Page: 1 "
        "1\\nshowpage\\n%%%%EOF\\n' > \"$out\"\n"
        "fi\n"
        "exit \"${STANDIN_STATUS:-0}\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::remove(directory + "/calls");
}

// The pages Ghostscript renders of a PostScript text; -1 when it reports an error.
inline int GhostscriptPages(const std::string& postscript)
{
    const kest::test::GhostscriptRun run =
        kest::test::RenderWithGhostscript(kest::test::WriteTempFile("render.ps", postscript));
    if (run.status != 0 || run.messages.find("Error") != std::string::npos) return -1;
    return run.pages;
}

}  // namespace testsupport
