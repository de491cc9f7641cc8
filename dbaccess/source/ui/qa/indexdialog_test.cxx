// The index design dialog and the save-as dialog over a MariaDB database the test's server holds
// (reached through the MySQL driver over ODBC), worked as a person would (tool box items, the field
// grid's drop-downs, the unique box, the questions answered): the indexes it writes, changes and
// drops are read back from the server's own catalog by the mariadb client.
#include <dlg/indexdialog.hxx>
#include <dlg/saveas.hxx>
#include <misc/moduledbu.hxx>
#include <tabledesign/designcatalog.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <itemstore/miscoptions.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using dared::DbaIndexDialog;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;
using Strings = std::vector<std::string>;

class MariaDbDialogTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("indexdialog", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libmysqldrv.so", u"libdbfront.so"});
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServerForOdbc(*s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::serverSources(nullptr, s_pMaria.get()).writeForProcess();
    }
    static void TearDownTestSuite()
    {
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        DatabaseOfficeTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "the server could not start";
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        maria("DROP TABLE IF EXISTS fruit;"
              "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), YEAR INTEGER);"
              "CREATE INDEX by_year ON fruit (YEAR);");
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:mysql:odbc:qmaria";
        aSettings.User = ou(odbctest::testUser());
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xConnection =
            m_xSource->getConnection(ou(odbctest::testUser()), ou(odbctest::testPassword()));
        ASSERT_TRUE(m_xConnection.is());
    }

    void TearDown() override
    {
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        m_xSource.clear();
        EXPECT_FALSE(DialogScript::HasPending()) << "a scripted dialog was never shown";
        DialogScript::Reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    std::unique_ptr<DbaIndexDialog> openDialog()
    {
        // The tables as the table designer has them, which opens the dialog.
        const orv::Reference<qdbcx::XTablesSupplier> xTables =
            dared::designTablesSupplier(m_xConnection);
        EXPECT_TRUE(xTables.is());
        orv::Reference<qdbcx::XIndexesSupplier> xTable;
        try
        {
            xTable.set(xTables->getTables()->getByName(u"quordb.fruit"), orv::QUERY);
        }
        catch (const orv::Exception& e)
        {
            ADD_FAILURE() << "the table cannot be had: " << utf8(e.Message);
            throw;
        }
        EXPECT_TRUE(xTable.is());
        const orv::Reference<container::XNameAccess> xIndexes = xTable->getIndexes();
        return std::make_unique<DbaIndexDialog>(nullptr,
                                                std::vector<OUString>{u"ID", u"NAME", u"YEAR"},
                                                xIndexes, m_xConnection, s_xORB, 0);
    }

    static std::string maria(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_TRUE(s_pMaria->sql(rSql, &aOut)) << rSql << ": " << aOut;
        return aOut;
    }

    /** The table's indexes besides its key as the server lists them: name, unique flag and
        columns with their order ("by_year 0 YEAR:A"). */
    static Strings catalog()
    {
        Strings aIndexes;
        std::istringstream aIn(maria(
            "SELECT CONCAT(INDEX_NAME, ' ', 1 - MIN(NON_UNIQUE), ' ', GROUP_CONCAT(COLUMN_NAME, "
            "':', COLLATION ORDER BY SEQ_IN_INDEX)) FROM information_schema.STATISTICS WHERE "
            "TABLE_SCHEMA = 'quordb' AND TABLE_NAME = 'fruit' AND INDEX_NAME <> 'PRIMARY' "
            "GROUP BY INDEX_NAME ORDER BY INDEX_NAME;"));
        for (std::string aLine; std::getline(aIn, aLine);)
            aIndexes.push_back(aLine);
        return aIndexes;
    }

    static Strings listed(const DbaIndexDialog& rDialog)
    {
        Strings aNames;
        for (QvLBoxEntry* p = rDialog.indexList().First(); p; p = rDialog.indexList().Next(p))
            aNames.push_back(utf8(p->GetText()));
        return aNames;
    }

    static QvLBoxEntry* entryNamed(const DbaIndexDialog& rDialog, const char* pName)
    {
        for (QvLBoxEntry* p = rDialog.indexList().First(); p; p = rDialog.indexList().Next(p))
            if (utf8(p->GetText()) == pName)
                return p;
        return nullptr;
    }

    /** A click on the list's entry: it is selected and the dialog hears of it. */
    static void choose(DbaIndexDialog& rDialog, const char* pName)
    {
        QvLBoxEntry* pEntry = entryNamed(rDialog, pName);
        ASSERT_NE(pEntry, nullptr) << pName;
        dared::DbaIndexList& rList = rDialog.indexList();
        const Point aPos = rList.GetEntryPosition(pEntry);
        rList.MouseButtonDown(
            MouseEvent(Point(aPos.X() + 4, aPos.Y() + 2), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    }

    /** Picks an entry of the field grid's drop-down in the row's cell, as a person does. */
    static void pickInGrid(DbaIndexDialog& rDialog, long nRow, sal_uInt16 nColumn,
                           const OUString& rEntry)
    {
        dared::IndexFieldsControl& rGrid = rDialog.fieldsGrid();
        rGrid.GoToRowColumnId(nRow, nColumn);
        rGrid.ActivateCell();
        ASSERT_TRUE(rGrid.IsEditing());
        ListBox& rCell = nColumn == dared::IndexFieldsControl::COLUMN_ID_FIELDNAME
                             ? static_cast<ListBox&>(rGrid.fieldNameCell())
                             : rGrid.sortOrderCell();
        rCell.SelectEntry(rEntry);
        rCell.Select();
    }

    /** Rename on the tool box for the entry, the name typed over the offered one (which is
        all selected) and Return, as a person renames an index in the list (the dialog shown, so
        that its keys reach it). */
    static void rename(DbaIndexDialog& rDialog, const char* pFrom, const std::string& rTo)
    {
        choose(rDialog, pFrom);
        ASSERT_TRUE(rDialog.toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_RENAME));
        ASSERT_TRUE(rDialog.indexList().IsEditingActive());
        typeName(rTo);
    }

    /** Types into the name being edited and ends with Return. */
    static void typeName(const std::string& rName)
    {
        if (rName.empty())
            Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
        for (char c : rName)
        {
            const sal_uInt16 nCode = c >= 'a' && c <= 'z'   ? sal_uInt16(KEY_A + (c - 'a'))
                                     : c >= '0' && c <= '9' ? sal_uInt16(KEY_0 + (c - '0'))
                                     : c == ' '             ? sal_uInt16(KEY_SPACE)
                                                            : sal_uInt16(0);
            Window::DispatchKeyInput(KeyEvent(sal_Unicode(c), KeyCode(nCode)));
        }
        Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace

TEST_F(MariaDbDialogTest, ANewIndexIsWrittenWhenSavedAndAnEmptyOneIsRefused)
{
    std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
    ASSERT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year"}));
    EXPECT_FALSE(pDialog->descriptionText().IsVisible()) << "no index has a description";
    // The key's index is shown, not changed.
    choose(*pDialog, "PRIMARY");
    EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(0, 1)), "ID");
    EXPECT_FALSE(pDialog->uniqueBox().IsEnabled());
    EXPECT_FALSE(pDialog->fieldsGrid().IsEnabled());
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_DROP));
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_RENAME));

    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_NEW));
    ASSERT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year", "index1"}));
    EXPECT_TRUE(pDialog->indexList().IsEditingActive()) << "the new name is offered for editing";
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_NEW));
    pDialog->indexList().EndEditing(false);
    EXPECT_TRUE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));

    // A second new index while the first has no fields: the first cannot be written.
    ModalScript::PushAnswer(RET_OK);
    pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_NEW);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "An index must contain at least one table field.");
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year", "index1"}));

    // NAME and then YEAR descending in the trailing rows; the unique box checked.
    pickInGrid(*pDialog, 0, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"NAME");
    EXPECT_EQ(pDialog->fieldsGrid().GetRowCount(), 2);
    pickInGrid(*pDialog, 1, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"YEAR");
    pickInGrid(*pDialog, 1, dared::IndexFieldsControl::COLUMN_ID_ORDER,
               pDialog->fieldsGrid().descendingText());
    EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(1, 2)), "Descending");
    EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(2, 2)), "") << "the trailing row is empty";
    pDialog->uniqueBox().Click();
    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE));
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A", "index1 1 NAME:A,YEAR:D"}));
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));

    // The next new index takes the next free number; closing asks, and No writes nothing.
    pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_NEW);
    pDialog->indexList().EndEditing(false);
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year", "index1", "index2"}));
    pickInGrid(*pDialog, 0, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"ID");
    ModalScript::PushAnswer(RET_NO);
    DialogScript::Push([](Dialog& rShown)
                       { dynamic_cast<DbaIndexDialog&>(rShown).closeButton().Click(); });
    EXPECT_EQ(pDialog->Execute(), RET_OK);
    EXPECT_EQ(utf8(ModalScript::GetShown().back().aMessage),
              "Do you want to save the changes made to the current index?");
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A", "index1 1 NAME:A,YEAR:D"}));
}

