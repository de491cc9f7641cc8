// The data source browser and the stored definitions of what it shows: the font, text and
// underline colours, emphasis, relief and row height of a table or query, its columns' widths,
// visibility, alignment and formats, and its filter and order go from the definition to the grid
// and row set when it is loaded, and each change made in the grid goes back to the definition.
#include <browser/unodatbr.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <guikit/treelist.hxx>
#include <shapekit/fmgridif.hxx>

#include <iterator>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using dataaccess::ColumnDisplaySettings;
using dataaccess::DisplayedObject;
using dataaccess::ObjectDisplaySettings;
using rtl::OUString;

namespace
{

// applyDisplaySettings writes all of these to the grid model, and listenToDisplaySettings and
// displaySettingChanged use the same list to hear and accept changes. A name added here is thus
// also handed to ObjectDisplaySettings by get and set, so that class must know it.
constexpr const char16_t* GRID_SETTINGS[] = {u"RowHeight",     u"FontDescriptor",   u"TextColor",
                                             u"TextLineColor", u"FontEmphasisMark", u"FontRelief"};
// In displaySettingChanged the last branch for a column takes whatever is not Width, Hidden or
// Align to be FormatKey, so a further name here needs a branch of its own there.
constexpr const char16_t* COLUMN_SETTINGS[] = {u"Width", u"Hidden", u"Align", u"FormatKey"};
// These belong to the row set rather than to the grid, so listenToDisplaySettings does not
// register for them; they are picked out of the events that reach propertyChange.
constexpr const char16_t* ROW_SET_SETTINGS[] = {u"Filter", u"HavingClause", u"Order",
                                                u"ApplyFilter"};
// What a setting reset in the grid is kept as: the standard column width and row height.
constexpr sal_Int32 STANDARD_COLUMN_WIDTH = 227;
constexpr sal_Int32 STANDARD_ROW_HEIGHT = 45;

// Compares text, not pointers. The list is taken by reference, so arrays of different lengths keep
// their size for std::begin and std::end.
bool isOneOf(const OUString& rName, const auto& rNames)
{
    return std::find_if(std::begin(rNames), std::end(rNames),
                        [&](const char16_t* p) { return rName == p; }) != std::end(rNames);
}

// False also when the set gives no property info. The set itself must not be null, as it is called
// without a check.
bool hasProperty(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    const orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(OUString(pName));
}

// The grid model and its columns tell the browser of their display settings.
class DisplaySettingsListener : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    explicit DisplaySettingsListener(QbaTableQueryBrowser& rBrowser) : m_pBrowser(&rBrowser) {}
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        if (m_pBrowser)
            m_pBrowser->displaySettingChanged(rEvent);
    }
    void disposing(const lang::EventObject&) override {}
    void releaseBrowser() { m_pBrowser = nullptr; }

private:
    // Not an owning pointer: a grid model or column may hold the listener longer than the browser
    // wants it. listenToDisplaySettings(false) empties it through releaseBrowser, and from then on
    // propertyChange does nothing.
    QbaTableQueryBrowser* m_pBrowser;
};

// The alignment a grid column holds (16 bits) as the definition keeps it (32 bits).
orv::Any definitionAlign(const orv::Any& rAlign)
{
    // A reset alignment is kept as 0 and not as void, so the definition still has a number to
    // apply at the next load. A 16-bit 2 comes back as a 32-bit 2, and a value that does not
    // extract as 16 bits is passed on unchanged.
    if (!rAlign.hasValue())
        return orv::Any(sal_Int32(0));
    sal_Int16 nAlign = 0;
    if (rAlign >>= nAlign)
        return orv::Any(sal_Int32(nAlign));
    return rAlign;
}

} // namespace

// The three results count only when this returns true: kind and name are filled before the data
// source is looked up, so they may be set although the answer is false. Tree entries other than
// tables, views and queries have no definition to read or write.
bool QbaTableQueryBrowser::shownDefinition(rtl::Reference<dataaccess::ODataSource>& rSource,
                                           DisplayedObject& rKind, OUString& rName) const
{
    const TreeEntryKind eKind = entryKindOf(m_pCurrentEntry);
    if (eKind != TreeEntryKind::TableOrView && eKind != TreeEntryKind::Query)
        return false;
    rKind = eKind == TreeEntryKind::Query ? DisplayedObject::Query : DisplayedObject::Table;
    rName = m_pCurrentEntry->GetText();
    try
    {
        rSource = getDatabaseContext()
                      ? getDatabaseContext()->getByName(dataSourceAccessorOf(m_pCurrentEntry))
                      : rtl::Reference<dataaccess::ODataSource>();
    }
    catch (const orv::Exception&)
    {
        // A data source that is gone keeps nothing of what was shown.
        rSource.clear();
    }
    return rSource.is();
}

