// The detail page of an LDAP address book: base DN, SSL, port and the number of rows read.
#pragma once

#include <dlg/adminpages.hxx>

namespace dared
{

/** The port switches with SSL: the page keeps the plain one (389 to begin with) and the SSL
    one (636), and shows the one of the box's state. */
class OLDAPDetailsPage : public OCommonBehaviourTabPage
{
public:
    static constexpr sal_Int32 PLAIN_PORT = 389;
    static constexpr sal_Int32 SSL_PORT = 636;

    OLDAPDetailsPage(Window* pParent, const QfxItemSet& rSet);
    bool FillItemSet(QfxItemSet& rSet) override;
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet);

    Edit& baseDnEdit() { return m_aBaseDn; }
    CheckBox& sslBox() { return m_aUseSsl; }
    NumericField& portField() { return m_aPort; }
    NumericField& rowCountField() { return m_aRowCount; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnSslToggled, CheckBox*);

    FixedLine m_aLine;
    FixedText m_aBaseDnLabel;
    Edit m_aBaseDn;
    CheckBox m_aUseSsl;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    FixedText m_aRowCountLabel;
    NumericField m_aRowCount;
    sal_Int32 m_nPlainPort = PLAIN_PORT;
    sal_Int32 m_nSslPort = SSL_PORT;
};

} // namespace dared
