// The relation design's table view: its table windows, their removal, and relations whose
// removal drops their foreign keys.
#include <querydesign/relationtableview.hxx>

#include <misc/moduledbu.hxx>
#include <querydesign/joincontroller.hxx>

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/wintypes.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// Passes the tables container's removals on to the view while the view lives.
class TablesListener : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    explicit TablesListener(ORelationTableView* pView) : m_pView(pView) {}
    void forgetView() { m_pView = nullptr; }

    void elementInserted(const container::ContainerEvent&) override {}
    void elementReplaced(const container::ContainerEvent&) override {}
    void elementRemoved(const container::ContainerEvent& rEvent) override
    {
        OUString sName;
        if (m_pView && (rEvent.Accessor >>= sName))
            m_pView->tableDropped(sName);
    }
    void disposing(const lang::EventObject&) override {}

private:
    ORelationTableView* m_pView;
};

constexpr sal_uInt16 ID_UNDO = 5701;
constexpr sal_uInt16 ID_REDO = 5700;
} // namespace

std::pair<OUString, OUString> ORelationTableConnection::marks(ERelationCardinality eCardinality)
{
    switch (eCardinality)
    {
    case ERelationCardinality::OneMany:
        return {u"1", u"n"};
    case ERelationCardinality::ManyOne:
        return {u"n", u"1"};
    case ERelationCardinality::OneOne:
        return {u"1", u"1"};
    default:
        return {};
    }
}

const OConnectionLine* ORelationTableConnection::markedLine() const
{
    const long nBottom = boundingRect().Bottom();
    const OConnectionLine* pTop = nullptr;
    for (const OConnectionLine& rLine : lines())
    {
        const long nTop = rLine.boundingRect().Top();
        if (rLine.isValid() && nTop < nBottom && (!pTop || nTop < pTop->boundingRect().Top()))
            pTop = &rLine;
    }
    return pTop;
}

void ORelationTableConnection::draw(OutputDevice& rDevice)
{
    OTableConnection::draw(rDevice);
    const auto* pData = dynamic_cast<const ORelationTableConnectionData*>(connectionData().get());
    const OConnectionLine* pLine = markedLine();
    if (!pData || !pLine)
        return;
    const auto [aSource, aDest] = marks(pData->cardinality());
    if (aSource.isEmpty() && aDest.isEmpty())
        return;
    // In the colour of the lines.
    rDevice.SetTextColor(Color(isSelected() ? COL_LIGHTBLUE : COL_BLACK));
    constexpr sal_uInt16 nStyle = TEXT_DRAW_CENTER | TEXT_DRAW_BOTTOM | TEXT_DRAW_CLIP;
    rDevice.DrawText(pLine->sourceTextRect(), aSource, nStyle);
    rDevice.DrawText(pLine->destTextRect(), aDest, nStyle);
}

ORelationTableView::ORelationTableView(Window* pParent) : OJoinTableView(pParent)
{
    SetHelpId(HID_CTL_RELATIONTAB);
}

ORelationTableView::~ORelationTableView()
{
    // The tables container calls back no more.
    if (auto* pListener = static_cast<TablesListener*>(m_pContainerListener.get()))
    {
        pListener->forgetView();
        if (m_xTables.is())
            m_xTables->removeContainerListener(pListener);
    }
}

void ORelationTableView::listenToTables()
{
    if (m_pContainerListener.is() || !controller())
        return;
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xSupplier(
        controller()->getConnection(), orv::QUERY);
    m_xTables.set(xSupplier.is() ? xSupplier->getTables() : nullptr, orv::QUERY);
    if (!m_xTables.is())
        return;
    auto* pListener = new TablesListener(this);
    m_pContainerListener = pListener;
    m_xTables->addContainerListener(pListener);
}

OTableWindow* ORelationTableView::createTableWindow(const TTableWindowData& pData)
{
    return new ORelationTableWindow(this, pData);
}

bool ORelationTableView::canAddTable() const
{
    return controller() && controller()->isEditable();
}

void ORelationTableView::clearUndoAndInvalidate()
{
    if (!controller())
        return;
    controller()->getUndoMgr().Clear();
    controller()->InvalidateFeature(OJoinController::ID_ADD_RELATION);
    controller()->InvalidateFeature(ID_UNDO);
    controller()->InvalidateFeature(ID_REDO);
}

bool ORelationTableView::removeTableWindow(OTableWindow* pWindow)
{
    if (!m_bInRemove)
    {
        QueryBox aAsk(this, WB_YES_NO | WB_DEF_YES, ModuleResString(STR_QUERY_REL_DELETE_WINDOW));
        if (aAsk.Execute() != RET_YES)
            return false;
    }
    if (controller())
        controller()->getUndoMgr().Clear();
    const bool bRemoved = OJoinTableView::removeTableWindow(pWindow);
    clearUndoAndInvalidate();
    return bRemoved;
}

void ORelationTableView::tableDropped(const OUString& rName)
{
    m_bInRemove = true;
    if (OTableWindow* pWindow = findWindow(rName))
        removeTableWindow(pWindow);
    m_bInRemove = false;
}

bool ORelationTableView::removeConnection(OTableConnection* pConnection, bool)
{
    try
    {
        auto* pRelation =
            dynamic_cast<ORelationTableConnectionData*>(pConnection->connectionData().get());
        // A removed relation line is always deleted.
        if (m_bInRemove || !pRelation || pRelation->dropForeignKey())
            return OJoinTableView::removeConnection(pConnection, true);
    }
    catch (const qdbc::SQLException& e)
    {
        if (controller())
            controller()->showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    return false;
}

} // namespace dared
