// The pages that show a data source's settings: the base that reads its controls from the
// dialog's item set and writes the changed ones back, the connection page, and the detail page
// of each kind of data source.

#pragma once

#include <control/charsetlistbox.hxx>
#include <control/curledit.hxx>
#include <dlg/dbadmin.hxx>

#include <appframe/tabdlg.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>

#include <map>
#include <memory>
#include <vector>

namespace dared
{

/** What a page asks of the dialog that shows it. */
class IDatabaseSettingsDialog
{
public:
    virtual orv::Reference<com::tav::quor::lang::XMultiServiceFactory> serviceFactory() const = 0;
    virtual std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> openConnection() = 0;
    virtual orv::Reference<com::tav::quor::qdbc::XDriver> driver() = 0;
    virtual dataaccess::DATASOURCE_TYPE dataSourceType(const QfxItemSet& rSet) const = 0;
    virtual void forgetPassword() = 0;
    /** The current page writes its controls into the output set; false when it refuses. */
    virtual bool commitCurrentPage() = 0;
    virtual void setDialogTitle(const rtl::OUString& rTitle) = 0;
    virtual void enableConfirm(bool bEnable) = 0;

protected:
    ~IDatabaseSettingsDialog() = default;
};

/** Remembers a control's value and disables it, whatever kind of control it is. */
class ISaveValueWrapper
{
public:
    virtual ~ISaveValueWrapper() = default;
    virtual bool keepCurrentValue() = 0;
    virtual bool disableControl() = 0;
};
using WrapperList = std::vector<std::unique_ptr<ISaveValueWrapper>>;

class OGenericAdministrationPage : public QfxTabPage
{
public:
    OGenericAdministrationPage(Window* pParent, const QfxItemSet& rSet);

    void attachServiceFactory(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x)
    {
        m_xORB = x;
    }
    void setSettingsDialog(IDatabaseSettingsDialog* pDialog) { m_pSettingsDialog = pDialog; }
    void setItemSetAccess(IItemSetHelper* pItems) { m_pItemSetAccess = pItems; }
    /** Called with the page whenever one of its controls changes. */
    void setChangeHandler(const Link& rLink) { m_aChangeHandler = rLink; }

    void ActivatePage() override;
    void Reset(const QfxItemSet& rSet) override;
    void ActivatePage(const QfxItemSet& rSet) override;
    int DeactivatePage(QfxItemSet* pSet) override;
    virtual bool canLeavePage() { return true; }

    static void readSelectionFlags(const QfxItemSet& rSet, bool& rValid, bool& rReadOnly);

    /** The saved state of a check box: the one its wrapper remembered. */
    bool savedState(const CheckBox* pBox) const;
    void putBoolIfChanged(QfxItemSet& rSet, const CheckBox* pBox, sal_uInt16 nId, bool& rChanged,
                          bool bInvert = false) const;
    static void putInt32IfChanged(QfxItemSet& rSet, const NumericField* pField, sal_uInt16 nId,
                                  bool& rChanged);
    static void putStringIfChanged(QfxItemSet& rSet, const Edit* pEdit, sal_uInt16 nId,
                                   bool& rChanged);

    /** Runs the test connection as the page's test button does. */
    void testConnection();

protected:
    virtual void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue);
    virtual void collectValueControls(WrapperList& rList) = 0;
    virtual void collectDisableOnlyControls(WrapperList& rList) = 0;
    void notifyModified() { m_aChangeHandler.Call(this); }
    Link modifiedLink() { return LINK(this, OGenericAdministrationPage, OnControlChanged); }
    Link testLink() { return LINK(this, OGenericAdministrationPage, OnTestConnection); }

    /** Wrappers for a page's controls. */
    std::unique_ptr<ISaveValueWrapper> valueWrapper(Edit* pEdit);
    std::unique_ptr<ISaveValueWrapper> valueWrapper(CheckBox* pBox);
    std::unique_ptr<ISaveValueWrapper> valueWrapper(CharSetListBox* pList);
    static std::unique_ptr<ISaveValueWrapper> disableWrapper(Window* pWindow);

    /** A label at a place of the page. */
    static void place(Window& rWindow, long nX, long nY, long nWidth, long nHeight);

    IDatabaseSettingsDialog* m_pSettingsDialog = nullptr;
    IItemSetHelper* m_pItemSetAccess = nullptr;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;

private:
    DECL_LINK(OnControlChanged, void*);
    DECL_LINK(OnTestConnection, PushButton*);

    std::map<const CheckBox*, bool> m_aSavedStates;
    Link m_aChangeHandler;
};

/** A detail page with the optional groups of driver options and character set. */
class OCommonBehaviourTabPage : public OGenericAdministrationPage
{
public:
    enum Groups : sal_uInt32
    {
        CharSetGroup = 2,
        OptionsGroup = 4
    };
    OCommonBehaviourTabPage(Window* pParent, const QfxItemSet& rSet, sal_uInt32 nGroups,
                            const rtl::OUString& rTitle);

    bool FillItemSet(QfxItemSet& rSet) override;
    CharSetListBox* charSetList() const { return m_pCharSet.get(); }
    Edit* optionsEdit() const { return m_pOptions.get(); }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;
    /** The first free row under the groups. */
    long nextRow() const { return m_nNextRow; }

private:
    std::unique_ptr<FixedText> m_pOptionsLabel;
    std::unique_ptr<Edit> m_pOptions;
    std::unique_ptr<FixedLine> m_pCharSetLine;
    std::unique_ptr<FixedText> m_pCharSetLabel;
    std::unique_ptr<CharSetListBox> m_pCharSet;
    long m_nNextRow = 8;
};

/** The page ids, also their tab ids in the dialog. */
namespace AdminPageId
{
enum : sal_uInt16
{
    Dbase = 19201,
    Odbc = 19203,
    Text = 19204,
    Adabas = 19205,
    Connection = 19206,
    Ado = 19207,
    Ldap = 19215,
    MySqlOdbc = 19217,
    UserDriver = 19219,
    MySqlJdbc = 19220,
    MySqlNative = 19224,
    OracleJdbc = 19227
};
}

/** The create function of a kind's detail page and its page id; none for a kind without. */
struct DetailPage
{
    sal_uInt16 nPageId = 0;
    CreateTabPage pCreate = nullptr;
};
DetailPage detailPageOf(dataaccess::DATASOURCE_TYPE eType);

QfxTabPage* createConnectionTabPage(Window* pParent, const QfxItemSet& rSet);

} // namespace dared
