// The wizard that changes the kind of an existing data source: the new kind, its connection,
// and its detail settings, written back into the data source on Finish.

#pragma once

#include <dlg/settingsdialog.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <memory>
#include <vector>

namespace dared
{

class ODbTypeWizDialog : public Dialog, public ODataSourceSettingsDialogBase
{
public:
    enum State
    {
        TypeSelection,
        Connection,
        Details
    };

    /** The kinds a driver of the driver manager takes, by kind number; every kind with a
        name when there is no driver manager. Never the embedded database. */
    static std::vector<dataaccess::DATASOURCE_TYPE>
    offeredTypes(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    /** The kinds whose URL names nothing more: chosen, they are finished at once. */
    static bool finishesAtOnce(dataaccess::DATASOURCE_TYPE eType);
    /** The state after rState for a kind; rState itself when there is none. */
    static State nextStateOf(State eState, dataaccess::DATASOURCE_TYPE eType);
    /** The title of the wizard while the kind is chosen. */
    static rtl::OUString titleOf(dataaccess::DATASOURCE_TYPE eType);

    ODbTypeWizDialog(Window* pParent,
                     const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                     dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);
    ~ODbTypeWizDialog() override;

    const QfxItemSet* outputSet() const override { return m_aItems.pSet; }
    QfxItemSet* writableOutputSet() override { return m_aItems.pSet; }
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }
    void enableConfirm(bool bEnable) override { m_aFinish.Enable(bEnable); }

    State currentState() const { return m_eState; }
    dataaccess::DATASOURCE_TYPE currentType() const { return m_eType; }
    /** The kinds of the list, in its order: the source's own kind last when no driver takes
        it. */
    const std::vector<dataaccess::DATASOURCE_TYPE>& offered() const { return m_aOffered; }
    ListBox& typeList() { return m_aTypes; }
    /** Shown while the source's own kind is chosen and no driver takes it. */
    FixedText& typeMessage() { return m_aMessage; }
    PushButton& nextButton() { return m_aNext; }
    PushButton& backButton() { return m_aBack; }
    PushButton& finishButton() { return m_aFinish; }
    /** The page of the current state, none on the first. */
    OGenericAdministrationPage* currentPage() const { return m_pPage.get(); }

private:
    DECL_LINK(OnTypeSelected, ListBox*);
    DECL_LINK(OnNext, PushButton*);
    DECL_LINK(OnBack, PushButton*);
    DECL_LINK(OnFinish, PushButton*);

    void fillTypeList(dataaccess::DATASOURCE_TYPE eInitial);
    void typeChosen(dataaccess::DATASOURCE_TYPE eType);
    void enterState(State eState);

    dataaccess::ODsnTypeCollection m_aTypeCollection;
    AdminItemSet m_aItems;
    dataaccess::DATASOURCE_TYPE m_eType = dataaccess::DST_UNKNOWN;
    // the source's kind when it had to be added to the list: no driver takes it
    dataaccess::DATASOURCE_TYPE m_eInitialType = dataaccess::DST_UNKNOWN;
    State m_eState = TypeSelection;
    std::vector<dataaccess::DATASOURCE_TYPE> m_aOffered;
    std::unique_ptr<OGenericAdministrationPage> m_pPage;
    FixedText m_aLabel;
    ListBox m_aTypes;
    FixedText m_aMessage;
    PushButton m_aBack;
    PushButton m_aNext;
    PushButton m_aFinish;
    CancelButton m_aCancel;
};

} // namespace dared
