/*
 * Checks a renderer that imposes a PostScript job as a booklet, two pagelets to a sheet side, from
 * loading its library to what Ghostscript makes of the result. Most tests build a job with
 * MakeJob, run it through Impose, and pick out of the result the setup line, which ends in C3DBMi,
 * or the placement lines, which end in C3DBMps. Settings reach a renderer through installed
 * features, which readyForRendering reads, or through its setters, and either must happen before
 * rendering. The streaming test hands jobs over in pieces and expects the bytes that the whole
 * text gives.
 */
#include <basekit/AttributeMap.h>
#include <booklet/BookletLayout.h>
#include <booklet/BookletProcSet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <render/JobDataType.h>
#include <render/RenderingPluginManager.h>

#include <climits>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::JobShape;
using testsupport::MakeJob;

constexpr int kDsc = kest::kJobDataDscPostScript;

// executeRendering rewrites the string it is given, so the job is copied first and the caller's
// own stays usable for comparison. The expectations do not stop the test: after a refusal the
// unchanged copy comes back, and the caller's check then fails as well. The type must stay DSC
// PostScript, because the result is again such a job.
std::string Impose(BookletLayout& renderer, const std::string& job)
{
    std::string data = job;
    int type = kDsc;
    EXPECT_TRUE(renderer.executeRendering(data, type));
    EXPECT_EQ(type, kDsc);
    return data;
}

// readyForRendering is not called here, so no feature is read and the renderer works with the
// values it was built with: margins of 12, a gutter of 24 and no creep.
std::string Impose(const std::string& job)
{
    BookletLayout renderer;
    return Impose(renderer, job);
}

// Gives the first line that ends in the given text, without its line feed, or an empty string if
// there is none. On the very first line rfind finds no line feed and returns npos; adding 1 wraps
// that to 0, the start of the text.
std::string LineEndingWith(const std::string& text, const std::string& end)
{
    const std::size_t at = text.find(end + "\n");
    if (at == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, at + end.size() - start);
}

