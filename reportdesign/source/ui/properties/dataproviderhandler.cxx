// The chart data provider handler of the report inspector.
#include <properties/dataproviderhandler.hxx>

#include <propertymediator.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/chart2/ChartDataRowSource.hxx>
#include <com/tav/quor/chart2/XFormattedString.hxx>
#include <com/tav/quor/chart2/XTitle.hxx>
#include <com/tav/quor/chart2/XTitled.hxx>
#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/inspection/LineDescriptor.hxx>
#include <com/tav/quor/inspection/PropertyControlType.hxx>
#include <com/tav/quor/inspection/XObjectInspectorUI.hxx>
#include <com/tav/quor/lang/NullPointerException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace chart2 = com::tav::quor::chart2;
namespace container = com::tav::quor::container;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace script = com::tav::quor::script;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Shows and edits the data side of a chart in a report. inspect takes the chart model, its data
// provider and the report component out of the inspected container, and the other methods work on
// what it stored. Chart type, row limit and the link fields are handled here; other properties go
// to the form component handler, which inspects the same provider. A mediator keeps the link
// fields equal in report component and provider. Changes of command or title arrive through
// actuatingPropertyChanged and are carried to the chart. Public calls on properties hold the
// mutex, but dialogs run without it.
constexpr char16_t FORM_COMPONENT_HANDLER[] =
    u"com.tav.quor.form.inspection.FormComponentPropertyHandler";
constexpr char16_t CHART_TYPE_DIALOG[] = u"com.tav.quor.comp.chart2.ChartTypeDialog";
constexpr char16_t LINK_DIALOG[] = u"org.lumivex.comp.form.ui.MasterDetailLinkDialog";
// The inspector's help ids of the chart type and link buttons.
constexpr char16_t CHART_TYPE_BUTTON_ID[] = u"64529";
constexpr char16_t LINK_BUTTON_ID[] = u"64530";
// The array gives each name 16 characters, so a new name may have at most 15 before its
// terminator.
constexpr char16_t OWN_PROPERTIES[][16] = {u"ChartType", u"MasterFields", u"DetailFields",
                                           u"RowLimit"};

// The handle -1 says that the property is known by name only.
beans::PropertyValue directValue(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
}

// Packs a name and value as one Any, the form in which a service takes its creation arguments.
orv::Any namedArg(const char16_t* pName, const orv::Any& rValue)
{
    return orv::Any(beans::NamedValue(pName, rValue));
}
} // namespace

// The type converter is optional: if it cannot be created the handler still works, and both
// convert methods test for it before use.
DataProviderHandler::DataProviderHandler(const orv::Reference<orv::XComponentContext>& xContext)
    : OForwardingHandler(xContext, FORM_COMPONENT_HANDLER)
{
    try
    {
        if (m_xContext.is() && m_xContext->getServiceManager().is())
            m_xTypeConverter.set(m_xContext->getServiceManager()->createInstanceWithContext(
                                     u"com.tav.quor.script.Converter", m_xContext),
                                 orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // The handler then passes values on unconverted.
        cppo::logDroppedException();
    }
}

OUString DataProviderHandler::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.DataProviderHandler";
}

orv::Sequence<OUString> DataProviderHandler::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.report.inspection.DataProviderHandler"};
}

orv::Reference<orv::XInterface>
DataProviderHandler::create(const orv::Reference<orv::XComponentContext>& x)
{
    // The cast picks one of the several XInterface bases of the handler.
    return static_cast<cppo::OWeakObject*>(new DataProviderHandler(x));
}

bool DataProviderHandler::supportsService(const OUString& rName)
{
    return rName == getSupportedServiceNames_static()[0];
}

// Dropping a reference does not end an object that others still hold, so the mediator and the
// converter are disposed before their references are cleared.
void DataProviderHandler::disposing()
{
    OForwardingHandler::disposing();
    if (m_xMasterDetails.is())
        m_xMasterDetails->dispose();
    m_xMasterDetails.clear();
    if (const orv::Reference<lang::XComponent> x(m_xTypeConverter, orv::QUERY); x.is())
        x->dispose();
    m_xTypeConverter.clear();
}