TEST_F(MariaDbDialogTest, ChangedIndexesAreWrittenAgainAndDeletedOnesDropped)
{
    std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
    choose(*pDialog, "by_year");
    ASSERT_EQ(pDialog->indexList().FirstSelected(), entryNamed(*pDialog, "by_year"));
    EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(0, 1)), "YEAR");
    EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(0, 2)), "Ascending");
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));

    // The same field twice cannot be written; Reset brings the stored index back.
    pickInGrid(*pDialog, 1, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"YEAR");
    ModalScript::PushAnswer(RET_OK);
    pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("column \"YEAR\" twice"),
              std::string::npos);
    EXPECT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_RESET));
    EXPECT_EQ(pDialog->fieldsGrid().GetRowCount(), 2);
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A"}));

    // Choosing the empty entry in the last field row removes it; NAME takes its place, and
    // the change is written when the close question is answered Yes.
    pickInGrid(*pDialog, 0, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, OUString());
    EXPECT_EQ(pDialog->fieldsGrid().GetRowCount(), 1);
    pickInGrid(*pDialog, 0, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"NAME");
    pDialog->uniqueBox().Click();
    ModalScript::PushAnswer(RET_YES);
    DialogScript::Push([](Dialog& rShown)
                       { dynamic_cast<DbaIndexDialog&>(rShown).closeButton().Click(); });
    EXPECT_EQ(pDialog->Execute(), RET_OK);
    EXPECT_EQ(catalog(), (Strings{"by_year 1 NAME:A"}));
    pDialog.reset();

    // Deleting asks first: No keeps the index, Yes drops it.
    pDialog = openDialog();
    choose(*pDialog, "by_year");
    ModalScript::PushAnswer(RET_NO);
    pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_DROP);
    EXPECT_EQ(catalog(), (Strings{"by_year 1 NAME:A"}));
    ModalScript::PushAnswer(RET_YES);
    pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_DROP);
    EXPECT_EQ(utf8(ModalScript::GetShown().back().aMessage),
              "Do you really want to delete the index \"by_year\"?");
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY"}));
    EXPECT_TRUE(catalog().empty());
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_DROP));
    EXPECT_EQ(pDialog->indexList().FirstSelected(), nullptr);
}

