// The database creation wizard: a new database, or a connection to an existing one of a kind
// of data source, stored as a new database document, registered and opened on request.

#pragma once

#include <control/opendoccontrols.hxx>
#include <dlg/adminpages.hxx>

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <memory>
#include <vector>

namespace dataaccess
{
class ODataSource;
}

namespace dared
{

class OGenericAdministrationPage;
class OWizardUrlPage;
class OLDAPConnectionPageSetup;
class OMySQLIntroPageSetup;
class OGeneralSpecialJDBCConnectionPageSetup;
class OJDBCConnectionPageSetup;
class OSpreadSheetConnectionPageSetup;
class OAuthentificationPageSetup;
class OFinalDBPageSetup;

class ODbTypeWizDialogSetup : public Dialog, public IItemSetHelper, public IDatabaseSettingsDialog
{
public:
    /** The kinds of step, as a person tells them apart; a kind without a login skips Login. */
    enum Step
    {
        Start,
        Connection,
        Login,
        Final
    };
    /** The wizard's states, one page each. */
    enum State : sal_Int16
    {
        TypeSelection = 0,
        DbaseFolder = 1,
        TextFolder = 2,
        AccessFile = 3,
        LdapServer = 4,
        AdabasDatabase = 5,
        MySqlIntro = 6,
        MySqlJdbcServer = 7,
        MySqlOdbcSource = 8,
        OracleJdbcServer = 9,
        JdbcUrl = 10,
        AdoUrl = 11,
        OdbcSource = 12,
        SpreadsheetFile = 13,
        Authentication = 14,
        FinalPage = 16,
        UserDriverUrl = 17,
        MySqlNativeServer = 18
    };
    /** The kinds of existing database the wizard connects to, in the order its list shows:
        the user-defined drivers before the spreadsheet and the LDAP address book. MySQL is one
        entry, the way to it chosen on a page of its own; Adabas D and ADO are offered only
        where a driver takes their URLs, as are the desktop's address books, given in
        rAddressBooks. */
    static std::vector<dataaccess::DATASOURCE_TYPE>
    offeredTypes(bool bAdabas = false, bool bAdo = false,
                 const std::vector<dataaccess::DATASOURCE_TYPE>& rAddressBooks = {});
    /** The states the wizard walks for a kind, the login dropped for a kind without one; the
        first state alone for a kind it cannot connect to. */
    static std::vector<sal_Int16> pathOf(dataaccess::DATASOURCE_TYPE eType);
    /** The roadmap's name of a state; empty for none. */
    static rtl::OUString stateDisplayName(sal_Int16 nState);

    ODbTypeWizDialogSetup(Window* pParent,
                          const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                          dataaccess::ODatabaseContext* pContext,
                          const rtl::OUString& rDefaultFolderUrl);
    ~ODbTypeWizDialogSetup() override;

    const QfxItemSet* outputSet() const override { return m_aItems.pSet; }
    QfxItemSet* writableOutputSet() override { return m_aItems.pSet; }
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> serviceFactory() const override
    {
        return m_xORB;
    }
    std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> openConnection() override;
    orv::Reference<com::tav::quor::qdbc::XDriver> driver() override;
    dataaccess::DATASOURCE_TYPE dataSourceType(const QfxItemSet& rSet) const override;
    void forgetPassword() override;
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& /*rTitle*/) override {}
    void enableConfirm(bool /*bEnable*/) override {}

    /** The kinds this wizard's list shows, in its order. */
    const std::vector<dataaccess::DATASOURCE_TYPE>& offered() const { return m_aOffered; }
    /** The page that chooses how MySQL is reached, made when first wanted. */
    OMySQLIntroPageSetup& mySqlIntroPage();

    Step currentStep() const;
    sal_Int16 currentState() const { return m_nState; }
    const std::vector<sal_Int16>& activePath() const { return m_aPath; }
    /** The page of the current state; none on the first. */
    OGenericAdministrationPage* currentPage() const;
    bool canAdvance() const;
    void next();
    void back();
    /** To a state of the path, as a click on the roadmap goes: back at once, forward through
        each page on the way, which may keep the wizard where it is. */
    void travelTo(sal_Int16 nState);
    /** Stores the document; false (the wizard stays open, an error shown) when that failed. */
    bool finish();

    /** The kind the settings describe: the embedded database or dBASE for a new one; for
        MySQL the way chosen to reach it. */
    dataaccess::DATASOURCE_TYPE chosenType() const;
    /** What the wizard stored: the document's URL, empty before. */
    const rtl::OUString& documentUrl() const { return m_aDocumentUrl; }
    bool openAfterCreation() const;
    /** Whether the table wizard is to follow: the last page's box, checked and enabled. */
    bool startTableWizard() const;
    /** The name the document was registered under, empty when it was not. */
    const rtl::OUString& registeredName() const { return m_aRegisteredName; }
    /** The kind of a new database: the embedded one when a driver serves it, else dBASE. */
    dataaccess::DATASOURCE_TYPE newDatabaseType() const;

