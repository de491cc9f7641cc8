// The formula view shell: its command table, the commands, and the framework's calls.
#include <view.hxx>

#include <uitools/accelerator.hxx>
#include <appframe/commonslots.hxx>

#include <accformula.hxx>
#include <cfgitem.hxx>
#include <docsh.hxx>
#include <editwin.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symdialogs.hxx>

#include <appframe/bindings.hxx>
#include <appframe/childwin.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/interface.hxx>
#include <appframe/docfac.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/msg.hxx>
#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <iterator>
#include <memory>

// Connects the formula view to the application framework: a slot table routes commands through two
// stubs to Execute and GetState, and a single view factory creates the shells. The view owns the
// graphic window and its controller, and looks up the document and the command window through the
// frame whenever it needs them, since either may be absent. Text typed in the command window
// reaches the document through commands, activation, deactivation and closing; the document's
// broadcasts come back through Notify, which refreshes the accessible text, the status line and
// the bindings. The frame must be there at construction, and the teardown order in the destructor
// matters because the controller refers to the window.
TYPEINIT2(QmViewShell, QfxViewShell, QfxListener);

namespace
{
constexpr sal_uInt16 SID_PRINTDOC = 5504;
constexpr sal_uInt16 SID_DELETE = 5713;
constexpr sal_uInt16 SID_SELECT = 5720;
constexpr sal_uInt16 SID_NEXTERR = 30257;
constexpr sal_uInt16 SID_PREVERR = 30258;
constexpr sal_uInt16 SID_NEXTMARK = 30259;
constexpr sal_uInt16 SID_PREVMARK = 30260;
constexpr sal_uInt16 SID_SYMBOLS_CATALOGUE = 30261;
constexpr sal_uInt16 SID_VIEW050 = 30263;
constexpr sal_uInt16 SID_VIEW100 = 30264;
constexpr sal_uInt16 SID_VIEW200 = 30265;
constexpr sal_uInt16 SID_ZOOMIN = 30266;
constexpr sal_uInt16 SID_ZOOMOUT = 30267;
constexpr sal_uInt16 SID_DRAW = 30268;
constexpr sal_uInt16 SID_ADJUST = 30269;
constexpr sal_uInt16 SID_FORMULACURSOR = 30271;
constexpr sal_uInt16 SID_INSERT_FORMULA = 30314;
constexpr sal_uInt16 SID_FITINWINDOW = 30359;
constexpr sal_uInt16 SID_INSERTTEXT = 30360;
constexpr sal_uInt16 SID_COPYOBJECT = 30373;
constexpr sal_uInt16 SID_PASTEOBJECT = 30374;
constexpr sal_uInt16 SID_PREFERENCES = 30377;

QfxItemTypeInfo aViewVoidType{nullptr, 0, nullptr};
QfxItemTypeInfo aViewStringType{nullptr, 0, nullptr};
QfxItemTypeInfo aViewBoolType{nullptr, 0, nullptr};
QfxItemTypeInfo aViewUInt16Type{nullptr, 0, nullptr};

// Runs a command of this view through the frame's dispatcher, as a recorded call.
void dispatchVoid(QfxViewFrame* pFrame, sal_uInt16 nSlot)
{
    // Without a frame there is no dispatcher, so the command is silently dropped. Callers may
    // therefore pass the result of GetViewFrame() unchecked.
    if (!pFrame)
        return;
    // The void item carries nothing but the slot number. It lives on the stack, so it is valid
    // only for the duration of this Execute call.
    const QfxVoidItem aItem(nSlot);
    pFrame->GetDispatcher()->Execute(nSlot, QFX_CALLMODE_RECORD, {&aItem});
}

void ViewExecStub(QfxShell* p, QfxRequest& r)
{
    // The cast is unchecked. It holds because the stubs are entered only in the slot table of
    // QmViewShell's own interface, so the shell handed in has to be a QmViewShell; do not reuse
    // them in another class's table.
    static_cast<QmViewShell*>(p)->Execute(r);
}
void ViewStateStub(QfxShell* p, QfxItemSet& s)
{
    static_cast<QmViewShell*>(p)->GetState(s);
}

// Argument descriptions shared by the whole slot table. A slot names its first entry and a count,
// so inserting or reordering entries here means adjusting those two numbers in the table.
QfxFormalArgument aViewArgs[] = {
    {&aViewStringType, "Name", SID_INSERT_FORMULA},
    {&aViewStringType, "Filter", SID_INSERT_FORMULA},
};

// Builds one table entry whose commands go through the two stubs. The id fills two fields, and the
// name is given bare because the macro puts the dot in front by joining string literals. With
// argCount 0 the argument pointer is still valid but describes no arguments.
#define QM_VSLOT(id, group, flags, type, name, firstArg, argCount)                                 \
    {                                                                                              \
        id, group, id, flags, 0xFFFF, 0, &ViewExecStub, &ViewStateStub, type, "." name, "." name,  \
            nullptr, nullptr, &aViewArgs[firstArg], argCount, 0, name                              \
    }
// Variant for slots without execute and state functions of this view. It serves the two child
// windows that GetStaticInterface registers under the same ids.
#define QM_VSLOT_NOHDL(id, group, flags, name)                                                     \
    {                                                                                              \
        id, group, id, flags, 0xFFFF, 0, nullptr, nullptr, &aViewVoidType, "." name, "." name,     \
            nullptr, nullptr, &aViewArgs[0], 0, 0, name                                            \
    }

// A command needs an entry here to be reachable, a case in Execute to do something, and a case in
// GetState if it can be disabled or shows a value. InsertFormula is the one entry with arguments:
// it starts at index 0 and takes 2, "Name" and "Filter".
QfxSlot aViewSlots[] = {
    QM_VSLOT(SID_PRINTDOC, 32702, 0x1e4421, &aViewBoolType, "Print", 0, 0),
    QM_VSLOT(SID_CUT, 32704, 0xe4411, &aViewVoidType, "Cut", 0, 0),
    QM_VSLOT(SID_COPY, 32704, 0x2e4411, &aViewVoidType, "Copy", 0, 0),
    QM_VSLOT(SID_PASTE, 32704, 0xec412, &aViewVoidType, "Paste", 0, 0),
    QM_VSLOT(SID_DELETE, 32704, 0xec411, &aViewVoidType, "Delete", 0, 0),
    QM_VSLOT(SID_SELECT, 32704, 0x2e4412, &aViewVoidType, "Select", 0, 0),
    QM_VSLOT(QM_SID_ATTR_ZOOM, 32703, 0x2f34a1, &aViewUInt16Type, "Zoom", 0, 0),
    QM_VSLOT(SID_NEXTERR, 32708, 0x2e4412, &aViewVoidType, "NextError", 0, 0),
    QM_VSLOT(SID_PREVERR, 32708, 0x2e4412, &aViewVoidType, "PrevError", 0, 0),
    QM_VSLOT(SID_NEXTMARK, 32708, 0x2e4412, &aViewVoidType, "NextMark", 0, 0),
    QM_VSLOT(SID_PREVMARK, 32708, 0x2e4412, &aViewVoidType, "PrevMark", 0, 0),
    QM_VSLOT(SID_SYMBOLS_CATALOGUE, 32706, 0x2e4491, &aViewVoidType, "SymbolCatalogue", 0, 0),
    QM_VSLOT(SID_VIEW050, 32703, 0x2e4411, &aViewVoidType, "View50", 0, 0),
    QM_VSLOT(SID_VIEW100, 32703, 0x2e4411, &aViewVoidType, "View100", 0, 0),
    QM_VSLOT(SID_VIEW200, 32703, 0x2e4411, &aViewVoidType, "View200", 0, 0),
    QM_VSLOT(SID_ZOOMIN, 32703, 0x2e4411, &aViewVoidType, "ZoomIn", 0, 0),
    QM_VSLOT(SID_ZOOMOUT, 32703, 0x2e4411, &aViewVoidType, "ZoomOut", 0, 0),
    QM_VSLOT(SID_DRAW, 32703, 0x2e4412, &aViewVoidType, "Draw", 0, 0),
    QM_VSLOT(SID_ADJUST, 32703, 0x2e4412, &aViewVoidType, "Adjust", 0, 0),
    QM_VSLOT(QM_SID_TOOLBOX, 32703, 0xe3412, &aViewBoolType, "ToolBox", 0, 0),
    QM_VSLOT(SID_FORMULACURSOR, 32707, 0x2ec41d, &aViewVoidType, "FormelCursor", 0, 0),
    QM_VSLOT(SID_INSERT_FORMULA, 32709, 0xe44a1, &aViewVoidType, "InsertFormula", 0, 2),
    QM_VSLOT(SID_FITINWINDOW, 32703, 0x2e4411, &aViewVoidType, "FitInWindow", 0, 0),
    QM_VSLOT(SID_INSERTTEXT, 32709, 0x2e4421, &aViewVoidType, "InsertConfigName", 0, 0),
    QM_VSLOT(QM_SID_INSERTCOMMAND, 32709, 0x2e4421, &aViewVoidType, "InsertCommand", 0, 0),
    QM_VSLOT(QM_SID_TEXTSTATUS, 32703, 0x213411, &aViewStringType, "TextStatus", 0, 0),
    QM_VSLOT(SID_COPYOBJECT, 32704, 0x4411, &aViewVoidType, "CopyObject", 0, 0),
    QM_VSLOT(SID_PASTEOBJECT, 32704, 0x204411, &aViewVoidType, "PasteObject", 0, 0),
    QM_VSLOT(SID_PREFERENCES, 32707, 0x204411, &aViewVoidType, "SetPaperSize", 0, 0),
    QM_VSLOT_NOHDL(QM_SID_CMDBOXWINDOW, 32703, 0x4411, "CommandWindow"),
    QM_VSLOT_NOHDL(QM_SID_TOOLBOXWINDOW, 32703, 0x4411, "ToolBowWindow"),
};
#undef QM_VSLOT
#undef QM_VSLOT_NOHDL

// The zoom a zoom command sets from the current one; -1 for those that depend on the window.
long zoomAfter(sal_uInt16 nSlot, long nZoom)
{
    // GetState compares the result with the current zoom to find commands that would change
    // nothing. At 100, View100 yields 100 and is a no-op, while View50 yields 50 and is not.
    switch (nSlot)
    {
    case SID_VIEW050:
        return 50;
    case SID_VIEW100:
        return 100;
    case SID_VIEW200:
        return 200;
    case SID_ZOOMIN:
        // Limiting the step makes the result equal the current zoom once the largest is reached,
        // which is how GetState recognises that Zoom In has nothing left to do. Zoom Out works the
        // same way at the smallest.
        return std::min<long>(nZoom + 25, QmGraphicWindow::MAX_ZOOM);
    case SID_ZOOMOUT:
        return std::max<long>(nZoom - 25, QmGraphicWindow::MIN_ZOOM);
    default:
        // No real percentage is negative, so the comparison in GetState never disables a
        // window-dependent command on account of its zoom.
        return -1;
    }
}

QmConfig* config()
{
    // Null when the module does not exist; callers then fall back to a default or skip the
    // setting.
    QmModule* pMod = QmModule::Get();
    return pMod ? &pMod->Configuration() : nullptr;
}
} // namespace

