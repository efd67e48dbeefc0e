// The job ticket through the real kestrun, product plugin and sample model: a job whose ticket
// holds every part the plugin writes, and the round trip of a printed job's ticket through a job
// ticket file (-oJT) and through the queue's default ticket.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

// The ticket of a print stream: its "@PJL VRMK " lines, joined back.
std::string TicketOf(const std::string& stream)
{
    const std::string prefix = "@PJL VRMK ";
    std::string ticket;
    for (std::size_t at = stream.find(prefix); at != std::string::npos; at = stream.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        ticket += stream.substr(start, stream.find('\n', start) - start);
    }
    return ticket;
}

std::string ModelFile(const std::string& name)
{
    std::ifstream in(std::string(KEST_MODELS_DIR) + "/TintaraT1/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One element per line, for a golden file that shows changes line by line.
std::string Lines(std::string ticket)
{
    for (std::size_t at = ticket.find("><"); at != std::string::npos; at = ticket.find("><", at + 2)) {
        ticket.insert(at + 1, "\n");
    }
    return ticket + "\n";
}

// Inserts and exception pages reach a job without a dialog only through a ticket: this one holds an
// insert after page 2 and an exception for pages 3 to 5.
const char* const kSpecialPagesTicket =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<vrmk-job-ticket><job-template-attributes><insert-sheet syntax="1setOf"><value syntax="collection"><insert-after-page-number syntax="integer">2</insert-after-page-number><insert-count syntax="integer">2</insert-count><media-col syntax="collection"><media-size-name syntax="keyword">na_letter_8.5x11in</media-size-name><media-type syntax="keyword">cardstock</media-type></media-col></value></insert-sheet><page-overrides syntax="1setOf"><value syntax="collection"><pages syntax="1setOf"><value syntax="rangeOfInteger"><lower-bound syntax="integer">3</lower-bound><upper-bound syntax="integer">5</upper-bound></value></pages><sides syntax="keyword">one-sided</sides><media-col syntax="collection"><media-color syntax="keyword">yellow</media-color></media-col></value></page-overrides></job-template-attributes><operation-attributes/></vrmk-job-ticket>
)";

class JobTicketsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(sample.installation().root().empty());
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
        sample.installation().writeFile("pages.ticket", kSpecialPagesTicket);
    }

    // The ticket of the job printed with these options.
    std::string printedTicket(const std::vector<std::string>& options)
    {
        const PrintResult result = sample.print("plain.ps", options);
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        EXPECT_FALSE(result.spooled.empty()) << sample.installation().log();
        return TicketOf(result.spooled);
    }

    SampleInstallation sample;
};

TEST_F(JobTicketsTest, AFaxJobTicketHoldsEveryPart)
{
    const std::string ticket = printedTicket({
        "JT=pages.ticket",
        "JobType=JobTypeLanFax",
        "LanFax Resolution=LanFaxResolutionSuperFine",
        "LanFax Send Speed=LanFaxSpeedForced",
        "LanFaxConfSheet=ConfSheetNever",
        "Sender Fax Name=Ann <Sales> & Co",
        "Sender Fax Number=+49 30 555",
        "LanFax Credit Card=CreditCardOn",
        "LanFax Credit Card Info=4111 2222",
        "AdvPaperSize=AdvSizeA4",
        "AdvPaperType=AdvTypeTransparency",
        "SeparatorType=PrintedSeparator",
        "SeparatorColor=SeparatorBlue",
        "PrintQuality=PrintQualityEnhanced",
        "CoverOptions=FrontBackCoversDifferent",
        "CFPrinting=CoverPrintSide1",
        "CFSize=SPSizeA4",
        "CFType=SPTypeCardstock",
        "CBColor=SPColorBlue",
        "JBAEnabled=AccountingStandard",
        "AcctType=AcctTypeGroup",
        "JBAAccountID=G-4711",
    });
    EXPECT_EQ(Lines(ticket), Golden("fax-job.vrmk", Lines(ticket)));
    // Neither the card number nor the account id goes into the log.
    const std::string log = sample.installation().log();
    for (const char* secret : {"4111 2222", "34313131", "G-4711"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(JobTicketsTest, APrintedTicketComesBackThroughATicketFileAndAsQueueDefaults)
{
    const std::vector<std::string> options = {
        "JT=pages.ticket",
        "JobType=JobTypeProof",
        "Copies=3",
        "Collation=Uncollated",
        "ColorMode=ColorModeBlack",
        "AdvPaperSize=AdvSizeA4",
        "AdvPaperColor=AdvColorIvory",
        "Duplex=DuplexLongEdge",
        "PrintQuality=PrintQualityHighResolution",
        "Stapling=Staple1",
        "Punching=Punch2Hole",
        "CoverOptions=FrontBackCoversSame",
        "CFPrinting=CoverPrintBoth",
        "CBPrinting=CoverPrintBoth",
        "CFColor=SPColorGreen",
        "CBColor=SPColorGreen",
        "JBAEnabled=AccountingNetwork",
        "JBAAccountID=N-42",
    };
    const std::string first = printedTicket(options);
    ASSERT_NE(first.find("<proof-print "), std::string::npos) << first;
    ASSERT_NE(first.find("<value syntax=\"integer\">20</value><value syntax=\"integer\">90</value>"), std::string::npos)
        << first;
    ASSERT_NE(first.find("<insert-sheet "), std::string::npos) << first;
    sample.installation().writeFile("first.ticket", first);

    // The accounting switch belongs to the queue: a job ticket does not set it.
    EXPECT_EQ(printedTicket({"JT=first.ticket", "JBAEnabled=AccountingNetwork"}), first);

    // As the queue's default ticket, with the queue's hardware and accounting.
    const std::string queueTicket = ModelFile("sample-queue-defaults.xml");
    const std::string hardwareOpen = "<job-template-attributes>";
    const std::size_t from = queueTicket.find(hardwareOpen) + hardwareOpen.size();
    const std::string hardware = queueTicket.substr(from, queueTicket.find("</job-template-attributes>") - from);
    std::string defaults = first;
    defaults.insert(defaults.find(hardwareOpen) + hardwareOpen.size(),
                    hardware + "<installed-accounting syntax=\"keyword\">network-accounting</installed-accounting>");
    sample.installation().writeFile("sample-queue-defaults.xml", defaults);
    sample.installation().writeQueues(ModelFile("sample-queues.conf"));
    EXPECT_EQ(printedTicket({}), first);
}

TEST_F(JobTicketsTest, ADelayedFaxTicketLoadsAsAFaxJob)
{
    const std::string fax = printedTicket({"JobType=JobTypeLanFax", "LanFax Send Time=LanFaxSendLater", "SendAtHr=9",
                                           "SendAtMin=15", "SendAtAmPm=SendAtAM"});
    ASSERT_NE(fax.find("<fax-out-col syntax=\"collection\"><output-quality"), std::string::npos) << fax;
    ASSERT_NE(fax.find("<job-hold-until-time syntax=\"dateTime\">"), std::string::npos) << fax;
    sample.installation().writeFile("fax.ticket", fax);
    const std::string loaded = printedTicket({"JT=fax.ticket"});
    EXPECT_NE(loaded.find("<fax-out-col "), std::string::npos) << loaded;
    // The hold time is not read back: the fax goes at once.
    EXPECT_EQ(loaded.find("job-hold-until-time"), std::string::npos) << loaded;
}

}  // namespace
}  // namespace kest::e2e
