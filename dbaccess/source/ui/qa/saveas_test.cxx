// The save-as dialog over a SQLite database reached through ODBC: the rows it shows for tables,
// queries and other objects, the SQL name filter of typed names, OK only for a name the check
// accepts, and the titles of its flags; the folder and name chooser of new forms and reports.
#include <dlg/collectionview.hxx>
#include <dlg/saveas.hxx>

#include "dbfrontoffice.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/documentdefinitions.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
namespace saveastest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using dared::OSaveAsDlg;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

/** Refuses the names it holds, with a reason. */
class TakenNames : public dared::IObjectNameCheck
{
public:
    explicit TakenNames(std::set<std::string> aTaken) : m_aTaken(std::move(aTaken)) {}
    // Every question is noted before the look-up, so m_aAsked lists refused names as well as
    // accepted ones, in the order asked. rError is filled only on refusal; an accepted name leaves
    // it untouched.
    bool validateName(const OUString& rName, dbtools::SQLExceptionInfo& rError) const override
    {
        m_aAsked.push_back(utf8(rName));
        if (!m_aTaken.count(utf8(rName)))
            return true;
        rError = qdbc::SQLException(u"The name " + rName + u" is taken.", nullptr, OUString(), 0,
                                    orv::Any());
        return false;
    }
    // Mutable because validateName is const and the tests hold the check as a const object, yet
    // they need to read back what was asked.
    mutable std::vector<std::string> m_aAsked;

private:
    std::set<std::string> m_aTaken;
};

// Sends each UTF-16 unit as a key event of its own, so the text passes through the field's
// handling of typed characters, which is where the name filter acts. It doesn't clear the field
// first; callers that want to replace a text call clearText before it.
void typeKeys(Window& rWindow, const std::u16string& rText)
{
    for (char16_t c : rText)
        rWindow.KeyInput(KeyEvent(c, KeyCode(0)));
}

// Selects the whole text and deletes it with one Backspace. Going through a key event rather than
// setting an empty text lets the dialog react as it does to a person, for instance by disabling
// OK.
void clearText(Edit& rEdit)
{
    rEdit.SetSelection(Selection(0, rEdit.GetText().getLength()));
    rEdit.KeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
}

class SaveAsTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("saveas", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so", u"libdbfront.so"});
        ASSERT_TRUE(s_xContext.is());
        s_sOdbc = useSqliteOdbc();
        ASSERT_FALSE(s_sOdbc.empty());
    }

    void SetUp() override
    {
        // The scripts and the application state are static, so answers or records left by one test
        // would otherwise be used up or counted by the next.
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
    }

    void TearDown() override
    {
        // Only a connection still held is closed here. A test that closes its own has to clear the
        // member too, as the loop over the SQL92 cases does.
        if (m_xConnection.is())
            m_xConnection->close();
        // This has to come before the Reset below, which drops the queue and with it the evidence
        // that a scripted dialog never opened.
        EXPECT_FALSE(DialogScript::HasPending()) << "a scripted dialog was never shown";
        DialogScript::Reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    /** A connection to a new SQLite database whose data source has the SQL92 check as given. */
    orv::Reference<qdbc::XConnection> connect(bool bSQL92Check)
    {
        // The counter is static and goes up with each call, so two connections never share a
        // folder, a data source name or a database: the first call gives case1 and saveas1, the
        // second case2 and saveas2.
        const std::string aDir = s_pDir->file("case" + std::to_string(++s_nCase));
        // SQLite creates a missing database file when it opens it, but not a missing folder, so
        // the folder has to be there first.
        std::filesystem::create_directories(aDir);
        const std::string aDsn = "saveas" + std::to_string(s_nCase);
        addSqliteSource(aDsn, aDir + "/shop.db");
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + aDsn);
        aSettings.Info.push_back(beans::PropertyValue(u"EnableSQL92Check", 0, orv::Any(bSQL92Check),
                                                      beans::PropertyState_DIRECT_VALUE));
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xConnection = m_xSource->getConnection(OUString(), OUString());
        // A fatal ASSERT can't be used here, since it returns without a value and this method has
        // to return the connection.
        EXPECT_TRUE(m_xConnection.is());
        return m_xConnection;
    }

    static inline std::string s_sOdbc;
    static inline int s_nCase = 0;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    orv::Reference<qdbc::XConnection> m_xConnection;
};

