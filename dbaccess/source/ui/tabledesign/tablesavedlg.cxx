// The name dialog of a new table, with the check that the connection takes the name.
#include <tabledesign/tablesavedlg.hxx>

#include <misc/dbuitools.hxx>
#include <misc/objectnamecheck.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/exception.hxx>
#include <guikit/msgbox.hxx>

#include <memory>

namespace dared
{

using rtl::OUString;

namespace
{
// The command type of a table.
constexpr sal_Int32 COMMAND_TABLE = 0;
} // namespace

OTableSaveDialog::OTableSaveDialog(Window* pParent, const OUString& rProposal)
    : Dialog(pParent), m_aLabel(this), m_aName(this), m_aOK(this), m_aCancel(this)
{
    SetText(u"Save As");
    m_aLabel.SetText(u"Table name");
    m_aLabel.SetPosSizePixel(Point(8, 10), Size(90, 16));
    m_aName.SetPosSizePixel(Point(100, 8), Size(180, 22));
    m_aName.SetText(rProposal);
    m_aName.SetSelection(Selection(0, rProposal.getLength()));
    m_aOK.SetPosSizePixel(Point(140, 40), Size(66, 24));
    m_aCancel.SetPosSizePixel(Point(214, 40), Size(66, 24));
    for (Window* pWindow : std::initializer_list<Window*>{&m_aLabel, &m_aName, &m_aOK, &m_aCancel})
        pWindow->Show();
    SetOutputSizePixel(Size(290, 72));
    m_aName.GrabFocus();
}

OTableSaveDialog::~OTableSaveDialog() = default;

OUString
OTableSaveDialog::askName(Window* pParent, const OUString& rProposal,
                          const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
{
    std::unique_ptr<DynamicTableOrQueryNameCheck> pCheck;
    try
    {
        pCheck = std::make_unique<DynamicTableOrQueryNameCheck>(xConnection, COMMAND_TABLE);
    }
    catch (const com::tav::quor::lang::IllegalArgumentException&)
    {
        // A connection without a names tool lets the database judge the name.
        cppo::logDroppedException();
    }
    OUString aName = rProposal;
    for (;;)
    {
        OTableSaveDialog aDialog(pParent, aName);
        if (aDialog.Execute() != RET_OK)
            return OUString();
        aName = aDialog.GetNameEdit().GetText().trim();
        dbtools::SQLExceptionInfo aError;
        if (aName.isEmpty())
            continue;
        if (!pCheck || pCheck->validateName(aName, aError))
            return aName;
        ShowSQLError(aError, pParent);
    }
}

} // namespace dared
