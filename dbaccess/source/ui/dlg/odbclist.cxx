// The ODBC data sources of the system's driver manager, and the list dialog that offers names.
#include <dlg/odbclist.hxx>

#include <dlg/dbadmin.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/thread.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

#include <sql.h>
#include <sqlext.h>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbcx = com::tav::quor::qdbcx;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

extern "C" char** environ;

namespace
{
using AllocHandleFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
using FreeHandleFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
using SetEnvAttrFn = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
using DataSourcesFn = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                    SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);

// Room for the longest name the driver manager keeps: a name that does not fit would be
// reported cut short, and a short buffer ended the listing at the first long name.
constexpr SQLSMALLINT NAME_BUFFER = 1024;
constexpr SQLSMALLINT DESCRIPTION_BUFFER = 1024;
} // namespace

OdbcSourceLister::OdbcSourceLister()
{
    if (!m_aModule.load(libraryName(), SAL_LOADMODULE_NOW))
        return;
    m_pAllocHandle = m_aModule.getFunctionSymbol("SQLAllocHandle");
    m_pFreeHandle = m_aModule.getFunctionSymbol("SQLFreeHandle");
    m_pSetEnvAttr = m_aModule.getFunctionSymbol("SQLSetEnvAttr");
    m_pDataSources = m_aModule.getFunctionSymbol("SQLDataSources");
    if (!m_pAllocHandle || !m_pFreeHandle || !m_pSetEnvAttr || !m_pDataSources)
    {
        m_pAllocHandle = m_pFreeHandle = m_pSetEnvAttr = m_pDataSources = nullptr;
        m_aModule.unload();
    }
}

OdbcSourceLister::~OdbcSourceLister()
{
    if (m_pEnvironment)
        reinterpret_cast<FreeHandleFn>(m_pFreeHandle)(SQL_HANDLE_ENV, m_pEnvironment);
}

OUString OdbcSourceLister::libraryName()
{
    return OUString(u"libodbc.so.2");
}

bool OdbcSourceLister::allocEnvironment()
{
    if (!isLoaded())
        return false;
    if (m_pEnvironment)
        return true;
    SQLHANDLE hEnv = SQL_NULL_HANDLE;
    if (reinterpret_cast<AllocHandleFn>(m_pAllocHandle)(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv) !=
        SQL_SUCCESS)
        return false;
    m_pEnvironment = hEnv;
    reinterpret_cast<SetEnvAttrFn>(m_pSetEnvAttr)(
        hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER);
    return true;
}

void OdbcSourceLister::listDataSourceNames(std::set<OUString>& rNames)
{
    if (!allocEnvironment())
        return;
    const auto pDataSources = reinterpret_cast<DataSourcesFn>(m_pDataSources);
    const rtl_TextEncoding eEncoding = osl_getThreadTextEncoding();
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    for (;;)
    {
        SQLCHAR aName[NAME_BUFFER] = {};
        SQLCHAR aDescription[DESCRIPTION_BUFFER] = {};
        SQLSMALLINT nNameLength = 0;
        SQLSMALLINT nDescriptionLength = 0;
        const SQLRETURN nResult =
            pDataSources(m_pEnvironment, nDirection, aName, NAME_BUFFER, &nNameLength, aDescription,
                         DESCRIPTION_BUFFER, &nDescriptionLength);
        // a description cut short still names its data source
        if (nResult != SQL_SUCCESS && nResult != SQL_SUCCESS_WITH_INFO)
            break;
        const char* pName = reinterpret_cast<const char*>(aName);
        rNames.insert(OUString(pName, odbcNameLength(pName, nNameLength, NAME_BUFFER), eEncoding));
        nDirection = SQL_FETCH_NEXT;
    }
}

sal_Int32 odbcNameLength(const char* pName, sal_Int32 nReported, sal_Int32 nCapacity)
{
    const sal_Int32 nLimit = std::max<sal_Int32>(0, nCapacity - 1);
    if (nReported >= 0)
        return std::min(nReported, nLimit);
    return sal_Int32(::strnlen(pName, size_t(nLimit)));
}

ProcessTerminationWait::ProcessTerminationWait(pid_t nProcess, const Link& rFinished)
    : m_nProcess(nProcess), m_aFinished(rFinished)
{
}

bool ProcessTerminationWait::start()
{
    if (!createSuspended())
        return getIdentifier() != 0;
    resume();
    return true;
}

