/*
 * Builds spool files through the PostScript writer in temporary folders, compares them with the
 * expected text and has Ghostscript render many of them to count the pages. A job is opened, given
 * its header, its setup features and its source, and then closed; that order matters because
 * pieces land in the file at their call, except for a special-page ticket, which is held until the
 * header's comments end. The booklet test feeds such a spool file to the imposition code. Further
 * tests cover file type detection, plain file access, release times and passcodes. The passcode
 * test swaps the process-wide pFeatures pointer and puts it back.
 */
#include <uikit/PostscriptPDLWriter.h>

#include <basekit/Spooling.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/TempFolder.h>
#include <testsupport/TextPieces.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/ComponentDirector.h>
#include <uikit/FileObject.h>

#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/MediaData.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

using kest::test::TempFolder;

// A writer with two features: Paper (A4, Letter; default code) and Finish (Off with code, On
// without), and a font option.
struct SmallWriter {
    // The default code says 792 and Letter says 791, so a test can tell from the page height
    // whether the default or the chosen option supplied the code. Options keep the order in which
    // they are added, which makes A4 index 0 and Letter index 1.
    SmallWriter()
    {
        PostscriptFeature* paper = writer.addFeature("Paper");
        paper->setFeatureProperty("DefaultCode", "<< /PageSize [612 792] >> setpagedevice");
        for (auto [key, code] : {std::pair{"A4", "<< /PageSize [595 842] >> setpagedevice"},
                                 std::pair{"Letter", "<< /PageSize [612 791] >> setpagedevice"}}) {
            auto* option = new PostscriptOption(key);
            option->setOptionProperty("Code", code);
            paper->addOptionToFeature(option);
        }
        PostscriptFeature* finish = writer.addFeature("Finish");
        auto* off = new PostscriptOption("Off");
        // The carriage return between the two commands is deliberate input: the framed job below
        // expects a newline in its place.
        off->setOptionProperty("Code",
                               "<< /Staple 0 >> setpagedevice\r<< /Punch 0 >> setpagedevice");
        finish->addOptionToFeature(off);
        finish->addOptionToFeature(new PostscriptOption("On"));
    }
    PostscriptPDLWriter writer;
};

TEST(PostscriptPDLWriter, CurrentOptionOrDefaultCodeAndNoneForAnOptionWithoutCode)
{
    SmallWriter small;
    PostscriptFeature* paper = small.writer.getFeatureByName("Paper");
    // No option has been chosen yet, so the feature answers with its DefaultCode.
    EXPECT_EQ(paper->code(), "<< /PageSize [612 792] >> setpagedevice");
    EXPECT_TRUE(paper->setFeatureProperty("CurrentOption", 1));
    EXPECT_EQ(paper->code(), "<< /PageSize [612 791] >> setpagedevice");
    // Two options allow the indexes 0 and 1, so 2 is out of range. After this and the unknown key
    // no option is current; the Letter chosen before is not kept.
    EXPECT_FALSE(paper->setFeatureProperty("CurrentOption", 2));
    EXPECT_FALSE(paper->setFeatureProperty("CurrentOption", "NoSuchPaper"));
    EXPECT_EQ(paper->getCurrentOption(), nullptr);
    PostscriptFeature* finish = small.writer.getFeatureByName("Finish");
    finish->setFeatureProperty("CurrentOption", "On");
    // Finish has no DefaultCode either, so choosing On yields an empty string, which the writer
    // later takes as no block to write.
    EXPECT_EQ(finish->code(), "");
    std::string code;
    EXPECT_FALSE(finish->getOptionByKey("On")->getOptionProperty("Code", code));
    // The features in turn, as the plugin walks them.
    EXPECT_EQ(small.writer.getNextFeature(true), paper);
    // Passing true starts the walk at the first feature and false moves on from the last one
    // returned; null marks the end.
    EXPECT_EQ(small.writer.getNextFeature(false), finish);
    EXPECT_EQ(small.writer.getNextFeature(false), nullptr);
}