QfxInterface* QmViewShell::GetStaticInterface()
{
    // The lambda runs once, on the first call, so the object bar and the child windows are
    // registered a single time however often the interface is asked for. The interface itself is
    // static too, which keeps the returned pointer valid until the process ends.
    static QfxInterface* pInterface = []
    {
        static QfxInterface aInterface("QmViewShell", 0u, 342, nullptr, aViewSlots,
                                       sal_uInt16(std::size(aViewSlots)));
        aInterface.RegisterObjectBar(0xB002, ResId(20050, nullptr), rtl::OUString());
        aInterface.RegisterChildWindow(QM_SID_TOOLBOXWINDOW);
        aInterface.RegisterChildWindow(QM_SID_CMDBOXWINDOW);
        return &aInterface;
    }();
    return pInterface;
}

QmViewShell* CreateFormulaView(QfxViewFrame* pFrame, QfxViewShell*)
{
    // The document's shell goes onto the dispatcher's stack before the view is constructed, so it
    // lies below anything pushed later. The previous view shell is not used.
    if (QfxObjectShell* pDoc = pFrame->GetObjectShell())
        pFrame->GetDispatcher()->Push(*pDoc);
    return new QmViewShell(pFrame);
}

namespace
{
constexpr sal_uInt16 QM_RID_VIEW = 20502;
std::unique_ptr<QfxViewFactory>& factorySlot()
{
    static std::unique_ptr<QfxViewFactory> s_pFactory; // lives as long as the process
    return s_pFactory;
}

QfxViewShell* createFormulaViewShell(QfxViewFrame* pFrame, QfxViewShell* pOldShell)
{
    return CreateFormulaView(pFrame, pOldShell);
}

void initFormulaViewFactory()
{
    // Reads the factory back through Factory(), so it does nothing while the slot is still empty.
    // RegisterFactory therefore fills the slot before it calls InitFactory.
    if (QfxViewFactory* pFactory = QmViewShell::Factory())
        FormulaDocumentFactory().RegisterViewFactory(*pFactory);
}
} // namespace