void ProcessTerminationWait::run()
{
    int nStatus = 0;
    while (::waitpid(m_nProcess, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    sal_uInt32 nEvent = 0;
    if (Application::PostUserEvent(nEvent, m_aFinished))
        m_nPosted = nEvent;
}

OdbcAdminLauncher::~OdbcAdminLauncher()
{
    finishWait();
}

void OdbcAdminLauncher::finishWait()
{
    if (!m_pWait)
        return;
    m_pWait->join();
    // The end of a program that the window no longer waits for is told to nobody.
    if (const sal_uInt32 nEvent = m_pWait->postedEvent())
        Application::RemoveUserEvent(nEvent);
    m_pWait.reset();
}

OUString OdbcAdminLauncher::programName()
{
    return OUString(u"ODBCManageDataSourcesQ4");
}

bool OdbcAdminLauncher::isRunning() const
{
    return m_pWait && m_pWait->isRunning();
}

bool OdbcAdminLauncher::start()
{
    if (isRunning())
        return false;
    const rtl::OString aProgram = programName().toUtf8();
    char* aArguments[] = {const_cast<char*>(aProgram.getStr()), nullptr};
    pid_t nProcess = 0;
    if (::posix_spawnp(&nProcess, aProgram.getStr(), nullptr, nullptr, aArguments, environ) != 0)
        return false;
    // The previous program has ended: its end was told when it was.
    if (m_pWait)
        m_pWait->join();
    m_pWait = std::make_unique<ProcessTerminationWait>(nProcess, m_aFinished);
    m_pWait->start();
    return true;
}

ODatasourceSelectDialog::ODatasourceSelectDialog(
    Window* pParent, const std::set<OUString>& rNames, sal_Int32 nType, QfxItemSet* pOutput,
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_aLabel(this), m_aList(this, WB_BORDER | WB_TABSTOP), m_aOK(this),
      m_aCancel(this), m_aHelp(this), m_aManage(this, WB_TABSTOP), m_aCreate(this, WB_TABSTOP),
      m_pOutput(pOutput), m_xORB(xORB)
{
    SetText(OUString(u"Data Source"));
    m_aLabel.SetText(OUString(u"~Choose a data source:"));
    m_aManage.SetText(OUString(u"~Organize..."));
    m_aCreate.SetText(OUString(u"~Create..."));
    m_aLabel.SetPosSizePixel(Point(8, 8), Size(200, 16));
    m_aList.SetPosSizePixel(Point(8, 28), Size(200, 160));
    m_aOK.SetPosSizePixel(Point(216, 28), Size(70, 24));
    m_aCancel.SetPosSizePixel(Point(216, 58), Size(70, 24));
    m_aHelp.SetPosSizePixel(Point(216, 94), Size(70, 24));
    m_aCreate.SetPosSizePixel(Point(216, 130), Size(70, 24));
    m_aManage.SetPosSizePixel(Point(8, 196), Size(200, 24));
    for (Window* p :
         std::initializer_list<Window*>{&m_aLabel, &m_aList, &m_aOK, &m_aCancel, &m_aHelp})
        p->Show();
    SetOutputSizePixel(Size(294, 228));
    m_aManage.Enable(false);
    if (nType == dataaccess::DST_ADABAS)
    {
        SetText(OUString(u"Adabas D Databases"));
        m_aLabel.SetText(OUString(u"~Choose a database:"));
        m_aCreate.Show();
        m_aCreate.SetClickHdl(LINK(this, ODatasourceSelectDialog, OnCreateNewAdabas));
        // Databases have short names: the list gives a quarter of its width to the buttons.
        const long nShrink =
            m_aList.GetSizePixel().Width() - m_aList.GetSizePixel().Width() * 3 / 4;
        m_aList.SetSizePixel(
            Size(m_aList.GetSizePixel().Width() - nShrink, m_aList.GetSizePixel().Height()));
        m_aLabel.SetSizePixel(
            Size(m_aLabel.GetSizePixel().Width() - nShrink, m_aLabel.GetSizePixel().Height()));
        for (Window* p : std::initializer_list<Window*>{&m_aOK, &m_aCancel, &m_aHelp, &m_aCreate})
            p->SetPosPixel(Point(p->GetPosPixel().X() - nShrink, p->GetPosPixel().Y()));
        SetOutputSizePixel(
            Size(GetOutputSizePixel().Width() - nShrink, GetOutputSizePixel().Height()));
    }
    fillList(rNames);
    if (nType == dataaccess::DST_ODBC || nType == dataaccess::DST_MYSQL_ODBC)
    {
        m_aManage.Show();
        m_aManage.Enable();
        m_aManage.SetClickHdl(LINK(this, ODatasourceSelectDialog, OnManageDataSources));
    }
    m_aList.SetDoubleClickHdl(LINK(this, ODatasourceSelectDialog, ListDoubleClickHdl));
}

ODatasourceSelectDialog::~ODatasourceSelectDialog() = default;

bool ODatasourceSelectDialog::Close()
{
    if (m_pLauncher && m_pLauncher->isRunning())
        return false;
    return ModalDialog::Close();
}

IMPL_LINK_NOARG(ODatasourceSelectDialog, OnManageDataSources)
{
    if (!m_pLauncher)
        m_pLauncher = std::make_unique<OdbcAdminLauncher>(
            LINK(this, ODatasourceSelectDialog, OnConfigProgramFinished));
    if (m_pLauncher->start())
    {
        m_aList.Enable(false);
        m_aOK.Enable(false);
        m_aCancel.Enable(false);
    }
    else
        m_aList.GrabFocus();
    m_aManage.Enable(false);
    return 0;
}

IMPL_LINK_NOARG(ODatasourceSelectDialog, OnConfigProgramFinished)
{
    OdbcSourceLister aLister;
    std::set<OUString> aNames;
    aLister.listDataSourceNames(aNames);
    fillList(aNames);
    for (Window* p : std::initializer_list<Window*>{&m_aList, &m_aOK, &m_aCancel, &m_aManage})
        p->Enable();
    return 0;
}

IMPL_LINK_NOARG(ODatasourceSelectDialog, OnCreateNewAdabas)
{
    try
    {
        if (!m_xORB.is())
            return 0;
        const orv::Reference<qdbcx::XCreateCatalog> xCatalog(
            m_xORB->createInstance(u"com.tav.quor.comp.qdbcx.adabas.ODriver"), orv::QUERY);
        if (!xCatalog.is() || !m_pOutput)
            return 0;
        const orv::Any aArguments[] = {
            orv::Any(beans::NamedValue(u"CreateCatalog", orv::Any(xCatalog))),
            orv::Any(
                beans::NamedValue(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(this))))};
        const orv::Reference<dialogs::XExecutableDialog> xDialog(
            m_xORB->createInstanceWithArguments(u"com.tav.quor.qdb.AdabasCreationDialog",
                                                orv::Sequence<orv::Any>(aArguments, 2)),
            orv::QUERY);
        if (xDialog.is() && xDialog->execute() == dialogs::ExecutableDialogResults::OK)
            takeCreatedAdabas(orv::Reference<beans::XPropertySet>(xDialog, orv::QUERY));
    }
    catch (const orv::Exception&)
    {
        // No database was made; the list and the settings stay as they were.
        cppo::logDroppedException();
    }
    return 0;
}

void ODatasourceSelectDialog::takeCreatedAdabas(const orv::Reference<beans::XPropertySet>& xDialog)
{
    if (!xDialog.is())
        return;
    const orv::Reference<beans::XPropertySetInfo> xInfo = xDialog->getPropertySetInfo();
    if (!xInfo.is())
        return;
    OUString aText;
    auto readString = [&](const char16_t* pName)
    {
        aText = OUString();
        return xInfo->hasPropertyByName(pName) && (xDialog->getPropertyValue(pName) >>= aText);
    };
    if (readString(u"DatabaseName"))
        m_aList.SelectEntryPos(m_aList.InsertEntry(aText));
    if (readString(u"ControlUser"))
        m_pOutput->Put(QfxStringItem(AdminItem::ControlUser, aText));
    if (readString(u"ControlPassword"))
        m_pOutput->Put(QfxStringItem(AdminItem::ControlPassword, aText));
    if (readString(u"User"))
        m_pOutput->Put(QfxStringItem(AdminItem::User, aText));
    if (readString(u"Password"))
    {
        m_pOutput->Put(QfxStringItem(AdminItem::Password, aText));
        m_pOutput->Put(QfxBoolItem(AdminItem::IsPasswordRequired, true));
    }
    sal_Int32 nCache = 0;
    if (xInfo->hasPropertyByName(u"CacheSize") &&
        (xDialog->getPropertyValue(u"CacheSize") >>= nCache))
        m_pOutput->Put(QfxInt32Item(AdminItem::DataCacheSize, nCache));
}

void ODatasourceSelectDialog::fillList(const std::set<OUString>& rNames)
{
    const OUString aSelected = m_aList.GetEntryCount() ? m_aList.GetSelectEntry() : OUString();
    m_aList.Clear();
    for (const OUString& rName : rNames)
        m_aList.InsertEntry(rName);
    if (!m_aList.GetEntryCount())
        return;
    if (!aSelected.isEmpty())
        m_aList.SelectEntry(aSelected);
    else
        m_aList.SelectEntryPos(0);
}

IMPL_LINK(ODatasourceSelectDialog, ListDoubleClickHdl, ListBox*, pList)
{
    if (pList && pList->GetSelectEntryCount())
        EndDialog(RET_OK);
    return 0;
}

} // namespace dared
