// The main page of a native MySQL data source: its rows arranged database first, filled from
// the settings, and the changed ones written back.
#include <dlg/mysqlnative.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

using rtl::OUString;

namespace
{
constexpr long NATIVE_LABEL_WIDTH = 150;
constexpr long NATIVE_FIELD_X = 164;
constexpr long NATIVE_FIELD_WIDTH = 220;
constexpr long NATIVE_LINE_WIDTH = 384;
constexpr long NATIVE_ROW = 28;
constexpr sal_Int64 MAX_PORT = 65535;

template <class Item> const Item* nativeItemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<Item>(&rSet.Get(nId, true));
}

OUString nativeTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = nativeItemOf<QfxStringItem>(rSet, nId);
    return p ? p->GetValue() : OUString();
}

void moveBy(Window& rWindow, long nDown)
{
    const Point aPos = rWindow.GetPosPixel();
    rWindow.SetPosPixel(Point(aPos.X(), aPos.Y() + nDown));
}
} // namespace

MySQLNativePage::MySQLNativePage(Window* pParent, const QfxItemSet& rSet)
    : OCommonBehaviourTabPage(pParent, rSet, 0, OUString(u"Connection")), m_aServerLine(this),
      m_aHostLabel(this), m_aHost(this), m_aPortLabel(this), m_aPort(this), m_aSocketLabel(this),
      m_aSocket(this), m_aDatabaseLabel(this), m_aDatabase(this), m_aAuthLine(this),
      m_aUserLabel(this), m_aUser(this), m_aPasswordRequired(this)
{
    // The layout the rows are arranged from: the server's rows first, the database below.
    long nY = nextRow();
    m_aServerLine.SetText(OUString(u"Connection Settings"));
    place(m_aServerLine, 8, nY, NATIVE_LINE_WIDTH, 16);
    nY += 22;
    const auto placeRow =
        [&](FixedText& rLabel, const char16_t* pLabel, Window& rField, long nWidth)
    {
        rLabel.SetText(OUString(pLabel));
        place(rLabel, 8, nY + 2, NATIVE_LABEL_WIDTH, 18);
        place(rField, NATIVE_FIELD_X, nY, nWidth, 22);
        nY += NATIVE_ROW;
    };
    placeRow(m_aHostLabel, u"~Server", m_aHost, NATIVE_FIELD_WIDTH);
    placeRow(m_aPortLabel, u"~Port", m_aPort, 90);
    placeRow(m_aDatabaseLabel, u"~Database name", m_aDatabase, NATIVE_FIELD_WIDTH);
    placeRow(m_aSocketLabel, u"S~ocket", m_aSocket, NATIVE_FIELD_WIDTH);
    nY += 6;
    // the login, as on the connection page of the other kinds
    m_aAuthLine.SetText(OUString(u"Authentication"));
    place(m_aAuthLine, 8, nY, NATIVE_LINE_WIDTH, 16);
    nY += 22;
    placeRow(m_aUserLabel, u"~User name", m_aUser, NATIVE_FIELD_WIDTH);
    m_aPasswordRequired.SetText(OUString(u"~Password required"));
    place(m_aPasswordRequired, NATIVE_FIELD_X, nY, NATIVE_FIELD_WIDTH, 18);
    arrangeRows();

    m_aPort.SetMin(1);
    m_aPort.SetMax(MAX_PORT);
    for (Edit* p :
         std::initializer_list<Edit*>{&m_aDatabase, &m_aHost, &m_aPort, &m_aSocket, &m_aUser})
        p->SetModifyHdl(modifiedLink());
    m_aPasswordRequired.SetToggleHdl(modifiedLink());
}

void MySQLNativePage::arrangeRows()
{
    // Host and port go down a row; the database takes the host's place.
    const long nHostY = m_aHost.GetPosPixel().Y();
    const long nRow = m_aPort.GetPosPixel().Y() - nHostY;
    for (Window* p :
         std::initializer_list<Window*>{&m_aHostLabel, &m_aHost, &m_aPortLabel, &m_aPort})
        moveBy(*p, nRow);
    const long nToHost = nHostY - m_aDatabase.GetPosPixel().Y();
    moveBy(m_aDatabaseLabel, nToHost);
    moveBy(m_aDatabase, nToHost);
    // The tab order follows the rows from the top: each control right after the one above.
    Window* pPrevious = nullptr;
    for (Window* p : std::initializer_list<Window*>{&m_aDatabaseLabel, &m_aDatabase, &m_aHostLabel,
                                                    &m_aHost, &m_aPortLabel, &m_aPort,
                                                    &m_aSocketLabel, &m_aSocket, &m_aAuthLine,
                                                    &m_aUserLabel, &m_aUser, &m_aPasswordRequired})
    {
        if (pPrevious)
            p->SetZOrder(pPrevious, WINDOW_ZORDER_BEFORE);
        pPrevious = p;
    }
}

QfxTabPage* MySQLNativePage::create(Window* pParent, const QfxItemSet& rSet)
{
    return new MySQLNativePage(pParent, rSet);
}

void MySQLNativePage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        for (const auto& [pEdit, nId] : std::initializer_list<std::pair<Edit*, sal_uInt16>>{
                 {&m_aDatabase, AdminItem::DatabaseName},
                 {&m_aHost, AdminItem::HostName},
                 {&m_aSocket, AdminItem::LocalSocket},
                 {&m_aUser, AdminItem::User}})
        {
            pEdit->SetText(nativeTextOf(rSet, nId));
            pEdit->ClearModifyFlag();
        }
        if (const auto* pPort = nativeItemOf<QfxInt32Item>(rSet, AdminItem::MySqlPort))
            m_aPort.SetValue(pPort->GetValue());
        const auto* pRequired = nativeItemOf<QfxBoolItem>(rSet, AdminItem::IsPasswordRequired);
        m_aPasswordRequired.Check(pRequired && pRequired->GetValue());
    }
    OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
}

bool MySQLNativePage::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
    putStringIfChanged(rSet, &m_aDatabase, AdminItem::DatabaseName, bChanged);
    putStringIfChanged(rSet, &m_aHost, AdminItem::HostName, bChanged);
    putStringIfChanged(rSet, &m_aSocket, AdminItem::LocalSocket, bChanged);
    putInt32IfChanged(rSet, &m_aPort, AdminItem::MySqlPort, bChanged);
    if (m_aUser.IsValueChangedFromSaved())
    {
        // the stored password was the old user's
        rSet.Put(QfxStringItem(AdminItem::User, m_aUser.GetText()));
        rSet.Put(QfxStringItem(AdminItem::Password, OUString()));
        bChanged = true;
    }
    putBoolIfChanged(rSet, &m_aPasswordRequired, AdminItem::IsPasswordRequired, bChanged);
    return bChanged;
}

void MySQLNativePage::collectValueControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectValueControls(rList);
    for (Edit* p :
         std::initializer_list<Edit*>{&m_aDatabase, &m_aHost, &m_aPort, &m_aSocket, &m_aUser})
        rList.push_back(valueWrapper(p));
    rList.push_back(valueWrapper(&m_aPasswordRequired));
}

void MySQLNativePage::collectDisableOnlyControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectDisableOnlyControls(rList);
    for (Window* p : std::initializer_list<Window*>{&m_aServerLine, &m_aDatabaseLabel,
                                                    &m_aHostLabel, &m_aPortLabel, &m_aSocketLabel,
                                                    &m_aAuthLine, &m_aUserLabel})
        rList.push_back(disableWrapper(p));
}

} // namespace dared
