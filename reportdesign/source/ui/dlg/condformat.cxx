// The conditional formatting dialog and its condition rows.
#include <dlg/condformat.hxx>

#include <dlg/formula.hxx>

#include <misc/featureids.hxx>
#include <reportformula.hxx>

#include <comphelper/property.hxx>
#include <uitools/undo.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// 80 application-font units high (160 pixels would crowd the screen: the rows are packed).
const long ROW_HEIGHT = 96;
// Rows are laid out in fixed bands from these numbers: the operand line starts at 6 + 22 = 28, the
// format line at 2 * 6 + 2 * 22 = 56 and ends at 78, inside the 96 of ROW_HEIGHT. A change to one
// of them moves both lines.
const long ROW_MARGIN = 6;
const long FIELD_HEIGHT = 22;
const long FORMULA_BUTTON_WIDTH = 24;
const long COLOUR_BUTTON_WIDTH = 34;
// At most this many rows are on screen at once; arrangeRows() hides the others and m_nFirstVisible
// says where the window over the list starts.
const size_t VISIBLE_ROWS = 3;

// The control is itself the container of its conditions, so this is the same object seen through
// another interface. QUERY_THROW raises an exception when the interface is missing, so callers use
// the result without testing it and need a handler for orv::Exception further up.
orv::Reference<com::tav::quor::container::XIndexContainer>
conditions(const orv::Reference<report::XReportControlModel>& x)
{
    return orv::Reference<com::tav::quor::container::XIndexContainer>(x, orv::QUERY_THROW);
}

orv::Reference<beans::XPropertySet> properties(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<beans::XPropertySet>(x, orv::QUERY_THROW);
}
// The underline kinds a condition switches between.
const sal_Int16 UNDERLINE_NONE = 0;
// Switching on writes this kind, while any kind other than UNDERLINE_NONE counts as underlined. A
// format with another kind therefore comes back as a single underline after being switched off and
// on.
const sal_Int16 UNDERLINE_SINGLE = 1;

// The position in this table is cast to ComparisonOperation, and Between and NotBetween are
// compared with list positions, so the entries must stay in the order of that enum's values.
const char16_t* const g_aComparisons[] = {u"between",
                                          u"not between",
                                          u"equal to",
                                          u"not equal to",
                                          u"greater than",
                                          u"less than",
                                          u"greater than or equal to",
                                          u"less than or equal to"};
/** The format of each condition of a control, as its property values. */
using ConditionsSnapshot = std::vector<orv::Reference<report::XFormatCondition>>;

// Copies each condition into a detached one. Holding the control's own condition objects would not
// do: applyToControl() overwrites those in place, and the "before" state would change along with
// them.
ConditionsSnapshot snapshotConditions(const orv::Reference<report::XReportControlModel>& x)
{
    ConditionsSnapshot aSnapshot;
    const auto xConditions = conditions(x);
    for (sal_Int32 i = 0; i < xConditions->getCount(); ++i)
    {
        const orv::Reference<report::XFormatCondition> xCopy = x->makeFormatCondition();
        comphelper::copyProperties(
            orv::Reference<beans::XPropertySet>(xConditions->getByIndex(i), orv::QUERY_THROW),
            properties(xCopy));
        aSnapshot.push_back(xCopy);
    }
    return aSnapshot;
}

// Replaces the whole list with fresh conditions filled from the snapshot. The snapshot's own
// objects never enter the control, so later edits there cannot alter it and the same snapshot can
// be restored again and again by undo and redo.
void restoreConditions(const orv::Reference<report::XReportControlModel>& x,
                       const ConditionsSnapshot& rSnapshot)
{
    const auto xConditions = conditions(x);
    while (xConditions->getCount() > 0)
        xConditions->removeByIndex(xConditions->getCount() - 1);
    // The list is empty by now and is filled in ascending order, so index i is the current end at
    // each insertion.
    for (size_t i = 0; i < rSnapshot.size(); ++i)
    {
        const orv::Reference<report::XFormatCondition> xCondition = x->makeFormatCondition();
        comphelper::copyProperties(properties(rSnapshot[i]), properties(xCondition));
        xConditions->insertByIndex(sal_Int32(i), orv::Any(xCondition));
    }
}

/** The control's conditions before and after the dialog wrote them: the drawing model's
    undo environment does not follow a control's list of conditions. */
class OConditionsUndo : public QfxUndoAction
{
public:
    // The "after" state is read from the control right here, so the action has to be constructed
    // once the new conditions are written; the "before" state has to be taken by the caller ahead
    // of that.
    OConditionsUndo(const orv::Reference<report::XReportControlModel>& xControl,
                    ConditionsSnapshot aBefore)
        : m_xControl(xControl), m_aBefore(std::move(aBefore)),
          m_aAfter(snapshotConditions(xControl))
    {
    }
    // Exceptions from the restore are not caught here and reach whoever runs the undo step.
    void Undo() override { restoreConditions(m_xControl, m_aBefore); }
    void Redo() override { restoreConditions(m_xControl, m_aAfter); }
    OUString GetComment() const override { return u"Conditional Formatting"; }

private:
    // A counted reference: the control stays alive as long as this undo step does, even when it
    // has been taken out of its section.
    orv::Reference<report::XReportControlModel> m_xControl;
    ConditionsSnapshot m_aBefore;
    ConditionsSnapshot m_aAfter;
};
} // namespace

