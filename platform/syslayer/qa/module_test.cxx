/*
 * Loads a small test library through the C functions and the osl::Module class, and checks name
 * mapping, lookup by path, URL and plain name, error texts and ownership of the handle. The tests
 * find that library by asking which file holds osl_loadModule and taking its directory, so both
 * must be built into the same place. A successful load is mostly proved by calling a function of
 * the library that answers 42. Handles from the C functions are unloaded by hand, while a Module
 * object keeps its own until it is released or replaced.
 */
#include <osl/file.hxx>
#include <osl/module.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

namespace
{

using AnswerFn = int (*)();
using OwnUrlFn = sal_Bool (*)(rtl_uString**);

const char TEST_MODULE[] = "libsyslayer_testmodule.so";

// The office's program directory: where this library and the test module were built.
OUString programDirUrl()
{
    // The address of osl_loadModule leads to the URL of the library that holds it. The cut falls
    // before the last slash, so callers add their own "/".
    OUString url;
    EXPECT_TRUE(
        osl::Module::getUrlFromAddress(reinterpret_cast<oslGenericFunction>(&osl_loadModule), url));
    return url.copy(0, url.lastIndexOf(u'/'));
}

OUString mapped(const char* name)
{
    OUString out;
    osl_mapModuleName(OUString::createFromAscii(name).pData, &out.pData);
    return out;
}

int callAnswer(oslModule m)
{
    auto f =
        reinterpret_cast<AnswerFn>(osl_getAsciiFunctionSymbol(m, "syslayer_testmodule_answer"));
    // A missing symbol gives -1, which can't be mistaken for the expected 42, and no null pointer
    // is called.
    return f ? f() : -1;
}

} // namespace

