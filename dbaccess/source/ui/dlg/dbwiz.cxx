// The database creation wizard: its steps, the settings they collect, and the new document
// stored, registered and handed back for opening.
#include <dlg/dbwiz.hxx>

#include <dlg/connectionhelper.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/dsmeta.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <osl/process.h>
#include <osl/thread.h>

#include <filesystem>
#include <system_error>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

namespace
{

constexpr sal_uInt32 WIZARD_STR_CONNECTION_TEST = 19304;
constexpr sal_uInt32 WIZARD_STR_CONNECTION_SUCCESS = 19305;
constexpr sal_uInt32 WIZARD_STR_CONNECTION_NO_SUCCESS = 19310;

constexpr char16_t MYSQL_JDBC_DEFAULT_CLASS[] = u"com.mysql.jdbc.Driver";
constexpr long LEFT = 12;
constexpr long WIZARD_FIELD_X = 190;
constexpr long WIZARD_FIELD_WIDTH = 260;
constexpr long WIDTH = 470;
// Above the spreadsheet's password box, which stands under the path.
constexpr long PATH_PAGE_HEIGHT = 64;

OUString typeName(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_DBASE:
        return OUString(u"dBASE");
    case dataaccess::DST_FLAT:
        return OUString(u"Text");
    case dataaccess::DST_ODBC:
        return OUString(u"ODBC");
    case dataaccess::DST_MYSQL_JDBC:
        return OUString(u"MySQL (JDBC)");
    case dataaccess::DST_MYSQL_ODBC:
        return OUString(u"MySQL (ODBC)");
    case dataaccess::DST_LDAP:
        return OUString(u"LDAP Address Book");
    case dataaccess::DST_MSACCESS:
        return OUString(u"Microsoft Access");
    case dataaccess::DST_MSACCESS_2007:
        return OUString(u"Microsoft Access 2007");
    case dataaccess::DST_CALC:
        return OUString(u"Spreadsheet");
    default:
        return OUString();
    }
}

bool isFolderType(DATASOURCE_TYPE eType)
{
    return OConnectionHelper::isFolderType(eType);
}

bool isFileType(DATASOURCE_TYPE eType)
{
    return OConnectionHelper::isFileType(eType);
}

OUString pathLabelOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MSACCESS:
    case dataaccess::DST_MSACCESS_2007:
        return OUString(u"~Microsoft Access database file");
    case dataaccess::DST_CALC:
        return OUString(u"~Location and file name");
    default:
        return isFolderType(eType) ? OUString(u"~Path to the files")
                                   : OUString(u"~Name of the ODBC data source");
    }
}

bool isOdbcType(DATASOURCE_TYPE eType)
{
    return eType == dataaccess::DST_ODBC || eType == dataaccess::DST_MYSQL_ODBC;
}

/** A file URL for a system path or a URL as typed. */
OUString fileUrlOf(const OUString& rTyped)
{
    if (rTyped.startsWith("file:"))
        return rTyped;
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(rTyped, aUrl) != osl::FileBase::E_None)
        return OUString();
    return aUrl;
}

/** The system path of a file URL, as the standard library takes it. */
std::filesystem::path wizardPathOf(const OUString& rUrl)
{
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rUrl, aPath);
    return std::filesystem::path(
        rtl::OUStringToOString(aPath, osl_getThreadTextEncoding()).getStr());
}

bool exists(const OUString& rUrl)
{
    osl::DirectoryItem aItem;
    return osl::DirectoryItem::get(rUrl, aItem) == osl::FileBase::E_None;
}

/** The URL itself when nothing is there, else the first of "name1.ext", "name2.ext", ... that
    is free. */
OUString freeName(const OUString& rUrl)
{
    if (!exists(rUrl))
        return rUrl;
    const sal_Int32 nSlash = rUrl.lastIndexOf('/');
    const sal_Int32 nDot = rUrl.lastIndexOf('.');
    const bool bExtension = nDot > nSlash;
    const OUString aBase = bExtension ? rUrl.copy(0, nDot) : rUrl;
    const OUString aExtension = bExtension ? rUrl.copy(nDot) : OUString();
    for (sal_Int32 n = 1;; ++n)
        if (OUString aTry = aBase + OUString::number(n) + aExtension; !exists(aTry))
            return aTry;
}