void QmViewShell::RegisterFactory(sal_uInt16 nViewNo)
{
    std::unique_ptr<QfxViewFactory>& rpFactory = factorySlot();
    // The factory is made on the first call only. A later call with a different view number keeps
    // the first number and merely runs InitFactory again.
    if (!rpFactory)
        rpFactory = std::make_unique<QfxViewFactory>(&createFormulaViewShell,
                                                     &initFormulaViewFactory, nViewNo, QM_RID_VIEW);
    rpFactory->InitFactory();
}

QfxViewFactory* QmViewShell::Factory()
{
    return factorySlot().get();
}

QmViewShell::QmViewShell(QfxViewFrame* pFrame) : QfxViewShell(pFrame, 0x35)
{
    // The window has to come first: the controller is built on a reference to it. The frame is
    // dereferenced from here on without a test, so it must not be null.
    mpGraphicWindow = std::make_unique<QmGraphicWindow>(*this);
    mpGraphicController = std::make_unique<QmGraphicController>(*mpGraphicWindow, QM_SID_GRAPHIC,
                                                                pFrame->GetBindings());
    SetStatusLine(rtl::OUString());
    pFrame->SetAcceleratorTable(&qvt::AcceleratorTable::ForModule("qmath"));
    SetWindow(mpGraphicWindow.get());
    SetName(rtl::OUString(u"QmView"));
    if (QmDocShell* pDoc = GetDoc())
    {
        // The view shares the document's undo manager, so undo covers the same steps whichever of
        // the two is asked. Remembering the present text lets Notify tell a real text change from
        // any other broadcast; otherwise the first hint for a non-empty formula would look like an
        // edit.
        SetUndoManager(pDoc->GetUndoManager());
        StartListening(*pDoc);
        maShownText = pDoc->GetFormulaText();
    }
    SetHelpId(342);
}

QmViewShell::~QmViewShell()
{
    // Sources of callbacks are cut off first, so that neither the clipboard nor the document can
    // call into a view that is already partly taken down. The command window may outlive the view,
    // which is why it is told to let go of it.
    SetClipboardListening(false);
    EndListeningAll();
    if (QmEditWindow* pEdit = GetEditWindow())
        pEdit->ReleaseEditView(this);
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // The shell has to leave the dispatcher while it is still a complete object. Flush carries
        // out the pending stack change at once instead of leaving it for a time when the view is
        // gone.
        pFrame->GetDispatcher()->Pop(*this);
        pFrame->GetDispatcher()->Flush();
    }
    // Reverse of the construction order: the controller refers to the window and goes before it,
    // and the base class is made to forget the window pointer before the window is destroyed.
    mpGraphicController.reset();
    SetWindow(nullptr);
    mpGraphicWindow.reset();
}

QmDocShell* QmViewShell::GetDoc() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    // Null without a frame, without a document, or when the frame shows some other kind of
    // document; callers have to test the result.
    return pFrame ? dynamic_cast<QmDocShell*>(pFrame->GetObjectShell()) : nullptr;
}

