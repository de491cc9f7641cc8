// The formula dialog and the designer's formula operation.
#include <dlg/formula.hxx>

#include <reportformula.hxx>

#include <dbcommon/dbtools.hxx>

#include <cppo/exception.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// All sizes are pixels. The left column spans 10 to 210, so the right one starts at 220 after a
// gap of 10. An argument row is 22 high and the step is 30, which leaves 8 between rows.
const long DIALOG_WIDTH = 560;
const long DIALOG_HEIGHT = 400;
const long LEFT_WIDTH = 200;
const long RIGHT_X = 220;
const long FORMULA_ROW_HEIGHT = 22;
const long ARGUMENT_TOP = 84;
const long ARGUMENT_STEP = 30;

// Placing a control also shows it, so whatever must stay hidden has to be hidden after layout has
// run.
void placeFormulaControl(Window& rWindow, long nX, long nY, long nWidth,
                         long nHeight = FORMULA_ROW_HEIGHT)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

// Returns the largest parameter count over the functions of all categories, or 0 when there are
// none. A null category is skipped by the inner loop's condition.
size_t mostArguments(const FunctionManager& rManager)
{
    size_t n = 0;
    for (sal_uInt32 c = 0; c < rManager.getCount(); ++c)
    {
        const FunctionCategory* pCategory = rManager.getCategory(c);
        for (sal_uInt32 f = 0; pCategory && f < pCategory->getCount(); ++f)
            n = std::max<size_t>(n, pCategory->getFunction(f)->getParameterCount());
    }
    return n;
}
} // namespace

FormulaPartEdit::FormulaPartEdit(FormulaDialog& rOwner, Window* pParent)
    : Edit(pParent, WB_BORDER | WB_TABSTOP), m_rOwner(rOwner)
{
}

// Both the formula edit and the argument edits report themselves here. The field list is a plain
// ListBox and does not, so clicking a field leaves the last used edit as the target for the
// reference.
void FormulaPartEdit::GetFocus()
{
    Edit::GetFocus();
    m_rOwner.setCurrentEdit(this);
}

