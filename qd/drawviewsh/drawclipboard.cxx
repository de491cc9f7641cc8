// The draw view shell's knowledge of the clipboard: whether anything can be pasted and in which
// formats, kept up to date by a clipboard listener instead of reading the clipboard for every
// state query.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/presentationviewshell.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/commonslots.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/clipfmtitem.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <guikit/event.hxx>

#include <algorithm>
#include <iterator>

namespace qd
{
namespace
{
// The three paste commands are treated as one group: GetPasteState asks about and disables them
// together, and invalidatePasteSlots refreshes them together, so a slot added here takes part in
// both.
constexpr sal_uInt16 aPasteSlots[] = {SID_PASTE, SID_PASTE_SPECIAL, SID_CLIPBOARD_FORMAT_ITEMS};
// The formats a link in the selection clipboard is read from, in this order.
constexpr sal_uInt32 aSelectionBookmarkFormats[] = {QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, 89, 104};
// Formats the paste-special menu offers by their id alone.
constexpr sal_uInt32 aListedFormats[] = {
    QOT_FORMAT_STRING,           QOT_FORMAT_BITMAP,
    QOT_FORMAT_GDIMETAFILE,      QOT_FORMAT_RTF,
    QOT_FORMATSTR_ID_DRAWING,    QOT_FORMATSTR_ID_SVXB,
    QOT_FORMATSTR_ID_EDITENGINE, QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK,
    QOT_FORMATSTR_ID_HTML,       86};

bool isListed(sal_uInt32 nFormat)
{
    return std::find(std::begin(aListedFormats), std::end(aListedFormats), nFormat) !=
           std::end(aListedFormats);
}
} // namespace

// Builds the paste-special list in the clipboard's own order. Listed formats go in by id, an embed
// source may carry its type name, and the rest are dropped. The result can be empty but is never
// null.
std::unique_ptr<QvxClipboardFmtItem>
DrawViewShell::GetSupportedClipboardFormats(const TransferableDataHelper& rData)
{
    auto pItem = std::make_unique<QvxClipboardFmtItem>(SID_CLIPBOARD_FORMAT_ITEMS);
    const std::vector<sal_uInt32>& rFormats = rData.GetFormats();
    for (auto it = rFormats.begin(); it != rFormats.end(); ++it)
    {
        const sal_uInt32 nFormat = *it;
        // Searches only the part before the current entry, so finding something there means a
        // repeat. With formats A, B, A the third entry finds the first and is skipped, and the
        // list keeps A, B.
        if (std::find(rFormats.begin(), it, nFormat) != it)
            continue;
        if (isListed(nFormat))
            pItem->AddClipbrdFormat(nFormat);
        else if (nFormat == QOT_FORMATSTR_ID_EMBED_SOURCE)
        {
            // The menu can name the embedded object only if the descriptor can be read and has a
            // type name; otherwise the format is still offered, by its id alone.
            TransferableObjectDescriptor aDesc;
            if (rData.GetTransferableObjectDescriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aDesc) &&
                !aDesc.maTypeName.isEmpty())
                pItem->AddClipbrdFormat(nFormat, aDesc.maTypeName);
            else
                pItem->AddClipbrdFormat(nFormat);
        }
    }
    // The system's OLE objects (format 93) have no name to give on this platform, so they are
    // left out as a failed name query leaves them out.
    return pItem;
}

// Renews the format list only. The paste flag and the bindings stay as they are; refreshPasteState
// is the method that renews all three.
void DrawViewShell::readClipboardFormats()
{
    mpCurrentClipboardFormats = GetSupportedClipboardFormats(
        TransferableDataHelper::CreateFromSystemClipboard(GetActiveWindow()));
}

void DrawViewShell::refreshPasteState()
{
    // One reading serves both the flag and the list, so the two describe the same clipboard
    // content.
    const TransferableDataHelper aData =
        TransferableDataHelper::CreateFromSystemClipboard(GetActiveWindow());
    mbPastePossible = aData.GetFormatCount() != 0;
    mpCurrentClipboardFormats = GetSupportedClipboardFormats(aData);
    invalidatePasteSlots();
}

void DrawViewShell::invalidatePasteSlots()
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame)
        return;
    for (sal_uInt16 nSlot : aPasteSlots)
        pFrame->GetBindings().Invalidate(nSlot);
}