// An index is changed by dropping and creating it again. When the server refuses the new form
// (unique over duplicate years) the error is shown and the index stays selected with what was
// entered, gone from the server but kept as a new index: a later save creates it, a reset
// removes it.
TEST_F(MariaDbDialogTest, AnIndexTheServerRefusesAfterItsDropIsKeptAsANewOne)
{
    maria("INSERT INTO fruit VALUES (1, 'apple', 2020), (2, 'pear', 2020);");
    for (bool bSaveAgain : {true, false})
    {
        SCOPED_TRACE(bSaveAgain);
        std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
        choose(*pDialog, "by_year");
        pDialog->uniqueBox().Click();
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("Duplicate entry"),
                  std::string::npos);
        EXPECT_TRUE(catalog().empty()) << "the drop went through";
        EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year"}));
        EXPECT_EQ(pDialog->indexList().FirstSelected(), entryNamed(*pDialog, "by_year"));
        EXPECT_TRUE(pDialog->uniqueBox().IsChecked());
        EXPECT_EQ(utf8(pDialog->fieldsGrid().GetCellText(0, 1)), "YEAR");
        EXPECT_TRUE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));
        if (bSaveAgain)
        {
            pDialog->uniqueBox().Click();
            ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE));
            EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A"}));
        }
        else
        {
            ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_RESET));
            EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY"}));
            EXPECT_TRUE(catalog().empty());
        }
    }
}