// Expects a container with named parts, such as OInspectedObject. An object that is null or no
// container throws at the query, and so does a missing "ReportComponent"; the caller sees either
// as a NullPointerException. "FormComponent" is optional: without it no chart model is set here.
void DataProviderHandler::inspect(const orv::Reference<orv::XInterface>& xObject)
{
    try
    {
        const orv::Reference<container::XNameAccess> xContainer(xObject, orv::QUERY_THROW);
        if (xContainer->hasByName(u"FormComponent"))
        {
            const orv::Reference<beans::XPropertySet> xForm(xContainer->getByName(u"FormComponent"),
                                                            orv::QUERY);
            // Only a component with a Model property can carry a chart, so the property is looked
            // for before it is read.
            if (xForm.is() && xForm->getPropertySetInfo().is() &&
                xForm->getPropertySetInfo()->hasPropertyByName(u"Model"))
            {
                m_xChartModel.set(xForm->getPropertyValue(u"Model"), orv::QUERY);
                if (m_xChartModel.is())
                    m_xDataProvider = m_xChartModel->getDataProvider();
            }
        }
        // Stays empty when the provider is not a database one. Row limit, linking and the mediator
        // depend on this reference.
        m_xDatabaseDataProvider.set(m_xDataProvider, orv::QUERY);
        m_xReportComponent.set(xContainer->getByName(u"ReportComponent"), orv::QUERY);
        if (m_xDatabaseDataProvider.is())
        {
            // The report's values go to the provider first; from then on both stay in step.
            const TPropertyNamePair aNames{{u"MasterFields", u"MasterFields"},
                                           {u"DetailFields", u"DetailFields"}};
            orv::Reference<lang::XComponent> xMediator(new OPropertyMediator(
                orv::Reference<beans::XPropertySet>(m_xDatabaseDataProvider, orv::QUERY),
                orv::Reference<beans::XPropertySet>(m_xReportComponent, orv::QUERY), aNames, true));
            // The old mediator is disposed only after the new one exists, so a failure while
            // making the new one leaves the old one in place.
            if (m_xMasterDetails.is())
                m_xMasterDetails->dispose();
            m_xMasterDetails = xMediator;
        }
    }
    catch (const orv::Exception&)
    {
        throw lang::NullPointerException();
    }
    // The form handler is given the data provider, not the chart or the report component, so the
    // properties delegated to it are those of the provider. This call is outside the try block, so
    // its exceptions reach the caller unchanged.
    if (m_xDataProvider.is() && m_xFormComponentHandler.is())
        m_xFormComponentHandler->inspect(m_xDataProvider);
}

orv::Any DataProviderHandler::getPropertyValue(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    switch (m_aPropertyInfo.idOf(rName))
    {
    // The chart type has no value to show; its line only offers the button for the dialog.
    case PROPERTY_ID_CHARTTYPE:
        return {};
    // Without a database provider the limit reads as 0.
    case PROPERTY_ID_ROWLIMIT:
        return m_xDatabaseDataProvider.is() ? orv::Any(m_xDatabaseDataProvider->getRowLimit())
                                            : orv::Any(sal_Int32(0));
    default:
        // providerProperties gives a set only when there is no form handler and the provider has
        // the property; otherwise the base class's delegate is asked.
        if (const auto xProvider = providerProperties(rName); xProvider.is())
            return xProvider->getPropertyValue(rName);
        return delegate(rName)->getPropertyValue(rName);
    }
}

void DataProviderHandler::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    switch (m_aPropertyInfo.idOf(rName))
    {
    // The type is changed by the dialog, which gets the chart model itself, so a value set here is
    // ignored.
    case PROPERTY_ID_CHARTTYPE:
        return;
    case PROPERTY_ID_ROWLIMIT:
        // Written through the property set, so the value is handed on as the Any that came in.
        // With no database provider there is nothing to limit and the value is dropped.
        if (const orv::Reference<beans::XPropertySet> xSet(m_xDatabaseDataProvider, orv::QUERY);
            xSet.is())
            xSet->setPropertyValue(u"RowLimit", rValue);
        return;
    default:
        if (const auto xProvider = providerProperties(rName); xProvider.is())
            xProvider->setPropertyValue(rName, rValue);
        else
            delegate(rName)->setPropertyValue(rName, rValue);
    }
}

// An empty result tells the callers to use delegate. It comes back when a form handler exists,
// when there is no database provider and when the provider lacks the property.
orv::Reference<beans::XPropertySet>
DataProviderHandler::providerProperties(const OUString& rName) const
{
    // The form component handler reads and writes the provider it inspects; without one (the
    // office has none) the provider's own property of the name is read and written.
    if (m_xFormComponentHandler.is())
        return {};
    const orv::Reference<beans::XPropertySet> xSet(m_xDatabaseDataProvider, orv::QUERY);
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xSet.is() ? xSet->getPropertySetInfo() : nullptr;
    return xInfo.is() && xInfo->hasPropertyByName(rName) ? xSet : nullptr;
}

