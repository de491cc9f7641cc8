// The gallery: themes read from the folders of its path, the user's themes written into the last
// folder, new files that never replace one, the office's gallery by its path option, and the
// titles and URLs of a theme's objects.
#include <shapekit/gallery.hxx>

#include <guikit/graphic.hxx>
#include <rtl/bootstrap.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::string str(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Writes each object as its format number, a space and its URL, so one comparison covers both and
// their order. An unknown theme id gives an empty list, the same as a theme without objects.
std::vector<std::string> objects(const Gallery& rGallery, sal_uInt32 nId)
{
    std::vector<std::string> a;
    if (const GalleryTheme* p = rGallery.FindTheme(nId))
        for (const GalleryObject& r : p->GetObjects())
            a.push_back(std::to_string(r.nFormat) + " " + str(r.aURL));
    return a;
}

// The folders of one test. The paths are built from aDir, so aDir has to be declared before them.
// Only the shared folder is created; the user's folder does not exist until the gallery writes
// something into it.
struct GalleryFolders
{
    quortest::TempDir aDir{"gallery"};
    std::filesystem::path aShared = aDir.path() / "share", aUser = aDir.path() / "user";
    GalleryFolders()
    {
        std::filesystem::create_directories(aShared);
        // The unknown line stands between two objects, so a reader that stopped at it would lose
        // the second one.
        quortest::writeFile((aShared / "sounds.thm").string(),
                            "QuorGalleryTheme\nid 18\nname Sounds\n"
                            "object 256 file:///opt/sounds/applause.wav\n"
                            "an unknown line\n"
                            "object 256 file:///opt/sounds/gong%20low.wav\n");
        // Both files end in .thm but lack something a theme needs: the first has an id and a wrong
        // first line, the second the right first line and no id.
        quortest::writeFile((aShared / "broken.thm").string(), "not a theme\nid 30\n");
        quortest::writeFile((aShared / "noid.thm").string(), "QuorGalleryTheme\nname None\n");
    }
    // The folders are separated by a semicolon and their order matters: the last one is the one
    // written to.
    rtl::OUString path() const
    {
        return rtl::OUString::fromUtf8("file://" + aShared.string() + ";file://" + aUser.string());
    }
};
} // namespace

TEST(Gallery, ReadsTheThemesOfItsFoldersAndSkipsFilesThatAreNone)
{
    GalleryFolders f;
    Gallery aGallery(f.path());
    // This is an ASSERT because the next line dereferences what FindTheme(18) returns.
    ASSERT_EQ(aGallery.GetThemes().size(), 1u) << "one theme, two files that are none";
    EXPECT_EQ(str(aGallery.FindTheme(18)->GetName()), "Sounds");
    // Compares pointers: the lookup by name and the one by id must reach the same theme, not equal
    // copies.
    EXPECT_EQ(aGallery.FindTheme(u"Sounds"), aGallery.FindTheme(18));
    EXPECT_EQ(aGallery.FindTheme(21), nullptr);
    EXPECT_EQ(objects(aGallery, 18),
              (std::vector<std::string>{"256 file:///opt/sounds/applause.wav",
                                        "256 file:///opt/sounds/gong%20low.wav"}));
    EXPECT_EQ(str(aGallery.GetUserFolder()), "file://" + f.aUser.string());
}

