#include "reportmodel.hxx"
#include "section.hxx"

#include <rptobject.hxx>

#include <com/tav/quor/drawing/XShape.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;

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

sal_uInt32 OReportPage::getIndexOf(const orv::Reference<orv::XInterface>& xComponent)
{
    const orv::Reference<orv::XInterface> xWanted(xComponent, orv::QUERY);
    const sal_uInt32 nCount = GetObjCount();
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        auto* pObject = dynamic_cast<OObjectBase*>(GetObj(i));
        if (pObject &&
            orv::Reference<orv::XInterface>(pObject->getReportComponent(), orv::QUERY) == xWanted)
            return i;
    }
    return nCount;
}

// No shape keeps a removed object alive here, so the page that made it ends it.
void OReportPage::removeQdrObject(const orv::Reference<orv::XInterface>& xComponent)
{
    const sal_uInt32 nPos = getIndexOf(xComponent);
    if (nPos >= GetObjCount())
        return;
    if (auto* pObject = dynamic_cast<OObjectBase*>(GetObj(nPos)))
        pObject->EndListening(true);
    delete RemoveObject(nPos);
}

// The object arrives with its component (addComponentObject), so there is nothing to connect.
void OReportPage::insertObject(const orv::Reference<orv::XInterface>& xComponent)
{
    if (!xComponent.is() || getIndexOf(xComponent) < GetObjCount())
        return;
}

void OReportPage::addComponentObject(const orv::Reference<report::XReportComponent>& xComponent)
{
    if (!xComponent.is() || getIndexOf(xComponent) < GetObjCount())
        return;
    if (QdrObject* pObject = OObjectBase::createObject(xComponent))
        InsertObject(pObject);
}

void OReportPage::NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos, const QdrInsertReason* pReason)
{
    QdrPage::NbcInsertObject(pObj, nPos, pReason);
    if (!pObj)
        return;
    if (m_bSpecialInsertMode)
    {
        m_aTemporaryObjectList.push_back(pObj);
        return;
    }
    if (auto* pControl = dynamic_cast<OOrvObject*>(pObj))
        pControl->CreateMediator(false);
    if (auto* pObject = dynamic_cast<OObjectBase*>(pObj))
        if (auto* pSection = dynamic_cast<reportdesign::OSection*>(m_xSection.get()))
            pSection->reportShapeInserted(
                orv::Reference<drawing::XShape>(pObject->getReportComponent(), orv::QUERY));
}

QdrObject* OReportPage::RemoveObject(sal_uInt32 nPos)
{
    QdrObject* pObj = QdrPage::RemoveObject(nPos);
    if (m_bSpecialInsertMode)
        return pObj;
    if (auto* pObject = dynamic_cast<OObjectBase*>(pObj))
        if (auto* pSection = dynamic_cast<reportdesign::OSection*>(m_xSection.get()))
            pSection->reportShapeRemoved(
                orv::Reference<drawing::XShape>(pObject->getReportComponent(), orv::QUERY));
    return pObj;
}

} // namespace rptui