QmEditWindow* QmViewShell::GetEditWindow() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame)
        return nullptr;
    // Looked up afresh on every call because the command window can be opened and closed during
    // the view's life. Do not keep the pointer beyond the current operation.
    auto* pWrapper = dynamic_cast<QmCmdBoxWrapper*>(pFrame->GetChildWindow(QM_SID_CMDBOXWINDOW));
    return pWrapper ? &pWrapper->GetCmdBox().GetEditWindow() : nullptr;
}

void QmViewShell::SetStatusLine(const rtl::OUString& rText)
{
    // The text is only stored here. Invalidating the slot makes the bindings ask for its state
    // again, and GetState then answers with maStatusLine.
    maStatusLine = rText;
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(QM_SID_TEXTSTATUS);
}

void QmViewShell::PresentError(const QmErrorDesc* pErr)
{
    QmDocShell* pDoc = GetDoc();
    // Null stands for "the first error", if there is one. With a sound formula the method returns
    // without touching the status line, so a caller that wants an old message gone has to clear it
    // beforehand, as the Draw command does.
    if (!pErr && pDoc)
        pErr = pDoc->GetParser().ErrorAt(0);
    if (!pErr)
        return;
    SetStatusLine(pErr->text);
    if (QmEditWindow* pEdit = GetEditWindow())
        if (pErr->node)
            pEdit->ShowErrorPosition(
                Point(pErr->node->GetToken().column, pErr->node->GetToken().row));
}

void QmViewShell::GoToNextError()
{
    if (QmDocShell* pDoc = GetDoc())
        if (const QmErrorDesc* pErr = pDoc->GetParser().StepToNextError())
            PresentError(pErr);
}

void QmViewShell::GoToPreviousError()
{
    if (QmDocShell* pDoc = GetDoc())
        if (const QmErrorDesc* pErr = pDoc->GetParser().StepToPreviousError())
            PresentError(pErr);
}

void QmViewShell::Notify(QfxBroadcaster&, const QfxHint&)
{
    // Every change of the document may change the formula shown.
    QmDocShell* pDoc = GetDoc();
    // Hints that leave the text alone skip this block but still refresh the bindings below, since
    // the look of the formula may have changed without its text.
    if (pDoc && pDoc->GetFormulaText() != maShownText)
    {
        // The old text is kept for the comparison with the new one: accessibility clients are told
        // the deleted and the inserted part, and only if an accessible object exists and
        // TextChange finds a difference.
        const rtl::OUString aOld = maShownText;
        maShownText = pDoc->GetFormulaText();
        rtl::OUString aDeleted;
        rtl::OUString aInserted;
        if (QmGraphicAccessible* pAcc = mpGraphicWindow->GetAccessibleObject())
            if (qmacc::TextChange(aOld, maShownText, aDeleted, aInserted))
                pAcc->NotifyAccessibleEvent(qmacc::EVENT_TEXT_CHANGED,
                                            com::tav::quor::orv::makeAny(aDeleted),
                                            com::tav::quor::orv::makeAny(aInserted));
        // The formula marks where an error is; the status line says what it is, and is
        // cleared once the text is sound again.
        const QmFormulaParser& rParser = pDoc->GetParser();
        SetStatusLine(rParser.ErrorCount() > 0 ? rParser.ErrorAt(0)->text : rtl::OUString());
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->GetBindings().Invalidate(QM_SID_GRAPHIC);
        pFrame->GetBindings().Invalidate(QM_SID_TEXT);
    }
}

void QmViewShell::Activate(bool bMDI)
{
    QfxViewShell::Activate(bMDI);
    // The formula is edited in the command window, docked below it from the start.
    if (QfxViewFrame* pFrame = GetViewFrame(); pFrame &&
                                               pFrame->KnowsChildWindow(QM_SID_CMDBOXWINDOW) &&
                                               !pFrame->GetChildWindow(QM_SID_CMDBOXWINDOW))
        pFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, true, false);
    // The formula's window is made hidden and shown with the view.
    mpGraphicWindow->Show();
    // Asked for after the command window was opened above, so that a window created in this very
    // activation is already found.
    if (QmEditWindow* pEdit = GetEditWindow())
    {
        if (QmDocShell* pDoc = GetDoc())
            pDoc->SetFormulaText(pEdit->GetText());
        if (bMDI)
            pEdit->GrabFocus();
    }
}

sal_uInt16 QmViewShell::PrepareClose(bool bUI, bool bForBrowsing)
{
    // Text still waiting in the command window goes to the document before the base class decides
    // about closing, so that the decision rests on the latest formula.
    if (QmEditWindow* pEdit = GetEditWindow())
        pEdit->PushTextToDocument();
    return QfxViewShell::PrepareClose(bUI, bForBrowsing);
}

void QmViewShell::Deactivate(bool bMDI)
{
    // Hands over pending text while the view is still active, so that the document is up to date
    // for whatever is activated next.
    if (QmEditWindow* pEdit = GetEditWindow())
        pEdit->PushTextToDocument();
    QfxViewShell::Deactivate(bMDI);
}

Size QmViewShell::GetOptimalSizePixel()
{
    QmDocShell* pDoc = GetDoc();
    return pDoc ? mpGraphicWindow->LogicToPixel(pDoc->GetFormulaSize()) : Size();
}

