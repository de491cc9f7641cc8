// The module object's commands: new and outline presentations, and the settings of the current
// document that make sense without a view (languages, measure unit, online spelling).
#include <module/qdmod.hxx>
#include <slots/editslots.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <slideshow/slideshow.hxx>
#include <modulebase/optsitem.hxx>

#include <appframe/app.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/moduleoptions.hxx>
#include <shapekit/textitems.hxx>

namespace
{
using qd::SID_AUTOSPELL_CHECK;
using qd::SID_NEWSD;
using qd::SID_OPENDOC;
using qd::SID_OUTLINE_TO_IMPRESS;
using qd::SID_PRESENTATION;
using qfxapp::SID_NEWDOC;
using qfxapp::SID_OPENHYPERLINK;
constexpr sal_uInt16 SID_SD_AUTOPILOT = 10425;
constexpr sal_uInt16 SID_LANGUAGE_CJK = 10889;
constexpr sal_uInt16 SID_LANGUAGE_CTL = 10894;
constexpr sal_uInt16 SID_LANGUAGE = 12007;

constexpr sal_uInt16 WHICH_LANGUAGE = 4019;
constexpr sal_uInt16 WHICH_LANGUAGE_CJK = 4020;
constexpr sal_uInt16 WHICH_LANGUAGE_CTL = 4021;

sal_uInt16 languageWhich(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SID_LANGUAGE_CJK:
        return WHICH_LANGUAGE_CJK;
    case SID_LANGUAGE_CTL:
        return WHICH_LANGUAGE_CTL;
    default:
        return WHICH_LANGUAGE;
    }
}

constexpr sal_Int16 MEDIA_COMMAND_PLAY = 5;

// Registered with the application at most once per module object.
bool g_bEventListenerAdded = false;

Link applicationEventLink()
{
    return Link(nullptr, &QdModule::OnApplicationEvent);
}

/** Whether the document's slide show runs (the show its views start is the document's). */
bool showRuns(qd::DrawDocShell* pDocShell)
{
    return pDocShell && pDocShell->GetDoc() &&
           qd::SlideShow::GetRunningSlideShow(pDocShell->GetDoc()).is();
}

/** An open with no arguments but, at most, whom to tell when it ended. */
bool namesNothingToOpen(const QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    const sal_uInt16 nCount = pArgs ? pArgs->Count() : 0;
    return nCount == 0 || (nCount == 1 && rReq.GetArg<QfxLinkItem>(qfxapp::SID_DONELINK));
}

/** The application's state of its command: its item, or disabled as the application says. */
void putApplicationState(QfxItemSet& rSet, sal_uInt16 nSlot)
{
    if (rSet.GetItemState(nSlot) == QFX_ITEM_UNKNOWN)
        return;
    QfxApplication* pApp = QfxApplication::GetOrCreate();
    QfxItemSet aState(pApp->GetItemPool(), nSlot, nSlot);
    pApp->GetSlotState(nSlot, pApp->GetInterface(), &aState);
    const QfxPoolItem* pItem = nullptr;
    switch (aState.GetItemState(nSlot, false, &pItem))
    {
    case QFX_ITEM_SET:
        rSet.Put(*pItem, nSlot);
        break;
    case QFX_ITEM_DISABLED:
        rSet.DisableItem(nSlot);
        break;
    default:
        break;
    }
}

/** Only millimetre, centimetre, point, pica and inch are units of the measure unit command. */
bool isAcceptedMetric(sal_Int16 nUnit)
{
    return nUnit == 1 || nUnit == 2 || nUnit == 6 || nUnit == 7 || nUnit == 8;
}
} // namespace

