// The draw view shell's hyperlink commands: the hyperlink dialog, the link it or the bar gives
// inserted as a text field or a button, the link at the text cursor opened or removed, the XML
// filter settings dialog; and the hyperlink the bar and dialog show for the selection.

#include <drawviewsh/drawviewshell.hxx>
#include <slots/editslots.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>

#include <cppo/exception.hxx>
#include <appframe/bindings.hxx>
#include <appframe/dialogfactory.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/context.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/hlnkitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/zoomdlg.hxx>

#include <cstdlib>
#include <memory>

using rtl::OUString;
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace dialogs = com::tav::quor::ui::dialogs;
namespace presentation = com::tav::quor::presentation;

namespace qd
{
namespace
{
// A flag of the framework's that goes false with every link opened from a text.
constexpr sal_uInt16 SID_OPEN_FLAG = 5520;
constexpr sal_uInt16 SID_TARGETNAME = 5560;
constexpr sal_uInt16 SID_OPEN_HYPERLINK = 10955;
constexpr sal_uInt16 SID_OPEN_XML_FILTERSETTINGS = 10958;
constexpr sal_uInt16 SID_INSERT_HYPERLINK = 13004;
constexpr sal_uInt16 SID_EDIT_HYPERLINK = 13005;
constexpr sal_uInt16 SID_REMOVE_HYPERLINK = 13006;
constexpr sal_uInt16 SID_HYPERLINK_DIALOG_QD = 27516;
// A selected text becomes a link's name up to this length.
constexpr sal_Int32 MAX_LINK_NAME = 255;

// Gives the view of the text being edited, or null when there is no view or no text edit is
// running. The helpers below take null to mean that marked objects, not text, are what the command
// is about.
OutlinerView* editedText(const DrawViewShell& rShell)
{
    const View* pView = rShell.GetView();
    return pView && pView->IsTextEdit() ? pView->GetTextEditOutlinerView() : nullptr;
}

// The cast turns away other kinds of field, such as a date or page field, so a non-null result is
// a link. Callers read the result at once and do not keep it past their own call.
const QvxURLField* urlFieldAtSelection(const OutlinerView& rOLV)
{
    const QvxFieldItem* pItem = rOLV.GetFieldAtSelection();
    return pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr;
}

// The lambda holds the shell by reference, which is enough because RunHyperlinkDialog calls it
// before it returns.
void runHyperlinkDialog(const DrawViewShell& rShell)
{
    DrawViewShell::RunHyperlinkDialog(rShell.GetViewFrame(), [&rShell](QfxItemSet& rSet)
                                      { rShell.GetHyperlinkState(rSet); });
}

// Inserts the link the request carries, and does nothing when the request has no link item.
// Passing no position leaves the placing to the insert methods, which then use the centre of the
// window.
void setHyperlink(DrawViewShell& rShell, const QfxRequest& rReq)
{
    const auto* pLink = rReq.GetArg<QvxHyperlinkItem>(SID_HYPERLINK_SETLINK);
    if (!pLink)
        return;
    // An explicit insert mode wins. The default mode becomes a field while a text is edited and a
    // button otherwise, so at most one of the two flags is true. A mode that is none of the three
    // sets neither flag and inserts nothing.
    const bool bField = pLink->GetInsertMode() == HLINK_FIELD ||
                        (pLink->GetInsertMode() == HLINK_DEFAULT && editedText(rShell));
    const bool bButton = pLink->GetInsertMode() == HLINK_BUTTON ||
                         (pLink->GetInsertMode() == HLINK_DEFAULT && !editedText(rShell));
    if (bField)
        rShell.InsertURLField(pLink->GetURL(), pLink->GetName(), pLink->GetTargetFrame(), nullptr);
    else if (bButton)
        rShell.InsertURLButton(pLink->GetURL(), pLink->GetName(), pLink->GetTargetFrame(), nullptr);
}

// Opens the URL field at the selection of the edited text by dispatching SID_OPENDOC with the
// field's URL and target frame. Without such a field, or without a view frame to dispatch through,
// nothing happens.
void openHyperlinkAtCursor(DrawViewShell& rShell)
{
    const OutlinerView* pOLV = editedText(rShell);
    const QvxURLField* pURL = pOLV ? urlFieldAtSelection(*pOLV) : nullptr;
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pURL || !pFrame)
        return;
    const DrawDocShell* pDocShell = rShell.GetDoc() ? rShell.GetDoc()->GetDocSh() : nullptr;
    const QfxStringItem aURL(SID_FILE_NAME, pURL->GetURL());
    const QfxStringItem aTarget(SID_TARGETNAME, pURL->GetTargetFrame());
    const QfxFrameItem aFrame(SID_DOCFRAME, &pFrame->GetFrame());
    // The referer is the name of the document that holds the link, or an empty string when the
    // shell has no document shell.
    const QfxStringItem aReferer(SID_REFERER, pDocShell ? pDocShell->GetMediumName() : OUString());
    const QfxBoolItem aFlag(SID_OPEN_FLAG, false);
    const QfxBoolItem aBrowse(SID_BROWSE, true);
    pFrame->GetDispatcher()->Execute(SID_OPENDOC, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD,
                                     {&aURL, &aTarget, &aFrame, &aReferer, &aFlag, &aBrowse});
}

// Works on edited text only; with a marked button or other object and no text edit running it
// changes nothing.
void removeHyperlinkAtCursor(DrawViewShell& rShell)
{
    if (OutlinerView* pOLV = editedText(rShell))
        pOLV->GetEditView().RemoveHyperlinkAtSelection();
}

void runXMLFilterSettings()
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        // The reference stays empty when there is no component context, no service manager, or no
        // created object that supports the dialog interface. The check before execute covers all
        // three cases.
        const orv::Reference<dialogs::XExecutableDialog> xDialog(
            xContext.is() && xContext->getServiceManager().is()
                ? xContext->getServiceManager()->createInstanceWithContext(
                      u"com.tav.quor.comp.ui.XSLTFilterDialog", xContext)
                : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        if (xDialog.is())
            xDialog->execute();
    }
    catch (const orv::RuntimeException&)
    {
        // without the dialog's component there are no settings to show
        cppo::logDroppedException();
    }
}

