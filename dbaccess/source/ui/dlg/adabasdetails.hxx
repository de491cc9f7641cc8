// The detail page of an Adabas database: its host, data cache, control user, whether the
// server shuts down with the office, and the statistics of the database.
#pragma once

#include <dlg/adminpages.hxx>

namespace dared
{

/** The shut-down box is enabled only while a control user and password are given: the
    server is shut down under the control user. */
class OAdabasDetailsPage : public OCommonBehaviourTabPage
{
public:
    OAdabasDetailsPage(Window* pParent, const QfxItemSet& rSet);
    bool FillItemSet(QfxItemSet& rSet) override;
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet);

    Edit& hostEdit() { return m_aHost; }
    NumericField& cacheSizeField() { return m_aCacheSize; }
    NumericField& dataIncrementField() { return m_aDataIncrement; }
    Edit& controlUserEdit() { return m_aControlUser; }
    Edit& controlPasswordEdit() { return m_aControlPassword; }
    CheckBox& shutDownBox() { return m_aShutDown; }
    PushButton& statisticsButton() { return m_aStatistics; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    DECL_LINK(OnSettingChanged, void*);
    DECL_LINK(OnStatistics, PushButton*);

    void enableShutDown();
    /** The user the statistics are read for: the settings' user, else the connection's. */
    rtl::OUString
    statisticsUser(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection) const;

    FixedText m_aHostLabel;
    Edit m_aHost;
    FixedLine m_aCacheLine;
    FixedText m_aCacheSizeLabel;
    NumericField m_aCacheSize;
    FixedText m_aDataIncrementLabel;
    NumericField m_aDataIncrement;
    FixedLine m_aControlLine;
    FixedText m_aControlUserLabel;
    Edit m_aControlUser;
    FixedText m_aControlPasswordLabel;
    PasswordEdit m_aControlPassword;
    CheckBox m_aShutDown;
    PushButton m_aStatistics;
};

} // namespace dared
