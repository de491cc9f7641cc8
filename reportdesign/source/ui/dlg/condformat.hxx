// The conditional formatting dialog: one row per format condition of a report control, each
// a comparison of the control's data field with one or two operands or a free expression,
// with bold, italic, underline, font colour and background for when it holds. It edits copies of
// the conditions and writes the non-empty ones back in row order as one undo step.
#pragma once

#include <conditionalexpression.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <dlg/toolbaritems.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>

#include <memory>
#include <vector>

class QfxUndoManager;

namespace rptui
{
/** What a row asks of its dialog. */
class IConditionalFormatAction
{
public:
    virtual void insertConditionAfter(size_t nIndex) = 0;
    virtual void removeCondition(size_t nIndex) = 0;
    /** Bold, italic or underline (their command ids) switched on the condition, or its font
        colour or background set to nColor (-1: automatic, none). */
    virtual void runFormatCommand(size_t nIndex, sal_uInt16 nCommand, sal_Int32 nColor) = 0;
    virtual void raiseCondition(size_t nIndex) = 0;
    virtual void lowerCondition(size_t nIndex) = 0;
    virtual rtl::OUString boundDataField() const = 0;
    /** The report the control is in, whose fields an operand's formula may name. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    reportRowSet() const = 0;
    /** The connection the report is designed on, when the report holds none. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    reportConnection() const = 0;

protected:
    ~IConditionalFormatAction() = default;
};

enum ConditionKind : sal_uInt16
{
    CONDITION_FIELD_VALUE = 0,
    CONDITION_EXPRESSION = 1,
};

class Condition : public Control
{
public:
    Condition(Window* pParent, IConditionalFormatAction& rAction);
    ~Condition() override;

    void showCondition(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFormatCondition>& x);
    void writeFormula(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFormatCondition>& x) const;
    void refreshFormatPreview(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& x);
    void assignPosition(size_t nIndex, size_t nCount);
    bool hasNoOperand() const { return m_pLHS->GetText().isEmpty(); }
    /** A comparison between two bounds with only one: its formula would not parse, so the
        row is not written. */
    bool lacksSecondOperand() const;

    ListBox& getKind() const { return *m_pKind; }
    ListBox& getComparison() const { return *m_pOperation; }
    Edit& getLHS() const { return *m_pLHS; }
    Edit& getRHS() const { return *m_pRHS; }
    PushButton& getUp() const { return *m_pUp; }
    PushButton& getDown() const { return *m_pDown; }
    PushButton& getAdd() const { return *m_pAdd; }
    PushButton& getRemove() const { return *m_pRemove; }
    /** The operands' formula buttons. */
    PushButton& getLHSFormula() const { return *m_pLHSFormula; }
    PushButton& getRHSFormula() const { return *m_pRHSFormula; }
    CheckBox& getBold() const { return *m_pBold; }
    CheckBox& getUnderline() const { return *m_pUnderline; }
    ReportColourButton& getFontColour() const { return *m_pFontColour; }
    ReportColourButton& getBackground() const { return *m_pBackground; }
    const FixedText& getAndLabel() const { return *m_pAnd; }

    void Resize() override;
    void GetFocus() override;

private:
    rtl::OUString boundField() const;
    void layoutOperands();
    void editOperandFormula(Edit& rOperand);

    DECL_LINK(OnTypeSelected, void*);
    DECL_LINK(OnButtonClicked, void*);

    IConditionalFormatAction& m_rAction;
    size_t m_nIndex = 0;
    ConditionalExpressions m_aConditionalExpressions;
    std::unique_ptr<FixedText> m_pHeader;
    std::unique_ptr<ListBox> m_pKind;
    std::unique_ptr<ListBox> m_pOperation;
    std::unique_ptr<Edit> m_pLHS;
    std::unique_ptr<FixedText> m_pAnd;
    std::unique_ptr<Edit> m_pRHS;
    std::unique_ptr<PushButton> m_pLHSFormula;
    std::unique_ptr<PushButton> m_pRHSFormula;
    std::unique_ptr<CheckBox> m_pBold;
    std::unique_ptr<CheckBox> m_pItalic;
    std::unique_ptr<CheckBox> m_pUnderline;
    std::unique_ptr<ReportColourButton> m_pFontColour;
    std::unique_ptr<ReportColourButton> m_pBackground;
    std::unique_ptr<PushButton> m_pUp;
    std::unique_ptr<PushButton> m_pDown;
    std::unique_ptr<PushButton> m_pAdd;
    std::unique_ptr<PushButton> m_pRemove;
};

class ConditionalFormattingDialog : public ModalDialog, public IConditionalFormatAction
{
public:
    ConditionalFormattingDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlModel>& xControl,
        QfxUndoManager& rUndoManager);
    ~ConditionalFormattingDialog() override;

    /** 1 after OK (the conditions written back), 0 for Cancel, 3 when writing back failed. */
    short Execute() override;

    size_t getRowCount() const { return m_aConditions.size(); }
    Condition& getRow(size_t n) const { return *m_aConditions[n]; }
    size_t getFirstVisibleRow() const { return m_nFirstVisible; }

    // IConditionalFormatAction
    void insertConditionAfter(size_t nIndex) override { addCondition(nIndex + 1); }
    void removeCondition(size_t nIndex) override;
    void runFormatCommand(size_t nIndex, sal_uInt16 nCommand, sal_Int32 nColor) override;
    void raiseCondition(size_t nIndex) override;
    void lowerCondition(size_t nIndex) override;
    rtl::OUString boundDataField() const override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    reportRowSet() const override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    reportConnection() const override
    {
        return m_xConnection;
    }
    void setConnection(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x)
    {
        m_xConnection = x;
    }

    long PreNotify(NotifyEvent& rNEvt) override;

private:
    void addCondition(size_t nIndex);
    void moveCondition(size_t nFrom, size_t nTo);
    void rowsChanged();
    void arrangeRows();
    void revealRow(size_t nIndex);
    size_t focusedRow() const;
    com::tav::quor::orv::Reference<com::tav::quor::report::XFormatCondition>
    cloneCondition(size_t nIndex) const;
    /** Writes the non-empty rows' conditions to the control; false when that failed. */
    bool applyToControl();

    com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlModel> m_xFormatted;
    /** The conditions the rows edit, in row order: copies, not in the control. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XFormatCondition>>
        m_aWorking;
    QfxUndoManager& m_rUndoManager;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    std::unique_ptr<Window> m_pConditionPlayground;
    std::vector<std::shared_ptr<Condition>> m_aConditions;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    size_t m_nFirstVisible = 0;
    bool m_bDeletingCondition = false;
};
} // namespace rptui
