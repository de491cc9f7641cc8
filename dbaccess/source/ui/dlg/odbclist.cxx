// The ODBC data sources of the system's driver manager, and the list dialog that offers names.
#include <dlg/odbclist.hxx>

#include <osl/thread.h>

#include <algorithm>

#include <sql.h>
#include <sqlext.h>

namespace dared
{

using rtl::OUString;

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
        const sal_Int32 nLength = std::min<sal_Int32>(nNameLength, sal_Int32(NAME_BUFFER) - 1);
        rNames.insert(OUString(reinterpret_cast<const char*>(aName), nLength, eEncoding));
        nDirection = SQL_FETCH_NEXT;
    }
}

ODatasourceSelectDialog::ODatasourceSelectDialog(Window* pParent, const std::set<OUString>& rNames)
    : ModalDialog(pParent), m_aLabel(this), m_aList(this, WB_BORDER | WB_TABSTOP), m_aOK(this),
      m_aCancel(this)
{
    SetText(OUString(u"Data Source"));
    m_aLabel.SetText(OUString(u"~Choose a data source:"));
    m_aLabel.SetPosSizePixel(Point(8, 8), Size(200, 16));
    m_aList.SetPosSizePixel(Point(8, 28), Size(200, 160));
    m_aOK.SetPosSizePixel(Point(216, 28), Size(70, 24));
    m_aCancel.SetPosSizePixel(Point(216, 58), Size(70, 24));
    for (Window* p : std::initializer_list<Window*>{&m_aLabel, &m_aList, &m_aOK, &m_aCancel})
        p->Show();
    SetOutputSizePixel(Size(294, 196));
    fillList(rNames);
    m_aList.SetDoubleClickHdl(LINK(this, ODatasourceSelectDialog, ListDoubleClickHdl));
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
