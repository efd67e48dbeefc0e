// Writes the benchmark inputs: a DSC PostScript job of a given size and page count, or plain text.
//   bench_make_input ps <bytes> <pages> <out> [<plain comment lines per page>]
//   bench_make_input text <bytes> <out>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Builds a page in memory, pads it towards its share of the size asked, and writes it whole. The
// result comes near `bytes` rather than matching it, and a short write of a page ends the run with
// false.
bool WritePostScript(std::FILE* out, long long bytes, long pages, long comments)
{
    std::string head =
        "%!PS-Adobe-3.0\n"
        "%%Creator: kest benchmark\n"
        "%%Title: large job\n"
        "%%Pages: " +
        std::to_string(pages) +
        "\n"
        "%%BoundingBox: 0 0 612 792\n"
        "%%DocumentMedia: Letter 612 792 0 () ()\n"
        "%%EndComments\n"
        "%%BeginProlog\n"
        "/F { /Courier findfont exch scalefont setfont } bind def\n"
        "%%EndProlog\n"
        "%%BeginSetup\n"
        "10 F\n"
        "%%EndSetup\n";
    std::fputs(head.c_str(), out);
    // The header comes off the total before the split: 10,000 bytes left for 10 pages make a share
    // of 1,000.
    const long long perPage = (bytes - static_cast<long long>(head.size())) / pages;
    for (long page = 1; page <= pages; ++page) {
        std::string text = "%%Page: " + std::to_string(page) + " " + std::to_string(page) +
                           "\n"
                           "%%PageBoundingBox: 0 0 612 792\n"
                           "%%BeginPageSetup\n"
                           "%%EndPageSetup\n";
        // One string per page holds a "%", which the comment scan takes for a comment too.
        text += "36 36 moveto (page " + std::to_string(page) + " is 100% done) show\n";
        // Plain comment lines ("% ..."), as some applications write between drawing commands.
        for (long line = 0; line < comments; ++line)
            text += "% line " + std::to_string(line) + " of page " + std::to_string(page) + "\n";
        // Padding stops once the text is within 40 bytes of the share, at 960 of 1,000, which
        // leaves room for the 23-byte page ending. Baselines run from 756 down to 66 and start
        // again at the top after 70 lines. A page already past that point gets no padding.
        for (int line = 0; static_cast<long long>(text.size()) < perPage - 40; ++line)
            text += "36 " + std::to_string(756 - (line % 70) * 10) + " moveto (page " +
                    std::to_string(page) + " line " + std::to_string(line) +
                    ": the quick brown fox) show\n";
        text += "showpage\n%%PageTrailer\n";
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
    }
    std::fputs("%%Trailer\n%%EOF\n", out);
    return true;
}

bool WriteText(std::FILE* out, long long bytes)
{
    // Parentheses and backslashes are special inside PostScript strings, and the accented letters
    // take two bytes in UTF-8, so a converter cannot simply copy these words.
    const char* words[] = {"the",      "quick", "brown", "fox",   "jumps",  "over",
                           "a",        "lazy",  "dog",   "(and)", "back\\", "r\xC3\xA9sum\xC3\xA9",
                           "printing", "driver"};
    // The fixed seed makes the same size give the same text on every run.
    unsigned seed = 1;
    long long written = 0;
    std::string line;
    while (written < bytes) {
        line.clear();
        seed = seed * 1103515245u + 12345u;
        // Gives 4 to 27 words; the tab test below takes other bits of the same draw.
        const unsigned words_in_line = 4 + (seed >> 16) % 24;  // some lines wrap
        if ((seed >> 8) % 17 == 0) line += '\t';
        for (unsigned w = 0; w < words_in_line; ++w) {
            seed = seed * 1103515245u + 12345u;
            line += words[(seed >> 16) % (sizeof words / sizeof *words)];
            line += ' ';
        }
        // The seed is now that of the last word; about one line in 500 ends in a form feed instead
        // of a newline.
        line += (seed >> 4) % 500 == 0 ? "\f" : "\n";
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
        written += static_cast<long long>(line.size());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "ps") == 0) {
        std::FILE* out = std::fopen(argv[4], "wb");
        bool ok = out && WritePostScript(out, std::atoll(argv[2]), std::atol(argv[3]),
                                         argc == 6 ? std::atol(argv[5]) : 0);
        // The close comes before the test of `ok`, so the file is closed after a failed write too;
        // buffered bytes may reach it only here, so a failed close counts.
        return out && std::fclose(out) == 0 && ok ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "text") == 0) {
        std::FILE* out = std::fopen(argv[3], "wb");
        bool ok = out && WriteText(out, std::atoll(argv[2]));
        return out && std::fclose(out) == 0 && ok ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: %s ps <bytes> <pages> <out> [<comments per page>] | text <bytes> <out>\n",
                 argv[0]);
    return 2;
}
