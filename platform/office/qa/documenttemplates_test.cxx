// The document templates service: its root lists the sub folders of every directory on the
// template path, as file contents that list the templates in them.
#include <com/tav/quor/frame/XDocumentTemplates.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/ucb/XContentAccess.hxx>
#include <office/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <tempdir.hxx>
#include <ucbhelper/content.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

// The template path and the expected rows are made of file URLs, so system paths are converted
// here. The path has to be absolute.
OUString urlOf(const std::filesystem::path& rPath)
{
    OUString sURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.string()), sURL);
    return sURL;
}

std::string text(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

/** "title|url tail" per row of the cursor; the URL after the given prefix. */
std::vector<std::string> rows(const orv::Reference<qdbc::XResultSet>& xSet, const OUString& rBase)
{
    std::vector<std::string> aRows;
    // Column 1 must be the title and column 2 the URL, so the cursor has to be opened with its
    // properties in that order.
    const orv::Reference<qdbc::XRow> xRow(xSet, orv::QUERY);
    const orv::Reference<ucb::XContentAccess> xAccess(xSet, orv::QUERY);
    EXPECT_TRUE(xRow.is() && xAccess.is());
    // Reads the cursor to its end, so a cursor can be listed only once.
    while (xSet->next())
    {
        const OUString sURL = xRow->getString(2);
        EXPECT_EQ(sURL, xAccess->queryContentIdentifierString());
        aRows.push_back(text(xRow->getString(1)) + "|" +
                        text(sURL.startsWith(rBase) ? sURL.copy(rBase.getLength()) : sURL) +
                        std::string());
    }
    return aRows;
}

// Lays out two template directories, a with the folders layout and own, and b with the folder
// presnt. Tests name them through bootstrap variables and then call root(), which creates the
// service only at that point.
class DocumentTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        for (const char* p : {"a/layout", "a/own", "b/presnt"})
            fs::create_directories(maDir.path() / p);
        // Lies directly in a template directory and must not appear among the root's folders. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is listed.
        std::ofstream(maDir.path() / "a" / "loose.otp") << "not in a folder";
        std::ofstream(maDir.path() / "a" / "own" / "one.otp") << "x";
        mxContext = office::createOfficeContext(office::OfficeSetup());
    }
    // Bootstrap variables belong to the process and not to mxContext. Left set, this one would
    // reach the next test, and one of the tests relies on having no template path.
    void TearDown() override { rtl::Bootstrap::set(u"TemplatePath", OUString()); }
    orv::Reference<ucb::XContent> root()
    {
        const orv::Reference<com::tav::quor::frame::XDocumentTemplates> xTemplates(
            mxContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.frame.DocumentTemplates", mxContext),
            orv::QUERY);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The caller gets an empty reference instead.
        EXPECT_TRUE(xTemplates.is());
        return xTemplates.is() ? xTemplates->getContent() : orv::Reference<ucb::XContent>();
    }

    quortest::TempDir maDir{"office-templates"};
    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(DocumentTemplates, TheRootListsTheFoldersOfEveryTemplateDirectory)
{
    const OUString sBase = urlOf(maDir.path());
    // A missing directory on the path is passed over.
    rtl::Bootstrap::set(u"TemplatePath", urlOf(maDir.path() / "b") + u";" + sBase + u"/missing;" +
                                             urlOf(maDir.path() / "a"));
    ucbhelper::Content aRoot(root(), {});
    EXPECT_TRUE(aRoot.isFolder());
    EXPECT_FALSE(aRoot.isDocument());
    const orv::Reference<qdbc::XResultSet> xFolders = aRoot.createCursor(
        {OUString(u"Title"), OUString(u"TargetDirURL")}, ucbhelper::INCLUDE_FOLDERS_ONLY);
    ASSERT_TRUE(xFolders.is());
    // b stands before a on the path, so presnt comes first: the rows follow the order of the path,
    // not that of the names across directories.
    EXPECT_EQ((std::vector<std::string>{"presnt|/b/presnt", "layout|/a/layout", "own|/a/own"}),
              rows(xFolders, sBase));
    // A folder's documents, as its file content lists them.
    ucbhelper::Content aOwn;
    // Opened by its URL and not through the root, which shows that the folders listed above are
    // ordinary file contents.
    ASSERT_TRUE(ucbhelper::Content::create(sBase + u"/a/own", {}, aOwn));
    EXPECT_TRUE(aOwn.isFolder());
    EXPECT_EQ((std::vector<std::string>{"one.otp|/a/own/one.otp"}),
              rows(aOwn.createCursor({OUString(u"Title"), OUString(u"TargetURL")},
                                     ucbhelper::INCLUDE_DOCUMENTS_ONLY),
                   sBase));
    ucbhelper::Content aFile;
    ASSERT_TRUE(ucbhelper::Content::create(sBase + u"/a/own/one.otp", {}, aFile));
    EXPECT_TRUE(aFile.isDocument());
    // A document has no children to list, and the answer is an empty reference rather than a
    // cursor without rows.
    EXPECT_FALSE(aFile.createCursor({OUString(u"Title")}).is());
}

TEST_F(DocumentTemplates, WithoutATemplatePathTheUserInstallationsFolderCounts)
{
    // Without a template path the folder template/ below the user installation is searched, so
    // mine is expected and the folders under a and b are not.
    std::filesystem::create_directories(maDir.path() / "user" / "template" / "mine");
    const OUString sBase = urlOf(maDir.path());
    rtl::Bootstrap::set(u"UserInstallation", sBase + u"/user");
    ucbhelper::Content aRoot(root(), {});
    EXPECT_EQ((std::vector<std::string>{"mine|/user/template/mine"}),
              rows(aRoot.createCursor({OUString(u"Title"), OUString(u"TargetDirURL")},
                                      ucbhelper::INCLUDE_FOLDERS_ONLY),
                   sBase));
    // Undone here because TearDown resets only TemplatePath.
    rtl::Bootstrap::set(u"UserInstallation", OUString());
}
} // namespace
