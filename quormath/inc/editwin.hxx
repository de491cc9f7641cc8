// The command window of a formula view: the edit window holding the formula text being typed.
#pragma once

#include <rtl/ref.hxx>

// The command window of a formula view: a docking window whose only content is the edit
// window holding the formula text being typed.

#include <view.hxx>

#include <appframe/childwin.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/timer.hxx>
#include <shapekit/editeng.hxx>
#include <uitools/transfer.hxx>

#include <memory>

class EditView;
class QmEditAccessible;
class QfxBindings;
class QmCmdBoxWindow;
class ScrollBar;
class ScrollBarBox;

// Drops are refused: formula text arrives by typing, the menus and the clipboard.
class QmEditWindow : public Window, public DropTargetHelper
{
public:
    // The pause after the last key before the text reaches the document and is drawn.
    static constexpr sal_uInt32 MODIFY_TIMEOUT = 500;
    static constexpr sal_uInt32 CURSOR_MOVE_TIMEOUT = 500;

    explicit QmEditWindow(QmCmdBoxWindow& rCmdBox);
    ~QmEditWindow() override;

    // The edit view's engine, else the document's (made there on demand); null without a view.
    EditEngine* GetEditEngine();
    QmViewShell* ViewShell() const;
    QmDocShell* DocShell() const;
    EditView* GetEditView() const { return mpEditView.get(); }

    void ApplyColorConfig();
    rtl::OUString GetText() const override;
    void SetText(const rtl::OUString& rText) override;
    ESelection GetTextSelection() const;
    void SetTextSelection(const ESelection& rSel);
    bool HasTextSelection() const;
    void DeleteText();
    void SelectWholeText();
    bool IsWholeTextSelected() const;
    void InsertTextAtSelection(const rtl::OUString& rText);
    // The selection as plain text through the window's clipboard; Paste takes plain text.
    void Cut();
    void Copy();
    void Paste();
    // Inserts the command text of a resource id (placeholders: the first is selected).
    void InsertCommandText(sal_uInt16 nResId);
    // The menu of building blocks (one sub menu per category) at a point of the window; a
    // choice inserts its command text.
    void ShowCommandMenu(const Point& rPosPixel);
    void SelectNextPlaceholder();
    void SelectPreviousPlaceholder();
    static bool HasPlaceholder(const rtl::OUString& rText);
    // Column x and line y, both from 1: that character is selected.
    void ShowErrorPosition(const Point& rPos);
    bool IsTextEmpty() const;
    void PushTextToDocument();
    void ReleaseEditView(QmViewShell* pShell);
    void EnsureEditView();
    static void FirstSelectionPoint(const ESelection& rSel, sal_uInt16& rPara, sal_uInt16& rPos);

    // The accessible object, made on the first request; it outlives the window while held.
    rtl::Reference<QmEditAccessible> CreateAccessible();

    bool IsModifyTimerActive() const { return maModifyTimer.IsActive(); }
    bool IsCursorMoveTimerActive() const { return maCursorMoveTimer.IsActive(); }

    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void GetFocus() override;
    void LoseFocus() override;
    void Command(const CommandEvent& rCEvt) override;
    void DataChanged(const DataChangedEvent& rDCEvt) override;
    AccessibleRole GetAccessibleRole() const override;

    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

private:
    EditEngine* engineIfAny() const;
    Rectangle LayoutScrollBars();
    void SetupScrollBars();
    void UpdateScrollRanges();
    bool HandleWheel(const CommandEvent& rCEvt);
    static long ModifyTimerHdl(void* pThis, void*);
    static long CursorMoveTimerHdl(void* pThis, void*);
    static long ScrollHdl(void* pThis, void*);
    static long MenuSelectHdl(void* pThis, void* pMenu);
    // The engine's status handler while the window has the focus: the text's extent may have
    // changed, so the scroll bars follow.
    static long EditStatusHdl(void* pThis, void*);
    void SetEngineStatusHandler(bool bSet);
    void OnModifyTimer();
    void OnCursorMoveTimer();

    QmCmdBoxWindow& mrCmdBox;
    rtl::Reference<QmEditAccessible> mpAccessible;
    std::unique_ptr<EditView> mpEditView;
    ScrollBar* mpHScroll = nullptr; // children of this window, which owns them
    ScrollBar* mpVScroll = nullptr;
    ScrollBarBox* mpScrollBox = nullptr;
    Timer maModifyTimer;
    Timer maCursorMoveTimer;
    ESelection maLastSel;
};

class QmCmdBoxWindow : public DockingWindow
{
public:
    QmCmdBoxWindow(QfxBindings& rBindings, QfxChildWindow* pChildWin, Window* pParent);
    ~QmCmdBoxWindow() override;

    QmEditWindow& GetEditWindow() { return *mpEdit; }
    QfxBindings& GetBindings() const { return mrBindings; }
    // The view shell of the frame the bindings belong to, when it is a formula view.
    QmViewShell* FindFormulaView() const;
    void SetAlignment(QfxChildAlignment eAlign) { meAlign = eAlign; }
    QfxChildAlignment GetAlignment() const { return meAlign; }
    // The requested alignment when it is top or bottom, else the current one.
    static QfxChildAlignment CheckAlignment(QfxChildAlignment eCurrent, QfxChildAlignment eRequest);
    bool IsFocusTimerActive() const { return maFocusTimer.IsActive(); }

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void GetFocus() override;
    void StateChanged(StateChangedType nType) override;
    void ToggleFloatingMode() override;
    Size CalcDockingSize() const override;

private:
    Rectangle innerRect() const;
    static long FocusTimerHdl(void* pThis, void*);

    QfxBindings& mrBindings;
    QmEditWindow* mpEdit; // a child: this window owns it
    std::unique_ptr<QmEditController> mpEditController;
    Timer maFocusTimer;
    QfxChildAlignment meAlign = QFX_ALIGN_BOTTOM;
    bool mbExiting = false;
};

class QmCmdBoxWrapper : public QfxChildWindow
{
public:
    QmCmdBoxWrapper(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                    QfxChildWinInfo* pInfo);
    static QfxChildWindow* CreateImpl(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                      QfxChildWinInfo* pInfo);
    QmCmdBoxWindow& GetCmdBox() const { return *static_cast<QmCmdBoxWindow*>(GetWindow()); }
};
