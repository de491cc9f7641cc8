// The relation dialog: the two tables of a relation, its field pairs and its update and delete
// rules; OK stores a changed relation in the database as a foreign key.

#pragma once

#include <querydesign/jointableview.hxx>
#include <querydesign/relationcontrol.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>

#include <memory>

namespace dared
{

class ORelationDialog : public ModalDialog, public IRelationControlInterface
{
public:
    // The local ids of the rule buttons and the group frames.
    enum ControlId : sal_uInt16
    {
        RB_NO_CASC_DEL = 1,
        RB_NO_CASC_UPD = 2,
        RB_CASC_DEL = 3,
        RB_CASC_UPD = 4,
        RB_CASC_DEL_NULL = 5,
        RB_CASC_DEL_DEFAULT = 6,
        RB_CASC_UPD_NULL = 7,
        RB_CASC_UPD_DEFAULT = 8,
        FL_CASC_DEL = 3003,
        FL_CASC_UPD = 3004
    };
    // Execute's result when a write was tried before the user cancelled: the relation the
    // caller holds may no longer be in the database.
    static constexpr short RET_WRITE_ATTEMPTED = 3;

    /** bAllowTableSelect: a new relation, whose tables are chosen among the view's. */
    ORelationDialog(OJoinTableView* pParent, const TTableConnectionData& pConnectionData,
                    bool bAllowTableSelect = false);
    ~ORelationDialog() override;

    short Execute() override;

    /** The rule the checked button of a group stands for (restrict is shown as no action). */
    static sal_Int32 ruleOfGroup(bool bNoAction, bool bSetNull, bool bSetDefault);

    TTableConnectionData relationData() const override { return m_pConnData; }
    void reportValidity(bool bValid) override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    hostConnection() const override
    {
        return m_xConnection;
    }
    void onConnectionDataChanged() override { showRules(); }

    RadioButton& ruleButton(ControlId eId) const;
    OKButton& okButton() const { return *m_pOK; }
    CancelButton& cancelButton() const { return *m_pCancel; }
    HelpButton& helpButton() const { return *m_pHelp; }
    OTableListBoxControl& tableControl() const { return *m_pTableControl; }

private:
    DECL_LINK(OKClickHdl, void*);
    void showRules();
    void checkRule(sal_Int32 nRule, RadioButton* pCascade, RadioButton* pNoAction,
                   RadioButton* pSetNull, RadioButton* pSetDefault);
    void layOut();

    std::unique_ptr<FixedLine> m_pUpdateLine;
    std::unique_ptr<RadioButton> m_pUpdCascade, m_pUpdNoAction, m_pUpdSetNull, m_pUpdSetDefault;
    std::unique_ptr<FixedLine> m_pDeleteLine;
    std::unique_ptr<RadioButton> m_pDelCascade, m_pDelNoAction, m_pDelSetNull, m_pDelSetDefault;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    std::unique_ptr<HelpButton> m_pHelp;
    std::unique_ptr<OTableListBoxControl> m_pTableControl;

    OJoinTableView* m_pJoinView;
    TTableConnectionData m_pOrigConnData;
    TTableConnectionData m_pConnData;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    bool m_bTriedOneUpdate = false;
};

} // namespace dared
