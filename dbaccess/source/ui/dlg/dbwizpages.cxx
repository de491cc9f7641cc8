// The database wizard's pages after the first: what each shows, fills from the wizard's item
// set, writes back when left and counts as complete.
#include <dlg/dbwizpages.hxx>

#include <dlg/textconnection.hxx>
#include <misc/dbuitools.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/ExtendedFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/TemplateDescription.hxx>
#include <com/tav/quor/ui/dialogs/XFilePicker2.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerControlAccess.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/exception.hxx>
#include <guikit/font.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace wizlayout = WizardLayout;

namespace
{

// Labels run from the left margin to 6 pixels before the column of the fields, so a label stays
// clear of its field however the layout constants are changed.
constexpr long WP_LABEL_WIDTH = wizlayout::FIELD_X - wizlayout::LEFT - 6;
constexpr long WP_HELP_HEIGHT = 52;
constexpr long WP_TEST_CLASS_WIDTH = 90;
constexpr long WP_BROWSE_WIDTH = 70;
constexpr char16_t WP_FILE_PICKER_SERVICE[] = u"com.tav.quor.ui.dialogs.FilePicker";

// The item under nId as the class asked for, or null when the cast does not fit. The three readers
// below turn that null into an empty text, 0 or false, so the pages can load a set without testing
// each item themselves.
template <class Item> const Item* wizardItemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<Item>(&rSet.Get(nId, true));
}

OUString wizardTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = wizardItemOf<QfxStringItem>(rSet, nId);
    return p ? p->GetValue() : OUString();
}

// Gives 0 for an item that is not there as a number. The port fields accept 1 to 65535 only, so 0
// is no port a page could have written itself.
sal_Int32 wizardNumberOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = wizardItemOf<QfxInt32Item>(rSet, nId);
    return p ? p->GetValue() : 0;
}

bool wizardFlagOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = wizardItemOf<QfxBoolItem>(rSet, nId);
    return p && p->GetValue();
}

// Places the window and shows it as well. A control that is to stay hidden must therefore be
// hidden after this call, or never be passed to it.
void wpPut(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

/** A label and its field in the row at nY. */
void wpRow(FixedText& rLabel, const OUString& rText, Window& rField, long nY,
           long nWidth = wizlayout::FIELD_WIDTH)
{
    rLabel.SetText(rText);
    // The label is 18 high and starts 2 below the field's top; with the field 22 high that leaves
    // 2 above and 2 below, so both stand on one line.
    wpPut(rLabel, wizlayout::LEFT, nY + 2, WP_LABEL_WIDTH, 18);
    wpPut(rField, wizlayout::FIELD_X, nY, nWidth, 22);
}

void wpHelp(FixedText& rHelp, const OUString& rText)
{
    rHelp.SetText(rText);
    wpPut(rHelp, wizlayout::LEFT, wizlayout::HELP_Y, wizlayout::PAGE_WIDTH - 2 * wizlayout::LEFT,
          WP_HELP_HEIGHT);
}

/** A class name never holds blanks, and a typed one often ends in one. */
void wpPutClassIfChanged(QfxItemSet& rSet, const Edit& rEdit, bool& rChanged)
{
    // The comparison is with the saved value and takes the text as typed, blanks included; only
    // what goes into the set is trimmed, so "a.B " is stored as "a.B". An unchanged field leaves
    // rChanged as it came in: the callers gather the result of several fields in the one flag, and
    // it must not be set back to false here.
    if (!rEdit.IsValueChangedFromSaved())
        return;
    rSet.Put(QfxStringItem(AdminItem::JavaDriverClass, rEdit.GetText().trim()));
    rChanged = true;
}

// The range of TCP port numbers, without 0, which no server can be reached on.
void wpPortField(NumericField& rPort)
{
    rPort.SetMin(1);
    rPort.SetMax(65535);
}

} // namespace

void makeHeaderLabel(FixedText& rText, const OUString& rHeader)
{
    // Works on a copy of the label's own font, so that face and size stay and only the weight
    // changes.
    Font aBold(rText.GetFont());
    aBold.SetWeight(WEIGHT_BOLD);
    rText.SetControlFont(aBold);
    rText.SetFont(aBold);
    rText.SetText(rHeader);
    wpPut(rText, wizlayout::LEFT, wizlayout::HEADER_Y, wizlayout::PAGE_WIDTH - 2 * wizlayout::LEFT,
          20);
}

// ---- the URL page -----------------------------------------------------------------------------

OWizardUrlPage::OWizardUrlPage(Window* pParent, const QfxItemSet& rSet, const OUString& rHelp,
                               const OUString& rHeader, const OUString& rLabel)
    : OConnectionTabPageSetup(pParent, rSet), m_aHelp(this), m_aHeader(this), m_aLabel(rLabel)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    if (rHelp.isEmpty())
        m_aHelp.Hide();
    else
        wpHelp(m_aHelp, rHelp);
    if (!rHeader.isEmpty())
        makeHeaderLabel(m_aHeader, rHeader);
    else
        m_aHeader.Hide();
    // without a help text the URL takes its place
    const long nY = rHelp.isEmpty() ? wizlayout::HELP_Y : wizlayout::FIRST_ROW;
    // The field gives up 80 of the full width to the button, which is 74 wide and ends where a
    // full-width field would end; 6 remain between them. Changing one of these numbers means
    // changing the others.
    wpRow(m_aFT_Connection, rLabel, m_aConnectionURL, nY, wizlayout::FIELD_WIDTH - 80);
    wpPut(m_aPB_Connection, wizlayout::FIELD_X + wizlayout::FIELD_WIDTH - 74, nY - 1, 74, 24);
    // Where the derived pages put their first control of their own, read through nextRow(). It is
    // counted from the URL's row, so it moves up along with that row on a page without a help
    // text.
    m_nNextRow = nY + wizlayout::ROW + 4;
    // its field for the part after the prefix is there from the start
    m_aConnectionURL.SetText(OUString());
}

void OWizardUrlPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    // The base comes first, so the label chosen below is the one that stays, whatever the base
    // does with it. Both branches set a label: after a user-defined driver was shown, another kind
    // gets back the text the page was made with. The test for a user-defined driver takes the ten
    // kinds to be consecutive in the enumeration, and without a type collection the page's own
    // label is used for them too.
    OConnectionTabPageSetup::initControlsFromSet(rSet, bSaveValue);
    // a user-defined driver is labelled with its own name
    if (m_eType >= dataaccess::DST_USERDEFINE1 && m_eType <= dataaccess::DST_USERDEFINE10 &&
        m_pCollection)
        m_aFT_Connection.SetText(m_pCollection->getTypeDisplayName(m_eType));
    else
        m_aFT_Connection.SetText(m_aLabel);
}

// ---- text files -------------------------------------------------------------------------------

OTextConnectionPageSetup::OTextConnectionPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OWizardUrlPage(pParent, rSet,
                     OUString(u"Select the folder where the CSV (Comma Separated Values) text "
                              u"files are stored. The database shows each file as a table."),
                     OUString(u"Set up a connection to text files"),
                     OUString(u"~Path to text files"))
{
    // The helper puts its controls straight onto this page, below the URL's row. Only the file
    // extension and the separators are asked for here. The row it starts at is known because the
    // base's constructor has already run.
    m_pTextHelper = std::make_unique<OTextConnectionHelper>(
        this, TextSection::Extension | TextSection::Separators, nextRow());
    m_pTextHelper->setModifiedLink(LINK(this, OTextConnectionPageSetup, OnTextSettingsChanged));
}

OTextConnectionPageSetup::~OTextConnectionPageSetup() = default;

// A folder alone is not enough: without an extension there is no telling which of its files are
// the tables. The separators are not looked at here but in canLeavePage().
bool OTextConnectionPageSetup::completeness() const
{
    return OWizardUrlPage::completeness() && !m_pTextHelper->currentExtension().isEmpty();
}

void OTextConnectionPageSetup::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    OWizardUrlPage::initControlsFromSet(rSet, bSaveValue);
    // The helper is filled from the same set as the URL and told whether the selection is valid,
    // since its controls are not among those the base class knows of.
    m_pTextHelper->fillFromSet(rSet, bValid);
    // Worked out last, as it reads the extension that the helper has been given only now; before
    // that line it would be judged by what the page showed earlier.
    m_bPageComplete = completeness();
}

bool OTextConnectionPageSetup::FillItemSet(QfxItemSet& rSet)
{
    // The base's answer is handed to the helper, whose own answer then stands for the whole page.
    // Calling the helper with false instead would lose the news of a changed URL.
    const bool bChanged = OWizardUrlPage::FillItemSet(rSet);
    return m_pTextHelper->putChangedItems(rSet, bChanged);
}

// The helper is asked first, and when it refuses, the check of the URL is not run at all, so the
// user is held back for one reason at a time.
bool OTextConnectionPageSetup::canLeavePage()
{
    return m_pTextHelper->validateSettings() && OWizardUrlPage::canLeavePage();
}

void OTextConnectionPageSetup::collectValueControls(WrapperList& rList)
{
    OWizardUrlPage::collectValueControls(rList);
    // The helper's controls do not go into the list; it saves their values itself, here. Calling
    // this method is therefore more than a question: the text settings count as saved afterwards,
    // even if the caller wanted nothing but the list.
    m_pTextHelper->saveValues();
}

void OTextConnectionPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    OWizardUrlPage::collectDisableOnlyControls(rList);
}

IMPL_LINK(OTextConnectionPageSetup, OnTextSettingsChanged, void*, /*pUnused*/)
{
    // The flag is brought up to date before anyone is told, so that whoever hears of the change
    // and asks about the page finds the new state.
    m_bPageComplete = completeness();
    notifyModified();
    return 0;
}

// ---- generic JDBC -----------------------------------------------------------------------------

OJDBCConnectionPageSetup::OJDBCConnectionPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OWizardUrlPage(pParent, rSet,
                     OUString(u"Enter the URL the JDBC driver takes for the database, and the "
                              u"driver's class. The class is looked up on the class path of the "
                              u"office's Java machine."),
                     OUString(u"Set up a connection to a JDBC database"),
                     OUString(u"~Datasource URL")),
      m_aDriverLabel(this), m_aDriverClass(this), m_aTestClass(this)
{
    // Driver class and test button share the row below the URL: the field is 94 narrower than a
    // full one, 90 for the button and 4 for the gap. The button starts 1 higher, as it is 24 high
    // and the field 22.
    wpRow(m_aDriverLabel, OUString(u"~JDBC driver class"), m_aDriverClass, nextRow(),
          wizlayout::FIELD_WIDTH - WP_TEST_CLASS_WIDTH - 4);
    m_aDriverClass.SetModifyHdl(LINK(this, OJDBCConnectionPageSetup, OnDriverClassModified));
    m_aTestClass.SetText(OUString(u"Test ~Class"));
    wpPut(m_aTestClass, wizlayout::FIELD_X + wizlayout::FIELD_WIDTH - WP_TEST_CLASS_WIDTH,
          nextRow() - 1, WP_TEST_CLASS_WIDTH, 24);
    m_aTestClass.SetClickHdl(LINK(this, OJDBCConnectionPageSetup, OnTestClass));
    // There is nothing to test while the field is empty; loading the page and each change of the
    // field decide anew.
    m_aTestClass.Enable(false);
}

// The class is trimmed for the test just as it is when stored, so a field with nothing but blanks
// leaves the page incomplete instead of storing an empty class.
bool OJDBCConnectionPageSetup::completeness() const
{
    return OWizardUrlPage::completeness() && !m_aDriverClass.GetText().trim().isEmpty();
}

void OJDBCConnectionPageSetup::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        // The class is put into its field before the base class runs below. The field is one of
        // the value controls, so its text has to be there when the values are saved; otherwise the
        // class just loaded would pass for a change made by the user.
        m_aDriverClass.SetText(wizardTextOf(rSet, AdminItem::JavaDriverClass));
        m_aDriverClass.ClearModifyFlag();
    }
    // Done whether the selection was valid or not: the button goes by what the field holds now,
    // which may be text left from before.
    m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    OWizardUrlPage::initControlsFromSet(rSet, bSaveValue);
    m_bPageComplete = completeness();
}