// The comparison is cut short at the end of the text, so a remainder shorter than the prefix just
// does not match. A last line without a line feed ends at text.size(), and stepping one past that
// ends the loop.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, prefix.size(), prefix) == 0)
            lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(BookletLayout, IsCreatedByTheManagerFromItsLibrary)
{
    RenderingPluginManager manager;
    manager.registerPluginLocation(BOOKLET_LIBRARY, false);
    manager.openPluginSet(false);
    std::vector<std::pair<AbstractRenderingPlugin*, bool> > plugins;
    ASSERT_TRUE(manager.getAvailablePlugins(plugins));
    // This has to be fatal, because the next line reads the first entry.
    ASSERT_EQ(plugins.size(), 1u);
    AbstractRenderingPlugin* renderer = plugins[0].first;

    std::string id;
    renderer->getRendererID(id);
    EXPECT_EQ(id, "_CORVANEInternalRenderer_BookletLayout");
    AttributeMap information;
    renderer->getRendererInformation(information);
    std::string name;
    information.loadMapVariable("DisplayName", name, nullptr);
    EXPECT_EQ(name, "Booklet Layout Postscript converter");
    AttributeMap required;
    AttributeMap optional;
    renderer->determineParameterLists(required, optional);
    EXPECT_TRUE(required.empty() && optional.empty());
    // Before any features are read the renderer counts as operable; reading them without a page
    // layout is what turns this off.
    EXPECT_TRUE(renderer->getRendererOperability());

    // RTLD_NOLOAD gives a handle only if the library is in the process already, so this lookup
    // cannot load it by itself.
    void* library = dlopen(BOOKLET_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(dlsym(library, "Booklet_AppendCustomOptions"), nullptr);
    // The C++ symbol is looked up by its mangled name, that of CreateBookletInstance() with no
    // parameters. Changing the signature or making it extern "C" would change the name.
    EXPECT_NE(dlsym(library, "_Z21CreateBookletInstancev"), nullptr);
    // There is no result to compare: the call passes by returning from a null argument.
    Booklet_AppendCustomOptions(nullptr);
}

// Each case installs its features, lets a new renderer read them and compares the one setup line
// of the imposed job. In that line the fourth and fifth values are the sheet's width and height,
// the seventh and eighth the margins, the ninth the gutter and the tenth the outline setting.
TEST(BookletLayout, TakesItsSettingsFromTheFeatures)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int> > ints;
        float creep;  // < 0: no "CreepValue" feature
        int pages;
        const char* setup;
    };
    // The gutter in the setup line already includes the largest creep. Twelve pages make three
    // sheets, so a creep of 1.0 adds 2 x 1.0 and turns 30 into 32. Sixteen pages make four sheets,
    // so 2.5 adds 3 x 2.5 = 7.5, rounded down to 7, and the default 24 becomes 31. The two
    // unusable creep values also get 12 pages, since on a single sheet no creep would show.
    const Case cases[] = {
        {"booklet only: defaults and the job's page size",
         {{"PageLayout", 1}},
         -1,
         4,
         "0 1 2 612 792 0 12 12 24 2 false false 2 C3DBMi"},
        {"every setting",
         {{"PageLayout", 4},
          {"DestXMargPoints", 18},
          {"DestYMargPoints", 9},
          {"EdgeToEdgePrinting", 1},
          {"GutterValue", 30},
          {"NUpOutlines", 0},
          {"BookletPageOrder", 0},
          {"FitToNewPaperSizeX", 842},
          {"FitToNewPaperSizeY", 1190}},
         1.0f,
         12,
         "0 1 2 842 1190 0 18 9 32 0 true true 2 C3DBMi"},
        {"one margin missing: both 12",
         {{"PageLayout", 1}, {"DestXMargPoints", 18}},
         -1,
         4,
         "0 1 2 612 792 0 12 12 24 2 false false 2 C3DBMi"},
        {"edge to edge 0: no margins",
         {{"PageLayout", 1},
          {"DestXMargPoints", 18},
          {"DestYMargPoints", 9},
          {"EdgeToEdgePrinting", 0}},
         -1,
         4,
         "0 1 2 612 792 0 0 0 24 2 false false 2 C3DBMi"},
        {"no new paper height: the job's size",
         {{"PageLayout", 1}, {"FitToNewPaperSizeX", 842}, {"FitToNewPaperSizeY", 0}},
         -1,
         4,
         "0 1 2 612 792 0 12 12 24 2 false false 2 C3DBMi"},
        {"outlines and left-to-right",
         {{"PageLayout", 1}, {"NUpOutlines", 3}, {"BookletPageOrder", 1}},
         2.5f,
         16,
         "0 1 2 612 792 0 12 12 31 2 false false 2 C3DBMi"},
        // A creep beyond any whole number of tenths, or none at all, reads as no creep value.
        {"creep too large",
         {{"PageLayout", 1}},
         1e30f,
         12,
         "0 1 2 612 792 0 12 12 24 2 false false 2 C3DBMi"},
        {"creep not a number",
         {{"PageLayout", 1}},
         std::numeric_limits<float>::quiet_NaN(),
         12,
         "0 1 2 612 792 0 12 12 24 2 false false 2 C3DBMi"},
    };
    for (const Case& c : cases) {
        kest::test::FeatureModel model;
        for (const auto& [feature, value] : c.ints) model.intFeature(feature, value);
        // Written as a negation so that NaN gets through: a comparison with NaN is false, so the
        // feature is installed with it. With creep >= 0 the NaN case would silently test a missing
        // feature instead.
        if (!(c.creep < 0)) model.floatFeature("CreepValue", c.creep);
        model.install();

        BookletLayout renderer;
        EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap())) << c.name;
        // Fatal, because a renderer that is not operable refuses the job and the setup line below
        // would be missing for another reason.
        ASSERT_TRUE(renderer.getRendererOperability()) << c.name;
        JobShape shape;
        shape.pages = c.pages;
        EXPECT_EQ(LineEndingWith(Impose(renderer, MakeJob(shape)), "C3DBMi"), c.setup) << c.name;
    }
}

