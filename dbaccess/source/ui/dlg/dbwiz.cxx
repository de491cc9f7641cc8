// The database creation wizard: its states and the paths through them by kind, the pages it
// makes for them, the new document stored, registered and handed back for opening.
#include <misc/moduledbu.hxx>
#include <dlg/dbwiz.hxx>

#include <dlg/connectionhelper.hxx>
#include <dlg/dbwizpages.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dsmeta.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/TerminationVetoException.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XDesktop.hxx>
#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <appframe/filedlghelper.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/font.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <osl/process.h>
#include <osl/thread.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

namespace
{

// Creates a database document, or picks an existing one to open. The choice on the start page
// gives a type, pathOf() turns it into the list of states in m_aPath, and next(), back() and
// travelTo() move along that list. pageOf() makes a page when its state is first entered and keeps
// it; the pages share one item set, which leaveState() fills before enterState() shows the next
// page. finish() settles the connection URL, has the document written through a partial file and
// registers it if wanted. A document to be opened is loaded from a posted event.
constexpr char WIZ_DATABASE_DOCUMENT[] = "com.tav.quor.qdb.OfficeDatabaseDocument";
constexpr long WIZ_ROADMAP_WIDTH = 150;
constexpr long WIZ_PAGE_X = WIZ_ROADMAP_WIDTH;
constexpr long WIZ_BUTTONS_Y = WizardLayout::PAGE_HEIGHT + 12;
constexpr long WIZ_DIALOG_WIDTH = WIZ_ROADMAP_WIDTH + WizardLayout::PAGE_WIDTH;
// The buttons are 26 pixels high, which leaves 10 below them.
constexpr long WIZ_DIALOG_HEIGHT = WIZ_BUTTONS_Y + 36;

/** The system path of a file URL, as the standard library takes it. */
std::filesystem::path wizardPathOf(const OUString& rUrl)
{
    // Stays empty when the URL has no system path; the result is then an empty path, which names
    // no file.
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rUrl, aPath);
    return std::filesystem::path(
        rtl::OUStringToOString(aPath, osl_getThreadTextEncoding()).getStr());
}

// A folder counts as well as a file, so the two functions below step past either.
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

/** The URL itself when nothing is there, else the first of "name2", "name3", ... that is
    free. */
OUString freeFolderName(const OUString& rUrl)
{
    if (!exists(rUrl))
        return rUrl;
    // No extension is split off, so a dot in a folder name stays where it is: a.b is followed by
    // a.b2.
    for (sal_Int32 n = 2;; ++n)
        if (OUString aTry = rUrl + OUString::number(n); !exists(aTry))
            return aTry;
}

/** The last segment of a URL without its extension, as a person reads it: the URL's escapes
    undone. */
OUString baseNameOf(const OUString& rUrl)
{
    // A URL ending in New%20Database.odb gives New Database.
    return INetURLObject(rUrl).getBase(INetURLObject::DECODE_WITH_CHARSET);
}

/** The first state after the start of each kind that has one. */
sal_Int16 wizConnectionStateOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_DBASE:
        return ODbTypeWizDialogSetup::DbaseFolder;
    case dataaccess::DST_FLAT:
        return ODbTypeWizDialogSetup::TextFolder;
    case dataaccess::DST_MSACCESS:
    case dataaccess::DST_MSACCESS_2007:
        return ODbTypeWizDialogSetup::AccessFile;
    case dataaccess::DST_LDAP:
        return ODbTypeWizDialogSetup::LdapServer;
    case dataaccess::DST_ADABAS:
        return ODbTypeWizDialogSetup::AdabasDatabase;
    case dataaccess::DST_ADO:
        return ODbTypeWizDialogSetup::AdoUrl;
    case dataaccess::DST_MYSQL_JDBC:
        return ODbTypeWizDialogSetup::MySqlJdbcServer;
    case dataaccess::DST_MYSQL_ODBC:
        return ODbTypeWizDialogSetup::MySqlOdbcSource;
    case dataaccess::DST_ORACLE_JDBC:
        return ODbTypeWizDialogSetup::OracleJdbcServer;
    case dataaccess::DST_JDBC:
        return ODbTypeWizDialogSetup::JdbcUrl;
    case dataaccess::DST_ODBC:
        return ODbTypeWizDialogSetup::OdbcSource;
    case dataaccess::DST_CALC:
        return ODbTypeWizDialogSetup::SpreadsheetFile;
    case dataaccess::DST_MYSQL_NATIVE:
        return ODbTypeWizDialogSetup::MySqlNativeServer;
    default:
        // The user-defined types are tested as a range of numbers. Whatever is left gets -1, which
        // pathOf() reads as having no connection page.
        if (eType >= dataaccess::DST_USERDEFINE1 && eType <= dataaccess::DST_USERDEFINE10)
            return ODbTypeWizDialogSetup::UserDriverUrl;
        return -1;
    }
}

/** Kinds whose URL names nothing more: the address books of the desktop. */
bool wizNeedsNoConnectionUrl(DATASOURCE_TYPE eType)
{
    // The second test is a range over the enum, so a type numbered between DST_OUTLOOK and
    // DST_MACAB counts as one that needs no connection page.
    return eType == dataaccess::DST_MOZILLA || eType == dataaccess::DST_THUNDERBIRD ||
           (eType >= dataaccess::DST_OUTLOOK && eType <= dataaccess::DST_MACAB);
}

/** A step of the roadmap: a click on it goes to its state. */
class WizRoadmapEntry : public FixedText
{
public:
    WizRoadmapEntry(Window* pParent, const Link& rClicked)
        : FixedText(pParent), m_aClicked(rClicked)
    {
    }
    // The entry passes itself, and OnRoadmapClicked finds the step by that pointer.
    void MouseButtonDown(const MouseEvent& /*rEvent*/) override { m_aClicked.Call(this); }

private:
    Link m_aClicked;
};

/** Whether a driver of the connection pool (or the driver manager) takes URLs of that
    prefix. */
bool wizDriverTakes(const orv::Reference<lang::XMultiServiceFactory>& xORB, const OUString& rPrefix)
{
    // Without the pool and the driver manager no driver is known.
    const orv::Reference<qdbc::XDriverAccess> xDrivers(CreatePoolOrDriverManager(xORB), orv::QUERY);
    // An object without XDriverAccess gives an empty reference and counts as taking nothing.
    return xDrivers.is() && xDrivers->getDriverByURL(rPrefix).is();
}

/** Opens a database document from a posted event, once the wizard that chose it is gone; the
    office is not ended before. It holds itself until the event has run. */