bool OJDBCConnectionPageSetup::FillItemSet(QfxItemSet& rSet)
{
    // The URL's result starts the flag and the class can only add to it: a page where just one of
    // the two was changed still reports a change.
    bool bChanged = OWizardUrlPage::FillItemSet(rSet);
    wpPutClassIfChanged(rSet, m_aDriverClass, bChanged);
    return bChanged;
}

void OJDBCConnectionPageSetup::collectValueControls(WrapperList& rList)
{
    OWizardUrlPage::collectValueControls(rList);
    rList.push_back(valueWrapper(&m_aDriverClass));
}

void OJDBCConnectionPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    OWizardUrlPage::collectDisableOnlyControls(rList);
    rList.push_back(disableWrapper(&m_aDriverLabel));
}

IMPL_LINK(OJDBCConnectionPageSetup, OnDriverClassModified, Edit*, /*pEdit*/)
{
    m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    m_bPageComplete = completeness();
    notifyModified();
    return 0;
}

IMPL_LINK(OJDBCConnectionPageSetup, OnTestClass, PushButton*, /*pButton*/)
{
    // The wizard's service factory is preferred, and the page's own serves where no dialog has
    // been set. The class is trimmed as in FillItemSet(), so what is tested is the same name that
    // would be stored.
    const auto xORB = m_pSettingsDialog ? m_pSettingsDialog->serviceFactory() : m_xORB;
    showDriverClassResult(this, javaDriverClassExists(xORB, m_aDriverClass.GetText().trim()));
    return 0;
}

// ---- spreadsheets -----------------------------------------------------------------------------

OSpreadSheetConnectionPageSetup::OSpreadSheetConnectionPageSetup(Window* pParent,
                                                                 const QfxItemSet& rSet)
    : OWizardUrlPage(pParent, rSet,
                     OUString(u"Select the spreadsheet document whose sheets are to be the "
                              u"tables of the database."),
                     OUString(u"Set up a connection to a spreadsheet"),
                     OUString(u"~Location and file name")),
      m_aPassword(this)
{
    m_aPassword.SetText(OUString(u"Pass~word required"));
    // The box stands in the row below the location, on the page itself. It is written to the same
    // item as the box on the login page, IsPasswordRequired, so the two mean the same setting.
    wpPut(m_aPassword, wizlayout::FIELD_X, nextRow(), wizlayout::FIELD_WIDTH, 20);
    m_aPassword.SetToggleHdl(modifiedLink());
}

bool OSpreadSheetConnectionPageSetup::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = OWizardUrlPage::FillItemSet(rSet);
    // Written only when the box differs from its saved state, which needs the box in the list of
    // value controls below; taken out there, it would have no saved state to be compared with.
    putBoolIfChanged(rSet, &m_aPassword, AdminItem::IsPasswordRequired, bChanged);
    return bChanged;
}

void OSpreadSheetConnectionPageSetup::collectValueControls(WrapperList& rList)
{
    OWizardUrlPage::collectValueControls(rList);
    rList.push_back(valueWrapper(&m_aPassword));
}

// ---- LDAP -------------------------------------------------------------------------------------

OLDAPConnectionPageSetup::OLDAPConnectionPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OGenericAdministrationPage(pParent, rSet), m_aHeader(this), m_aHelp(this), m_aHostLabel(this),
      m_aHost(this), m_aPortLabel(this), m_aPort(this), m_aDefaultPort(this), m_aBaseDnLabel(this),
      m_aBaseDn(this), m_aSsl(this)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    makeHeaderLabel(m_aHeader, OUString(u"Set up a connection to an LDAP directory"));
    wpHelp(m_aHelp, OUString(u"Enter the server of the address book, the port it listens on and "
                             u"the base DN where the search for entries starts."));
    wpRow(m_aHostLabel, OUString(u"~Server"), m_aHost, wizlayout::FIRST_ROW);
    wpRow(m_aPortLabel, OUString(u"~Port number"), m_aPort, wizlayout::FIRST_ROW + wizlayout::ROW,
          90);
    wpPortField(m_aPort);
    // The port usual for LDAP is filled in at the start, and the text beside the field repeats it,
    // so the number can be found again after the field was changed. Both have to be changed
    // together.
    m_aPort.SetValue(389);
    m_aDefaultPort.SetText(OUString(u"Default: 389"));
    wpPut(m_aDefaultPort, wizlayout::FIELD_X + 100, wizlayout::FIRST_ROW + wizlayout::ROW + 2,
          wizlayout::FIELD_WIDTH - 100, 18);
    wpRow(m_aBaseDnLabel, OUString(u"~Base DN"), m_aBaseDn,
          wizlayout::FIRST_ROW + 2 * wizlayout::ROW);
    m_aSsl.SetText(OUString(u"Use ~secure connection (SSL)"));
    wpPut(m_aSsl, wizlayout::FIELD_X, wizlayout::FIRST_ROW + 3 * wizlayout::ROW,
          wizlayout::FIELD_WIDTH, 20);
    const Link aModified = LINK(this, OLDAPConnectionPageSetup, OnLdapFieldModified);
    // The list needs elements of one type, and a NumericField pointer beside Edit pointers would
    // leave it undecided: hence the cast of the port's field to its base class.
    for (Edit* p : {&m_aHost, &m_aBaseDn, static_cast<Edit*>(&m_aPort)})
        p->SetModifyHdl(aModified);
    m_aSsl.SetToggleHdl(aModified);
}

// All of server, base DN and port are needed. The port is judged by its text and not its value,
// because a numeric field can be emptied by the user. The SSL box has no part in this, as both of
// its states are valid answers.
bool OLDAPConnectionPageSetup::completeness() const
{
    return !m_aHost.GetText().isEmpty() && !m_aBaseDn.GetText().isEmpty() &&
           !m_aPort.GetText().isEmpty();
}

void OLDAPConnectionPageSetup::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        m_aBaseDn.SetText(wizardTextOf(rSet, AdminItem::BaseDN));
        m_aPort.SetValue(wizardNumberOf(rSet, AdminItem::LdapPort));
    }
    // Comes after the fields are filled, so that the values saved are those loaded from the set
    // and FillItemSet() later writes only what the user changed.
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
    notifyModified();
}