// Own properties get their control here, others from the form handler. Every property with a known
// id then takes category, help and display name from the report's table, which replaces what the
// form handler filled in.
inspection::LineDescriptor DataProviderHandler::describePropertyLine(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    const sal_Int32 nId = m_aPropertyInfo.idOf(rName);
    inspection::LineDescriptor aOut;
    switch (nId)
    {
    case PROPERTY_ID_CHARTTYPE:
        aOut.ControlType = inspection::PropertyControlType::TextField;
        // The text cannot be typed over; the type changes only through the button.
        aOut.ReadOnly = true;
        aOut.HasPrimaryButton = true;
        aOut.PrimaryButtonId = CHART_TYPE_BUTTON_ID;
        break;
    case PROPERTY_ID_MASTERFIELDS:
    // Both fields have the same button, as one dialog edits the two lists together.
    case PROPERTY_ID_DETAILFIELDS:
        aOut.ControlType = inspection::PropertyControlType::StringListField;
        aOut.HasPrimaryButton = true;
        aOut.PrimaryButtonId = LINK_BUTTON_ID;
        break;
    case PROPERTY_ID_ROWLIMIT:
        aOut.ControlType = inspection::PropertyControlType::NumericField;
        break;
    default:
        aOut = delegate(rName)->describePropertyLine(rName);
        // A name without an id has no entry in the report's table, so the form handler's
        // description is returned as it is.
        if (nId == -1)
            return aOut;
    }
    // A single flag decides the category, and the two strings must equal the programmatic names
    // the inspector model describes.
    aOut.Category =
        (m_aPropertyInfo.uiFlagsOf(nId) & PROP_FLAG_DATA_PROPERTY) ? u"Data" : u"General";
    aOut.HelpURL = helpURL(m_aPropertyInfo.helpIdOf(nId));
    aOut.DisplayName = m_aPropertyInfo.displayNameOf(nId);
    return aOut;
}

orv::Any DataProviderHandler::convertToPropertyValue(const OUString& rName,
                                                     const orv::Any& rControlValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    switch (m_aPropertyInfo.idOf(rName))
    {
    case PROPERTY_ID_CHARTTYPE:
    case PROPERTY_ID_MASTERFIELDS:
    case PROPERTY_ID_DETAILFIELDS:
        return rControlValue;
    case PROPERTY_ID_ROWLIMIT:
        try
        {
            // The limit is stored as a 32-bit integer, so a control value of 10.0 given as a
            // double becomes the long 10.
            if (m_xTypeConverter.is())
                return m_xTypeConverter->convertToSimpleType(rControlValue, orv::TypeClass_LONG);
        }
        catch (const orv::Exception&)
        {
            // A value that does not convert goes back as it came.
            cppo::logDroppedException();
        }
        return rControlValue;
    default:
        return delegate(rName)->convertToPropertyValue(rName, rControlValue);
    }
}

orv::Any DataProviderHandler::convertToControlValue(const OUString& rName, const orv::Any& rValue,
                                                    const orv::Type& rControlType)
{
    // A void value has nothing to convert and goes back for any property, before the lock is taken
    // and without asking the form handler.
    if (!rValue.hasValue())
        return rValue;
    osl::MutexGuard aGuard(m_aMutex);
    switch (m_aPropertyInfo.idOf(rName))
    {
    case PROPERTY_ID_CHARTTYPE:
        return rValue;
    case PROPERTY_ID_MASTERFIELDS:
    case PROPERTY_ID_DETAILFIELDS:
    case PROPERTY_ID_ROWLIMIT:
        try
        {
            // The reverse of convertToPropertyValue, with the target type chosen by the control: a
            // limit of 10 becomes 10.0 for a control that works with doubles.
            if (m_xTypeConverter.is())
                return m_xTypeConverter->convertToType(rValue, rControlType);
        }
        catch (const orv::Exception&)
        {
            // A value that does not convert goes back as it came.
            cppo::logDroppedException();
        }
        return rValue;
    default:
        return delegate(rName)->convertToControlValue(rName, rValue, rControlType);
    }
}

orv::Sequence<beans::Property> DataProviderHandler::getSupportedProperties()
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<beans::Property> aProperties;
    // Without a chart model the handler offers no properties at all, so its lines do not appear
    // for other report controls.
    if (!m_xChartModel.is())
        return {};
    // The form handler's properties come first and the handler's own four are appended.
    m_aPropertyInfo.collectOfferedFormProperties(aProperties, m_xFormComponentHandler);
    for (const char16_t* pName : OWN_PROPERTIES)
    {
        beans::Property aProperty;
        // Only the name is filled in; handle, type and attributes keep their defaults.
        aProperty.Name = pName;
        aProperties.push_back(aProperty);
    }
    return orv::Sequence<beans::Property>(aProperties.data(),
                                          static_cast<sal_Int32>(aProperties.size()));
}

