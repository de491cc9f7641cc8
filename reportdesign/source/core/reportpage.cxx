// The drawing page of one report section and the drawing objects of its components.
#include "reportmodel.hxx"
#include "reportdrawpage.hxx"
#include "reportdefinition.hxx"
#include "section.hxx"

#include <rptobject.hxx>

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/drawing/XShape.hxx>

#include <algorithm>
#include <memory>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;
namespace container = com::tav::quor::container;

// Holds the drawing objects of one section and keeps them in step with its report components.
// Inserting an object records it under its component, connects its control model or embedded
// document and tells the section; RemoveObject undoes those ties. The map from component to object
// serves getIndexOf, on which the checks for duplicates rest, so each insert, removal, replacement
// and clearing has to update it. In special insert mode objects are temporary: they are drawn on
// the page, but the section does not hear of them.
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

// The components outlive their objects: their shapes keep the places the objects had.
void OReportPage::keepComponentGeometry()
{
    for (sal_uInt32 i = 0; i < GetObjCount(); ++i)
        if (auto* pObject = dynamic_cast<OObjectBase*>(GetObj(i)))
            keepGeometryOfObject(pObject->getReportComponent(), GetObj(i));
}

OReportPage::~OReportPage()
{
    // Has to happen here, since the objects are still on the page before the base destructor runs.
    keepComponentGeometry();
}

QdrPage* OReportPage::Clone() const
{
    return new OReportPage(*this);
}

orv::Reference<orv::XInterface> OReportPage::createOrvPage()
{
    return static_cast<cppo::OWeakObject*>(new reportdesign::OReportDrawPage(this, m_xSection));
}

void OReportPage::resetSpecialMode()
{
    // Each object is looked up by pointer, so one that has already left the page is passed over.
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
    // Cleared after the loop: while the mode is on, RemoveObject() returns early and does not
    // report to the section the removal of objects it was never told about.
    m_bSpecialInsertMode = false;
}

namespace
{
const orv::XInterface* identityOf(const orv::Reference<orv::XInterface>& xComponent)
{
    // Queries XInterface so that one component gives the same key whichever interface it arrives
    // through. Null stays null.
    return orv::Reference<orv::XInterface>(xComponent, orv::QUERY).get();
}
} // namespace

void OReportPage::rememberComponentObject(QdrObject* pObj)
{
    if (auto* pObject = dynamic_cast<OObjectBase*>(pObj))
        if (const orv::XInterface* pKey = identityOf(pObject->getReportComponent()))
            m_aObjectOfComponent.emplace(pKey, pObj);
}

void OReportPage::forgetComponentObject(const QdrObject* pObj)
{
    if (auto* pObject = dynamic_cast<const OObjectBase*>(pObj))
        if (const orv::XInterface* pKey = identityOf(pObject->getReportComponent()))
            if (auto it = m_aObjectOfComponent.find(pKey);
                it != m_aObjectOfComponent.end() && it->second == pObj)
                m_aObjectOfComponent.erase(it);
}

// The object count stands for "not found", so callers compare the result with GetObjCount().
sal_uInt32 OReportPage::getIndexOf(const orv::Reference<orv::XInterface>& xComponent)
{
    const sal_uInt32 nCount = GetObjCount();
    const auto it = m_aObjectOfComponent.find(identityOf(xComponent));
    if (it == m_aObjectOfComponent.end() || !xComponent.is())
        return nCount;
    const sal_uInt32 nPos = it->second->GetOrdNum();
    // The order number is checked against the page before it is returned, so an object that no
    // longer sits there counts as not found.
    return nPos < nCount && GetObj(nPos) == it->second ? nPos : nCount;
}

// The page that holds a removed object ends it; the component's drawing shape keeps the
// object's place and size, which it shows again when the component comes back.
void OReportPage::removeQdrObject(const orv::Reference<orv::XInterface>& xComponent)
{
    const sal_uInt32 nPos = getIndexOf(xComponent);
    if (nPos >= GetObjCount())
        return;
    // The object stops listening before it leaves, while it is still complete.
    if (auto* pObject = dynamic_cast<OObjectBase*>(GetObj(nPos)))
        pObject->EndListening(true);
    // The page gives up ownership here. The object must live through the next line, which reads
    // its geometry, and is deleted at the end of the method.
    std::unique_ptr<QdrObject> pRemoved(RemoveObject(nPos));
    keepGeometryOfObject(xComponent, pRemoved.get());
}

