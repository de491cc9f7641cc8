// One band of a report: report and page header and footer, detail, group header and footer.
#pragma once

#include "propertytable.hxx"

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShapeBinder.hxx>
#include <com/tav/quor/drawing/XShapeCombiner.hxx>
#include <com/tav/quor/drawing/XShapeGrouper.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <unordered_set>
#include <vector>

namespace rptui
{
class OReportPage;
}

namespace reportdesign
{
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;

/** Where a section sits decides which properties it has. */
enum class SectionKind
{
    Group,  // a group's header or footer
    Page,   // the report's page header or footer
    Report, // report header, report footer, detail
};

/** The page's drawing page face, grouping, combining and binding answer through the section
    (while it has a page), as does the page's tunnel, so the drawing layer finds the page behind
    a section. */
class OSection : public cppo::BaseMutex,
                 public cppo::WeakComponentImplHelper<
                     report::XSection, container::XChild, container::XContainer, drawing::XDrawPage,
                     container::XEnumerationAccess, drawing::XShapeGrouper, drawing::XShapeCombiner,
                     drawing::XShapeBinder, lang::XOrvTunnel, lang::XServiceInfo>
{
public:
    OSection(const orv::Reference<report::XGroup>& xGroup,
             const orv::Reference<orv::XComponentContext>& xContext);
    OSection(const orv::Reference<report::XReportDefinition>& xDefinition,
             const orv::Reference<orv::XComponentContext>& xContext, bool bPageSection);

    /** Copies the properties of xSource into xTarget, and adds clones of its components;
        nothing when xSource is empty. */
    static void cloneSectionInto(const orv::Reference<report::XSection>& xSource,
                                 const orv::Reference<report::XSection>& xTarget);

    /** The short names of the components a section makes: "FixedText", "FixedLine",
        "ImageControl", "FormattedField", "Shape". */
    static const std::vector<rtl::OUString>& listReportComponentNames();
    /** A new component of that short name from the report's factory, empty when what the
        factory made is no report component; IllegalArgumentException for another name. */
    orv::Reference<report::XReportComponent> makeReportComponent(const rtl::OUString& rName);

    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The section behind an interface, or null. */
    static OSection* implementationOf(const orv::Reference<orv::XInterface>& x);

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    RPT_FORWARD_PROPERTYSET(m_aProps)

    bool getVisible() override;
    void setVisible(bool b) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& s) override;
    sal_Int32 getHeight() override;
    void setHeight(sal_Int32 n) override;
    sal_Int32 getBackColor() override;
    void setBackColor(sal_Int32 n) override;
    bool getBackTransparent() override;
    void setBackTransparent(bool b) override;
    rtl::OUString getConditionalPrintExpression() override;
    void setConditionalPrintExpression(const rtl::OUString& s) override;
    sal_Int16 getForceNewPage() override;
    void setForceNewPage(sal_Int16 n) override;
    sal_Int16 getNewRowOrCol() override;
    void setNewRowOrCol(sal_Int16 n) override;
    bool getKeepTogether() override;
    void setKeepTogether(bool b) override;
    bool getCanGrow() override;
    void setCanGrow(bool b) override;
    bool getCanShrink() override;
    void setCanShrink(bool b) override;
    bool getRepeatSection() override;
    void setRepeatSection(bool b) override;
    orv::Reference<report::XGroup> getGroup() override;
    orv::Reference<report::XReportDefinition> getReportDefinition() override;

    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;
    void addContainerListener(const orv::Reference<container::XContainerListener>& x) override;
    void removeContainerListener(const orv::Reference<container::XContainerListener>& x) override;

    // The components of the band, in the order they were added.
    orv::Type getElementType() override;
    bool hasElements() override;
    sal_Int32 getCount() override;
    orv::Any getByIndex(sal_Int32 nIndex) override;
    orv::Reference<container::XEnumeration> createEnumeration() override;
    /** IllegalArgumentException for an empty shape or one that a section holds already. */
    void add(const orv::Reference<drawing::XShape>& xShape) override;
    /** A shape the section does not hold is left alone, and nobody is told. */
    void remove(const orv::Reference<drawing::XShape>& xShape) override;