orv::Sequence<OUString> DataProviderHandler::getSupersededProperties()
{
    // Title is also among the actuating properties, and its changes reach the chart through
    // updateChartTitle.
    return {u"Title"};
}

orv::Sequence<OUString> DataProviderHandler::getActuatingProperties()
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<OUString> aNames;
    // The form handler's names are included because actuatingPropertyChanged passes their changes
    // on to it.
    if (m_xFormComponentHandler.is())
        for (const OUString& r : m_xFormComponentHandler->getActuatingProperties())
            aNames.push_back(r);
    aNames.emplace_back(u"Title");
    return orv::Sequence<OUString>(aNames.data(), static_cast<sal_Int32>(aNames.size()));
}

// Goes from the component to its section and on to the report. The result is empty if a step is
// missing, so callers must test it.
orv::Reference<report::XReportDefinition> DataProviderHandler::reportOf() const
{
    const orv::Reference<report::XSection> xSection =
        m_xReportComponent.is() ? m_xReportComponent->getSection() : nullptr;
    return xSection.is() ? xSection->getReportDefinition() : nullptr;
}

// Creates the dialog under the caller's lock, then releases the lock before running it. After the
// call the guard is cleared, so the caller must not touch the handler's members any more. False
// means that the dialog was cancelled or could not be created.
bool DataProviderHandler::runDialog(osl::ClearableMutexGuard& rGuard, const OUString& rService,
                                    const orv::Sequence<orv::Any>& rArgs)
{
    orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xDialog;
    if (m_xContext.is() && m_xContext->getServiceManager().is())
        xDialog.set(m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
                        rService, rArgs, m_xContext),
                    orv::QUERY);
    // Other calls on the handler go on while the dialog is open.
    rGuard.clear();
    // execute gives 0 for a cancelled dialog.
    return xDialog.is() && xDialog->execute() != 0;
}

sal_Int32 DataProviderHandler::onInteractivePropertySelection(
    const OUString& rName, bool bPrimary, orv::Any& rData,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI)
{
    // Checked before the lock and for every property, though only the form handler is passed the
    // UI.
    if (!xUI.is())
        throw lang::NullPointerException();
    osl::ClearableMutexGuard aGuard(m_aMutex);
    // Void when there is no context; the dialogs then get no parent window.
    const orv::Any aParent =
        m_xContext.is() ? m_xContext->getValueByName(u"DialogParentWindow") : orv::Any();
    switch (m_aPropertyInfo.idOf(rName))
    {
    case PROPERTY_ID_CHARTTYPE:
        // The arguments are built before runDialog releases the lock, so the chart model is read
        // under it. rData stays as it came, and a value set for the chart type afterwards is
        // ignored by setPropertyValue.
        return runDialog(aGuard, CHART_TYPE_DIALOG,
                         {namedArg(u"ParentWindow", aParent),
                          namedArg(u"ChartModel", orv::Any(m_xChartModel))})
                   ? inspection::InteractiveSelectionResult::ObtainedValue
                   : inspection::InteractiveSelectionResult::Cancelled;
    case PROPERTY_ID_MASTERFIELDS:
    case PROPERTY_ID_DETAILFIELDS:
        // The provider is the detail side and the report the master side. The dialog works on
        // these objects directly, so success is reported without a value in rData.
        return runDialog(
                   aGuard, LINK_DIALOG,
                   {namedArg(u"ParentWindow", aParent),
                    namedArg(u"Detail", orv::Any(m_xDatabaseDataProvider)),
                    namedArg(u"Master", orv::Any(reportOf())),
                    namedArg(u"Explanation", orv::Any(reportResourceText(RID_STR_EXPLANATION))),
                    namedArg(u"DetailLabel", orv::Any(reportResourceText(RID_STR_DETAILLABEL))),
                    namedArg(u"MasterLabel", orv::Any(reportResourceText(RID_STR_MASTERLABEL)))})
                   ? inspection::InteractiveSelectionResult::Success
                   : inspection::InteractiveSelectionResult::Cancelled;
    default:
    {
        // The local reference keeps the form handler alive during the call, even if this handler
        // is disposed once the lock is released.
        const orv::Reference<inspection::XPropertyHandler> xForm = delegate(rName);
        aGuard.clear();
        return xForm->onInteractivePropertySelection(rName, bPrimary, rData, xUI);
    }
    }
}