TEST_F(SaveAsTest, TheSql92CheckFiltersTypedTableNames)
{
    struct Case
    {
        bool bCheck;
        const char16_t* pTyped;
        const char* pShown;
    };
    // With the check on, "1a-b_c9" loses its leading digit and its hyphen, while the underscore
    // and the later digit stay, which gives "ab_c9". With the check off the same keys arrive
    // unchanged, so the difference comes from the data source's setting alone.
    const Case aCases[] = {
        {true, u"1a-b_c9", "ab_c9"},
        {false, u"1a-b_c9", "1a-b_c9"},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.bCheck ? "check on" : "check off");
        const TakenNames aCheck({});
        const sal_Int32 nType = OSaveAsDlg::TYPE_TABLE;
        OSaveAsDlg aDialog(nullptr, nType, s_xORB, connect(r.bCheck), u"fruit", aCheck, 0);
        // SQLite through ODBC knows neither catalogs nor schemas in table definitions.
        EXPECT_FALSE(aDialog.catalogBox().IsVisible());
        EXPECT_FALSE(aDialog.schemaBox().IsVisible());
        EXPECT_EQ(utf8(aDialog.nameEdit().GetText()), "fruit");
        // The hidden catalog box still has a position, and the name field is expected at the same
        // height. That shows the row was moved up, not just that the boxes above it were hidden.
        EXPECT_EQ(aDialog.nameEdit().GetPosPixel().Y(), aDialog.catalogBox().GetPosPixel().Y())
            << "the name row takes the first row";
        EXPECT_FALSE(aDialog.descriptionText().IsVisible());
        EXPECT_EQ(utf8(aDialog.GetText()), "Save As");
        clearText(aDialog.nameEdit());
        EXPECT_FALSE(aDialog.okButton().IsEnabled()) << "an empty name cannot be saved";
        typeKeys(aDialog.nameEdit(), r.pTyped);
        EXPECT_EQ(utf8(aDialog.nameEdit().GetText()), r.pShown);
        EXPECT_TRUE(aDialog.okButton().IsEnabled());
        // The driver tells SQLite's limit of table names.
        EXPECT_EQ(aDialog.nameEdit().GetMaxTextLen(), 255);
        // The next round's connect overwrites the member, so this connection is closed now.
        // Clearing it keeps TearDown from closing the last one a second time.
        m_xConnection->close();
        m_xConnection.clear();
    }
}

TEST_F(SaveAsTest, OkClosesOnlyForANameTheCheckAccepts)
{
    const TakenNames aCheck({"fruit"});
    const sal_Int32 nType = OSaveAsDlg::TYPE_TABLE;
    OSaveAsDlg aDialog(nullptr, nType, s_xORB, connect(false), u"fruit", aCheck,
                       OSaveAsDlg::SAVEAS_DESCRIPTION | OSaveAsDlg::SAVEAS_TITLE_PASTE);
    EXPECT_TRUE(aDialog.descriptionText().IsVisible());
    // The description shows whole, the buttons inside the dialog.
    const FixedText& rDescription = aDialog.descriptionText();
    // The control has to be at least as wide as its text measures, or the end of the description
    // would be cut off.
    EXPECT_GE(rDescription.GetSizePixel().Width(),
              rDescription.GetTextWidth(rDescription.GetText()));
    EXPECT_LE(aDialog.okButton().GetPosPixel().X() + aDialog.okButton().GetSizePixel().Width(),
              aDialog.GetOutputSizePixel().Width());
    EXPECT_EQ(utf8(aDialog.GetText()), "Insert as");
    // The script is queued before Execute because Execute doesn't return until the dialog ends;
    // the steps run while the dialog is open, which is why IsInExecute can be asked inside.
    DialogScript::Push(
        [&aDialog](Dialog&)
        {
            // The field still holds "fruit", which the check refuses. The resulting message box
            // takes the RET_OK queued below, and control comes back here with the dialog still
            // open.
            aDialog.okButton().Click();
            EXPECT_TRUE(aDialog.IsInExecute()) << "a taken name keeps the dialog open";
            EXPECT_TRUE(aDialog.nameEdit().HasFocus());
            clearText(aDialog.nameEdit());
            typeKeys(aDialog.nameEdit(), u"fresh");
            aDialog.okButton().Click();
        });
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(aDialog.Execute(), RET_OK);
    // Fatal, because the next line reads the first record and there would be none if no box had
    // been shown.
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage), "The name fruit is taken.");
    // Two clicks on OK, two questions: the check is asked on OK and not for each typed character,
    // or the list would also hold partial names such as "f" and "fr".
    EXPECT_EQ(aCheck.m_aAsked, (std::vector<std::string>{"fruit", "fresh"}));
    EXPECT_EQ(utf8(aDialog.GetName()), "fresh");
}

