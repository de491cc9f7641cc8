// The report's drawing model: its pages, controller and modified state.
#include "reportmodel.hxx"
#include "reportdefinition.hxx"

#include "undoactions.hxx"
#include "undoenv.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

TYPEINIT1(OReportModel, QdrModel);

OReportModel::OReportModel(report::XReportDefinition* pReportDefinition)
    : QdrModel(rtl::OUString(), nullptr, nullptr), m_pReportDefinition(pReportDefinition)
{
    SetAllowShapePropertyChangeListener(true);
    m_pUndoEnv = new OXUndoEnvironment(*this);
    m_pUndoEnv->acquire();
    SetQdrUndoFactory(new OReportUndoFactory);
}

OReportModel::~OReportModel()
{
    detachController();
    m_pUndoEnv->ModelGone(OXUndoEnvironment::Accessor());
    m_pUndoEnv->release();
}

void OReportModel::detachController()
{
    m_pReportDefinition = nullptr;
    m_pController = nullptr;
    m_pUndoEnv->EndListening(*this);
    ClearUndoBuffer();
    m_pUndoEnv->Clear(OXUndoEnvironment::Accessor());
}

void OReportModel::SetModified(bool bModified)
{
    if (m_pController)
        m_pController->setModified(bModified);
}

void OReportModel::SetChanged(bool bChanged)
{
    QdrModel::SetChanged(bChanged);
    SetModified(bChanged);
}

QdrPage* OReportModel::AllocPage(bool)
{
    return nullptr;
}

OReportPage* OReportModel::createNewPage(const orv::Reference<report::XSection>& xSection)
{
    OReportPage* pPage = new OReportPage(*this, xSection);
    InsertPage(pPage, 0xFFFF);
    m_pUndoEnv->AddSection(xSection);
    return pPage;
}

OReportPage* OReportModel::getPage(const orv::Reference<report::XSection>& xSection)
{
    orv::Reference<orv::XInterface> xWanted;
    try
    {
        xWanted.set(xSection, orv::QUERY);
    }
    catch (const orv::RuntimeException&)
    {
        // a section that cannot answer is no section of ours
        return nullptr;
    }
    if (!xWanted.is())
        return nullptr;
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
    {
        auto* pPage = dynamic_cast<OReportPage*>(GetPage(i));
        if (!pPage)
            continue;
        try
        {
            orv::Reference<orv::XInterface> xHas(pPage->getSection(), orv::QUERY);
            if (xHas.get() == xWanted.get())
                return pPage;
        }
        catch (const orv::RuntimeException&)
        {
            // counts as a mismatch
            cppo::logDroppedException();
        }
    }
    return nullptr;
}

OReportPage* OReportModel::RemovePage(sal_uInt16 nPgNum)
{
    return dynamic_cast<OReportPage*>(QdrModel::RemovePage(nPgNum));
}

orv::Reference<report::XReportDefinition> OReportModel::getReportDefinition() const
{
    return m_pReportDefinition;
}

sal_Int32 OReportModel::GetPageNumType() const
{
    // page styles are not part of the model yet, so a definition gives the plain numbering too
    return 4;
}

std::shared_ptr<OReportModel>
OReportModel::fromReportDefinition(const orv::Reference<report::XReportDefinition>& xReport)
{
    return reportdesign::OReportDefinition::getSdrModel(xReport);
}

} // namespace rptui