// The object arrives with its component through the shape container, so there is nothing to
// connect.
void OReportPage::insertObject(const orv::Reference<orv::XInterface>& xComponent)
{
    if (!xComponent.is() || getIndexOf(xComponent) < GetObjCount())
        return;
}

void OReportPage::addComponentObject(const orv::Reference<report::XReportComponent>& xComponent)
{
    // A component already on the page is not given a second object.
    if (!xComponent.is() || getIndexOf(xComponent) < GetObjCount())
        return;
    if (QdrObject* pObject = OObjectBase::createObject(xComponent))
        InsertObject(pObject);
}

void OReportPage::NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos, const QdrInsertReason* pReason)
{
    // The base inserts first, so the steps below find the object on its page.
    QdrPage::NbcInsertObject(pObj, nPos, pReason);
    if (!pObj)
        return;
    // Done before the special mode test, so temporary objects can be found by component too.
    rememberComponentObject(pObj);
    if (m_bSpecialInsertMode)
    {
        m_aTemporaryObjectList.push_back(pObj);
        return;
    }
    if (auto* pControl = dynamic_cast<OOrvObject*>(pObj))
    {
        auto* pDefinition =
            dynamic_cast<reportdesign::OReportDefinition*>(m_rModel.getReportDefinition().get());
        // The context comes from the definition; once the controller is detached there is none,
        // and this step is skipped.
        if (pDefinition)
            pControl->ensureControlModel(pDefinition->getContext());
        pControl->CreateMediator(false);
        // the model belongs to the section while its object is there
        const orv::Reference<container::XChild> xChild(pControl->GetOrvControlModel(), orv::QUERY);
        // A model that already has a parent keeps it.
        if (xChild.is() && !xChild->getParent().is())
            xChild->setParent(m_xSection);
    }
    if (auto* pEmbedded = dynamic_cast<OOle2Obj*>(pObj))
        pEmbedded->connectToDocument();
    // The section hears last, when model and document are connected.
    if (auto* pObject = dynamic_cast<OObjectBase*>(pObj))
        if (auto* pSection = dynamic_cast<reportdesign::OSection*>(m_xSection.get()))
            pSection->reportShapeInserted(
                orv::Reference<drawing::XShape>(pObject->getReportComponent(), orv::QUERY));
}

QdrObject* OReportPage::RemoveObject(sal_uInt32 nPos)
{
    // Removed from the page first, then untied. A null result passes through all the casts below
    // as null, so nothing is done. The caller receives the object.
    QdrObject* pObj = QdrPage::RemoveObject(nPos);
    if (m_bSpecialInsertMode)
        return pObj;
    if (auto* pEmbedded = dynamic_cast<OOle2Obj*>(pObj))
        pEmbedded->disconnectFromDocument();
    if (auto* pControl = dynamic_cast<OOrvObject*>(pObj))
        if (const orv::Reference<container::XChild> xChild(pControl->GetOrvControlModel(),
                                                           orv::QUERY);
            xChild.is())
            xChild->setParent({});
    if (auto* pObject = dynamic_cast<OObjectBase*>(pObj))
        if (auto* pSection = dynamic_cast<reportdesign::OSection*>(m_xSection.get()))
            pSection->reportShapeRemoved(
                orv::Reference<drawing::XShape>(pObject->getReportComponent(), orv::QUERY));
    return pObj;
}

void OReportPage::Clear()
{
    // Order matters: the geometry is read while the objects exist, and the map holds plain
    // pointers that must not outlast them.
    keepComponentGeometry();
    m_aObjectOfComponent.clear();
    QdrPage::Clear();
}

QdrObject* OReportPage::NbcRemoveObject(sal_uInt32 nPos)
{
    QdrObject* pObj = QdrPage::NbcRemoveObject(nPos);
    forgetComponentObject(pObj);
    return pObj;
}

QdrObject* OReportPage::NbcReplaceObject(QdrObject* pObj, sal_uInt32 nPos)
{
    QdrObject* pOld = QdrPage::NbcReplaceObject(pObj, nPos);
    // The old object is forgotten first. Both may belong to one component, and then the other
    // order would fail: emplace would keep the old entry, forgetting would erase it, and the new
    // object could not be found.
    forgetComponentObject(pOld);
    rememberComponentObject(pObj);
    return pOld;
}

} // namespace rptui