TEST(PostscriptPDLWriter, FileTypesByTheirFirstBytes)
{
    TempFolder folder;
    // The bytes are std::string because some cases hold NUL bytes, which need an explicit length
    // to survive. The PCL literal is split after \x1b since a hex escape swallows all hex digits
    // that follow, and E is one.
    const struct {
        const char* name;
        std::string bytes;
        int type;
    } cases[] = {
        {"job.ps", "%!PS-Adobe-3.0\n", kPDLPostScript},
        {"ctrl-d.ps", "\x04%!PS\n", kPDLPostScript},
        {"doc.pdf", "%PDF-1.4\n", kPDLPDF},
        {"job.pcl",
         "\x1b"
         "E\x1b&l0O",
         kPDLPCL},
        {"notes.txt", "Dear reader,\n\tthis is text.\f", kPDLText},
        {"empty.txt", "", kPDLText},
        {"ls.1", ".TH LS 1\n.SH NAME\n", kPDLManPage},
        {"image.ras", std::string("\x59\xa6\x6a\x95\0\0", 6), kPDLSunRaster},
        {"image.gif", "GIF89a..", kPDLGIF},
        {"image.tif", std::string("II*\0", 4), kPDLTIFF},
        {"image.jpg", "\xff\xd8\xff\xe0", kPDLJPEG},
        {"image.png", "\x89PNG\r\n", kPDLPNG},
        {"data.bin", std::string("ab\0cd", 5), kPDLBinary},
    };
    // The writer has no file open here: finding a type needs nothing but the path.
    PostscriptPDLWriter writer;
    for (const auto& c : cases) {
        EXPECT_EQ(writer.determinePDLFileType(folder.write(c.name, c.bytes)), c.type) << c.name;
    }
    // A missing file and a folder are unknown, unlike the empty file above, which is readable and
    // counts as text.
    EXPECT_EQ(writer.determinePDLFileType(folder.file("missing")), kPDLUnknown);
    EXPECT_EQ(writer.determinePDLFileType(folder.path().string()), kPDLUnknown);

    // The command line's "Man" takes text as a manual page, its "Relay" every file as data the
    // job carries unchanged; a file that cannot be read stays unknown.
    const std::string text = folder.write("notes", "Line 1\n");
    const std::string postscript = folder.write("job.ps", "%!PS\n");
    writer.setSourceHandling(PostscriptPDLWriter::SourceHandling::ManPage);
    EXPECT_EQ(writer.determinePDLFileType(text), kPDLManPage);
    // The manual page setting changes what would have been plain text; a file recognised as
    // PostScript keeps its type.
    EXPECT_EQ(writer.determinePDLFileType(postscript), kPDLPostScript);
    writer.setSourceHandling(PostscriptPDLWriter::SourceHandling::Relay);
    EXPECT_EQ(writer.determinePDLFileType(text), kPDLBinary);
    // Relay overrides even a recognised type, so the PostScript file is reported as binary too.
    EXPECT_EQ(writer.determinePDLFileType(postscript), kPDLBinary);
    EXPECT_EQ(writer.determinePDLFileType(folder.file("missing")), kPDLUnknown);
}

TEST(PostscriptPDLWriter, FramedJobHoldsHeaderTicketSetupAndTheSourceAfterItsFirstLine)
{
    TempFolder folder;
    SmallWriter small;
    PostscriptPDLWriter& writer = small.writer;
    // Index 0 selects A4 and Off, the options that have code, so both features produce a block.
    small.writer.getFeatureByName("Paper")->setFeatureProperty("CurrentOption", 0);
    small.writer.getFeatureByName("Finish")->setFeatureProperty("CurrentOption", 0);
    const std::string source = folder.write("job.ps", "%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n");
    // The line break in the title must become a blank. Left as it is, it would end the %%Title
    // comment early and leave ".ps" standing as program text.
    writer.setPDLAttribute("Job Title", "job\n.ps", 0, 0.0f);
    ASSERT_TRUE(writer.openPDLFile(folder.file("spool")));
    writer.writeHeaderBegin(nullptr);
    writer.writePDLLine("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n");
    writer.writeHeaderEnd();
    // The copies block is written before the features because its call comes first. Its heading is
    // *Copies alone, whereas serializeFeatures adds the option key, as in *Paper A4.
    writer.writeFeatureCode("<< /NumCopies 3 >> setpagedevice", "Copies", 0);
    writer.serializeFeatures();
    // Closes the setup section, so the newline inserted next lands after %%EndSetup and before the
    // source.
    writer.writeFeatureEnd();
    writer.insertRawData("\n");
    EXPECT_TRUE(writer.insertSourceFile(source, kPDLPostScript));
    EXPECT_TRUE(writer.closePDLFile());
    // Every block is a procedure run by stopped with a mark below it: if a device rejects the
    // setting, the error is caught, cleartomark removes what was left on the stack, and the job
    // goes on. The source's own %! line is dropped because the header has already written one.
    EXPECT_EQ(folder.read("spool"),
              "%!PS-Adobe-3.0\n"
              "%%Title: job .ps\n"
              "%%Creator: kestrun\n"
              "%%LanguageLevel: 2\n"
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
              "%%EndComments\n"
              "%%BeginSetup\n"
              "[{\n%%BeginFeature: *Copies\n<< /NumCopies 3 >> setpagedevice\n"
              "%%EndFeature\n} stopped cleartomark\n"
              "[{\n%%BeginFeature: *Paper A4\n<< /PageSize [595 842] >> setpagedevice\n"
              "%%EndFeature\n} stopped cleartomark\n"
              "[{\n%%BeginFeature: *Finish Off\n<< /Staple 0 >> setpagedevice\n"
              "<< /Punch 0 >> setpagedevice\n%%EndFeature\n} stopped cleartomark\n"
              "%%EndSetup\n"
              "\n"
              "%%Pages: 1\nshowpage\n");
    // The source has a single showpage, so exactly one page shows that the frame around it neither
    // adds a page nor breaks the program.
    const kest::test::GhostscriptRun run = kest::test::RenderWithGhostscript(folder.file("spool"));
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);

    struct stat info {};
    ASSERT_EQ(::stat(folder.file("spool").c_str(), &info), 0);
    // The mask keeps the permission bits: the owner may read and write the spool file, group and
    // others get nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // An output that exists already, or a link in its place, is never written through.
    EXPECT_FALSE(writer.openPDLFile(folder.file("spool")));
    // The link points to a file that does not exist, so an opening that followed it would create
    // "elsewhere"; the last check shows that it did not.
    std::filesystem::create_symlink(folder.file("elsewhere"), folder.file("link"));
    EXPECT_FALSE(writer.openPDLFile(folder.file("link")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));
}

