// The formula view: its shell, the graphic window showing the laid-out formula, and the windows'
// controllers.
#pragma once

#include <rtl/ref.hxx>

// The formula view: the view shell in a frame, the graphic window that shows the laid-out
// formula, and the controllers that keep the windows in step with the document's slots.

#include <appframe/ctrlitem.hxx>
#include <appframe/objsh.hxx>
#include <guikit/scrwnd.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <vector>

class QfxRequest;
class QmGraphicAccessible;
class QfxItemSet;
class QfxInterface;
class QfxViewFrame;
class QmDocShell;
class QmEditWindow;
class QmNode;
class QfxViewFactory;
class QmViewShell;

// Slots of the formula view and document that the windows send or watch.
constexpr sal_uInt16 QM_SID_TEXT = 30356;
constexpr sal_uInt16 QM_SID_GRAPHIC = 30357;
constexpr sal_uInt16 QM_SID_INSERTCOMMAND = 30361;
constexpr sal_uInt16 QM_SID_TEXTSTATUS = 30367;
constexpr sal_uInt16 QM_SID_CMDBOXWINDOW = 30378;
constexpr sal_uInt16 QM_SID_TOOLBOXWINDOW = 30379;
constexpr sal_uInt16 QM_SID_TOOLBOX = 30270;
constexpr sal_uInt16 QM_SID_ATTR_ZOOM = 10000;

class QmGraphicWindow : public ScrollableWindow
{
public:
    static constexpr sal_uInt16 MIN_ZOOM = 25;
    static constexpr sal_uInt16 MAX_ZOOM = 800;

    explicit QmGraphicWindow(QmViewShell& rShell);
    ~QmGraphicWindow() override;

    QmViewShell& GetViewShell() const { return mrViewShell; }
    sal_uInt16 ZoomPercent() const { return mnZoom; }
    // Clamped to 25 ... 800.
    void SetZoomPercent(long nZoom);
    void FitZoomToWindow();
    void UpdateTotalSize();

    // The first visible node whose token lies at the row and covers the column (both from
    // 1), framed; null (and the frame hidden) when there is none.
    const QmNode* FrameTokenAt(sal_Int32 nRow, sal_Int32 nColumn);
    void FrameNode(const QmNode& rNode);
    void SetCursorFrame(const Rectangle& rFrame);
    void ShowCursorFrame(bool bShow);
    bool IsCursorFrameShown() const { return mbCursorShown; }
    const Rectangle& GetCursorFrame() const { return maCursorFrame; }
    // Where the formula's top left was drawn at the last paint, in logic units.
    const Point& GetFormulaOrigin() const { return maFormulaOffset; }

    // The accessible object, made on the first request; it outlives the window while held.
    rtl::Reference<QmGraphicAccessible> CreateAccessible();
    QmGraphicAccessible* GetAccessibleObject() const { return mpAccessible.get(); }

    // The document colour of the colour configuration as the window's background.
    static void ApplyDocumentColour(Window& rWindow);

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    void GetFocus() override {}
    void LoseFocus() override;
    void Command(const CommandEvent& rCEvt) override;
    void StateChanged(StateChangedType nType) override;
    void DataChanged(const DataChangedEvent& rDCEvt) override;

private:
    QmViewShell& mrViewShell;
    rtl::Reference<QmGraphicAccessible> mpAccessible;
    Point maFormulaOffset;
    Rectangle maCursorFrame;
    sal_uInt16 mnZoom = 100;
    bool mbCursorShown = false;
};

// Refreshes the graphic window when the document's formula changes.
class QmGraphicController : public QfxControllerItem
{
public:
    QmGraphicController(QmGraphicWindow& rWindow, sal_uInt16 nId, QfxBindings& rBindings);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;

private:
    QmGraphicWindow& mrWindow;
};

// Puts the document's text into the command window's edit window.
class QmEditController : public QfxControllerItem
{
public:
    QmEditController(QmEditWindow& rWindow, sal_uInt16 nId, QfxBindings& rBindings);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;

private:
    QmEditWindow& mrWindow;
};

class TransferableDataHelper;

// Keeps a formula view's paste state in step with the clipboard of its command window.
class QmClipboardChangeListener
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::clipboard::XClipboardListener>
{
public:
    explicit QmClipboardChangeListener(QmViewShell& rView) : mpView(&rView) {}

    void disposing(const com::tav::quor::lang::EventObject&) override {}
    void
    changedContents(const com::tav::quor::datatransfer::clipboard::ClipboardEvent& rEvent) override;

    void RegisterAtClipboard(bool bAdd);
    // The view shell unregistered it: later notifications do nothing.
    void ClearViewShell() { mpView = nullptr; }

private:
    QmViewShell* mpView;
};

class QmViewShell : public QfxViewShell, public QfxListener
{
public:
    TYPEINFO_OVERRIDE();

    explicit QmViewShell(QfxViewFrame* pFrame);
    ~QmViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    // The framework's factory of formula views (view resource 20502), made once with its view
    // number and registered with the formula document factory.
    static void RegisterFactory(sal_uInt16 nViewNo);
    static QfxViewFactory* Factory();
    void Execute(QfxRequest& rReq);
    void GetState(QfxItemSet& rSet);

