// Module texts by number and the outside dialog library.
#include <modulebase/qdresid.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

namespace
{
class ModuleResources : public ::testing::Test
{
protected:
    // Runs once before the first test of this suite, as the texts are looked up in this directory.
    // The dialog library tests below use no fixture and do not depend on it.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
};
} // namespace

TEST_F(ModuleResources, StyleNamesComeFromTheModuleFile)
{
    EXPECT_EQ(QdResId(20777).toString(), rtl::OUString(u"Title"));
    EXPECT_EQ(QdResId(20778).toString(), rtl::OUString(u"Outline"));
    // One number from the module file and one outside it, so an answer that is the same for every
    // number would fail.
    EXPECT_TRUE(qd::GetModuleResMgr().IsAvailable(20835));
    EXPECT_FALSE(qd::GetModuleResMgr().IsAvailable(1));
}

TEST(DialogLibrary, MissingLibraryGivesNullAndIsTriedAgain)
{
    qd::DialogLibrary aLib("libqdtest_nosuchlibrary.so");
    EXPECT_EQ(aLib.CreateFactory(), nullptr);
    EXPECT_FALSE(aLib.IsLoaded());
    // A failed load must leave the object usable: the second request gives null again.
    EXPECT_EQ(aLib.CreateFactory(), nullptr);
    EXPECT_FALSE(aLib.IsLoaded());
}

TEST(DialogLibrary, LibraryWithoutEntryGivesNullAndStaysLoaded)
{
    qd::DialogLibrary aLib("libqdtest_dlgnoentry.so");
    EXPECT_EQ(aLib.CreateFactory(), nullptr);
    // Being loaded and having a factory are separate: the library stays open although it lacks the
    // entry.
    EXPECT_TRUE(aLib.IsLoaded());
    EXPECT_EQ(aLib.CreateFactory(), nullptr);
}

TEST(DialogLibrary, EntryIsCalledOnEveryRequest)
{
    qd::DialogLibrary aLib("libqdtest_dlgentry.so");
    QdDialogFactory* pFirst = aLib.CreateFactory();
    QdDialogFactory* pSecond = aLib.CreateFactory();
    // Both pointers are checked first, since a null and a valid one would also count as different
    // below.
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // The test library hands out a fresh token per call: the entry decides, not the loader.
    EXPECT_NE(pFirst, pSecond);
}

TEST(DialogLibrary, ModuleFactoryIsNullWithoutTheLibrary)
{
    // Holds only where the module's real dialog library cannot be loaded.
    EXPECT_EQ(LoadDialogFactory(), nullptr);
}