TEST(PostscriptPDLWriter, OtherKindsGoInByteForByteAndAMissingSourceFailsTheJob)
{
    TempFolder folder;
    PostscriptPDLWriter writer;
    // A NUL and a byte above 127 would expose any handling of the source as text or as a C string.
    const std::string pdf = folder.write("doc.pdf", std::string("%PDF-1.4\n\0\xff%%EOF\n", 15));
    ASSERT_TRUE(writer.openPDLFile(folder.file("spool")));
    EXPECT_TRUE(writer.insertSourceFile(pdf, kPDLPDF));
    EXPECT_TRUE(writer.closePDLFile());
    // No header was begun, so the spool equals the source exactly: the writer adds no PostScript
    // frame of its own around a PDF.
    EXPECT_EQ(folder.read("spool"), folder.read("doc.pdf"));

    // A closed writer can be opened again for another job.
    ASSERT_TRUE(writer.openPDLFile(folder.file("spool2")));
    EXPECT_FALSE(writer.insertSourceFile(folder.file("gone"), kPDLPostScript));
    // The failure is remembered: closing reports it even if a caller ignored the result of
    // insertSourceFile, so a job without its document is not taken for a good one.
    EXPECT_FALSE(writer.closePDLFile());
}

// Everything in call order: a PJL head written before the header leads the file, the
// special-page ticket written before it waits for the end of the comments, each feature block
// goes in at its call (Finish, without a code, has none), the setup closes before the source
// and the end of job follows it.
TEST(PostscriptPDLWriter, PiecesGoInInCallOrder)
{
    TempFolder folder;
    SmallWriter small;
    PostscriptPDLWriter& writer = small.writer;
    small.writer.getFeatureByName("Paper")->setFeatureProperty("CurrentOption", 0);
    const std::string source = folder.write("job.ps", "%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n");
    writer.setPDLAttribute("Job Title", "job.ps", 0, 0.0f);
    ASSERT_TRUE(writer.openPDLFile(folder.file("spool")));
    // Both functions return arrays that the caller must release with delete[]. The text is copied
    // into ticket first because the expected file below still needs it.
    char* ticketHead = GetZOLTHeaderStr(6);
    char* ticketEnd = GetZOLTEndStr();
    const std::string ticket = std::string(ticketHead) + "<insert/>\n" + ticketEnd;
    // The ticket is handed over before the PJL lines, yet the file must start with the PJL: the
    // ticket is held back while the PJL goes straight through, and it appears after %%EndComments.
    writer.insertRawData(ticketHead);
    writer.writePDLLine("<insert/>\n");
    writer.insertRawData(ticketEnd);
    delete[] ticketHead;
    delete[] ticketEnd;
    writer.insertRawData("\x1b%-12345X@PJL\n@PJL JOB MODE=PRINTER\n");
    writer.insertRawData("@PJL ENTER LANGUAGE = POSTSCRIPT\n");
    writer.writeHeaderBegin(nullptr);
    writer.writeHeaderEnd();
    // With a null option the heading carries the feature name alone.
    writer.insertPDLFeature("1 dict dup /Brightness 2 put pop", "ImageCommands", nullptr);
    writer.insertPDLFeature("<< /NumCopies 1 >> setpagedevice", "Copies", nullptr);
    // Empty code writes no block at all, so "Paper Type" does not occur in the expected text.
    writer.insertPDLFeature("", "Paper Type", nullptr);
    // Paper adds its A4 block. Finish has neither a current option nor a default code here, so it
    // is passed over.
    writer.serializeFeatures();
    // Unlike the framed job above, nothing has closed the setup yet, so this newline falls in
    // front of %%EndSetup. The insertion of the source then writes the end marker by itself.
    writer.insertRawData("\n");
    EXPECT_TRUE(writer.insertSourceFile(source, kPDLPostScript));
    writer.insertRawData("\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n");
    EXPECT_TRUE(writer.closePDLFile());
    // Kept apart from the PJL so that the same text serves the comparison of the whole file and
    // the Ghostscript run, which is given the PostScript part alone.
    const std::string postscript =
        "%!PS-Adobe-3.0\n%%Title: job.ps\n%%Creator: kestrun\n%%LanguageLevel: 2\n"
        "%%EndComments\n" +
        ticket +
        "%%BeginSetup\n"
        "[{\n%%BeginFeature: *ImageCommands\n1 dict dup /Brightness 2 put pop\n"
        "%%EndFeature\n} stopped cleartomark\n"
        "[{\n%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"
        "%%EndFeature\n} stopped cleartomark\n"
        "[{\n%%BeginFeature: *Paper A4\n<< /PageSize [595 842] >> setpagedevice\n"
        "%%EndFeature\n} stopped cleartomark\n"
        "\n%%EndSetup\n"
        "%%Pages: 1\nshowpage\n";
    EXPECT_EQ(folder.read("spool"),
              "\x1b%-12345X@PJL\n@PJL JOB MODE=PRINTER\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
                  postscript + "\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n");
    // The PostScript between the PJL head and the end of job renders.
    const kest::test::GhostscriptRun run =
        kest::test::RenderWithGhostscript(folder.write("job-only.ps", postscript));
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
}