// The dispatch of the module's commands; the application's own go on to the application.
void QdModule::ExecuteCommand(QfxRequest& rReq)
{
    qd::DrawDocShell* pDocShell = qd::GetCurrentDrawDocShell();
    const QfxItemSet* pArgs = rReq.GetArgs();
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_OPENDOC:
    case SID_OPENHYPERLINK:
        // An open asked for with nothing to open while the show runs (a key or a menu reaching
        // the module over the show) is refused: the show keeps the screen. Whoever waits for
        // the open to end is told all the same.
        if (namesNothingToOpen(rReq) && showRuns(pDocShell))
        {
            ErrorBox(nullptr, WB_OK,
                     rtl::OUString(u"The slide show is running. End it before opening a document."))
                .Execute();
            if (const auto* pLink = rReq.GetArg<QfxLinkItem>(qfxapp::SID_DONELINK))
                pLink->GetValue().Call(nullptr);
            break;
        }
        [[fallthrough]];
    case SID_NEWDOC:
    {
        QfxApplication* pApp = QfxApplication::GetOrCreate();
        pApp->ExecuteSlot(rReq, pApp->GetInterface());
        break;
    }
    case SID_NEWSD:
    case SID_SD_AUTOPILOT:
        if (QfxFrame* pFrame = RunNewPresentation(rReq))
            rReq.SetReturnValue(QfxFrameItem(0, pFrame));
        break;
    case SID_OUTLINE_TO_IMPRESS:
        OpenOutlineAsPresentation(rReq);
        break;
    case SID_LANGUAGE_CJK:
    case SID_LANGUAGE_CTL:
    case SID_LANGUAGE:
    {
        if (!pArgs)
            break;
        // The value comes from the first language item given, the script from the command.
        const QfxPoolItem* pItem = nullptr;
        for (sal_uInt16 nId : {SID_LANGUAGE, SID_LANGUAGE_CJK, SID_LANGUAGE_CTL})
            if (pArgs->GetItemState(nId, false, &pItem) == QFX_ITEM_SET)
                break;
            else
                pItem = nullptr;
        const auto* pLanguage = dynamic_cast<const QvxLanguageItem*>(pItem);
        if (!pLanguage || !pDocShell || !pDocShell->GetDoc())
            break;
        QdDrawDocument* pDoc = pDocShell->GetDoc();
        pDoc->SetScriptLanguage(pLanguage->GetLanguage(), languageWhich(nSlot));
        if (pDoc->GetOnlineSpell())
        {
            pDoc->StopOnlineSpelling();
            pDoc->StartOnlineSpelling(true);
        }
        rReq.Done();
        break;
    }
    case QD_SID_ATTR_METRIC:
    {
        const QfxPoolItem* pItem = nullptr;
        if (!pArgs || pArgs->GetItemState(QD_SID_ATTR_METRIC, true, &pItem) != QFX_ITEM_SET)
            break;
        const auto* pUnit = dynamic_cast<const QfxUInt16Item*>(pItem);
        if (!pUnit || !isAcceptedMetric(sal_Int16(pUnit->GetValue())) || !pDocShell)
            break;
        PutItem(*pUnit);
        if (QdOptions* pOptions = GetOptionsOfDocType(pDocShell->GetDocumentType()))
            pOptions->SetMetric(pUnit->GetValue());
        // The document in use shows its lengths in the new unit too (rulers, dialogs).
        if (QdDrawDocument* pDoc = pDocShell->GetDoc())
            pDoc->SetUIUnit(pUnit->GetValue());
        rReq.Done();
        break;
    }
    case SID_AUTOSPELL_CHECK:
    {
        const QfxPoolItem* pItem = nullptr;
        if (pArgs && pArgs->GetItemState(SID_AUTOSPELL_CHECK, false, &pItem) == QFX_ITEM_SET &&
            pDocShell && pDocShell->GetDoc())
            if (const auto* pOn = dynamic_cast<const QfxBoolItem*>(pItem))
            {
                pDocShell->GetDoc()->EnableOnlineSpelling(pOn->GetValue());
                rReq.Done();
            }
        break;
    }
    default:
        break;
    }
}