void QmViewShell::ResizeWithZoom(const Point& rOfs, const Size& rSize)
{
    QmDocShell* pDoc = GetDoc();
    if (pDoc)
    {
        const Size aVis = pDoc->GetVisArea().GetSize();
        // An empty visible area would put a zero in the denominator of the scale, so the scale is
        // then left as it is and only the window is resized.
        if (aVis.Width() > 0 && aVis.Height() > 0)
        {
            const Size aLogic = mpGraphicWindow->PixelToLogic(rSize, MapMode(MAP_100TH_MM));
            // The scale is the new size over the visible area, each direction on its own: 8000 by
            // 3000 against 4000 by 2000 gives 2 and 3/2. The base class is called directly, so the
            // graphic window's own zoom percentage is not changed as it would be by this class's
            // SetZoomFactor.
            QfxViewShell::SetZoomFactor(Fraction(aLogic.Width(), aVis.Width()),
                                        Fraction(aLogic.Height(), aVis.Height()));
        }
    }
    mpGraphicWindow->SetPosSizePixel(rOfs, rSize);
    mpGraphicWindow->UpdateTotalSize();
}

void QmViewShell::ResizeWithoutZoom(const Point& rOfs, const Size& rSize)
{
    // The command window keeps its height (at most half the frame's) along the bottom; the
    // formula takes the rest.
    Size aGraphic = rSize;
    QfxViewFrame* pFrame = GetViewFrame();
    if (QfxChildWindow* pChild = pFrame ? pFrame->GetChildWindow(QM_SID_CMDBOXWINDOW) : nullptr)
        if (::Window* pCmdBox = pChild->GetWindow())
        {
            // With 600 pixels in all, a command window 400 high is cut to 300 and starts 300 below
            // the offset, leaving 300 for the formula; one 120 high keeps its height, starts at
            // 480 and leaves 480.
            const long nHeight = std::min(pCmdBox->GetSizePixel().Height(), rSize.Height() / 2);
            pCmdBox->SetPosSizePixel(Point(rOfs.X(), rOfs.Y() + rSize.Height() - nHeight),
                                     Size(rSize.Width(), nHeight));
            aGraphic.setHeight(rSize.Height() - nHeight);
        }
    mpGraphicWindow->SetPosSizePixel(rOfs, aGraphic);
    // An embedded document opened read-only is fitted to its window on each such resize. This must
    // follow the positioning, because the fit depends on the new window size.
    if (QmDocShell* pDoc = GetDoc(); pDoc && pDoc->IsEmbedded() && pDoc->IsLoadReadonly())
        mpGraphicWindow->FitZoomToWindow();
    mpGraphicWindow->Update();
}

void QmViewShell::SetZoomFactor(const Fraction& rX, const Fraction& rY)
{
    // The smaller scale decides, so that the formula fits in both directions: 3/4 and 1/2 give 50
    // percent. A fraction without a positive denominator is not a usable number and is passed on
    // as 0. The base class still receives both scales unchanged.
    const Fraction& rMin = rX < rY ? rX : rY;
    const long nZoom = rMin.GetDenominator() > 0 ? long(rMin * Fraction(100, 1)) : 0;
    mpGraphicWindow->SetZoomPercent(nZoom);
    QfxViewShell::SetZoomFactor(rX, rY);
}

void QmViewShell::AdjustPosSizePixel(const Point& rOfs, const Size& rSize)
{
    mpGraphicWindow->SetPosSizePixel(rOfs, rSize);
}

void QmViewShell::QueryObjAreaPixel(Rectangle& rRect) const
{
    // Only the size is replaced; the position the caller put into the rectangle stays.
    rRect.SetSize(mpGraphicWindow->GetSizePixel());
}

QfxPrinter* QmViewShell::GetPrinter(bool bCreate)
{
    QmDocShell* pDoc = GetDoc();
    if (!pDoc)
        return nullptr;
    // The condition covers the whole "or": a printer is returned if the caller insists on one or
    // the document already has its own. A caller that merely asks does not cause one to be set up.
    return bCreate || pDoc->HasOwnPrinter() ? pDoc->GetFormattingPrinter() : nullptr;
}

sal_uInt16 QmViewShell::SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags)
{
    QmDocShell* pDoc = GetDoc();
    if (!pDoc || !pNewPrinter)
        return 0;
    // The options are read while the caller's printer is still untouched, before its ownership may
    // move to the document.
    if (nDiffFlags & 4)
        if (QmConfig* pConfig = config())
            pConfig->ApplyOptionItems(pNewPrinter->GetOptions());
    // With this bit set the document takes ownership and the caller must not delete the printer.
    // Without it the printer stays the caller's, even though its options may have been applied.
    if (nDiffFlags & 1)
        pDoc->AdoptPrinter(std::unique_ptr<QfxPrinter>(pNewPrinter));
    return 0;
}