// Text written before a header goes in at once; a special-page ticket held for a header that
// never comes is not lost.
TEST(PostscriptPDLWriter, TextHeldForAHeaderThatNeverComesIsKeptInOrder)
{
    TempFolder folder;
    PostscriptPDLWriter writer;
    const std::string pdf = folder.write("doc.pdf", "%PDF-1.4\n%%EOF\n");
    // Neither line opens a ticket, so both go into the file as they come, with no header and no
    // source needed.
    ASSERT_TRUE(writer.openPDLFile(folder.file("lines")));
    EXPECT_TRUE(writer.insertRawData("%%FIRST\n"));
    EXPECT_TRUE(writer.writePDLLine("%%SECOND\n"));
    EXPECT_TRUE(writer.closePDLFile());
    EXPECT_EQ(folder.read("lines"), "%%FIRST\n%%SECOND\n");

    ASSERT_TRUE(writer.openPDLFile(folder.file("spool")));
    // This line opens a ticket, and no end line follows. The text held since then must come out
    // ahead of the PDF, in the order it was given.
    EXPECT_TRUE(writer.insertRawData("%%BeginZOLTTicket: 6\n"));
    EXPECT_TRUE(writer.insertRawData("%%HEAD\n"));
    EXPECT_TRUE(writer.insertSourceFile(pdf, kPDLPDF));
    EXPECT_TRUE(writer.closePDLFile());
    EXPECT_EQ(folder.read("spool"), "%%BeginZOLTTicket: 6\n%%HEAD\n%PDF-1.4\n%%EOF\n");

    ASSERT_TRUE(writer.openPDLFile(folder.file("unended")));
    // With no source either, closing the file is the last chance to write out the held line.
    EXPECT_TRUE(writer.insertRawData("%%BeginZOLTTicket: 6\n"));
    EXPECT_TRUE(writer.closePDLFile());
    EXPECT_EQ(folder.read("unended"), "%%BeginZOLTTicket: 6\n");
}

// The ZOLT ticket's frame as prefixed lines, each at its call in order with the PJL text around
// it; the header's comments come after, and nothing is held for them.
TEST(PostscriptPDLWriter, ZoltFrameLinesGoInAtTheirCall)
{
    TempFolder folder;
    PostscriptPDLWriter writer;
    ASSERT_TRUE(writer.openPDLFile(folder.file("framed")));
    EXPECT_TRUE(writer.insertRawData("@PJL JOB\r\n"));
    // The prefix is set after the first PJL line and applies to the frame lines the writer makes
    // itself. Raw text passes unchanged, which is why the <a/> and <b/> lines below bring their
    // own prefix.
    writer.setPDLAttribute("ZOLTPrefix", "@PJL VRMK ", 0, 0.0f);
    EXPECT_TRUE(writer.writeZOLTHeaderBegin());
    EXPECT_TRUE(writer.writeZOLTOAHeaderBegin());
    EXPECT_TRUE(writer.insertRawData("@PJL VRMK \t<a/>\n"));
    EXPECT_TRUE(writer.writeZOLTOAHeaderEnd());
    EXPECT_TRUE(writer.writeZOLTJTHeaderBegin());
    EXPECT_TRUE(writer.insertRawData("@PJL VRMK <b/>\n"));
    EXPECT_TRUE(writer.writeZOLTJTHeaderEnd());
    EXPECT_TRUE(writer.writeZOLTHeaderEnd());
    EXPECT_TRUE(writer.writeHeaderBegin("t"));
    EXPECT_TRUE(writer.writeHeaderEnd());
    EXPECT_TRUE(writer.closePDLFile());
    const std::string framed = folder.read("framed");
    // Cutting at %!PS leaves everything written before the header, which must be the raw lines and
    // the frame lines in call order.
    EXPECT_EQ(framed.substr(0, framed.find("%!PS")),
              "@PJL JOB\r\n@PJL VRMK <ZOLTTicket>\n@PJL VRMK <operation-attributes>\n"
              "@PJL VRMK \t<a/>\n@PJL VRMK </operation-attributes>\n@PJL VRMK <job-ticket>\n"
              "@PJL VRMK <b/>\n@PJL VRMK </job-ticket>\n@PJL VRMK </ZOLTTicket>\n");
    // The two markers stand next to each other, so no ticket text was held back and placed between
    // them, as happens with the special-page ticket.
    EXPECT_NE(framed.find("%%EndComments\n%%BeginSetup\n"), std::string::npos) << framed;

    // Without a prefix the frame's lines are the elements alone; a closed writer takes none.
    PostscriptPDLWriter plain;
    // A second writer is used because the first one has its prefix set.
    ASSERT_TRUE(plain.openPDLFile(folder.file("plain")));
    EXPECT_TRUE(plain.writeZOLTHeaderBegin());
    EXPECT_TRUE(plain.closePDLFile());
    EXPECT_EQ(folder.read("plain"), "<ZOLTTicket>\n");
    // The file has been closed by now, so the call has nowhere to write and must report failure.
    EXPECT_FALSE(plain.writeZOLTHeaderEnd());
}

