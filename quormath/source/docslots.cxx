// The formula document's command table and its handlers.
#include <docsh.hxx>

#include <appframe/commonslots.hxx>
#include <fmtaction.hxx>
#include <fmtdialogs.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>

#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <guikit/virdev.hxx>

#include <cassert>
#include <iterator>

namespace
{
// Answers the formula document's commands through one slot table. Most rows lead through ExecStub
// to Execute, and every row uses StateStub to reach GetState, which reports what a command can do
// now and its current value. Text and format changes go onto maUndoManager as actions holding the
// old and the new state, then into the document. The two format paths call ApplyFormat first and
// RefreshLayout after it, because ApplyFormat only marks the layout stale. Typed text the document
// has not taken yet counts as one more undo step.
constexpr sal_uInt16 SID_SAVEASTEMPLATE = 5538;
constexpr sal_uInt16 SID_FONT = 30306;
constexpr sal_uInt16 SID_FONTSIZE = 30307;
constexpr sal_uInt16 SID_DISTANCE = 30308;
constexpr sal_uInt16 SID_ALIGN = 30309;
constexpr sal_uInt16 SID_AUTO_REDRAW = 30311;
constexpr sal_uInt16 SID_TEXTMODE = 30313;
constexpr sal_uInt16 SID_TEXT = 30356;
constexpr sal_uInt16 SID_GAPHIC_SM = 30357;
constexpr sal_uInt16 SID_LOADSYMBOLS = 30363;
constexpr sal_uInt16 SID_SAVESYMBOLS = 30364;
constexpr sal_uInt16 SID_MODIFYSTATUS = 30366;

// The five descriptors have equal contents, so within this table only their addresses tell one
// type from another.
QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};
QfxItemTypeInfo aStringType{nullptr, 0, nullptr};
QfxItemTypeInfo aStringListType{nullptr, 0, nullptr};
QfxItemTypeInfo aBoolType{nullptr, 0, nullptr};
QfxItemTypeInfo aUInt16Type{nullptr, 0, nullptr};

// The cast is unchecked: the table may serve only shells that really are a QmDocShell.
void ExecStub(QfxShell* p, QfxRequest& r)
{
    static_cast<QmDocShell*>(p)->Execute(r);
}
void StateStub(QfxShell* p, QfxItemSet& s)
{
    static_cast<QmDocShell*>(p)->GetState(s);
}

// Slots find their arguments here by start index and count, so the order matters: SaveAsTemplate
// takes two from index 0, Redo one from 2 and Undo one from 3. Inserting a row shifts the indexes
// passed to QM_SLOT.
QfxFormalArgument aArgs[] = {
    {&aStringType, "TemplateRegion", SID_SAVEASTEMPLATE},
    {&aStringType, "TemplateName", SID_SAVEASTEMPLATE},
    {&aUInt16Type, "Redo", SID_REDO},
    {&aUInt16Type, "Undo", SID_UNDO},
};

// Adjacent literals join, so "Undo" also yields ".Undo". A row without arguments passes index 0
// with count 0, which keeps the address valid while claiming no argument.
#define QM_SLOT(id, group, flags, exec, type, name, firstArg, argCount)                            \
    {                                                                                              \
        id, group, id, flags, 0xFFFF, 0, exec, &StateStub, type, "." name, "." name, nullptr,      \
            nullptr, &aArgs[firstArg], argCount, 0, name                                           \
    }

