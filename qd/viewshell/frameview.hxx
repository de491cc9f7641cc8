// The view settings of one document window that survive a change of view shell: page kind and
// page, edit modes, visible area, snap lines, layer sets, grid and snap settings, handle
// preferences and the draw mode. Holders connect and disconnect; the last one to disconnect
// deletes it.
#pragma once

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <pres.hxx>

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

#include <array>
#include <vector>

class QdDrawDocument;
class QdOptions;

namespace qd
{
/** One snap line of a page: a point, a vertical or a horizontal line. */
struct SnapLine
{
    enum Kind : sal_Unicode
    {
        POINT = 'P',
        VERTICAL = 'V',
        HORIZONTAL = 'H'
    };
    Kind eKind;
    Point aPos;
    bool operator==(const SnapLine& r) const { return eKind == r.eKind && aPos == r.aPos; }
};
using SnapLineList = std::vector<SnapLine>;

/** "P" x "," y, "V" x, "H" y, one after another; reading stops at the first fault and keeps
    the lines read before it. */
rtl::OUString WriteSnapLines(const SnapLineList& rLines);
SnapLineList ReadSnapLines(const rtl::OUString& rText);

/** The view shell ids a frame view remembers: the slide view, and the slide sorter and
    outline views a show's start from them gives way. */
inline constexpr sal_uInt16 SID_VIEWSHELL0 = 5630;
inline constexpr sal_uInt16 SID_VIEWSHELL1 = 5631;
inline constexpr sal_uInt16 SID_VIEWSHELL2 = 5632;

/** A set of 256 layers, stored as 32 bytes. */
using LayerSet = std::array<sal_uInt8, 32>;

class FrameView
{
public:
    /** The settings of pFrameView, or the defaults without one. */
    FrameView(QdDrawDocument* pDrawDoc, FrameView* pFrameView = nullptr);
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;
    virtual ~FrameView();

    void Connect() { ++mnRefCount; }
    /** The last holder's disconnection (or one without any connection) deletes the view. */
    void Disconnect();
    sal_uInt16 GetConnectionCount() const { return mnRefCount; }

    void SetEditModeOfPageKind(EditMode eMode, PageKind eKind);
    EditMode GetEditModeOfPageKind(PageKind eKind) const;
    void SetEditModeOnLoad(EditMode eMode) { meEditModeOnLoad = eMode; }
    EditMode GetEditModeOnLoad() const { return meEditModeOnLoad; }
    void SetPageKind(PageKind eKind) { mePageKind = eKind; }
    PageKind GetPageKind() const { return mePageKind; }
    void SetPageKindOnLoad(PageKind eKind) { mePageKindOnLoad = eKind; }
    PageKind GetPageKindOnLoad() const { return mePageKindOnLoad; }
    void SetSelectedPage(sal_uInt16 nPage) { mnSelectedPage = nPage; }
    sal_uInt16 GetSelectedPage() const { return mnSelectedPage; }
    void SetSelectedPageOnLoad(sal_uInt16 nPage) { mnSelectedPageOnLoad = nPage; }
    sal_uInt16 GetSelectedPageOnLoad() const { return mnSelectedPageOnLoad; }
    void SetVisArea(const Rectangle& rArea) { maVisArea = rArea; }
    const Rectangle& GetVisArea() const { return maVisArea; }
    void SetDrawMode(sal_uInt32 nMode) { mnDrawMode = nMode; }
    sal_uInt32 GetDrawMode() const { return mnDrawMode; }
    void SetRuler(bool b) { mbRuler = b; }
    bool HasRuler() const { return mbRuler; }
    void SetPreviousViewShellType(ViewShell::ShellType e) { mePreviousViewShellType = e; }
    ViewShell::ShellType GetPreviousViewShellType() const { return mePreviousViewShellType; }
    void SetViewShellTypeOnLoad(ViewShell::ShellType e) { meViewShellTypeOnLoad = e; }
    ViewShell::ShellType GetViewShellTypeOnLoad() const { return meViewShellTypeOnLoad; }
    void SetIsNavigatorShowingAllShapes(bool b) { mbIsNavigatorShowingAllShapes = b; }
    bool IsNavigatorShowingAllShapes() const { return mbIsNavigatorShowingAllShapes; }
    sal_uInt16 GetPresViewShellId() const { return mnPresViewShellId; }
    void SetPresViewShellId(sal_uInt16 n) { mnPresViewShellId = n; }
    sal_uInt16 GetSlotId() const { return mnSlotId; }
    void SetSlotId(sal_uInt16 n) { mnSlotId = n; }
    sal_uInt16 GetSlidesPerRow() const { return mnSlidesPerRow; }
    void SetSlidesPerRow(sal_uInt16 n) { mnSlidesPerRow = n; }
    /** The widths of the side panes in pixels as the person left them; 0 while never set. */
    sal_Int32 GetLeftPaneWidth() const { return mnLeftPaneWidth; }
    void SetLeftPaneWidth(sal_Int32 n) { mnLeftPaneWidth = n; }
    sal_Int32 GetRightPaneWidth() const { return mnRightPaneWidth; }
    void SetRightPaneWidth(sal_Int32 n) { mnRightPaneWidth = n; }
    double GetTabCtrlPercent() const { return mfTabCtrlPercent; }
    void SetTabCtrlPercent(double f) { mfTabCtrlPercent = f; }
    SnapLineList& GetStandardHelpLines() { return maStandardHelpLines; }
    SnapLineList& GetNotesHelpLines() { return maNotesHelpLines; }
    SnapLineList& GetHandoutHelpLines() { return maHandoutHelpLines; }
    LayerSet& GetVisibleLayers() { return maVisibleLayers; }
    LayerSet& GetLockedLayers() { return maLockedLayers; }
    LayerSet& GetPrintableLayers() { return maPrintableLayers; }
    const rtl::OUString& GetActiveLayer() const { return maActiveLayer; }
    void SetActiveLayer(const rtl::OUString& rName) { maActiveLayer = rName; }