/** The last segment of a URL without its extension. */
OUString baseNameOf(const OUString& rUrl)
{
    OUString aName = rUrl.copy(rUrl.lastIndexOf('/') + 1);
    if (const sal_Int32 nDot = aName.lastIndexOf('.'); nDot > 0)
        aName = aName.copy(0, nDot);
    return aName;
}

orv::Reference<orv::XComponentContext>
wizardContextOf(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    orv::Reference<orv::XComponentContext> xContext;
    const orv::Reference<beans::XPropertySet> xProps(xORB, orv::QUERY);
    if (xProps.is())
        xProps->getPropertyValue(OUString(u"DefaultContext")) >>= xContext;
    return xContext;
}

} // namespace

const std::vector<DATASOURCE_TYPE>& ODbTypeWizDialogSetup::offeredTypes()
{
    static const std::vector<DATASOURCE_TYPE> s_aTypes = {
        dataaccess::DST_DBASE,         dataaccess::DST_FLAT,       dataaccess::DST_ODBC,
        dataaccess::DST_MYSQL_JDBC,    dataaccess::DST_MYSQL_ODBC, dataaccess::DST_MSACCESS,
        dataaccess::DST_MSACCESS_2007, dataaccess::DST_CALC,       dataaccess::DST_LDAP};
    return s_aTypes;
}

ODbTypeWizDialogSetup::ODbTypeWizDialogSetup(Window* pParent,
                                             const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                             dataaccess::ODatabaseContext* pContext,
                                             const OUString& rDefaultFolderUrl)
    : Dialog(pParent), m_xORB(xORB), m_xContext(wizardContextOf(xORB)), m_pContext(pContext),
      m_aItems(makeAdminItemSet(&m_aTypeCollection)), m_aHeading(this), m_aCreateNew(this),
      m_aConnect(this), m_aTypes(this, WB_BORDER | WB_TABSTOP), m_aHostLabel(this), m_aHost(this),
      m_aPortLabel(this), m_aPort(this), m_aDatabaseLabel(this), m_aDatabase(this),
      m_aBaseDnLabel(this), m_aBaseDn(this), m_aUseSsl(this), m_aDriverClassLabel(this),
      m_aDriverClass(this), m_aTestClass(this), m_aUserLabel(this), m_aUser(this),
      m_aPasswordRequired(this), m_aTest(this), m_aRegister(this), m_aOpen(this),
      m_aLocationLabel(this), m_aLocation(this), m_aBack(this), m_aNext(this), m_aFinish(this),
      m_aCancel(this)
{
    SetText(OUString(u"Database Wizard"));
    if (pContext)
        m_xSource = pContext->createDataSource(dataaccess::DataSourceSettings());
    m_pHelper = std::make_unique<ODataSourceSettingsHelper>(xORB, this, this, pContext);
    if (m_xSource.is())
        m_pHelper->setCurrentSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_xSource.get()))));
    layoutControls();
    OUString aFolder = rDefaultFolderUrl;
    if (aFolder.isEmpty())
        osl_getProcessWorkingDir(&aFolder.pData);
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(freeName(aFolder + u"/New Database.odb"), aPath);
    m_aLocation.SetText(aPath);
    preparePathPage(dataaccess::DST_DBASE);
    showStep(Start);
}

Edit& ODbTypeWizDialogSetup::locationOfData()
{
    return *m_pPathPage->urlEdit().GetSubEdit();
}

PushButton& ODbTypeWizDialogSetup::browseButton()
{
    return m_pPathPage->browseButton();
}

