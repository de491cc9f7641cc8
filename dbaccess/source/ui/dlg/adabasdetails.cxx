// The Adabas detail page: host, data cache sizes, control user and password, the shut-down
// flag, and the statistics dialog over a connection made with the page's settings.
#include <dlg/adabasdetails.hxx>

#include <dlg/adabasstat.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <cppo/exception.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// Builds the detail page, moves its values between controls and item set, and opens the statistics
// dialog. Values come in through initControlsFromSet and go out through FillItemSet, while the two
// collect methods hand the same controls to the base class. Changes to the control user or
// password also decide whether the shut-down box is enabled. The statistics button first commits
// the page, then connects, and this page stays responsible for disposing that connection.
constexpr long ADABAS_LABEL_WIDTH = 150;
constexpr long ADABAS_FIELD_X = 164;
constexpr long ADABAS_FIELD_WIDTH = 220;
constexpr long ADABAS_LINE_WIDTH = 384;
constexpr long ADABAS_ROW = 28;
constexpr sal_Int64 MIN_DATA_INCREMENT = 20;
constexpr sal_Int64 MIN_CACHE_SIZE = 4;

// Gives null when the item under nId is of another class than Item, so callers test the pointer
// before reading a value.
template <class Item> const Item* adabasItemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<Item>(&rSet.Get(nId, true));
}

OUString adabasTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = adabasItemOf<QfxStringItem>(rSet, nId);
    return p ? p->GetValue() : OUString();
}
} // namespace

OAdabasDetailsPage::OAdabasDetailsPage(Window* pParent, const QfxItemSet& rSet)
    : OCommonBehaviourTabPage(pParent, rSet, CharSetGroup, OUString(u"Adabas D")),
      m_aHostLabel(this), m_aHost(this), m_aCacheLine(this), m_aCacheSizeLabel(this),
      m_aCacheSize(this), m_aDataIncrementLabel(this), m_aDataIncrement(this), m_aControlLine(this),
      m_aControlUserLabel(this), m_aControlUser(this), m_aControlPasswordLabel(this),
      m_aControlPassword(this), m_aShutDown(this), m_aStatistics(this)
{
    long nY = nextRow() + 4;
    // Each call moves nY down by one row, so the order of the calls is the order on screen. The
    // label sits 2 pixels lower than its field to line up with the field's text.
    const auto placeRow =
        [&](FixedText& rLabel, const char16_t* pLabel, Window& rField, long nWidth)
    {
        rLabel.SetText(OUString(pLabel));
        place(rLabel, 8, nY + 2, ADABAS_LABEL_WIDTH, 18);
        place(rField, ADABAS_FIELD_X, nY, nWidth, 22);
        nY += ADABAS_ROW;
    };
    const auto placeLine = [&](FixedLine& rLine, const char16_t* pText)
    {
        rLine.SetText(OUString(pText));
        place(rLine, 8, nY, ADABAS_LINE_WIDTH, 16);
        nY += 22;
    };
    placeRow(m_aHostLabel, u"~Host name", m_aHost, ADABAS_FIELD_WIDTH);
    placeLine(m_aCacheLine, u"Data buffer");
    placeRow(m_aCacheSizeLabel, u"Data ~buffer size (MB)", m_aCacheSize, 90);
    placeRow(m_aDataIncrementLabel, u"~Increment size (MB)", m_aDataIncrement, 90);
    placeLine(m_aControlLine, u"Control user");
    placeRow(m_aControlUserLabel, u"Control ~user name", m_aControlUser, ADABAS_FIELD_WIDTH);
    placeRow(m_aControlPasswordLabel, u"Control ~password", m_aControlPassword, ADABAS_FIELD_WIDTH);
    m_aShutDown.SetText(OUString(u"~Shut down service when closing the office"));
    place(m_aShutDown, 8, nY + 2, ADABAS_LINE_WIDTH, 18);
    m_aStatistics.SetText(OUString(u"~Statistics..."));
    m_aStatistics.SetAccessibleName(OUString(u"Statistics"));
    place(m_aStatistics, ADABAS_FIELD_X, nY + ADABAS_ROW, 120, 24);

    // Both fields start at their minimum, 20 and 4. They keep it when initControlsFromSet finds no
    // integer item for them.
    m_aDataIncrement.SetMin(MIN_DATA_INCREMENT);
    m_aDataIncrement.SetMax(SAL_MAX_INT32);
    m_aDataIncrement.SetValue(MIN_DATA_INCREMENT);
    m_aCacheSize.SetMin(MIN_CACHE_SIZE);
    m_aCacheSize.SetMax(SAL_MAX_INT32);
    m_aCacheSize.SetValue(MIN_CACHE_SIZE);

    const Link aChanged = LINK(this, OAdabasDetailsPage, OnSettingChanged);
    // The host has no say in the shut-down box, so it reports the change directly. The user and
    // password must go through OnSettingChanged, or the box would keep a stale state while the
    // user types.
    m_aHost.SetModifyHdl(modifiedLink());
    m_aCacheSize.SetModifyHdl(aChanged);
    m_aDataIncrement.SetModifyHdl(aChanged);
    m_aControlUser.SetModifyHdl(aChanged);
    m_aControlPassword.SetModifyHdl(aChanged);
    m_aShutDown.SetToggleHdl(aChanged);
    m_aStatistics.SetClickHdl(LINK(this, OAdabasDetailsPage, OnStatistics));
}

QfxTabPage* OAdabasDetailsPage::create(Window* pParent, const QfxItemSet& rSet)
{
    return new OAdabasDetailsPage(pParent, rSet);
}