QfxSlot aSlots[] = {
    QM_SLOT(SID_SAVEASTEMPLATE, 32711, 0x3e4491, nullptr, &aVoidType, "SaveAsTemplate", 0, 2),
    QM_SLOT(SID_REDO, 32704, 0xe4412, &ExecStub, &aStringType, "Redo", 2, 1),
    QM_SLOT(SID_UNDO, 32704, 0xe4412, &ExecStub, &aStringType, "Undo", 3, 1),
    QM_SLOT(SID_GETUNDOSTRINGS, 32704, 0xb412, nullptr, &aStringListType, "GetUndoStrings", 0, 0),
    QM_SLOT(SID_GETREDOSTRINGS, 32704, 0xb412, nullptr, &aStringListType, "GetRedoStrings", 0, 0),
    QM_SLOT(SID_FONT, 32710, 0xe4491, &ExecStub, &aVoidType, "ChangeFont", 0, 0),
    QM_SLOT(SID_FONTSIZE, 32710, 0xe4491, &ExecStub, &aVoidType, "ChangeFontSize", 0, 0),
    QM_SLOT(SID_DISTANCE, 32710, 0xe4491, &ExecStub, &aVoidType, "ChangeDistance", 0, 0),
    QM_SLOT(SID_ALIGN, 32710, 0xe4491, &ExecStub, &aVoidType, "ChangeAlignment", 0, 0),
    QM_SLOT(SID_AUTO_REDRAW, 32703, 0x2e3412, &ExecStub, &aBoolType, "RedrawAutomatic", 0, 0),
    QM_SLOT(SID_TEXTMODE, 32703, 0x2e341a, &ExecStub, &aBoolType, "Textmode", 0, 0),
    QM_SLOT(SID_TEXT, 32703, 0x203411, &ExecStub, &aStringType, "ConfigName", 0, 0),
    QM_SLOT(SID_GAPHIC_SM, 32707, 0x203411, &ExecStub, &aUInt16Type, "Graphic", 0, 0),
    QM_SLOT(SID_LOADSYMBOLS, 32706, 0x204421, &ExecStub, &aVoidType, "LoadSymbols", 0, 0),
    QM_SLOT(SID_SAVESYMBOLS, 32706, 0x204411, &ExecStub, &aVoidType, "SaveSymbols", 0, 0),
    QM_SLOT(SID_MODIFYSTATUS, 32703, 0x213411, &ExecStub, &aStringType, "ModifyStatus", 0, 0),
};
#undef QM_SLOT

// The comments of the undo (or redo) actions, newest first.
std::vector<rtl::OUString> comments(const QfxUndoManager& rUndo, bool bRedo)
{
    std::vector<rtl::OUString> aList;
    const sal_uInt16 n = bRedo ? rUndo.GetRedoActionCount() : rUndo.GetUndoActionCount();
    for (sal_uInt16 i = 0; i < n; ++i)
        aList.push_back(bRedo ? rUndo.GetRedoActionComment(i) : rUndo.GetUndoActionComment(i));
    return aList;
}
} // namespace

QfxInterface* QmDocShell::GetStaticInterface()
{
    // Built on the first call and kept for the life of the process, so the returned pointer stays
    // valid; aSlots is referred to and must live as long.
    static QfxInterface aInterface("QmDocShell", 0u, 341, nullptr, aSlots,
                                   sal_uInt16(std::size(aSlots)));
    return &aInterface;
}

void QmDocShell::Execute(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_UNDO:
    case SID_REDO:
    {
        const bool bRedo = nSlot == SID_REDO;
        sal_uInt16 n = 1;
        if (const QfxUInt16Item* p = rReq.GetArg<QfxUInt16Item>(nSlot))
            n = p->GetValue();
        // Edits the command window holds are a step of their own, undone first.
        TakeOverEditText();
        QfxUndoManager& rUndo = maUndoManager;
        // Counted after TakeOverEditText, which may have added an action. The loop ends at the
        // smaller of the two numbers: a request for 5 steps with 2 on the stack runs 2.
        sal_uInt16 nCount = bRedo ? rUndo.GetRedoActionCount() : rUndo.GetUndoActionCount();
        for (; n && nCount; --n, --nCount)
        {
            if (bRedo)
                rUndo.Redo(1);
            else
                rUndo.Undo(1);
        }
        // SetFormulaText refreshes the layout itself only for embedded documents, so the visible
        // area is brought up to date here for the others.
        RefreshLayout();
        break;
    }
    case SID_TEXTMODE:
    {
        const QmFormat aOld(maFormat);
        QmFormat aNew(aOld);
        aNew.SetTextmode(!aOld.IsTextmode());
        // The action is built from copies of both formats, so undo does not depend on what
        // maFormat becomes later.
        maUndoManager.AddUndoAction(new QmFormatAction(this, aOld, aNew));
        ApplyFormat(aNew);
        RefreshLayout();
        break;
    }
    case SID_TEXT:
        // A request without the text item changes nothing. A text equal to the current one is
        // dropped in ChangeFormulaText and leaves no undo step.
        if (const QfxStringItem* p = rReq.GetArg<QfxStringItem>(SID_TEXT))
            ChangeFormulaText(p->GetValue());
        break;
    case SID_FONT:
    case SID_FONTSIZE:
    case SID_DISTANCE:
    case SID_ALIGN:
        ExecuteFormatDialog(nSlot);
        break;
    case SID_AUTO_REDRAW:
    {
        QmConfig& rConfig = QmGetConfig();
        // The switch belongs to the configuration, not the document: it is not undoable and
        // decides whether the command window's timer sends typed text.
        rConfig.SetAutoRedraw(!rConfig.GetAutoRedraw());
        break;
    }
    case SID_LOADSYMBOLS:
        QmGetConfig().LoadSymbols();
        break;
    case SID_SAVESYMBOLS:
        QmGetConfig().SaveSymbols();
        break;
    default:
        break;
    }
    rReq.Done();
}