void ODbTypeWizDialogSetup::preparePathPage(DATASOURCE_TYPE eType)
{
    if (eType == m_ePathType)
        return;
    m_ePathType = eType;
    m_aItems.pSet->Put(
        QfxStringItem(AdminItem::ConnectionUrl, m_aTypeCollection.getDatasourcePrefix(eType)));
    m_pPathPage->ActivatePage(*m_aItems.pSet);
    m_pPathPage->urlLabel().SetText(pathLabelOf(eType));
}

ODbTypeWizDialogSetup::~ODbTypeWizDialogSetup()
{
    m_pPathPage.reset();
    m_pHelper.reset();
    freeAdminItemSet(m_aItems);
}

void ODbTypeWizDialogSetup::layoutControls()
{
    const auto place = [](Window& r, long x, long y, long w, long h)
    { r.SetPosSizePixel(Point(x, y), Size(w, h)); };
    place(m_aHeading, LEFT, 10, WIDTH - 2 * LEFT, 20);
    m_aHeading.Show();
    m_aCreateNew.SetText(OUString(u"Create a ~new database"));
    place(m_aCreateNew, LEFT, 40, 300, 20);
    m_aConnect.SetText(OUString(u"Connect to an e~xisting database"));
    place(m_aConnect, LEFT, 66, 300, 20);
    m_aCreateNew.Check();
    for (DATASOURCE_TYPE eType : offeredTypes())
        m_aTypes.InsertEntry(typeName(eType));
    m_aTypes.SelectEntryPos(0);
    place(m_aTypes, LEFT + 20, 92, 220, 110);
    const Link aChanged = LINK(this, ODbTypeWizDialogSetup, OnChanged);
    for (RadioButton* p : {&m_aCreateNew, &m_aConnect})
        p->SetToggleHdl(aChanged);
    m_aTypes.SetSelectHdl(aChanged);

    // the first row is the path page's
    const std::pair<Window*, Window*> aRows[] = {{&m_aHostLabel, &m_aHost},
                                                 {&m_aPortLabel, &m_aPort},
                                                 {&m_aDatabaseLabel, &m_aDatabase},
                                                 {&m_aUserLabel, &m_aUser},
                                                 {&m_aLocationLabel, &m_aLocation}};
    long nY = 72;
    for (const auto& [pLabel, pField] : aRows)
    {
        place(*pLabel, LEFT, nY + 2, WIZARD_FIELD_X - LEFT - 6, 18);
        place(*pField, WIZARD_FIELD_X, nY, pField == &m_aPort ? 90 : WIZARD_FIELD_WIDTH, 22);
        if (auto* pEdit = dynamic_cast<Edit*>(pField))
            pEdit->SetModifyHdl(aChanged);
        nY = pLabel == &m_aDatabaseLabel ? 42 : nY + 30;
    }
    m_aHostLabel.SetText(OUString(u"~Server"));
    m_aPortLabel.SetText(OUString(u"~Port number"));
    m_aPort.SetMin(1);
    m_aPort.SetMax(65535);
    m_aPort.SetValue(3306);
    m_aDatabaseLabel.SetText(OUString(u"~Database name"));
    // An LDAP server: host and port as above, the base DN where the database name is.
    place(m_aBaseDnLabel, LEFT, 134, WIZARD_FIELD_X - LEFT - 6, 18);
    place(m_aBaseDn, WIZARD_FIELD_X, 132, WIZARD_FIELD_WIDTH, 22);
    m_aBaseDnLabel.SetText(OUString(u"~Base DN"));
    m_aBaseDn.SetModifyHdl(aChanged);
    m_aUseSsl.SetText(OUString(u"Use ~secure connection (SSL)"));
    place(m_aUseSsl, WIZARD_FIELD_X, 162, WIZARD_FIELD_WIDTH, 20);
    // MySQL through JDBC: the driver class, checked through the JDBC driver's virtual machine.
    m_aDriverClassLabel.SetText(OUString(u"JDBC d~river class"));
    place(m_aDriverClassLabel, LEFT, 164, WIZARD_FIELD_X - LEFT - 6, 18);
    place(m_aDriverClass, WIZARD_FIELD_X, 162, WIZARD_FIELD_WIDTH - 94, 22);
    m_aDriverClass.SetText(OUString(MYSQL_JDBC_DEFAULT_CLASS));
    m_aDriverClass.SetModifyHdl(aChanged);
    m_aTestClass.SetText(OUString(u"Test ~Class"));
    place(m_aTestClass, WIZARD_FIELD_X + WIZARD_FIELD_WIDTH - 90, 161, 90, 24);
    m_aTestClass.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnTestClass));
    m_aUserLabel.SetText(OUString(u"~User name"));
    m_aLocationLabel.SetText(OUString(u"~Save the document as"));
    place(m_aLocation, WIZARD_FIELD_X, 102, WIZARD_FIELD_WIDTH, 22);
    place(m_aLocationLabel, LEFT, 104, WIZARD_FIELD_X - LEFT - 6, 18);
    // The path page: its label, field and browse button in the rows of the other steps.
    m_pPathPage = std::make_unique<OConnectionTabPageSetup>(this, *m_aItems.pSet);
    m_pPathPage->attachServiceFactory(m_xORB);
    m_pPathPage->setChangeHandler(aChanged);
    place(*m_pPathPage, 0, 34, WIDTH, PATH_PAGE_HEIGHT);
    place(m_pPathPage->urlLabel(), LEFT, 10, WIZARD_FIELD_X - LEFT - 6, 18);
    place(m_pPathPage->urlEdit(), WIZARD_FIELD_X, 8, WIZARD_FIELD_WIDTH, 22);
    place(m_pPathPage->browseButton(), WIZARD_FIELD_X, 38, 100, 24);
    m_aPasswordRequired.SetText(OUString(u"Pass~word required"));
    place(m_aPasswordRequired, WIZARD_FIELD_X, 72, WIZARD_FIELD_WIDTH, 20);
    m_aTest.SetText(OUString(u"~Test Connection"));
    place(m_aTest, WIZARD_FIELD_X, 102, 130, 24);
    m_aTest.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnTest));
    m_aRegister.SetText(OUString(u"~Register the database"));
    m_aRegister.Check();
    place(m_aRegister, LEFT, 42, 300, 20);
    m_aOpen.SetText(OUString(u"~Open the database for editing"));
    m_aOpen.Check();
    place(m_aOpen, LEFT, 70, 300, 20);

    m_aBack.SetText(OUString(u"< ~Back"));
    m_aNext.SetText(OUString(u"~Next >"));
    m_aFinish.SetText(OUString(u"~Finish"));
    long nX = WIDTH - 4 * 86;
    for (PushButton* p :
         std::initializer_list<PushButton*>{&m_aBack, &m_aNext, &m_aFinish, &m_aCancel})
    {
        place(*p, nX, 250, 80, 26);
        p->Show();
        nX += 86;
    }
    m_aBack.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnBack));
    m_aNext.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnNext));
    m_aFinish.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnFinish));
    SetOutputSizePixel(Size(WIDTH, 286));
}

