/*
 * Checks that a job's type follows from its leading bytes alone: a table pairs sample heads with
 * the type constant expected for each, and one loop runs the classifier over all rows.
 */
#include <gtest/gtest.h>
#include <pdlout/JobFileType.h>
#include <render/JobDataType.h>

#include <string>

namespace {

using namespace std::string_literals;

struct TypingCase {
    // Used only as the failure message, so that a failing row in the shared loop can be told from
    // the others.
    const char* name;
    std::string head;
    int type;
};

TEST(ClassifyJobData, TypesByFirstLineAndSignature)
{
    // The s suffix matters in rows that hold NUL bytes. A plain literal turned into a std::string
    // ends at its first NUL, which would cut the little-endian TIFF head from eight bytes to
    // three. In the last row the marker starts at offset 4095 of a line without an end, and is no
    // longer found there.
    const TypingCase cases[] = {
        {"exact PS-Adobe-3.0", "%!PS-Adobe-3.0\n%%Title: x\n", kest::kJobDataDscPostScript},
        {"PS-Adobe-3.0 alone", "%!PS-Adobe-3.0", kest::kJobDataDscPostScript},
        {"NUL ends the line", "%!PS-Adobe-3.0\0rest"s, kest::kJobDataDscPostScript},
        {"with CR LF", "%!PS-Adobe-3.0\r\n", kest::kJobDataDscPostScript},
        {"with an EPSF version", "%!PS-Adobe-3.0 EPSF-3.0\n", kest::kJobDataOtherPostScript},
        {"other version", "%!PS-Adobe-2.0\n", kest::kJobDataOtherPostScript},
        {"marker on a PS line", "%!PS-Adobe-3.0 %CVQUnixDriver\n", kest::kJobDataOtherPostScript},
        {"driver marker", "@PJL COMMENT %CVQUnixDriver\n%!PS-Adobe-3.0\n",
         kest::kJobDataMarkedPostScript},
        {"PDF", "%PDF-1.7\n", kest::kJobDataPdf},
        {"PCL reset",
         "\x1B"
         "E\x1B&l0O"s,
         kest::kJobDataPcl},
        {"PCL page length", "text \x1B&l66P\n"s, kest::kJobDataPcl},
        {"PJL exit sequence", "\x1B%-12345X@PJL JOB\n"s, kest::kJobDataPlainText},
        {"GIF", "GIF89a\x01\x00"s, kest::kJobDataGif},
        {"TIFF big-endian", "MM\x00\x2A\x00\x00\x00\x08"s, kest::kJobDataTiff},
        {"TIFF little-endian", "II\x2A\x00\x08\x00\x00\x00"s, kest::kJobDataTiff},
        {"JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF"s, kest::kJobDataJpeg},
        {"Sun raster", "\x59\xA6\x6A\x95\x00\x00"s, kest::kJobDataSunRaster},
        {"plain text", "Dear reader,\n", kest::kJobDataPlainText},
        {"empty file", "", kest::kJobDataPlainText},
        {"marker beyond the first line", "hello\n%CVQUnixDriver\n", kest::kJobDataPlainText},
        {"marker past 4095 bytes", std::string(4095, 'x') + "%CVQUnixDriver",
         kest::kJobDataPlainText},
    };
    for (const TypingCase& c : cases) EXPECT_EQ(kest::ClassifyJobData(c.head), c.type) << c.name;
}

}  // namespace
