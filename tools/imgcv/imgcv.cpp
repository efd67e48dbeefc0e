// imgcv: the image converter the older plugins run, on Debian's netpbm. A reader turns an image
// into a PNM image on standard output ("rras" Sun raster, "rgif" GIF, "rtif" TIFF, "rjpg" JPEG,
// each followed by the image file); the writer ("w -infile FILE") turns a PNM image into one
// PostScript page on standard output, in the picture's own proportions. The netpbm program is
// started by argument vector and its exit status is imgcv's, so a step that fails says so.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Reader {
    const char* name;
    const char* program;
};

constexpr Reader kReaders[] = {
    {"rras", "rasttopnm"},
    {"rgif", "giftopnm"},
    {"rtif", "tifftopnm"},
    {"rjpg", "jpegtopnm"},
};

int Usage()
{
    std::fputs("usage: imgcv rras|rgif|rtif|rjpg FILE\n       imgcv w -infile FILE\n", stderr);
    return 2;
}

int Run(std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    std::fprintf(stderr, "imgcv: cannot start %s: %s\n", argv[0], std::strerror(errno));
    return 127;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "w" && args[1] == "-infile") {
        // Not turned onto its side: the page keeps the picture's proportions and orientation.
        return Run({"pnmtops", "-noturn", "--", args[2]});
    }
    if (args.size() == 2) {
        for (const Reader& reader : kReaders) {
            if (args[0] == reader.name) return Run({reader.program, "--", args[1]});
        }
    }
    return Usage();
}