// Condition

Condition::Condition(Window* pParent, IConditionalFormatAction& rAction)
    : Control(pParent, WB_TABSTOP), m_rAction(rAction),
      m_pHeader(std::make_unique<FixedText>(this)),
      m_pKind(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pOperation(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pLHS(std::make_unique<Edit>(this)), m_pAnd(std::make_unique<FixedText>(this)),
      m_pRHS(std::make_unique<Edit>(this)), m_pLHSFormula(std::make_unique<PushButton>(this)),
      m_pRHSFormula(std::make_unique<PushButton>(this)), m_pBold(std::make_unique<CheckBox>(this)),
      m_pItalic(std::make_unique<CheckBox>(this)), m_pUnderline(std::make_unique<CheckBox>(this)),
      // A click on a colour button (not its arrow) sets the automatic colour.
      m_pFontColour(std::make_unique<ReportColourButton>(
          this, true,
          [this](sal_Int32 nColour)
          { m_rAction.runFormatCommand(m_nIndex, FEATURE_FONT_COLOR, nColour); },
          true)),
      m_pBackground(std::make_unique<ReportColourButton>(
          this, false,
          [this](sal_Int32 nColour)
          { m_rAction.runFormatCommand(m_nIndex, FEATURE_BACKGROUND_COLOR, nColour); },
          true)),
      m_pUp(std::make_unique<PushButton>(this)), m_pDown(std::make_unique<PushButton>(this)),
      m_pAdd(std::make_unique<PushButton>(this)), m_pRemove(std::make_unique<PushButton>(this))
{
    // The order of the two entries matters: the selected position is compared with
    // CONDITION_FIELD_VALUE and CONDITION_EXPRESSION.
    m_pKind->InsertEntry(u"Field Value Is");
    m_pKind->InsertEntry(u"Expression Is");
    for (const char16_t* p : g_aComparisons)
        m_pOperation->InsertEntry(p);
    m_pOperation->SetDropDownLineCount(10);
    m_pAnd->SetText(u"and");
    m_pBold->SetText(u"Bold");
    m_pItalic->SetText(u"Italic");
    m_pUnderline->SetText(u"Underline");
    m_pUp->SetText(u"^");
    m_pDown->SetText(u"v");
    m_pAdd->SetText(u"+");
    m_pRemove->SetText(u"-");
    m_pLHSFormula->SetText(u"...");
    m_pRHSFormula->SetText(u"...");
    m_pKind->SetSelectHdl(LINK(this, Condition, OnTypeSelected));
    m_pOperation->SetSelectHdl(LINK(this, Condition, OnTypeSelected));
    // One handler serves all these buttons and tells them apart by address. The colour buttons are
    // not among them, as they were given their own callbacks when they were made.
    for (Button* p : std::initializer_list<Button*>{
             m_pBold.get(), m_pItalic.get(), m_pUnderline.get(), m_pUp.get(), m_pDown.get(),
             m_pAdd.get(), m_pRemove.get(), m_pLHSFormula.get(), m_pRHSFormula.get()})
        p->SetClickHdl(LINK(this, Condition, OnButtonClicked));
    // Both lists need a selection before layoutOperands() runs at the end of the constructor,
    // since it decides from them which operand fields are visible.
    m_pKind->SelectEntryPos(CONDITION_FIELD_VALUE);
    m_pOperation->SelectEntryPos(Between);
    // Fills the map from comparison to expression pattern that showCondition() uses to take a
    // formula apart and writeFormula() to put it together.
    ConditionalExpressionFactory::getKnownConditionalExpressions(m_aConditionalExpressions);
    // The "and" text, the second operand and its formula button are left out: layoutOperands()
    // shows them only for the comparisons with two operands.
    for (Window* p : std::initializer_list<Window*>{
             m_pHeader.get(), m_pKind.get(), m_pOperation.get(), m_pLHS.get(), m_pLHSFormula.get(),
             m_pBold.get(), m_pItalic.get(), m_pUnderline.get(), m_pFontColour.get(),
             m_pBackground.get(), m_pUp.get(), m_pDown.get(), m_pAdd.get(), m_pRemove.get()})
        p->Show();
    m_pFontColour->SetQuickHelpText(u"Font Color");
    m_pBackground->SetQuickHelpText(u"Background Color");
    layoutOperands();
}

Condition::~Condition() = default;

// Serves the kind and the comparison list alike. Fields are only hidden, not emptied, so going
// from "between" to "equal to" and back brings the second operand's text back.
IMPL_LINK_NOARG(Condition, OnTypeSelected)
{
    layoutOperands();
    return 0;
}

// The row changes neither the list of conditions nor a format itself; it hands the request with
// its current index to m_rAction. Only the formula buttons are dealt with in the row. The -1 sent
// with bold, italic and underline fills the colour parameter, which those commands do not read.
IMPL_LINK(Condition, OnButtonClicked, void*, pButton)
{
    if (pButton == static_cast<Button*>(m_pUp.get()))
        m_rAction.raiseCondition(m_nIndex);
    else if (pButton == static_cast<Button*>(m_pDown.get()))
        m_rAction.lowerCondition(m_nIndex);
    else if (pButton == static_cast<Button*>(m_pAdd.get()))
        m_rAction.insertConditionAfter(m_nIndex);
    else if (pButton == static_cast<Button*>(m_pLHSFormula.get()))
        editOperandFormula(*m_pLHS);
    else if (pButton == static_cast<Button*>(m_pRHSFormula.get()))
        editOperandFormula(*m_pRHS);
    else if (pButton == static_cast<Button*>(m_pRemove.get()))
        m_rAction.removeCondition(m_nIndex);
    else if (pButton == static_cast<Button*>(m_pBold.get()))
        m_rAction.runFormatCommand(m_nIndex, FEATURE_BOLD, -1);
    else if (pButton == static_cast<Button*>(m_pItalic.get()))
        m_rAction.runFormatCommand(m_nIndex, FEATURE_ITALIC, -1);
    else if (pButton == static_cast<Button*>(m_pUnderline.get()))
        m_rAction.runFormatCommand(m_nIndex, FEATURE_UNDERLINE, -1);
    return 0;
}

// The bound field in the form used inside expressions. Reading and writing a condition both go
// through here, so a formula assembled by writeFormula() is matched against the same field text
// when it is shown again.
OUString Condition::boundField() const
{
    return ReportFormula(m_rAction.boundDataField()).getBracketedFieldOrExpression();
}

// Fills the row from a condition by trying to recognise its formula as one of the known
// comparisons on the bound field. The result decides the kind, the comparison and the operands;
// the format buttons follow from the condition's format.
void Condition::showCondition(const orv::Reference<report::XFormatCondition>& xCondition)
{
    OUString sFormula;
    try
    {
        sFormula = xCondition->getFormula();
    }
    catch (const orv::Exception&)
    {
        // An unreadable formula shows as an empty condition.
        cppo::logDroppedException();
    }
    OUString sExpression;
    if (!sFormula.isEmpty())
    {
        const ReportFormula aFormula(sFormula);
        if (aFormula.getType() == ReportFormula::Expression)
            sExpression = aFormula.getExpression();
    }
    const OUString sField = boundField();
    // Starts as the whole expression, so that a formula no comparison recognises appears complete
    // in the first field.
    OUString sLHS = sExpression;
    OUString sRHS;
    bool bMatched = false;
    sal_uInt16 nOperation = Between;
    // The first pattern that matches wins, in the order of the map, and it delivers the operands
    // through sLHS and sRHS.
    for (const auto& [eOperation, pExpression] : m_aConditionalExpressions)
        if (pExpression->matchExpression(sExpression, sField, sLHS, sRHS))
        {
            nOperation = sal_uInt16(eOperation);
            bMatched = true;
            break;
        }
    if (!bMatched && sFormula.isEmpty())
        sLHS = OUString();
    // Three outcomes: a recognised comparison shows as a field value with its operation; a formula
    // that is not recognised shows as an expression; an empty formula shows as a field value with
    // "between" and no operands, which is how a new row looks.
    m_pKind->SelectEntryPos(!bMatched && !sFormula.isEmpty() ? CONDITION_EXPRESSION
                                                             : CONDITION_FIELD_VALUE);
    m_pOperation->SelectEntryPos(nOperation);
    m_pLHS->SetText(sLHS);
    m_pRHS->SetText(bMatched ? sRHS : OUString());
    // Setting the selections from code is followed by an explicit layout, because the fields to
    // show depend on the kind and comparison just chosen.
    layoutOperands();
    refreshFormatPreview(xCondition.get());
}

// The reverse of showCondition(): builds the formula from the fields and stores it in the
// condition passed in. An expression is taken as typed; a comparison is assembled from the bound
// field and both operand texts. If the selected comparison has no pattern in the map, the
// expression stays empty.
void Condition::writeFormula(const orv::Reference<report::XFormatCondition>& xCondition) const
{
    OUString sExpression;
    if (m_pKind->GetSelectEntryPos() == CONDITION_EXPRESSION)
        sExpression = m_pLHS->GetText();
    else
    {
        const auto it =
            m_aConditionalExpressions.find(ComparisonOperation(m_pOperation->GetSelectEntryPos()));
        if (it != m_aConditionalExpressions.end())
            sExpression =
                it->second->assembleExpression(boundField(), m_pLHS->GetText(), m_pRHS->GetText());
    }
    xCondition->setFormula(
        ReportFormula(ReportFormula::Expression, sExpression).getCompleteFormula());
}

// Brings the check boxes and colour buttons in line with a format. It runs when a row is filled
// and after each format command, so the buttons show what the format holds rather than what was
// clicked. An empty reference leaves them as they are.
void Condition::refreshFormatPreview(const orv::Reference<report::XReportControlFormat>& xFormat)
{
    if (!xFormat.is())
        return;
    // Weights heavier than BOLD tick the box too; runFormatCommand() uses the same test, so that
    // the first click on such a format switches bold off.
    m_pBold->Check(xFormat->getCharWeight() >= awt::FontWeight::BOLD);
    m_pItalic->Check(xFormat->getCharPosture() != awt::FontSlant_NONE);
    m_pUnderline->Check(xFormat->getCharUnderline() != UNDERLINE_NONE);
    m_pFontColour->showState(xFormat->getCharColor());
    // -1 stands for a transparent background, the same convention in which the button's choice
    // arrives at runFormatCommand().
    m_pBackground->showState(
        xFormat->getControlBackgroundTransparent() ? -1 : xFormat->getControlBackground());
}

// Tells the row its place. All the row's callbacks pass m_nIndex, so this has to run again for
// each row after an insertion, a removal or a move, or a button would act on a neighbour. The
// header counts from one: index 0 of 1 row reads "Condition 1" with both arrows disabled.
void Condition::assignPosition(size_t nIndex, size_t nCount)
{
    m_nIndex = nIndex;
    m_pHeader->SetText(u"Condition " + OUString::number(sal_Int64(nIndex + 1)));
    m_pUp->Enable(nIndex != 0);
    m_pDown->Enable(nIndex + 1 < nCount);
}

// Places the kind, the comparison and the operands on the row's upper line. For a row 600 wide the
// operands lie between 278 and 554: "between" gives each (554 - 278 - 40) / 2 = 118 including its
// button, "equal to" gives the single one 276. For an expression the comparison list is hidden and
// the operand starts at 122.
void Condition::layoutOperands()
{
    const bool bExpression = m_pKind->GetSelectEntryPos() == CONDITION_EXPRESSION;
    const sal_uInt16 nOperation = m_pOperation->GetSelectEntryPos();
    const bool bTwo = !bExpression && (nOperation == Between || nOperation == NotBetween);
    const long nWidth = GetSizePixel().Width();
    const long nY = ROW_MARGIN + FIELD_HEIGHT;
    const long nKindWidth = 110;
    m_pKind->SetPosSizePixel(Point(ROW_MARGIN, nY), Size(nKindWidth, FIELD_HEIGHT));
    long nX = 2 * ROW_MARGIN + nKindWidth;
    m_pOperation->Show(!bExpression);
    if (!bExpression)
    {
        m_pOperation->SetPosSizePixel(Point(nX, nY), Size(150, FIELD_HEIGHT));
        nX += 150 + ROW_MARGIN;
    }
    // Keeps clear of the arrow buttons at the right edge. The lower bound matters before the row
    // has its size: with a width of 0 the right end would otherwise be -46.
    const long nRight = std::max(nWidth - 40 - ROW_MARGIN, nX + 20);
    // Each operand with its formula button at its right end.
    const auto placeOperand = [&](Edit& rEdit, PushButton& rButton, long nLeft, long nWidth)
    {
        // nWidth here is the operand's width, the lambda's own parameter, and not the row's width
        // of the same name outside.
        const long nEdit = std::max(nWidth - FORMULA_BUTTON_WIDTH - 2, 10L);
        rEdit.SetPosSizePixel(Point(nLeft, nY), Size(nEdit, FIELD_HEIGHT));
        rButton.SetPosSizePixel(Point(nLeft + nEdit + 2, nY),
                                Size(FORMULA_BUTTON_WIDTH, FIELD_HEIGHT));
    };
    if (bTwo)
    {
        const long nOperand = std::max((nRight - nX - 40) / 2, 20L);
        placeOperand(*m_pLHS, *m_pLHSFormula, nX, nOperand);
        m_pAnd->SetPosSizePixel(Point(nX + nOperand + ROW_MARGIN, nY), Size(28, FIELD_HEIGHT));
        placeOperand(*m_pRHS, *m_pRHSFormula, nX + nOperand + 40, nOperand);
    }
    else
        placeOperand(*m_pLHS, *m_pLHSFormula, nX, nRight - nX);
    m_pAnd->Show(bTwo);
    m_pRHS->Show(bTwo);
    m_pRHSFormula->Show(bTwo);
}

// True for a "between" or "not between" whose second field is empty or holds only blanks.
// applyToControl() leaves such a row out, as its expression would be incomplete.
bool Condition::lacksSecondOperand() const
{
    const sal_uInt16 nOperation = m_pOperation->GetSelectEntryPos();
    return m_pKind->GetSelectEntryPos() != CONDITION_EXPRESSION &&
           (nOperation == Between || nOperation == NotBetween) &&
           m_pRHS->GetText().trim().isEmpty();
}

// The formula dialog works on complete formulas while the field shows bare content, so the operand
// is wrapped on the way in and undecorated on the way out. An empty operand goes in as an empty
// string. The field is changed only when the dialog reports success.
void Condition::editOperandFormula(Edit& rOperand)
{
    const OUString sOperand = rOperand.GetText();
    OUString sFormula =
        sOperand.isEmpty()
            ? OUString()
            : ReportFormula(ReportFormula::Expression, sOperand).getCompleteFormula();
    if (runFormulaDialog(sFormula, this, m_rAction.reportRowSet(), m_rAction.reportConnection()))
        rOperand.SetText(ReportFormula(sFormula).getUndecoratedContent());
}

// Sets the parts whose places depend on nothing but the size, then leaves the operand line to
// layoutOperands(). In a row 600 wide the arrows stand at x = 564, "+" at 496 and "-" at 530, and
// the check boxes at 6, 102 and 198, followed by the colour buttons at 294 and 334.
void Condition::Resize()
{
    const long nWidth = GetSizePixel().Width();
    m_pHeader->SetPosSizePixel(Point(ROW_MARGIN, 2), Size(nWidth - 2 * ROW_MARGIN, 18));
    const long nButtonX = nWidth - 30 - ROW_MARGIN;
    m_pUp->SetPosSizePixel(Point(nButtonX, 2), Size(30, 22));
    m_pDown->SetPosSizePixel(Point(nButtonX, 26), Size(30, 22));
    m_pAdd->SetPosSizePixel(Point(nButtonX - 68, 60), Size(30, 22));
    m_pRemove->SetPosSizePixel(Point(nButtonX - 34, 60), Size(30, 22));
    const long nY = 2 * ROW_MARGIN + 2 * FIELD_HEIGHT;
    long nX = ROW_MARGIN;
    for (CheckBox* p : {m_pBold.get(), m_pItalic.get(), m_pUnderline.get()})
    {
        p->SetPosSizePixel(Point(nX, nY), Size(90, FIELD_HEIGHT));
        nX += 96;
    }
    for (ReportColourButton* p : {m_pFontColour.get(), m_pBackground.get()})
    {
        p->SetPosSizePixel(Point(nX, nY), Size(COLOUR_BUTTON_WIDTH, FIELD_HEIGHT));
        nX += COLOUR_BUTTON_WIDTH + ROW_MARGIN;
    }
    layoutOperands();
}

// Passes the focus on to the first operand, the one field that stays visible for each kind and
// comparison.
void Condition::GetFocus()
{
    Control::GetFocus();
    m_pLHS->GrabFocus();
}

// ConditionalFormattingDialog

ConditionalFormattingDialog::ConditionalFormattingDialog(
    Window* pParent, const orv::Reference<report::XReportControlModel>& xControl,
    QfxUndoManager& rUndoManager)
    : ModalDialog(pParent), m_xFormatted(xControl), m_rUndoManager(rUndoManager),
      m_pConditionPlayground(std::make_unique<Window>(this)),
      m_pOK(std::make_unique<OKButton>(this)), m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Conditional Formatting");
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    // Sets the final width; the height of 10 is provisional. arrangeRows() reads this width and
    // replaces the height once the number of rows is known, so this has to come before
    // rowsChanged().
    SetOutputSizePixel(Size(620, 10));
    try
    {
        // The rows edit detached copies of the control's conditions.
        for (sal_Int32 i = 0; i < conditions(m_xFormatted)->getCount(); ++i)
        {
            // Because the copies are detached, Cancel needs no clean-up: the control is not
            // written before Execute() sees RET_OK.
            const orv::Reference<report::XFormatCondition> xCopy =
                m_xFormatted->makeFormatCondition();
            comphelper::copyProperties(
                orv::Reference<beans::XPropertySet>(conditions(m_xFormatted)->getByIndex(i),
                                                    orv::QUERY_THROW),
                properties(xCopy));
            m_aWorking.push_back(xCopy);
        }
        // Row i edits m_aWorking[i]. The two vectors run in parallel, and whatever inserts,
        // removes or moves an entry has to do the same in both.
        for (size_t i = 0; i < m_aWorking.size(); ++i)
        {
            auto pCondition = std::make_shared<Condition>(m_pConditionPlayground.get(), *this);
            pCondition->showCondition(cloneCondition(size_t(i)));
            m_aConditions.push_back(pCondition);
        }
    }
    catch (const orv::Exception&)
    {
        // The rows as far as they were made.
        cppo::logDroppedException();
    }
    m_pConditionPlayground->Show();
    m_pOK->Show();
    m_pCancel->Show();
    // Numbers the rows and lays them out; for a control without conditions it also adds the first,
    // empty row.
    rowsChanged();
}

ConditionalFormattingDialog::~ConditionalFormattingDialog()
{
    // The rows are child windows of the playground and hold a reference to this dialog, so they go
    // first, while both still exist.
    m_aConditions.clear();
}

orv::Reference<report::XFormatCondition>
ConditionalFormattingDialog::cloneCondition(size_t nIndex) const
{
    // Returns the working condition itself, not a copy: what a caller sets on the result is what
    // applyToControl() later writes. The index has to be below m_aWorking.size(), otherwise at()
    // throws.
    return m_aWorking.at(nIndex);
}

OUString ConditionalFormattingDialog::boundDataField() const
{
    return m_xFormatted->getDataField();
}

// Finds the report by way of the control's section and returns it as the property set the formula
// dialog receives. The result is empty when the control has no section or its report cannot be
// reached.
orv::Reference<beans::XPropertySet> ConditionalFormattingDialog::reportRowSet() const
{
    try
    {
        const orv::Reference<report::XReportComponent> xComponent(m_xFormatted, orv::QUERY);
        const orv::Reference<report::XSection> xSection =
            xComponent.is() ? xComponent->getSection() : nullptr;
        if (xSection.is())
            return orv::Reference<beans::XPropertySet>(xSection->getReportDefinition(), orv::QUERY);
    }
    catch (const orv::RuntimeException&)
    {
        // A control outside every report names no fields; its formulas are typed.
        cppo::logDroppedException();
    }
    return nullptr;
}

// Has to follow each change to the list of rows: it renews the indexes and the layout. It also
// keeps at least one row in the dialog. With an empty list addCondition(0) calls back into this
// method, but by then a row exists, so the nesting ends there.
void ConditionalFormattingDialog::rowsChanged()
{
    if (m_aConditions.empty())
        addCondition(0);
    for (size_t i = 0; i < m_aConditions.size(); ++i)
        m_aConditions[i]->assignPosition(i, m_aConditions.size());
    arrangeRows();
}

// Stacks the rows, shows the window of up to three that begins at m_nFirstVisible, and fits the
// dialog's height. With three or more rows the playground is 3 * 96 = 288 high, the buttons stand
// at 302 and the dialog becomes 342 high.
void ConditionalFormattingDialog::arrangeRows()
{
    const long nWidth = GetOutputSizePixel().Width() - 20;
    const size_t nShown = std::min(m_aConditions.size(), VISIBLE_ROWS);
    // After a removal the window may reach past the end. With m_nFirstVisible at 2 and 4 rows
    // left, 2 + 3 exceeds 4, so it moves back to 1 and the last three rows show.
    if (m_nFirstVisible + nShown > m_aConditions.size())
        m_nFirstVisible = m_aConditions.size() - nShown;
    const long nPlaygroundHeight = long(nShown) * ROW_HEIGHT;
    m_pConditionPlayground->SetPosSizePixel(Point(0, 0), Size(nWidth, nPlaygroundHeight));
    for (size_t i = 0; i < m_aConditions.size(); ++i)
    {
        // The casts to long come before the subtraction, since rows above the window need a
        // negative position: row 0 with m_nFirstVisible at 1 lies at -96. Unsigned arithmetic
        // would wrap round instead.
        m_aConditions[i]->SetPosSizePixel(Point(0, (long(i) - long(m_nFirstVisible)) * ROW_HEIGHT),
                                          Size(nWidth, ROW_HEIGHT));
        m_aConditions[i]->Show(i >= m_nFirstVisible && i < m_nFirstVisible + nShown);
    }
    const long nButtons = nPlaygroundHeight + 14;
    m_pOK->SetPosSizePixel(Point(nWidth - 190, nButtons), Size(90, 26));
    m_pCancel->SetPosSizePixel(Point(nWidth - 90, nButtons), Size(90, 26));
    SetOutputSizePixel(Size(GetOutputSizePixel().Width(), nButtons + 40));
    Invalidate();
}

// Scrolls no further than needed to bring the row into view. With the window at 0, row 4 moves it
// to 4 + 1 - 3 = 2, so the row appears at the bottom; a row above the window becomes its top one.
void ConditionalFormattingDialog::revealRow(size_t nIndex)
{
    if (nIndex < m_nFirstVisible)
        m_nFirstVisible = nIndex;
    else if (nIndex >= m_nFirstVisible + VISIBLE_ROWS)
        m_nFirstVisible = nIndex + 1 - VISIBLE_ROWS;
    arrangeRows();
}

// Inserts a row ahead of nIndex; an index equal to the number of rows appends. Anything larger
// only renews the layout.
void ConditionalFormattingDialog::addCondition(size_t nIndex)
{
    if (nIndex > m_aConditions.size())
        return arrangeRows();
    try
    {
        const orv::Reference<report::XFormatCondition> xCondition =
            m_xFormatted->makeFormatCondition();
        // A new condition starts with the control's own format.
        comphelper::copyProperties(properties(m_xFormatted), properties(xCondition));
        // Cleared after the copy, so that the row opens as an empty "between" comparison and keeps
        // just the format.
        xCondition->setFormula(OUString());
        m_aWorking.insert(m_aWorking.begin() + long(nIndex), xCondition);
        auto pCondition = std::make_shared<Condition>(m_pConditionPlayground.get(), *this);
        pCondition->showCondition(xCondition);
        m_aConditions.insert(m_aConditions.begin() + long(nIndex), pCondition);
        rowsChanged();
        revealRow(nIndex);
    }
    catch (const orv::Exception&)
    {
        // The rows stay as they were.
        cppo::logDroppedException();
        arrangeRows();
    }
}

// Removes a row together with its working condition. The scroll position is not adjusted here;
// arrangeRows(), reached through rowsChanged(), pulls it back when it is too far down.
void ConditionalFormattingDialog::removeCondition(size_t nIndex)
{
    if (nIndex >= m_aConditions.size())
        return;
    try
    {
        // The last remaining row is emptied instead of removed. Only its formula goes; the format
        // chosen for it stays.
        if (m_aConditions.size() == 1)
        {
            const orv::Reference<report::XFormatCondition> xCondition = cloneCondition(0);
            xCondition->setFormula(OUString());
            m_aConditions[0]->showCondition(xCondition);
        }
        else
        {
            m_aWorking.erase(m_aWorking.begin() + long(nIndex));
            m_bDeletingCondition = true;
            m_aConditions.erase(m_aConditions.begin() + long(nIndex));
            m_bDeletingCondition = false;
        }
    }
    catch (const orv::Exception&)
    {
        // The rows are laid out as they are.
        cppo::logDroppedException();
    }
    rowsChanged();
}

// Both indexes must be valid. nTo is the final place, also when moving down: taking B from A, B, C
// leaves A, C, and inserting at 2 gives A, C, B.
void ConditionalFormattingDialog::moveCondition(size_t nFrom, size_t nTo)
{
    const orv::Reference<report::XFormatCondition> xCondition = m_aWorking[nFrom];
    m_aWorking.erase(m_aWorking.begin() + long(nFrom));
    m_aWorking.insert(m_aWorking.begin() + long(nTo), xCondition);
    // This copy of the shared pointer keeps the row's window alive between the erase and the
    // insert.
    const std::shared_ptr<Condition> pRow = m_aConditions[nFrom];
    m_aConditions.erase(m_aConditions.begin() + long(nFrom));
    m_aConditions.insert(m_aConditions.begin() + long(nTo), pRow);
    rowsChanged();
    revealRow(nTo);
}

// The first row has nowhere to go; the test also keeps nIndex - 1 from wrapping round below zero.
void ConditionalFormattingDialog::raiseCondition(size_t nIndex)
{
    if (nIndex > 0 && nIndex < m_aConditions.size())
        moveCondition(nIndex, nIndex - 1);
}

void ConditionalFormattingDialog::lowerCondition(size_t nIndex)
{
    if (nIndex + 1 < m_aConditions.size())
        moveCondition(nIndex, nIndex + 1);
}

// Applies a format command to the row's working condition and then refreshes its buttons. The
// control itself is not touched until OK. nColor counts only for the two colour commands; bold,
// italic and underline switch from whatever the format holds now.
void ConditionalFormattingDialog::runFormatCommand(size_t nIndex, sal_uInt16 nCommand,
                                                   sal_Int32 nColor)
{
    // The controller's character commands act on controls, not on a condition's format: the
    // switches and colours are applied here.
    try
    {
        const orv::Reference<report::XReportControlFormat> xFormat(cloneCondition(nIndex),
                                                                   orv::QUERY_THROW);
        if (nCommand == FEATURE_BOLD)
            xFormat->setCharWeight(xFormat->getCharWeight() >= awt::FontWeight::BOLD
                                       ? awt::FontWeight::NORMAL
                                       : awt::FontWeight::BOLD);
        else if (nCommand == FEATURE_ITALIC)
            xFormat->setCharPosture(xFormat->getCharPosture() == awt::FontSlant_NONE
                                        ? awt::FontSlant_ITALIC
                                        : awt::FontSlant_NONE);
        else if (nCommand == FEATURE_UNDERLINE)
            xFormat->setCharUnderline(
                xFormat->getCharUnderline() == UNDERLINE_NONE ? UNDERLINE_SINGLE : UNDERLINE_NONE);
        else if (nCommand == FEATURE_FONT_COLOR)
            xFormat->setCharColor(nColor);
        else if (nCommand == FEATURE_BACKGROUND_COLOR)
        {
            // -1 is no fill: the control's background shows through.
            if (nColor >= 0)
                xFormat->setControlBackground(nColor);
            // Written in both cases, so that picking a colour ends the transparency. With -1 the
            // colour set before stays stored in the format and is merely not shown.
            xFormat->setControlBackgroundTransparent(nColor < 0);
        }
        m_aConditions[nIndex]->refreshFormatPreview(xFormat);
    }
    catch (const orv::Exception&)
    {
        // The format stays as it was.
        cppo::logDroppedException();
    }
}

// The row that has the focus in one of its fields, or the number of rows when none has; callers
// test for that value before using the result as an index.
size_t ConditionalFormattingDialog::focusedRow() const
{
    for (size_t i = 0; i < m_aConditions.size(); ++i)
        if (m_aConditions[i]->HasChildPathFocus())
            return i;
    return m_aConditions.size();
}

// Handles the keypad's plus and minus with Mod1 and Mod2 held. Without a focused row, minus acts
// on the first row and plus adds after the last; size() - 1 relies on rowsChanged() keeping at
// least one row. Returning 1 ends the handling here, and other keys go on to the base class.
long ConditionalFormattingDialog::PreNotify(NotifyEvent& rNEvt)
{
    const KeyEvent* pKey = rNEvt.GetKeyEvent();
    if (rNEvt.GetType() == EVENT_KEYINPUT && pKey && pKey->GetKeyCode().IsMod1() &&
        pKey->GetKeyCode().IsMod2())
    {
        const sal_uInt16 nCode = pKey->GetKeyCode().GetCode();
        const size_t nFocused = focusedRow();
        if (nCode == KEY_SUBTRACT)
        {
            removeCondition(nFocused < m_aConditions.size() ? nFocused : 0);
            return 1;
        }
        if (nCode == KEY_ADD)
        {
            insertConditionAfter(nFocused < m_aConditions.size() ? nFocused
                                                                 : m_aConditions.size() - 1);
            return 1;
        }
    }
    return ModalDialog::PreNotify(rNEvt);
}

// Writes the rows over the control's conditions. r counts rows and j counts conditions written,
// and they drift apart when a row is left out. With three conditions and the middle row emptied,
// rows 0 and 2 go to conditions 0 and 1, j ends at 2 and condition 2 is removed.
bool ConditionalFormattingDialog::applyToControl()
{
    try
    {
        sal_Int32 j = 0;
        for (size_t r = 0; r < m_aConditions.size(); ++r)
        {
            const orv::Reference<report::XFormatCondition> xCondition = cloneCondition(r);
            m_aConditions[r]->writeFormula(xCondition);
            // An incomplete row is skipped without advancing j, so it leaves no gap, and a
            // condition the user has emptied disappears from the control.
            if (m_aConditions[r]->hasNoOperand() || m_aConditions[r]->lacksSecondOperand())
                continue;
            orv::Reference<report::XFormatCondition> xTarget;
            if (j < conditions(m_xFormatted)->getCount())
                xTarget = orv::Reference<report::XFormatCondition>(
                    conditions(m_xFormatted)->getByIndex(j), orv::QUERY_THROW);
            else
            {
                xTarget = m_xFormatted->makeFormatCondition();
                conditions(m_xFormatted)->insertByIndex(j, orv::Any(xTarget));
            }
            // Existing conditions are overwritten in place, and a new one is already in the list
            // when its properties arrive. This is why the undo step needs copies of the earlier
            // state.
            comphelper::copyProperties(properties(xCondition), properties(xTarget));
            ++j;
        }
        // Removes the surplus from the end, so that the indexes still to be visited stay valid.
        for (sal_Int32 k = conditions(m_xFormatted)->getCount() - 1; k >= j; --k)
            conditions(m_xFormatted)->removeByIndex(k);
    }
    catch (const orv::Exception&)
    {
        // What was written stays inside the undo step.
        cppo::logDroppedException();
        return false;
    }
    return true;
}

// Runs the dialog and, on OK, writes the rows as one undo step. Any other result is passed on with
// the control unchanged. 3 is returned when the conditions could not be read beforehand or could
// not all be written.
short ConditionalFormattingDialog::Execute()
{
    const short nResult = ModalDialog::Execute();
    if (nResult != RET_OK)
        return nResult;
    // Taken before anything is written; afterwards the earlier state could no longer be read from
    // the control.
    ConditionsSnapshot aBefore;
    try
    {
        aBefore = snapshotConditions(m_xFormatted);
    }
    catch (const orv::Exception&)
    {
        // A control whose conditions cannot be read is not written either.
        cppo::logDroppedException();
        return 3;
    }
    m_rUndoManager.EnterListAction(OUString(u"Conditional Formatting"), OUString());
    // The result is kept rather than acted on at once: after a failure half way the undo action is
    // still added, so that the part already written can be taken back, and the list action is
    // still closed.
    const bool bApplied = applyToControl();
    try
    {
        // Has to come after applyToControl(), because the action reads the new state from the
        // control while it is being constructed.
        m_rUndoManager.AddUndoAction(new OConditionsUndo(m_xFormatted, std::move(aBefore)));
    }
    catch (const orv::Exception&)
    {
        // The conditions are written; only their undo step is missing.
        cppo::logDroppedException();
    }
    m_rUndoManager.LeaveListAction();
    return bApplied ? RET_OK : 3;
}
} // namespace rptui