void QdModule::GetCommandState(QfxItemSet& rSet)
{
    qd::DrawDocShell* pDocShell = qd::GetCurrentDrawDocShell();
    qd::ViewShell* pViewShell = pDocShell ? qd::GetActiveViewShell(*pDocShell) : nullptr;
    QdDrawDocument* pDoc = pDocShell ? pDocShell->GetDoc() : nullptr;

    if (pViewShell && pViewShell->GetShellType() == qd::ViewShell::ST_SLIDE_SORTER)
        rSet.DisableItem(SID_AUTOSPELL_CHECK);

    if (rSet.GetItemState(SID_SD_AUTOPILOT) != QFX_ITEM_UNKNOWN &&
        (!QvtModuleOptions().IsBrevant() || showRuns(pDocShell)))
        rSet.DisableItem(SID_SD_AUTOPILOT);

    for (sal_uInt16 nSlot : {SID_OPENDOC, SID_OPENHYPERLINK})
        putApplicationState(rSet, nSlot);

    if (rSet.GetItemState(QD_SID_ATTR_METRIC) == QFX_ITEM_DEFAULT && pDocShell)
        if (QdOptions* pOptions = GetOptionsOfDocType(pDocShell->GetDocumentType()))
            rSet.Put(QfxUInt16Item(QD_SID_ATTR_METRIC, pOptions->GetMetric()));

    if (pDoc)
    {
        if (rSet.GetItemState(SID_AUTOSPELL_CHECK) == QFX_ITEM_DEFAULT)
            rSet.Put(QfxBoolItem(SID_AUTOSPELL_CHECK, pDoc->GetOnlineSpell()));
        const struct
        {
            sal_uInt16 nSlot;
            sal_uInt16 nWhich;
        } aLanguages[] = {{SID_LANGUAGE, WHICH_LANGUAGE},
                          {SID_LANGUAGE_CJK, WHICH_LANGUAGE_CJK},
                          {SID_LANGUAGE_CTL, WHICH_LANGUAGE_CTL}};
        for (const auto& r : aLanguages)
            if (rSet.GetItemState(r.nSlot) == QFX_ITEM_DEFAULT)
                rSet.Put(QvxLanguageItem(pDoc->GetScriptLanguage(r.nWhich), r.nSlot));
    }

    if (!g_bEventListenerAdded && pViewShell &&
        pDocShell->GetDocumentType() == DOCUMENT_TYPE_IMPRESS)
    {
        Application::AddEventListener(applicationEventLink());
        g_bEventListenerAdded = true;
    }
}

long QdModule::OnApplicationEvent(void*, void* pEvent)
{
    const auto* pWindowEvent = static_cast<const VclWindowEvent*>(pEvent);
    if (!pWindowEvent || pWindowEvent->GetId() != VCLEVENT_WINDOW_COMMAND)
        return 0;
    const auto* pCommand = static_cast<const CommandEvent*>(pWindowEvent->GetData());
    if (!pCommand || pCommand->GetCommand() != COMMAND_MEDIA || !pCommand->GetData() ||
        *static_cast<const sal_Int16*>(pCommand->GetData()) != MEDIA_COMMAND_PLAY)
        return 0;
    qd::DrawDocShell* pDocShell = qd::GetCurrentDrawDocShell();
    if (!pDocShell || pDocShell->GetDocumentType() != DOCUMENT_TYPE_IMPRESS)
        return 0;
    if (qd::ViewShell* pViewShell = qd::GetActiveViewShell(*pDocShell))
        if (QfxViewFrame* pFrame = pViewShell->GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_PRESENTATION, QFX_CALLMODE_SLOT);
    return 0;
}

void QdModule::RemoveApplicationEventListener()
{
    // Removed whatever is current when the module ends, and may be added again by the next.
    Application::RemoveEventListener(applicationEventLink());
    g_bEventListenerAdded = false;
}