// Runs under the lock of actuatingPropertyChanged. It first updates the link lines, then makes the
// chart read its data again.
void DataProviderHandler::commandChanged(const orv::Reference<inspection::XObjectInspectorUI>& xUI)
{
    const orv::Reference<report::XReportDefinition> xReport = reportOf();
    // Linking needs a command on both sides: a report on "Orders" with a chart whose command is
    // still empty leaves both lines disabled.
    const bool bLinkable = xReport.is() && !xReport->getCommand().isEmpty() &&
                           m_xDatabaseDataProvider.is() &&
                           !m_xDatabaseDataProvider->getCommand().isEmpty();
    if (xUI.is())
    {
        xUI->enablePropertyUI(u"DetailFields", bLinkable);
        xUI->enablePropertyUI(u"MasterFields", bLinkable);
    }
    const orv::Reference<util::XModifiable> xModifiable(xReport, orv::QUERY);
    // Must be read before setArguments, which can mark the report as modified; afterwards it could
    // not be told whether the user had changed it.
    const bool bWasModified = xModifiable.is() && xModifiable->isModified();
    if (const orv::Reference<chart2::data::XDataReceiver> xReceiver(m_xChartModel, orv::QUERY);
        xReceiver.is())
        xReceiver->setArguments(
            {directValue(u"CellRangeRepresentation", orv::Any(OUString(u"all"))),
             directValue(u"HasCategories", orv::Any(true)),
             directValue(u"FirstCellAsLabel", orv::Any(true)),
             directValue(u"DataRowSource", orv::Any(chart2::ChartDataRowSource_COLUMNS))});
    // The chart follows its new query by itself: that does not change the report.
    if (xModifiable.is() && !bWasModified)
        xModifiable->setModified(false);
}

// Reuses the chart's title object or makes and attaches one. The text is replaced as a whole by a
// single formatted string, so a title made of several formatted parts becomes one part.
void DataProviderHandler::updateChartTitle(const orv::Any& rTitle)
{
    const orv::Reference<chart2::XTitled> xTitled(m_xChartModel, orv::QUERY);
    if (!xTitled.is() || !m_xContext.is() || !m_xContext->getServiceManager().is())
        return;
    const orv::Reference<lang::XMultiComponentFactory> xFactory = m_xContext->getServiceManager();
    orv::Reference<chart2::XTitle> xTitle = xTitled->getTitleObject();
    if (!xTitle.is())
    {
        xTitle.set(xFactory->createInstanceWithContext(u"com.tav.quor.chart2.Title", m_xContext),
                   orv::QUERY);
        // The new title is attached to the chart first; its text follows below through the same
        // reference.
        xTitled->setTitleObject(xTitle);
    }
    if (!xTitle.is())
        return;
    const orv::Reference<chart2::XFormattedString> xString(
        xFactory->createInstanceWithContext(u"com.tav.quor.chart2.FormattedString", m_xContext),
        orv::QUERY);
    if (!xString.is())
        return;
    OUString aText;
    // A void value or one that is no string leaves the text empty, which clears the title's text.
    rTitle >>= aText;
    xString->setString(aText);
    xTitle->setText({xString});
}

// Command and Title are matched by name before any id is looked up, and they return without
// reaching the form handler. The mutex is held during the whole update; it is recursive, so calls
// that come back on the same thread do not block.
void DataProviderHandler::actuatingPropertyChanged(
    const OUString& rName, const orv::Any& rNew, const orv::Any& rOld,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI, bool bFirstTimeInit)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (rName == u"Command")
    {
        // An unchanged command is skipped, which spares the chart a reload of its data.
        if (rNew != rOld)
            commandChanged(xUI);
        return;
    }
    if (rName == u"Title")
    {
        if (rNew != rOld)
            updateChartTitle(rNew);
        return;
    }
    switch (m_aPropertyInfo.idOf(rName))
    {
    // The mediator made in inspect already carries these two between report component and
    // provider, so nothing is left to do.
    case PROPERTY_ID_MASTERFIELDS:
    case PROPERTY_ID_DETAILFIELDS:
        return;
    default:
        // Without a form handler other changes have no effect here.
        if (m_xFormComponentHandler.is())
            m_xFormComponentHandler->actuatingPropertyChanged(rName, rNew, rOld, xUI,
                                                              bFirstTimeInit);
    }
}
} // namespace rptui