class WizDocumentLoader : public cppo::WeakImplHelper<frame::XTerminateListener>
{
public:
    // The members are obtained in order, and an exception skips those still to come. Desktop and
    // loader are asked for first, and OnLoad can open the document with these alone.
    WizDocumentLoader(const orv::Reference<lang::XMultiServiceFactory>& xORB, const OUString& rUrl)
        : m_aUrl(rUrl)
    {
        try
        {
            m_xDesktop.set(xORB->createInstance(OUString(u"com.tav.quor.frame.Desktop")),
                           orv::QUERY);
            m_xLoader.set(m_xDesktop, orv::QUERY);
            // The loader is first asked of the desktop object already held; a further
            // createInstance() call is made only if that gives none.
            if (!m_xLoader.is())
                m_xLoader.set(xORB->createInstance(OUString(u"com.tav.quor.frame.Desktop")),
                              orv::QUERY);
            m_xHandler = xORB->createInstance(OUString(u"com.tav.quor.qdb.InteractionHandler"));
            m_xTasks.set(xORB->createInstance(OUString(u"com.tav.quor.frame.TaskCreator")),
                         orv::QUERY);
        }
        catch (const orv::Exception&)
        {
            // what could not be had stays empty: nothing opens then
            cppo::logDroppedException();
        }
    }
    ~WizDocumentLoader() override
    {
        // A pending event holds a pointer to this object and must not outlive it. OnLoad sets the
        // number to 0, so an event already delivered is not removed again.
        if (m_nEvent)
            Application::RemoveUserEvent(m_nEvent);
    }
    void startLoading()
    {
        // Set before anything else: the caller's reference may go as soon as this returns, and
        // from then on the object lives by this one.
        m_xSelf = this;
        if (m_xDesktop.is())
        {
            try
            {
                // A failure here costs only the veto; the event is posted all the same.
                m_xDesktop->addTerminateListener(this);
            }
            catch (const orv::Exception&)
            {
                cppo::logDroppedException();
            }
        }
        m_nEvent = Application::PostUserEvent(LINK(this, WizDocumentLoader, OnLoad));
    }
    // The exception is the veto itself. It is thrown for as long as the listener is registered,
    // which is until OnLoad has tried to open the document.
    void queryTermination(const lang::EventObject&) override
    {
        throw frame::TerminationVetoException(
            OUString(u"A database document is about to be opened."),
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
    }
    void notifyTermination(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}

private:
    DECL_LINK(OnLoad, void*);

    OUString m_aUrl;
    orv::Reference<frame::XDesktop> m_xDesktop;
    orv::Reference<frame::XComponentLoader> m_xLoader;
    // The desktop here shows no window for a document it loads: where there is a task
    // creator, the document opens in its database window in a task frame of its own, as the
    // database window opens one.
    orv::Reference<lang::XSingleServiceFactory> m_xTasks;
    orv::Reference<orv::XInterface> m_xHandler;
    rtl::Reference<WizDocumentLoader> m_xSelf;
    sal_uInt32 m_nEvent = 0;
};

IMPL_LINK(WizDocumentLoader, OnLoad, void*, /*pArgument*/)
{
    // Cleared first, because the event is now being delivered and the destructor must not remove
    // it.
    m_nEvent = 0;
    // the last reference may be this one: the loader goes when the handler ends
    const rtl::Reference<WizDocumentLoader> xKeep = std::move(m_xSelf);
    if (m_xLoader.is() || m_xTasks.is())
    {
        try
        {
            // Both ways of opening below get the same interaction handler and macro mode.
            const beans::PropertyValue aHandler(OUString(u"InteractionHandler"), 0,
                                                orv::Any(m_xHandler),
                                                beans::PropertyState_DIRECT_VALUE);
            const beans::PropertyValue aMacros(OUString(u"MacroExecutionMode"), 0,
                                               orv::Any(sal_Int16(3)),
                                               beans::PropertyState_DIRECT_VALUE);
            // The task frame is preferred: it loads the database application into itself and gets
            // the document's URL as an argument. If there is no creator, or what it makes is no
            // component loader, the desktop loads the document's URL directly.
            if (const orv::Reference<frame::XComponentLoader> xTask{
                    m_xTasks.is() ? m_xTasks->createInstance() : nullptr, orv::QUERY};
                xTask.is())
                xTask->loadComponentFromURL(
                    OUString(u".component:DB/Application"), OUString(u"_self"), 0,
                    {beans::PropertyValue(OUString(u"URL"), 0, orv::Any(m_aUrl),
                                          beans::PropertyState_DIRECT_VALUE),
                     aHandler, aMacros});
            else if (m_xLoader.is())
                m_xLoader->loadComponentFromURL(m_aUrl, OUString(u"_default"), 23,
                                                {aHandler, aMacros});
        }
        catch (const orv::Exception&)
        {
            // a document that does not open leaves the office as it is
            cppo::logDroppedException();
        }
    }
    // Done whether or not the document opened; otherwise the veto would go on and keep the office
    // from ending.
    if (m_xDesktop.is())
    {
        try
        {
            m_xDesktop->removeTerminateListener(this);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
    }
    return 0;
}

void wizPlaceAt(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
}

} // namespace

// The order of the result is the order of the list box, and chosenType() looks the type up by
// position. The embedded database is not in it, since the Create choice covers that.
std::vector<DATASOURCE_TYPE>
ODbTypeWizDialogSetup::offeredTypes(bool bAdabas, bool bAdo,
                                    const std::vector<DATASOURCE_TYPE>& rAddressBooks)
{
    // one entry for MySQL: the way to it is chosen on the page after this one
    std::vector<DATASOURCE_TYPE> aTypes = {dataaccess::DST_DBASE,    dataaccess::DST_FLAT,
                                           dataaccess::DST_ODBC,     dataaccess::DST_MYSQL_JDBC,
                                           dataaccess::DST_JDBC,     dataaccess::DST_ORACLE_JDBC,
                                           dataaccess::DST_MSACCESS, dataaccess::DST_MSACCESS_2007};
    if (bAdabas)
        aTypes.push_back(dataaccess::DST_ADABAS);
    if (bAdo)
        aTypes.push_back(dataaccess::DST_ADO);
    aTypes.insert(aTypes.end(), rAddressBooks.begin(), rAddressBooks.end());
    const dataaccess::ODsnTypeCollection aCollection;
    // A user-defined number without a prefix has no driver configured behind it as far as the list
    // is concerned, and is left out.
    for (int n = dataaccess::DST_USERDEFINE1; n <= dataaccess::DST_USERDEFINE10; ++n)
        if (!aCollection.getDatasourcePrefix(DATASOURCE_TYPE(n)).isEmpty())
            aTypes.push_back(DATASOURCE_TYPE(n));
    aTypes.push_back(dataaccess::DST_CALC);
    aTypes.push_back(dataaccess::DST_LDAP);
    return aTypes;
}

// The path begins with TypeSelection. DST_EMBEDDED_HSQLDB gives TypeSelection and FinalPage;
// DST_MYSQL_JDBC gives TypeSelection, MySqlIntro, MySqlJdbcServer, then Authentication if its
// metadata asks for a login, then FinalPage.
std::vector<sal_Int16> ODbTypeWizDialogSetup::pathOf(DATASOURCE_TYPE eType)
{
    std::vector<sal_Int16> aPath = {TypeSelection};
    if (eType == dataaccess::DST_EMBEDDED_HSQLDB)
    {
        // a new database: nothing to connect to, no login
        aPath.push_back(FinalPage);
        return aPath;
    }
    const sal_Int16 nConnection = wizConnectionStateOf(eType);
    // The path stays at one state, which canAdvance() reads as nothing to go on to. The address
    // books also have no connection page but pass this test.
    if (nConnection < 0 && !wizNeedsNoConnectionUrl(eType))
        return aPath;
    // The page that picks the way to MySQL comes before the page of that way, since its answer
    // decides which one follows.
    if (nConnection == MySqlJdbcServer || nConnection == MySqlOdbcSource ||
        nConnection == MySqlNativeServer)
        aPath.push_back(MySqlIntro);
    if (nConnection >= 0)
        aPath.push_back(nConnection);
    // the spreadsheet asks for its password on its own page
    if (eType != dataaccess::DST_CALC && DataSourceMetaData::GetCredentialKind(eType) != AuthNone)
        aPath.push_back(Authentication);
    aPath.push_back(FinalPage);
    return aPath;
}

OUString ODbTypeWizDialogSetup::stateDisplayName(sal_Int16 nState)
{
    switch (nState)
    {
    case TypeSelection:
        return OUString(u"Select database");
    case DbaseFolder:
        return OUString(u"Set up dBASE connection");
    case TextFolder:
        return OUString(u"Set up text file connection");
    case AccessFile:
        return OUString(u"Set up Microsoft Access connection");
    case LdapServer:
        return OUString(u"Set up LDAP connection");
    case AdabasDatabase:
        return OUString(u"Set up Adabas D connection");
    case MySqlIntro:
        return OUString(u"Set up MySQL connection");
    case AdoUrl:
        return OUString(u"Set up ADO connection");
    case MySqlJdbcServer:
    case JdbcUrl:
    case MySqlNativeServer:
        return OUString(u"Set up JDBC connection");
    case MySqlOdbcSource:
    case OdbcSource:
        return OUString(u"Set up ODBC connection");
    case OracleJdbcServer:
        return OUString(u"Set up Oracle connection");
    case SpreadsheetFile:
        return OUString(u"Set up Spreadsheet connection");
    case Authentication:
        return OUString(u"Set up user authentication");
    case FinalPage:
        return OUString(u"Save and proceed");
    case UserDriverUrl:
        return OUString(u"Connection settings");
    default:
        return OUString();
    }
}

void ODbTypeWizDialogSetup::loadDocumentLater(
    const orv::Reference<lang::XMultiServiceFactory>& xORB, const OUString& rUrl)
{
    if (!xORB.is() || rUrl.isEmpty())
        return;
    // The temporary reference goes at the end of this statement; the loader then lives by the
    // reference to itself that startLoading() has set.
    rtl::Reference<WizDocumentLoader>(new WizDocumentLoader(xORB, rUrl))->startLoading();
}

// m_aTypeCollection must be constructed before m_aItems, which is built with a pointer to it. The
// types on offer are settled once, here, from the drivers found at this moment.
ODbTypeWizDialogSetup::ODbTypeWizDialogSetup(Window* pParent,
                                             const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                             dataaccess::ODatabaseContext* pContext,
                                             const OUString& rDefaultFolderUrl)
    : Dialog(pParent), m_xORB(xORB), m_xContext(componentContextOf(xORB)), m_pContext(pContext),
      m_aItems(makeAdminItemSet(&m_aTypeCollection)), m_aHeading(this), m_aCreateNew(this),
      m_aConnect(this), m_aOpenExisting(this), m_aTypes(this, WB_BORDER | WB_TABSTOP),
      m_aRecentLabel(this), m_aRecent(this, WIZ_DATABASE_DOCUMENT),
      m_aOpenButton(this, WIZ_DATABASE_DOCUMENT), m_aButtonLine(this), m_aBack(this), m_aNext(this),
      m_aFinish(this), m_aCancel(this), m_aNoPasswordBox(this)
{
    SetText(OUString(u"Database Wizard"));
    // Runs before offeredTypes() below asks for the prefixes of the user-defined types.
    dataaccess::ODsnTypeCollection::initUserDriverTypes(xORB);
    if (pContext)
        m_xSource = pContext->createDataSource(dataaccess::DataSourceSettings());
    m_pHelper = std::make_unique<ODataSourceSettingsHelper>(xORB, this, this, pContext);
    // The helper works on the source just made, so what storeDocument() saves through the helper
    // ends up in m_xSource.
    if (m_xSource.is())
        m_pHelper->setCurrentSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_xSource.get()))));
    const auto driverTakes = [this](DATASOURCE_TYPE eType)
    { return wizDriverTakes(m_xORB, m_aTypeCollection.getDatasourcePrefix(eType)); };
    // Decides the default way to MySQL in applyMySQLKind() and is handed to the intro page.
    m_bNativeMySql = driverTakes(dataaccess::DST_MYSQL_NATIVE);
    // the desktop's address books that a driver reads, by kind number
    std::vector<DATASOURCE_TYPE> aAddressBooks;
    // The bounds may enclose other types, so each number is tested as an address book before a
    // driver is looked for.
    for (int n = dataaccess::DST_MOZILLA; n <= dataaccess::DST_MACAB; ++n)
        if (wizNeedsNoConnectionUrl(DATASOURCE_TYPE(n)) && driverTakes(DATASOURCE_TYPE(n)))
            aAddressBooks.push_back(DATASOURCE_TYPE(n));
    m_aOffered = offeredTypes(driverTakes(dataaccess::DST_ADABAS), driverTakes(dataaccess::DST_ADO),
                              aAddressBooks);
    // Fills the list box from m_aOffered, so it cannot come earlier.
    layoutControls();
    OUString aFolder = rDefaultFolderUrl;
    // A working folder that cannot be told leaves the proposal in the root, for the person to
    // change.
    if (aFolder.isEmpty() && osl_getProcessWorkingDir(&aFolder.pData) != osl_Process_E_None)
        aFolder = OUString();
    // A proposal that is taken gets a number: next to an existing New Database.odb it becomes New
    // Database1.odb. The text is kept as a system path because the final page shows it in its
    // location field.
    osl::FileBase::getSystemPathFromFileURL(freeName(aFolder + u"/New Database.odb"),
                                            m_aDefaultLocation);
    // The path has to exist before a state is entered, because enterState() draws the roadmap and
    // sets the buttons from it.
    activateTypePath();
    enterState(TypeSelection);
}

