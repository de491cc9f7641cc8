// The report's drawing model: its pages, controller and modified state.
#include "reportmodel.hxx"
#include "dlgedhint.hxx"
#include "fixedline.hxx"
#include "fixedtext.hxx"
#include "formattedfield.hxx"
#include "imagecontrol.hxx"
#include "reportdefinition.hxx"
#include "shape.hxx"

#include "undoactions.hxx"
#include "undoenv.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;
using rtl::OUString;

// Keeps one drawing page per report section and ties the drawing layer to the report definition.
// createNewPage adds a page and registers its section with the undo environment; getPage finds it
// again by the section's identity. createShape builds the report component for a service name
// around a given drawing shape. Changes flow from SetChanged through SetModified to the
// controller, as long as one is attached. detachController cuts the ties to definition, controller
// and undo, after which the model can still be destroyed in the normal way.
TYPEINIT1(DlgEdHint, QfxHint);

TYPEINIT1(OReportModel, QdrModel);

OReportModel::OReportModel(report::XReportDefinition* pReportDefinition)
    : QdrModel(rtl::OUString(), nullptr, nullptr), m_pReportDefinition(pReportDefinition)
{
    SetAllowShapePropertyChangeListener(true);
    m_pUndoEnv = new OXUndoEnvironment(*this);
    // The model holds its own reference to the environment through a raw pointer; the destructor's
    // release() is the counterpart.
    m_pUndoEnv->acquire();
    SetQdrUndoFactory(new OReportUndoFactory);
}

OReportModel::~OReportModel()
{
    // Listening and undo actions end first, while the model is whole. Then the environment is told
    // that the model is gone, and the reference is released last, since that may delete it.
    detachController();
    m_pUndoEnv->ModelGone(OXUndoEnvironment::Accessor());
    m_pUndoEnv->release();
}

// May run before the destructor, which calls it again, so each step has to bear a second run.
// Afterwards getReportDefinition() returns null and createShape() returns nothing.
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
    // Without a controller the change is not passed on, which is the state after
    // detachController().
    if (m_pController)
        m_pController->setModified(bModified);
}

void OReportModel::SetChanged(bool bChanged)
{
    QdrModel::SetChanged(bChanged);
    SetModified(bChanged);
}

// Tells which drawing shape stands under a report component. The four control kinds share
// ControlShape; any name not listed, a nested report definition included, becomes an OLE2Shape.
OUString drawingShapeTypeOf(const OUString& rServiceName)
{
    if (rServiceName == u"com.tav.quor.report.Shape")
        return u"com.tav.quor.drawing.CustomShape";
    if (rServiceName == u"com.tav.quor.report.FormattedField" ||
        rServiceName == u"com.tav.quor.report.FixedText" ||
        rServiceName == u"com.tav.quor.report.FixedLine" ||
        rServiceName == u"com.tav.quor.report.ImageControl")
        return u"com.tav.quor.drawing.ControlShape";
    return u"com.tav.quor.drawing.OLE2Shape";
}