DATASOURCE_TYPE ODbTypeWizDialogSetup::newDatabaseType() const
{
    try
    {
        const orv::Reference<qdbc::XDriverAccess> xDrivers(
            m_xORB->createInstance(OUString(u"com.tav.quor.qdbc.DriverManager")), orv::QUERY);
        if (xDrivers.is() && xDrivers
                                 ->getDriverByURL(m_aTypeCollection.getDatasourcePrefix(
                                     dataaccess::DST_EMBEDDED_HSQLDB))
                                 .is())
            return dataaccess::DST_EMBEDDED_HSQLDB;
    }
    catch (const orv::Exception&)
    {
        // without the driver manager a new database is a dBASE folder
        cppo::logDroppedException();
    }
    return dataaccess::DST_DBASE;
}

DATASOURCE_TYPE ODbTypeWizDialogSetup::chosenType() const
{
    if (m_aCreateNew.IsChecked())
        return newDatabaseType();
    const sal_uInt16 nPos = m_aTypes.GetSelectEntryPos();
    return nPos < offeredTypes().size() ? offeredTypes()[nPos] : dataaccess::DST_UNKNOWN;
}

bool ODbTypeWizDialogSetup::needsLogin() const
{
    // a spreadsheet asks only whether a password is needed, on the step of its file
    return !m_aCreateNew.IsChecked() && chosenType() != dataaccess::DST_CALC &&
           DataSourceMetaData::GetCredentialKind(chosenType()) != AuthNone;
}

