/*
 * Checks how the plug-in manager loads renderer libraries, lists them and asks them to get ready,
 * using small fixture libraries that succeed or fail in known ways. Paths are registered first,
 * openPluginSet then loads them, and only after that do getAvailablePlugins and prepareRenderers
 * have renderers to work on. Passing true to openPluginSet also puts the built-in text renderer in
 * the list; passing false does not.
 */
#include <basekit/AttributeMap.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <render/RenderingPluginManager.h>

#include <string>
#include <utility>
#include <vector>

#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

namespace {

using PluginList = std::vector<std::pair<AbstractRenderingPlugin*, bool> >;

std::string IdOf(AbstractRenderingPlugin* renderer)
{
    std::string id;
    renderer->getRendererID(id);
    return id;
}

TEST(RenderingPluginManager, OpensRendererLibrariesByPathInOrder)
{
    kest::test::LogCapture log;
    RenderingPluginManager manager;
    // Of the six registrations only the two of the good library yield a renderer. With the
    // built-in one in front that makes three, and the failures in between neither stop the loading
    // nor leave gaps.
    manager.registerPluginLocation(FIXTURE_GOOD, true);
    manager.registerPluginLocation(FIXTURE_MISSING_CREATOR, false);
    manager.registerPluginLocation(FIXTURE_UNNAMED, false);
    manager.registerPluginLocation(FIXTURE_NULL_RENDERER, false);
    manager.registerPluginLocation(kest::test::ProgramTempDir() + "/libabsent.so", false);
    manager.registerPluginLocation(FIXTURE_GOOD, false);
    manager.openPluginSet(true);

    PluginList plugins;
    ASSERT_TRUE(manager.getAvailablePlugins(plugins));
    ASSERT_EQ(plugins.size(), 3u);
    EXPECT_EQ(IdOf(plugins[0].first), "_CORVANEInternalRenderer_ASCII2Postscript");
    EXPECT_TRUE(plugins[0].second);
    EXPECT_EQ(IdOf(plugins[1].first), "FixtureRenderer");
    EXPECT_TRUE(plugins[1].second);
    EXPECT_EQ(IdOf(plugins[2].first), "FixtureRenderer");
    EXPECT_FALSE(plugins[2].second) << "the flag is the registering caller's";

    for (const std::string path : {FIXTURE_MISSING_CREATOR, FIXTURE_UNNAMED, FIXTURE_NULL_RENDERER})
        EXPECT_EQ(log.count("WARNING/PDL:  Failed to open imaging renderer:  " + path + "\n"), 1)
            << path;
    EXPECT_EQ(log.count("WARNING/PDL:  Failed to open imaging renderer:  " +
                        kest::test::ProgramTempDir() + "/libabsent.so\n"),
              1);
    EXPECT_EQ(
        log.count("Failed to load library (" + kest::test::ProgramTempDir() + "/libabsent.so):  "),
        1);

    // A failing library stays loaded all the same.
    EXPECT_NE(dlopen(FIXTURE_MISSING_CREATOR, RTLD_LAZY | RTLD_NOLOAD), nullptr);

    std::string data = "text";
    int type = 2;
    EXPECT_TRUE(plugins[1].first->executeRendering(data, type));
    EXPECT_EQ(data, "text[fixture]");

    // A second opening lists every renderer again.
    manager.openPluginSet(false);
    // The three earlier entries remain and the good library's two registrations add two more,
    // giving 5; the false argument adds no second text renderer.
    ASSERT_TRUE(manager.getAvailablePlugins(plugins));
    EXPECT_EQ(plugins.size(), 5u);
}

TEST(RenderingPluginManager, WithoutRenderersLeavesTheListAlone)
{
    RenderingPluginManager manager;
    manager.openPluginSet(false);
    // The placeholder entry makes it visible that a failed query neither clears nor extends the
    // caller's list.
    PluginList plugins{{nullptr, true}};
    EXPECT_FALSE(manager.getAvailablePlugins(plugins));
    EXPECT_EQ(plugins.size(), 1u);
    EXPECT_TRUE(manager.prepareRenderers());
}

// Reads the call counter a fixture library exports. RTLD_NOLOAD finds the library only if it is
// already loaded, so a manager must have opened it first; otherwise the result is -1, and the
// before-and-after comparison fails.
int ReadinessCalls(const char* library)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void* calls = handle ? dlsym(handle, "FixtureReadinessCalls") : nullptr;
    return calls ? reinterpret_cast<int (*)()>(calls)() : -1;
}

TEST(RenderingPluginManager, PrepareAsksEveryRendererEvenAfterOneIsNotReady)
{
    RenderingPluginManager manager;
    // The renderer that is not ready comes first, so stopping at the first refusal would leave the
    // good library's counter unchanged.
    manager.registerPluginLocation(FIXTURE_NOT_READY, true);
    manager.registerPluginLocation(FIXTURE_GOOD, false);
    manager.openPluginSet(true);
    // Counters are compared as differences, since other tests in the same process may already have
    // raised them.
    const int notReadyBefore = ReadinessCalls(FIXTURE_NOT_READY);
    const int goodBefore = ReadinessCalls(FIXTURE_GOOD);
    EXPECT_FALSE(manager.prepareRenderers());
    EXPECT_EQ(ReadinessCalls(FIXTURE_NOT_READY), notReadyBefore + 1);
    EXPECT_EQ(ReadinessCalls(FIXTURE_GOOD), goodBefore + 1);

    // A separate manager is needed because the first one keeps its unready renderer.
    RenderingPluginManager allReady;
    allReady.registerPluginLocation(FIXTURE_GOOD, false);
    allReady.openPluginSet(true);
    EXPECT_TRUE(allReady.prepareRenderers());
}

// Repeated fetches return one and the same manager, which the exported pointer also refers to,
// while the exported object is a different instance.
TEST(RenderingPluginManager, ExportedManagers)
{
    RenderingPluginManager* fetched = FetchRenderingManager();
    EXPECT_NE(fetched, nullptr);
    EXPECT_EQ(FetchRenderingManager(), fetched);
    EXPECT_EQ(pRenderingPluginMgr, fetched);
    EXPECT_NE(fetched, &RenderingPluginMgr);
}

}  // namespace