void QmViewShell::GetState(QfxItemSet& rSet)
{
    QmEditWindow* pEdit = GetEditWindow();
    QmDocShell* pDoc = GetDoc();
    QfxViewFrame* pFrame = GetViewFrame();
    const bool bInPlace = pFrame && pFrame->GetFrame().IsInPlace();
    QfxWhichIter aIter(rSet);
    // Only the slots present in the set are visited, and 0 ends the iteration. A slot without a
    // case below is left as it came, that is, enabled.
    for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
    {
        switch (n)
        {
        case SID_CUT:
        case SID_COPY:
        case SID_DELETE:
            if (!pEdit || !pEdit->HasTextSelection())
                rSet.DisableItem(n);
            break;
        case SID_PASTE:
            // The clipboard is read here only while no listener is attached. After that the stored
            // flag answers, which spares a clipboard access at every state update.
            if (!mxClipboardListener.is() && pEdit)
            {
                SetClipboardListening(true);
                mbPasteAvailable =
                    IsPasteable(TransferableDataHelper::CreateFromSystemClipboard(pEdit));
            }
            if (!pEdit || !mbPasteAvailable)
                rSet.DisableItem(n);
            break;
        case SID_SELECT:
            if (!pEdit || pEdit->IsTextEmpty())
                rSet.DisableItem(n);
            break;
        case SID_DRAW:
            // Update has something to do only while the command text is not the formula's.
            if (!pEdit || !pDoc || pEdit->GetText() == pDoc->GetFormulaText())
                rSet.DisableItem(n);
            break;
        case SID_NEXTERR:
        case SID_PREVERR:
            // Only a formula with errors has one to go to.
            if (!pEdit || !pDoc || pDoc->GetParser().ErrorCount() == 0)
                rSet.DisableItem(n);
            break;
        case SID_NEXTMARK:
        case SID_PREVMARK:
            if (!pEdit || !QmEditWindow::HasPlaceholder(pEdit->GetText()))
                rSet.DisableItem(n);
            break;
        case QM_SID_ATTR_ZOOM:
            // Puts the current percentage and then falls through for the in-place test, because an
            // object edited in place must not have its zoom changed. The disabling comes after the
            // Put and so has the last word.
            rSet.Put(QvxZoomItem(QVX_ZOOM_PERCENT, mpGraphicWindow->ZoomPercent(), n));
            [[fallthrough]];
        case SID_VIEW050:
        case SID_VIEW100:
        case SID_VIEW200:
        case SID_ZOOMIN:
        case SID_ZOOMOUT:
        case SID_ADJUST:
        case SID_FITINWINDOW:
            // A zoom command that would leave the zoom as it is (100 % at 100 %, Zoom In at
            // the largest) has nothing to do.
            if (bInPlace ||
                zoomAfter(n, mpGraphicWindow->ZoomPercent()) == mpGraphicWindow->ZoomPercent())
                rSet.DisableItem(n);
            break;
        case QM_SID_TOOLBOX:
        {
            QfxChildWindow* pChild =
                pFrame ? pFrame->GetChildWindow(QM_SID_TOOLBOXWINDOW) : nullptr;
            // The button shows as pressed only if the window exists and is visible; a hidden tool
            // box counts as off.
            rSet.Put(
                QfxBoolItem(n, pChild && pChild->GetWindow() && pChild->GetWindow()->IsVisible()));
            break;
        }
        case SID_FORMULACURSOR:
        {
            QmMathConfig* pConfig = config();
            rSet.Put(QfxBoolItem(n, pConfig ? pConfig->GetFormulaCursor() : true));
            break;
        }
        case QM_SID_TEXTSTATUS:
            rSet.Put(QfxStringItem(n, maStatusLine));
            break;
        default:
            break;
        }
    }
}