TEST(PostscriptPDLWriter, TextIsLaidOutInPagesThatGhostscriptRenders)
{
    TempFolder folder;
    // This line gathers what needs care in a PostScript string: parentheses and the backslash get
    // a backslash in front, and the control character becomes the octal escape \001. The tab is
    // expanded to the next stop: with a tab size of 5, "Tab" ends at column 3 and two blanks
    // follow.
    std::string text = "Tab\there (and) back\\slash \x01\n";
    for (int i = 0; i < 70; ++i) text += "line " + std::to_string(i) + "\n";
    text += "\fafter a form feed\n";
    const std::string source = folder.write("notes.txt", text);
    for (int orientation : {0, 1, 2}) {
        PostscriptPDLWriter writer;
        // The font is passed as an option whose Code is the PostScript font name; together with
        // the size of 10 it appears in the /kestTextFont definition checked below.
        PostscriptOption font("Helvetica");
        font.setOptionProperty("Code", "Helvetica");
        writer.setPDLAttribute("Target Font", &font);
        writer.setPDLAttribute("FontSize", 10.0f);
        writer.setPDLAttribute("Orientation", orientation);
        writer.setPDLAttribute("Tab Size", 5);
        // Margins and page ends are in points, so 36 is half an inch on each side.
        for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
            writer.setPDLAttribute(margin, 36.0f);
        }
        writer.setPDLAttribute("Page EndX", 612.0f);
        writer.setPDLAttribute("Page EndY", 791.0f);
        const std::string spool = "text" + std::to_string(orientation) + ".ps";
        ASSERT_TRUE(writer.openPDLFile(folder.file(spool)));
        writer.writeHeaderBegin("notes.txt");
        writer.writeHeaderEnd();
        writer.writeFeatureEnd();
        EXPECT_TRUE(writer.insertSourceFile(source, kPDLText));
        EXPECT_TRUE(writer.closePDLFile());
        const std::string job = folder.read(spool);
        EXPECT_NE(job.find("/kestTextFont /Helvetica findfont 10 scalefont def\n"),
                  std::string::npos);
        EXPECT_NE(job.find("(Tab  here \\(and\\) back\\\\slash \\001) show\n"), std::string::npos)
            << job.substr(0, 600);
        // 71 lines: 60 on a portrait page, 45 on a landscape one; the form feed starts a page.
        const kest::test::GhostscriptRun run =
            kest::test::RenderWithGhostscript(folder.file(spool));
        EXPECT_EQ(run.status, 0) << run.messages;
        // The 71 lines split into 60 and 11 on portrait pages or 45 and 26 on landscape ones.
        // Either way they take two pages, and the text after the form feed starts the third.
        EXPECT_EQ(run.pages, 3) << "orientation " << orientation;
    }
}

// The characters Ghostscript's text extraction finds inside the page's width, in the order they
// are drawn; text past the page's edge is extracted too, so each character's box is read.
std::string TextOnThePage(const std::string& path, double pageWidth)
{
    // The extraction is written next to the job, under its path with ".chars" added, so it stays
    // in the test's folder.
    const std::string extracted = path + ".chars";
    std::string failure;
    EXPECT_TRUE(
        kest::RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                          "-dTextFormat=0", "-sOutputFile=" + extracted, path},
                         failure))
        << failure;
    std::ifstream in(extracted);
    const std::string chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string shown;
    // The groups take the left edge, the right edge and the character; the two vertical
    // coordinates are matched but not captured. A character that the output writes with more than
    // one byte does not match and is left out, which the digits, letters and hyphens looked for
    // here never are.
    static const std::regex glyph(
        R"re(<char bbox="([-0-9.]+) [-0-9.]+ ([-0-9.]+) [-0-9.]+" c="(.)"/>)re");
    for (auto it = std::sregex_iterator(chars.begin(), chars.end(), glyph);
         it != std::sregex_iterator(); ++it) {
        // Both edges must lie within the page, so a character cut by the right edge does not count
        // as shown.
        if (std::stod((*it)[1]) >= 0 && std::stod((*it)[2]) <= pageWidth) shown += (*it)[3];
    }
    return shown;
}