bool OLDAPConnectionPageSetup::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = false;
    putStringIfChanged(rSet, &m_aBaseDn, AdminItem::BaseDN, bChanged);
    putInt32IfChanged(rSet, &m_aPort, AdminItem::LdapPort, bChanged);
    // The server has no item of its own here: it is written as the connection URL, the prefix for
    // LDAP followed by the text of the field. With the prefix given as the fallback, a server
    // "dirhost" becomes "qdbc:address:ldap:dirhost". Port, base DN and SSL stay out of the URL and
    // go into items of their own.
    if (m_aHost.IsValueChangedFromSaved())
    {
        // The prefix is asked of the type collection that travels in the set; the fixed text
        // serves only when the set has no such item or the item holds no collection.
        const auto* pTypes = wizardItemOf<VovTypeCollectionItem>(rSet, AdminItem::TypeCollection);
        const OUString aPrefix =
            pTypes && pTypes->getCollection()
                ? pTypes->getCollection()->getDatasourcePrefix(dataaccess::DST_LDAP)
                : OUString(u"qdbc:address:ldap:");
        rSet.Put(QfxStringItem(AdminItem::ConnectionUrl, aPrefix + m_aHost.GetText()));
        bChanged = true;
    }
    putBoolIfChanged(rSet, &m_aSsl, AdminItem::UseSSL, bChanged);
    return bChanged;
}

void OLDAPConnectionPageSetup::collectValueControls(WrapperList& rList)
{
    rList.push_back(valueWrapper(&m_aHost));
    rList.push_back(valueWrapper(&m_aBaseDn));
    rList.push_back(valueWrapper(&m_aPort));
    rList.push_back(valueWrapper(&m_aSsl));
}

// The labels are only enabled and disabled with the page and have no value to keep, so they are
// listed apart from the fields.
void OLDAPConnectionPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    for (FixedText* p : {&m_aHelp, &m_aHostLabel, &m_aBaseDnLabel, &m_aPortLabel, &m_aDefaultPort})
        rList.push_back(disableWrapper(p));
}

IMPL_LINK(OLDAPConnectionPageSetup, OnLdapFieldModified, void*, /*pUnused*/)
{
    notifyModified();
    return 0;
}

// ---- how MySQL is reached ----------------------------------------------------------------------

OMySQLIntroPageSetup::OMySQLIntroPageSetup(Window* pParent, const QfxItemSet& rSet,
                                           bool bNativeOffered)
    : OGenericAdministrationPage(pParent, rSet), m_aHeader(this), m_aHelp(this), m_aOdbc(this),
      m_aJdbc(this), m_aNative(this), m_aQuestion(this)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    makeHeaderLabel(m_aHeader, OUString(u"Set up a connection to a MySQL database"));
    wpHelp(m_aHelp, OUString(u"MySQL is reached through an ODBC data source, through a JDBC "
                             u"driver or with its own driver. Ask your system administrator "
                             u"which of them is set up."));
    m_aQuestion.SetText(OUString(u"How do you want to connect to your MySQL database?"));
    wpPut(m_aQuestion, wizlayout::LEFT, wizlayout::FIRST_ROW,
          wizlayout::PAGE_WIDTH - 2 * wizlayout::LEFT, 18);
    const long nX = wizlayout::LEFT + 12;
    const long nWidth = wizlayout::PAGE_WIDTH - nX - wizlayout::LEFT;
    m_aOdbc.SetText(OUString(u"Connect using ~ODBC (Open Database Connectivity)"));
    wpPut(m_aOdbc, nX, wizlayout::FIRST_ROW + wizlayout::ROW, nWidth, 20);
    m_aJdbc.SetText(OUString(u"Connect using ~JDBC (Java Database Connectivity)"));
    wpPut(m_aJdbc, nX, wizlayout::FIRST_ROW + 2 * wizlayout::ROW, nWidth, 20);
    m_aNative.SetText(OUString(u"Connect ~directly, with MySQL's own driver"));
    // This call shows the button even where the own driver is not offered, so the decision about
    // its visibility has to follow it and not come before.
    wpPut(m_aNative, nX, wizlayout::FIRST_ROW + 3 * wizlayout::ROW, nWidth, 20);
    // the own driver is the first choice where one is there, JDBC elsewhere
    m_aNative.Show(bNativeOffered);
    (bNativeOffered ? m_aNative : m_aJdbc).Check();
    // The handlers are set after the first choice was checked: making the page does not report a
    // change that the user never made.
    const Link aToggled = LINK(this, OMySQLIntroPageSetup, OnKindToggled);
    for (RadioButton* p : {&m_aOdbc, &m_aJdbc, &m_aNative})
        p->SetToggleHdl(aToggled);
}

// ODBC is what remains when neither of the other two is checked. The hidden button for the own
// driver is never checked by the constructor, so where it is not offered the answer is JDBC or
// ODBC.
OMySQLIntroPageSetup::Kind OMySQLIntroPageSetup::mySQLKind() const
{
    if (m_aJdbc.IsChecked())
        return Jdbc;
    return m_aNative.IsChecked() ? Native : Odbc;
}

// Turns the choice on the page into a kind of data source. JDBC has no case of its own and is also
// the answer for a value outside the enumeration, so the result is always one of the three MySQL
// kinds.
DATASOURCE_TYPE OMySQLIntroPageSetup::typeOfKind(Kind eKind)
{
    switch (eKind)
    {
    case Odbc:
        return dataaccess::DST_MYSQL_ODBC;
    case Native:
        return dataaccess::DST_MYSQL_NATIVE;
    default:
        return dataaccess::DST_MYSQL_JDBC;
    }
}

bool OMySQLIntroPageSetup::FillItemSet(QfxItemSet& /*rSet*/)
{
    // the way chosen is the wizard's to write: it decides the pages that follow
    return true;
}

void OMySQLIntroPageSetup::initControlsFromSet(const QfxItemSet& /*rSet*/, bool /*bSaveValue*/)
{
    // The choice is kept as the user left it when coming back: nothing of the set is shown.
}