    // The controls, as a person works them: those of the page shown, or of the page a kind
    // of control is on.
    RadioButton& createNew() { return m_aCreateNew; }
    RadioButton& connectExisting() { return m_aConnect; }
    RadioButton& openExisting() { return m_aOpenExisting; }
    ListBox& typeList() { return m_aTypes; }
    OpenDocumentListBox& recentDocuments() { return m_aRecent; }
    PushButton& openButton() { return m_aOpenButton; }
    /** The document to open: the one chosen through the open button, else the recent one
        selected; empty when none. */
    rtl::OUString chosenDocument() const;
    /** The existing document chosen to open when the wizard ended (as cancelled: no new
        document is made); empty when none. */
    const rtl::OUString& documentToOpen() const { return m_aDocumentToOpen; }
    /** Opens the document in a frame of the desktop's choice once the current event is
        handled (the office is not ended before), as a caller does with documentToOpen. */
    static void
    loadDocumentLater(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                      const rtl::OUString& rUrl);
    /** The field of a file, folder or ODBC name: what follows the kind's prefix. */
    Edit& locationOfData();
    PushButton& browseButton();
    Edit& hostEdit();
    NumericField& portField();
    Edit& databaseEdit();
    Edit& baseDnEdit();
    CheckBox& useSslBox();
    Edit& driverClassEdit();
    PushButton& testClassButton();
    Edit& userEdit();
    CheckBox& passwordRequired();
    PushButton& testButton();
    RadioButton& registerBox();
    CheckBox& openBox();
    CheckBox& tableWizardBox();
    Edit& documentLocation();
    PushButton& nextButton() { return m_aNext; }
    PushButton& backButton() { return m_aBack; }
    PushButton& finishButton() { return m_aFinish; }
    /** The roadmap's entries, the current one first in bold. */
    const std::vector<std::unique_ptr<FixedText>>& roadmap() const { return m_aRoadmap; }

private:
    DECL_LINK(OnNext, PushButton*);
    DECL_LINK(OnBack, PushButton*);
    DECL_LINK(OnFinish, PushButton*);
    DECL_LINK(OnChanged, void*);
    DECL_LINK(OnRoadmapClicked, FixedText*);
    DECL_LINK(OnOpenClicked, PushButton*);

    void layoutControls();
    /** The path of the start choice and the chosen kind. */
    void activateTypePath();
    /** The MySQL kind of the way chosen, the first choice before its page is made. */
    dataaccess::DATASOURCE_TYPE applyMySQLKind(dataaccess::DATASOURCE_TYPE eType) const;
    /** The controls of each start choice enabled while it is chosen. */
    void enableStartChoices();
    void enterState(sal_Int16 nState);
    /** The page's settings into the output set; false when the page keeps the user there. */
    bool leaveState(bool bCheck);
    void updateButtons();
    void updateRoadmap();
    /** The page of a state, made the first time it is wanted. */
    OGenericAdministrationPage& pageOf(sal_Int16 nState);
    template <class Page> Page& pageAs(sal_Int16 nState)
    {
        return static_cast<Page&>(pageOf(nState));
    }
    /** The page of the kind that has the control: the current one when it is of that kind. */
    OGeneralSpecialJDBCConnectionPageSetup& serverPage();
    OWizardUrlPage& urlPage();
    bool storeDocument(const rtl::OUString& rUrl);
    void registerDocument(const rtl::OUString& rUrl);
    void reportFailure(const rtl::OUString& rWhat);
    /** Ends the wizard as cancelled, the chosen document to be opened by the caller. */
    void openChosenDocument();

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<orv::XComponentContext> m_xContext;
    dataaccess::ODatabaseContext* m_pContext;
    dataaccess::ODsnTypeCollection m_aTypeCollection;
    AdminItemSet m_aItems;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
    sal_Int16 m_nState = TypeSelection;
    std::vector<sal_Int16> m_aPath;
    std::vector<dataaccess::DATASOURCE_TYPE> m_aOffered;
    // whether a driver takes the URLs of MySQL's own driver
    bool m_bNativeMySql = false;
    // The kind the output set was last prepared for on leaving the first page.
    dataaccess::DATASOURCE_TYPE m_ePreviousType = dataaccess::DST_UNKNOWN;
    rtl::OUString m_aDocumentUrl;
    rtl::OUString m_aRegisteredName;
    rtl::OUString m_aDefaultLocation;

    FixedText m_aHeading;
    RadioButton m_aCreateNew;
    RadioButton m_aConnect;
    // made before the list that stands between it and the other two: one group of choices
    RadioButton m_aOpenExisting;
    ListBox m_aTypes;
    FixedText m_aRecentLabel;
    OpenDocumentListBox m_aRecent;
    OpenDocumentButton m_aOpenButton;
    rtl::OUString m_aBrowsedDocument;
    rtl::OUString m_aDocumentToOpen;
    FixedLine m_aButtonLine;
    PushButton m_aBack;
    PushButton m_aNext;
    PushButton m_aFinish;
    CancelButton m_aCancel;
    // What passwordRequired() gives on the path of a kind that asks for no password: a box
    // that is never shown.
    CheckBox m_aNoPasswordBox;
    std::vector<std::unique_ptr<FixedText>> m_aRoadmap;
    std::map<sal_Int16, std::unique_ptr<OGenericAdministrationPage>> m_aPages;
};

} // namespace dared