void ODbTypeWizDialogSetup::showStep(Step eStep)
{
    m_eStep = eStep;
    const DATASOURCE_TYPE eType = chosenType();
    const bool bConnection = eStep == Connection;
    const bool bServer = bConnection && eType == dataaccess::DST_MYSQL_JDBC;
    const bool bLdap = bConnection && eType == dataaccess::DST_LDAP;
    if ((bServer || bLdap) && eType != m_ePortType)
    {
        m_aPort.SetValue(bLdap ? 389 : 3306);
        m_ePortType = eType;
    }
    static const char16_t* const HEADINGS[] = {u"What do you want to do?",
                                               u"Where is the database?", u"How do you log in?",
                                               u"Decide how to proceed after saving the database"};
    m_aHeading.SetText(OUString(HEADINGS[eStep]));
    for (Window* p : std::initializer_list<Window*>{&m_aCreateNew, &m_aConnect, &m_aTypes})
        p->Show(eStep == Start);
    m_aTypes.Enable(m_aConnect.IsChecked());
    const bool bPath = bConnection && !bServer && !bLdap;
    if (bPath)
        preparePathPage(eType);
    m_pPathPage->Show(bPath);
    for (Window* p :
         std::initializer_list<Window*>{&m_aHostLabel, &m_aHost, &m_aPortLabel, &m_aPort})
        p->Show(bServer || bLdap);
    for (Window* p : std::initializer_list<Window*>{
             &m_aDatabaseLabel, &m_aDatabase, &m_aDriverClassLabel, &m_aDriverClass, &m_aTestClass})
        p->Show(bServer);
    m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    for (Window* p : std::initializer_list<Window*>{&m_aBaseDnLabel, &m_aBaseDn, &m_aUseSsl})
        p->Show(bLdap);
    for (Window* p : std::initializer_list<Window*>{&m_aUserLabel, &m_aUser, &m_aTest})
        p->Show(eStep == Login);
    const bool bSheet = bConnection && eType == dataaccess::DST_CALC;
    // the spreadsheet's box stands under its file, the login's under the user name
    m_aPasswordRequired.SetPosPixel(Point(WIZARD_FIELD_X, bSheet ? 104 : 72));
    m_aPasswordRequired.Show(eStep == Login || bSheet);
    for (Window* p :
         std::initializer_list<Window*>{&m_aRegister, &m_aOpen, &m_aLocationLabel, &m_aLocation})
        p->Show(eStep == Final);
    updateButtons();
}

bool ODbTypeWizDialogSetup::canAdvance() const
{
    if (m_eStep != Connection)
        return true;
    if (chosenType() == dataaccess::DST_MYSQL_JDBC)
        return !m_aHost.GetText().isEmpty() && !m_aDatabase.GetText().isEmpty() &&
               !m_aDriverClass.GetText().trim().isEmpty();
    if (chosenType() == dataaccess::DST_LDAP)
        return !m_aHost.GetText().isEmpty() && !m_aBaseDn.GetText().isEmpty() &&
               !m_aPort.GetText().isEmpty();
    return m_pPathPage->completeness();
}

void ODbTypeWizDialogSetup::updateButtons()
{
    m_aBack.Enable(m_eStep != Start);
    m_aNext.Enable(m_eStep != Final && canAdvance());
    m_aFinish.Enable(m_eStep == Final || (m_eStep != Start && canAdvance()) ||
                     m_aCreateNew.IsChecked());
}

