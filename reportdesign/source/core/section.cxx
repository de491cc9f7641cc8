// One band of a report: its properties, its drawing page and the components it holds.
#include "section.hxx"

#include "reportdefinition.hxx"
#include "strings.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/report/ForceNewPage.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <comphelper/enumhelper.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <osl/interlck.h>
#include <reportmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/unoshape.hxx>

#include <algorithm>

namespace reportdesign
{
using rtl::OUString;

namespace
{
constexpr char16_t FORCE_NEW_PAGE_TYPE[] = u"com::tav::quor::report::ForceNewPage";

void checkForceNewPage(sal_Int16 n, const orv::Reference<orv::XInterface>& xContext)
{
    if (n < report::ForceNewPage::NONE || n > report::ForceNewPage::BEFORE_AFTER_SECTION)
        raiseTypeRangeError(FORCE_NEW_PAGE_TYPE, xContext, 1);
}
} // namespace

OSection::OSection(const orv::Reference<report::XGroup>& xGroup,
                   const orv::Reference<orv::XComponentContext>& xContext)
    : WeakComponentImplHelper(m_aMutex), m_aProps(m_aMutex, static_cast<report::XSection*>(this)),
      m_aContainerListeners(m_aMutex), m_xContext(xContext), m_xGroup(xGroup)
{
    init(SectionKind::Group);
    registerPage(xGroup.is() && xGroup->getGroups().is()
                     ? xGroup->getGroups()->getReportDefinition()
                     : orv::Reference<report::XReportDefinition>());
}

OSection::OSection(const orv::Reference<report::XReportDefinition>& xDefinition,
                   const orv::Reference<orv::XComponentContext>& xContext, bool bPageSection)
    : WeakComponentImplHelper(m_aMutex), m_aProps(m_aMutex, static_cast<report::XSection*>(this)),
      m_aContainerListeners(m_aMutex), m_xContext(xContext), m_xReportDefinition(xDefinition)
{
    init(bPageSection ? SectionKind::Page : SectionKind::Report);
    registerPage(xDefinition);
}

void OSection::registerPage(const orv::Reference<report::XReportDefinition>& xDefinition)
{
    auto* pDefinition = dynamic_cast<OReportDefinition*>(xDefinition.get());
    if (!pDefinition)
        return;
    std::shared_ptr<rptui::OReportModel> pModel = pDefinition->getSdrModel();
    if (!pModel)
        return;
    // the page holds the section: keep the count up while it is made
    osl_atomic_increment(&m_refCount);
    if (rptui::OReportPage* pPage = pModel->createNewPage(orv::Reference<report::XSection>(this)))
        m_xDrawPage.set(pPage->getOrvPage(), orv::QUERY);
    osl_atomic_decrement(&m_refCount);
}

const std::vector<OUString>& OSection::listReportComponentNames()
{
    static const std::vector<OUString> s_aNames{u"FixedText", u"FixedLine", u"ImageControl",
                                                u"FormattedField", u"Shape"};
    return s_aNames;
}

orv::Reference<report::XReportComponent> OSection::makeReportComponent(const OUString& rName)
{
    // the services the report's factory is asked for, in the order of the names
    static const char16_t* const s_aServices[] = {
        u"com.tav.quor.form.component.FixedText", u"com.tav.quor.awt.OrvControlFixedLineModel",
        u"com.tav.quor.form.component.DatabaseImageControl",
        u"com.tav.quor.form.component.FormattedField", u"com.tav.quor.drawing.ControlShape"};
    const std::vector<OUString>& rNames = listReportComponentNames();
    const auto it = std::find(rNames.begin(), rNames.end(), rName);
    if (it == rNames.end())
        throw lang::IllegalArgumentException();
    osl::MutexGuard aGuard(m_aMutex);
    const orv::Reference<lang::XMultiServiceFactory> xFactory(getReportDefinition(),
                                                              orv::QUERY_THROW);
    return orv::Reference<report::XReportComponent>(
        xFactory->createInstance(s_aServices[it - rNames.begin()]), orv::QUERY);
}

const orv::Sequence<sal_Int8>& OSection::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

OSection* OSection::implementationOf(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<OSection>(x);
}

sal_Int64 OSection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    const orv::Reference<lang::XOrvTunnel> xPage(m_xDrawPage, orv::QUERY);
    return xPage.is() ? xPage->getSomething(rId) : 0;
}