TEST(Gallery, TheUsersThemesAreWrittenIntoTheLastFolderAndCountThere)
{
    // The first gallery lives in an inner block and is gone before aAgain is made, so aAgain can
    // know the new objects only from the files.
    GalleryFolders f;
    {
        Gallery aGallery(f.path());
        EXPECT_TRUE(
            aGallery.InsertURL(GALLERY_THEME_USERSOUNDS, u"file:///tmp/a.wav", SGA_FORMAT_SOUND));
        // A repeated insert still reports success, but the file read below holds a single object
        // line.
        EXPECT_TRUE(
            aGallery.InsertURL(GALLERY_THEME_USERSOUNDS, u"file:///tmp/a.wav", SGA_FORMAT_SOUND))
            << "a URL the theme holds is kept once";
        // Theme 18 comes from the shared folder, so adding to it has to put a copy of the whole
        // theme into the user's folder.
        EXPECT_TRUE(
            aGallery.InsertURL(GALLERY_THEME_SOUNDS, u"file:///tmp/b.wav", SGA_FORMAT_SOUND));
        EXPECT_FALSE(aGallery.InsertURL(GALLERY_THEME_USERSOUNDS, u"", SGA_FORMAT_SOUND));
    }
    // A theme new to the gallery is stored under its id, here theme21.thm. Reading it also shows
    // that the missing user folder was created.
    EXPECT_EQ(quortest::readFile((f.aUser / "theme21.thm").string()),
              "QuorGalleryTheme\nid 21\nname User sounds\nobject 256 file:///tmp/a.wav\n");
    EXPECT_EQ(quortest::readFile((f.aShared / "sounds.thm").string()).find("b.wav"),
              std::string::npos)
        << "the shared folder is only read";
    // Theme 18 now lies in both folders, with two objects in the shared file and three in the
    // user's. Three are expected, not five, because the later folder's theme replaces the earlier
    // one and is not merged with it.
    Gallery aAgain(f.path());
    EXPECT_EQ(objects(aAgain, 21), (std::vector<std::string>{"256 file:///tmp/a.wav"}));
    EXPECT_EQ(objects(aAgain, 18),
              (std::vector<std::string>{"256 file:///opt/sounds/applause.wav",
                                        "256 file:///opt/sounds/gong%20low.wav",
                                        "256 file:///tmp/b.wav"}))
        << "the user's copy of a shared theme replaces it";
}

TEST(Gallery, ANewFileNeverReplacesOneAndStaysInTheUsersFolder)
{
    GalleryFolders f;
    Gallery aGallery(f.path());
    const std::vector<sal_uInt8> aFirst{'R', 'I', 'F', 'F'}, aSecond{1, 2, 3};
    const rtl::OUString aURL = aGallery.WriteNewFile(u"chime.wav", aFirst);
    EXPECT_EQ(str(aURL), "file://" + (f.aUser / "chime.wav").string());
    EXPECT_EQ(quortest::readFile((f.aUser / "chime.wav").string()), "RIFF");
    // The name is taken, so a number goes before the extension and chime-2.wav is written. The
    // checks below read both files, since the first must keep its bytes.
    EXPECT_EQ(str(aGallery.WriteNewFile(u"chime.wav", aSecond)),
              "file://" + (f.aUser / "chime-2.wav").string());
    EXPECT_EQ(quortest::readFile((f.aUser / "chime.wav").string()), "RIFF");
    EXPECT_EQ(quortest::readFile((f.aUser / "chime-2.wav").string()), "\x01\x02\x03");
    // Each of these names is refused with an empty URL: the empty one, the two dot names, those
    // with a slash or backslash, and one that is the name of a theme's own file.
    for (const char16_t* pName :
         {u"", u".", u"..", u"../escape.wav", u"a/b.wav", u"c:\\d.wav", u"theme21.thm"})
        EXPECT_TRUE(aGallery.WriteNewFile(pName, aFirst).isEmpty()) << str(pName);
    // This is where "../escape.wav" would land when resolved from the user's folder.
    EXPECT_FALSE(std::filesystem::exists(f.aDir.path() / "escape.wav"));
}

TEST(Gallery, APickedObjectTellsItsURLAndLinkAndASoundIsNoGraphic)
{
    GalleryFolders f;
    Gallery aGallery(f.path());
    EXPECT_TRUE(aGallery.GetURL().isEmpty()) << "nothing picked";
    EXPECT_FALSE(aGallery.IsLinkage());
    // Positions count from zero, so a theme of two objects has only 0 and 1.
    EXPECT_FALSE(aGallery.SelectObject(18, 2, true)) << "the theme has two objects";
    EXPECT_FALSE(aGallery.SelectObject(30, 0, true)) << "no such theme";
    // The third argument is what IsLinkage gives back while the object is picked.
    ASSERT_TRUE(aGallery.SelectObject(18, 1, true));
    EXPECT_EQ(str(aGallery.GetURL()), "file:///opt/sounds/gong%20low.wav");
    EXPECT_TRUE(aGallery.IsLinkage());
    Graphic aGraphic;
    EXPECT_FALSE(aGallery.GetGraphic(aGraphic)) << "a sound";
    ASSERT_TRUE(aGallery.SelectObject(18, 0, false));
    EXPECT_FALSE(aGallery.IsLinkage());
    // Object 0 is still picked here, so the empty URL afterwards shows that a failed pick clears
    // the earlier one.
    EXPECT_FALSE(aGallery.SelectObject(18, 5, false));
    EXPECT_TRUE(aGallery.GetURL().isEmpty()) << "a failed pick leaves nothing picked";
}