// The pages were made with the item set and go before it; the set is freed last.
ODbTypeWizDialogSetup::~ODbTypeWizDialogSetup()
{
    m_aPages.clear();
    m_pHelper.reset();
    freeAdminItemSet(m_aItems);
}

// The start page is no page object but controls of the dialog itself, which enterState() shows and
// hides together.
void ODbTypeWizDialogSetup::layoutControls()
{
    wizPlaceAt(m_aHeading, WIZ_PAGE_X + 12, 10, WizardLayout::PAGE_WIDTH - 24, 20);
    Font aBold(m_aHeading.GetFont());
    aBold.SetWeight(WEIGHT_BOLD);
    m_aHeading.SetControlFont(aBold);
    m_aHeading.SetFont(aBold);
    m_aHeading.SetText(OUString(u"What do you want to do?"));
    m_aCreateNew.SetText(OUString(u"Create a ~new database"));
    wizPlaceAt(m_aCreateNew, WIZ_PAGE_X + 12, 40, 300, 20);
    m_aConnect.SetText(OUString(u"Connect to an e~xisting database"));
    wizPlaceAt(m_aConnect, WIZ_PAGE_X + 12, 66, 300, 20);
    // Checked before the toggle handlers are set further down, so OnChanged does not run while the
    // dialog is half built.
    m_aCreateNew.Check();
    // Entries go in by the order of m_aOffered and must not be sorted, since a position in the
    // list is used as an index into that vector.
    for (DATASOURCE_TYPE eType : m_aOffered)
        // the one entry of every way to MySQL
        m_aTypes.InsertEntry(eType == dataaccess::DST_MYSQL_JDBC
                                 ? OUString(u"MySQL")
                                 : m_aTypeCollection.getTypeDisplayName(eType));
    m_aTypes.SelectEntryPos(0);
    wizPlaceAt(m_aTypes, WIZ_PAGE_X + 32, 92, 220, 150);
    m_aOpenExisting.SetText(OUString(u"Open an existing database ~file"));
    wizPlaceAt(m_aOpenExisting, WIZ_PAGE_X + 12, 254, 300, 20);
    m_aRecentLabel.SetText(OUString(u"~Recently used"));
    wizPlaceAt(m_aRecentLabel, WIZ_PAGE_X + 32, 284, 110, 18);
    wizPlaceAt(m_aRecent, WIZ_PAGE_X + 146, 282, 300, 22);
    // Preselected so that choosing to open an existing file enables Finish at once when there is a
    // recent document.
    if (m_aRecent.GetEntryCount())
        m_aRecent.SelectEntryPos(0);
    m_aOpenButton.SetText(OUString(u"~Open..."));
    wizPlaceAt(m_aOpenButton, WIZ_PAGE_X + 146, 314, 110, 26);
    m_aOpenButton.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnOpenClicked));
    // One handler serves all these controls and tells them apart by the pointer it is given.
    const Link aChanged = LINK(this, ODbTypeWizDialogSetup, OnChanged);
    for (RadioButton* p : {&m_aCreateNew, &m_aConnect, &m_aOpenExisting})
        p->SetToggleHdl(aChanged);
    m_aTypes.SetSelectHdl(aChanged);
    m_aRecent.SetSelectHdl(aChanged);
    // Not meant to be seen: it gives passwordRequired() a box to return where the path has no page
    // that asks about a password.
    m_aNoPasswordBox.Hide();
    wizPlaceAt(m_aButtonLine, 0, WIZ_BUTTONS_Y - 8, WIZ_DIALOG_WIDTH, 2);
    m_aButtonLine.Show();
    m_aBack.SetText(OUString(u"< ~Back"));
    m_aNext.SetText(OUString(u"~Next >"));
    m_aFinish.SetText(OUString(u"~Finish"));
    // Four steps of 86 pixels, each a button of 80 and a gap of 6, so the last button ends 6
    // pixels before the right edge.
    long nX = WIZ_DIALOG_WIDTH - 4 * 86;
    for (PushButton* p :
         std::initializer_list<PushButton*>{&m_aBack, &m_aNext, &m_aFinish, &m_aCancel})
    {
        wizPlaceAt(*p, nX, WIZ_BUTTONS_Y, 80, 26);
        p->Show();
        nX += 86;
    }
    m_aBack.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnBack));
    m_aNext.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnNext));
    m_aFinish.SetClickHdl(LINK(this, ODbTypeWizDialogSetup, OnFinish));
    SetOutputSizePixel(Size(WIZ_DIALOG_WIDTH, WIZ_DIALOG_HEIGHT));
}