// Called by the listener that GetPasteState installs. It renews the cached flag and list, then has
// the paste slots ask for their state again.
IMPL_LINK(DrawViewShell, ClipboardChanged, TransferableDataHelper*, pData)
{
    if (!pData)
        return 0;
    mbPastePossible = pData->GetFormatCount() != 0;
    // The list is built in a local and becomes the member only after the view check below, so a
    // shell without a view keeps its old list.
    std::unique_ptr<QvxClipboardFmtItem> pFormats = GetSupportedClipboardFormats(
        TransferableDataHelper::CreateFromSystemClipboard(GetActiveWindow()));
    // A shell on its way out has no view any more and leaves the bindings alone.
    if (!mpDrawView)
        return 0;
    mpCurrentClipboardFormats = std::move(pFormats);
    invalidatePasteSlots();
    return 0;
}

void DrawViewShell::GetPasteState(QfxItemSet& rSet)
{
    const bool bAsked =
        std::any_of(std::begin(aPasteSlots), std::end(aPasteSlots),
                    [&rSet](sal_uInt16 n) { return rSet.GetItemState(n) != QFX_ITEM_UNKNOWN; });
    // With no paste slot in the set the method ends here, so neither the listener is made nor the
    // clipboard read.
    if (!bAsked)
        return;
    // The listener is made on the first paste query, not with the shell. While the reference is
    // empty, this block runs on every such query.
    if (!mxClipEvtLstnr.is())
    {
        // A presentation shell gets no listener and never offers paste; its flag is set to false
        // again on each query.
        if (dynamic_cast<PresentationViewShell*>(this))
            mbPastePossible = false;
        else
        {
            mxClipEvtLstnr =
                new TransferableClipboardListener(LINK(this, DrawViewShell, ClipboardChanged));
            mxClipEvtLstnr->AddRemoveListener(GetActiveWindow(), true);
            // The listener reports later changes only, so what the clipboard already holds has to
            // be read once here.
            mbPastePossible = TransferableDataHelper::CreateFromSystemClipboard(GetActiveWindow())
                                  .GetFormatCount() != 0;
        }
    }
    if (!mbPastePossible)
    {
        // Only slots that the set asks about are disabled; a caller may ask for just one of the
        // three.
        for (sal_uInt16 nSlot : aPasteSlots)
            if (rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN)
                rSet.DisableItem(nSlot);
        return;
    }
    // The list pointer may still be null, in which case the slot gets no item.
    if (rSet.GetItemState(SID_CLIPBOARD_FORMAT_ITEMS) != QFX_ITEM_UNKNOWN &&
        mpCurrentClipboardFormats)
        rSet.Put(*mpCurrentClipboardFormats);
}

// Pastes the selection clipboard at the mouse position. The view tries to insert the data first,
// and only if it declines is a link looked for and inserted as a URL field.
void DrawViewShell::pasteSelection(const CommandEvent& rCEvt, ::Window& rWin)
{
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSelection(&rWin);
    if (!mpDrawView || aData.GetFormatCount() == 0)
        return;
    sal_Int8 nAction = DND_ACTION_COPY;
    if (mpDrawView->InsertData(aData, rWin.PixelToLogic(rCEvt.GetMousePosPixel()), nAction, false))
        return;
    for (sal_uInt32 nBookmark : aSelectionBookmarkFormats)
    {
        INetBookmark aBookmark;
        // A format that is present but yields no bookmark does not end the search; the next one is
        // tried, and the first readable bookmark wins.
        if (aData.HasFormat(nBookmark) && aData.GetINetBookmark(nBookmark, aBookmark))
        {
            InsertURLField(aBookmark.maURL, aBookmark.maDescription, rtl::OUString(), nullptr);
            return;
        }
    }
}

void DrawViewShell::ExecutePasteFormat(QfxRequest& rReq)
{
    View* pView = GetView();
    const auto* pFormat = rReq.GetArg<QfxUInt32Item>(SID_CLIPBOARD_FORMAT_ITEMS);
    // Zero stands for a request without a format argument, which is ignored below just like a
    // missing view or an empty clipboard.
    const sal_uInt32 nFormat = pFormat ? pFormat->GetValue() : 0;
    ::Window* pWin = GetActiveWindow();
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(pWin);
    if (!pView || nFormat == 0 || aData.GetFormatCount() == 0)
    {
        rReq.Ignore();
        return;
    }
    // A menu choice has no mouse position, so the content goes to the middle of the visible
    // window, or to the origin when there is no window.
    Point aPos;
    if (pWin)
        aPos = pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel()).Center());
    sal_Int8 nAction = DND_ACTION_COPY;
    // As Paste: what the format does not insert may still be a link.
    if (!pView->InsertData(aData, aPos, nAction, false, nFormat))
        pView->InsertBookmarkAsURLField(aData);
    invalidateDrawingTools();
    rReq.Done();
}
} // namespace qd
