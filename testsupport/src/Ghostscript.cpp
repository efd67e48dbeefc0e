#include <testsupport/Ghostscript.h>

#include <sstream>

#include <testsupport/ChildProcess.h>

namespace kest::test {

GhostscriptRun RenderWithGhostscript(const std::string& path)
{
    GhostscriptRun run;
    const std::string output =
        RunShell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'", &run.status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            ++run.pages;
        } else if (line.rfind("%%HiResBoundingBox:", 0) == 0) {
            std::istringstream box(line.substr(19));
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (box >> x0 >> y0 >> x1 >> y1) run.extents.emplace_back(x1 - x0, y1 - y0);
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

PageDeviceRun RenderPageDevices(const std::vector<std::string>& paths,
                                const std::vector<std::string>& keys)
{
    // Each page's size and duplex setting as it ends (not at a device deactivation, reason 2);
    // the bounding-box device keeps no duplex setting, the PCL 5 duplex one does. Each key asked
    // for follows as " |Key=value" ("-" when the page device has no such key).
    std::string asked;
    for (const std::string& key : keys) {
        if (key.empty() ||
            key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789") != std::string::npos)
            continue;
        asked += " ( |" + key + "=) print currentpagedevice /" + key +
                 " 2 copy known { get =only } { pop pop (-) print } ifelse";
    }
    std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ljet4d -r72 -sPAPERSIZE=letter "
        "-sOutputFile=/dev/null -c '<< /EndPage { exch pop 2 ne { (%%PageDevice: ) print "
        "currentpagedevice dup /PageSize get aload pop exch =only ( ) print =only ( ) print "
        "/Duplex 2 copy known { get } { pop pop false } ifelse =only" +
        asked + " () = true } { false } ifelse } >> setpagedevice' -f";
    for (const std::string& path : paths) command += " '" + path + "'";
    PageDeviceRun run;
    std::istringstream lines(RunShell(command, &run.status));
    for (std::string line; std::getline(lines, line);) {
        RenderedPage page;
        std::string duplex;
        std::istringstream fields(line.rfind("%%PageDevice: ", 0) == 0 ? line.substr(14) : "");
        if (fields >> page.width >> page.height >> duplex) {
            page.duplex = duplex == "true";
            for (std::string value; std::getline(fields, value, '|');) {
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos) continue;
                std::string text = value.substr(equals + 1);
                while (!text.empty() && text.back() == ' ') text.pop_back();
                page.keys[value.substr(0, equals)] = text;
            }
            run.pages.push_back(page);
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

}  // namespace kest::test