// Renaming a stored index: a name another index has is refused with its message and offered
// for editing again, a name the database would change and an empty one are refused, its own
// name changes nothing; each leaves the index as it was in the list and on the server.
TEST_F(MariaDbDialogTest, ARenameToAnUnfitNameIsRefusedAndTheIndexKept)
{
    const struct
    {
        const char* pName;
        const char* pMessage; // the message shown, or null: none
        bool bEditedAgain;
    } aCases[] = {
        {"PRIMARY", "The index name \"PRIMARY\" is already in use. Please enter another name.",
         true},
        {"by year", nullptr, false},
        {"", "An index needs a name.", true},
        {"by_year", nullptr, false},
    };
    std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
    pDialog->Show();
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(std::string("to \"") + rCase.pName + "\"");
        ModalScript::Reset();
        if (rCase.pMessage)
            ModalScript::PushAnswer(RET_OK);
        rename(*pDialog, "by_year", rCase.pName);
        ASSERT_EQ(ModalScript::GetShown().size(), rCase.pMessage ? 1u : 0u);
        if (rCase.pMessage)
        {
            EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage), rCase.pMessage);
        }
        EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year"}));
        // The editing opens again once the message has gone; Escape leaves it.
        Application::Reschedule(true);
        EXPECT_EQ(pDialog->indexList().IsEditingActive(), rCase.bEditedAgain);
        if (pDialog->indexList().IsEditingActive())
            Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
        EXPECT_FALSE(pDialog->indexList().IsEditingActive());
        EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE))
            << "the index is not changed";
        EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A"}));
    }
}

// A new index renamed before it is saved is created under the new name; a stored index renamed
// is dropped and created again under its new one, its fields and unique flag kept, and the
// other index is left alone.
TEST_F(MariaDbDialogTest, ARenamedIndexIsWrittenUnderItsNewName)
{
    std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
    pDialog->Show();
    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_NEW));
    ASSERT_TRUE(pDialog->indexList().IsEditingActive());
    typeName("fresh");
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year", "fresh"}));
    pickInGrid(*pDialog, 0, dared::IndexFieldsControl::COLUMN_ID_FIELDNAME, u"NAME");
    // Renamed again before saving, and refused the name of the stored index.
    ModalScript::PushAnswer(RET_OK);
    rename(*pDialog, "fresh", "by_year");
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    Application::Reschedule(true);
    ASSERT_TRUE(pDialog->indexList().IsEditingActive());
    typeName("fresher");
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_year", "fresher"}));
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A"})) << "nothing written before the save";
    pDialog->uniqueBox().Click();
    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE));
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A", "fresher 1 NAME:A"}));

    // The stored index renamed: Save enabled, the drop and the creation on saving.
    rename(*pDialog, "fresher", "named");
    EXPECT_TRUE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A", "fresher 1 NAME:A"}));
    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_SAVE));
    EXPECT_EQ(catalog(), (Strings{"by_year 0 YEAR:A", "named 1 NAME:A"}));
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));

    // Renamed and left by choosing another index: written on leaving it. Renamed and reset:
    // the stored name comes back and nothing is written.
    rename(*pDialog, "by_year", "by_when");
    choose(*pDialog, "named");
    EXPECT_EQ(catalog(), (Strings{"by_when 0 YEAR:A", "named 1 NAME:A"}));
    rename(*pDialog, "named", "other");
    ASSERT_TRUE(pDialog->toolBox().TriggerItem(DbaIndexDialog::ID_INDEX_RESET));
    EXPECT_EQ(listed(*pDialog), (Strings{"PRIMARY", "by_when", "named"}));
    EXPECT_EQ(catalog(), (Strings{"by_when 0 YEAR:A", "named 1 NAME:A"}));
    EXPECT_FALSE(pDialog->toolBox().IsItemEnabled(DbaIndexDialog::ID_INDEX_SAVE));
}

namespace
{
class AnyName : public dared::IObjectNameCheck
{
public:
    bool validateName(const OUString& rName, dbtools::SQLExceptionInfo&) const override
    {
        m_sChecked = rName;
        return true;
    }
    mutable OUString m_sChecked;
};
} // namespace