void QmViewShell::Execute(QfxRequest& rReq)
{
    QmEditWindow* pEdit = GetEditWindow();
    QmDocShell* pDoc = GetDoc();
    QfxViewFrame* pFrame = GetViewFrame();
    switch (rReq.GetSlot())
    {
    case SID_CUT:
        if (pEdit)
            pEdit->Cut();
        break;
    case SID_COPY:
        if (pEdit)
        {
            // Copying the complete text means the formula as an object, so it is sent on as a
            // command of its own through the dispatcher. A partial selection is copied as plain
            // text.
            if (pEdit->IsWholeTextSelected())
                dispatchVoid(pFrame, SID_COPYOBJECT);
            else
                pEdit->Copy();
        }
        break;
    case SID_PASTE:
        // The command window takes the paste only if the clipboard has a format it can insert;
        // otherwise, or with no command window open, the content is pasted as an object.
        if (pEdit && TransferableDataHelper::CreateFromSystemClipboard(pEdit).HasFormat(1))
            pEdit->Paste();
        else
            dispatchVoid(pFrame, SID_PASTEOBJECT);
        break;
    case SID_COPYOBJECT:
        CopyObject();
        break;
    case SID_PASTEOBJECT:
        PasteObject();
        break;
    case SID_DELETE:
        if (pEdit)
            pEdit->DeleteText();
        break;
    case SID_SELECT:
        if (pEdit)
            pEdit->SelectWholeText();
        break;
    case QM_SID_ATTR_ZOOM:
        if (pFrame && pFrame->GetFrame().IsInPlace())
            break;
        // A zoom given with the request is applied directly. Without one the dialog asks, which
        // needs both the document's item pool and the frame's window.
        if (const QfxUInt16Item* pItem = rReq.GetArg<QfxUInt16Item>(QM_SID_ATTR_ZOOM))
            ApplyZoom(*pItem);
        else if (pDoc && pFrame)
            RunZoomDialog();
        break;
    case SID_NEXTERR:
        GoToNextError();
        // The focus goes to the command window even if there was no further error, so that the
        // person can go on typing there.
        if (pEdit)
            pEdit->GrabFocus();
        break;
    case SID_PREVERR:
        GoToPreviousError();
        if (pEdit)
            pEdit->GrabFocus();
        break;
    case SID_NEXTMARK:
    case SID_PREVMARK:
        if (pEdit)
        {
            if (rReq.GetSlot() == SID_NEXTMARK)
                pEdit->SelectNextPlaceholder();
            else
                pEdit->SelectPreviousPlaceholder();
            pEdit->GrabFocus();
        }
        break;
    case SID_VIEW050:
        mpGraphicWindow->SetZoomPercent(50);
        break;
    case SID_VIEW100:
        mpGraphicWindow->SetZoomPercent(100);
        break;
    case SID_VIEW200:
        mpGraphicWindow->SetZoomPercent(200);
        break;
    case SID_ZOOMIN:
        // The step is not limited at this point; the window receives the plain sum, for example
        // 125 from 100.
        mpGraphicWindow->SetZoomPercent(long(mpGraphicWindow->ZoomPercent()) + 25);
        break;
    case SID_ZOOMOUT:
        mpGraphicWindow->SetZoomPercent(long(mpGraphicWindow->ZoomPercent()) - 25);
        break;
    case SID_DRAW:
        if (pEdit && pDoc)
        {
            // The order matters: the new text is set first so that the parser's errors belong to
            // it, then the old message is cleared, and PresentError(nullptr) writes the first
            // error if there is one. A sound formula thus ends with an empty status line.
            pDoc->ChangeFormulaText(pEdit->GetText());
            SetStatusLine(rtl::OUString());
            PresentError(nullptr);
            pDoc->RefreshLayout();
        }
        break;
    case SID_ADJUST:
    case SID_FITINWINDOW:
        mpGraphicWindow->FitZoomToWindow();
        break;
    case QM_SID_TOOLBOX:
        if (pFrame)
            pFrame->ToggleChildWindow(QM_SID_TOOLBOXWINDOW);
        break;
    case SID_FORMULACURSOR:
    {
        QmMathConfig* pConfig = config();
        const QfxBoolItem* pArg = rReq.GetArg<QfxBoolItem>(SID_FORMULACURSOR);
        const bool bOld = pConfig ? pConfig->GetFormulaCursor() : true;
        // An explicit argument sets the state and a call without one toggles it. Without a
        // configuration the old state counts as on, so a toggle switches the frame off and nothing
        // is stored.
        const bool bNew = pArg ? pArg->GetValue() : !bOld;
        if (pConfig)
            pConfig->SetFormulaCursor(bNew);
        mpGraphicWindow->ShowCursorFrame(bNew);
        break;
    }
    case SID_INSERTTEXT:
        if (pEdit)
            if (const QfxStringItem* pItem = rReq.GetArg<QfxStringItem>(SID_INSERTTEXT))
                pEdit->InsertTextAtSelection(pItem->GetValue());
        break;
    case QM_SID_INSERTCOMMAND:
        // Without a command text (the Tools menu) the person picks one from the command
        // window's menu of building blocks, opened at its top left.
        if (pEdit)
        {
            if (const QfxUInt16Item* pItem = rReq.GetArg<QfxUInt16Item>(QM_SID_INSERTCOMMAND))
                pEdit->InsertCommandText(pItem->GetValue());
            else
                pEdit->ShowCommandMenu(Point(0, 0));
        }
        break;
    case SID_PRINTDOC:
        ExecutePrintRequest(rReq);
        // Leaves without the common Done() below, since ExecutePrintRequest has already marked the
        // request as done or ignored.
        return;
    case SID_SYMBOLS_CATALOGUE:
        if (pDoc)
        {
            QmSymbolDialog aDialog(nullptr, &pDoc->FontListDevice(), pDoc->GetSymbols(), this);
            aDialog.Execute();
        }
        break;
    case QM_SID_TEXTSTATUS:
        if (const QfxStringItem* pItem = rReq.GetArg<QfxStringItem>(QM_SID_TEXTSTATUS))
            SetStatusLine(pItem->GetValue());
        break;
    case SID_PREFERENCES:
        // An empty command window is passed over, so that it cannot wipe out the document's
        // formula.
        if (pEdit && pDoc && !pEdit->IsTextEmpty())
            pDoc->SetFormulaText(pEdit->GetText());
        break;
    case SID_INSERT_FORMULA:
    {
        // The file is chosen in the dialog; the record's "Name" and "Filter" are not read.
        qfx2::FileDialogHelper aDlg(qfx2::FILEOPEN_SIMPLE, 0);
        // These names come back from GetCurrentFilter() and InsertFormulaFromFile compares against
        // the MathML one literally, so the two places must be changed together.
        aDlg.AddFilter(rtl::OUString(u"QuorOffice XML (Math)"), rtl::OUString(u"*.odf"));
        aDlg.AddFilter(rtl::OUString(u"MathML XML (Math)"), rtl::OUString(u"*.mml"));
        bool bInserted = false;
        if (aDlg.Execute() == ERRCODE_NONE)
            bInserted = InsertFormulaFromFile(aDlg.GetPath(), aDlg.GetCurrentFilter());
        // The caller learns whether a formula came in: a cancelled or failed insertion is no
        // success.
        rReq.SetReturnValue(QfxBoolItem(SID_INSERT_FORMULA, bInserted));
        break;
    }
    default:
        break;
    }
    rReq.Done();
}

void QmViewShell::ExecutePrintRequest(QfxRequest& rReq)
{
    // The print dialog chooses the queue or file; a job that could not be delivered says why.
    const bool bAPI = rReq.IsAPI();
    const sal_uInt32 nError = ExecutePrint(true, bAPI);
    // The result is set before the branches, so that a cancelled job also reports false.
    // Cancelling is then marked as ignored, not done, and shows no message.
    rReq.SetReturnValue(QfxBoolItem(SID_PRINTDOC, nError == 0));
    if (nError == PRINT_ERROR_ABORT)
    {
        rReq.Ignore();
        return;
    }
    // A request from the API gets no message box, since nobody may be there to close it; the
    // return value alone tells of the failure.
    if (nError != 0 && !bAPI)
    {
        ErrorBox aBox(GetWindow(), WB_OK, u"Printing failed: " + GetPrintError());
        aBox.Execute();
    }
    rReq.Done();
}