// Without a driver for the embedded database a new one becomes a folder of dBASE tables, which
// finish() makes. Either way the user has no connection to set up.
DATASOURCE_TYPE ODbTypeWizDialogSetup::newDatabaseType() const
{
    return wizDriverTakes(m_xORB,
                          m_aTypeCollection.getDatasourcePrefix(dataaccess::DST_EMBEDDED_HSQLDB))
               ? dataaccess::DST_EMBEDDED_HSQLDB
               : dataaccess::DST_DBASE;
}

DATASOURCE_TYPE ODbTypeWizDialogSetup::chosenType() const
{
    if (m_aCreateNew.IsChecked())
        return newDatabaseType();
    const sal_uInt16 nPos = m_aTypes.GetSelectEntryPos();
    // Without a selection the position lies past the end of the vector, hence DST_UNKNOWN.
    return nPos < m_aOffered.size() ? applyMySQLKind(m_aOffered[nPos]) : dataaccess::DST_UNKNOWN;
}

// The list holds a single MySQL entry, stored as DST_MYSQL_JDBC. Once the intro page exists its
// choice replaces that type; until then the native driver is taken if there is one, else JDBC.
// Other types pass through unchanged.
DATASOURCE_TYPE ODbTypeWizDialogSetup::applyMySQLKind(DATASOURCE_TYPE eType) const
{
    if (eType != dataaccess::DST_MYSQL_JDBC && eType != dataaccess::DST_MYSQL_ODBC &&
        eType != dataaccess::DST_MYSQL_NATIVE)
        return eType;
    const auto it = m_aPages.find(MySqlIntro);
    if (it == m_aPages.end())
        return m_bNativeMySql ? dataaccess::DST_MYSQL_NATIVE : dataaccess::DST_MYSQL_JDBC;
    const auto& rIntro = static_cast<const OMySQLIntroPageSetup&>(*it->second);
    return OMySQLIntroPageSetup::typeOfKind(rIntro.mySQLKind());
}

OMySQLIntroPageSetup& ODbTypeWizDialogSetup::mySqlIntroPage()
{
    return pageAs<OMySQLIntroPageSetup>(MySqlIntro);
}

ODbTypeWizDialogSetup::Step ODbTypeWizDialogSetup::currentStep() const
{
    switch (m_nState)
    {
    case TypeSelection:
        return Start;
    case Authentication:
        return Login;
    case FinalPage:
        return Final;
    // The MySQL intro and the connection pages all count as the one Connection step.
    default:
        return Connection;
    }
}

// The type list belongs to the Connect choice, the recent documents and the Open button to the
// choice of an existing file; each group is usable only under its own choice.
void ODbTypeWizDialogSetup::enableStartChoices()
{
    m_aTypes.Enable(m_aConnect.IsChecked());
    const bool bOpen = m_aOpenExisting.IsChecked();
    for (Window* p : std::initializer_list<Window*>{&m_aRecentLabel, &m_aRecent, &m_aOpenButton})
        p->Enable(bOpen);
}

OUString ODbTypeWizDialogSetup::chosenDocument() const
{
    // A file picked with the Open button takes precedence over the selection among the recent
    // documents.
    return m_aBrowsedDocument.isEmpty() ? m_aRecent.GetSelectedDocumentURL() : m_aBrowsedDocument;
}

// Rebuilds m_aPath from the choices as they stand and does not change the current state. A caller
// holding an iterator into m_aPath must look it up again afterwards.
void ODbTypeWizDialogSetup::activateTypePath()
{
    if (m_aOpenExisting.IsChecked())
    {
        // an existing document is opened from the first page
        m_aPath = {TypeSelection};
        updateRoadmap();
        updateButtons();
        return;
    }
    // A new database takes the short path of the embedded type even where newDatabaseType() falls
    // back to dBASE, as the folder for its tables is made without asking.
    m_aPath = pathOf(m_aCreateNew.IsChecked() ? dataaccess::DST_EMBEDDED_HSQLDB : chosenType());
    // The roadmap goes first: it brings the number of entries in line with the path, and
    // updateButtons() then enables those entries.
    updateRoadmap();
    updateButtons();
}

