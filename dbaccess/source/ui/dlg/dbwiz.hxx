// The database creation wizard: a new database, or a connection to an existing one of a kind
// of data source, stored as a new database document, registered and opened on request.

#pragma once

#include <dlg/dbadmin.hxx>

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <vector>

namespace dataaccess
{
class ODataSource;
}

namespace dared
{

class OConnectionTabPageSetup;

class ODbTypeWizDialogSetup : public Dialog, public IItemSetHelper
{
public:
    /** The steps, in the order the wizard walks them; a kind without a login skips Login. */
    enum Step
    {
        Start,
        Connection,
        Login,
        Final
    };
    /** The kinds of existing database the wizard connects to, in the order its list shows. */
    static const std::vector<dataaccess::DATASOURCE_TYPE>& offeredTypes();

    ODbTypeWizDialogSetup(Window* pParent,
                          const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                          dataaccess::ODatabaseContext* pContext,
                          const rtl::OUString& rDefaultFolderUrl);
    ~ODbTypeWizDialogSetup() override;

    const QfxItemSet* outputSet() const override { return m_aItems.pSet; }
    QfxItemSet* writableOutputSet() override { return m_aItems.pSet; }

    Step currentStep() const { return m_eStep; }
    bool canAdvance() const;
    void next();
    void back();
    /** Stores the document; false (the wizard stays open, an error shown) when that failed. */
    bool finish();

    /** The kind the settings describe: the embedded database or dBASE for a new one. */
    dataaccess::DATASOURCE_TYPE chosenType() const;
    /** What the wizard stored: the document's URL, empty before. */
    const rtl::OUString& documentUrl() const { return m_aDocumentUrl; }
    bool openAfterCreation() const { return m_aOpen.IsChecked(); }
    /** The name the document was registered under, empty when it was not. */
    const rtl::OUString& registeredName() const { return m_aRegisteredName; }
    /** The kind of a new database: the embedded one when a driver serves it, else dBASE. */
    dataaccess::DATASOURCE_TYPE newDatabaseType() const;

    // The controls, as a person works them.
    RadioButton& createNew() { return m_aCreateNew; }
    RadioButton& connectExisting() { return m_aConnect; }
    ListBox& typeList() { return m_aTypes; }
    /** The field of a file, folder or ODBC name: what follows the kind's prefix. */
    Edit& locationOfData();
    PushButton& browseButton();
    Edit& hostEdit() { return m_aHost; }
    NumericField& portField() { return m_aPort; }
    Edit& databaseEdit() { return m_aDatabase; }
    Edit& baseDnEdit() { return m_aBaseDn; }
    CheckBox& useSslBox() { return m_aUseSsl; }
    Edit& driverClassEdit() { return m_aDriverClass; }
    PushButton& testClassButton() { return m_aTestClass; }
    Edit& userEdit() { return m_aUser; }
    CheckBox& passwordRequired() { return m_aPasswordRequired; }
    PushButton& testButton() { return m_aTest; }
    CheckBox& registerBox() { return m_aRegister; }
    CheckBox& openBox() { return m_aOpen; }
    Edit& documentLocation() { return m_aLocation; }
    PushButton& nextButton() { return m_aNext; }
    PushButton& backButton() { return m_aBack; }
    PushButton& finishButton() { return m_aFinish; }

private:
    DECL_LINK(OnNext, PushButton*);
    DECL_LINK(OnBack, PushButton*);
    DECL_LINK(OnFinish, PushButton*);
    DECL_LINK(OnChanged, void*);
    DECL_LINK(OnTest, PushButton*);
    DECL_LINK(OnTestClass, PushButton*);

    void layoutControls();
    void showStep(Step eStep);
    void updateButtons();
    /** The set's URL and login from the controls of the steps passed. */
    void collectSettings();
    bool needsLogin() const;
    /** A typed file must be there; a missing folder is made or taken as the user answers;
        false keeps the wizard on the step. */
    bool acceptTypedPath();
    /** The page of the file, folder or ODBC name shows the kind's prefix and label. */
    void preparePathPage(dataaccess::DATASOURCE_TYPE eType);
    bool storeDocument(const rtl::OUString& rUrl);
    void registerDocument(const rtl::OUString& rUrl);
    void reportFailure(const rtl::OUString& rWhat);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<orv::XComponentContext> m_xContext;
    dataaccess::ODatabaseContext* m_pContext;
    dataaccess::ODsnTypeCollection m_aTypeCollection;
    AdminItemSet m_aItems;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
    Step m_eStep = Start;
    rtl::OUString m_aDocumentUrl;
    rtl::OUString m_aRegisteredName;
    // The kind whose default port the port field was given.
    dataaccess::DATASOURCE_TYPE m_ePortType = dataaccess::DST_MYSQL_JDBC;

    FixedText m_aHeading;
    RadioButton m_aCreateNew;
    RadioButton m_aConnect;
    ListBox m_aTypes;
    FixedText m_aHostLabel;
    Edit m_aHost;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    FixedText m_aDatabaseLabel;
    Edit m_aDatabase;
    FixedText m_aBaseDnLabel;
    Edit m_aBaseDn;
    CheckBox m_aUseSsl;
    FixedText m_aDriverClassLabel;
    Edit m_aDriverClass;
    PushButton m_aTestClass;
    FixedText m_aUserLabel;
    Edit m_aUser;
    CheckBox m_aPasswordRequired;
    PushButton m_aTest;
    CheckBox m_aRegister;
    CheckBox m_aOpen;
    FixedText m_aLocationLabel;
    Edit m_aLocation;
    PushButton m_aBack;
    PushButton m_aNext;
    PushButton m_aFinish;
    CancelButton m_aCancel;
    std::unique_ptr<OConnectionTabPageSetup> m_pPathPage;
    // The kind the path page was last prepared for.
    dataaccess::DATASOURCE_TYPE m_ePathType = dataaccess::DST_UNKNOWN;
};

} // namespace dared
