// Forms, reports and folders inserted into a database document's containers as a paste, a drop
// or a new folder does it: asked for a name only when it is needed, refused when a moved
// element's name is taken, copied with their files or moved with them.
#include <misc/objectnamecheck.hxx>
#include <misc/objecttools.hxx>

#include "dbfrontoffice.hxx"

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/documentcontainer.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace documentelementtest
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace ucb = com::tav::quor::ucb;
using dataaccess::DefinitionContainer;
using rtl::OUString;

std::string text(const OUString& r)
{
    return r.toUtf8().getStr();
}

class DocumentElementTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("docelement", DATAACCESS_DEFAULTS_QCD, {u"libflatdrv.so"});
        ASSERT_TRUE(s_xContext.is());
    }

    /** A document with the report "Sales/By month" (its content.xml "<r/>"), the report
        "Summary" and the form "Entry". */
    void SetUp() override
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:flat:file:///tmp";
        m_xDocument = dataaccess::ODatabaseDocument::createNew(
            s_xContext, quortest::fileUrlOf(s_pDir->file("elements.odb")), aSettings);
        dataaccess::DocumentDefinitions& rReports = reports();
        rReports.insertFolder(u"", u"Sales");
        const OUString aStorage = rReports.insertDocument(u"Sales", u"By month");
        m_xDocument->getDefinitionStorage(DefinitionContainer::Reports, aStorage, 7)
            ->openStreamElement(u"content.xml", 7)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>{'<', 'r', '/', '>'});
        rReports.insertDocument(u"", u"Summary");
        m_xDocument->getDefinitions(DefinitionContainer::Forms).insertDocument(u"", u"Entry");
        m_xReports.set(
            dataaccess::createDocumentContainer(m_xDocument, DefinitionContainer::Reports),
            orv::QUERY);
    }
    void TearDown() override { m_xDocument->close(); }

    dataaccess::DocumentDefinitions& reports()
    {
        return m_xDocument->getDefinitions(DefinitionContainer::Reports);
    }
    orv::Reference<ucb::XContent> report(const OUString& rPath)
    {
        return orv::Reference<ucb::XContent>(m_xReports->getByHierarchicalName(rPath), orv::QUERY);
    }
    /** Inserts as a paste (or a move) into rPath; the asker answers rAnswer and records what
        it was asked: "proposal|label|whether the proposal passes the check". */
    bool insert(const OUString& rPath, const orv::Reference<ucb::XContent>& xContent, bool bMove,
                bool bFolder, const OUString& rAnswer)
    {
        return dared::InsertDocumentElement(
            m_xReports, rPath, false, bFolder, xContent, bMove,
            [&](const OUString& rProposal, const OUString& rLabel,
                const dared::IObjectNameCheck& rCheck)
            {
                dbtools::SQLExceptionInfo aError;
                m_aAsked.push_back(text(rProposal) + "|" + text(rLabel) + "|" +
                                   (rCheck.validateName(rProposal, aError) ? "free" : "taken"));
                return rAnswer;
            });
    }
    std::string contentOf(const OUString& rPath)
    {
        const auto xStorage = m_xDocument->getDefinitionStorage(
            DefinitionContainer::Reports, reports().find(rPath)->PersistentName, 1);
        if (!xStorage.is() || !xStorage->hasByName(u"content.xml"))
            return "-";
        orv::Sequence<sal_Int8> aBytes;
        xStorage->openStreamElement(u"content.xml", 1)->getInputStream()->readBytes(aBytes, 64);
        return std::string(reinterpret_cast<const char*>(aBytes.getConstArray()),
                           size_t(aBytes.getLength()));
    }

    rtl::Reference<dataaccess::ODatabaseDocument> m_xDocument;
    orv::Reference<container::XHierarchicalNameAccess> m_xReports;
    std::vector<std::string> m_aAsked;
};

