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
    /** The kinds offered, in the order of the list. */
    static const std::vector<dataaccess::DATASOURCE_TYPE>& offeredTypes();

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
    ListBox& typeList() { return m_aTypes; }
    PushButton& nextButton() { return m_aNext; }
    PushButton& finishButton() { return m_aFinish; }
    /** The page of the current state, none on the first. */
    OGenericAdministrationPage* currentPage() const { return m_pPage.get(); }

private:
    DECL_LINK(OnTypeSelected, ListBox*);
    DECL_LINK(OnNext, PushButton*);
    DECL_LINK(OnBack, PushButton*);
    DECL_LINK(OnFinish, PushButton*);

    void enterState(State eState);
    bool hasNextState() const;

    dataaccess::ODsnTypeCollection m_aTypeCollection;
    AdminItemSet m_aItems;
    dataaccess::DATASOURCE_TYPE m_eType = dataaccess::DST_UNKNOWN;
    State m_eState = TypeSelection;
    std::unique_ptr<OGenericAdministrationPage> m_pPage;

    FixedText m_aLabel;
    ListBox m_aTypes;
    PushButton m_aBack;
    PushButton m_aNext;
    PushButton m_aFinish;
    CancelButton m_aCancel;
};

} // namespace dared