// The three buttons stand for no item of the set, so there is no saved value to keep or compare;
// the choice is read through mySQLKind() instead.
void OMySQLIntroPageSetup::collectValueControls(WrapperList& /*rList*/) {}

void OMySQLIntroPageSetup::collectDisableOnlyControls(WrapperList& /*rList*/) {}

IMPL_LINK(OMySQLIntroPageSetup, OnKindToggled, RadioButton*, pButton)
{
    // each change toggles two buttons: the one checked tells it
    if (pButton && pButton->IsChecked())
        notifyModified();
    return 0;
}

// ---- servers of a fixed kind ------------------------------------------------------------------

namespace
{
// What sets one kind of server page apart from another. The texts are pointers to literals, which
// live as long as the program, so the struct can be returned and copied freely. The default class
// is null for a kind that is reached without a JDBC driver.
struct WpServerKind
{
    sal_uInt16 nPortId;
    sal_Int32 nDefaultPort;
    const char16_t* pDefaultClass;
    const char16_t* pHeader;
    const char16_t* pHelp;
};

// The table behind the one page class that serves three kinds. Both MySQL kinds use the same port
// item and the same default, 3306, while Oracle has an item of its own and 1521. A further kind
// needs a case here; without one it would be treated as MySQL over JDBC.
WpServerKind wpServerKindOf(OGeneralSpecialJDBCConnectionPageSetup::Kind eKind)
{
    using Kind = OGeneralSpecialJDBCConnectionPageSetup::Kind;
    switch (eKind)
    {
    case Kind::OracleJdbc:
        return {AdminItem::OraclePort, 1521, u"oracle.jdbc.driver.OracleDriver",
                u"Set up a connection to an Oracle database",
                u"Enter the name of the database, the server and its port. The Oracle JDBC "
                u"driver must be on the class path of the office's Java machine."};
    case Kind::MySqlNative:
        return {AdminItem::MySqlPort, 3306, nullptr, u"Set up a connection to a MySQL database",
                u"Enter the name of the database and the server and port it listens on, or the "
                u"socket of a server on this computer."};
    case Kind::MySqlJdbc:
        break;
    }
    // Reached by leaving the switch, so the function returns a full description on every way
    // through it.
    return {AdminItem::MySqlPort, 3306, u"com.mysql.jdbc.Driver",
            u"Set up a connection to a MySQL database using JDBC",
            u"Enter the name of the database, the server and its port. The MySQL JDBC driver "
            u"must be on the class path of the office's Java machine."};
}
} // namespace

OGeneralSpecialJDBCConnectionPageSetup::OGeneralSpecialJDBCConnectionPageSetup(
    Window* pParent, const QfxItemSet& rSet, Kind eKind)
    : OGenericAdministrationPage(pParent, rSet), m_eKind(eKind), m_aHeader(this), m_aHelp(this),
      m_aDatabaseLabel(this), m_aDatabase(this), m_aHostLabel(this), m_aHost(this),
      m_aPortLabel(this), m_aPort(this), m_aDefaultPort(this), m_aSocketLabel(this),
      m_aSocket(this), m_aDriverLabel(this), m_aDriverClass(this), m_aTestClass(this)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    const WpServerKind aKind = wpServerKindOf(eKind);
    // Kept for later, because loading and storing must use the same port item, and the description
    // itself is gone once the constructor ends.
    m_nPortId = aKind.nPortId;
    makeHeaderLabel(m_aHeader, OUString(aKind.pHeader));
    wpHelp(m_aHelp, OUString(aKind.pHelp));
    wpRow(m_aDatabaseLabel, OUString(u"~Database name"), m_aDatabase, wizlayout::FIRST_ROW);
    wpRow(m_aHostLabel, OUString(u"~Server"), m_aHost, wizlayout::FIRST_ROW + wizlayout::ROW);
    wpRow(m_aPortLabel, OUString(u"~Port number"), m_aPort,
          wizlayout::FIRST_ROW + 2 * wizlayout::ROW, 90);
    wpPortField(m_aPort);
    m_aPort.SetValue(aKind.nDefaultPort);
    m_aDefaultPort.SetText(u"Default: " + OUString::number(aKind.nDefaultPort));
    wpPut(m_aDefaultPort, wizlayout::FIELD_X + 100, wizlayout::FIRST_ROW + 2 * wizlayout::ROW + 2,
          wizlayout::FIELD_WIDTH - 100, 18);
    const Link aModified =
        LINK(this, OGeneralSpecialJDBCConnectionPageSetup, OnServerFieldModified);
    for (Edit* p : {&m_aDatabase, &m_aHost, static_cast<Edit*>(&m_aPort), &m_aSocket})
        p->SetModifyHdl(aModified);
    // The fourth row is shared: it holds either the driver class with its test button or the pipe
    // or socket, and the controls of the other sort are hidden. The default class is turned into a
    // string only in this branch, as its pointer is null for the kind without a driver;
    // hasDriverControls() must therefore stay false for such a kind.
    if (hasDriverControls())
    {
        m_aDefaultClass = OUString(aKind.pDefaultClass);
        wpRow(m_aDriverLabel, OUString(u"JDBC d~river class"), m_aDriverClass,
              wizlayout::FIRST_ROW + 3 * wizlayout::ROW,
              wizlayout::FIELD_WIDTH - WP_TEST_CLASS_WIDTH - 4);
        m_aDriverClass.SetModifyHdl(aModified);
        m_aTestClass.SetText(OUString(u"Test ~Class"));
        wpPut(m_aTestClass, wizlayout::FIELD_X + wizlayout::FIELD_WIDTH - WP_TEST_CLASS_WIDTH,
              wizlayout::FIRST_ROW + 3 * wizlayout::ROW - 1, WP_TEST_CLASS_WIDTH, 24);
        m_aTestClass.SetClickHdl(LINK(this, OGeneralSpecialJDBCConnectionPageSetup, OnTestClass));
        m_aSocketLabel.Hide();
        m_aSocket.Hide();
    }
    else
    {
        wpRow(m_aSocketLabel, OUString(u"Named p~ipe or socket"), m_aSocket,
              wizlayout::FIRST_ROW + 3 * wizlayout::ROW);
        // Label, field and button are of three different classes, so the list's type is spelled
        // out as the window class they have in common.
        for (Window* p :
             std::initializer_list<Window*>{&m_aDriverLabel, &m_aDriverClass, &m_aTestClass})
            p->Hide();
    }
}