void QmViewShell::RunZoomDialog()
{
    QmDocShell* pDoc = GetDoc();
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pDoc || !pFactory)
        return;
    // The set holds just the zoom slot. The frame is used below without a test: Execute calls this
    // method only when it has both a frame and a document.
    QfxItemSet aSet(pDoc->GetItemPool(), QM_SID_ATTR_ZOOM, QM_SID_ATTR_ZOOM);
    aSet.Put(QvxZoomItem(QVX_ZOOM_PERCENT, mpGraphicWindow->ZoomPercent(), QM_SID_ATTR_ZOOM));
    std::unique_ptr<AbstractQvxZoomDialog> pDlg(
        pFactory->CreateZoomDialog(&GetViewFrame()->GetWindow(), aSet, QM_SID_ATTR_ZOOM));
    if (!pDlg)
        return;
    pDlg->SetLimits(QmGraphicWindow::MIN_ZOOM, QmGraphicWindow::MAX_ZOOM);
    // A cancelled dialog, or one that delivers no items, leaves the zoom alone.
    if (pDlg->Execute() == 0 || !pDlg->GetOutputItemSet())
        return;
    const QfxPoolItem* pItem = nullptr;
    if (pDlg->GetOutputItemSet()->GetItemState(QM_SID_ATTR_ZOOM, false, &pItem) == QFX_ITEM_SET)
        if (const auto* pZoom = dynamic_cast<const QfxUInt16Item*>(pItem))
            ApplyZoom(*pZoom);
}

void QmViewShell::ApplyZoom(const QfxUInt16Item& rItem)
{
    QmDocShell* pDoc = GetDoc();
    const auto* pZoom = dynamic_cast<const QvxZoomItem*>(&rItem);
    // A plain number is taken as a percentage; only a QvxZoomItem can ask for one of the other
    // kinds.
    const QvxZoomType eType = pZoom ? pZoom->GetType() : QVX_ZOOM_PERCENT;
    if (eType == QVX_ZOOM_OPTIMAL)
        mpGraphicWindow->FitZoomToWindow();
    else if (eType == QVX_ZOOM_PERCENT)
        mpGraphicWindow->SetZoomPercent(rItem.GetValue());
    else if (QfxPrinter* pPrinter = GetPrinter(true); pPrinter && pDoc)
    {
        // The printer's page area against the formula: an embedded document without a printer
        // keeps its zoom.
        const MapMode aMM(MAP_100TH_MM);
        const Size aArea = pPrinter->GetOutputSizePixel();
        const Size aFormula = pPrinter->LogicToPixel(pDoc->GetFormulaSize(), aMM);
        // Both sizes are in printer pixels, so their ratio is the zoom at which the formula fills
        // the page. An area of 4000 by 6000 and a formula of 2000 by 1500 give 200 and 400, and
        // the smaller, 200, fits both ways. An empty side yields 0 instead of a division by zero.
        const long nX = aFormula.Width() > 0 ? 100 * aArea.Width() / aFormula.Width() : 0;
        const long nY = aFormula.Height() > 0 ? 100 * aArea.Height() / aFormula.Height() : 0;
        mpGraphicWindow->SetZoomPercent(std::min(nX, nY));
    }
}

bool QmViewShell::InsertFormulaFromFile(const rtl::OUString& rSystemPath,
                                        const rtl::OUString& rFilter)
{
    QmDocShell* pDoc = GetDoc();
    if (!pDoc)
        return false;
    // Read into a document of its own, so that a broken file leaves this one as it was.
    QmDocShell aRead(pDoc->GetSymbols());
    const bool bRead = rFilter == u"MathML XML (Math)" ? aRead.ConvertFrom(rSystemPath, rFilter)
                                                       : aRead.Load(rSystemPath);
    if (!bRead)
    {
        // The message belongs to the temporary document and is taken over before that goes out of
        // scope. Nothing has been changed in this document at this point.
        SetStatusLine(aRead.GetIoMessage());
        return false;
    }
    InsertReadFormula(aRead.GetFormulaText());
    return true;
}

void QmViewShell::InsertReadFormula(const rtl::OUString& rInserted)
{
    // The document is used without a test, so the caller must have made sure there is one, as
    // InsertFormulaFromFile does.
    QmDocShell* pDoc = GetDoc();
    if (QmEditWindow* pEdit = GetEditWindow())
    {
        // With a command window the formula goes in at the selection and the complete text is then
        // copied to the document, which keeps the two equal. Without one there is no insertion
        // point, and the text is appended to the formula.
        pEdit->InsertTextAtSelection(rInserted);
        pDoc->SetFormulaText(pEdit->GetText());
    }
    else
        pDoc->SetFormulaText(pDoc->GetFormulaText() + rInserted);
    // Parsing has to follow the change of text, so that the tree and the error list describe the
    // combined formula before the bindings are told to refresh.
    pDoc->ParseFormula();
    pDoc->SetModified(true);
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->GetBindings().Invalidate(QM_SID_GRAPHIC);
        pFrame->GetBindings().Invalidate(QM_SID_TEXT);
    }
}
