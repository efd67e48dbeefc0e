// A host of its own for each test of the older plugins' code: driver information, windows,
// features and settings reader installed as the host's globals, and an installation folder of
// its own as the executable location.
#pragma once

#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/ZoltRead.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class OlderHostFixture : public ::testing::Test {
  protected:
    // Installs the host with the GUI and feature definitions (either may be null).
    void install(const char* gui, const char* printDriver)
    {
        pDriverGlobals = &info;
        pDriverDirector = &director;
        pFeatures = &features;
        zoltRead = &reader;
        pZOLT = nullptr;
        features.setDirector(&director);
        if (gui != nullptr) {
            ASSERT_TRUE(director.parseXMLBuffer(gui));
        }
        if (printDriver != nullptr) {
            ASSERT_TRUE(features.load(printDriver));
        }
        char pattern[] = "/tmp/older-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        info.setExecutableLocation(root.string());
    }
    void TearDown() override
    {
        pDriverGlobals = nullptr;
        pDriverDirector = nullptr;
        pFeatures = nullptr;
        zoltRead = nullptr;
        pZOLT = nullptr;
        if (!root.empty()) std::filesystem::remove_all(root);
    }

    std::string text(const char* widget)
    {
        std::string value;
        director.widget(widget)->getProperty("WidgetText", value);
        return value;
    }
    // A window's title as its frame shows it.
    std::string windowTitle(const char* window)
    {
        std::string value;
        director.widget(window)->getProperty("Title", value);
        return value;
    }
    bool shown(const char* widget) { return director.widget(widget)->visible; }
    // Binds the widgets whose definition names `name` to `callback`, as the host binds the
    // plugin's exports (the test program exports none).
    void bind(const char* name, GTKObject::Callback callback)
    {
        for (GTKObject* window : director.windows()) bindIn(*window, name, callback);
    }
    static void bindIn(GTKObject& widget, const std::string& name, GTKObject::Callback callback)
    {
        if (widget.callbackName == name) widget.callback = callback;
        for (GTKObject* child : widget.children()) bindIn(*child, name, callback);
    }
    // Runs the plugin in the host with the GUI script; the host's status, the transcript in
    // `transcript`.
    int runScript(const char* plugin, const std::string& script, std::string& transcript)
    {
        std::ofstream(root / "script.txt") << script;
        kest::test::ScopedEnvironment scriptFile("KEST_GuiScript", (root / "script.txt").string());
        kest::test::ScopedEnvironment transcriptFile("KEST_GuiTranscript",
                                                     (root / "transcript.txt").string());
        const int status = UIKitRunHost(&info, plugin);
        std::ifstream in(root / "transcript.txt");
        transcript.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }
    // A file under the test's folder, a program made runnable; its path.
    std::string writeFile(const std::string& name, const std::string& bytes, bool program = false)
    {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << bytes;
        if (program) std::filesystem::permissions(root / name, std::filesystem::perms::owner_all);
        return (root / name).string();
    }
    // Jobs go to the queue `queue` through the transmit queue `transmit` to `destination`: its
    // spool folder under the test's folder is the host's, and the transmit program there keeps a
    // copy of each job file it is given (taken()).
    void useTransmitQueue(const std::string& queue, const std::string& transmit,
                          const std::string& destination)
    {
        info.setQueue(queue, transmit, "1");
        info.setQueueDestination(destination);
        spoolRoot.emplace("KEST_SpoolDirectory", (root / "spool").string());
        std::filesystem::create_directories(root / "spool" / transmit);
        writeFile("kdw", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/taken\"\n", true);
        transmitQueue = transmit;
    }
    // The job file the transmit program was last given ("" when none).
    std::string taken() const
    {
        std::ifstream in(root / "taken");
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // What the transmit queue's spool folder holds but the job files the transmit program took.
    std::vector<std::string> spooled() const
    {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(root / "spool" / transmitQueue))
            if (entry.path().filename() != ".seq" &&
                !entry.path().filename().string().ends_with("." + std::to_string(::getpid())))
                names.push_back(entry.path().filename());
        return names;
    }
    // The libraries a GUI definition loads ("lib/<name>"), each file linked into the installation
    // folder as "lib/<name>.so".
    void linkLibraries(const std::vector<std::pair<std::string, std::string>>& libraries)
    {
        std::filesystem::create_directories(root / "lib");
        for (const auto& [name, file] : libraries)
            std::filesystem::create_symlink(file, root / "lib" / (name + ".so"));
    }
    // The printer's address as the host hands it to the plugin (none: no printer address).
    void usePrinterAddress(const std::string& address)
    {
        if (address.empty()) return;
        std::snprintf(printerAddress, sizeof printerAddress, "%s", address.c_str());
        director.registerResource("PrinterIPAddress", printerAddress);
    }
    // Loads the plugin with every name bound at once into `handle`, hands the director the plugin
    // and its export list as the host does, and runs its entry; the entry's result (false, with a
    // failure, when the plugin, its list or its entry is missing).
    bool startPlugin(const char* path, void*& handle)
    {
        handle = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        if (handle == nullptr) return false;
        const auto* list = static_cast<const char* const*>(dlsym(handle, "_CorvaneSOExportList"));
        EXPECT_NE(list, nullptr);
        if (list == nullptr) return false;
        director.setPlugin(handle, *list);
        auto entry =
            reinterpret_cast<bool (*)(GlobalDriverInfo*)>(dlsym(handle, "InitializeProductPlugin"));
        EXPECT_NE(entry, nullptr);
        return entry != nullptr && entry(&info);
    }
    // The loaded object that answers a name the windows bind ("nowhere" when none does).
    std::string boundFrom(const std::string& name)
    {
        Dl_info where{};
        auto* address = reinterpret_cast<void*>(director.resolveCallback(name));
        if (address == nullptr || dladdr(address, &where) == 0) return "nowhere";
        return where.dli_fname;
    }
    // Whether a host run of a GUI script ran through: the host ended 0 and no step stopped the
    // script; a failure shows the host's status and the transcript.
    static ::testing::AssertionResult RanThrough(int status, const std::string& transcript)
    {
        if (status == 0 && transcript.find("script stopped") == std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "status " << status << "\n" << transcript;
    }
    // Closes every message the code under test opened.
    static void closePopups()
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    }
    // Chooses a feature's option by keyword (mode 4 also runs the widget's callback).
    void select(const char* feature, const char* option, int mode = 1)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(SetFeatureWithIndex(feature, found->optionIndex(option), mode, 0))
            << feature << "=" << option;
    }
    void setText(const char* entry, const std::string& value)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(entry, "Value", value.c_str(), 0, 0, 0.0f)) << entry;
    }
    // The keyword of a select feature's current option.
    std::string option(const std::string& feature)
    {
        const QelFeature* found = features.find(feature);
        return found->options[static_cast<std::size_t>(found->index)].keyword;
    }

    GlobalDriverInfo info;
    ComponentDirector director;
    Features features;
    ZoltRead reader;
    std::filesystem::path root;
    char printerAddress[64] = {};
    std::optional<kest::test::ScopedEnvironment> spoolRoot;
    std::string transmitQueue;
};