// A page is made when first needed and kept afterwards, so text typed into it survives Back and
// Next.
OGenericAdministrationPage& ODbTypeWizDialogSetup::pageOf(sal_Int16 nState)
{
    // This adds an empty slot for a new state; each branch of the switch below fills it, the
    // default included.
    auto& rPage = m_aPages[nState];
    if (rPage)
        return *rPage;
    const QfxItemSet& rSet = *m_aItems.pSet;
    switch (nState)
    {
    case DbaseFolder:
        rPage = std::make_unique<OWizardUrlPage>(
            this, rSet,
            OUString(u"Select the folder where the dBASE files are stored. Each file is a table "
                     u"of the database."),
            OUString(u"Set up a connection to dBASE files"), OUString(u"~Path to the files"));
        break;
    case TextFolder:
        rPage = std::make_unique<OTextConnectionPageSetup>(this, rSet);
        break;
    case AccessFile:
        rPage = std::make_unique<OWizardUrlPage>(
            this, rSet, OUString(u"Select the Microsoft Access file you want to use."),
            OUString(u"Set up a connection to a Microsoft Access database"),
            OUString(u"~Microsoft Access database file"));
        break;
    case LdapServer:
        rPage = std::make_unique<OLDAPConnectionPageSetup>(this, rSet);
        break;
    case AdabasDatabase:
        rPage = std::make_unique<OWizardUrlPage>(
            this, rSet,
            OUString(u"Enter the name of the Adabas D database, or choose it from the databases "
                     u"installed on this computer."),
            OUString(u"Set up a connection to an Adabas D database"),
            OUString(u"~Name of the Adabas D database"));
        break;
    case MySqlIntro:
        rPage = std::make_unique<OMySQLIntroPageSetup>(this, rSet, m_bNativeMySql);
        break;
    case AdoUrl:
        rPage = std::make_unique<OWizardUrlPage>(
            this, rSet,
            OUString(u"Enter the URL of the ADO data source: its provider and the connection "
                     u"string the provider takes."),
            OUString(u"Set up a connection to an ADO database"), OUString(u"~Datasource URL"));
        break;
    case MySqlJdbcServer:
        rPage = std::make_unique<OGeneralSpecialJDBCConnectionPageSetup>(
            this, rSet, OGeneralSpecialJDBCConnectionPageSetup::Kind::MySqlJdbc);
        break;
    case OracleJdbcServer:
        rPage = std::make_unique<OGeneralSpecialJDBCConnectionPageSetup>(
            this, rSet, OGeneralSpecialJDBCConnectionPageSetup::Kind::OracleJdbc);
        break;
    case MySqlNativeServer:
        rPage = std::make_unique<OGeneralSpecialJDBCConnectionPageSetup>(
            this, rSet, OGeneralSpecialJDBCConnectionPageSetup::Kind::MySqlNative);
        break;
    // Both ways over ODBC need the name of a data source and share the same kind of page; their
    // prefixes in the item set tell them apart.
    case MySqlOdbcSource:
    case OdbcSource:
        rPage = std::make_unique<OWizardUrlPage>(
            this, rSet,
            OUString(u"Enter the name of the ODBC data source, or choose it from the data "
                     u"sources the driver manager knows."),
            OUString(u"Set up a connection to an ODBC database"),
            OUString(u"~Name of the ODBC data source"));
        break;
    case JdbcUrl:
        rPage = std::make_unique<OJDBCConnectionPageSetup>(this, rSet);
        break;
    case SpreadsheetFile:
        rPage = std::make_unique<OSpreadSheetConnectionPageSetup>(this, rSet);
        break;
    case Authentication:
        rPage = std::make_unique<OAuthentificationPageSetup>(this, rSet);
        break;
    case FinalPage:
        rPage = std::make_unique<OFinalDBPageSetup>(this, rSet);
        // Set once, when the page is made, so a location typed later is not replaced by the
        // proposal on the next visit.
        pageAs<OFinalDBPageSetup>(FinalPage).documentLocation().SetText(m_aDefaultLocation);
        break;
    case UserDriverUrl:
        // no help and no heading: the driver's own name labels its URL
        rPage = std::make_unique<OWizardUrlPage>(this, rSet, OUString(), OUString(),
                                                 OUString(u"~Datasource URL"));
        break;
    default:
        // the start page is the dialog's own; an unknown state gets an empty URL page
        rPage = std::make_unique<OWizardUrlPage>(this, rSet, OUString(), OUString(), OUString());
        break;
    }
    // Factory, dialog and item set access are handed over before enterState() first activates the
    // page.
    rPage->attachServiceFactory(m_xORB);
    rPage->setSettingsDialog(this);
    rPage->setItemSetAccess(this);
    // The login page is not watched for changes: its input alters neither the path nor the answer
    // of canAdvance().
    if (nState != Authentication)
        rPage->setChangeHandler(LINK(this, ODbTypeWizDialogSetup, OnChanged));
    rPage->SetPosPixel(Point(WIZ_PAGE_X, 0));
    // Hidden until enterState() has activated it.
    rPage->Hide();
    return *rPage;
}

// Looks the page up without making one, so it can be const. Null means the start page, or a state
// whose page does not exist yet.
OGenericAdministrationPage* ODbTypeWizDialogSetup::currentPage() const
{
    if (m_nState == TypeSelection)
        return nullptr;
    const auto it = m_aPages.find(m_nState);
    return it == m_aPages.end() ? nullptr : it->second.get();
}

void ODbTypeWizDialogSetup::enterState(sal_Int16 nState)
{
    // Must come before m_nState changes, because currentPage() goes by that value.
    if (OGenericAdministrationPage* pOld = currentPage())
        pOld->Hide();
    m_nState = nState;
    const bool bStart = nState == TypeSelection;
    for (Window* p : std::initializer_list<Window*>{&m_aHeading, &m_aCreateNew, &m_aConnect,
                                                    &m_aTypes, &m_aOpenExisting, &m_aRecentLabel,
                                                    &m_aRecent, &m_aOpenButton})
        p->Show(bStart);
    enableStartChoices();
    if (!bStart)
    {
        // A page is activated at each entry, not just when it is made, because a page before it
        // may have changed the item set in the meantime.
        OGenericAdministrationPage& rPage = pageOf(nState);
        rPage.ActivatePage(*m_aItems.pSet);
        if (nState == FinalPage)
            // the office has no table wizard to start after the document is made
            static_cast<OFinalDBPageSetup&>(rPage).enableTableWizardOption(false);
        rPage.Show();
    }
    // Both go by m_nState: the roadmap shows the current step in bold, and the buttons depend on
    // the page just entered.
    updateRoadmap();
    updateButtons();
}

