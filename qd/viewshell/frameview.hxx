#pragma once

// The view settings of one document window that survive a change of view shell: page kind and
// page, edit modes, visible area, snap lines, layer sets, grid and snap settings, handle
// preferences and the draw mode. Holders connect and disconnect; the last one to disconnect
// deletes it.

#include <drawviewsh/drawviewshell.hxx>
#include <pres.hxx>

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

#include <array>
#include <vector>

class QdDrawDocument;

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

    void Connect() { ++m_nRefCount; }
    /** The last holder's disconnection (or one without any connection) deletes the view. */
    void Disconnect();
    sal_uInt16 GetConnectionCount() const { return m_nRefCount; }

    void SetEditModeOfPageKind(EditMode eMode, PageKind eKind);
    EditMode GetEditModeOfPageKind(PageKind eKind) const;
    void SetEditModeOnLoad(EditMode eMode) { m_eEditModeOnLoad = eMode; }
    EditMode GetEditModeOnLoad() const { return m_eEditModeOnLoad; }
    void SetPageKind(PageKind eKind) { m_ePageKind = eKind; }
    PageKind GetPageKind() const { return m_ePageKind; }
    void SetPageKindOnLoad(PageKind eKind) { m_ePageKindOnLoad = eKind; }
    PageKind GetPageKindOnLoad() const { return m_ePageKindOnLoad; }
    void SetSelectedPage(sal_uInt16 nPage) { m_nSelectedPage = nPage; }
    sal_uInt16 GetSelectedPage() const { return m_nSelectedPage; }
    void SetSelectedPageOnLoad(sal_uInt16 nPage) { m_nSelectedPageOnLoad = nPage; }
    sal_uInt16 GetSelectedPageOnLoad() const { return m_nSelectedPageOnLoad; }
    void SetVisArea(const Rectangle& rArea) { m_aVisArea = rArea; }
    const Rectangle& GetVisArea() const { return m_aVisArea; }
    void SetDrawMode(sal_uInt32 nMode) { m_nDrawMode = nMode; }
    sal_uInt32 GetDrawMode() const { return m_nDrawMode; }
    void SetRuler(bool b) { m_bRuler = b; }
    bool HasRuler() const { return m_bRuler; }
    void SetPreviousViewShellType(ViewShell::ShellType e) { m_ePreviousViewShellType = e; }
    ViewShell::ShellType GetPreviousViewShellType() const { return m_ePreviousViewShellType; }
    void SetViewShellTypeOnLoad(ViewShell::ShellType e) { m_eViewShellTypeOnLoad = e; }
    ViewShell::ShellType GetViewShellTypeOnLoad() const { return m_eViewShellTypeOnLoad; }
    void SetIsNavigatorShowingAllShapes(bool b) { m_bIsNavigatorShowingAllShapes = b; }
    bool IsNavigatorShowingAllShapes() const { return m_bIsNavigatorShowingAllShapes; }
    sal_uInt16 GetPresViewShellId() const { return m_nPresViewShellId; }
    void SetPresViewShellId(sal_uInt16 n) { m_nPresViewShellId = n; }
    sal_uInt16 GetSlotId() const { return m_nSlotId; }
    void SetSlotId(sal_uInt16 n) { m_nSlotId = n; }
    sal_uInt16 GetSlidesPerRow() const { return m_nSlidesPerRow; }
    void SetSlidesPerRow(sal_uInt16 n) { m_nSlidesPerRow = n; }
    double GetTabCtrlPercent() const { return m_fTabCtrlPercent; }
    void SetTabCtrlPercent(double f) { m_fTabCtrlPercent = f; }
    SnapLineList& GetStandardHelpLines() { return m_aStandardHelpLines; }
    SnapLineList& GetNotesHelpLines() { return m_aNotesHelpLines; }
    SnapLineList& GetHandoutHelpLines() { return m_aHandoutHelpLines; }
    LayerSet& GetVisibleLayers() { return m_aVisibleLayers; }
    LayerSet& GetLockedLayers() { return m_aLockedLayers; }
    LayerSet& GetPrintableLayers() { return m_aPrintableLayers; }
    const rtl::OUString& GetActiveLayer() const { return m_aActiveLayer; }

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
        bool bNoColors = true;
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
    DrawSettings& GetSettings() { return m_aSettings; }
    bool IsQuickEdit() const { return m_bQuickEdit; }
    void SetQuickEdit(bool b) { m_bQuickEdit = b; }
    QdDrawDocument* GetDocument() const { return m_pDrawDocument; }
    const DrawSettings& GetSettings() const { return m_aSettings; }

    virtual void WriteUserDataSequence(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);
    virtual void ReadUserDataSequence(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);

private:
    QdDrawDocument* m_pDrawDocument;
    sal_uInt16 m_nRefCount = 0;
    bool m_bRuler = false;
    LayerSet m_aVisibleLayers{};
    LayerSet m_aLockedLayers{};
    LayerSet m_aPrintableLayers{};
    SnapLineList m_aStandardHelpLines;
    SnapLineList m_aNotesHelpLines;
    SnapLineList m_aHandoutHelpLines;
    Rectangle m_aVisArea;
    PageKind m_ePageKind = PK_STANDARD;
    sal_uInt16 m_nSelectedPage = 0;
    PageKind m_ePageKindOnLoad = PK_STANDARD;
    sal_uInt16 m_nSelectedPageOnLoad = 0;
    EditMode m_eStandardEditMode = EM_PAGE;
    EditMode m_eNotesEditMode = EM_PAGE;
    EditMode m_eHandoutEditMode = EM_MASTERPAGE;
    EditMode m_eEditModeOnLoad = EM_PAGE;
    bool m_bQuickEdit = false;
    sal_uInt16 m_nPresViewShellId = 5630;
    sal_uInt16 m_nSlotId = 10128;
    sal_uInt16 m_nSlidesPerRow = 4;
    sal_uInt32 m_nDrawMode = 0;
    double m_fTabCtrlPercent = 0.0;
    bool m_bIsNavigatorShowingAllShapes = false;
    ViewShell::ShellType m_ePreviousViewShellType = ViewShell::ST_NONE;
    ViewShell::ShellType m_eViewShellTypeOnLoad = ViewShell::ST_IMPRESS;
    rtl::OUString m_aActiveLayer;
    DrawSettings m_aSettings;
};
} // namespace qd