// The function manager must not be null, as it is read at once to size the argument rows. The
// order of the calls at the end matters: the category is selected before its functions are listed,
// and the controls are placed before showFunction hides the unused ones.
FormulaDialog::FormulaDialog(Window* pParent, std::shared_ptr<FunctionManager> pFunctionManager,
                             const OUString& rFormula,
                             const orv::Reference<beans::XPropertySet>& xRowSet,
                             const orv::Reference<qdbc::XConnection>& xConnection)
    : ModalDialog(pParent), m_pFunctionManager(std::move(pFunctionManager)),
      m_pCategoryLabel(std::make_unique<FixedText>(this)),
      m_pCategories(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pFunctionLabel(std::make_unique<FixedText>(this)),
      m_pFunctions(std::make_unique<ListBox>(this, WB_BORDER | WB_TABSTOP)),
      m_pSignature(std::make_unique<FixedText>(this)),
      m_pDescription(std::make_unique<FixedText>(this)),
      m_pInsert(std::make_unique<PushButton>(this)),
      m_pFieldLabel(std::make_unique<FixedText>(this)),
      m_pFields(std::make_unique<ListBox>(this, WB_BORDER | WB_TABSTOP)),
      m_pFormulaLabel(std::make_unique<FixedText>(this)),
      m_pFormula(std::make_unique<FormulaPartEdit>(*this, this)),
      m_pStatus(std::make_unique<FixedText>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Formula");
    m_pCategoryLabel->SetText(u"Category");
    m_pFunctionLabel->SetText(u"Function");
    m_pInsert->SetText(u"Insert");
    m_pFieldLabel->SetText(u"Fields");
    m_pFormulaLabel->SetText(u"Formula");
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    // The rows are created once, enough for the function with the most parameters. Choosing
    // another function then only relabels, shows or hides them, and pointers to their edits stay
    // valid while the dialog lives.
    for (size_t i = 0, n = mostArguments(*m_pFunctionManager); i < n; ++i)
        m_aArguments.push_back(
            {std::make_unique<FixedText>(this), std::make_unique<FormulaPartEdit>(*this, this)});
    m_pCategories->SetSelectHdl(LINK(this, FormulaDialog, OnCategorySelected));
    m_pFunctions->SetSelectHdl(LINK(this, FormulaDialog, OnFunctionSelected));
    m_pFunctions->SetDoubleClickHdl(LINK(this, FormulaDialog, OnFunctionDoubleClick));
    m_pInsert->SetClickHdl(LINK(this, FormulaDialog, OnInsertClicked));
    m_pFields->SetDoubleClickHdl(LINK(this, FormulaDialog, OnFieldDoubleClick));
    m_pOK->SetClickHdl(LINK(this, FormulaDialog, OnOK));

    // The formula always begins with "="; the selection starts behind it.
    OUString aText = rFormula;
    if (!aText.startsWith(u"="))
        aText = u"=" + aText;
    m_pFormula->SetText(aText, Selection(aText.getLength(), aText.getLength()));
    m_pCurrentEdit = m_pFormula.get();

    for (sal_uInt32 i = 0; i < m_pFunctionManager->getCount(); ++i)
        m_pCategories->InsertEntry(m_pFunctionManager->getCategory(i)->getName());
    if (m_pCategories->GetEntryCount())
        m_pCategories->SelectEntryPos(0);
    fillCategory();
    fillFields(xRowSet, xConnection);
    // layout shows every argument row, and showFunction then hides them all again because no
    // function is chosen yet. Swapped, empty rows would be visible on opening.
    layout();
    showFunction();
    // A stored formula the engine cannot read opens as it is, with the reason.
    if (aText.getLength() > 1)
        checkFormula();
}

FormulaDialog::~FormulaDialog() = default;

void FormulaDialog::layout()
{
    placeFormulaControl(*m_pCategoryLabel, 10, 10, LEFT_WIDTH);
    placeFormulaControl(*m_pCategories, 10, 32, LEFT_WIDTH);
    placeFormulaControl(*m_pFunctionLabel, 10, 62, LEFT_WIDTH);
    placeFormulaControl(*m_pFunctions, 10, ARGUMENT_TOP, LEFT_WIDTH, 150);
    placeFormulaControl(*m_pSignature, RIGHT_X, 10, DIALOG_WIDTH - RIGHT_X - 10);
    placeFormulaControl(*m_pDescription, RIGHT_X, 34, DIALOG_WIDTH - RIGHT_X - 10, 44);
    for (size_t i = 0; i < m_aArguments.size(); ++i)
    {
        // The third row (i = 2) stands at 84 + 2 * 30 = 144. Its label runs from 220 to 340 and
        // its edit from 345 to 550, which keeps the margin of 10 to the dialog's edge.
        const long nY = ARGUMENT_TOP + long(i) * ARGUMENT_STEP;
        placeFormulaControl(*m_aArguments[i].pLabel, RIGHT_X, nY, 120);
        placeFormulaControl(*m_aArguments[i].pEdit, RIGHT_X + 125, nY,
                            DIALOG_WIDTH - RIGHT_X - 135);
    }
    // The button stands below the last row that exists, not the last one shown, so it keeps its
    // place when the function changes.
    placeFormulaControl(*m_pInsert, RIGHT_X,
                        ARGUMENT_TOP + long(m_aArguments.size()) * ARGUMENT_STEP, 100, 26);
    placeFormulaControl(*m_pFieldLabel, 10, 244, LEFT_WIDTH);
    placeFormulaControl(*m_pFields, 10, 266, LEFT_WIDTH, 80);
    placeFormulaControl(*m_pFormulaLabel, RIGHT_X, 244, DIALOG_WIDTH - RIGHT_X - 10);
    placeFormulaControl(*m_pFormula, RIGHT_X, 266, DIALOG_WIDTH - RIGHT_X - 10);
    placeFormulaControl(*m_pStatus, RIGHT_X, 294, DIALOG_WIDTH - RIGHT_X - 10, 52);
    placeFormulaControl(*m_pOK, DIALOG_WIDTH - 200, DIALOG_HEIGHT - 36, 90, 26);
    placeFormulaControl(*m_pCancel, DIALOG_WIDTH - 100, DIALOG_HEIGHT - 36, 90, 26);
    SetOutputSizePixel(Size(DIALOG_WIDTH, DIALOG_HEIGHT));
}

// Lists the functions of the selected category. The list position is used directly as the
// manager's index, which holds because the constructor inserts the categories in the manager's
// order. Without a selection the list stays empty.
void FormulaDialog::fillCategory()
{
    m_pFunctions->Clear();
    const sal_uInt16 nCategory = m_pCategories->GetSelectEntryPos();
    const FunctionCategory* pCategory =
        nCategory == LISTBOX_ENTRY_NOTFOUND ? nullptr : m_pFunctionManager->getCategory(nCategory);
    for (sal_uInt32 i = 0; pCategory && i < pCategory->getCount(); ++i)
        m_pFunctions->InsertEntry(pCategory->getFunction(i)->getFunctionName());
}

// The connection passed in comes first; the row set's ActiveConnection is asked for only when none
// was given. Without a row set, a connection or a command the field list stays empty, and the
// dialog works all the same.
void FormulaDialog::fillFields(const orv::Reference<beans::XPropertySet>& xRowSet,
                               const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (!xRowSet.is())
        return;
    try
    {
        OUString sCommand;
        sal_Int32 nCommandType = 0;
        orv::Reference<qdbc::XConnection> xFieldConnection = xConnection;
        xRowSet->getPropertyValue(u"Command") >>= sCommand;
        xRowSet->getPropertyValue(u"CommandType") >>= nCommandType;
        if (!xFieldConnection.is())
            xRowSet->getPropertyValue(u"ActiveConnection") >>= xFieldConnection;
        if (xFieldConnection.is() && !sCommand.isEmpty())
            for (const OUString& rName : dbtools::getFieldNamesByCommandDescriptor(
                     xFieldConnection, nCommandType, sCommand))
                m_pFields->InsertEntry(rName);
    }
    catch (const orv::Exception&)
    {
        // A data source that has gone offers no fields; the formula is still edited as text.
        cppo::logDroppedException();
    }
}

// Brings the right side in line with m_pShown, where null clears the texts, hides every argument
// row and disables Insert. Argument texts are emptied each time, so what was typed for one
// function does not turn up in the call of the next.
void FormulaDialog::showFunction()
{
    m_pSignature->SetText(m_pShown ? m_pShown->getSignature() : OUString());
    m_pDescription->SetText(m_pShown ? m_pShown->getDescription() : OUString());
    const sal_uInt32 nCount = m_pShown ? m_pShown->getParameterCount() : 0;
    for (size_t i = 0; i < m_aArguments.size(); ++i)
    {
        const bool bUsed = i < nCount;
        m_aArguments[i].pLabel->SetText(bUsed ? m_pShown->getParameterName(i) : OUString());
        m_aArguments[i].pEdit->SetText(OUString());
        m_aArguments[i].pLabel->Show(bUsed);
        m_aArguments[i].pEdit->Show(bUsed);
    }
    m_pInsert->Enable(m_pShown != nullptr);
    // The edit used last may be an argument row that has just been hidden. Falling back to the
    // formula makes sure that the next field goes into a visible edit.
    if (m_pCurrentEdit != m_pFormula.get())
        m_pCurrentEdit = m_pFormula.get();
    Invalidate();
}

const FunctionDescription* FormulaDialog::getSelectedFunction() const
{
    return m_pShown;
}

// An unknown name gives a null function: the category and the function list stay as they are and
// the right side is cleared.
void FormulaDialog::selectFunction(const OUString& rName)
{
    m_pShown = m_pFunctionManager->getFunctionByName(rName);
    if (m_pShown)
    {
        // Category numbers count from 1 and list positions from 0, so category 3 is entry 2.
        m_pCategories->SelectEntryPos(
            static_cast<sal_uInt16>(m_pShown->getCategory().getNumber() - 1));
        // The list must hold the functions of the new category before the entry can be selected in
        // it.
        fillCategory();
        m_pFunctions->SelectEntry(m_pShown->getFunctionName());
    }
    showFunction();
}

// Every parameter's text is passed on, empty ones included, so the position in the vector is the
// parameter's position. The call is built by the function description and replaces the formula's
// selection, whichever edit was used last.
void FormulaDialog::insertFunction()
{
    if (!m_pShown)
        return;
    std::vector<OUString> aArguments;
    for (sal_uInt32 i = 0; i < m_pShown->getParameterCount() && i < m_aArguments.size(); ++i)
        aArguments.push_back(m_aArguments[i].pEdit->GetText());
    replaceSelection(m_pShown->getFormula(aArguments));
    m_pFormula->GrabFocus();
}

// Needs exactly one selected field; otherwise nothing is inserted.
void FormulaDialog::insertField()
{
    const sal_uInt16 nPos = m_pFields->GetSelectEntryPos();
    if (nPos == LISTBOX_ENTRY_NOTFOUND || m_pFields->GetSelectEntryCount() != 1)
        return;
    const OUString aReference = u"[" + m_pFields->GetEntry(nPos) + u"]";
    // The formula edit goes through replaceSelection, which protects the leading "=". An argument
    // edit has no such prefix, so its own selection is replaced directly.
    Edit* pEdit = m_pCurrentEdit ? m_pCurrentEdit : m_pFormula.get();
    if (pEdit == m_pFormula.get())
        replaceSelection(aReference);
    else
        pEdit->ReplaceSelected(aReference);
    pEdit->GrabFocus();
}

// An edit that the user has emptied gives "=", so callers can rely on at least one character and
// cut it off with copy(1).
OUString FormulaDialog::getCurrentFormula() const
{
    const OUString aText = m_pFormula->GetText();
    return aText.startsWith(u"=") ? aText : u"=" + aText;
}

// A selection dragged from right to left has its end before its start. Justify puts the two in
// order, which replaceSelection relies on when it takes Min and Max.
Selection FormulaDialog::getSelection() const
{
    Selection aSelection = m_pFormula->GetSelection();
    aSelection.Justify();
    return aSelection;
}

// The ends may come in either order and may lie outside the text. With a text of length 4,
// setSelection(9, 2) selects from 2 to 4.
void FormulaDialog::setSelection(sal_Int32 nA, sal_Int32 nB)
{
    const sal_Int32 nLength = m_pFormula->GetText().getLength();
    const sal_Int32 nStart = std::clamp<sal_Int32>(std::min(nA, nB), 0, nLength);
    const sal_Int32 nEnd = std::clamp<sal_Int32>(std::max(nA, nB), 0, nLength);
    m_pFormula->SetSelection(Selection(nStart, nEnd));
}

// With "=A+B", the selection 0 to 2 and the text "[X]", the start moves to 1, the result is
// "=[X]+B" and the cursor goes to 1 + 3 = 4. In an emptied edit the old text counts as "=", so the
// new text lands behind it.
sal_Int32 FormulaDialog::replaceSelection(const OUString& rText)
{
    const Selection aSelection = getSelection();
    // The "=" in front stays: a selection reaching over it starts behind it.
    const long nStart = std::max<long>(aSelection.Min(), 1);
    const long nEnd = std::max(aSelection.Max(), nStart);
    const OUString aOld = getCurrentFormula();
    const sal_Int32 nFrom = std::min<sal_Int32>(nStart, aOld.getLength());
    const sal_Int32 nTo = std::min<sal_Int32>(nEnd, aOld.getLength());
    const OUString aText = aOld.copy(0, nFrom) + rText + aOld.copy(nTo);
    const sal_Int32 nNewEnd = nFrom + rText.getLength();
    m_pFormula->SetText(aText, Selection(nNewEnd, nNewEnd));
    return nNewEnd;
}

// The parser gets the text without the "=", so its positions are one less than those in the edit:
// an error at 3 selects the character from 4 to 5. An error at the very end gives an empty
// selection there, because setSelection limits both ends to the text.
bool FormulaDialog::checkFormula()
{
    std::vector<FormulaToken> aTokens;
    FormulaParseError aError;
    if (m_aParser.parseFormula(getCurrentFormula().copy(1), aTokens, aError))
    {
        m_pStatus->SetText(OUString());
        return true;
    }
    m_pStatus->SetText(u"The formula cannot be read: " + aError.sMessage + u".");
    // Behind the "=" the edit shows in front of the formula; the focus only once the dialog
    // is up (a formula checked on opening waits for it).
    const sal_Int32 nAt = aError.nPosition + 1;
    if (IsVisible())
        m_pFormula->GrabFocus();
    setSelection(nAt, nAt + 1);
    return false;
}

// Only OK depends on the check; Cancel closes with any text. The return value tells whether the
// dialog was ended.
bool FormulaDialog::doClose(bool bOk)
{
    if (bOk && !checkFormula())
        return false;
    EndDialog(bOk ? RET_OK : RET_CANCEL);
    return true;
}

// The function shown belonged to the category left behind, so it is dropped, and Insert stays
// disabled until a function of the new list is chosen.
IMPL_LINK_NOARG(FormulaDialog, OnCategorySelected)
{
    fillCategory();
    m_pShown = nullptr;
    showFunction();
    return 0;
}

IMPL_LINK_NOARG(FormulaDialog, OnFunctionSelected)
{
    const sal_uInt16 nPos = m_pFunctions->GetSelectEntryPos();
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
        selectFunction(m_pFunctions->GetEntry(nPos));
    return 0;
}

// Inserts the function in m_pShown rather than looking up the clicked entry, so it relies on
// OnFunctionSelected having run for it.
IMPL_LINK_NOARG(FormulaDialog, OnFunctionDoubleClick)
{
    insertFunction();
    return 0;
}

IMPL_LINK_NOARG(FormulaDialog, OnInsertClicked)
{
    insertFunction();
    return 0;
}

IMPL_LINK_NOARG(FormulaDialog, OnFieldDoubleClick)
{
    insertField();
    return 0;
}

IMPL_LINK_NOARG(FormulaDialog, OnOK)
{
    doClose(true);
    return 0;
}

// The dialog works on a copy of the text, and rFormula is written only after OK. A stored field
// named Price opens as "=[Price]" and is stored back as "rpt:[Price]".
bool runFormulaDialog(OUString& rFormula, Window* pParent,
                      const orv::Reference<beans::XPropertySet>& xRowSet,
                      const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (!pParent)
        return false;
    const ReportFormula aFormula(rFormula);
    // A field is shown as the reference it is in an expression: its bare name would be
    // stored as an expression naming nothing.
    // A text of neither form is shown as it is, not dropped.
    OUString aContent = aFormula.getUndecoratedContent();
    if (aFormula.getType() == ReportFormula::Field)
        aContent = u"[" + aContent + u"]";
    else if (!aFormula.isValid())
        aContent = rFormula;
    FormulaDialog aDialog(pParent, std::make_shared<FunctionManager>(), aContent, xRowSet,
                          xConnection);
    if (aDialog.Execute() != RET_OK)
        return false;
    const OUString aText = aDialog.getCurrentFormula();
    // The "=" belongs to the dialog's display and gives way to the "rpt:" prefix: "=A+B" is stored
    // as "rpt:A+B".
    rFormula = u"rpt:" + aText.copy(1);
    return true;
}
} // namespace rptui