void ODbTypeWizDialogSetup::next()
{
    if (!canAdvance())
        return;
    switch (m_eStep)
    {
    case Start:
        showStep(m_aCreateNew.IsChecked() ? Final : Connection);
        break;
    case Connection:
        if (acceptTypedPath())
            showStep(needsLogin() ? Login : Final);
        break;
    case Login:
    case Final:
        showStep(Final);
        break;
    }
}

void ODbTypeWizDialogSetup::back()
{
    switch (m_eStep)
    {
    case Start:
    case Connection:
        showStep(Start);
        break;
    case Login:
        showStep(Connection);
        break;
    case Final:
        showStep(m_aCreateNew.IsChecked() ? Start : needsLogin() ? Login : Connection);
        break;
    }
}

void ODbTypeWizDialogSetup::collectSettings()
{
    QfxItemSet& rSet = *m_aItems.pSet;
    const DATASOURCE_TYPE eType = chosenType();
    const OUString aPrefix = m_aTypeCollection.getDatasourcePrefix(eType);
    OUString aUrl;
    if (eType == dataaccess::DST_MYSQL_JDBC)
    {
        aUrl = aPrefix + m_aDatabase.GetText();
        rSet.Put(QfxStringItem(AdminItem::HostName, m_aHost.GetText()));
        rSet.Put(QfxInt32Item(AdminItem::MySqlPort, sal_Int32(m_aPort.GetValue())));
        rSet.Put(QfxStringItem(AdminItem::JavaDriverClass, m_aDriverClass.GetText().trim()));
    }
    else if (eType == dataaccess::DST_LDAP)
    {
        aUrl = aPrefix + m_aHost.GetText();
        rSet.Put(QfxStringItem(AdminItem::BaseDN, m_aBaseDn.GetText()));
        rSet.Put(QfxInt32Item(AdminItem::LdapPort, sal_Int32(m_aPort.GetValue())));
        rSet.Put(QfxBoolItem(AdminItem::UseSSL, m_aUseSsl.IsChecked()));
    }
    else if (isFolderType(eType) || isFileType(eType) || isOdbcType(eType))
        aUrl = m_pPathPage->readURL(true);
    rSet.Put(QfxStringItem(AdminItem::ConnectionUrl, aUrl));
    if (needsLogin())
        rSet.Put(QfxStringItem(AdminItem::User, m_aUser.GetText()));
    if (needsLogin() || eType == dataaccess::DST_CALC)
        rSet.Put(QfxBoolItem(AdminItem::IsPasswordRequired, m_aPasswordRequired.IsChecked()));
}

bool ODbTypeWizDialogSetup::acceptTypedPath()
{
    return m_aCreateNew.IsChecked() || m_pPathPage->acceptTypedURL();
}

void ODbTypeWizDialogSetup::reportFailure(const OUString& rWhat)
{
    OSQLMessageBox(this, OUString(u"The database could not be created."), rWhat, WB_OK,
                   OSQLMessageBox::KindError)
        .Execute();
}

bool ODbTypeWizDialogSetup::finish()
{
    const OUString aUrl = fileUrlOf(m_aLocation.GetText());
    if (aUrl.isEmpty() || !aUrl.endsWithIgnoreAsciiCase(".odb"))
    {
        reportFailure(u"The document needs the name of an .odb file: " + m_aLocation.GetText());
        return false;
    }
    if (m_aCreateNew.IsChecked() && newDatabaseType() == dataaccess::DST_DBASE)
    {
        // the tables of a new dBASE database go into a folder named like the document
        const OUString aFolder = freeName(aUrl.copy(0, aUrl.getLength() - 4));
        std::error_code aError;
        if (!std::filesystem::create_directory(wizardPathOf(aFolder), aError))
        {
            reportFailure(u"The folder for the tables could not be made: " + aFolder);
            return false;
        }
        m_aCreateNew.Check(false);
        m_aConnect.Check();
        m_aTypes.SelectEntryPos(0);
        preparePathPage(dataaccess::DST_DBASE);
        m_pPathPage->showURL(aFolder);
    }
    collectSettings();
    if (m_aCreateNew.IsChecked())
        m_aItems.pSet->Put(
            QfxStringItem(AdminItem::ConnectionUrl,
                          m_aTypeCollection.getDatasourcePrefix(dataaccess::DST_EMBEDDED_HSQLDB)));
    m_aItems.pSet->Put(QfxStringItem(AdminItem::DocumentUrl, aUrl));
    if (!storeDocument(aUrl))
        return false;
    m_aDocumentUrl = aUrl;
    if (m_aRegister.IsChecked())
        registerDocument(aUrl);
    return true;
}