TEST_F(SaveAsTest, QueriesAndOtherObjectsHaveOnlyTheNameRow)
{
    const TakenNames aCheck({});
    const sal_Int32 nQuery = OSaveAsDlg::TYPE_QUERY;
    // The connection has the SQL92 check switched on deliberately. It shows that the filter
    // depends on the object type too, since the query name typed below keeps even its leading
    // digit and its space.
    OSaveAsDlg aQuery(nullptr, nQuery, s_xORB, connect(true), u"cheap.fruit", aCheck,
                      OSaveAsDlg::SAVEAS_TITLE_RENAME);
    EXPECT_EQ(utf8(aQuery.GetText()), "Rename To");
    EXPECT_EQ(utf8(aQuery.nameLabel().GetText()), "Query name");
    // A query's name is no SQL name: a dot and a hyphen stay.
    clearText(aQuery.nameEdit());
    typeKeys(aQuery.nameEdit(), u"1 cheap-fruit.x");
    EXPECT_EQ(utf8(aQuery.nameEdit().GetText()), "1 cheap-fruit.x");
    // The dot in the typed name is not taken as a separator, so no part of it turns up as catalog
    // or schema.
    EXPECT_EQ(utf8(aQuery.GetCatalog()), "");
    EXPECT_EQ(utf8(aQuery.GetSchema()), "");

    // This constructor takes the label's text directly and needs neither a connection nor an
    // object type.
    OSaveAsDlg aForm(nullptr, s_xORB, u"Orders", u"Form name", aCheck, 0);
    EXPECT_EQ(utf8(aForm.nameLabel().GetText()), "Form name");
    EXPECT_EQ(utf8(aForm.nameEdit().GetText()), "Orders");
    EXPECT_FALSE(aForm.catalogBox().IsVisible());
    // The top of the form dialog's OK button has to lie above the bottom edge of the query dialog,
    // which also has a single row. Space left for hidden catalog and schema rows could push it
    // below.
    EXPECT_LT(aForm.okButton().GetPosPixel().Y(), aQuery.GetOutputSizePixel().Height());
    DialogScript::Push([&aForm](Dialog&) { aForm.okButton().Click(); });
    EXPECT_EQ(aForm.Execute(), RET_OK);
    // Both dialogs share the check, but OK is clicked only in the form dialog, so the query's name
    // never reaches it.
    EXPECT_EQ(aCheck.m_aAsked, (std::vector<std::string>{"Orders"}));
}