orv::Any OSection::queryInterface(const orv::Type& rType)
{
    // the drawing page face, grouping, combining and binding are the page's: a section without
    // one has none
    if (!m_xDrawPage.is() && (rType == orv::typeOf<drawing::XDrawPage>() ||
                              rType == orv::typeOf<drawing::XShapeGrouper>() ||
                              rType == orv::typeOf<drawing::XShapeCombiner>() ||
                              rType == orv::typeOf<drawing::XShapeBinder>()))
        return orv::Any();
    return WeakComponentImplHelper::queryInterface(rType);
}

template <class T> orv::Reference<T> OSection::pageAs()
{
    orv::Reference<T> xPage(m_xDrawPage, orv::QUERY);
    if (!xPage.is())
        throw lang::DisposedException(u"the section has no drawing page",
                                      static_cast<report::XSection*>(this));
    return xPage;
}

orv::Reference<drawing::XShapeGroup> OSection::group(const orv::Reference<drawing::XShapes>& x)
{
    return pageAs<drawing::XShapeGrouper>()->group(x);
}
void OSection::ungroup(const orv::Reference<drawing::XShapeGroup>& x)
{
    pageAs<drawing::XShapeGrouper>()->ungroup(x);
}
orv::Reference<drawing::XShape> OSection::combine(const orv::Reference<drawing::XShapes>& x)
{
    return pageAs<drawing::XShapeCombiner>()->combine(x);
}
void OSection::split(const orv::Reference<drawing::XShape>& x)
{
    pageAs<drawing::XShapeCombiner>()->split(x);
}
orv::Reference<drawing::XShape> OSection::bind(const orv::Reference<drawing::XShapes>& x)
{
    return pageAs<drawing::XShapeBinder>()->bind(x);
}
void OSection::unbind(const orv::Reference<drawing::XShape>& x)
{
    pageAs<drawing::XShapeBinder>()->unbind(x);
}

void OSection::init(SectionKind eKind)
{
    switch (eKind)
    {
    case SectionKind::Group:
        m_aProps.setAbsent({u"CanGrow", u"CanShrink"});
        break;
    case SectionKind::Page:
        m_aProps.setAbsent({u"ForceNewPage", u"NewRowOrCol", u"KeepTogether", u"CanGrow",
                            u"CanShrink", u"RepeatSection"});
        break;
    case SectionKind::Report:
        m_aProps.setAbsent({u"CanGrow", u"CanShrink", u"RepeatSection"});
        break;
    }
    // clang-format off
    m_aProps.add<bool>(u"Visible", [this] { return getVisible(); }, [this](bool b) { setVisible(b); });
    m_aProps.add<OUString>(u"Name", [this] { return getName(); }, [this](OUString s) { setName(s); });
    m_aProps.add<sal_Int32>(u"Height", [this] { return getHeight(); }, [this](sal_Int32 n) { setHeight(n); });
    m_aProps.add<sal_Int32>(u"BackColor", [this] { return getBackColor(); }, [this](sal_Int32 n) { setBackColor(n); });
    m_aProps.add<bool>(u"BackTransparent", [this] { return getBackTransparent(); }, [this](bool b) { setBackTransparent(b); });
    m_aProps.add<OUString>(u"ConditionalPrintExpression", [this] { return getConditionalPrintExpression(); }, [this](OUString s) { setConditionalPrintExpression(s); });
    m_aProps.add<sal_Int16>(u"ForceNewPage", [this] { return getForceNewPage(); }, [this](sal_Int16 n) { setForceNewPage(n); });
    m_aProps.add<sal_Int16>(u"NewRowOrCol", [this] { return getNewRowOrCol(); }, [this](sal_Int16 n) { setNewRowOrCol(n); });
    m_aProps.add<bool>(u"KeepTogether", [this] { return getKeepTogether(); }, [this](bool b) { setKeepTogether(b); });
    m_aProps.add<bool>(u"CanGrow", [this] { return getCanGrow(); }, [this](bool b) { setCanGrow(b); });
    m_aProps.add<bool>(u"CanShrink", [this] { return getCanShrink(); }, [this](bool b) { setCanShrink(b); });
    m_aProps.add<bool>(u"RepeatSection", [this] { return getRepeatSection(); }, [this](bool b) { setRepeatSection(b); });
    m_aProps.add(u"Group", orv::typeOf<orv::Reference<report::XGroup>>(), [this] { return orv::Any(getGroup()); }, {});
    m_aProps.add(u"ReportDefinition", orv::typeOf<orv::Reference<report::XReportDefinition>>(), [this] { return orv::Any(getReportDefinition()); }, {});
    // clang-format on
}

