// The column editor window the column descriptor control hosts: the field description page over its
// own type information.
#include <control/columncontrolwindow.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// The names shown for the data types, separated by ";".
constexpr sal_uInt32 STR_TABLEDESIGN_DBFIELDTYPES = 19568;
constexpr sal_Int32 OTHER_TYPE_NAME_TOKEN = 30;
// The tab page's window style.
constexpr WinBits COLUMN_CONTROL_STYLE = WinBits(66);
} // namespace

OColumnControlWindow::OColumnControlWindow(
    Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : OFieldDescControl(pParent, nullptr, COLUMN_CONTROL_STYLE), m_aLocale{u"en", u"US",
                                                                           OUString()},
      m_xORB(xFactory), m_sTypeNames(ModuleResString(STR_TABLEDESIGN_DBFIELDTYPES))
{
    SetRightAligned();
}

OColumnControlWindow::~OColumnControlWindow() = default;

bool OColumnControlWindow::IsVetoedRow(sal_uInt16 nRow)
{
    return nRow == FIELD_ROW_DEFAULT || nRow == FIELD_ROW_FORMAT || nRow == FIELD_ROW_NAME;
}

void OColumnControlWindow::ShowRow(sal_uInt16 nRow)
{
    if (!IsVetoedRow(nRow))
        OFieldDescControl::ShowRow(nRow);
}

void OColumnControlWindow::HideRow(sal_uInt16 nRow)
{
    if (!IsVetoedRow(nRow))
        OFieldDescControl::HideRow(nRow);
}

orv::Reference<util::XNumberFormatter> OColumnControlWindow::GetFormatter()
{
    // without a connection there are no formats to edit a column's values in
    if (!m_xFormatter.is() && m_xConnection.is())
        m_xFormatter = CreateConnectionNumberFormatter(m_xConnection, m_xORB);
    return m_xFormatter;
}

void OColumnControlWindow::NotifyValueChanged(sal_Int32, sal_uInt16)
{
    StoreColumn(GetCurrentColumn());
}

TOTypeInfoSP OColumnControlWindow::GetTypeInfoAt(sal_Int32 nPos) const
{
    if (nPos < 0 || size_t(nPos) >= m_aDestTypeInfoIndex.size())
        return {};
    return m_aDestTypeInfoIndex[size_t(nPos)]->second;
}

orv::Reference<qdbc::XDatabaseMetaData> OColumnControlWindow::GetDatabaseMetaData()
{
    return m_xConnection.is() ? m_xConnection->getMetaData()
                              : orv::Reference<qdbc::XDatabaseMetaData>();
}

void OColumnControlWindow::SetConnection(const orv::Reference<qdbc::XConnection>& xConnection)
{
    m_xConnection = xConnection;
    m_xFormatter.clear();
    m_aDestTypeInfoIndex.clear();
    m_aDestTypeInfo.clear();
    if (!m_xConnection.is())
        return;
    PrepareFormatter();
    FillTypeInfo(m_xConnection, m_sTypeNames, m_aDestTypeInfo, m_aDestTypeInfoIndex);
    ReadConnectionAutoIncrementSettings(m_xConnection, m_bAutoIncrementEnabled,
                                        m_sAutoIncrementValue);
}

TOTypeInfoSP OColumnControlWindow::GetFallbackTypeInfo() const
{
    if (!m_pTypeInfo)
    {
        m_pTypeInfo = std::make_shared<OTypeInfo>();
        m_pTypeInfo->nType = qdbc::DataType::OTHER;
        m_pTypeInfo->bNullable = true;
        m_pTypeInfo->aUIName = m_sTypeNames.getToken(OTHER_TYPE_NAME_TOKEN, ';');
    }
    return m_pTypeInfo;
}

} // namespace dared