bool ODbTypeWizDialogSetup::storeDocument(const OUString& rUrl)
{
    // Written beside the target first and moved over it only once complete: a document the
    // user chose to replace is not lost when the new one cannot be written.
    const OUString aPartial = freeName(rUrl + u".part");
    try
    {
        m_pHelper->saveToDataSource(*m_aItems.pSet);
        dataaccess::DataSourceSettings aSettings = m_xSource->getSettings();
        const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(m_xContext, aPartial, aSettings);
        xDocument->close();
    }
    catch (const orv::Exception& e)
    {
        std::error_code aIgnored;
        std::filesystem::remove(wizardPathOf(aPartial), aIgnored);
        reportFailure(e.Message.isEmpty() ? rUrl : e.Message);
        return false;
    }
    std::error_code aError;
    std::filesystem::rename(wizardPathOf(aPartial), wizardPathOf(rUrl), aError);
    if (aError)
    {
        std::filesystem::remove(wizardPathOf(aPartial), aError);
        reportFailure(u"The document could not be written: " + rUrl);
        return false;
    }
    return true;
}

void ODbTypeWizDialogSetup::registerDocument(const OUString& rUrl)
{
    if (!m_pContext)
        return;
    const OUString aBase = baseNameOf(rUrl);
    OUString aName = aBase;
    for (sal_Int32 n = 1; m_pContext->hasRegisteredDatabase(aName); ++n)
        aName = aBase + OUString::number(n);
    try
    {
        m_pContext->registerDatabaseLocation(aName, rUrl);
        m_aRegisteredName = aName;
    }
    catch (const orv::Exception& e)
    {
        // the document is there; only its registration failed
        reportFailure(u"The database was saved but could not be registered: " + e.Message);
    }
}

IMPL_LINK(ODbTypeWizDialogSetup, OnNext, PushButton*, /*pButton*/)
{
    next();
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnBack, PushButton*, /*pButton*/)
{
    back();
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnFinish, PushButton*, /*pButton*/)
{
    if (m_eStep != Final)
    {
        if (m_eStep == Connection && !acceptTypedPath())
            return 0;
        showStep(Final);
        return 0;
    }
    if (finish())
        EndDialog(RET_OK);
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnTestClass, PushButton*, /*pButton*/)
{
    showDriverClassResult(this, javaDriverClassExists(m_xORB, m_aDriverClass.GetText().trim()));
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnChanged, void*, /*pControl*/)
{
    m_aTestClass.Enable(!m_aDriverClass.GetText().trim().isEmpty());
    m_aTypes.Enable(m_aConnect.IsChecked());
    updateButtons();
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnTest, PushButton*, /*pButton*/)
{
    collectSettings();
    auto [xConnection, bReturned] = m_pHelper->connectWithSettings();
    const bool bSuccess = xConnection.is();
    if (const orv::Reference<lang::XComponent> xComponent{xConnection, orv::QUERY}; xComponent.is())
        xComponent->dispose();
    if (bReturned)
        OSQLMessageBox(this, ModuleResString(WIZARD_STR_CONNECTION_TEST),
                       ModuleResString(bSuccess ? WIZARD_STR_CONNECTION_SUCCESS
                                                : WIZARD_STR_CONNECTION_NO_SUCCESS),
                       WB_OK, bSuccess ? OSQLMessageBox::KindInfo : OSQLMessageBox::KindError)
            .Execute();
    if (!bSuccess)
        m_pHelper->dropPassword();
    return 0;
}

} // namespace dared