    /** The drawing-layer settings the view keeps for its shells. */
    struct DrawSettings
    {
        bool bGridVisible = false;
        bool bGridFront = false;
        bool bSnapToGrid = false;
        bool bSnapToPageMargins = false;
        bool bSnapToSnapLines = false;
        bool bSnapToObjectFrame = false;
        bool bSnapToObjectPoints = false;
        bool bPlusHandlesAlwaysVisible = false;
        bool bFrameDragSingles = true;
        sal_Int32 nEliminatePolyPointLimitAngle = 0;
        bool bEliminatePolyPoints = false;
        bool bNoAttribs = false;
        bool bNoColors = false; // the outline shows its colours until switched off
        bool bLayerMode = false;
        bool bBigHandles = false;
        bool bDoubleClickTextEdit = false;
        bool bClickChangeRotation = false;
        Size aGridCoarse{1000, 1000};
        Size aGridFine{0, 0};
        Fraction aSnapGridWidthX{1000, 1};
        Fraction aSnapGridWidthY{1000, 1};
        bool bAngleSnapEnabled = false;
        sal_Int32 nSnapAngle = 0;
        // The drawing view's editing switches the option pool items carry.
        bool bOrtho = false;
        bool bBigOrtho = false;
        sal_uInt16 nSnapMagneticPixel = 0;
        bool bNoDragXorPolys = false;
        bool bDragStripes = false;
        bool bHlplVisible = false;
        bool bMarkedHitMovesAlways = false;
        bool bMoveOnlyDragging = false;
        bool bCrookNoContortion = false;
        bool bMasterPagePaintCaching = false;
        bool bDragWithCopy = false;
        bool bSolidDragging = false;
        bool bSolidMarkHdl = false;
    };
    DrawSettings& GetSettings() { return maSettings; }
    bool IsQuickEdit() const { return mbQuickEdit; }
    void SetQuickEdit(bool b) { mbQuickEdit = b; }
    QdDrawDocument* GetDocument() const { return mpDrawDocument; }
    /** Takes the switches of the options bar from the options of the document's type (the
        pick-through flag into the document); nothing for null options. */
    void Update(const QdOptions* pOptions);
    const DrawSettings& GetSettings() const { return maSettings; }

    virtual void WriteUserDataSequence(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);
    virtual void ReadUserDataSequence(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);

private:
    QdDrawDocument* mpDrawDocument;
    sal_uInt16 mnRefCount = 0;
    bool mbRuler = false;
    LayerSet maVisibleLayers{};
    LayerSet maLockedLayers{};
    LayerSet maPrintableLayers{};
    SnapLineList maStandardHelpLines;
    SnapLineList maNotesHelpLines;
    SnapLineList maHandoutHelpLines;
    Rectangle maVisArea;
    PageKind mePageKind = PK_STANDARD;
    sal_uInt16 mnSelectedPage = 0;
    PageKind mePageKindOnLoad = PK_STANDARD;
    sal_uInt16 mnSelectedPageOnLoad = 0;
    EditMode meStandardEditMode = EM_PAGE;
    EditMode meNotesEditMode = EM_PAGE;
    EditMode meHandoutEditMode = EM_MASTERPAGE;
    EditMode meEditModeOnLoad = EM_PAGE;
    bool mbQuickEdit = false;
    sal_uInt16 mnPresViewShellId = SID_VIEWSHELL0;
    sal_uInt16 mnSlotId = 10128;
    sal_uInt16 mnSlidesPerRow = 4;
    sal_Int32 mnLeftPaneWidth = 0;
    sal_Int32 mnRightPaneWidth = 0;
    sal_uInt32 mnDrawMode = 0;
    double mfTabCtrlPercent = 0.0;
    bool mbIsNavigatorShowingAllShapes = false;
    ViewShell::ShellType mePreviousViewShellType = ViewShell::ST_NONE;
    ViewShell::ShellType meViewShellTypeOnLoad = ViewShell::ST_IMPRESS;
    rtl::OUString maActiveLayer;
    DrawSettings maSettings;
};

/** The document's frame views made anew from view data: one a view, each having read its
    list. */
void SetFrameViewsFromViewData(
    QdDrawDocument& rDoc,
    const std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>& rViews);
} // namespace qd