// The driver class counts only on a page that shows it; otherwise its field is hidden and empty,
// and the page could never be completed. The socket is left out, being no condition for going on.
bool OGeneralSpecialJDBCConnectionPageSetup::completeness() const
{
    return !m_aDatabase.GetText().isEmpty() && !m_aHost.GetText().isEmpty() &&
           !m_aPort.GetText().isEmpty() &&
           (!hasDriverControls() || !m_aDriverClass.GetText().trim().isEmpty());
}

void OGeneralSpecialJDBCConnectionPageSetup::initControlsFromSet(const QfxItemSet& rSet,
                                                                 bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        if (hasDriverControls())
            m_aDriverClass.SetText(wizardTextOf(rSet, AdminItem::JavaDriverClass));
        m_aHost.SetText(wizardTextOf(rSet, AdminItem::HostName));
        // The item is the one chosen in the constructor, so an Oracle page does not pick up a
        // MySQL port, nor the other way round.
        m_aPort.SetValue(wizardNumberOf(rSet, m_nPortId));
        m_aSocket.SetText(wizardTextOf(rSet, AdminItem::LocalSocket));
        for (Edit* p : {&m_aDriverClass, &m_aHost, static_cast<Edit*>(&m_aPort), &m_aSocket})
            p->ClearModifyFlag();
    }
    // Stands between loading and the default class on purpose. The values loaded above are to
    // count as saved, the default filled in below is not: for Oracle with no class in the set, the
    // field then shows "oracle.jdbc.driver.OracleDriver" against a saved empty text, and
    // wpPutClassIfChanged() writes it though the user typed nothing.
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
    // saved as empty, so leaving the page writes the default class
    if (hasDriverControls() && m_aDriverClass.GetText().isEmpty())
    {
        m_aDriverClass.SetText(m_aDefaultClass);
    }
    // Follows the default class, so the button is usable at once on a page that has just been
    // given one.
    m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    notifyModified();
}

bool OGeneralSpecialJDBCConnectionPageSetup::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = false;
    if (hasDriverControls())
        wpPutClassIfChanged(rSet, m_aDriverClass, bChanged);
    // Server, database, port and socket each go into an item of their own; unlike the LDAP page,
    // this one puts together no URL. The hidden fields need no test of their own here, as a user
    // cannot change them and they are written only when they differ from their saved value.
    putStringIfChanged(rSet, &m_aHost, AdminItem::HostName, bChanged);
    putStringIfChanged(rSet, &m_aDatabase, AdminItem::DatabaseName, bChanged);
    putInt32IfChanged(rSet, &m_aPort, m_nPortId, bChanged);
    putStringIfChanged(rSet, &m_aSocket, AdminItem::LocalSocket, bChanged);
    return bChanged;
}

void OGeneralSpecialJDBCConnectionPageSetup::collectValueControls(WrapperList& rList)
{
    // The fields of both sorts of page are listed, the hidden ones too, so that each of them has a
    // saved value for FillItemSet() to compare with.
    for (Edit* p :
         {&m_aDatabase, &m_aDriverClass, &m_aHost, static_cast<Edit*>(&m_aPort), &m_aSocket})
        rList.push_back(valueWrapper(p));
}

void OGeneralSpecialJDBCConnectionPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    for (FixedText* p : {&m_aHelp, &m_aDatabaseLabel, &m_aHostLabel, &m_aDefaultPort, &m_aPortLabel,
                         &m_aSocketLabel})
        rList.push_back(disableWrapper(p));
    if (hasDriverControls())
        rList.push_back(disableWrapper(&m_aDriverLabel));
}

IMPL_LINK(OGeneralSpecialJDBCConnectionPageSetup, OnServerFieldModified, void*, pControl)
{
    // One handler serves all the fields, and the sender tells which of them changed. Only the
    // driver class has a bearing on the test button; every change is passed on to the wizard.
    if (hasDriverControls() && pControl == &m_aDriverClass)
        m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    notifyModified();
    return 0;
}

IMPL_LINK(OGeneralSpecialJDBCConnectionPageSetup, OnTestClass, PushButton*, /*pButton*/)
{
    const auto xORB = m_pSettingsDialog ? m_pSettingsDialog->serviceFactory() : m_xORB;
    showDriverClassResult(this, javaDriverClassExists(xORB, m_aDriverClass.GetText().trim()));
    return 0;
}

// ---- the login --------------------------------------------------------------------------------

OAuthentificationPageSetup::OAuthentificationPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OGenericAdministrationPage(pParent, rSet), m_aHeader(this), m_aHelp(this), m_aUserLabel(this),
      m_aUser(this), m_aPassword(this), m_aTest(this)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    makeHeaderLabel(m_aHeader, OUString(u"Set up the user authentication"));
    wpHelp(m_aHelp, OUString(u"Some databases ask for a user name and a password. The password "
                             u"is asked for when the database is connected."));
    wpRow(m_aUserLabel, OUString(u"~User name"), m_aUser, wizlayout::FIRST_ROW);
    m_aPassword.SetText(OUString(u"Pass~word required"));
    wpPut(m_aPassword, wizlayout::FIELD_X, wizlayout::FIRST_ROW + wizlayout::ROW,
          wizlayout::FIELD_WIDTH, 20);
    m_aTest.SetText(OUString(u"~Test Connection"));
    wpPut(m_aTest, wizlayout::FIELD_X, wizlayout::FIRST_ROW + 2 * wizlayout::ROW, 130, 24);
    // This page needs no handlers of its own: changes and the connection test go through the links
    // of the base class.
    m_aUser.SetModifyHdl(modifiedLink());
    m_aPassword.SetToggleHdl(modifiedLink());
    m_aTest.SetClickHdl(testLink());
}