    /** Container events for a shape that came or went; none while the section itself is
        adding or removing it (it tells once that is done). */
    void reportShapeInserted(const orv::Reference<drawing::XShape>& xShape);
    void reportShapeRemoved(const orv::Reference<drawing::XShape>& xShape);

    // XShapeGrouper, XShapeCombiner, XShapeBinder: the page's
    orv::Reference<drawing::XShapeGroup>
    group(const orv::Reference<drawing::XShapes>& xShapes) override;
    void ungroup(const orv::Reference<drawing::XShapeGroup>& xGroup) override;
    orv::Reference<drawing::XShape>
    combine(const orv::Reference<drawing::XShapes>& xShapes) override;
    void split(const orv::Reference<drawing::XShape>& xGroup) override;
    orv::Reference<drawing::XShape> bind(const orv::Reference<drawing::XShapes>& xShapes) override;
    void unbind(const orv::Reference<drawing::XShape>& xShape) override;

    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    void init(SectionKind eKind);
    /** Gives the section its page in the definition's drawing model, when it has one. */
    void registerPage(const orv::Reference<report::XReportDefinition>& xDefinition);
    void disposing() override;
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue);
    /** UnknownPropertyException when this is the active page header or footer. */
    void checkNotPageSection();
    [[noreturn]] void throwUnknown(const char16_t* pName);

    /** The page's interface of that kind; DisposedException without a page. */
    template <class T> orv::Reference<T> pageAs();
    /** Whether the shape is one of the band's. */
    bool holds(const orv::Reference<drawing::XShape>& xShape);
    /** The shape and component are told their parent, as a drawing page tells its shapes. */
    void setShapeParent(const orv::Reference<drawing::XShape>& xShape,
                        const orv::Reference<orv::XInterface>& xParent);
    void notifyContainer(
        void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
        const orv::Reference<drawing::XShape>& xShape);

    PropertyTable m_aProps;
    cppo::OInterfaceContainerHelper m_aContainerListeners;
    // the shape container of the section's page, which holds the band's components
    orv::Reference<drawing::XShapes> m_xDrawPage;
    // a section whose report has no drawing model (a group outside a report) keeps them here
    std::vector<orv::Reference<drawing::XShape>> m_aShapes;
    std::unordered_set<orv::XInterface*> m_aShapeIds;
    bool m_bInInsert = false;
    bool m_bInRemove = false;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::WeakReference<report::XGroup> m_xGroup;
    orv::WeakReference<report::XReportDefinition> m_xReportDefinition;
    rtl::OUString m_sName;
    rtl::OUString m_sConditionalPrintExpression;
    sal_Int32 m_nHeight = 3000;
    sal_Int32 m_nBackColor = -1;
    sal_Int16 m_nForceNewPage = 0;
    sal_Int16 m_nNewRowOrCol = 0;
    bool m_bVisible = true;
    bool m_bBackTransparent = true;
    bool m_bKeepTogether = false;
    bool m_bRepeatSection = false;
};

/** The section switches of groups and report definitions: a request equal to the state does
    nothing; otherwise, under rMutex (after rCheck), the change is prepared with the held section
    as old value, switching off disposes the section, switching on makes one with rMake, and a
    held section is named with resource nNameId. Listeners hear after the mutex is released. */
void switchSection(osl::Mutex& rMutex, PropertyTable& rProps, const char16_t* pName,
                   orv::Reference<report::XSection>& rSection, sal_uInt16 nNameId, bool bOn,
                   const std::function<orv::Reference<report::XSection>()>& rMake,
                   const std::function<void()>& rCheck = {});

} // namespace reportdesign
