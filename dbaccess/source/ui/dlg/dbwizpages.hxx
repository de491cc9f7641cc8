// The pages of the database creation wizard after its first: one settings page per kind of
// connection data, the login page and the last page. Each fills itself from the wizard's item
// set, writes what changed back when left, and says whether its data is complete.

#pragma once

#include <dlg/connectionhelper.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>

#include <memory>

namespace dared
{

class OTextConnectionHelper;

/** Where the wizard's pages put their rows, in page coordinates. */
namespace WizardLayout
{
constexpr long PAGE_WIDTH = 470;
constexpr long PAGE_HEIGHT = 392;
constexpr long LEFT = 12;
constexpr long FIELD_X = 190;
constexpr long FIELD_WIDTH = 260;
constexpr long HEADER_Y = 8;
constexpr long HELP_Y = 34;
constexpr long FIRST_ROW = 92;
constexpr long ROW = 30;
} // namespace WizardLayout

/** Makes a fixed text the bold heading of a page. */
void makeHeaderLabel(FixedText& rText, const rtl::OUString& rHeader);

/** The connection page with its kind's help text and a heading above the URL; none of either
    (the user-defined drivers) moves the URL up to where the help stands. */
class OWizardUrlPage : public OConnectionTabPageSetup
{
public:
    OWizardUrlPage(Window* pParent, const QfxItemSet& rSet, const rtl::OUString& rHelp,
                   const rtl::OUString& rHeader, const rtl::OUString& rLabel);

    FixedText& helpText() { return m_aHelp; }
    FixedText& headerText() { return m_aHeader; }
    /** The row under the URL's: the first free one. */
    long nextRow() const { return m_nNextRow; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;

private:
    FixedText m_aHelp;
    FixedText m_aHeader;
    rtl::OUString m_aLabel;
    long m_nNextRow;
};

/** A folder of text files: the URL page and the extension and separators of the files. */
class OTextConnectionPageSetup : public OWizardUrlPage
{
public:
    OTextConnectionPageSetup(Window* pParent, const QfxItemSet& rSet);
    ~OTextConnectionPageSetup() override;

    bool FillItemSet(QfxItemSet& rSet) override;
    bool canLeavePage() override;
    bool completeness() const override;
    OTextConnectionHelper& textSettings() { return *m_pTextHelper; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnTextSettingsChanged, void*);
    std::unique_ptr<OTextConnectionHelper> m_pTextHelper;
};

/** A generic JDBC driver: its URL after "jdbc:" and the driver class, which can be tested. */
class OJDBCConnectionPageSetup : public OWizardUrlPage
{
public:
    OJDBCConnectionPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    bool completeness() const override;
    Edit& driverClassEdit() { return m_aDriverClass; }
    PushButton& testClassButton() { return m_aTestClass; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnDriverClassModified, Edit*);
    DECL_LINK(OnTestClass, PushButton*);

    FixedText m_aDriverLabel;
    Edit m_aDriverClass;
    PushButton m_aTestClass;
};

/** A spreadsheet document: its file and whether a password is needed to read it. */
class OSpreadSheetConnectionPageSetup : public OWizardUrlPage
{
public:
    OSpreadSheetConnectionPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    CheckBox& passwordRequired() { return m_aPassword; }

protected:
    void collectValueControls(WrapperList& rList) override;

private:
    CheckBox m_aPassword;
};

/** An LDAP directory: host, port, base DN and whether the connection is secure. */
class OLDAPConnectionPageSetup : public OGenericAdministrationPage
{
public:
    OLDAPConnectionPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    bool completeness() const;
    Edit& hostEdit() { return m_aHost; }
    NumericField& portField() { return m_aPort; }
    Edit& baseDnEdit() { return m_aBaseDn; }
    CheckBox& useSslBox() { return m_aSsl; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnLdapFieldModified, void*);

    FixedText m_aHeader;
    FixedText m_aHelp;
    FixedText m_aHostLabel;
    Edit m_aHost;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    FixedText m_aDefaultPort;
    FixedText m_aBaseDnLabel;
    Edit m_aBaseDn;
    CheckBox m_aSsl;
};

/** How MySQL is reached: through ODBC, through JDBC or with its own driver, which is offered
    only where a driver takes its URLs and is then the first choice. */
class OMySQLIntroPageSetup : public OGenericAdministrationPage
{
public:
    enum Kind
    {
        Odbc = 0,
        Jdbc = 1,
        Native = 2
    };
    OMySQLIntroPageSetup(Window* pParent, const QfxItemSet& rSet, bool bNativeOffered);