// A line longer than the page is wide wraps at the right margin, as the current generation's text
// renderer wraps it, so every column reaches the page: a line of numbered groups without blanks
// (cut at the margin) and a line of words (cut at the last blank), in 10-point Courier on Letter
// (90 columns) and 8-point on A4 (108 columns).
TEST(PostscriptPDLWriter, LongTextLinesWrapAtTheRightMargin)
{
    TempFolder folder;
    std::string groups;
    // Each group is four characters long, "001-", "002-" and so on, so 38 groups give 152
    // characters, cut to 150 below. The running numbers make any lost or repeated stretch visible.
    for (int group = 1; groups.size() < 150; ++group) {
        char text[8];
        std::snprintf(text, sizeof text, "%03d-", group);
        groups += text;
    }
    groups.resize(150);
    std::string words;
    // The words w1 to w40, each with its blank, come to 151 characters; cutting to 150 removes
    // just the last blank.
    for (int word = 1; words.size() < 150; ++word) words += "w" + std::to_string(word) + " ";
    words.resize(150);
    const std::string source = folder.write("long.txt", groups + "\n" + words + "\nlast\n");
    // Courier characters are 0.6 of the font size wide. On Letter 612 - 72 = 540 points remain
    // between the margins, and at 6 points each that is 90 columns. On A4 595 - 72 = 523 points at
    // 4.8 each give 108.96, so 108 whole columns.
    const struct {
        float fontSize;
        float width;
        float height;
        std::size_t columns;
    } rows[] = {{10.0f, 612.0f, 792.0f, 90}, {8.0f, 595.0f, 842.0f, 108}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.columns) + " columns");
        PostscriptPDLWriter writer;
        writer.setPDLAttribute("FontSize", row.fontSize);
        for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"})
            writer.setPDLAttribute(margin, 36.0f);
        writer.setPDLAttribute("Page EndX", row.width);
        writer.setPDLAttribute("Page EndY", row.height);
        const std::string spool = folder.file("long" + std::to_string(row.columns) + ".ps");
        ASSERT_TRUE(writer.openPDLFile(spool));
        writer.writeHeaderBegin("long.txt");
        writer.writeHeaderEnd();
        writer.writeFeatureEnd();
        EXPECT_TRUE(writer.insertSourceFile(source, kPDLText));
        EXPECT_TRUE(writer.closePDLFile());
        const std::string job = folder.read(spool);
        // The groups cut at the margin, the words at the last blank before it.
        EXPECT_NE(job.find("(" + groups.substr(0, row.columns) + ") show\n"), std::string::npos)
            << job;
        EXPECT_NE(job.find("(" + groups.substr(row.columns) + ") show\n"), std::string::npos);
        // The search begins at index row.columns itself, because a blank just past the margin
        // still lets a full line fit. With 90 columns the blank after w25 is at index 90 and the
        // first line is 90 characters long; with 108 the cut is at 106, after w29. The blank is
        // dropped, so the rest starts at cut + 1.
        const std::size_t cut = words.rfind(' ', row.columns);
        EXPECT_NE(job.find("(" + words.substr(0, cut) + ") show\n"), std::string::npos);
        EXPECT_NE(job.find("(" + words.substr(cut + 1) + ") show\n"), std::string::npos);
        // Two lines from the groups, two from the words and one for "last": nothing was wrapped a
        // third time or drawn twice.
        EXPECT_EQ(kest::test::Occurrences(job, ") show\n"), 5u);

        const std::string shown = TextOnThePage(spool, row.width);
        // Index 96 is the start of group 025. The characters are collected in drawing order
        // without line breaks, so text that was wrapped still reads as one unbroken string.
        EXPECT_NE(shown.find(groups.substr(96)), std::string::npos) << shown;  // columns 97-150
        EXPECT_NE(shown.find(groups), std::string::npos) << shown;
        EXPECT_NE(shown.find("last"), std::string::npos) << shown;
        const kest::test::GhostscriptRun run = kest::test::RenderWithGhostscript(spool);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 1);
    }
}

// A text job has the structure a booklet reads: its definitions in a prolog before the one setup
// section (the writer's, or the plugin's when it writes its own markers), each page with its own
// set-up; seven pages of text impose on four sheet sides.
TEST(PostscriptPDLWriter, TextJobsImposeAsABooklet)
{
    TempFolder folder;
    std::string text;
    // The form feed goes before pages 2 to 7, so six of them separate seven pages and no empty
    // page follows.
    for (int page = 1; page <= 7; ++page)
        text += (page > 1 ? "\f" : "") + std::string("Page ") + std::to_string(page) + "\n";
    const std::string source = folder.write("seven.txt", text);
    for (const bool ownMarkers : {false, true}) {
        SCOPED_TRACE(ownMarkers ? "the plugin's setup markers" : "the writer's setup markers");
        SmallWriter small;
        PostscriptPDLWriter& writer = small.writer;
        writer.setPDLAttribute("Page EndX", 595.0f);
        writer.setPDLAttribute("Page EndY", 842.0f);
        const std::string spool = folder.file(ownMarkers ? "own.ps" : "writers.ps");
        ASSERT_TRUE(writer.openPDLFile(spool));
        writer.writeHeaderBegin("seven.txt");
        writer.writeHeaderEnd();
        // The raw marker takes the place of the writer's own: the writer must notice it and not
        // open a second setup section around the feature.
        if (ownMarkers) writer.insertRawData("%%BeginSetup\r\n");
        writer.insertPDLFeature("<< /PageSize [595 842] >> setpagedevice", "Paper", "A4");
        if (ownMarkers) writer.insertRawData("%%EndSetup\r\n");
        EXPECT_TRUE(writer.insertSourceFile(source, kPDLText));
        EXPECT_TRUE(writer.closePDLFile());
        const std::string job = folder.read(spool);
        using kest::test::Occurrences;
        // The markers are counted without a line end, since the plugin's end in \r\n and the
        // writer's in \n.
        EXPECT_EQ(Occurrences(job, "%%BeginSetup"), 1u) << job;
        EXPECT_EQ(Occurrences(job, "%%EndSetup"), 1u) << job;
        EXPECT_EQ(Occurrences(job, "%%BeginPageSetup\n"), 7u);
        EXPECT_EQ(Occurrences(job, "%%EndPageSetup\n"), 7u);
        // The prolog has to stand before the setup although the paper feature is handed over
        // first, at a time when the writer has not yet been told that the source is text.
        EXPECT_TRUE(
            kest::test::PiecesInOrder(job, {"%%EndComments\n", "%%BeginProlog\n", "/kestTextFont ",
                                            "%%EndProlog\n", "%%BeginSetup", "/PageSize [595 842]",
                                            "%%EndSetup", "%%Page: 1 1\n%%BeginPageSetup\n"}));

        // The booklet reads the finished spool file from its path and keeps the result in memory,
        // where it is fetched with its length.
        C3DPSBooklet booklet;
        ASSERT_TRUE(booklet.cPostProcessAndRespoolJob(spool));
        const std::string imposed(booklet.getBookletData(),
                                  static_cast<std::size_t>(booklet.getBookletDataLength()));
        // The sheet is the job's own, read from its setup.
        EXPECT_NE(imposed.find(" 2 595 842 0 "), std::string::npos) << imposed.substr(0, 400);
        const kest::test::GhostscriptRun run =
            kest::test::RenderWithGhostscript(folder.write("booklet.ps", imposed));
        EXPECT_EQ(run.status, 0) << run.messages;
        // Seven pages are filled up to eight, a multiple of four, and two pages share each sheet
        // side, which makes four sides.
        EXPECT_EQ(run.pages, 4);
    }
}