namespace
{
/** Forms: "Overview", and "Sales" holding the folder "2024" and the document "Summary". */
dataaccess::DocumentDefinitions salesTree()
{
    // The first argument is the path of the parent folder, so "Sales" is inserted before its
    // contents. "Overview" goes in ahead of "Sales" so that a view listing folders first can't
    // pass by merely keeping the order of insertion.
    dataaccess::DocumentDefinitions aTree;
    aTree.insertDocument(OUString(), u"Overview");
    aTree.insertFolder(OUString(), u"Sales");
    aTree.insertFolder(u"Sales", u"2024");
    aTree.insertDocument(u"Sales", u"Summary");
    return aTree;
}

// Returns the texts in the view's own order, so a comparison with the result checks the sorting
// and the number of entries along with the names.
std::vector<std::string> shownEntries(const QvTreeListBox& rView)
{
    std::vector<std::string> aTexts;
    for (QvLBoxEntry* p = rView.First(); p; p = rView.Next(p))
        aTexts.push_back(utf8(p->GetText()));
    return aTexts;
}
} // namespace

TEST_F(SaveAsTest, TheChooserBrowsesFoldersAndMakesNewOnes)
{
    dataaccess::DocumentDefinitions aTree = salesTree();
    // The chooser works on this very tree, not on a copy: the folder made in the dialog is looked
    // up in aTree at the end.
    dared::OCollectionView aChooser(nullptr, aTree, true, OUString(), u"Plan", s_xORB);
    EXPECT_EQ(utf8(aChooser.pathText().GetText()), "/");
    EXPECT_FALSE(aChooser.upButton().IsEnabled());
    // Folders before documents.
    EXPECT_EQ(shownEntries(aChooser.contentView()),
              (std::vector<std::string>{"Sales", "Overview"}));
    EXPECT_EQ(utf8(aChooser.nameEdit().GetText()), "Plan");
    // Two dialogs open in this test, one inside the other, and the scripts are taken in the order
    // they were pushed. This one is for the chooser and the next for the name dialog that the new
    // folder button opens, so swapping them would break both.
    DialogScript::Push(
        [&aChooser](Dialog&)
        {
            EXPECT_TRUE(aChooser.nameEdit().HasFocus());
            QvTreeListBox& rView = aChooser.contentView();
            // Return on a document opens nothing; on a folder it goes in.
            rView.GrabFocus();
            // Entries are picked by position: at the top level the first is the folder "Sales" and
            // its next sibling the document "Overview".
            rView.Select(rView.NextSibling(rView.First()));
            rView.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
            EXPECT_EQ(utf8(aChooser.currentPath()), "/");
            rView.Select(rView.First());
            rView.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
            EXPECT_EQ(utf8(aChooser.pathText().GetText()), "/Sales");
            EXPECT_TRUE(aChooser.upButton().IsEnabled());
            EXPECT_EQ(shownEntries(rView), (std::vector<std::string>{"2024", "Summary"}));
            // The click returns only after the nested name dialog has ended, so the new folder can
            // be checked on the next line.
            aChooser.newFolderButton().Click();
            // "Q1" was added last but stands before "Summary", because folders come ahead of
            // documents also when the list is filled again.
            EXPECT_EQ(shownEntries(rView), (std::vector<std::string>{"2024", "Q1", "Summary"}));
            aChooser.upButton().Click();
            EXPECT_EQ(utf8(aChooser.pathText().GetText()), "/");
            aChooser.EndDialog(RET_CANCEL);
        });
    // The new folder's name, with a taken one first.
    DialogScript::Push(
        [](Dialog& rAsk)
        {
            // The cast is unchecked and relies on the second dialog shown being the one that asks
            // for the folder's name.
            auto& rName = static_cast<OSaveAsDlg&>(rAsk);
            typeKeys(rName.nameEdit(), u"2024");
            // "Sales" already holds "2024", so this click brings up the message box answered by
            // the queued RET_OK and leaves the name dialog open for another try.
            rName.okButton().Click();
            clearText(rName.nameEdit());
            typeKeys(rName.nameEdit(), u"Q1");
            rName.okButton().Click();
        });
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(aChooser.Execute(), RET_CANCEL);
    // The folder is made at once, not when the chooser is confirmed. Cancelling doesn't take it
    // back, and foldersCreated still reports it.
    EXPECT_TRUE(aChooser.foldersCreated());
    ASSERT_NE(aTree.find(u"Sales/Q1"), nullptr);
    EXPECT_TRUE(aTree.find(u"Sales/Q1")->IsFolder);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The name \"2024\" is taken in this folder already.\nSQL state: S1000");
}

