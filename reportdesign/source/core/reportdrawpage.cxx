// The shape container of a section's drawing page.
#include "reportdrawpage.hxx"

#include <reportmodel.hxx>
#include <rptobject.hxx>

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <shapekit/unoshape.hxx>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;

OReportDrawPage::OReportDrawPage(QdrPage* pPage, const orv::Reference<report::XSection>& xSection)
    : QvxDrawPage(pPage), m_xSection(xSection)
{
}

namespace
{
void setComponentParent(const orv::Reference<report::XReportComponent>& xComponent,
                        const orv::Reference<orv::XInterface>& xParent)
{
    if (QvxShape* pShape = QvxShape::getImplementation(xComponent))
        pShape->setParent(xParent);
    if (const orv::Reference<com::tav::quor::container::XChild> xChild(xComponent, orv::QUERY);
        xChild.is())
        xChild->setParent(xParent);
}
} // namespace

QdrObject* OReportDrawPage::_CreateQdrObject(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<report::XReportComponent> xComponent(xShape, orv::QUERY);
    if (xComponent.is())
        return rptui::OObjectBase::createObject(xComponent);
    return QvxDrawPage::_CreateQdrObject(xShape);
}

orv::Reference<drawing::XShape> OReportDrawPage::_CreateShape(QdrObject* pObj)
{
    if (auto* pObject = dynamic_cast<rptui::OObjectBase*>(pObj))
        if (orv::Reference<drawing::XShape> xShape(pObject->getOrvShapeOf(*pObj), orv::QUERY);
            xShape.is())
            return xShape;
    return QvxDrawPage::_CreateShape(pObj);
}

void OReportDrawPage::add(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<report::XReportComponent> xComponent(xShape, orv::QUERY);
    auto* pPage = dynamic_cast<rptui::OReportPage*>(GetQdrPage());
    if (!xComponent.is() || !pPage || QvxShape::getImplementation(xShape))
        QvxDrawPage::add(xShape);
    else
    {
        osl::MutexGuard aGuard(m_aMutex);
        pPage->addComponentObject(xComponent);
    }
    if (xComponent.is())
        setComponentParent(xComponent, orv::Reference<report::XSection>(m_xSection.get()));
}

void OReportDrawPage::remove(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<report::XReportComponent> xComponent(xShape, orv::QUERY);
    auto* pPage = dynamic_cast<rptui::OReportPage*>(GetQdrPage());
    if (!xComponent.is() || !pPage)
    {
        QvxDrawPage::remove(xShape);
        return;
    }
    {
        osl::MutexGuard aGuard(m_aMutex);
        pPage->removeQdrObject(xComponent);
    }
    setComponentParent(xComponent, {});
}

} // namespace reportdesign