TEST(GalleryExplorer, TheOfficesGalleryLiesInTheUsersFolder)
{
    quortest::TempDir aUser("galleryuser");
    // The setting belongs to the whole process and decides where the office's gallery lies, so it
    // is emptied again at the end of the test.
    rtl::Bootstrap::set(u"UserInstallation", aUser.url());
    ASSERT_NE(GalleryExplorer::GetGallery(), nullptr);
    std::vector<rtl::OUString> aList;
    EXPECT_FALSE(GalleryExplorer::FillObjList(GALLERY_THEME_USERSOUNDS, aList));
    EXPECT_TRUE(GalleryExplorer::InsertURL(GALLERY_THEME_USERSOUNDS, u"file:///tmp/bell.wav",
                                           SGA_FORMAT_SOUND));
    EXPECT_TRUE(GalleryExplorer::FillObjList(GALLERY_THEME_USERSOUNDS, aList));
    // FillObjList appends and does not clear the list. The theme has one object, and the lookups
    // by id and by name add it once each, which makes the size 2.
    EXPECT_TRUE(GalleryExplorer::FillObjList(u"User sounds", aList));
    ASSERT_EQ(aList.size(), 2u);
    EXPECT_EQ(str(aList[1]), "file:///tmp/bell.wav");
    EXPECT_TRUE(std::filesystem::exists(aUser.path() / "gallery" / "theme21.thm"));
    rtl::Bootstrap::set(u"UserInstallation", rtl::OUString());
}

TEST(GalleryExplorer, TitlesAreTheObjectsFileNamesAndAPositionGivesTheObjectsURL)
{
    quortest::TempDir aUser("galleryshapes");
    std::filesystem::create_directories(aUser.path() / "gallery");
    // The theme is found by its id 16. Neither its name nor the file's name has to match the
    // constant used below.
    quortest::writeFile((aUser.path() / "gallery" / "shapes.thm").string(),
                        "QuorGalleryTheme\nid 16\nname Shapes\n"
                        "object 16 file:///opt/shapes/diamond.odp\n"
                        "object 16 file:///opt/shapes/left%20arrow.odg\n");
    rtl::Bootstrap::set(u"UserInstallation", aUser.url());
    std::vector<rtl::OUString> aTitles;
    // All results are collected first and the setting is taken back before the first ASSERT,
    // because a failing ASSERT leaves the test at once.
    const bool bFound = GalleryExplorer::FillObjListTitle(GALLERY_THEME_POWERPOINT, aTitles);
    const std::string aSecond = str(GalleryExplorer::GetObjURL(GALLERY_THEME_POWERPOINT, 1));
    const bool bBeyond = GalleryExplorer::GetObjURL(GALLERY_THEME_POWERPOINT, 2).isEmpty();
    std::vector<rtl::OUString> aNone;
    const bool bOther = GalleryExplorer::FillObjListTitle(GALLERY_THEME_SOUNDS, aNone);
    rtl::Bootstrap::set(u"UserInstallation", rtl::OUString());
    ASSERT_TRUE(bFound);
    ASSERT_EQ(aTitles.size(), 2u);
    EXPECT_EQ(str(aTitles[0]), "diamond");
    // The title comes from the last part of the URL: left%20arrow.odg loses .odg, and %20 becomes
    // a space.
    EXPECT_EQ(str(aTitles[1]), "left arrow") << "decoded, without the extension";
    EXPECT_EQ(aSecond, "file:///opt/shapes/left%20arrow.odg");
    EXPECT_TRUE(bBeyond) << "the theme has two objects";
    EXPECT_FALSE(bOther) << "no such theme in this gallery";
    EXPECT_TRUE(aNone.empty());
}
