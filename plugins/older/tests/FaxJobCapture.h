// What a fax session's serializeFaxJob writes, read back from a job file of its own.
#pragma once

#include <olderplugin/LanFax.h>

#include <gtest/gtest.h>
#include <uikit/PostscriptPDLWriter.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The session's job lines written through a writer into a job file at `path`.
inline std::string FaxJobCapture(Solent5Fax* fax, const std::filesystem::path& path)
{
    PostscriptPDLWriter writer;
    EXPECT_TRUE(writer.openPDLFile(path.string()));
    EXPECT_TRUE(fax->serializeFaxJob(&writer));
    EXPECT_TRUE(writer.closePDLFile());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