TEST(Module, MapsWindowsLibraryNamesInOnePlace)
{
    struct Case
    {
        const char* name;
        const char* want;
    };
    // The suffix counts in upper, lower or mixed case, and "lib" goes before the file name, not
    // before the path. ODBC32 has a target of its own. A name without the suffix, or with nothing
    // before it, comes back unchanged.
    const Case cases[] = {
        {"pdmoduledlg.dll", "libpdmoduledlg.so"},
        {"addrbookimpl.DLL", "libaddrbookimpl.so"},
        {"ODBC32.DLL", "libodbc.so.2"},
        {"odbc32.dll", "libodbc.so.2"},
        {"/opt/office/program/javahelperx.Dll", "/opt/office/program/libjavahelperx.so"},
        {"libz.so.1", "libz.so.1"},
        {"plain", "plain"},
        {".dll", ".dll"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapped(c.name), OUString::createFromAscii(c.want)) << c.name;
}

TEST(Module, LoadsBySystemPathFileUrlAndPlainName)
{
    const OUString dirUrl = programDirUrl();
    OUString dirPath;
    ASSERT_EQ(osl::FileBase::getSystemPathFromFileURL(dirUrl, dirPath), osl::FileBase::E_None);
    const OUString names[] = {
        dirPath + "/" + TEST_MODULE, dirUrl + "/" + TEST_MODULE,
        OUString(TEST_MODULE),               // found in the program directory
        OUString("SYSLAYER_TESTMODULE.DLL"), // a Windows name, as the office host meets them
    };
    for (const OUString& name : names)
    {
        // Each handle is given back before the next name is tried, so no name profits from a load
        // this loop still holds.
        oslModule m = osl_loadModule(name.pData, SAL_LOADMODULE_NOW);
        ASSERT_NE(m, nullptr) << name << ": " << osl_getModuleError();
        EXPECT_EQ(callAnswer(m), 42);
        osl_unloadModule(m);
    }
}

TEST(Module, FailuresAnswerNullWithTheLoadersReason)
{
    oslModule m =
        osl_loadModuleAscii("/nonexistent/dir/libnothing_here.so", SAL_LOADMODULE_DEFAULT);
    EXPECT_EQ(m, nullptr);
    EXPECT_NE(std::string(osl_getModuleError()).find("libnothing_here.so"), std::string::npos)
        << osl_getModuleError();
    EXPECT_EQ(osl_loadModuleAscii("", 0), nullptr);
    EXPECT_STRNE(osl_getModuleError(), "");
    // A file URL naming another host has no local path to load.
    EXPECT_EQ(osl_loadModuleAscii("file://otherhost/lib.so", 0), nullptr);

    osl::Module module;
    // This load has to succeed, so that the null below comes from the missing symbol and not from
    // a missing library.
    ASSERT_TRUE(
        module.loadRelative(reinterpret_cast<oslGenericFunction>(&osl_loadModule), TEST_MODULE));
    EXPECT_EQ(module.getFunctionSymbol("no_such_symbol"), nullptr);
    EXPECT_NE(osl::Module::getLastError().indexOf("no_such_symbol"), -1)
        << osl::Module::getLastError();
    EXPECT_EQ(osl_getAsciiFunctionSymbol(nullptr, "x"), nullptr);
}

TEST(Module, LoadsNextToTheLibraryOfAnAnchorFunction)
{
    auto anchor = reinterpret_cast<oslGenericFunction>(&osl_loadModule);
    const char* names[] = {TEST_MODULE, "syslayer_testmodule.dll", "SYSLAYER_TESTMODULE.DLL"};
    for (const char* name : names)
    {
        // The directory comes from the anchor's library, so the bare names need no search path.
        oslModule m = osl_loadModuleRelative(anchor, OUString::createFromAscii(name).pData,
                                             SAL_LOADMODULE_DEFAULT);
        ASSERT_NE(m, nullptr) << name << ": " << osl_getModuleError();
        EXPECT_EQ(callAnswer(m), 42);
        osl_unloadModule(m);
    }
    EXPECT_EQ(osl_loadModuleRelativeAscii(anchor, "libmissing_module.so", 0x101), nullptr);
}

TEST(Module, TellsTheUrlOfTheLibraryHoldingAFunction)
{
    osl::Module module(programDirUrl() + "/" + TEST_MODULE);
    ASSERT_TRUE(module.is());
    auto ownUrl =
        reinterpret_cast<OwnUrlFn>(module.getFunctionSymbol("syslayer_testmodule_ownUrl"));
    ASSERT_NE(ownUrl, nullptr);
    OUString url;
    ASSERT_TRUE(ownUrl(&url.pData));
    EXPECT_EQ(url, programDirUrl() + "/" + TEST_MODULE);
    EXPECT_TRUE(url.startsWith("file:///"));

    // A function of the program itself.
    OUString exeUrl;
    ASSERT_TRUE(osl::Module::getUrlFromAddress(reinterpret_cast<oslGenericFunction>(&programDirUrl),
                                               exeUrl));
    // programDirUrl is compiled into the test program, so the URL names the executable and not a
    // library.
    EXPECT_TRUE(exeUrl.endsWith("/syslayer_test")) << exeUrl;
    EXPECT_FALSE(osl_getModuleURLFromAddress(nullptr, &url.pData));
}

TEST(Module, ObjectHoldsOneLibraryAtATime)
{
    osl::Module module;
    EXPECT_FALSE(module.is());
    const OUString path = programDirUrl() + "/" + TEST_MODULE;
    ASSERT_TRUE(module.load(path));
    // Loading again into an object that already holds a library is allowed and replaces the
    // handle.
    ASSERT_TRUE(module.load(path, SAL_LOADMODULE_NOW | SAL_LOADMODULE_GLOBAL));
    EXPECT_EQ(callAnswer(module), 42);
    EXPECT_FALSE(module.load(OUString("/nonexistent/libx.so")));
    EXPECT_FALSE(module.is()); // the old library was let go before the new attempt
    ASSERT_TRUE(module.load(path));
    // release() hands the handle to the caller without unloading: the function still answers
    // afterwards, and the unload below is now the test's duty.
    oslModule kept = module.release();
    EXPECT_FALSE(module.is());
    EXPECT_EQ(callAnswer(kept), 42);
    osl_unloadModule(kept);
}
