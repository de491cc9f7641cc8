// The field list window.
#include <dlg/addfieldwindow.hxx>

#include <properties/metadata.hxx>

#include <dbcommon/dbtools.hxx>

#include <cppo/exception.hxx>
#include <guikit/event.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

OAddFieldWindowListBox::OAddFieldWindowListBox(OAddFieldWindow& rOwner, Window* pParent)
    : ListBox(pParent, WB_BORDER | WB_TABSTOP), m_rOwner(rOwner)
{
    SetHelpId("64473");
}

void OAddFieldWindowListBox::DoubleClick()
{
    ListBox::DoubleClick();
    m_rOwner.insertSelection();
}

void OAddFieldWindowListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetCode() == KEY_RETURN && !rCode.GetModifier() && m_rOwner.insertSelection())
        return;
    ListBox::KeyInput(rKEvt);
}

OAddFieldWindow::OAddFieldWindow(Window* pParent,
                                 const orv::Reference<beans::XPropertySet>& xRowSet)
    : FloatingWindow(pParent, WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE), m_xRowSet(xRowSet),
      m_pListBox(std::make_unique<OAddFieldWindowListBox>(*this, this)),
      m_pInsertButton(std::make_unique<PushButton>(this))
{
    SetHelpId("64474");
    SetText(reportResourceText(RID_STR_FIELDSELECTION));
    m_pInsertButton->SetText(reportResourceText(RID_STR_INSERT));
    m_pInsertButton->SetClickHdl(LINK(this, OAddFieldWindow, OnInsertClicked));
    m_pListBox->Show();
    m_pInsertButton->Show();
    SetOutputSizePixel(Size(180, 220));
}

OAddFieldWindow::~OAddFieldWindow()
{
    m_pInsertButton.reset();
    m_pListBox.reset();
}

IMPL_LINK_NOARG(OAddFieldWindow, OnInsertClicked)
{
    insertSelection();
    return 0;
}

bool OAddFieldWindow::insertSelection()
{
    if (!m_fInsert)
        return false;
    m_fInsert();
    return true;
}

void OAddFieldWindow::reloadFields()
{
    m_pListBox->Clear();
    SetText(reportResourceText(RID_STR_FIELDSELECTION));
    if (!m_xRowSet.is())
        return;
    try
    {
        m_xRowSet->getPropertyValue(u"Command") >>= m_sCommand;
        m_xRowSet->getPropertyValue(u"CommandType") >>= m_nCommandType;
        m_xRowSet->getPropertyValue(u"EscapeProcessing") >>= m_bEscapeProcessing;
        orv::Reference<qdbc::XConnection> xConnection = m_xConnection;
        if (!xConnection.is())
            m_xRowSet->getPropertyValue(u"ActiveConnection") >>= xConnection;
        if (xConnection.is() && !m_sCommand.isEmpty())
            for (const OUString& rName :
                 dbtools::getFieldNamesByCommandDescriptor(xConnection, m_nCommandType, m_sCommand))
                m_pListBox->InsertEntry(rName);
        SetText(reportResourceText(RID_STR_FIELDSELECTION) + u" " + m_sCommand);
    }
    catch (const orv::Exception&)
    {
        // A data source that cannot tell its fields leaves the list as far as it was read.
        cppo::logDroppedException();
    }
    m_pInsertButton->Enable(m_pListBox->GetEntryCount() > 0);
    Invalidate();
}

orv::Sequence<beans::PropertyValue> OAddFieldWindow::collectFieldDescriptors() const
{
    std::vector<beans::PropertyValue> aFields;
    for (sal_uInt16 i = 0; i < m_pListBox->GetSelectEntryCount(); ++i)
    {
        const orv::Sequence<beans::PropertyValue> aDescriptor{
            beans::PropertyValue(u"ColumnName", 0, orv::Any(m_pListBox->GetSelectEntry(i)),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"Command", 0, orv::Any(m_sCommand),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"CommandType", 0, orv::Any(m_nCommandType),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"EscapeProcessing", 0, orv::Any(m_bEscapeProcessing),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"ActiveConnection", 0, orv::Any(m_xConnection),
                                 beans::PropertyState_DIRECT_VALUE)};
        aFields.emplace_back(OUString(), 0, orv::Any(aDescriptor),
                             beans::PropertyState_DIRECT_VALUE);
    }
    return orv::Sequence<beans::PropertyValue>(aFields.data(), sal_Int32(aFields.size()));
}

void OAddFieldWindow::Resize()
{
    // A margin of 4 by 4 application-font units (6 by 8 pixels); the button below the list.
    const Size aSize = GetOutputSizePixel();
    const long nButton = 24;
    m_pListBox->SetPosSizePixel(Point(6, 8), Size(std::max(aSize.Width() - 12, 1L),
                                                  std::max(aSize.Height() - 8 - nButton - 16, 1L)));
    m_pInsertButton->SetPosSizePixel(Point(6, aSize.Height() - nButton - 8),
                                     Size(std::max(aSize.Width() - 12, 1L), nButton));
}

void OAddFieldWindow::GetFocus()
{
    FloatingWindow::GetFocus();
    if (m_pListBox)
        m_pListBox->GrabFocus();
}
} // namespace rptui
