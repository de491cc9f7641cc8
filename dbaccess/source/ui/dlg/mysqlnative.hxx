// The main page of a MySQL data source reached through the native connector: database, host,
// port and socket, which make up its connection URL, and the login.
#pragma once

#include <dlg/adminpages.hxx>

namespace dared
{

/** Shown instead of the connection page: a native source has no URL of its own to type. A
    changed user drops the stored password, which was the old user's. */
class MySQLNativePage : public OCommonBehaviourTabPage
{
public:
    MySQLNativePage(Window* pParent, const QfxItemSet& rSet);
    bool FillItemSet(QfxItemSet& rSet) override;
    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet);

    Edit& databaseEdit() { return m_aDatabase; }
    Edit& hostEdit() { return m_aHost; }
    NumericField& portField() { return m_aPort; }
    Edit& socketEdit() { return m_aSocket; }
    Edit& userEdit() { return m_aUser; }
    CheckBox& passwordRequiredBox() { return m_aPasswordRequired; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    void arrangeRows();

    // Declared in the order of the layout the rows are arranged from: the database row
    // comes last there and is moved up to the top.
    FixedLine m_aServerLine;
    FixedText m_aHostLabel;
    Edit m_aHost;
    FixedText m_aPortLabel;
    NumericField m_aPort;
    FixedText m_aSocketLabel;
    Edit m_aSocket;
    FixedText m_aDatabaseLabel;
    Edit m_aDatabase;
    FixedLine m_aAuthLine;
    FixedText m_aUserLabel;
    Edit m_aUser;
    CheckBox m_aPasswordRequired;
};

} // namespace dared