TEST(BookletLayout, StandsAsideWithoutAPageLayout)
{
    const std::string job = MakeJob(JobShape{});
    // 0 installs the feature with the value 0, while -1 leaves it out; both must switch the
    // renderer off. Reading the features still succeeds, so the refusal shows in the operability
    // and not in that return value.
    for (const int layout : {0, -1}) {
        kest::test::FeatureModel model;
        if (layout == 0) model.intFeature("PageLayout", 0);
        model.install();
        BookletLayout renderer;
        EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap()));
        EXPECT_FALSE(renderer.getRendererOperability());
        EXPECT_FALSE(kest::RendererMayRender(renderer, kDsc));

        // Rendering refuses by itself too, so a caller that does not ask about operability first
        // still gets its job back unchanged.
        std::string data = job;
        int type = kDsc;
        EXPECT_FALSE(renderer.executeRendering(data, type));
        EXPECT_EQ(data, job);
    }
}

TEST(BookletLayout, LeavesJobsItCannotImposeAsTheyWere)
{
    // The output of one imposition serves as the input of the next, which proves that the renderer
    // recognises its own mark in a job.
    const std::string imposed = Impose(MakeJob(JobShape{}));
    struct Case {
        const char* name;
        std::string data;
        int type;
        const char* reason;  // logged as "Booklet layout not applied: <reason>"
    };
    // The first two cases are turned down for their type; the second holds a job that would be
    // imposed if it were declared as DSC PostScript. The "no prolog" job does have a page comment,
    // but pages count only after the prolog has begun, so it gets the same reason as a job with no
    // page at all.
    const Case cases[] = {
        {"plain text", "hello\n", kest::kJobDataPlainText,
         "the job is plain text, not DSC-conforming PostScript"},
        {"PostScript without DSC conformance", MakeJob(JobShape{}), kest::kJobDataOtherPostScript,
         "the job is other PostScript, not DSC-conforming PostScript"},
        {"imposed before", imposed, kDsc, "the job is imposed as a booklet already"},
        {"no page", "%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\nshowpage\n", kDsc,
         "the job has no pages marked by %%Page: comments after its prolog"},
        {"no prolog", "%!PS-Adobe-3.0\n%%Page: 1 1\nshowpage\n", kDsc,
         "the job has no pages marked by %%Page: comments after its prolog"},
        {"setup without its end", "%!PS-Adobe-3.0\n%%BeginProlog\n%%BeginSetup\n%%Page: 1 1\n",
         kDsc, "the job ends inside its setup section"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that single() sees the message of this refusal and none
        // from the case before.
        kest::test::LogCapture reasons;
        BookletLayout renderer;
        std::string data = c.data;
        int type = c.type;
        EXPECT_FALSE(renderer.executeRendering(data, type)) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(reasons.single(),
                  std::string("ERROR/PDL:  Booklet layout not applied: ") + c.reason)
            << c.name;
    }

    kest::test::LogCapture log;
    BookletLayout renderer;
    std::string empty;
    int type = kDsc;
    EXPECT_FALSE(renderer.executeRendering(empty, type));
    // Empty data has a message of its own, without the "not applied" wording of the other
    // refusals.
    EXPECT_EQ(log.count("ERROR/PDL:  No data to process\n"), 1);

    // Driven by hand: a job without pages is no failure, but nothing is written.
    renderer.setInputData("%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\n");
    EXPECT_TRUE(renderer.cPostProcessAndRespoolJob());
    EXPECT_EQ(renderer.getBookletDataLength(), 0);

    // Driven twice, it holds the last imposition only, not a second job behind the first.
    renderer.setInputData(MakeJob(JobShape{}));
    ASSERT_TRUE(renderer.cPostProcessAndRespoolJob());
    // Copied out before the second run, which writes the renderer's result anew. The length is
    // passed explicitly, so the comparison does not end at a zero byte.
    const std::string first(renderer.getBookletData(),
                            static_cast<std::size_t>(renderer.getBookletDataLength()));
    // setInputData is not called again: the input outlives a run, and the second run must start
    // from an empty result.
    ASSERT_TRUE(renderer.cPostProcessAndRespoolJob());
    EXPECT_EQ(std::string(renderer.getBookletData(),
                          static_cast<std::size_t>(renderer.getBookletDataLength())),
              first);
}

// Three pages are filled up to four positions in the order blank, 1, 2, 3. The whole output is
// compared once, byte for byte; the larger jobs after it are checked by their page order, sides
// and blanks.
TEST(BookletLayout, WritesPageletsInBookletOrderWithBlanks)
{
    const std::string job =
        "%!PS-Adobe-3.0\n%%BeginProlog\n/p { pop } def\n%%EndProlog\n"
        "%%BeginSetup\n<< /PageSize [595 842] >> setpagedevice\n%%EndSetup\n"
        "%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\n(P1) pop\nshowpage\n"
        "%%Page: 2 2\n%%BeginPageSetup\n%%EndPageSetup\n(P2) pop\nshowpage\n"
        "%%Page: 3 3\n%%BeginPageSetup\n%%EndPageSetup\n(P3) pop\nshowpage\n"
        "%%Trailer\n%%EOF\n";
    // The source's page comments are replaced. A side's %%Page: comment names the page of its
    // first pagelet, 0 for a blank, and then the number of the side. The procedure set goes in
    // right after %%BeginProlog, and the setup line appears once, in the first pagelet. Each
    // pagelet with a page sets its page size and placement just before %%EndPageSetup, while a
    // blank gets a page setup of its own, with false for its placement, and a showpage.
    const std::string expected =
        std::string("%!PS-Adobe-3.0\n%%BeginProlog\n") + "\n" +
        std::string(kest::BookletProcSet()) + "\n" +
        "/p { pop } def\n%%EndProlog\n"
        "%%BeginSetup\n<< /PageSize [595 842] >> setpagedevice\n%%EndSetup\n"
        "%%Page: 0 1\n%%CVQPagelet: 1 of 2\n"
        "0 1 2 595 842 0 12 12 24 2 false false 2 C3DBMi\n\n"
        "%%BeginPageSetup\n%CVQPageletSetup\nfalse 0 C3DBMps\n\n%%EndPageSetup\n\nshowpage\n\n"
        "%%CVQPagelet: 2 of 2\n%%BeginPageSetup\n"
        "%CVQPageletSetup\n<< /PageSize [595 842] >> setpagedevice\ntrue 0 C3DBMps\n\n"
        "%%EndPageSetup\n(P1) pop\nshowpage\n"
        "%%Page: 2 2\n%%CVQPagelet: 1 of 2\n%%BeginPageSetup\n"
        "%CVQPageletSetup\n<< /PageSize [595 842] >> setpagedevice\ntrue 0 C3DBMps\n\n"
        "%%EndPageSetup\n(P2) pop\nshowpage\n"
        "%%CVQPagelet: 2 of 2\n%%BeginPageSetup\n"
        "%CVQPageletSetup\n<< /PageSize [595 842] >> setpagedevice\ntrue 0 C3DBMps\n\n"
        "%%EndPageSetup\n(P3) pop\nshowpage\n"
        "%%Trailer\n%%EOF\n";
    EXPECT_EQ(Impose(job), expected);

    struct Case {
        int pages;
        std::vector<int> markers;
        std::vector<std::string> sides;
        int blanks;
    };
    // Five pages take eight positions, in the order 0, 1, 2, 0, 0, 3, 4, 5. That gives three
    // blanks and sides beginning with 0, 2, 0 and 4. The markers list source pages only, so blanks
    // do not appear there.
    const Case cases[] = {
        {8,
         {8, 1, 2, 7, 6, 3, 4, 5},
         {"%%Page: 8 1", "%%Page: 2 2", "%%Page: 6 3", "%%Page: 4 4"},
         0},
        {5, {1, 2, 3, 4, 5}, {"%%Page: 0 1", "%%Page: 2 2", "%%Page: 0 3", "%%Page: 4 4"}, 3},
    };
    for (const Case& c : cases) {
        JobShape shape;
        shape.pages = c.pages;
        const std::string imposed = Impose(MakeJob(shape));
        EXPECT_EQ(testsupport::PageMarkers(imposed), c.markers) << c.pages;
        EXPECT_EQ(LinesStartingWith(imposed, "%%Page:"), c.sides) << c.pages;
        EXPECT_EQ(LinesStartingWith(imposed, "false 0 C3DBMps").size(),
                  static_cast<std::size_t>(c.blanks));
        // Both jobs fill two sheets: four sides with two pagelets each, blanks included.
        EXPECT_EQ(LinesStartingWith(imposed, "%%CVQPagelet:").size(), 8u);
    }
}

TEST(BookletLayout, InnerSheetsCreepTowardsTheFold)
{
    BookletLayout renderer;
    // The setter takes tenths of a point, so this is the creep that the feature gives as 1.0.
    renderer.setCreepSize(10);
    JobShape shape;
    shape.pages = 12;
    const std::string imposed = Impose(renderer, MakeJob(shape));
    // Twelve pages fill three sheets without a blank, so every pagelet has a placement line that
    // begins with true, four for each sheet.
    std::vector<std::string> placements = LinesStartingWith(imposed, "true ");
    const std::vector<std::string> expected = {"true 0 C3DBMps", "true 0 C3DBMps", "true 0 C3DBMps",
                                               "true 0 C3DBMps",  // sheet 1
                                               "true 0 C3DBMps", "true 0 C3DBMps", "true 0 C3DBMps",
                                               "true 0 C3DBMps",  // sheet 2: (2 - 1) / 2
                                               "true 1 C3DBMps", "true 1 C3DBMps", "true 1 C3DBMps",
                                               "true 1 C3DBMps"};  // sheet 3
    EXPECT_EQ(placements, expected);
    // The default gutter of 24 plus the largest creep, (3 - 1) x 1.0 = 2.
    EXPECT_EQ(LineEndingWith(imposed, "C3DBMi"), "0 1 2 612 792 0 12 12 26 2 false false 2 C3DBMi");

    // The gutter grows by the largest creep without overflowing.
    BookletLayout wide;
    wide.setGutterSize(INT_MAX);
    wide.setCreepSize(10);
    // 2147483647 + 2 = 2147483649 no longer fits a 32-bit int, so the sum has to be formed in a
    // wider type.
    EXPECT_EQ(LineEndingWith(Impose(wide, MakeJob(shape)), "C3DBMi"),
              "0 1 2 612 792 0 12 12 2147483649 2 false false 2 C3DBMi");
}

// What stands before the PostScript header and after its last line, here printer job commands,
// must come through unchanged and in place, with or without a trailer.
TEST(BookletLayout, KeepsEverythingAroundThePages)
{
    const std::string pjlHead = "\x1B%-12345X@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    const std::string pjlTail = "\x1B%-12345X@PJL EOJ\n\x1B%-12345X\n";
    for (const bool trailer : {true, false}) {
        JobShape shape;
        shape.pages = 2;
        shape.trailer = trailer;
        shape.before = pjlHead;
        shape.after = pjlTail;
        const std::string imposed = Impose(MakeJob(shape));
        // Searching backwards from position 0 can match only there, so this says that the output
        // starts with the head.
        EXPECT_EQ(imposed.rfind(pjlHead + "%!PS-Adobe-3.0\n", 0), 0u) << trailer;
        // Two pages end on a blank pagelet.
        const std::string end = (trailer ? "%%Trailer\n%%EOF\n" : "showpage\n\n%%EOF\n") + pjlTail;
        EXPECT_EQ(imposed.substr(imposed.size() - end.size()), end) << trailer;
    }

    // Pages without a page setup section get their placement right after their page comment.
    JobShape shape;
    // Two pages are laid out as blank, 1, 2, blank, so page 1 is the second pagelet of the first
    // side, where the search below expects it.
    shape.pages = 2;
    shape.pageSetups = false;
    const std::string imposed = Impose(MakeJob(shape));
    EXPECT_NE(
        imposed.find(
            "%%CVQPagelet: 2 of 2\n%CVQPageletSetup\n<< /PageSize [612 792] >> setpagedevice\n"
            "true 0 C3DBMps\n\n/pgsave save def\n(P1) pop"),
        std::string::npos);

    // A last line without a line feed gets one.
    std::string job = MakeJob(JobShape{});
    job += "% the end";
    const std::string imposed2 = Impose(job);
    // Ten characters: the nine of the comment and the line feed that was added.
    EXPECT_EQ(imposed2.substr(imposed2.size() - 10), "% the end\n");
}

// Job data read in pieces of a fixed size, and a rendering that keeps what it is given.
class PieceInput final : public kest::RendererInput {
  public:
    // The bytes are held by reference, so the string must outlive this object. The piece size must
    // be at least 1, because with 0 the reading loop would never advance.
    PieceInput(const std::string& bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    std::size_t size() const override { return bytes_.size(); }
    // Passes each piece with its offset in the job; the last one may be shorter. A visitor that
    // returns false ends the reading early, and that still counts as a successful read.
    bool read(const PieceVisitor& visit) const override
    {
        for (std::size_t at = 0; at < bytes_.size(); at += piece_)
            if (!visit(std::string_view(bytes_).substr(at, piece_), at)) break;
        return true;
    }
    bool writeTo(int) const override { return false; }
    // Fails the test as soon as the renderer asks for the job as one string, which would defeat
    // streaming even if the output were right.
    bool text(std::string&) const override
    {
        ADD_FAILURE() << "the booklet asked for the whole text";
        return false;
    }

  private:
    const std::string& bytes_;
    std::size_t piece_;
};

// Takes a result only as a layout, that is, generated text plus pieces of the input. Files are
// declined, and whole text is reported as a failure.
struct LayoutOutput final : kest::RendererOutput {
    bool takeFile(const std::string&) override { return false; }
    void takeText(std::string) override { ADD_FAILURE() << "the booklet made the whole text"; }
    void takeLayout(kest::RenderedLayout given) override { layout = std::move(given); }
    kest::RenderedLayout layout;
};

// Read a piece at a time, whatever the pieces' size, the booklet lays out the same imposition as
// from the whole text, with the job's pages as pieces of the input.
TEST(BookletLayout, StreamsTheSameImpositionFromPiecesOfAnySize)
{
    JobShape noTrailer;
    noTrailer.trailer = false;
    noTrailer.pages = 5;
    JobShape bare;
    bare.pageSetups = false;
    bare.setupPageSize = false;
    bare.before = "\x1B%-12345X@PJL JOB\n";
    const std::string longLine(5000, 'x');
    // The last job joins the hard cases: a line of 5000 characters in the prolog and another in a
    // page, page comments inside embedded documents, a page setup whose embedded document contains
    // %%EndPageSetup, and two trailers.
    const std::string jobs[] = {
        MakeJob(JobShape{}),
        MakeJob(noTrailer),
        MakeJob(bare) + "% no line feed at the end",
        "%!PS-Adobe-3.0\n%%BeginProlog\n%" + longLine + "\n%%EndProlog\n%%Page: 1 1\n" + longLine +
            "\n%%BeginDocument: x\n%%Page: 9 9\n%%EndDocument\n%%Page: 2 2\n" +
            "%%BeginPageSetup\n%%BeginDocument: y\n%%EndPageSetup\n%%Page: 3 3\n" +
            "%%EndDocument\n%%Page: 4 4\nshowpage\n%%Trailer\n%%Trailer\n",
    };
    for (const std::string& job : jobs) {
        const std::string whole = Impose(job);
        // Pieces of 1 byte split every comment, pieces of 7 cut lines at changing places, and even
        // 4096 is less than the long lines, so the scan has to carry an unfinished line from piece
        // to piece.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            BookletLayout renderer;
            LayoutOutput output;
            int type = kDsc;
            ASSERT_TRUE(renderer.renderStream(PieceInput(job, piece), output, type)) << piece;
            EXPECT_EQ(type, kDsc);
            // The layout refers to positions in the job, so it can be turned into text only
            // together with the very same bytes.
            EXPECT_EQ(output.layout.materialise(job), whole) << piece;
            // The allowance of 2000 bytes covers page comments, setups and placements. It is less
            // than one long line of 5000, so copying such a line into the generated text would
            // fail here.
            EXPECT_LT(output.layout.generated.size(),
                      std::string(kest::BookletProcSet()).size() + 2000)
                << "the pages travel as pieces of the input";
        }
    }

    // What cannot be imposed is left alone, with the same word as from the whole text.
    const std::string imposed = Impose(MakeJob(JobShape{}));
    for (const std::string& job : {imposed, std::string("%!PS-Adobe-3.0\n%%Page: 1 1\n")}) {
        kest::test::LogCapture log;
        BookletLayout renderer;
        LayoutOutput output;
        int type = kDsc;
        EXPECT_FALSE(renderer.renderStream(PieceInput(job, 3), output, type));
        // A refusal must hand over nothing, not even the part laid out before the reason was
        // found.
        EXPECT_TRUE(output.layout.pieces.empty());
        EXPECT_EQ(log.single().rfind("ERROR/PDL:  Booklet layout not applied: ", 0), 0u);
    }
}

// The imposed job as an interpreter sees it: every side a page of its own, carrying its two
// source pages, and no message from the procedure set.
TEST(BookletLayout, GhostscriptRendersOneSheetSidePerTwoPagelets)
{
    if (!kest::test::HaveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    struct Case {
        const char* name;
        int pages;
        bool pageSetups;
        int creep;
        bool rightToLeft;
        int outline;
        int sides;
    };
    // Sides follow from the page count rounded up to a multiple of four, then halved: 5 pages take
    // 8 positions and 4 sides, 3 take 4 and 2, and 6 take 8 and 4.
    const Case cases[] = {
        {"8 pages", 8, true, 0, false, 8, 4},
        {"5 pages", 5, true, 0, false, 8, 4},
        {"3 pages", 3, true, 0, false, 8, 2},
        {"creep, right to left, a fold line", 12, true, 10, true, 7, 6},
        {"pages without page setup", 6, false, 0, false, 6, 4},
    };
    for (const Case& c : cases) {
        BookletLayout renderer;
        renderer.setCreepSize(c.creep);
        renderer.setRightLeftReadOrder(c.rightToLeft);
        renderer.setOutlineSetting(c.outline);
        JobShape shape;
        shape.pages = c.pages;
        shape.pageSetups = c.pageSetups;
        const kest::test::GhostscriptRun result = kest::test::RenderWithGhostscript(
            kest::test::WriteTempFile("booklet.ps", Impose(renderer, MakeJob(shape))));
        EXPECT_EQ(result.status, 0) << c.name << "\n" << result.messages;
        EXPECT_EQ(result.pages, c.sides) << c.name;
        // Even a run with status 0 fails if Ghostscript printed anything.
        EXPECT_EQ(result.messages, "") << c.name;
    }

    JobShape shape;
    const std::string path = kest::test::WriteTempFile("sides.ps", Impose(MakeJob(shape)));
    // The default job has eight pages, imposed in the order 8, 1, 2, 7, 6, 3, 4, 5; taken in
    // pairs, that gives these four sides.
    const std::vector<std::string> sides = {"P8P1", "P2P7", "P6P3", "P4P5"};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const std::string number = std::to_string(side + 1);
        // First and last page are the same number, so each run extracts the text of a single side
        // and a pagelet on the wrong side cannot go unnoticed.
        std::string text = kest::test::RunShell(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- -dFirstPage=" +
            number + " -dLastPage=" + number + " '" + path + "'");
        std::string letters;
        // Only P and digits are kept, because the spacing and line breaks of the text output
        // depend on where the pagelets lie.
        for (char ch : text)
            if (ch == 'P' || (ch >= '0' && ch <= '9')) letters += ch;
        EXPECT_EQ(letters, sides[side]) << "side " << number;
    }
}

}  // namespace