// Puts the input of the current state into the item set; it has to run before enterState() changes
// the state. With bCheck, as on the way forward, a page may refuse to be left and the result is
// false. Without it, as on the way back, the input is taken unchecked and the result is true.
bool ODbTypeWizDialogSetup::leaveState(bool bCheck)
{
    if (m_nState == MySqlIntro)
    {
        // The way chosen writes its prefix; what was typed for another way to the same
        // server stays.
        const DATASOURCE_TYPE eType = chosenType();
        // The prefix replaces the whole URL, so it is written only when the way to MySQL has
        // changed; otherwise the server already entered stays in place.
        if (ODataSourceSettingsHelper::getTypeOfSettings(*m_aItems.pSet) != eType)
            m_aItems.pSet->Put(QfxStringItem(AdminItem::ConnectionUrl,
                                             m_aTypeCollection.getDatasourcePrefix(eType)));
        // Recorded so that passing the start page again with the same way to MySQL does not count
        // as a new type there.
        m_ePreviousType = eType;
        return true;
    }
    if (m_nState != TypeSelection)
    {
        OGenericAdministrationPage* pPage = currentPage();
        // With no page there is no input to store, and the state can be left.
        if (!pPage)
            return true;
        // Any answer but QFX_LEAVE_PAGE holds the wizard on this page.
        if (bCheck)
            return pPage->DeactivatePage(m_aItems.pSet) == QFX_LEAVE_PAGE;
        pPage->FillItemSet(*m_aItems.pSet);
        return true;
    }
    // The first page writes the chosen kind's prefix: the pages after it see that kind. A
    // new kind drops the settings of the one before, which would be read under it.
    const DATASOURCE_TYPE eType = m_aCreateNew.IsChecked() ? dataaccess::DST_DBASE : chosenType();
    // With the type unchanged nothing is touched, so going back to the start and forward again
    // keeps the folder, server or URL already entered.
    if (eType != m_ePreviousType)
    {
        for (const auto& [nId, aName] : ODataSourceSettingsHelper::infoSettingMap())
            m_aItems.pSet->ClearItem(nId);
        m_aItems.pSet->Put(
            QfxStringItem(AdminItem::ConnectionUrl, m_aTypeCollection.getDatasourcePrefix(eType)));
        m_ePreviousType = eType;
    }
    return true;
}

// The URL, LDAP and server pages answer for themselves whether enough is entered; other pages
// count as complete. The checks at leaving a page come later, in leaveState().
bool ODbTypeWizDialogSetup::canAdvance() const
{
    if (m_nState == FinalPage)
        return false;
    const OGenericAdministrationPage* pPage = currentPage();
    if (const auto* pUrl = dynamic_cast<const OConnectionTabPageSetup*>(pPage))
        return pUrl->completeness();
    if (const auto* pLdap = dynamic_cast<const OLDAPConnectionPageSetup*>(pPage))
        return pLdap->completeness();
    if (const auto* pServer = dynamic_cast<const OGeneralSpecialJDBCConnectionPageSetup*>(pPage))
        return pServer->completeness();
    // A path of one state means there is no next page, as when an existing document is to be
    // opened.
    return m_nState == TypeSelection ? m_aPath.size() > 1 : true;
}

void ODbTypeWizDialogSetup::updateButtons()
{
    const bool bComplete = canAdvance();
    // The steps ahead are open while the current one is complete; from the first page only
    // the next one is, unless nothing is to be connected.
    const std::size_t nCurrent =
        std::find(m_aPath.begin(), m_aPath.end(), m_nState) - m_aPath.begin();
    // An example with five steps, the third being current: nCurrent is 2, so entries 0 to 2 are
    // open, and 3 and 4 too if the page is complete. On the start page nCurrent is 0, and at most
    // entry 1 is open beside the first.
    for (std::size_t i = 0; i < m_aRoadmap.size() && i < m_aPath.size(); ++i)
        m_aRoadmap[i]->Enable(i <= nCurrent || (bComplete && (i == nCurrent + 1 || nCurrent > 0)));
    m_aBack.Enable(m_nState != TypeSelection);
    m_aNext.Enable(m_nState != FinalPage && bComplete);
    if (m_nState == TypeSelection && m_aOpenExisting.IsChecked())
    {
        // Here Finish means opening the document and needs one to be chosen; there is no further
        // page, so Next stays off.
        m_aNext.Enable(false);
        m_aFinish.Enable(!chosenDocument().isEmpty());
        return;
    }
    // On the start page Finish needs a path of exactly two states, as for a new database: the
    // final page follows directly and no connection page would be passed over. On a page in
    // between it is enough that the page is complete.
    m_aFinish.Enable(m_nState == FinalPage || (m_nState != TypeSelection && bComplete) ||
                     (m_nState == TypeSelection && m_aPath.size() == 2));
}

void ODbTypeWizDialogSetup::updateRoadmap()
{
    // the entries are kept while the path is as long: one of them may be what was clicked
    while (m_aRoadmap.size() < m_aPath.size())
        m_aRoadmap.push_back(std::make_unique<WizRoadmapEntry>(
            this, LINK(this, ODbTypeWizDialogSetup, OnRoadmapClicked)));
    // Entries beyond the new path are destroyed here, so no pointer to an entry may be kept across
    // a change of path.
    m_aRoadmap.resize(m_aPath.size());
    // a label's own font: the dialog's is another
    const Font aNormal(m_aRecentLabel.GetFont());
    Font aBold(aNormal);
    aBold.SetWeight(WEIGHT_BOLD);
    long nY = 12;
    for (std::size_t i = 0; i < m_aPath.size(); ++i)
    {
        FixedText& rEntry = *m_aRoadmap[i];
        // The index counts from 0 and the label from 1, so the first entry reads 1. Select
        // database.
        rEntry.SetText(OUString::number(sal_Int32(i + 1)) + u". " + stateDisplayName(m_aPath[i]));
        const Font& rFont = m_aPath[i] == m_nState ? aBold : aNormal;
        rEntry.SetControlFont(rFont);
        rEntry.SetFont(rFont);
        // The height is what the text needs at a width of 130 pixels, but at least 18. With
        // one-line entries the first starts at 12 and the second at 12 + 18 + 6 = 36.
        const long nHeight =
            std::max<long>(18, rEntry.GetOptimalSize(WIZ_ROADMAP_WIDTH - 20).Height());
        wizPlaceAt(rEntry, 10, nY, WIZ_ROADMAP_WIDTH - 20, nHeight);
        rEntry.Show();
        rEntry.Invalidate();
        nY += nHeight + 6;
    }
}

void ODbTypeWizDialogSetup::travelTo(sal_Int16 nState)
{
    const auto itTarget = std::find(m_aPath.begin(), m_aPath.end(), nState);
    const auto itCurrent = std::find(m_aPath.begin(), m_aPath.end(), m_nState);
    // A state that is not on the path, or is the current one, leaves everything as it is.
    if (itTarget == m_aPath.end() || itTarget == itCurrent)
        return;
    if (itTarget < itCurrent)
    {
        // Going back takes one jump and no checks; what was typed on the page left is still
        // stored.
        leaveState(false);
        enterState(nState);
        return;
    }
    // Going forward takes one page at a time, so each is checked as it is left. The loop ends at
    // the target, or when next() did not move because a page is incomplete or refused. The
    // iterators above are not used here, since next() may rebuild m_aPath.
    for (sal_Int16 nWas = -1; m_nState != nState && nWas != m_nState;)
    {
        nWas = m_nState;
        next();
    }
}

void ODbTypeWizDialogSetup::next()
{
    // the kind as chosen now, whether or not its list reported the choice
    if (m_nState == TypeSelection)
        activateTypePath();
    // Buttons are not the sole way in: travelTo() and OnFinish call this too, so completeness is
    // tested here again.
    if (!canAdvance())
        return;
    // Looked up only now, after activateTypePath() may have replaced the path.
    const auto it = std::find(m_aPath.begin(), m_aPath.end(), m_nState);
    if (it == m_aPath.end() || it + 1 == m_aPath.end())
        return;
    // If the page refuses, m_nState stays as it was, and the loops in travelTo() and OnFinish stop
    // by that.
    if (leaveState(true))
        enterState(*(it + 1));
}

void ODbTypeWizDialogSetup::back()
{
    const auto it = std::find(m_aPath.begin(), m_aPath.end(), m_nState);
    if (it == m_aPath.begin())
        return;
    // The result can be ignored, because without checks leaveState() returns true.
    leaveState(false);
    // A state that is no longer on the path has no neighbour there, so Back goes to the start
    // page.
    enterState(it == m_aPath.end() ? sal_Int16(TypeSelection) : *(it - 1));
}

