// What a special pages list puts into a job, as the host's writer places it: the text between
// the header's comments and its setup; and the golden files the tickets are checked against.
#pragma once

#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ZoltReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes pSPObjList's ticket into a job at `path` through a writer of its own and gives the
// job; `written` (when given) takes getSpecialPageData's result.
inline std::string ZoltWrittenJob(const std::filesystem::path& path, bool* written = nullptr)
{
    PostscriptPDLWriter writer;
    PostscriptPDLWriter* const hosts = pDriverPDLWriter;
    pDriverPDLWriter = &writer;
    std::filesystem::remove(path);
    EXPECT_TRUE(writer.openPDLFile(path.string()));
    const bool wrote = pSPObjList->getSpecialPageData(false);
    if (written != nullptr) *written = wrote;
    writer.writeHeaderBegin("t");
    writer.writeHeaderEnd();
    writer.writeFeatureEnd();
    EXPECT_TRUE(writer.closePDLFile());
    pDriverPDLWriter = hosts;
    return ZoltReadFile(path.string());
}

// The ticket of a line that writes it in the header, between its comments and its setup.
inline std::string ZoltTicketCapture(const std::filesystem::path& path, bool* written = nullptr)
{
    const std::string job = ZoltWrittenJob(path, written);
    const std::size_t from = job.find("%%EndComments\n");
    const std::size_t to = job.find("%%BeginSetup\n");
    if (from == std::string::npos || to == std::string::npos) return "(no header)";
    return job.substr(from + 14, to - from - 14);
}

// The ticket of a line that writes it as lines ahead of the PostScript ("@PJL VRMK").
inline std::string VrmkTicketCapture(const std::filesystem::path& path)
{
    const std::string job = ZoltWrittenJob(path);
    return job.substr(0, job.find("%!PS"));
}

inline std::string ZoltGolden(const char* model, const char* name)
{
    return ZoltReadFile(std::string(KEST_GOLDEN_DIR) + "/" + model + "/" + name);
}
