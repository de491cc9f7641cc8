// The counted module loader against a module of its own, watching the dynamic loader to see
// when the module is really in and out of the process.

#include <salhelper/dynloader.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

using rtl::OUString;
using salhelper::ORealDynamicLoader;

namespace
{

// Repeats field by field the struct that the test module defines for itself. getApi hands out a
// plain void*, so the cast in the test below is right only while both layouts agree.
struct TestApi
{
    sal_Int32 nMagic;
    sal_Int32 (*pTwice)(sal_Int32);
};

const OUString MODULE = OUString::createFromAscii(REFOBJECTS_TESTAPI);

// Asks the dynamic loader without loading anything.
bool moduleIsLoaded()
{
    // RTLD_NOLOAD gives a handle only for a module already in the process, but that handle counts
    // as a use of the module.
    void* pHandle = dlopen(REFOBJECTS_TESTAPI, RTLD_LAZY | RTLD_NOLOAD);
    if (!pHandle)
        return false;
    // Gives the probe's own use back; kept, it would hold the module in the process and the checks
    // for unloading would fail.
    dlclose(pHandle);
    return true;
}

} // namespace

TEST(RealDynamicLoader, HandsOutTheTableOfTheInitFunctionAndCountsItsUsers)
{
    ASSERT_FALSE(moduleIsLoaded()) << "another test left the module loaded";
    ORealDynamicLoader* pLoader = nullptr;
    // The loader keeps the address of pLoader and writes null there when it goes, so the variable
    // must outlive the loader.
    pLoader = ORealDynamicLoader::newInstance(&pLoader, MODULE, u"initTestApi");
    ASSERT_NE(pLoader, nullptr);
    EXPECT_TRUE(moduleIsLoaded());

    auto* pApi = static_cast<const TestApi*>(pLoader->getApi());
    ASSERT_NE(pApi, nullptr);
    EXPECT_EQ(pApi->nMagic, 0x51A1);
    // This runs code inside the module, so it must come before the last release unloads it.
    EXPECT_EQ(pApi->pTwice(21), 42);

    EXPECT_EQ(pLoader->acquire(), 2u);
    EXPECT_EQ(pLoader->acquire(), 3u);
    EXPECT_EQ(pLoader->release(), 2u);
    EXPECT_EQ(pLoader->release(), 1u);
    EXPECT_NE(pLoader, nullptr) << "the slot stays while a user holds the loader";
    EXPECT_TRUE(moduleIsLoaded());

    EXPECT_EQ(pLoader->release(), 0u);
    EXPECT_EQ(pLoader, nullptr) << "the last release clears the caller's slot";
    EXPECT_FALSE(moduleIsLoaded()) << "the last release unloads the module";
}

TEST(RealDynamicLoader, AClearedSlotStartsAfreshWithANewlyLoadedModule)
{
    ORealDynamicLoader* pLoader = nullptr;
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        if (!pLoader)
            pLoader = ORealDynamicLoader::newInstance(&pLoader, MODULE, u"initTestApi");
        ASSERT_NE(pLoader, nullptr);
        // A fresh copy of the module has run its initialisation exactly once.
        void* pHandle = dlopen(REFOBJECTS_TESTAPI, RTLD_LAZY | RTLD_NOLOAD);
        ASSERT_NE(pHandle, nullptr);
        auto pInitCalls = reinterpret_cast<sal_Int32 (*)()>(dlsym(pHandle, "testApiInitCalls"));
        ASSERT_NE(pInitCalls, nullptr);
        // The module counts its initialisations from 0 at load. Had it stayed in the process after
        // round 0, round 1 would read 2.
        EXPECT_EQ(pInitCalls(), 1) << "round " << nRound;
        // Must come before the release, or this handle would keep the old copy loaded into the
        // next round.
        dlclose(pHandle);
        pLoader->release();
        EXPECT_EQ(pLoader, nullptr);
    }
}

TEST(RealDynamicLoader, WorksWithoutASlot)
{
    ORealDynamicLoader* pLoader = ORealDynamicLoader::newInstance(nullptr, MODULE, u"initTestApi");
    ASSERT_NE(pLoader, nullptr);
    // Without a slot pLoader is not cleared and dangles from here on, so only the returned count
    // is looked at.
    EXPECT_EQ(pLoader->release(), 0u);
    EXPECT_FALSE(moduleIsLoaded());
}

TEST(RealDynamicLoader, AMissingInitFunctionGivesNoLoaderAndLeavesTheModuleUnloaded)
{
    ORealDynamicLoader* pSlot = nullptr;
    // The module itself loads here and the lookup of the function fails after that, so newInstance
    // has to undo the load.
    EXPECT_EQ(ORealDynamicLoader::newInstance(&pSlot, MODULE, u"noSuchInit"), nullptr);
    EXPECT_FALSE(moduleIsLoaded());
}

TEST(RealDynamicLoader, AMissingModuleGivesNoLoader)
{
    ORealDynamicLoader* pSlot = nullptr;
    EXPECT_EQ(ORealDynamicLoader::newInstance(&pSlot, u"libno-such-module-here.so", u"initTestApi"),
              nullptr);
}