// An equal value stores and sends nothing.
template <class T> void OSection::set(const char16_t* pName, T& rMember, const T& rValue)
{
    setBound(m_aMutex, m_aProps, pName, rMember, rValue, ChangeNotify::WhenDifferent);
}

void OSection::throwUnknown(const char16_t*)
{
    throw beans::UnknownPropertyException();
}

void OSection::checkNotPageSection()
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<report::XReportDefinition> xReport = m_xReportDefinition.get();
    if (!xReport.is())
        return;
    const orv::Reference<report::XSection> xThis(this);
    if ((xReport->getPageHeaderOn() && xReport->getPageHeader() == xThis) ||
        (xReport->getPageFooterOn() && xReport->getPageFooter() == xThis))
        throwUnknown(u"");
}

bool OSection::getVisible()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bVisible;
}
void OSection::setVisible(bool b)
{
    set(u"Visible", m_bVisible, b);
}
OUString OSection::getName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sName;
}
void OSection::setName(const OUString& s)
{
    set(u"Name", m_sName, s);
}
sal_Int32 OSection::getHeight()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nHeight;
}
void OSection::setHeight(sal_Int32 n)
{
    set(u"Height", m_nHeight, n);
}

sal_Int32 OSection::getBackColor()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bBackTransparent ? -1 : m_nBackColor;
}

void OSection::setBackColor(sal_Int32 n)
{
    setBackTransparent(n == -1);
    if (n != -1)
        set(u"BackColor", m_nBackColor, n);
}

bool OSection::getBackTransparent()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bBackTransparent;
}

void OSection::setBackTransparent(bool b)
{
    set(u"BackTransparent", m_bBackTransparent, b);
    if (b)
        set(u"BackColor", m_nBackColor, sal_Int32(-1));
}

OUString OSection::getConditionalPrintExpression()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sConditionalPrintExpression;
}
void OSection::setConditionalPrintExpression(const OUString& s)
{
    set(u"ConditionalPrintExpression", m_sConditionalPrintExpression, s);
}

sal_Int16 OSection::getForceNewPage()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    return m_nForceNewPage;
}
void OSection::setForceNewPage(sal_Int16 n)
{
    checkForceNewPage(n, static_cast<report::XSection*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    set(u"ForceNewPage", m_nForceNewPage, n);
}
sal_Int16 OSection::getNewRowOrCol()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    return m_nNewRowOrCol;
}
void OSection::setNewRowOrCol(sal_Int16 n)
{
    checkForceNewPage(n, static_cast<report::XSection*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    set(u"NewRowOrCol", m_nNewRowOrCol, n);
}
bool OSection::getKeepTogether()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    return m_bKeepTogether;
}
void OSection::setKeepTogether(bool b)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkNotPageSection();
    set(u"KeepTogether", m_bKeepTogether, b);
}

bool OSection::getCanGrow()
{
    throwUnknown(u"CanGrow");
}
void OSection::setCanGrow(bool)
{
    throwUnknown(u"CanGrow");
}
bool OSection::getCanShrink()
{
    throwUnknown(u"CanShrink");
}
void OSection::setCanShrink(bool)
{
    throwUnknown(u"CanShrink");
}

bool OSection::getRepeatSection()
{
    if (!getGroup().is())
        throwUnknown(u"RepeatSection");
    osl::MutexGuard aGuard(m_aMutex);
    return m_bRepeatSection;
}
void OSection::setRepeatSection(bool b)
{
    if (!getGroup().is())
        throwUnknown(u"RepeatSection");
    set(u"RepeatSection", m_bRepeatSection, b);
}