// The server's databases are the catalogs a table may be saved in: a qualified default name
// picks its database and leaves the table part in the name field; OK checks the composed name.
TEST_F(MariaDbDialogTest, TheSaveAsDialogOffersTheServersDatabases)
{
    const AnyName aCheck;
    const sal_Int32 nType = dared::OSaveAsDlg::TYPE_TABLE;
    dared::OSaveAsDlg aDialog(nullptr, nType, s_xORB, m_xConnection, u"quordb.fruit", aCheck, 0);
    ASSERT_TRUE(aDialog.catalogBox().IsVisible());
    std::vector<std::string> aCatalogs;
    for (sal_uInt16 i = 0; i < aDialog.catalogBox().GetEntryCount(); ++i)
        aCatalogs.push_back(utf8(aDialog.catalogBox().GetEntry(i)));
    EXPECT_NE(std::find(aCatalogs.begin(), aCatalogs.end(), "information_schema"), aCatalogs.end())
        << "the server's own database is listed beside the test's";
    EXPECT_EQ(utf8(aDialog.GetCatalog()), "quordb");
    EXPECT_EQ(utf8(aDialog.nameEdit().GetText()), "fruit");
    EXPECT_FALSE(aDialog.schemaBox().IsVisible());
    EXPECT_EQ(utf8(aDialog.GetSchema()), "");
    // The catalog picked by the user goes into the name the check is asked about.
    aDialog.catalogBox().SelectEntryPos(aDialog.catalogBox().GetEntryPos(u"information_schema"));
    DialogScript::Push([&aDialog](Dialog&) { aDialog.okButton().Click(); });
    EXPECT_EQ(aDialog.Execute(), RET_OK);
    EXPECT_EQ(utf8(aCheck.m_sChecked), "information_schema.fruit");
}

namespace
{
// The images the module's resources hold for the tool box: one file per image.
std::string imageFile(sal_uInt16 nId)
{
    const ResId aId = dared::MakeModuleResId(nId);
    return aId.GetResMgr() ? aId.GetResMgr()->FindImageFile(nId) : std::string();
}
} // namespace

// The tool box shows its items as images of the options' symbol size, the high-contrast ones
// on a dark background; larger symbols widen the tool box, and the controls beside and below
// it and the dialog make room.
TEST_F(MariaDbDialogTest, TheToolBoxImagesFollowTheSymbolSizeAndTheBackground)
{
    QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
    std::unique_ptr<DbaIndexDialog> pDialog = openDialog();
    ToolBox& rBox = pDialog->toolBox();
    EXPECT_TRUE(rBox.IsImagesShown());
    const sal_uInt16 aItems[] = {DbaIndexDialog::ID_INDEX_NEW, DbaIndexDialog::ID_INDEX_DROP,
                                 DbaIndexDialog::ID_INDEX_RENAME, DbaIndexDialog::ID_INDEX_SAVE,
                                 DbaIndexDialog::ID_INDEX_RESET};
    for (sal_uInt16 nFirst : {19601, 19606, 19611, 19616})
        for (sal_uInt16 i = 0; i < 5; ++i)
            EXPECT_FALSE(imageFile(sal_uInt16(nFirst + i)).empty()) << nFirst + i;
    for (sal_uInt16 nItem : aItems)
        EXPECT_EQ(rBox.GetItemImage(nItem).GetSizePixel().Width(), 16) << nItem;
    // Laid out for the small images: the list starts below the tool box.
    EXPECT_EQ(rBox.GetSizePixel(), rBox.CalcWindowSizePixel());
    EXPECT_LE(rBox.GetPosPixel().Y() + rBox.GetSizePixel().Height(),
              pDialog->indexList().GetPosPixel().Y());

    const Image aLight = rBox.GetItemImage(DbaIndexDialog::ID_INDEX_SAVE);
    rBox.SetBackground(Wallpaper(Color(COL_BLACK)));
    pDialog->StateChanged(STATE_CHANGE_CONTROLBACKGROUND);
    EXPECT_FALSE(rBox.GetItemImage(DbaIndexDialog::ID_INDEX_SAVE) == aLight);
    EXPECT_EQ(rBox.GetItemImage(DbaIndexDialog::ID_INDEX_SAVE).GetSizePixel().Width(), 16);

    const Size aDialog = pDialog->GetOutputSizePixel();
    const Size aBox = rBox.GetOutputSizePixel();
    const Point aClose = pDialog->closeButton().GetPosPixel();
    const Size aList = pDialog->indexList().GetSizePixel();
    QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_LARGE);
    for (sal_uInt16 nItem : aItems)
        EXPECT_EQ(rBox.GetItemImage(nItem).GetSizePixel().Width(), 32) << nItem;
    const long nWider = rBox.GetOutputSizePixel().Width() - aBox.Width();
    EXPECT_GT(nWider, 0);
    EXPECT_EQ(pDialog->GetOutputSizePixel().Width(), aDialog.Width() + nWider);
    EXPECT_EQ(pDialog->closeButton().GetPosPixel().X(), aClose.X() + nWider);
    EXPECT_EQ(pDialog->indexList().GetSizePixel().Width(), aList.Width() + nWider);
    QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
}