TEST_F(DocumentElementTest, AFreeNameIsTakenWithoutAskingAndATakenOneIsAsked)
{
    struct Case
    {
        const char16_t* pTarget;
        const char16_t* pSource;
        bool bMove;
        const char16_t* pAnswer;
        bool bInserted;
        const char* pAsked;
        const char16_t* pNewPath;
    };
    const Case aCases[] = {
        // Free at the top: inserted as it is named, with its files.
        {u"", u"Sales/By month", false, u"", true, nullptr, u"By month"},
        // Taken: asked with a free name proposed, checked against the folder.
        {u"", u"Summary", false, u"Summary copy", true, "Summary1|Report name|free",
         u"Summary copy"},
        // The user gives up: nothing is inserted.
        {u"", u"Summary", false, u"", false, "Summary1|Report name|free", nullptr},
        // A path naming a document inserts into its folder; a move of a free name asks nothing.
        {u"Sales/By month", u"Summary", true, u"", true, nullptr, u"Sales/Summary"},
    };
    for (const Case& c : aCases)
    {
        // Each case on a document of its own.
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        m_aAsked.clear();
        const std::vector<OUString> aBefore = reports().allPaths();
        const OUString aSourceStorage = reports().find(c.pSource)->PersistentName;
        const std::string aSourceContent = contentOf(c.pSource);
        const orv::Reference<ucb::XContent> xSource = report(c.pSource);
        EXPECT_EQ(insert(c.pTarget, xSource, c.bMove, false, c.pAnswer), c.bInserted)
            << text(c.pSource);
        EXPECT_EQ(m_aAsked,
                  c.pAsked ? std::vector<std::string>{c.pAsked} : std::vector<std::string>{})
            << text(c.pSource);
        if (c.pNewPath)
        {
            ASSERT_TRUE(reports().has(c.pNewPath)) << text(c.pNewPath);
            EXPECT_EQ(contentOf(c.pNewPath), aSourceContent) << text(c.pNewPath);
            // A copy has files of its own beside the source; a move is the source itself,
            // gone from where it was, its files and its object with it.
            EXPECT_EQ(reports().has(c.pSource), !c.bMove) << text(c.pSource);
            EXPECT_EQ(reports().find(c.pNewPath)->PersistentName == aSourceStorage, c.bMove)
                << text(c.pNewPath);
            EXPECT_EQ(report(c.pNewPath) == xSource, c.bMove) << text(c.pNewPath);
        }
        else
            EXPECT_EQ(reports().allPaths(), aBefore);
    }
}

TEST_F(DocumentElementTest, AMovedElementWhoseNameIsTakenIsRefused)
{
    const std::vector<OUString> aBefore = reports().allPaths();
    try
    {
        insert(u"Sales", report(u"Summary"), true, false, u"x");
        insert(u"Sales", report(u"Sales/By month"), true, false, u"x");
        FAIL() << "a taken name was moved into";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(text(e.SQLState), "S1000");
        EXPECT_NE(text(e.Message).find("\"By month\""), std::string::npos) << text(e.Message);
    }
    EXPECT_TRUE(m_aAsked.empty());
    // The first move was free and went in; the refused one changed nothing.
    EXPECT_EQ(reports().allPaths(),
              (std::vector<OUString>{u"Sales", u"Sales/By month", u"Sales/Summary"}));
}

TEST_F(DocumentElementTest, ANewFolderIsProposedAFreeDefaultName)
{
    ASSERT_TRUE(insert(u"", {}, false, true, u"New Folder1"));
    ASSERT_TRUE(insert(u"", {}, false, true, u"Archive"));
    EXPECT_EQ(m_aAsked, (std::vector<std::string>{"New Folder1|Folder name|free",
                                                  "New Folder2|Folder name|free"}));
    EXPECT_TRUE(reports().find(u"New Folder1")->IsFolder);
    EXPECT_TRUE(reports().find(u"Archive")->IsFolder);
    // A folder pasted into itself holds a copy of what it held.
    ASSERT_TRUE(insert(u"Sales", report(u"Sales"), false, true, u""));
    EXPECT_EQ(contentOf(u"Sales/Sales/By month"), "<r/>");
}

TEST_F(DocumentElementTest, WhatTheContainerCannotTakeIsAnSQLErrorOrFalse)
{
    // A form is no report: the container refuses the argument, which comes back as SQL error.
    const orv::Reference<container::XHierarchicalNameAccess> xForms(
        dataaccess::createDocumentContainer(m_xDocument, DefinitionContainer::Forms), orv::QUERY);
    const orv::Reference<ucb::XContent> xForm(xForms->getByHierarchicalName(u"Entry"), orv::QUERY);
    EXPECT_THROW(insert(u"", xForm, false, false, u""), qdbc::SQLException);
    EXPECT_FALSE(reports().has(u"Entry"));
    // A name the tree cannot hold is refused as an argument too.
    EXPECT_THROW(insert(u"", report(u"Summary"), false, false, u"a/b"), qdbc::SQLException);
    // No container, or a name answered that is taken after all.
    EXPECT_FALSE(dared::InsertDocumentElement(
        {}, u"", false, false, report(u"Summary"), false,
        [](const OUString&, const OUString&, const dared::IObjectNameCheck&)
        { return OUString(u"Free"); }));
    const std::vector<OUString> aBefore = reports().allPaths();
    EXPECT_FALSE(insert(u"", report(u"Summary"), false, false, u"Sales"));
    EXPECT_EQ(reports().allPaths(), aBefore);
}

} // namespace documentelementtest
} // namespace