std::pair<orv::Reference<qdbc::XConnection>, bool> ODbTypeWizDialogSetup::openConnection()
{
    return m_pHelper->connectWithSettings();
}

orv::Reference<qdbc::XDriver> ODbTypeWizDialogSetup::driver()
{
    return m_pHelper->findDriver();
}

DATASOURCE_TYPE ODbTypeWizDialogSetup::dataSourceType(const QfxItemSet& rSet) const
{
    return ODataSourceSettingsHelper::getTypeOfSettings(rSet);
}

// The password is held by the helper, so a page that wants it dropped has to come through here.
void ODbTypeWizDialogSetup::forgetPassword()
{
    m_pHelper->dropPassword();
}

// Stores the input without checking it and so cannot fail; the checked way out of a page is
// leaveState(true).
bool ODbTypeWizDialogSetup::commitCurrentPage()
{
    if (OGenericAdministrationPage* pPage = currentPage())
        pPage->FillItemSet(*m_aItems.pSet);
    return true;
}

bool ODbTypeWizDialogSetup::openAfterCreation() const
{
    const auto it = m_aPages.find(FinalPage);
    // If the final page was never made, nobody could clear its box, and the document counts as
    // wanted open.
    return it == m_aPages.end() || static_cast<OFinalDBPageSetup&>(*it->second).isOpenWanted();
}

bool ODbTypeWizDialogSetup::startTableWizard() const
{
    const auto it = m_aPages.find(FinalPage);
    // Here the default is the other way round: without a final page no table wizard is wanted.
    return it != m_aPages.end() &&
           static_cast<OFinalDBPageSetup&>(*it->second).isTableWizardWanted();
}

// Returns a reference, so there must be a page to return: if the current one is no URL page, the
// dBASE folder page is taken.
OWizardUrlPage& ODbTypeWizDialogSetup::urlPage()
{
    if (auto* pPage = dynamic_cast<OWizardUrlPage*>(currentPage()))
        return *pPage;
    return pageAs<OWizardUrlPage>(DbaseFolder);
}

OGeneralSpecialJDBCConnectionPageSetup& ODbTypeWizDialogSetup::serverPage()
{
    // The current page wins if it is a server page; the MySQL JDBC page is the fallback for calls
    // made from another state.
    if (auto* pPage = dynamic_cast<OGeneralSpecialJDBCConnectionPageSetup*>(currentPage()))
        return *pPage;
    return pageAs<OGeneralSpecialJDBCConnectionPageSetup>(MySqlJdbcServer);
}

Edit& ODbTypeWizDialogSetup::locationOfData()
{
    return *urlPage().urlEdit().GetSubEdit();
}

PushButton& ODbTypeWizDialogSetup::browseButton()
{
    return urlPage().browseButton();
}

Edit& ODbTypeWizDialogSetup::hostEdit()
{
    // The LDAP page is no server page, so it has to be told by its state before serverPage() falls
    // back to the MySQL one.
    if (m_nState == LdapServer)
        return pageAs<OLDAPConnectionPageSetup>(LdapServer).hostEdit();
    return serverPage().hostEdit();
}

NumericField& ODbTypeWizDialogSetup::portField()
{
    if (m_nState == LdapServer)
        return pageAs<OLDAPConnectionPageSetup>(LdapServer).portField();
    return serverPage().portField();
}

Edit& ODbTypeWizDialogSetup::databaseEdit()
{
    return serverPage().databaseEdit();
}

Edit& ODbTypeWizDialogSetup::baseDnEdit()
{
    return pageAs<OLDAPConnectionPageSetup>(LdapServer).baseDnEdit();
}

CheckBox& ODbTypeWizDialogSetup::useSslBox()
{
    return pageAs<OLDAPConnectionPageSetup>(LdapServer).useSslBox();
}

Edit& ODbTypeWizDialogSetup::driverClassEdit()
{
    // The generic JDBC page has a driver class field of its own and is likewise told by its state.
    if (m_nState == JdbcUrl)
        return pageAs<OJDBCConnectionPageSetup>(JdbcUrl).driverClassEdit();
    return serverPage().driverClassEdit();
}

PushButton& ODbTypeWizDialogSetup::testClassButton()
{
    if (m_nState == JdbcUrl)
        return pageAs<OJDBCConnectionPageSetup>(JdbcUrl).testClassButton();
    return serverPage().testClassButton();
}

Edit& ODbTypeWizDialogSetup::userEdit()
{
    return pageAs<OAuthentificationPageSetup>(Authentication).userEdit();
}

CheckBox& ODbTypeWizDialogSetup::passwordRequired()
{
    // The spreadsheet asks about the password on its own page, and its path has no Authentication
    // state.
    if (m_nState == SpreadsheetFile)
        return pageAs<OSpreadSheetConnectionPageSetup>(SpreadsheetFile).passwordRequired();
    // The login page answers as soon as the path contains it, even while another state is current.
    if (m_nState == Authentication || std::count(m_aPath.begin(), m_aPath.end(), Authentication))
        return pageAs<OAuthentificationPageSetup>(Authentication).passwordRequired();
    return m_aNoPasswordBox;
}

PushButton& ODbTypeWizDialogSetup::testButton()
{
    return pageAs<OAuthentificationPageSetup>(Authentication).testButton();
}

RadioButton& ODbTypeWizDialogSetup::registerBox()
{
    return pageAs<OFinalDBPageSetup>(FinalPage).registerButton();
}

CheckBox& ODbTypeWizDialogSetup::openBox()
{
    return pageAs<OFinalDBPageSetup>(FinalPage).openBox();
}

CheckBox& ODbTypeWizDialogSetup::tableWizardBox()
{
    return pageAs<OFinalDBPageSetup>(FinalPage).tableWizardBox();
}

Edit& ODbTypeWizDialogSetup::documentLocation()
{
    return pageAs<OFinalDBPageSetup>(FinalPage).documentLocation();
}

void ODbTypeWizDialogSetup::reportFailure(const OUString& rWhat)
{
    OSQLMessageBox(this, OUString(u"The database could not be created."), rWhat, WB_OK,
                   OSQLMessageBox::KindError)
        .Execute();
}