void QmDocShell::ExecuteFormatDialog(sal_uInt16 nSlot)
{
    std::unique_ptr<QmFormatDialog> pDialog;
    switch (nSlot)
    {
    case SID_FONT:
        pDialog = std::make_unique<QmFontTypeDialog>(nullptr, &FontListDevice());
        break;
    case SID_FONTSIZE:
        pDialog = std::make_unique<QmFontSizeDialog>(nullptr);
        break;
    case SID_DISTANCE:
        pDialog = std::make_unique<QmDistanceDialog>(nullptr);
        break;
    default:
        assert(nSlot == SID_ALIGN);
        pDialog = std::make_unique<QmAlignDialog>(nullptr);
        break;
    }
    const QmFormat aOld(maFormat);
    pDialog->ReadFrom(aOld);
    // Cancelling leaves before anything is written, so neither the document, the defaults nor the
    // undo stack change.
    if (pDialog->Execute() != RET_OK)
        return;
    // Starting from the old format keeps every setting this dialog does not write.
    QmFormat aNew(aOld);
    pDialog->WriteTo(aNew);
    if (nSlot == SID_ALIGN)
    {
        // The alignment chosen becomes the default for new formulas as well.
        QmConfig& rConfig = QmGetConfig();
        // The dialog writes into a copy of the standard format, so the document's other settings
        // do not leak into the defaults. The undo action below covers the document alone.
        QmFormat aStandard(rConfig.StandardFormat());
        pDialog->WriteTo(aStandard);
        rConfig.ChangeStandardFormat(aStandard, false);
    }
    maUndoManager.AddUndoAction(new QmFormatAction(this, aOld, aNew));
    ApplyFormat(aNew);
    RefreshLayout();
}

OutputDevice& QmDocShell::FontListDevice()
{
    // Null is possible for an embedded document with neither a lent nor a borrowed printer. That
    // case, and a printer without fonts, fall back to the module's scratch device, so the font
    // dialog has a device to list from.
    OutputDevice* pDevice = GetFormattingPrinter();
    if (!pDevice || pDevice->GetDevFontCount() == 0)
        pDevice = &QmModule::Start().ScratchDevice();
    return *pDevice;
}

void QmDocShell::GetState(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    // A which id of 0 ends the walk.
    for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
    {
        switch (n)
        {
        case SID_SAVEASTEMPLATE:
            rSet.DisableItem(n);
            break;
        case SID_UNDO:
        case SID_REDO:
        {
            const bool bRedo = n == SID_REDO;
            // Text typed and not yet taken is undoable before the pause sends it.
            const bool bPending = !bRedo && HasPendingEditText();
            const sal_uInt16 nCount =
                bRedo ? maUndoManager.GetRedoActionCount() : maUndoManager.GetUndoActionCount();
            // Pending text keeps Undo enabled on an empty stack, and its comment wins over the
            // newest action's, since Execute takes that text over and undoes it first. Redo is
            // never pending.
            if (nCount == 0 && !bPending)
                rSet.DisableItem(n);
            else if (bPending)
                rSet.Put(QfxStringItem(n, QmUndoComment(QM_RID_UNDO_TEXT)));
            else
                rSet.Put(QfxStringItem(n, bRedo ? maUndoManager.GetRedoActionComment()
                                                : maUndoManager.GetUndoActionComment()));
            break;
        }
        case SID_GETUNDOSTRINGS:
        case SID_GETREDOSTRINGS:
        {
            std::vector<rtl::OUString> aList = comments(maUndoManager, n == SID_GETREDOSTRINGS);
            // With no actions the item is left unset instead of carrying an empty list.
            if (!aList.empty())
                rSet.Put(QfxStringListItem(n, std::move(aList)));
            break;
        }
        case SID_TEXTMODE:
            rSet.Put(QfxBoolItem(n, maFormat.IsTextmode()));
            break;
        case SID_AUTO_REDRAW:
            rSet.Put(QfxBoolItem(n, QmGetConfig().GetAutoRedraw()));
            break;
        case SID_TEXT:
            rSet.Put(QfxStringItem(n, maFormulaText));
            break;
        case SID_GAPHIC_SM:
            // The count rises with each parse and each format change notice, so a changed number
            // tells a listener that the drawing is out of date.
            rSet.Put(QfxUInt16Item(n, mnModifyCount));
            break;
        case SID_MODIFYSTATUS:
            rSet.Put(QfxStringItem(n, rtl::OUString(IsModified() ? u"*" : u" ")));
            break;
        }
    }
}