/** The name a selected text gives a new link: its first characters, without trailing blanks. */
OUString linkNameOf(const OUString& rSelected)
{
    // The cut comes before the trimming, so a blank that ends up last because of the cut goes too.
    // For 300 selected characters, the first 255 are taken; if the last two of those are blanks,
    // nEnd falls from 255 to 253.
    OUString aName = rSelected.copy(0, std::min(rSelected.getLength(), MAX_LINK_NAME));
    sal_Int32 nEnd = aName.getLength();
    // Only the space character counts as a blank, and leading ones stay. The test for nEnd > 0
    // comes first, so an empty or all-blank selection ends with an empty name instead of reading
    // before the string.
    while (nEnd > 0 && aName[nEnd - 1] == u' ')
        --nEnd;
    return aName.copy(0, nEnd);
}

/** A string property the model has, into the member. */
void readStringProperty(const orv::Reference<beans::XPropertySet>& xModel,
                        const orv::Reference<beans::XPropertySetInfo>& xInfo, const char16_t* pName,
                        OUString& rValue)
{
    // A model without the property leaves rValue alone, so the caller's earlier value serves as
    // the default.
    if (!xInfo.is() || !xInfo->hasPropertyByName(pName))
        return;
    // The value is extracted into a local first, and a property that holds something other than a
    // string leaves rValue unchanged.
    OUString aValue;
    if (xModel->getPropertyValue(pName) >>= aValue)
        rValue = aValue;
}

/** A marked form button's label, target URL and frame; false when it is no button. */
bool readButtonLink(const QdrObject& rObj, QvxHyperlinkItem& rItem)
{
    // Only a control object that the form layer made is asked for its model; for other objects the
    // caller goes on to look for a click action.
    const auto* pControl = dynamic_cast<const QdrOrvObj*>(&rObj);
    if (!pControl || rObj.GetObjInventor() != FmFormInventor)
        return false;
    try
    {
        const orv::Reference<beans::XPropertySet> xModel = pControl->GetOrvControlModel();
        const orv::Reference<beans::XPropertySetInfo> xInfo =
            xModel.is() ? xModel->getPropertySetInfo() : orv::Reference<beans::XPropertySetInfo>();
        // ButtonType tells a button from the other form controls here: the model must have the
        // property and it must hold a value. Which type it holds does not matter, so a button that
        // opens no URL yet still reports its label.
        if (!xInfo.is() || !xInfo->hasPropertyByName(u"ButtonType") ||
            !xModel->getPropertyValue(u"ButtonType").hasValue())
            return false;
        // The three values are gathered in locals and stored in the item only after all reads are
        // through. An exception halfway thus leaves the item as it came in, and the caller can go
        // on using it after a false result.
        OUString aName = rItem.GetName();
        OUString aURL = rItem.GetURL();
        OUString aTarget = rItem.GetTargetFrame();
        readStringProperty(xModel, xInfo, u"Label", aName);
        readStringProperty(xModel, xInfo, u"TargetURL", aURL);
        readStringProperty(xModel, xInfo, u"TargetFrame", aTarget);
        rItem.SetName(aName);
        rItem.SetURL(aURL);
        rItem.SetTargetFrame(aTarget);
        return true;
    }
    catch (const orv::Exception&)
    {
        // a model that refuses its properties shows no link
        return false;
    }
}