// xShape is passed by reference because the new component takes the shape over and leaves the
// caller's reference empty. Returns null when there is no shape or the definition is not an
// OReportDefinition. nOrientation matters for a fixed line alone.
orv::Reference<orv::XInterface> OReportModel::createShape(const OUString& rServiceName,
                                                          orv::Reference<drawing::XShape>& xShape,
                                                          sal_Int32 nOrientation)
{
    auto* pDefinition = dynamic_cast<reportdesign::OReportDefinition*>(m_pReportDefinition);
    if (!xShape.is() || !pDefinition)
        return {};
    const orv::Reference<orv::XComponentContext>& xContext = pDefinition->getContext();
    const orv::Reference<lang::XMultiServiceFactory> xFactory(
        static_cast<report::XReportDefinition*>(pDefinition), orv::QUERY);
    // Each component is cast to its own report interface first, which picks one path to
    // XInterface. A service name that matches none of the branches becomes an OShape that is given
    // the name.
    orv::Reference<orv::XInterface> xComponent;
    if (rServiceName == u"com.tav.quor.report.FormattedField")
        xComponent = static_cast<report::XFormattedField*>(
            new reportdesign::OFormattedField(xContext, xFactory, xShape));
    else if (rServiceName == u"com.tav.quor.report.FixedText")
        xComponent = static_cast<report::XFixedText*>(
            new reportdesign::OFixedText(xContext, xFactory, xShape));
    else if (rServiceName == u"com.tav.quor.report.FixedLine")
        xComponent = static_cast<report::XFixedLine*>(
            new reportdesign::OFixedLine(xContext, xFactory, xShape, nOrientation));
    else if (rServiceName == u"com.tav.quor.report.ImageControl")
        xComponent = static_cast<report::XImageControl*>(
            new reportdesign::OImageControl(xContext, xFactory, xShape));
    else if (rServiceName == u"com.tav.quor.report.ReportDefinition")
        xComponent = static_cast<report::XReportDefinition*>(
            new reportdesign::OReportDefinition(xContext, xFactory, xShape));
    else
        xComponent = static_cast<report::XShape*>(
            new reportdesign::OShape(xContext, xFactory, xShape, rServiceName));
    // A reference that is still set means the component did not aggregate the shape, so two owners
    // would remain.
    if (xShape.is())
        throw orv::RuntimeException(u"the report component did not take its drawing shape",
                                    xComponent);
    // The definition's factory is also asked for the number formats, so a formatted field uses
    // those of its report.
    if (const orv::Reference<report::XFormattedField> xField(xComponent, orv::QUERY); xField.is())
        xField->setFormatsSupplier(
            orv::Reference<util::XNumberFormatsSupplier>(xFactory, orv::QUERY));
    return xComponent;
}

QdrPage* OReportModel::AllocPage(bool)
{
    // A page here needs a section, which this call cannot supply; pages are made by
    // createNewPage().
    return nullptr;
}

OReportPage* OReportModel::createNewPage(const orv::Reference<report::XSection>& xSection)
{
    OReportPage* pPage = new OReportPage(*this, xSection);
    InsertPage(pPage, 0xFFFF);
    m_pUndoEnv->AddSection(xSection);
    return pPage;
}

// Returns null for a null section, one that throws when queried, or one without a page. Identity
// is decided by the XInterface pointer, so it does not matter through which interface the section
// came.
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
        // Pages of another class have no section and are passed over.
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

// A model without a report answers 4. Otherwise the numbering type comes from the page style in
// use; when no style is in use, getUsedStyle() gives null and QUERY_THROW throws.
sal_Int32 OReportModel::GetPageNumType() const
{
    const orv::Reference<report::XReportDefinition> xReport = getReportDefinition();
    if (!xReport.is())
        return 4;
    // a style that is no property set is the caller's error, as its query says
    const orv::Reference<beans::XPropertySet> xStyle(getUsedStyle(xReport), orv::QUERY_THROW);
    const orv::Any aType = xStyle->getPropertyValue(u"NumberingType");
    // The type is checked before the value is taken, because extraction into a short would also
    // accept a byte. Both widths are handled in turn, and a value of any other type gives 0.
    if (sal_Int16 n = 0; aType.getValueTypeClass() == orv::TypeClass_SHORT && (aType >>= n))
        return n;
    if (sal_Int8 n = 0; aType.getValueTypeClass() == orv::TypeClass_BYTE && (aType >>= n))
        return n;
    return 0;
}

// Takes the first style in the order of getElementNames() that says it is in use, or null if none
// does. A report without style families, or without usable page styles, throws instead.
orv::Reference<style::XStyle> getUsedStyle(const orv::Reference<report::XReportDefinition>& xReport)
{
    const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(xReport, orv::QUERY_THROW);
    const orv::Reference<container::XNameAccess> xPageStyles(
        xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY_THROW);
    for (const OUString& rName : xPageStyles->getElementNames())
    {
        const orv::Reference<style::XStyle> xStyle(xPageStyles->getByName(rName), orv::QUERY);
        if (xStyle.is() && xStyle->isInUse())
            return xStyle;
    }
    return {};
}

std::shared_ptr<OReportModel>
OReportModel::fromReportDefinition(const orv::Reference<report::XReportDefinition>& xReport)
{
    return reportdesign::OReportDefinition::getSdrModel(xReport);
}

} // namespace rptui
