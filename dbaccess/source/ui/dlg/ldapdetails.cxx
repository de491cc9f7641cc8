// The LDAP detail page: its controls filled from the data source's settings, the port switched
// with SSL, and the changed settings written back.
#include <dlg/ldapdetails.hxx>

#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>

namespace dared
{
namespace
{
constexpr long LDAP_LABEL_WIDTH = 150;
constexpr long LDAP_FIELD_X = 164;
constexpr long LDAP_FIELD_WIDTH = 220;
constexpr long LDAP_LINE_WIDTH = 384;
constexpr long LDAP_ROW = 28;

template <class Item> const Item* ldapItemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<Item>(&rSet.Get(nId, true));
}
} // namespace

OLDAPDetailsPage::OLDAPDetailsPage(Window* pParent, const QfxItemSet& rSet)
    : OCommonBehaviourTabPage(pParent, rSet, 0, rtl::OUString(u"LDAP")), m_aLine(this),
      m_aBaseDnLabel(this), m_aBaseDn(this), m_aUseSsl(this), m_aPortLabel(this), m_aPort(this),
      m_aRowCountLabel(this), m_aRowCount(this)
{
    const long nTop = nextRow();
    m_aLine.SetText(rtl::OUString(u"Connection Settings"));
    place(m_aLine, 8, nTop, LDAP_LINE_WIDTH, 16);
    m_aBaseDnLabel.SetText(rtl::OUString(u"~Base DN"));
    place(m_aBaseDnLabel, 8, nTop + 24, LDAP_LABEL_WIDTH, 18);
    place(m_aBaseDn, LDAP_FIELD_X, nTop + 22, LDAP_FIELD_WIDTH, 22);
    m_aUseSsl.SetText(rtl::OUString(u"Use ~secure connection (SSL)"));
    place(m_aUseSsl, LDAP_FIELD_X, nTop + 24 + LDAP_ROW, LDAP_FIELD_WIDTH, 18);
    m_aPortLabel.SetText(rtl::OUString(u"~Port number"));
    place(m_aPortLabel, 8, nTop + 24 + 2 * LDAP_ROW, LDAP_LABEL_WIDTH, 18);
    place(m_aPort, LDAP_FIELD_X, nTop + 22 + 2 * LDAP_ROW, 90, 22);
    m_aRowCountLabel.SetText(rtl::OUString(u"~Records (max.)"));
    place(m_aRowCountLabel, 8, nTop + 24 + 3 * LDAP_ROW, LDAP_LABEL_WIDTH, 18);
    place(m_aRowCount, LDAP_FIELD_X, nTop + 22 + 3 * LDAP_ROW, 90, 22);
    m_aPort.SetMin(1);
    m_aPort.SetMax(65535);
    m_aPort.SetValue(PLAIN_PORT);
    m_aBaseDn.SetModifyHdl(modifiedLink());
    m_aPort.SetModifyHdl(modifiedLink());
    m_aRowCount.SetModifyHdl(modifiedLink());
    m_aUseSsl.SetToggleHdl(LINK(this, OLDAPDetailsPage, OnSslToggled));
}

QfxTabPage* OLDAPDetailsPage::create(Window* pParent, const QfxItemSet& rSet)
{
    return new OLDAPDetailsPage(pParent, rSet);
}

IMPL_LINK(OLDAPDetailsPage, OnSslToggled, CheckBox*, /*pBox*/)
{
    // The port shown is kept as the one of the state left; the other state's comes back. A
    // number still being typed counts.
    m_aPort.Reformat();
    if (m_aUseSsl.IsChecked())
    {
        m_nPlainPort = sal_Int32(m_aPort.GetValue());
        m_aPort.SetValue(m_nSslPort);
    }
    else
    {
        m_nSslPort = sal_Int32(m_aPort.GetValue());
        m_aPort.SetValue(m_nPlainPort);
    }
    notifyModified();
    return 0;
}

void OLDAPDetailsPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    if (bValid)
    {
        const auto* pBaseDn = ldapItemOf<QfxStringItem>(rSet, AdminItem::BaseDN);
        m_aBaseDn.SetText(pBaseDn ? pBaseDn->GetValue() : rtl::OUString());
        m_aBaseDn.ClearModifyFlag();
        const auto* pSsl = ldapItemOf<QfxBoolItem>(rSet, AdminItem::UseSSL);
        m_aUseSsl.Check(pSsl && pSsl->GetValue());
        if (const auto* pPort = ldapItemOf<QfxInt32Item>(rSet, AdminItem::LdapPort))
            m_aPort.SetValue(pPort->GetValue());
        if (const auto* pRows = ldapItemOf<QfxInt32Item>(rSet, AdminItem::MaxRowCount))
            m_aRowCount.SetValue(pRows->GetValue());
    }
    OCommonBehaviourTabPage::initControlsFromSet(rSet, bSaveValue);
}

bool OLDAPDetailsPage::FillItemSet(QfxItemSet& rSet)
{
    bool bChanged = OCommonBehaviourTabPage::FillItemSet(rSet);
    putStringIfChanged(rSet, &m_aBaseDn, AdminItem::BaseDN, bChanged);
    putBoolIfChanged(rSet, &m_aUseSsl, AdminItem::UseSSL, bChanged);
    putInt32IfChanged(rSet, &m_aPort, AdminItem::LdapPort, bChanged);
    putInt32IfChanged(rSet, &m_aRowCount, AdminItem::MaxRowCount, bChanged);
    return bChanged;
}

void OLDAPDetailsPage::collectValueControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectValueControls(rList);
    rList.push_back(valueWrapper(&m_aBaseDn));
    rList.push_back(valueWrapper(&m_aUseSsl));
    rList.push_back(valueWrapper(&m_aPort));
    rList.push_back(valueWrapper(&m_aRowCount));
}

void OLDAPDetailsPage::collectDisableOnlyControls(WrapperList& rList)
{
    OCommonBehaviourTabPage::collectDisableOnlyControls(rList);
    rList.push_back(disableWrapper(&m_aLine));
    rList.push_back(disableWrapper(&m_aBaseDnLabel));
    rList.push_back(disableWrapper(&m_aPortLabel));
    rList.push_back(disableWrapper(&m_aRowCountLabel));
}

} // namespace dared