    bool FillItemSet(QfxItemSet& rSet) override;
    Kind mySQLKind() const;
    /** The kind of data source the chosen way connects through. */
    static dataaccess::DATASOURCE_TYPE typeOfKind(Kind eKind);
    RadioButton& odbcButton() { return m_aOdbc; }
    RadioButton& jdbcButton() { return m_aJdbc; }
    RadioButton& nativeButton() { return m_aNative; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnKindToggled, RadioButton*);

    FixedText m_aHeader;
    FixedText m_aHelp;
    RadioButton m_aOdbc;
    RadioButton m_aJdbc;
    RadioButton m_aNative;
    FixedText m_aQuestion;
};

/** A server of a fixed kind: database, host and port, and either the JDBC driver class (MySQL
    and Oracle through JDBC) or the local socket (MySQL's own driver). */
class OGeneralSpecialJDBCConnectionPageSetup : public OGenericAdministrationPage
{
public:
    enum class Kind
    {
        MySqlJdbc,
        OracleJdbc,
        MySqlNative
    };
    OGeneralSpecialJDBCConnectionPageSetup(Window* pParent, const QfxItemSet& rSet, Kind eKind);

    bool FillItemSet(QfxItemSet& rSet) override;
    bool completeness() const;
    bool hasDriverControls() const { return m_eKind != Kind::MySqlNative; }
    Edit& databaseEdit() { return m_aDatabase; }
    Edit& hostEdit() { return m_aHost; }
    NumericField& portField() { return m_aPort; }
    Edit& socketEdit() { return m_aSocket; }
    Edit& driverClassEdit() { return m_aDriverClass; }
    PushButton& testClassButton() { return m_aTestClass; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnServerFieldModified, void*);
    DECL_LINK(OnTestClass, PushButton*);

    Kind m_eKind;
    sal_uInt16 m_nPortId;
    rtl::OUString m_aDefaultClass;
    FixedText m_aHeader;
    FixedText m_aHelp;
    FixedText m_aDatabaseLabel;
    Edit m_aDatabase;
    FixedText m_aHostLabel;
    Edit m_aHost;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    FixedText m_aDefaultPort;
    FixedText m_aSocketLabel;
    Edit m_aSocket;
    FixedText m_aDriverLabel;
    Edit m_aDriverClass;
    PushButton m_aTestClass;
};

/** The user name, whether a password is needed, and the connection test. */
class OAuthentificationPageSetup : public OGenericAdministrationPage
{
public:
    OAuthentificationPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    Edit& userEdit() { return m_aUser; }
    CheckBox& passwordRequired() { return m_aPassword; }
    PushButton& testButton() { return m_aTest; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    FixedText m_aHeader;
    FixedText m_aHelp;
    FixedText m_aUserLabel;
    Edit m_aUser;
    CheckBox m_aPassword;
    PushButton m_aTest;
};

/** The last page: register the document or not, open it, start the table wizard, and the
    name the document is saved under. */
class OFinalDBPageSetup : public OGenericAdministrationPage
{
public:
    OFinalDBPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    bool isRegistrationWanted() const;
    bool isOpenWanted() const;
    bool isTableWizardWanted() const;
    void enableTableWizardOption(bool bEnable);

    RadioButton& registerButton() { return m_aRegister; }
    RadioButton& noRegisterButton() { return m_aNoRegister; }
    CheckBox& openBox() { return m_aOpen; }
    CheckBox& tableWizardBox() { return m_aTableWizard; }
    Edit& documentLocation() { return m_aLocation; }
    PushButton& browseButton() { return m_aBrowse; }
    /** Whether the location shown is the file chosen in the file picker, which asked before
        an existing file is replaced. */
    bool isLocationPicked() const { return m_aLocation.GetText() == m_aPicked; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnOpenToggled, CheckBox*);
    // The office's file picker, as a save dialog of database documents, for the location.
    DECL_LINK(OnBrowse, PushButton*);

    FixedText m_aHeader;
    FixedText m_aRegisterQuestion;
    RadioButton m_aRegister;
    RadioButton m_aNoRegister;
    FixedText m_aAfterSaving;
    CheckBox m_aOpen;
    CheckBox m_aTableWizard;
    FixedText m_aLocationLabel;
    Edit m_aLocation;
    PushButton m_aBrowse;
    FixedText m_aFinishHint;
    rtl::OUString m_aPicked; // the path the file picker gave last
    // Whether the kind's database can be given tables by the table wizard.
    bool m_bTableWizardPossible = true;
};

} // namespace dared
