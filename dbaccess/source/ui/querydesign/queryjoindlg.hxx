// The join properties dialog of the query design: the kind of a join between two table windows
// (inner, left, right, full outer, cross), whether it is natural, and the column pairs it joins.

#pragma once

#include <querydesign/relationcontrol.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <memory>

class FixedText;

namespace dared
{

class OJoinTableView;

class DlgQryJoin : public ModalDialog, public IRelationControlInterface
{
public:
    /** The kinds in the order of the list; the entry data is the kind. */
    static constexpr EJoinType KINDS[] = {EJoinType::Inner, EJoinType::LeftOuter,
                                          EJoinType::RightOuter, EJoinType::FullOuter,
                                          EJoinType::Cross};

    /** bAllowTableSelect: a new join, whose tables are chosen among the view's. */
    DlgQryJoin(OJoinTableView* pParent, const TTableConnectionData& pConnectionData,
               bool bAllowTableSelect);
    ~DlgQryJoin() override;

    /** The edited copy; the caller takes it over after OK. */
    TTableConnectionData relationData() const override { return m_pConnData; }
    void reportValidity(bool bValid) override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    hostConnection() const override
    {
        return m_xConnection;
    }
    void onConnectionDataChanged() override {}

    EJoinType joinType() const { return m_eJoinType; }
    void selectJoinType(EJoinType eType);
    ListBox& kindList() const { return *m_pKind; }
    CheckBox& naturalBox() const { return *m_pNatural; }
    OKButton& okButton() const { return *m_pOK; }
    FixedText& helpText() const { return *m_pHelpText; }

private:
    DECL_LINK(KindSelectHdl, void*);
    DECL_LINK(NaturalHdl, void*);
    DECL_LINK(OKClickHdl, void*);
    void naturalToggled();
    void layOut();

    std::unique_ptr<FixedText> m_pHelpText;
    std::unique_ptr<ListBox> m_pKind;
    std::unique_ptr<CheckBox> m_pNatural;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    std::unique_ptr<OTableListBoxControl> m_pTableControl;
    OJoinTableView* m_pView;
    TTableConnectionData m_pOrigConnData;
    TTableConnectionData m_pConnData;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    EJoinType m_eJoinType = EJoinType::Inner;
};

} // namespace dared