orv::Reference<report::XGroup> OSection::getGroup()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xGroup.get();
}

orv::Reference<report::XReportDefinition> OSection::getReportDefinition()
{
    orv::Reference<report::XReportDefinition> xReport;
    orv::Reference<report::XGroup> xGroup;
    {
        osl::MutexGuard aGuard(m_aMutex);
        xReport = m_xReportDefinition.get();
        xGroup = m_xGroup.get();
    }
    if (!xReport.is() && xGroup.is())
    {
        orv::Reference<report::XGroups> xGroups = xGroup->getGroups();
        if (xGroups.is())
            xReport = xGroups->getReportDefinition();
    }
    return xReport;
}

orv::Reference<orv::XInterface> OSection::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<orv::XInterface> xParent(m_xReportDefinition.get(), orv::QUERY);
    if (!xParent.is())
        xParent.set(m_xGroup.get(), orv::QUERY);
    return xParent;
}

void OSection::setParent(const orv::Reference<orv::XInterface>&)
{
    throw lang::NoSupportException();
}

void OSection::addContainerListener(const orv::Reference<container::XContainerListener>& x)
{
    m_aContainerListeners.addInterface(x);
}

void OSection::removeContainerListener(const orv::Reference<container::XContainerListener>& x)
{
    m_aContainerListeners.removeInterface(x);
}

OUString OSection::getImplementationName()
{
    return u"com.tav.quor.comp.report.Section";
}
bool OSection::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}
orv::Sequence<OUString> OSection::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.report.Section")};
}

void OSection::dispose()
{
    m_aProps.dispose();
    WeakComponentImplHelper::dispose();
}

void OSection::disposing()
{
    m_aContainerListeners.disposeAndClear(lang::EventObject(static_cast<report::XSection*>(this)));
    m_xContext.clear();
}

void OSection::cloneSectionInto(const orv::Reference<report::XSection>& xSource,
                                const orv::Reference<report::XSection>& xTarget)
{
    if (!xSource.is())
        return;
    copyProperties(xSource, xTarget);
    orv::Reference<drawing::XShapes> xSourceShapes(xSource, orv::QUERY);
    orv::Reference<drawing::XShapes> xTargetShapes(xTarget, orv::QUERY);
    if (!xSourceShapes.is() || !xTargetShapes.is())
        return;
    for (sal_Int32 i = 0; i < xSourceShapes->getCount(); ++i)
    {
        orv::Reference<com::tav::quor::util::XCloneable> xCloneable(xSourceShapes->getByIndex(i),
                                                                    orv::QUERY);
        if (!xCloneable.is())
            continue;
        orv::Reference<drawing::XShape> xClone(xCloneable->createClone(), orv::QUERY);
        if (xClone.is())
            xTargetShapes->add(xClone);
    }
}

orv::Type OSection::getElementType()
{
    return orv::typeOf<report::XReportComponent>();
}

bool OSection::hasElements()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xDrawPage.is() ? m_xDrawPage->hasElements() : !m_aShapes.empty();
}

sal_Int32 OSection::getCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xDrawPage.is() ? m_xDrawPage->getCount() : static_cast<sal_Int32>(m_aShapes.size());
}

orv::Any OSection::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_xDrawPage.is())
        return m_xDrawPage->getByIndex(nIndex);
    checkIndex(nIndex, static_cast<sal_Int32>(m_aShapes.size()));
    return orv::Any(m_aShapes[nIndex]);
}

orv::Reference<container::XEnumeration> OSection::createEnumeration()
{
    return new comphelper::OEnumerationByIndex(static_cast<drawing::XShapes*>(this));
}

void OSection::setShapeParent(const orv::Reference<drawing::XShape>& xShape,
                              const orv::Reference<orv::XInterface>& xParent)
{
    if (QvxShape* pShape = QvxShape::getImplementation(xShape))
        pShape->setParent(xParent);
    if (orv::Reference<container::XChild> xChild(xShape, orv::QUERY); xChild.is())
        xChild->setParent(xParent);
}