// Changes whether the box can be used, not its tick: emptying the password greys out a ticked box
// and leaves it ticked. It has to run after each change of the two texts, also when they are set
// by code as in initControlsFromSet.
void OAdabasDetailsPage::enableShutDown()
{
    m_aShutDown.Enable(!m_aControlUser.GetText().isEmpty() &&
                       !m_aControlPassword.GetText().isEmpty());
}

// The argument is an untyped pointer because numeric fields, edits and the check box share this
// handler; it is not used.
IMPL_LINK(OAdabasDetailsPage, OnSettingChanged, void*, /*pControl*/)
{
    enableShutDown();
    notifyModified();
    return 0;
}

OUString
OAdabasDetailsPage::statisticsUser(const orv::Reference<qdbc::XConnection>& xConnection) const
{
    // The system tables live in the schema of the user who connected.
    if (m_pItemSetAccess && m_pItemSetAccess->outputSet())
        if (OUString aUser = adabasTextOf(*m_pItemSetAccess->outputSet(), AdminItem::User);
            !aUser.isEmpty())
            return aUser;
    // Reached when there is no output set or its user name is empty. The connection must not be
    // null here; OnStatistics checks that before calling. Without metadata the result is an empty
    // name.
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    return xMeta.is() ? xMeta->getUserName() : OUString();
}

IMPL_LINK(OAdabasDetailsPage, OnStatistics, PushButton*, /*pButton*/)
{
    // Without a settings dialog there is nothing to commit to and nobody to open a connection, so
    // the click does nothing.
    if (!m_pSettingsDialog)
        return 0;
    try
    {
        // Committing comes before connecting so that the connection, and the user name that
        // statisticsUser reads from the output set, reflect what is typed on the page now.
        m_pSettingsDialog->commitCurrentPage();
        const orv::Reference<qdbc::XConnection> xConnection =
            m_pSettingsDialog->openConnection().first;
        if (!xConnection.is())
            return 0;
        {
            // The inner block ends the statistics dialog before the connection is disposed below.
            // That dialog drops its reference to the connection without disposing it, so the
            // disposal has to happen here.
            OAdabasStatistics aStatistics(this, statisticsUser(xConnection), xConnection,
                                          m_pSettingsDialog->serviceFactory());
            aStatistics.Execute();
        }
        const orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // connecting has shown its own errors; the page stays as it was
        cppo::logDroppedException();
    }
    return 0;
}

void OAdabasDetailsPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    // When the selection is not valid the page's own controls keep what they show; the base class
    // is still called at the end.
    if (bValid)
    {
        m_aHost.SetText(adabasTextOf(rSet, AdminItem::HostName));
        // Filling the field by code must not count as an edit by the user.
        m_aHost.ClearModifyFlag();
        const auto* pShutDown = adabasItemOf<QfxBoolItem>(rSet, AdminItem::ShutdownDatabase);
        m_aShutDown.Check(pShutDown && pShutDown->GetValue());
        if (const auto* p = adabasItemOf<QfxInt32Item>(rSet, AdminItem::DataCacheSizeIncrement))
            m_aDataIncrement.SetValue(p->GetValue());
        if (const auto* p = adabasItemOf<QfxInt32Item>(rSet, AdminItem::DataCacheSize))
            m_aCacheSize.SetValue(p->GetValue());
        m_aControlUser.SetText(adabasTextOf(rSet, AdminItem::ControlUser));
        m_aControlPassword.SetText(adabasTextOf(rSet, AdminItem::ControlPassword));
        // The texts were set by code, so the box is brought into line with them here.
        enableShutDown();
    }
    // The base class runs last and so finds this page's controls already filled.
    OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
}

bool OAdabasDetailsPage::FillItemSet(QfxItemSet& rSet)
{
    // One flag runs through the base class and all the put calls, so the result tells whether
    // anything on the whole page changed. A new setting needs a line here, one in
    // initControlsFromSet and one in collectValueControls.
    bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
    putStringIfChanged(rSet, &m_aHost, AdminItem::HostName, bChanged);
    putBoolIfChanged(rSet, &m_aShutDown, AdminItem::ShutdownDatabase, bChanged);
    putInt32IfChanged(rSet, &m_aDataIncrement, AdminItem::DataCacheSizeIncrement, bChanged);
    putInt32IfChanged(rSet, &m_aCacheSize, AdminItem::DataCacheSize, bChanged);
    putStringIfChanged(rSet, &m_aControlUser, AdminItem::ControlUser, bChanged);
    putStringIfChanged(rSet, &m_aControlPassword, AdminItem::ControlPassword, bChanged);
    return bChanged;
}

void OAdabasDetailsPage::collectValueControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectValueControls(rList);
    // The list is typed as Edit pointers because the numeric and password fields differ in class
    // but share that base.
    for (Edit* p : std::initializer_list<Edit*>{&m_aHost, &m_aCacheSize, &m_aDataIncrement,
                                                &m_aControlUser, &m_aControlPassword})
        rList.push_back(valueWrapper(p));
    rList.push_back(valueWrapper(&m_aShutDown));
}

void OAdabasDetailsPage::collectDisableOnlyControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectDisableOnlyControls(rList);
    // These controls hold no setting: they are wrapped for disabling only, so the captions and the
    // statistics button can follow the state of the fields.
    for (Window* p : std::initializer_list<Window*>{
             &m_aHostLabel, &m_aCacheLine, &m_aCacheSizeLabel, &m_aDataIncrementLabel,
             &m_aControlLine, &m_aControlUserLabel, &m_aControlPasswordLabel, &m_aStatistics})
        rList.push_back(disableWrapper(p));
}

} // namespace dared