// Builds the link item shown for the selection. Edited text is looked at first, then the first
// marked object; with neither, the item goes back without name or URL.
QvxHyperlinkItem currentHyperlink(const DrawViewShell& rShell)
{
    QvxHyperlinkItem aItem(SID_HYPERLINK_GETLINK);
    if (const OutlinerView* pOLV = editedText(rShell))
    {
        // With the selection on a link its own data is shown; otherwise the selected text is
        // offered as the name of a new link and the URL stays unset.
        if (const QvxURLField* pURL = urlFieldAtSelection(*pOLV))
        {
            aItem.SetName(pURL->GetRepresentation());
            aItem.SetURL(pURL->GetURL());
            aItem.SetTargetFrame(pURL->GetTargetFrame());
        }
        else
            aItem.SetName(linkNameOf(pOLV->GetEditView().GetSelected()));
        return aItem;
    }
    const View* pView = rShell.GetView();
    // Only the first mark counts, as in InsertURLButton, so what is shown belongs to the object
    // that a link would be written to.
    const QdrMark* pMark = pView ? pView->GetMarkedObjectList().GetMark(0) : nullptr;
    QdrObject* pObj = pMark ? pMark->GetMarkedQdrObj() : nullptr;
    if (!pObj)
        return aItem;
    // Set before the object's kind is known, because a link for any marked object goes through
    // InsertURLButton: it either retargets a form button or becomes the object's click action.
    aItem.SetInsertMode(HLINK_BUTTON);
    if (readButtonLink(*pObj, aItem))
        return aItem;
    // An object that is no form button shows a URL only if a click on it opens a document. For
    // other click actions the bookmark is not passed on as a link.
    if (const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
        pInfo && pInfo->meClickAction == sal_Int32(presentation::ClickAction_DOCUMENT))
        aItem.SetURL(pInfo->maBookmark);
    return aItem;
}
} // namespace

// Runs the hyperlink dialog for a frame, with the caller supplying the state it starts from. A
// missing frame, factory or dialog means that nothing is shown.
void DrawViewShell::RunHyperlinkDialog(QfxViewFrame* pFrame,
                                       const std::function<void(QfxItemSet&)>& rFillState)
{
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pFrame || !pFactory)
        return;
    // The set spans the range from the get slot to the set slot, so GetHyperlinkState finds both
    // known and fills or disables them. It must be filled before the dialog is created from it.
    QfxItemSet aSet(pFrame->GetDispatcher()->GetPool(), SID_HYPERLINK_GETLINK,
                    SID_HYPERLINK_SETLINK);
    rFillState(aSet);
    const std::unique_ptr<VclAbstractDialog> pDlg(pFactory->CreateHyperlinkDialog(
        &pFrame->GetWindow(), &pFrame->GetBindings(), SID_HYPERLINK_DIALOG, aSet));
    if (pDlg)
        pDlg->Execute();
}

// These are the slots that have a case in ExecuteHyperlinkCommand; a new command has to be added
// in both places.
bool DrawViewShell::IsHyperlinkCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_HYPERLINK_DIALOG || nSlot == SID_INSERT_HYPERLINK ||
           nSlot == SID_EDIT_HYPERLINK || nSlot == SID_HYPERLINK_DIALOG_QD ||
           nSlot == SID_HYPERLINK_SETLINK || nSlot == SID_OPEN_HYPERLINK ||
           nSlot == SID_REMOVE_HYPERLINK || nSlot == SID_OPEN_XML_FILTERSETTINGS;
}