bool OSection::holds(const orv::Reference<drawing::XShape>& xShape)
{
    if (!m_xDrawPage.is())
        return m_aShapeIds.count(orv::Reference<orv::XInterface>(xShape, orv::QUERY).get()) != 0;
    const orv::Reference<report::XReportComponent> xComponent(xShape, orv::QUERY);
    if (xComponent.is())
        return xComponent->getSection() == orv::Reference<report::XSection>(this);
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    const QvxDrawPage* pPage = QvxDrawPage::getImplementation(m_xDrawPage);
    return pShape && pPage && pShape->GetQdrObject() &&
           pShape->GetQdrObject()->GetPage() == pPage->GetQdrPage();
}

void OSection::add(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<orv::XInterface> xThis(static_cast<report::XSection*>(this));
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!xShape.is())
            throw lang::IllegalArgumentException(u"no shape to add", xThis, 1);
        if (holds(xShape))
            throw lang::IllegalArgumentException(u"the shape is in the section already", xThis, 1);
        // one band owns a component; a second would leave it with two parents
        if (orv::Reference<report::XReportComponent> xComponent(xShape, orv::QUERY);
            xComponent.is() && xComponent->getSection().is())
            throw lang::IllegalArgumentException(u"the shape is in another section", xThis, 1);
        m_bInInsert = true;
        try
        {
            if (m_xDrawPage.is())
                m_xDrawPage->add(xShape);
            else
            {
                m_aShapes.push_back(xShape);
                m_aShapeIds.insert(orv::Reference<orv::XInterface>(xShape, orv::QUERY).get());
            }
        }
        catch (...)
        {
            m_bInInsert = false;
            throw;
        }
        // after the page, which names itself the shape's parent
        setShapeParent(xShape, xThis);
        m_bInInsert = false;
    }
    reportShapeInserted(xShape);
}

void OSection::remove(const orv::Reference<drawing::XShape>& xShape)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!xShape.is() || !holds(xShape))
            return;
        m_bInRemove = true;
        try
        {
            if (m_xDrawPage.is())
                m_xDrawPage->remove(xShape);
            else
            {
                m_aShapes.erase(std::find(m_aShapes.begin(), m_aShapes.end(), xShape));
                m_aShapeIds.erase(orv::Reference<orv::XInterface>(xShape, orv::QUERY).get());
            }
        }
        catch (...)
        {
            m_bInRemove = false;
            throw;
        }
        setShapeParent(xShape, {});
        m_bInRemove = false;
    }
    reportShapeRemoved(xShape);
}

void OSection::notifyContainer(
    void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
    const orv::Reference<drawing::XShape>& xShape)
{
    m_aContainerListeners.notifyEach(
        pMethod, container::ContainerEvent(static_cast<report::XSection*>(this), orv::Any(),
                                           orv::Any(xShape), orv::Any()));
}

void OSection::reportShapeInserted(const orv::Reference<drawing::XShape>& xShape)
{
    if (m_bInInsert)
        return;
    notifyContainer(&container::XContainerListener::elementInserted, xShape);
}

void OSection::reportShapeRemoved(const orv::Reference<drawing::XShape>& xShape)
{
    if (m_bInRemove)
        return;
    notifyContainer(&container::XContainerListener::elementRemoved, xShape);
}

void switchSection(osl::Mutex& rMutex, PropertyTable& rProps, const char16_t* pName,
                   orv::Reference<report::XSection>& rSection, sal_uInt16 nNameId, bool bOn,
                   const std::function<orv::Reference<report::XSection>()>& rMake,
                   const std::function<void()>& rCheck)
{
    Pending aPending;
    {
        osl::MutexGuard aGuard(rMutex);
        if (rCheck)
            rCheck();
        if (bOn == rSection.is())
            return;
        const OUString aName = LoadReportString(nNameId);
        rProps.prepareChange(pName, orv::Any(rSection), orv::Any(bOn), aPending);
        if (!bOn)
        {
            orv::Reference<lang::XComponent>(rSection, orv::QUERY_THROW)->dispose();
            rSection.clear();
        }
        else
            rSection = rMake();
        if (rSection.is())
            rSection->setName(aName);
    }
    aPending.notify();
}

} // namespace reportdesign