void OAuthentificationPageSetup::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    // the base's reading is not run: the values were saved where the user last saw them
    (void)bSaveValue;
    // Read without asking whether the selection is valid: a set without these items gives an empty
    // name and an unchecked box.
    m_aUser.SetText(wizardTextOf(rSet, AdminItem::User));
    m_aPassword.Check(wizardFlagOf(rSet, AdminItem::IsPasswordRequired));
    m_aUser.ClearModifyFlag();
    // The wrappers live only for this call. They take the values just loaded as the saved ones,
    // whatever bSaveValue says, so that FillItemSet() sees a change only if the user makes one
    // after this point.
    WrapperList aList;
    collectValueControls(aList);
    for (const auto& p : aList)
        p->keepCurrentValue();
}

bool OAuthentificationPageSetup::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = false;
    // a new user name drops the password given for the old one
    if (m_aUser.IsValueChangedFromSaved())
    {
        // Both items are written together, so a set never pairs the new name with the old
        // password. With the name unchanged, a password already in the set is left alone.
        rSet.Put(QfxStringItem(AdminItem::User, m_aUser.GetText()));
        rSet.Put(QfxStringItem(AdminItem::Password, OUString()));
        bChanged = true;
    }
    putBoolIfChanged(rSet, &m_aPassword, AdminItem::IsPasswordRequired, bChanged);
    return bChanged;
}

void OAuthentificationPageSetup::collectValueControls(WrapperList& rList)
{
    rList.push_back(valueWrapper(&m_aUser));
    rList.push_back(valueWrapper(&m_aPassword));
}

void OAuthentificationPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    rList.push_back(disableWrapper(&m_aHelp));
    rList.push_back(disableWrapper(&m_aUserLabel));
    rList.push_back(disableWrapper(&m_aTest));
}

// ---- the last page ----------------------------------------------------------------------------

OFinalDBPageSetup::OFinalDBPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OGenericAdministrationPage(pParent, rSet), m_aHeader(this), m_aRegisterQuestion(this),
      m_aRegister(this), m_aNoRegister(this), m_aAfterSaving(this), m_aOpen(this),
      m_aTableWizard(this), m_aLocationLabel(this), m_aLocation(this), m_aBrowse(this),
      m_aFinishHint(this)
{
    SetSizePixel(Size(wizlayout::PAGE_WIDTH, wizlayout::PAGE_HEIGHT));
    makeHeaderLabel(m_aHeader, OUString(u"Decide how to proceed after saving the database"));
    // All texts are set before the rows are laid out, since the loop below asks each control how
    // high its text makes it.
    m_aRegisterQuestion.SetText(OUString(u"Do you want the wizard to register the database?"));
    m_aRegister.SetText(OUString(u"~Yes, register the database for me"));
    m_aNoRegister.SetText(OUString(u"N~o, do not register the database"));
    m_aAfterSaving.SetText(
        OUString(u"After the database file has been saved, what do you want to do?"));
    m_aOpen.SetText(OUString(u"~Open the database for editing"));
    m_aTableWizard.SetText(OUString(u"Create tables using the table ~wizard"));
    m_aFinishHint.SetText(OUString(u"Click 'Finish' to save the database."));
    // top to bottom, each as high as its text needs at its width, and its gap below
    const std::pair<Control*, long> aRows[] = {
        {&m_aRegisterQuestion, 4}, {&m_aRegister, 4}, {&m_aNoRegister, 10},
        {&m_aAfterSaving, 4},      {&m_aOpen, 4},     {&m_aTableWizard, 10}};
    // Starts below the header, which is 20 high, with 12 left free.
    long nY = wizlayout::HEADER_Y + 20 + 12;
    for (const auto& [pWindow, nGap] : aRows)
    {
        // The answers are set in by 12 under the question they belong to. The width is worked out
        // from this, so the right margin is the same for both.
        const long nX = pWindow == &m_aRegister || pWindow == &m_aNoRegister ||
                                pWindow == &m_aOpen || pWindow == &m_aTableWizard
                            ? wizlayout::LEFT + 12
                            : wizlayout::LEFT;
        const long nWidth = wizlayout::PAGE_WIDTH - nX - wizlayout::LEFT;
        // A row is at least 20 high and grows with text that wraps. One that needs 16 gets 20 and,
        // with a gap of 4, moves the next row down by 24; one that needs 34 moves it by 38. What
        // follows the loop starts at the nY it ends with, so longer translations push the location
        // down instead of covering it.
        const long nHeight = std::max<long>(20, pWindow->GetOptimalSize(nWidth).Height());
        wpPut(*pWindow, nX, nY, nWidth, nHeight);
        nY += nHeight + nGap;
    }
    m_aLocationLabel.SetText(OUString(u"~Save the document as"));
    wpPut(m_aLocationLabel, wizlayout::LEFT, nY + 2, WP_LABEL_WIDTH, 18);
    wpPut(m_aLocation, wizlayout::FIELD_X, nY, wizlayout::FIELD_WIDTH - WP_BROWSE_WIDTH - 4, 22);
    m_aBrowse.SetText(OUString(u"~Browse..."));
    wpPut(m_aBrowse, wizlayout::FIELD_X + wizlayout::FIELD_WIDTH - WP_BROWSE_WIDTH, nY - 1,
          WP_BROWSE_WIDTH, 24);
    m_aBrowse.SetClickHdl(LINK(this, OFinalDBPageSetup, OnBrowse));
    wpPut(m_aFinishHint, wizlayout::LEFT, nY + wizlayout::ROW + 10,
          wizlayout::PAGE_WIDTH - 2 * wizlayout::LEFT, 20);
    // Checked before the handlers are set, so these defaults are not reported as changes. The two
    // buttons for registering get no handler here: isRegistrationWanted() reads them when the
    // answer is needed.
    m_aRegister.Check();
    m_aOpen.Check();
    m_aOpen.SetToggleHdl(LINK(this, OFinalDBPageSetup, OnOpenToggled));
    m_aTableWizard.SetToggleHdl(modifiedLink());
}

void OFinalDBPageSetup::initControlsFromSet(const QfxItemSet& /*rSet*/, bool /*bSaveValue*/)
{
    // Nothing is read from the set. Opening is chosen again each time the page is initialised, and
    // only then is the box for the table wizard enabled, as it depends on that choice.
    m_aOpen.Check();
    m_aTableWizard.Enable(m_bTableWizardPossible && m_aOpen.IsEnabled() && m_aOpen.IsChecked());
}

