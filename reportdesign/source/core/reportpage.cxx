#include "reportmodel.hxx"

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

TYPEINIT1(OReportPage, QdrPage);

OReportPage::OReportPage(OReportModel& rModel, const orv::Reference<report::XSection>& xSection,
                         bool bMasterPage)
    : QdrPage(rModel, bMasterPage), m_rModel(rModel), m_xSection(xSection)
{
}

OReportPage::OReportPage(const OReportPage& rSource)
    : QdrPage(rSource, &rSource.m_rModel), m_rModel(rSource.m_rModel)
{
}

OReportPage::~OReportPage() = default;

QdrPage* OReportPage::Clone() const
{
    return new OReportPage(*this);
}

void OReportPage::resetSpecialMode()
{
    for (QdrObject* pTemporary : m_aTemporaryObjectList)
    {
        for (sal_uInt32 i = 0; i < GetObjCount(); ++i)
        {
            if (GetObj(i) == pTemporary)
            {
                RemoveObject(i);
                break;
            }
        }
    }
    m_aTemporaryObjectList.clear();
    m_bSpecialInsertMode = false;
}

// Report drawing objects are not part of the drawing layer here yet: no object on a page stands
// for a report component, so a component is never found and never connected.
sal_uInt32 OReportPage::getIndexOf(const orv::Reference<orv::XInterface>&)
{
    return GetObjCount();
}

void OReportPage::removeQdrObject(const orv::Reference<orv::XInterface>& xComponent)
{
    const sal_uInt32 nPos = getIndexOf(xComponent);
    if (nPos < GetObjCount())
        RemoveObject(nPos);
}

void OReportPage::insertObject(const orv::Reference<orv::XInterface>& xComponent)
{
    if (!xComponent.is() || getIndexOf(xComponent) < GetObjCount())
        return;
    // the component's shape has no drawing object to start listening yet
}

void OReportPage::NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos, const QdrInsertReason* pReason)
{
    QdrPage::NbcInsertObject(pObj, nPos, pReason);
    if (pObj && m_bSpecialInsertMode)
        m_aTemporaryObjectList.push_back(pObj);
}

} // namespace rptui