TEST_F(SaveAsTest, TheChooserSavesIntoTheFolderTheNameGives)
{
    struct Case
    {
        const char16_t* pStart;
        const char16_t* pTyped;
        short nAnswer; // to the replace question; 0: none asked
        bool bSaved;
        const char* pFolder; // shown afterwards
        const char* pName;   // in the name field afterwards
        const char* pMessage;
    };
    // A leading slash starts at the root, any other path at the current folder: from "Sales",
    // "/Top" goes to the root, while "2024/Q" goes to "Sales/2024". A refused or declined save
    // leaves folder and name as they were, so "Sales/Summary" answered with No is not split. With
    // nothing after the last slash, as in "Sales/", the save is refused without a message.
    const Case aCases[] = {
        {u"Sales", u"/Top", 0, true, "", "Top", ""},
        {u"", u"Sales/2024/Q", 0, true, "Sales/2024", "Q", ""},
        {u"Sales", u"2024/Q", 0, true, "Sales/2024", "Q", ""},
        {u"", u"/Sales/Plan", 0, true, "Sales", "Plan", ""},
        {u"", u"Nope/Q", 0, false, "", "Nope/Q", "The folder \"Nope\" does not exist."},
        {u"", u"Overview/Q", 0, false, "", "Overview/Q", "The folder \"Overview\" does not exist."},
        {u"Sales", u"Summary", RET_NO, false, "Sales", "Summary", ""},
        {u"", u"Sales/Summary", RET_NO, false, "", "Sales/Summary", ""},
        {u"Sales", u"Summary", RET_YES, true, "Sales", "Summary", ""},
        {u"", u"Sales", 0, false, "", "Sales",
         "A folder named \"Sales\" exists already; a document cannot replace it."},
        {u"", u"Sales/", 0, false, "", "Sales/", ""},
        {u"", u"", 0, false, "", "", ""},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(utf8(r.pStart) + " + " + utf8(r.pTyped));
        // The shown boxes pile up in static state and are compared as a whole below, so each case
        // starts with an empty record. The tree is built anew for the same reason.
        ModalScript::Reset();
        dataaccess::DocumentDefinitions aTree = salesTree();
        dared::OCollectionView aChooser(nullptr, aTree, true, r.pStart, r.pTyped, s_xORB);
        bool bOpen = false;
        DialogScript::Push(
            [&](Dialog&)
            {
                aChooser.saveButton().Click();
                // A successful save has ended the dialog by now. After a refused one it is still
                // running and has to be ended here, or Execute would never return.
                bOpen = aChooser.IsInExecute();
                if (bOpen)
                    aChooser.EndDialog(RET_CANCEL);
            });
        if (r.nAnswer)
            ModalScript::PushAnswer(r.nAnswer);
        if (*r.pMessage)
            ModalScript::PushAnswer(RET_OK);
        EXPECT_EQ(aChooser.Execute(), r.bSaved ? RET_OK : RET_CANCEL);
        EXPECT_EQ(bOpen, !r.bSaved);
        EXPECT_EQ(utf8(aChooser.selectedFolder()), r.pFolder);
        EXPECT_EQ(utf8(aChooser.chosenName()), r.pName);
        std::vector<std::string> aShown;
        for (const ModalRecord& rBox : ModalScript::GetShown())
            aShown.push_back(utf8(rBox.aMessage));
        std::vector<std::string> aExpected;
        if (r.nAnswer)
            aExpected.push_back("A document named \"Summary\" exists already. Do you want to "
                                "overwrite it?");
        if (*r.pMessage)
            aExpected.push_back(r.pMessage);
        EXPECT_EQ(aShown, aExpected);
        // Saving never makes folders on the way: a path through the unknown "Nope" is refused
        // instead of creating it.
        EXPECT_FALSE(aChooser.foldersCreated());
    }
}
} // namespace saveastest
} // namespace