// Definition to grid, the reverse of displaySettingChanged. Void values are treated differently at
// the two levels: on the grid model they are written, to clear what the previous object left
// there, while on a column they are skipped and the column keeps its own value.
void QbaTableQueryBrowser::applyDisplaySettings()
{
    const rtl::Reference<FmGridModel>& xModel = getGridModel();
    rtl::Reference<dataaccess::ODataSource> xSource;
    DisplayedObject eKind = DisplayedObject::Table;
    OUString aName;
    if (!xModel.is() || !shownDefinition(xSource, eKind, aName))
        return;
    const ObjectDisplaySettings aSettings = xSource->getDisplaySettings(eKind, aName);
    const bool bWasApplying = m_bApplyingSettings;
    // Writing to the grid fires the listeners registered in listenToDisplaySettings. With the flag
    // set, displaySettingChanged and propertyChange return early, and the values just read are not
    // stored again. The earlier value is put back at the end, so a nested call does not lift the
    // guard of the outer one.
    m_bApplyingSettings = true;
    try
    {
        // What the definition leaves void is the grid's own, not the last object's.
        for (const char16_t* pName : GRID_SETTINGS)
            xModel->setPropertyValue(OUString(pName), aSettings.get(pName));
        for (sal_Int32 i = 0; i < xModel->getCount(); ++i)
        {
            const orv::Reference<beans::XPropertySet> xColumn(xModel->getByIndex(i), orv::QUERY);
            if (!xColumn.is())
                continue;
            OUString aField;
            // Stored column settings are found by the name of the bound field, not by position, so
            // moving columns in the grid does not mix them up. A column with no stored settings is
            // left as it is.
            xColumn->getPropertyValue(u"DataField") >>= aField;
            const ColumnDisplaySettings* pColumn = aSettings.findColumn(aField);
            if (!pColumn)
                continue;
            // The definition keeps 32 bits and the column takes 16, so the number is narrowed
            // here; definitionAlign widens it on the way back. A void alignment fails the
            // extraction and nothing is written.
            sal_Int32 nAlign = 0;
            if (pColumn->Align >>= nAlign)
                xColumn->setPropertyValue(u"Align", orv::Any(sal_Int16(nAlign)));
            if (pColumn->FormatKey.hasValue() && hasProperty(xColumn, u"FormatKey"))
                xColumn->setPropertyValue(u"FormatKey", pColumn->FormatKey);
            if (pColumn->Hidden.hasValue())
                xColumn->setPropertyValue(u"Hidden", pColumn->Hidden);
            if (pColumn->Width.hasValue())
                xColumn->setPropertyValue(u"Width", pColumn->Width);
        }
    }
    catch (const orv::Exception&)
    {
        // A setting the grid refuses leaves the grid's own.
        cppo::logDroppedException();
    }
    m_bApplyingSettings = bWasApplying;
}

// Each call first drops all earlier registrations and then, if asked to listen, registers on the
// present model and its present columns. Calling it again therefore picks up a changed set of
// columns without registering twice.
void QbaTableQueryBrowser::listenToDisplaySettings(bool bListen)
{
    const rtl::Reference<FmGridModel>& xModel = getGridModel();
    const orv::Reference<beans::XPropertySet> xModelSet(xModel.get());
    for (const orv::Reference<beans::XPropertySet>& xSet : m_aDisplayListened)
    {
        auto unlisten = [&](const auto& rNames)
        {
            for (const char16_t* pName : rNames)
                if (hasProperty(xSet, pName))
                    xSet->removePropertyChangeListener(OUString(pName), m_xDisplayListener);
        };
        if (xSet == xModelSet)
            unlisten(GRID_SETTINGS);
        else
            unlisten(COLUMN_SETTINGS);
    }
    m_aDisplayListened.clear();
    if (!bListen)
    {
        // The cast holds because this method stores nothing but a DisplaySettingsListener in the
        // member. The back pointer is cut before the reference is let go, in case someone else
        // still holds the listener.
        if (auto* pListener = static_cast<DisplaySettingsListener*>(m_xDisplayListener.get()))
            pListener->releaseBrowser();
        m_xDisplayListener.clear();
        return;
    }
    if (!xModel.is())
        return;
    if (!m_xDisplayListener.is())
        m_xDisplayListener = new DisplaySettingsListener(*this);
    // The set is remembered along with the registration, since the next call finds what to
    // unregister in m_aDisplayListened and not in the model, whose columns may have changed by
    // then.
    auto listen = [&](const orv::Reference<beans::XPropertySet>& xSet, const auto& rNames)
    {
        for (const char16_t* pName : rNames)
            if (hasProperty(xSet, pName))
                xSet->addPropertyChangeListener(OUString(pName), m_xDisplayListener);
        m_aDisplayListened.push_back(xSet);
    };
    listen(xModelSet, GRID_SETTINGS);
    for (sal_Int32 i = 0; i < xModel->getCount(); ++i)
        if (const orv::Reference<beans::XPropertySet> xColumn(xModel->getByIndex(i), orv::QUERY);
            xColumn.is())
            listen(xColumn, COLUMN_SETTINGS);
}