TEST(FileObject, CreatesOnlyNewFilesAndAppendsAnotherFilesBytes)
{
    TempFolder folder;
    const std::string source = folder.write("spool", std::string("ab\0cd", 5));
    FileObject job;
    ASSERT_TRUE(job.OpenFile(folder.file("job"), "w+"));
    EXPECT_TRUE(job.WriteData(std::string(".file 5\n")));
    EXPECT_TRUE(job.AppendFile(source));
    // The line written first has 8 bytes and the source 5, its NUL included, so the size is 13. A
    // copy that stopped at the NUL would give 10.
    EXPECT_EQ(job.GetFileSize(), 13);
    EXPECT_TRUE(job.CloseFile());
    EXPECT_EQ(folder.read("job"), std::string(".file 5\nab\0cd", 13));
    FileObject again;
    // Mode "w+" refuses a file that exists, "r" one that is missing, and "a" is refused even for
    // an existing file. After these failures the same object can still open a file.
    EXPECT_FALSE(again.OpenFile(folder.file("job"), "w+"));
    EXPECT_FALSE(again.OpenFile(folder.file("missing"), "r"));
    EXPECT_FALSE(again.OpenFile(source, "a"));
    ASSERT_TRUE(again.OpenFile(source, "r"));
    EXPECT_EQ(again.GetFileSize(), 5);
}

// Anything at the path counts, a dangling link too; an empty or null path is nothing.
TEST(FileObject, DoesPathExistSeesFilesFoldersAndDanglingLinks)
{
    TempFolder folder;
    const std::string file = folder.write("b.set", "x");
    const std::string dangling = folder.file("gone.set");
    // The link's target is never created, so a check that followed the link would report nothing
    // at this path.
    ASSERT_EQ(::symlink(folder.file("missing").c_str(), dangling.c_str()), 0);
    const FileObject object;
    EXPECT_TRUE(object.doesPathExist(file.c_str()));
    EXPECT_TRUE(object.doesPathExist(folder.file("").c_str()));
    EXPECT_TRUE(object.doesPathExist(dangling.c_str()));
    EXPECT_FALSE(object.doesPathExist(folder.file("missing").c_str()));
    EXPECT_FALSE(object.doesPathExist(""));
    EXPECT_FALSE(object.doesPathExist(nullptr));
}

TEST(JobTypeFeature, ReleaseTimeIsTheNextLocalTimeAtThatClockTime)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 2026-03-01 10:30:20 UTC.
    const std::time_t now = 1772361020;
    // Hours are on the 12-hour clock: 12 AM becomes 00, 12 PM stays 12 and 11 PM becomes 23.
    // Seconds are written as 00 and the comparison is by minute, so 10:30 still counts as today
    // although the clock stands at 10:30:20.
    const struct {
        int hour, minute;
        bool pm;
        const char* expected;
    } cases[] = {
        {10, 30, false, "20260301103000"},  // this very minute: today
        {10, 29, false, "20260302102900"},  // a minute ago: tomorrow
        {12, 0, false, "20260302000000"},   // midnight has passed
        {12, 0, true, "20260301120000"},    // noon is still to come
        {11, 59, true, "20260301235900"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JobTypeFeature::DelayTime(c.hour, c.minute, c.pm, now), c.expected)
            << c.hour << ":" << c.minute << (c.pm ? " PM" : " AM");
    }
    JobTypeFeature jobType;
    // This call has no time argument and goes by the real clock, so the date cannot be known in
    // advance. The test therefore checks the length, with %t1 replaced by 14 digits, and the last
    // eight characters: 3:05 PM gives 150500, followed by the quote and the semicolon.
    const std::string line = jobType.setUIDelay("%%OID_ATT_JOB_PRINT_AFTER \"%t1\";", 3, 5, true);
    EXPECT_EQ(line.size(), std::string("%%OID_ATT_JOB_PRINT_AFTER \"20260301150500\";").size());
    EXPECT_EQ(line.substr(line.size() - 8), "150500\";");
}