bool OFinalDBPageSetup::FillItemSet(QfxItemSet& /*rSet*/)
{
    // The choices on this page are no settings of the data source, so nothing is put into the set;
    // they are asked for through the methods that follow.
    return true;
}

bool OFinalDBPageSetup::isRegistrationWanted() const
{
    return m_aRegister.IsChecked() && m_aRegister.IsEnabled();
}

bool OFinalDBPageSetup::isOpenWanted() const
{
    return m_aOpen.IsChecked() && m_aOpen.IsEnabled();
}

bool OFinalDBPageSetup::isTableWizardWanted() const
{
    // A box can be disabled and still show its check mark, so both are tested. If the user checks
    // the table wizard and then unchecks opening, the mark stays but the answer is false; checking
    // opening again brings the earlier choice back.
    return m_aTableWizard.IsChecked() && m_aTableWizard.IsEnabled();
}

// What the caller allows is remembered apart from the state of the box: the box is enabled only
// while opening is chosen too, and OnOpenToggled() needs the permission later to decide again.
void OFinalDBPageSetup::enableTableWizardOption(bool bEnable)
{
    m_bTableWizardPossible = bEnable;
    m_aTableWizard.Enable(bEnable && m_aOpen.IsEnabled() && m_aOpen.IsChecked());
}

void OFinalDBPageSetup::collectValueControls(WrapperList& rList)
{
    rList.push_back(valueWrapper(&m_aOpen));
    rList.push_back(valueWrapper(&m_aTableWizard));
}

void OFinalDBPageSetup::collectDisableOnlyControls(WrapperList& rList)
{
    for (FixedText* p : {&m_aHeader, &m_aRegisterQuestion, &m_aAfterSaving, &m_aFinishHint})
        rList.push_back(disableWrapper(p));
}

IMPL_LINK(OFinalDBPageSetup, OnBrowse, PushButton*, /*pButton*/)
{
    namespace dialogs = com::tav::quor::ui::dialogs;
    // Stays empty when there is no service factory, when creating the service throws and when the
    // object lacks the interface; all three end in the same message below.
    orv::Reference<dialogs::XFilePicker2> xPicker;
    try
    {
        if (m_xORB.is())
            xPicker.set(m_xORB->createInstance(OUString(WP_FILE_PICKER_SERVICE)), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Told below as the service that is not there.
        cppo::logDroppedException();
    }
    if (!xPicker.is())
    {
        ShowServiceNotAvailableError(GetParent(), OUString(WP_FILE_PICKER_SERVICE), true);
        return 0;
    }
    // The template comes first, as it decides which controls the picker has: the box for the
    // automatic extension, checked further down, belongs to this one. This interface and the other
    // optional ones are asked for one by one, and a picker without one of them is used without
    // that extra.
    if (const orv::Reference<com::tav::quor::lang::XInitialization> xInit{xPicker, orv::QUERY};
        xInit.is())
        xInit->initialize({orv::Any(dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION)});
    xPicker->setTitle(OUString(u"Save the document as"));
    if (const orv::Reference<dialogs::XFilterManager> xFilters{xPicker, orv::QUERY}; xFilters.is())
        xFilters->addFilter(OUString(u"Database (*.odb)"), OUString(u"*.odb"));
    if (const orv::Reference<dialogs::XFilePickerControlAccess> xControls{xPicker, orv::QUERY};
        xControls.is())
        xControls->setControlValue(dialogs::ExtendedFilePickerElementIds::CHECKBOX_AUTOEXTENSION,
                                   dialogs::ControlActions::CHECK_STATE, orv::Any(true));
    // It starts where the field points, with the name the field gives.
    const OUString aTyped = m_aLocation.GetText().trim();
    // For "/home/a/db.odb" the last slash is at 7: the picker starts in "/home/a" and proposes
    // "db.odb". For "/db.odb" it is at 0 and no folder is set. Without a slash the index is -1, so
    // the name, copied from index 0, is the whole text.
    const sal_Int32 nSlash = aTyped.lastIndexOf('/');
    OUString aFolderUrl;
    if (nSlash > 0 && osl::FileBase::getFileURLFromSystemPath(aTyped.copy(0, nSlash), aFolderUrl) ==
                          osl::FileBase::E_None)
    {
        try
        {
            xPicker->setStartDirectory(aFolderUrl);
        }
        catch (const orv::Exception&)
        {
            // A folder the picker cannot start in: it starts in its own.
            cppo::logDroppedException();
        }
    }
    xPicker->setDefaultFileName(aTyped.copy(nSlash + 1));
    OUString aChosen;
    // The picker can be confirmed and still give no file, so the list is checked before its first
    // entry is taken. The URL is turned into a system path, the form in which the field shows a
    // location.
    if (xPicker->execute() == dialogs::ExecutableDialogResults::OK &&
        xPicker->getSelectedUrls().getLength() > 0)
        osl::FileBase::getSystemPathFromFileURL(xPicker->getSelectedUrls()[0], aChosen);
    // Only after the selection was read, as a disposed picker can no longer be asked for it.
    if (const orv::Reference<com::tav::quor::lang::XComponent> xComponent{xPicker, orv::QUERY};
        xComponent.is())
        xComponent->dispose();
    // Cancelling, an empty selection and a URL that gives no path all end here, with the field as
    // the user left it and no change reported.
    if (aChosen.isEmpty())
        return 0;
    m_aPicked = aChosen;
    m_aLocation.SetText(aChosen);
    notifyModified();
    return 0;
}

IMPL_LINK(OFinalDBPageSetup, OnOpenToggled, CheckBox*, /*pBox*/)
{
    // The check mark itself is left alone and only the box is enabled or disabled. The permission
    // is part of the condition, so checking opening cannot enable a table wizard that the caller
    // has ruled out.
    m_aTableWizard.Enable(m_bTableWizardPossible && m_aOpen.IsEnabled() && m_aOpen.IsChecked());
    notifyModified();
    return 0;
}

} // namespace dared