// Grid to definition. The settings are read as a whole, one value is changed in the local copy,
// and the copy is stored at the end; each early return drops the copy and leaves the definition
// untouched.
void QbaTableQueryBrowser::displaySettingChanged(const beans::PropertyChangeEvent& rEvent)
{
    SolarMutexGuard aGuard;
    rtl::Reference<dataaccess::ODataSource> xSource;
    DisplayedObject eKind = DisplayedObject::Table;
    OUString aName;
    if (m_bApplyingSettings || !shownDefinition(xSource, eKind, aName))
        return;
    try
    {
        ObjectDisplaySettings aSettings = xSource->getDisplaySettings(eKind, aName);
        const OUString& rProperty = rEvent.PropertyName;
        const orv::Reference<beans::XPropertySet> xColumn(rEvent.Source, orv::QUERY);
        // One listener serves the model and its columns, so the event's source decides which list
        // of names applies.
        const bool bOfModel =
            xColumn.is() && xColumn == orv::Reference<beans::XPropertySet>(getGridModel().get());
        // A height reset in the grid arrives as void and is stored as 45; a height of 60 is stored
        // as 60.
        if (bOfModel && rProperty == u"RowHeight")
            aSettings.RowHeight = rEvent.NewValue.hasValue()
                                      ? rEvent.NewValue
                                      : orv::Any(sal_Int32(STANDARD_ROW_HEIGHT));
        else if (bOfModel && isOneOf(rProperty, GRID_SETTINGS))
            aSettings.set(rProperty, rEvent.NewValue);
        else if (xColumn.is() && !bOfModel && isOneOf(rProperty, COLUMN_SETTINGS))
        {
            OUString aField;
            xColumn->getPropertyValue(u"DataField") >>= aField;
            // Without a bound field there is no name under which the column's setting could be
            // found again.
            if (aField.isEmpty())
                return;
            ColumnDisplaySettings& rColumn = aSettings.column(aField);
            // Needed for FormatKey alone: a value that holds no integer, such as void after a
            // reset, is not stored, and the definition keeps its former key.
            sal_Int32 nKey = 0;
            if (rProperty == u"Width")
                rColumn.Width = rEvent.NewValue.hasValue()
                                    ? rEvent.NewValue
                                    : orv::Any(sal_Int32(STANDARD_COLUMN_WIDTH));
            else if (rProperty == u"Hidden")
                rColumn.Hidden = rEvent.NewValue;
            else if (rProperty == u"Align")
                rColumn.Align = definitionAlign(rEvent.NewValue);
            else if (rEvent.NewValue >>= nKey)
                rColumn.FormatKey = rEvent.NewValue;
            else
                return;
        }
        else
            return;
        xSource->setDisplaySettings(eKind, aName, aSettings);
    }
    catch (const orv::Exception&)
    {
        // A definition that cannot take the setting keeps what it had; the grid shows it.
        cppo::logDroppedException();
    }
}

void QbaTableQueryBrowser::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    // The base class gets every event first, before the names are filtered, because it has its own
    // use for properties that are not kept here.
    QbaXDataBrowserController::propertyChange(rEvent);
    if (!isOneOf(rEvent.PropertyName, ROW_SET_SETTINGS))
        return;
    rtl::Reference<dataaccess::ODataSource> xSource;
    DisplayedObject eKind = DisplayedObject::Table;
    OUString aName;
    SolarMutexGuard aGuard;
    if (m_bApplyingSettings || !shownDefinition(xSource, eKind, aName))
        return;
    try
    {
        ObjectDisplaySettings aSettings = xSource->getDisplaySettings(eKind, aName);
        // Unlike a width or row height, the new value goes in as it comes, with no standard value
        // put in place of void.
        aSettings.set(rEvent.PropertyName, rEvent.NewValue);
        xSource->setDisplaySettings(eKind, aName, aSettings);
    }
    catch (const orv::Exception&)
    {
        // A query removed meanwhile keeps no settings.
        cppo::logDroppedException();
    }
}

} // namespace dared