// The model's passcode rule decides whether a secure job may go.
TEST(JobTypeFeature, ASecureJobNeedsAPasscodeTheModelTakes)
{
    Features features;
    ASSERT_TRUE(features.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="JobType" Default="Secure"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="Secure" Value="1"/></Select></Feature>
</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>)"));
    // The job type code reads the model through this global pointer, so the host's value is saved
    // and restored at the end. The fatal check on loading comes before the swap and the later
    // checks are not fatal, so no early return can leave the pointer on the local object.
    Features* const hosts = pFeatures;
    pFeatures = &features;
    // With no longest length given there is no upper limit, as the description "at least 4
    // characters" shows.
    const PasscodeRule fourCharacters{.shortest = 4};
    const PasscodeRule twelveDigits{.shortest = 1, .longest = 12, .digitsOnly = true};
    EXPECT_EQ(fourCharacters.describe(), "at least 4 characters");
    EXPECT_EQ(twelveDigits.describe(), "1 to 12 digits");
    // A passcode of a fixed number of bytes takes single-byte characters only.
    const PasscodeRule fourBytes{.shortest = 4, .longest = 4, .singleByte = true};
    EXPECT_EQ(fourBytes.describe(), "4 single-byte characters");
    // The first passcode has four characters but five UTF-8 bytes, the second has four bytes but
    // three characters, and the third is two full-width digits of three bytes each. Matching the
    // length in one way alone is not enough.
    for (const char* passcode : {"12é4", "1é4", "１２"})
        EXPECT_FALSE(fourBytes.accepts(passcode)) << passcode;
    // The rule limits length and byte width, not the kind of character, so a quote and a tab are
    // accepted.
    EXPECT_TRUE(fourBytes.accepts("1\"\t4"));
    // The cases sit at the edges of both rules: three characters are too few for the first,
    // letters fail the second, and 12 digits pass where 13 do not.
    const struct {
        const char* passcode;
        bool fourCharactersTake, twelveDigitsTake;
    } cases[] = {
        {"", false, false},    {"7", false, true},           {"123", false, true},
        {"ab12", true, false}, {"123456789012", true, true}, {"1234567890123", true, false},
    };
    JobTypeFeature jobType;
    for (const auto& c : cases) {
        jobType.setPassword(c.passcode);
        // The starting values cannot come from the model, so the checks after the calls prove that
        // index and name are filled in even when the passcode is refused.
        int index = -1;
        std::string name;
        EXPECT_EQ(jobType.CheckJobType(false, index, name, fourCharacters), c.fourCharactersTake)
            << c.passcode;
        EXPECT_EQ(jobType.CheckJobType(false, index, name, twelveDigits), c.twelveDigitsTake)
            << c.passcode;
        EXPECT_EQ(index, 1);
        EXPECT_EQ(name, "Secure");
    }
    // Another job type needs none.
    features.find("JobType")->index = 0;
    // Normal is now the current type, so the empty passcode that was refused for Secure must pass
    // under the same rule.
    jobType.setPassword("");
    int index = -1;
    std::string name;
    EXPECT_TRUE(jobType.CheckJobType(false, index, name, twelveDigits));
    EXPECT_EQ(name, "Normal");
    pFeatures = hosts;
}

// Read from right to left, the sheets and their pagelets are turned.
TEST(C3DPSBooklet, RightToLeftTurnsTheSheets)
{
    TempFolder folder;
    // The smallest job the booklet can take apart here: four numbered pages, an empty prolog and
    // no setup section, so no paper size comes from the job.
    std::string job = "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    for (int page = 1; page <= 4; ++page)
        job += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\nshowpage\n";
    const std::string path = folder.write("job.ps", job + "%%Trailer\n%%EOF\n");
    C3DPSBooklet booklet;
    // The same booklet object processes the file three times, each run using the settings made up
    // to then and replacing the earlier result.
    ASSERT_TRUE(booklet.cPostProcessAndRespoolJob(path));
    EXPECT_NE(std::string(booklet.getBookletData()).find(" false false 2 C3DBMi\n"),
              std::string::npos);
    // A custom sheet is the set-up's sixth operand.
    booklet.setTargetPaperSize(595, 841, 16, 16);
    // The flag shows up as the 1 after the sheet size 595 by 841, followed by the two values of 16
    // passed with the size.
    booklet.setCustomPaperSizeFlag(true);
    ASSERT_TRUE(booklet.cPostProcessAndRespoolJob(path));
    EXPECT_NE(std::string(booklet.getBookletData()).find("\n0 1 2 595 841 1 16 16 "),
              std::string::npos)
        << booklet.getBookletData();
    booklet.setRightLeftReadOrder(true);
    ASSERT_TRUE(booklet.cPostProcessAndRespoolJob(path));
    const std::string imposed = booklet.getBookletData();
    // Both flags change from false to true compared with the first run, while the rest of the
    // matched text stays the same.
    EXPECT_NE(imposed.find(" true true 2 C3DBMi\n"), std::string::npos);
    const kest::test::GhostscriptRun run =
        kest::test::RenderWithGhostscript(folder.write("booklet.ps", imposed));
    EXPECT_EQ(run.status, 0) << run.messages;
    // Four pages with two on each side fill the front and back of a single sheet, so reading from
    // right to left changes the arrangement but not the number of sides.
    EXPECT_EQ(run.pages, 2);
}

}  // namespace