// Returns true once the document is in its place; a failed registration is reported but does not
// change the result. On false the wizard stays open, so the user can correct the input and try
// again.
bool ODbTypeWizDialogSetup::finish()
{
    const OUString aUrl = typedFileUrl(documentLocation().GetText());
    // Tested before anything is written, and the code below cuts the last four characters on the
    // strength of it.
    if (aUrl.isEmpty() || !aUrl.endsWithIgnoreAsciiCase(".odb"))
    {
        reportFailure(u"The document needs the name of an .odb file: " +
                      documentLocation().GetText());
        return false;
    }
    // A typed name has no save dialog to ask before an existing document is replaced; one
    // chosen in the file picker was asked about there.
    std::error_code aNoFile;
    // The question is asked only for a typed location at which a regular file exists, and No is
    // its default. The form of is_regular_file() with an error code reports trouble as false
    // instead of throwing.
    if (!pageAs<OFinalDBPageSetup>(FinalPage).isLocationPicked() &&
        std::filesystem::is_regular_file(wizardPathOf(aUrl), aNoFile) &&
        QueryBox(this, WB_YES_NO | WB_DEF_NO,
                 u"The file " + documentLocation().GetText() +
                     u" already exists. Do you want to replace it?")
                .Execute() != RET_YES)
        return false;
    // Comes before the connection and document URLs are put into the set, so the page's input
    // cannot overwrite them.
    commitCurrentPage();
    OUString aMadeFolder;
    // For a connection to existing data the URL in the set came from the pages and is left alone.
    if (m_aCreateNew.IsChecked())
    {
        OUString aConnection =
            m_aTypeCollection.getDatasourcePrefix(dataaccess::DST_EMBEDDED_HSQLDB);
        // The folder name is the document's without its four characters .odb: Sales.odb gives
        // Sales, or Sales2 if something called Sales is already there.
        if (newDatabaseType() == dataaccess::DST_DBASE)
        {
            // the tables of a new dBASE database go into a folder named like the document
            const OUString aFolder = freeFolderName(aUrl.copy(0, aUrl.getLength() - 4));
            std::error_code aError;
            // The result is also false for a folder that already exists, so going on means the
            // folder was made here and is empty.
            if (!std::filesystem::create_directory(wizardPathOf(aFolder), aError))
            {
                reportFailure(u"The folder for the tables could not be made: " + aFolder);
                return false;
            }
            // Remembered so that it can be removed if the document cannot be stored; empty means
            // no folder was made.
            aMadeFolder = aFolder;
            aConnection = m_aTypeCollection.getDatasourcePrefix(dataaccess::DST_DBASE) + aFolder;
        }
        m_aItems.pSet->Put(QfxStringItem(AdminItem::ConnectionUrl, aConnection));
    }
    m_aItems.pSet->Put(QfxStringItem(AdminItem::DocumentUrl, aUrl));
    if (!storeDocument(aUrl))
    {
        // The folder made for the tables goes with the document that failed (it is still
        // empty: remove takes nothing else).
        std::error_code aIgnored;
        if (!aMadeFolder.isEmpty())
            std::filesystem::remove(wizardPathOf(aMadeFolder), aIgnored);
        return false;
    }
    // Set only after the document was stored, so a failed attempt leaves no URL behind for the
    // caller.
    m_aDocumentUrl = aUrl;
    if (pageAs<OFinalDBPageSetup>(FinalPage).isRegistrationWanted())
        registerDocument(aUrl);
    return true;
}

// The settings go from the item set into the source made by the constructor, and from there into
// the new document. False means a failure that the user has already been told about.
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
        // Closed before the file is renamed below.
        xDocument->close();
    }
    catch (const orv::Exception& e)
    {
        // The partial file may never have come into being; with an error code, remove() reports
        // that without throwing.
        std::error_code aIgnored;
        std::filesystem::remove(wizardPathOf(aPartial), aIgnored);
        // An exception without a message would give an empty text, so the URL is shown instead.
        reportFailure(e.Message.isEmpty() ? rUrl : e.Message);
        return false;
    }
    std::error_code aError;
    // The rename replaces a file already at the target. The partial file lies in the same folder,
    // so nothing has to be copied between file systems.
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
    // A registration of the same name is left alone: if Sales is taken the new one becomes Sales1,
    // then Sales2, until a free name is found.
    for (sal_Int32 n = 1; m_pContext->hasRegisteredDatabase(aName); ++n)
        aName = aBase + OUString::number(n);
    try
    {
        m_pContext->registerDatabaseLocation(aName, rUrl);
        // Set only after the call succeeded, so an empty name tells that nothing was registered.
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

void ODbTypeWizDialogSetup::openChosenDocument()
{
    m_aDocumentToOpen = chosenDocument();
    // Without a choice the wizard simply stays open.
    if (m_aDocumentToOpen.isEmpty())
        return;
    // Cancelled, so that the caller makes no new document; it opens this one in a window of
    // its own once the wizard has gone.
    EndDialog(RET_CANCEL);
}

IMPL_LINK(ODbTypeWizDialogSetup, OnOpenClicked, PushButton*, /*pButton*/)
{
    qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, 0);
    aDialog.AddFilter(OUString(u"Database document"), OUString(u"*.odb"));
    aDialog.SetCurrentFilter(OUString(u"Database document"));
    // Cancelling leaves the earlier choice and the state of the wizard untouched.
    if (aDialog.Execute() != ERRCODE_NONE || aDialog.GetPath().isEmpty())
        return 0;
    // the dialog gives what was typed: a system path as well as a URL
    const OUString aChosen = typedFileUrl(aDialog.GetPath());
    if (!aChosen.endsWithIgnoreAsciiCase(".odb"))
    {
        // Another kind of file may hold data, but only through a connection to it.
        InfoBox(this, u"The file " + aDialog.GetPath() +
                          u" is no database document. To work with its data, connect to it as an "
                          u"existing database of its kind.")
            .Execute();
        // The choice moves to Connect, which is what the message advises. Path, list and buttons
        // are then updated here, without counting on the toggle handlers to do it.
        m_aOpenExisting.Check(false);
        m_aConnect.Check();
        activateTypePath();
        enableStartChoices();
        updateButtons();
        return 0;
    }
    m_aBrowsedDocument = aChosen;
    // chosen through the open button: opened at once
    openChosenDocument();
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnFinish, PushButton*, /*pButton*/)
{
    // An existing document needs no final page and no finish(): it is only named for the caller,
    // and the wizard ends.
    if (m_nState == TypeSelection && m_aOpenExisting.IsChecked())
    {
        openChosenDocument();
        return 0;
    }
    if (m_nState != FinalPage)
    {
        // through the pages left to the last, each checked as it is left
        for (sal_Int16 nWas = -1; m_nState != FinalPage && nWas != m_nState;)
        {
            nWas = m_nState;
            next();
        }
        // A page on the way was incomplete or refused. Finish stays off until a change reaches
        // updateButtons() through OnChanged or another state is entered.
        if (m_nState != FinalPage)
            m_aFinish.Enable(false);
        // Even when the final page was reached the wizard does not finish yet: the user sees
        // location and options first and has to press Finish there.
        return 0;
    }
    if (finish())
        EndDialog(RET_OK);
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnRoadmapClicked, FixedText*, pEntry)
{
    // An entry and its state share the same index. Both sizes are tested because the two vectors
    // are kept apart.
    for (std::size_t i = 0; i < m_aRoadmap.size() && i < m_aPath.size(); ++i)
        if (m_aRoadmap[i].get() == pEntry && pEntry->IsEnabled())
        {
            travelTo(m_aPath[i]);
            // The loop must not go on: travelTo() may have rebuilt the path and the entries it
            // runs over.
            break;
        }
    return 0;
}

IMPL_LINK(ODbTypeWizDialogSetup, OnChanged, void*, pControl)
{
    // The recent list is not among these, since another document changes whether Finish is open
    // but not the path. For that the updates at the end are enough.
    if (m_nState == TypeSelection && (pControl == &m_aCreateNew || pControl == &m_aConnect ||
                                      pControl == &m_aTypes || pControl == &m_aOpenExisting))
        activateTypePath();
    // the way to MySQL decides the page that follows
    if (m_nState == MySqlIntro && pControl == currentPage())
        activateTypePath();
    enableStartChoices();
    updateButtons();
    return 0;
}

} // namespace dared
