// The report inspector's model.
#include <properties/browsermodel.hxx>

#include <com/tav/quor/inspection/PropertyCategoryDescriptor.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/ucb/AlreadyInitializedException.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Tells the object inspector which handlers to create, which categories to show and how to order
// the lines. Each state-reading method takes the mutex, which also guards the lazy creation of the
// form inspector's model. That model is asked only for the order of properties the report's own
// table does not know. initialize may succeed once and decides whether there is a help section;
// until then the defaults of the members hold.
DefaultComponentInspectorModel::DefaultComponentInspectorModel(
    const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext)
{
}

OUString DefaultComponentInspectorModel::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.DefaultComponentInspectorModel";
}

orv::Sequence<OUString> DefaultComponentInspectorModel::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.report.inspection.DefaultComponentInspectorModel"};
}

orv::Reference<orv::XInterface>
DefaultComponentInspectorModel::create(const orv::Reference<orv::XComponentContext>& x)
{
    // The class inherits XInterface along several paths, so the cast to OWeakObject names the one
    // to use.
    return static_cast<cppo::OWeakObject*>(new DefaultComponentInspectorModel(x));
}

bool DefaultComponentInspectorModel::supportsService(const OUString& rName)
{
    return rName == getSupportedServiceNames_static()[0];
}

orv::Sequence<orv::Any> DefaultComponentInspectorModel::getHandlerFactories()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Each entry is a service name held as a string. The explicit OUString makes the Any hold a
    // string and not a character pointer.
    return {orv::Any(OUString(u"com.tav.quor.report.inspection.ReportComponentHandler")),
            orv::Any(OUString(u"com.tav.quor.form.inspection.EditPropertyHandler")),
            orv::Any(OUString(u"com.tav.quor.report.inspection.DataProviderHandler")),
            orv::Any(OUString(u"com.tav.quor.report.inspection.GeometryHandler"))};
}

bool DefaultComponentInspectorModel::getHasHelpSection()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bHasHelpSection;
}

sal_Int32 DefaultComponentInspectorModel::getMinHelpTextLines()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nMinHelpTextLines;
}

sal_Int32 DefaultComponentInspectorModel::getMaxHelpTextLines()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nMaxHelpTextLines;
}

bool DefaultComponentInspectorModel::getIsReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bIsReadOnly;
}

void DefaultComponentInspectorModel::setIsReadOnly(bool bReadOnly)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_bIsReadOnly = bReadOnly;
}

orv::Sequence<inspection::PropertyCategoryDescriptor>
DefaultComponentInspectorModel::describeCategories()
{
    osl::MutexGuard aGuard(m_aMutex);
    inspection::PropertyCategoryDescriptor aGeneral;
    // The programmatic names are keys: DataProviderHandler::describePropertyLine puts "General" or
    // "Data" in a line's category, so the spelling must match there.
    aGeneral.ProgrammaticName = u"General";
    aGeneral.UIName = reportResourceText(RID_STR_PROPTITLE_GENERAL);
    aGeneral.HelpURL = helpURL(64475);
    inspection::PropertyCategoryDescriptor aData;
    aData.ProgrammaticName = u"Data";
    aData.UIName = reportResourceText(RID_STR_PROPTITLE_DATA);
    aData.HelpURL = helpURL(64476);
    return {aGeneral, aData};
}

sal_Int32 DefaultComponentInspectorModel::getPropertyOrderIndex(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The property's id serves as its position, so the numeric order of the ids is the order of
    // the lines. -1 means the table does not know the name.
    const sal_Int32 nId = m_aPropertyInfo.idOf(rName);
    if (nId != -1)
        return nId;
    try
    {
        // Created on the first unknown name and then reused.
        if (!m_xFormInspectorModel.is() && m_xContext.is())
            m_xFormInspectorModel.set(
                m_xContext->getServiceManager()->createInstanceWithContext(
                    u"com.tav.quor.form.inspection.DefaultFormComponentInspectorModel", m_xContext),
                orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Tried again next time; meanwhile the line goes first.
        cppo::logDroppedException();
    }
    return m_xFormInspectorModel.is() ? m_xFormInspectorModel->getPropertyOrderIndex(rName) : 0;
}

void DefaultComponentInspectorModel::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    osl::MutexGuard aGuard(m_aMutex);
    // A second call throws even when its arguments equal the first ones.
    if (m_bConstructed)
        throw com::tav::quor::ucb::AlreadyInitializedException();
    if (rArgs.getLength() == 0)
    {
        // No arguments still count as initialized; the help section then stays off.
        m_bConstructed = true;
        return;
    }
    sal_Int32 nMin = 0;
    sal_Int32 nMax = 0;
    // The values go to locals first, so rejected arguments leave the model unchanged and
    // initialize can be called again. Both must be positive and in order: (3, 8) is accepted,
    // while (8, 3), (0, 5) or a single value ends in the exception below.
    if (rArgs.getLength() == 2 && (rArgs[0] >>= nMin) && (rArgs[1] >>= nMax) && nMin > 0 &&
        nMax > 0 && nMax >= nMin)
    {
        m_bHasHelpSection = true;
        m_nMinHelpTextLines = nMin;
        m_nMaxHelpTextLines = nMax;
        m_bConstructed = true;
        return;
    }
    throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 0);
}
} // namespace rptui