    QmDocShell* GetDoc() const;
    // Prints the document's formula page into the device within the rectangle (1/100 mm).
    void PrintInto(OutputDevice& rDev, sal_Int32 nPrintSizeMode, const Rectangle& rOutRect,
                   const Point& rZeroPoint);
    QmGraphicWindow& GetGraphicWindow() { return *mpGraphicWindow; }
    // The edit window of this frame's command window, or null without one.
    QmEditWindow* GetEditWindow() const;
    const rtl::OUString& GetStatusLine() const { return maStatusLine; }
    void SetStatusLine(const rtl::OUString& rText);

    // The error given, else the document's first parse error: its message in the status line
    // and its position selected in the command window.
    void PresentError(const struct QmErrorDesc* pErr = nullptr);
    void GoToNextError();
    void GoToPreviousError();

    void Activate(bool bMDI) override;
    void Deactivate(bool bMDI) override;
    // Text typed in the command window and not yet sent goes into the document first: a save,
    // the question before closing and the recovery copy on a lost display all see it.
    sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowsing = false) override;
    Size GetOptimalSizePixel();
    void ResizeWithZoom(const Point& rOfs, const Size& rSize) override;
    void ResizeWithoutZoom(const Point& rOfs, const Size& rSize) override;
    void SetZoomFactor(const Fraction& rX, const Fraction& rY) override;
    void AdjustPosSizePixel(const Point& rOfs, const Size& rSize);
    // The graphic window's size.
    void QueryObjAreaPixel(Rectangle& rRect) const override;
    QfxPrinter* GetPrinter(bool bCreate = false) override;
    sal_uInt16 SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags) override;
    // Prints the formula as one page on the document's printer.
    sal_uInt16 Print();
    // The framework's print job (File > Print after its dialog): that one page.
    sal_uInt16 Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pPrintDialog) override;
    // Inserts the formula of a file: a formula package, or MathML with the filter
    // "MathML XML (Math)"; at the command window's selection, else after the document's text.
    // False, with the document unchanged, when nothing could be read.
    bool InsertFormulaFromFile(const rtl::OUString& rSystemPath, const rtl::OUString& rFilter);
    // The same for the bytes of a formula package (what the clipboard's objects hold).
    bool InsertFormulaFromPackage(const std::vector<sal_uInt8>& rPackage);

    // Registers or unregisters the clipboard change listener, made on the first add.
    void SetClipboardListening(bool bAdd);
    bool IsPasteAvailable() const { return mbPasteAvailable; }
    void SetPasteAvailable(bool b) { mbPasteAvailable = b; }
    // Plain text, an embedded object (87), or an object with its descriptor (83 and 85).
    static bool IsPasteable(const TransferableDataHelper& rData);

    // The view's key handling: the module's accelerators; false leaves the key to the window.
    bool KeyInput(const KeyEvent& rKEvt) { return ExecuteAccelerator(rKEvt); }

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    std::unique_ptr<QmGraphicWindow> mpGraphicWindow;
    std::unique_ptr<QmGraphicController> mpGraphicController;
    rtl::OUString maStatusLine;
    rtl::OUString maShownText; // the formula text the accessible object last reported
    rtl::Reference<QmClipboardChangeListener> mxClipboardListener;
    bool mbPasteAvailable = false;

    void InsertReadFormula(const rtl::OUString& rInserted);
    // "Zoom" without arguments: the shared zoom dialog asks, limited to the window's range.
    void RunZoomDialog();
    void ExecutePrintRequest(QfxRequest& rReq);
    void ApplyZoom(const class QfxUInt16Item& rItem);
    void CopyObject();
    void PasteObject();
};

// Creates the formula view for a frame; the frame's document shell goes on the dispatcher
// below it.
QmViewShell* CreateFormulaView(QfxViewFrame* pFrame, QfxViewShell* pOldView = nullptr);
// The view shell of the frame the bindings belong to, when it is a formula view.
QmViewShell* QmFormulaViewOf(QfxBindings& rBindings);
// Registers the command and selection windows' child window factories (for the module, or the
// application).
void RegisterFormulaChildWindows(class QfxModule* pModule = nullptr);

// Page printing: the title block, the formula text block and frames as the print options say,
// and the formula centred in what is left. Lengths in 1/100 mm.
void QmPrintFormulaPage(QmDocShell& rDoc, OutputDevice& rDev, sal_Int32 nPrintSizeMode,
                        Rectangle aOutRect, const Point& rZeroPoint);
// The page's output area at the origin with the minimum margins (2 cm top and bottom, 2.5 cm
// left, 1.5 cm right) the printable area does not already give; 1/100 mm.
Rectangle QmPageOutputRect(const Size& rPaper, const Size& rOutput, const Point& rOffset);
Size QmMeasureTabbedLine(OutputDevice& rDev, const rtl::OUString& rText);
void QmDrawTabbedLine(OutputDevice& rDev, const Point& rPos, const rtl::OUString& rText);
Size QmMeasureWrappedText(OutputDevice& rDev, const rtl::OUString& rText, long nMaxWidth);
void QmDrawWrappedText(OutputDevice& rDev, Point& rPos, const rtl::OUString& rText, long nMaxWidth);