// Opening and removing a link end the request with Done and return early. The other commands, and
// unknown slots, reach the common end, which calls Ignore. ActivateOldFunction runs on each path,
// after the command's work.
void DrawViewShell::ExecuteHyperlinkCommand(QfxRequest& rReq)
{
    switch (rReq.GetSlot())
    {
    case SID_HYPERLINK_DIALOG:
    case SID_INSERT_HYPERLINK:
    case SID_EDIT_HYPERLINK:
    case SID_HYPERLINK_DIALOG_QD:
        runHyperlinkDialog(*this);
        break;
    case SID_HYPERLINK_SETLINK:
        // Without arguments there is no link to insert, so the request only passes through to the
        // common end.
        if (rReq.GetArgs())
            setHyperlink(*this, rReq);
        break;
    case SID_OPEN_HYPERLINK:
        openHyperlinkAtCursor(*this);
        ActivateOldFunction();
        rReq.Done();
        return;
    case SID_REMOVE_HYPERLINK:
        removeHyperlinkAtCursor(*this);
        ActivateOldFunction();
        rReq.Done();
        return;
    case SID_OPEN_XML_FILTERSETTINGS:
        runXMLFilterSettings();
        break;
    default:
        break;
    }
    ActivateOldFunction();
    rReq.Ignore();
}

// True when exactly one object is marked and it is either a text being edited with a link
// selected, or a form control that can hold a target URL.
bool DrawViewShell::IsCursorOnHyperlink() const
{
    const View* pView = GetView();
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return false;
    if (pView->IsTextEdit())
    {
        const OutlinerView* pOLV = pView->GetTextEditOutlinerView();
        if (!pOLV)
            return false;
        const ESelection aSel = pOLV->GetSelection();
        // A field takes up one position in the text, so the selection must be one position wide.
        // From 4 to 5 and from 5 to 4 both give 1 and pass, while a bare cursor at 4 gives 0 and
        // fails before the field is looked up.
        return std::abs(int(aSel.nEndPos) - int(aSel.nStartPos)) == 1 &&
               urlFieldAtSelection(*pOLV) != nullptr;
    }
    const QdrObject* pObj = pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    const auto* pControl = dynamic_cast<const QdrOrvObj*>(pObj);
    if (!pControl || pObj->GetObjInventor() != FmFormInventor)
        return false;
    try
    {
        const orv::Reference<beans::XPropertySet> xModel = pControl->GetOrvControlModel();
        const orv::Reference<beans::XPropertySetInfo> xInfo =
            xModel.is() ? xModel->getPropertySetInfo() : orv::Reference<beans::XPropertySetInfo>();
        // Having the property is enough; the URL in it may be empty.
        return xInfo.is() && xInfo->hasPropertyByName(u"TargetURL");
    }
    catch (const orv::RuntimeException&)
    {
        // a model that cannot describe its properties carries no link
        return false;
    }
}

void DrawViewShell::GetHyperlinkOnCursorState(QfxItemSet& rSet) const
{
    // Off a link, there is nothing to edit, open or remove, and inserting stays available. On a
    // link it is the other way round: inserting is disabled, and editing too if the document is
    // read-only.
    if (!IsCursorOnHyperlink())
    {
        for (const sal_uInt16 nSlot :
             {SID_EDIT_HYPERLINK, SID_OPEN_HYPERLINK, SID_REMOVE_HYPERLINK})
            rSet.DisableItem(nSlot);
        return;
    }
    rSet.DisableItem(SID_INSERT_HYPERLINK);
    const QfxViewFrame* pFrame = GetViewFrame();
    const QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    if (pDocShell && pDocShell->IsReadOnly())
        rSet.DisableItem(SID_EDIT_HYPERLINK);
}

void DrawViewShell::GetHyperlinkState(QfxItemSet& rSet) const
{
    // An unknown state means that the caller's set did not ask for the slot, so it is left out. On
    // a master page setting a link is disabled, though the current link can still be shown.
    if (rSet.GetItemState(SID_HYPERLINK_SETLINK) != QFX_ITEM_UNKNOWN && GetCurrentPage() &&
        GetCurrentPage()->IsMasterPage())
        rSet.DisableItem(SID_HYPERLINK_SETLINK);
    if (rSet.GetItemState(SID_HYPERLINK_GETLINK) != QFX_ITEM_UNKNOWN)
        rSet.Put(currentHyperlink(*this));
}
} // namespace qd
