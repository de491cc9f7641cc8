// The custom animation pane: its controls from the module's resource and their layout, the
// edits of the selected effects (each one undo step under one rebuild lock of the main
// sequence), and its coupling to the main view's selection and current page.

#include <animpane/customanimationpane.hxx>
#include <slots/editslots.hxx>

#include <animpane/customanimationcreatedialog.hxx>
#include <animpane/customanimationdialog.hxx>
#include <animpane/propertycontrols.hxx>

#include <animations/customanimationpreset.hxx>
#include <animations/undoanim.hxx>
#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <pres.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/unoanyitem.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/unoshape.hxx>

#include <algorithm>
#include <string>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;
namespace text = com::tav::quor::text;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace
{
// Keeps the effects of the current page editable through one window of controls. Two selections
// drive it: the view's, which supplies the targets for new effects, and the list's, copied into
// maListSelection, which the edits work on. Each is mirrored into the other, with mnSelectionLock
// stopping the echo. Edits record undo first, change the effects, and then refresh the controls
// and mark the document modified. Events from the view shell decide which page and sequence are
// shown, and previews play copies or separate sequences, so the page's own effects are not
// touched.
constexpr sal_uInt16 RID_CUSTOMANIMATION_PANE = 20870;
// The unfilled drawing tools of the drawn paths and the item that hands them the targets.
constexpr sal_uInt16 SID_DRAW_BEZIER_NOFILL = 10397;
constexpr sal_uInt16 SID_DRAW_POLYGON_NOFILL = 10395;
constexpr sal_uInt16 SID_DRAW_FREELINE_NOFILL = 10464;
// The slot id of the item in which CreateMotionPath() packs the duration and the targets.
constexpr sal_uInt16 SID_ADD_MOTION_PATH = 27441;
// The start list's three entries.
constexpr sal_uInt16 CUSTOMPANE_STR_START_FIRST = 20942;
constexpr sal_uInt32 STARTUP_TIMEOUT_MS = 100;
constexpr sal_Int16 NODE_TYPE_ON_CLICK = 1;
constexpr sal_Int16 NODE_TYPE_WITH_PREVIOUS = 2;
constexpr sal_Int16 NODE_TYPE_AFTER_PREVIOUS = 3;
// Offered for new effects only; a change starts from the duration of a selected effect.
constexpr double DEFAULT_DURATION = 2.0;
constexpr sal_Int16 CUSTOMPANE_NODE_TYPE_TIMING_ROOT = 5;

bool hasText(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<text::XTextRange> xText(xShape, orv::QUERY);
    return xText.is() && !xText->getString().isEmpty();
}

// Can be null when there is no module, so callers test it; the preview box is then shown unchecked
// and a click on it stores nothing.
QdOptions* customPanePresentationOptions()
{
    QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetOptionsOfDocType(0) : nullptr;
}
} // namespace

// Looks the control up anew by its id at each call. A missing control, or one of another class
// than T, throws, so the returned reference can be used without a test. Asking for Window accepts
// any kind of control, which is enough for enabling and placing.
template <class T> T& CustomAnimationPane::control(sal_uInt16 nId) const
{
    T* pControl = dynamic_cast<T*>(FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the custom animation pane " +
                                  std::to_string(RID_CUSTOMANIMATION_PANE) + " has no control " +
                                  std::to_string(nId));
    return *pControl;
}

// Built in a fixed order: first the controls from the resource, then the list and property row the
// resource does not have, then handlers and layout, and last the listener and the first look at
// page and selection. The later steps find controls by id and fail if one does not exist yet.
CustomAnimationPane::CustomAnimationPane(::Window* pParent, ViewShellBase& rBase,
                                         const Size& rMinSize)
    : Control(pParent), mrBase(rBase), maMinSize(rMinSize)
{
    std::string aLabel;
    const OUString aText = ReadWindowResource(QdResId(RID_CUSTOMANIMATION_PANE), aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Control");
    SetText(aHead.aTitle);
    SetSizePixel(Size(aHead.nWidth, aHead.nHeight));
    // The two labels are kept as they came from the resource, because the refresh replaces them
    // with a property's name and a preset's name and needs the plain texts to return to.
    maStrProperty = control<FixedText>(FT_PROPERTY).GetText();
    maStrModify = control<FixedLine>(FL_EFFECT).GetText();

    mpCustomAnimationList = new CustomAnimationList(this, *this);
    // The id makes the list reachable through control() like the resource's controls; the enabling
    // in UpdateControls() depends on it. The property row gets one for the same reason.
    mpCustomAnimationList->SetId(CT_CUSTOM_ANIMATION_LIST);
    mpCustomAnimationList->Show();
    mpPropertyControl = new PropertyControl(this);
    mpPropertyControl->SetId(PROPERTY_CONTROL);
    mpPropertyControl->Show();

    ListBox& rStart = control<ListBox>(LB_START);
    // The order carries meaning: position 0, 1 and 2 stand for node types 1, 2 and 3, and both
    // reading and showing the start rely on that difference of one.
    for (sal_uInt16 n = 0; n < 3; ++n)
        rStart.InsertEntry(QdResId(CUSTOMPANE_STR_START_FIRST + n).toString());
    FillDurationComboBox(control<ComboBox>(CB_SPEED));
    control<PushButton>(PB_MOVE_UP).SetSymbol(SYMBOL_SPIN_UP);
    control<PushButton>(PB_MOVE_DOWN).SetSymbol(SYMBOL_SPIN_DOWN);

    // One handler serves all these controls and tells them apart by id, so a new button needs an
    // entry here and a case in ControlHdl().
    const Link aLink = LINK(this, CustomAnimationPane, ControlHdl);
    for (sal_uInt16 nId : {PB_ADD_EFFECT, PB_CHANGE_EFFECT, PB_REMOVE_EFFECT, PB_PROPERTY_MORE,
                           PB_MOVE_UP, PB_MOVE_DOWN, PB_PLAY, PB_SLIDE_SHOW})
        control<PushButton>(nId).SetClickHdl(aLink);
    rStart.SetSelectHdl(aLink);
    control<ComboBox>(CB_SPEED).SetSelectHdl(aLink);
    control<CheckBox>(CB_AUTOPREVIEW).SetClickHdl(aLink);
    UpdateLayout();

    if (mrBase.GetDrawController() && mrBase.GetEventMultiplexer())
    {
        const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
        // No main view yet still counts as having one here, and the events asked for below correct
        // it once a view is added. Later, in EventHdl(), a missing view counts as none.
        mbHasView = !pMain || pMain->GetShellType() == ViewShell::ST_IMPRESS;
        // Remembers that the listener was added, since the destructor must remove it only then.
        mbListening = true;
        mrBase.GetEventMultiplexer()->AddEventListener(
            LINK(this, CustomAnimationPane, EventHdl),
            tools::EventMultiplexerEvent::EventEditViewSelection |
                tools::EventMultiplexerEvent::EventCurrentPage |
                tools::EventMultiplexerEvent::EventMainViewAdded |
                tools::EventMultiplexerEvent::EventMainViewRemoved |
                tools::EventMultiplexerEvent::EventConfigurationUpdated |
                tools::EventMultiplexerEvent::EventDisposing |
                tools::EventMultiplexerEvent::EventEndTextEdit);
    }
    // The sequence has to be in the list before the view's selection is matched against its rows.
    SyncCurrentPage();
    // the shapes marked before the pane opened can be animated at once
    if (mbHasView)
        SyncViewSelection();
    maStartupTimer.SetTimeoutHdl(LINK(this, CustomAnimationPane, StartupTimerHdl));
    maStartupTimer.SetTimeout(STARTUP_TIMEOUT_MS);
    // Lets the pane appear first; the presets are then fetched and the view's selection is read
    // once more.
    maStartupTimer.Start();

    std::vector<::Window*> aThemed{this};
    for (sal_uInt16 nId :
         {FL_EFFECT, FL_MODIFY, FT_START, FT_PROPERTY, PROPERTY_CONTROL, FT_SPEED, CB_SPEED,
          FT_CHANGE_ORDER, FL_SEPARATOR1, PB_PLAY, FL_SEPARATOR2, CB_AUTOPREVIEW})
        aThemed.push_back(&control<::Window>(nId));
    mpTheme =
        std::make_unique<PaneTheme>(aThemed, LINK(this, CustomAnimationPane, ThemeChangedHdl));
}

// The timer and the theme hold links into this object, so they go first. The list then leaves its
// sequence, which may outlive the pane.
CustomAnimationPane::~CustomAnimationPane()
{
    maStartupTimer.Stop();
    mpTheme.reset();
    // whether or not a view is left: a listener left behind would hear of a deleted pane
    if (mbListening)
        if (const auto pMultiplexer = mrBase.GetEventMultiplexer())
            pMultiplexer->RemoveEventListener(LINK(this, CustomAnimationPane, EventHdl));
    mpCustomAnimationList->SetMainSequence(nullptr);
    DisposeMotionPathTags();
}

// Fetched at first use, by the startup timer or by an earlier refresh or dialog, whichever comes
// first, and kept as a pointer afterwards.
const CustomAnimationPresets& CustomAnimationPane::GetPresets()
{
    if (!mpPresets)
        mpPresets = &CustomAnimationPresets::GetInstance();
    return *mpPresets;
}

IMPL_LINK_NOARG(CustomAnimationPane, StartupTimerHdl)
{
    GetPresets();
    SyncViewSelection();
    return 0;
}

IMPL_LINK_NOARG(CustomAnimationPane, ThemeChangedHdl)
{
    Resize();
    return 0;
}

void CustomAnimationPane::Resize()
{
    UpdateLayout();
}

void CustomAnimationPane::KeyInput(const KeyEvent& rKEvt)
{
    // A key the list leaves goes to its parent, this pane: handing it to the list again
    // would recurse until the stack ends. It goes on to the pane's own parent instead.
    if (mbForwardingKey)
    {
        Control::KeyInput(rKEvt);
        return;
    }
    // Up only while the list handles the key. A key coming from outside goes to the list; if the
    // list passes it back, this same method sees the flag and sends it on to the base class.
    mbForwardingKey = true;
    mpCustomAnimationList->KeyInput(rKEvt);
    mbForwardingKey = false;
}

void CustomAnimationPane::UpdateLayout()
{
    // sized while it is built: the list and the property row come later
    if (!mpCustomAnimationList || !mpPropertyControl)
        return;
    const Size aPane = GetSizePixel();
    // Below the minimum size the layout is calculated as if the pane had that size, so controls
    // are cut off at the edge rather than pushed into each other.
    const long W = std::max(aPane.Width(), maMinSize.Width());
    const long H = std::max(aPane.Height(), maMinSize.Height());
    // Gaps come from font units, so they scale with the interface font.
    const Point aGap = LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT));
    const long gx = aGap.X(), gy = aGap.Y();
    // Sizes are held at 0 or more, because the differences used below can turn negative in a small
    // pane.
    const auto place = [](Window& rWin, long x, long y, long w, long h)
    { rWin.SetPosSizePixel(Point(x, y), Size(std::max(0L, w), std::max(0L, h))); };
    const auto height = [](Window& rWin) { return rWin.GetSizePixel().Height(); };
    const auto minWidth = [](Control& rCtrl) { return rCtrl.GetOptimalSize(0).Width(); };

    FixedLine& rModify = control<FixedLine>(FL_MODIFY);
    place(rModify, gx, gy, W - 2 * gx, height(rModify));
    long y = gy + height(rModify) + gy;

    // the three edit buttons in rows as wide as the pane allows
    long x = gx;
    long nButtonHeight = 0;
    for (sal_uInt16 nId : {PB_ADD_EFFECT, PB_CHANGE_EFFECT, PB_REMOVE_EFFECT})
    {
        PushButton& rButton = control<PushButton>(nId);
        const long w = minWidth(rButton) + 4 * gx;
        nButtonHeight = height(rButton);
        // A button that would pass the right margin starts a new row. The first one is exempt,
        // since moving it would only leave an empty row above.
        if (nId != PB_ADD_EFFECT && x + w + gx > W)
        {
            x = gx;
            y += nButtonHeight + gy;
        }
        place(rButton, x, y, w, nButtonHeight);
        x += w + gx;
    }
    y += nButtonHeight + 2 * gy;

    FixedLine& rEffect = control<FixedLine>(FL_EFFECT);
    place(rEffect, gx, y, W - 2 * gx, height(rEffect));
    y += height(rEffect) + gy;

    FixedText& rStartLabel = control<FixedText>(FT_START);
    FixedText& rPropertyLabel = control<FixedText>(FT_PROPERTY);
    FixedText& rSpeedLabel = control<FixedText>(FT_SPEED);
    // The widest of the three labels sets the column for all of them, so the value fields start at
    // the same x.
    const long Lw =
        std::max({minWidth(rStartLabel), minWidth(rPropertyLabel), minWidth(rSpeedLabel)}) + gx;
    const long Lh = rSpeedLabel.GetOptimalSize(0).Height();
    const Point aValue = LogicToPixel(Point(60, 12), MapMode(MAP_APPFONT));
    const long cw = aValue.X(), ch = aValue.Y();
    PushButton& rMore = control<PushButton>(PB_PROPERTY_MORE);
    const long Bw = rMore.GetSizePixel().Width();
    // Labels go above their fields when the field beside them would be narrower than cw. With gx
    // 6, Lw 60, Bw 20 and cw 120 the limit is 224: at W = 224 the field is 224 - 12 - 72 - 20 =
    // 120 wide, at 223 it would be 119 and the labels move up.
    const bool bBelow = W < cw + 4 * gx + Lw + Bw;
    const long cx = bBelow ? gx : 2 * gx + Lw;
    // The distance from one row to the next. With Lh 12, ch 20 and gy 6, a row with its label
    // above takes 44 and one with its label beside takes 26.
    const long step = bBelow ? Lh + 2 * gy + ch : ch + gy;
    // Leaves room for the small button and its gap in each row, though only the property row has
    // it, so that the three fields end at the same x.
    const long cwidth = W - 2 * gx - cx - Bw;
    long nSpeedLabelY = y;
    // Places a label and its field at the current y and returns the field's own y, which the
    // button beside the property field needs. Beside a field the label is centred on it: (20 - 12)
    // / 2 puts it 4 lower.
    const auto row = [&](FixedText& rLabel, Window& rValue)
    {
        const long ly = bBelow ? y : y + (ch - Lh) / 2;
        const long vy = bBelow ? y + Lh + gy : y;
        place(rLabel, gx, ly, Lw, Lh);
        place(rValue, cx, vy, cwidth, ch);
        return vy;
    };
    row(rStartLabel, control<ListBox>(LB_START));
    y += step;
    const long vy = row(rPropertyLabel, control<Window>(PROPERTY_CONTROL));
    // Ends exactly one gap before the right edge in both arrangements.
    place(rMore, cx + cwidth + gx, vy, Bw, ch);
    y += step;
    // Kept because the list's top is worked out from the last row after the lower controls are
    // placed.
    nSpeedLabelY = y;
    row(rSpeedLabel, control<ComboBox>(CB_SPEED));

    // from the bottom up
    CheckBox& rAuto = control<CheckBox>(CB_AUTOPREVIEW);
    // From here yb is the top of what was placed last and shrinks with each control, so the order
    // of these blocks is the order on screen from bottom to top.
    long yb = H - height(rAuto) - gy;
    place(rAuto, gx, yb, W - 2 * gx, height(rAuto));
    FixedLine& rSep2 = control<FixedLine>(FL_SEPARATOR2);
    yb -= height(rSep2);
    place(rSep2, gx, yb, W - 2 * gx, height(rSep2));
    PushButton& rPlay = control<PushButton>(PB_PLAY);
    PushButton& rShow = control<PushButton>(PB_SLIDE_SHOW);
    const long wPlay = minWidth(rPlay) + 4 * gx, wShow = minWidth(rShow) + 4 * gx;
    const long hButton = height(rPlay);
    // Both buttons share a row if they fit with a gap on each side and one between. Otherwise the
    // slide show button is placed first, which puts it below the play button.
    if (wPlay + wShow + 2 * gx + gx <= W)
    {
        yb -= hButton + gy;
        place(rPlay, gx, yb, wPlay, hButton);
        place(rShow, gx + wPlay + gx, yb, wShow, hButton);
    }
    else
    {
        yb -= hButton + gy;
        place(rShow, gx, yb, wShow, hButton);
        yb -= hButton + gy;
        place(rPlay, gx, yb, wPlay, hButton);
    }
    FixedLine& rSep1 = control<FixedLine>(FL_SEPARATOR1);
    yb -= height(rSep1);
    place(rSep1, gx, yb, W - 2 * gx, height(rSep1));

    PushButton& rDown = control<PushButton>(PB_MOVE_DOWN);
    PushButton& rUp = control<PushButton>(PB_MOVE_UP);
    const long wMove = rDown.GetSizePixel().Width();
    const long hMove = height(rDown);
    yb -= hMove + gy;
    place(rDown, W - gx - wMove, yb, wMove, hMove);
    place(rUp, W - gx - 2 * wMove - gx, yb, wMove, hMove);
    FixedText& rOrder = control<FixedText>(FT_CHANGE_ORDER);
    const Size aOrder = rOrder.GetOptimalSize(0);
    // The label is centred on the move buttons by its own height.
    const long yOrder = yb + (hMove - aOrder.Height()) / 2;
    place(rOrder, W - gx - 2 * wMove - 2 * gx - aOrder.Width(), yOrder, aOrder.Width(),
          aOrder.Height());

    // The list gets what remains between the speed row and the order row. When they meet, its
    // height becomes 0.
    const long yList = nSpeedLabelY + step + gy;
    place(*mpCustomAnimationList, gx, yList, W - 2 * gx, yOrder - 2 * gy - yList);
}

void CustomAnimationPane::SetControlsEnabled(std::initializer_list<sal_uInt16> aIds, bool bEnable)
{
    for (sal_uInt16 nId : aIds)
        control<Window>(nId).Enable(bEnable);
}

QdPage* CustomAnimationPane::MainViewPage() const
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    return pMain ? pMain->GetActualPage() : nullptr;
}

const XColorTable* CustomAnimationPane::GetPalette() const
{
    const QdDrawDocument* pDoc = mrBase.GetDocument();
    return pDoc ? &pDoc->GetColorTable() : nullptr;
}

// Without a main view, in the listed view kinds, on a master page and inside an entered group
// nothing can be added. A shell that has a page but no drawing view is still allowed.
bool CustomAnimationPane::IsAddAllowed() const
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (!pMain)
        return false;
    switch (pMain->GetShellType())
    {
    case ViewShell::ST_NOTES:
    case ViewShell::ST_HANDOUT:
    case ViewShell::ST_SLIDE_SORTER:
        return false;
    default:
        break;
    }
    // what the view shows: a master's objects get no effects
    const QdPage* pPage = pMain->GetCurrentPage();
    if (!pPage || pPage->IsMasterPage())
        return false;
    const View* pView = pMain->GetView();
    return !pView || !pView->IsGroupEntered();
}

// Brings the controls in line with the list's selection, the view and the options; handlers call
// it after their work. It starts with broad enabling and narrows it down, so the later calls win:
// the play button is enabled with the view but disabled again when nothing is selected.
void CustomAnimationPane::UpdateControls()
{
    SetControlsEnabled({FL_MODIFY, FT_SPEED, CB_SPEED, CT_CUSTOM_ANIMATION_LIST, FT_CHANGE_ORDER,
                        PB_MOVE_UP, PB_MOVE_DOWN, FL_SEPARATOR1, PB_PLAY, PB_SLIDE_SHOW,
                        FL_SEPARATOR2, CB_AUTOPREVIEW},
                       mbHasView);
    if (!mbHasView)
    {
        SetControlsEnabled({PB_ADD_EFFECT, PB_CHANGE_EFFECT, PB_REMOVE_EFFECT, FL_EFFECT, FT_START,
                            LB_START, PB_PROPERTY_MORE, PROPERTY_CONTROL, FT_PROPERTY},
                           false);
        // Without a view the rows go, and the method ends here: what follows would enable controls
        // again.
        mpCustomAnimationList->Clear();
        DisposeMotionPathTags();
        return;
    }
    const size_t n = maListSelection.size();
    const bool bAddAllowed = IsAddAllowed();
    control<Window>(PB_ADD_EFFECT).Enable(maViewSelection.hasValue() && bAddAllowed);
    if (!bAddAllowed)
        control<Window>(CB_AUTOPREVIEW).Enable(false);
    SetControlsEnabled({PB_CHANGE_EFFECT, PB_REMOVE_EFFECT, FL_EFFECT, FT_START, LB_START, PB_PLAY},
                       n > 0);
    // One effect, or several that the list shows as one collapsed row, can go to the options
    // dialog.
    control<Window>(PB_PROPERTY_MORE).Enable(n == 1 || IsSelectionOneCollapsedRow());
    control<FixedText>(FT_PROPERTY).SetText(maStrProperty);
    // Reset before each refresh, so a property type of the effect shown before cannot stay with
    // one that has none.
    mnPropertyType = nPropertyTypeNone;
    if (n == 1)
        UpdateSelectedEffectControls(maListSelection.front());
    else
    {
        mpPropertyControl->SetSubControl(nullptr);
        SetControlsEnabled({FT_PROPERTY, PROPERTY_CONTROL}, false);
        SetControlsEnabled({FT_SPEED, CB_SPEED, FT_CHANGE_ORDER}, false);
        // not the speed of the effect shown before
        control<ComboBox>(CB_SPEED).SetText(OUString());
        control<FixedLine>(FL_EFFECT).SetText(maStrModify);
    }
    UpdateMoveButtons(n);
    const QdOptions* pOptions = customPanePresentationOptions();
    control<CheckBox>(CB_AUTOPREVIEW).Check(pOptions && pOptions->IsPreviewChangedEffects());
    UpdateMotionPathTags();
}

// A collapsed group G with children a and b gives the selection G, a, b; b is hidden, so this is
// true. With the group expanded and all three selected, b has a visible row and it is false.
bool CustomAnimationPane::IsSelectionOneCollapsedRow() const
{
    // Several effects go to the options dialog together only where a collapsed group row
    // stands for them: its last effect is then hidden in the main sequence.
    if (maListSelection.size() < 2 || !mpMainSequence)
        return false;
    const CustomAnimationEffectPtr& pLast = maListSelection.back();
    const EffectSequence& rMain = mpMainSequence->getSequence();
    return std::find(rMain.begin(), rMain.end(), pLast) != rMain.end() &&
           !mpCustomAnimationList->IsEffectVisible(pLast);
}

void CustomAnimationPane::UpdateSelectedEffectControls(const CustomAnimationEffectPtr& pEffect)
{
    OUString aTitle = maStrModify;
    // Without a known label the heading stays the plain one from the resource.
    if (const OUString aName = GetPresets().GetPresetLabel(pEffect->getPresetId());
        !aName.isEmpty())
        aTitle += u" " + aName;
    control<FixedLine>(FL_EFFECT).SetText(aTitle);
    UpdatePropertyRow(pEffect);

    ListBox& rStart = control<ListBox>(LB_START);
    // Cleared first, so an effect with a node type outside 1 to 3 shows no entry instead of the
    // previous effect's.
    rStart.SetNoSelection();
    switch (pEffect->getNodeType())
    {
    case NODE_TYPE_ON_CLICK:
    case NODE_TYPE_WITH_PREVIOUS:
    case NODE_TYPE_AFTER_PREVIOUS:
        rStart.SelectEntryPos(sal_uInt16(pEffect->getNodeType() - 1));
        break;
    default:
        break;
    }

    ComboBox& rSpeed = control<ComboBox>(CB_SPEED);
    // Effects of practically no length have no speed to edit. A duration that is not in the table
    // has a negative entry, which leaves the text empty while the box stays enabled.
    const bool bTimed = pEffect->getDuration() > 0.001;
    SetControlsEnabled({FT_SPEED, CB_SPEED}, bTimed);
    const sal_Int32 nEntry = bTimed ? DurationEntry(pEffect->getDuration()) : -1;
    rSpeed.SetText(nEntry >= 0 ? rSpeed.GetEntry(sal_uInt16(nEntry)) : OUString());
    control<Window>(FT_CHANGE_ORDER).Enable(true);
}

// Only the first property name of the preset is offered here. The row stays empty and disabled
// when the preset is unknown, names no property or the effect has no value for it.
void CustomAnimationPane::UpdatePropertyRow(const CustomAnimationEffectPtr& pEffect)
{
    const CustomAnimationPresetPtr pDescriptor =
        GetPresets().FindPresetById(pEffect->getPresetId());
    if (!pDescriptor)
    {
        mpPropertyControl->SetSubControl(nullptr);
        SetControlsEnabled({FT_PROPERTY, PROPERTY_CONTROL}, false);
        return;
    }
    orv::Any aValue;
    if (const std::vector<OUString> aNames = pDescriptor->GetPropertyNames(); !aNames.empty())
    {
        mnPropertyType = qd::GetPropertyType(aNames.front());
        if (const OUString aLabel = GetPropertyLabel(mnPropertyType); !aLabel.isEmpty())
            control<FixedText>(FT_PROPERTY).SetText(aLabel);
        aValue = GetPropertyValue(mnPropertyType, pEffect);
    }
    // A sub-control of the right type is kept and given the new value. This matters when the
    // refresh comes from PropertyHdl(), that is, from the sub-control itself: it is not replaced
    // in the middle of its own call.
    PropertySubControl* pSub = mpPropertyControl->GetSubControl();
    if (!aValue.hasValue())
        mpPropertyControl->SetSubControl(nullptr);
    else if (pSub && pSub->GetControlType() == mnPropertyType)
        pSub->SetValue(aValue, pEffect->getPresetId());
    else
        mpPropertyControl->SetSubControl(PropertySubControl::Create(
            mnPropertyType, mpPropertyControl, aValue, pEffect->getPresetId(),
            LINK(this, CustomAnimationPane, PropertyHdl), GetPalette()));
    pSub = mpPropertyControl->GetSubControl();
    // The label and row follow the inner control, which may exist and still be disabled.
    const bool bEnable = pSub && pSub->GetControl() && pSub->GetControl()->IsEnabled();
    SetControlsEnabled({FT_PROPERTY, PROPERTY_CONTROL}, bEnable);
}

IMPL_LINK_NOARG(CustomAnimationPane, PropertyHdl)
{
    PropertySubControl* pSub = mpPropertyControl->GetSubControl();
    if (!pSub)
        return 0;
    // the value first: the undo action writes waiting edits, and the list's rebuild that
    // follows would show the effect's old value in the sub-control again
    const orv::Any aValue = pSub->GetValue();
    // Copied because a refresh during the steps below resets mnPropertyType and may set it
    // differently.
    const sal_Int32 nType = mnPropertyType;
    AddUndo();
    bool bChanged = false;
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        // The call stands before the ||, so that every selected effect gets the value; the other
        // way round the loop would stop setting after the first change.
        for (const CustomAnimationEffectPtr& p : maListSelection)
            bChanged = SetPropertyValue(nType, p, aValue) || bChanged;
        if (bChanged && mpMainSequence)
            mpMainSequence->requestRebuild();
    }
    if (bChanged)
    {
        // Refreshes after the lock's block has ended, when the effects have their new values.
        UpdateControls();
        SetModified();
    }
    Preview(false);
    return 0;
}

// Both buttons need a selection. Earlier is ruled out when the first selected effect already
// starts the main sequence; later needs a visible effect after the last selected one, since hidden
// children of a collapsed row give no place to move to.
void CustomAnimationPane::UpdateMoveButtons(size_t nSelected)
{
    bool bEarlier = nSelected > 0, bLater = nSelected > 0;
    if (nSelected > 0 && mpMainSequence)
    {
        const EffectSequence& rMain = mpMainSequence->getSequence();
        const CustomAnimationEffectPtr& pFirst = maListSelection.front();
        const CustomAnimationEffectPtr& pLast = maListSelection.back();
        if (!rMain.empty() && rMain.front() == pFirst)
            bEarlier = false;
        auto it = std::find(rMain.begin(), rMain.end(), pLast);
        if (it == rMain.end())
            bLater = false;
        else
        {
            bLater = false;
            for (++it; it != rMain.end(); ++it)
                if (mpCustomAnimationList->IsEffectVisible(*it))
                    bLater = true;
        }
        if (bEarlier || bLater)
        {
            // effects of different sequences are not moved together
            const EffectSequenceHelper* pSequence = pFirst->getEffectSequence();
            for (const CustomAnimationEffectPtr& p : maListSelection)
                if (p->getEffectSequence() != pSequence)
                    bEarlier = bLater = false;
        }
    }
    control<Window>(PB_MOVE_UP).Enable(bEarlier);
    control<Window>(PB_MOVE_DOWN).Enable(bLater);
}

// Copies the list's selection first, as the controls and the shape marks are both worked out from
// maListSelection. While SyncViewSelection() is at work the marking does nothing, because the view
// is then the source.
void CustomAnimationPane::SelectionChanged()
{
    maListSelection = mpCustomAnimationList->GetSelection();
    UpdateControls();
    MarkSelectedShapes();
}

void CustomAnimationPane::EntryDoubleClicked()
{
    ShowEffectOptions(0);
}

void CustomAnimationPane::ContextMenuAction(sal_uInt16 nCommand)
{
    switch (nCommand)
    {
    case CM_WITH_CLICK:
        // The menu's commands are translated by case rather than passed through, so that an
        // unknown number changes nothing.
        SetStart(NODE_TYPE_ON_CLICK);
        break;
    case CM_WITH_PREVIOUS:
        SetStart(NODE_TYPE_WITH_PREVIOUS);
        break;
    case CM_AFTER_PREVIOUS:
        SetStart(NODE_TYPE_AFTER_PREVIOUS);
        break;
    case CM_REMOVE:
        RemoveSelectedEffects();
        break;
    case CM_OPTIONS:
        ShowEffectOptions(0);
        break;
    case CM_DURATION:
        ShowEffectOptions(RID_TP_CUSTOMANIMATION_DURATION);
        break;
    case CM_CREATE:
        // The add command can come from a key while nothing is selected in the view, and then
        // there is no target to add to.
        if (maViewSelection.hasValue())
            AddOrChangeEffects(true);
        break;
    default:
        break;
    }
    // Runs for each command, even one that did nothing, so the controls agree with the effects
    // again.
    UpdateControls();
}

IMPL_LINK(CustomAnimationPane, ControlHdl, Control*, pControl)
{
    // A call without a control gets id 0 and falls to the default case, leaving only the refresh.
    switch (pControl ? pControl->GetId() : 0)
    {
    case PB_ADD_EFFECT:
        AddOrChangeEffects(true);
        break;
    case PB_CHANGE_EFFECT:
        AddOrChangeEffects(false);
        break;
    case PB_REMOVE_EFFECT:
        RemoveSelectedEffects();
        break;
    case PB_PROPERTY_MORE:
        ShowEffectOptions(0);
        break;
    case LB_START:
        StartListHdl();
        break;
    case CB_SPEED:
        SpeedHdl();
        break;
    case PB_MOVE_UP:
        MoveSelectedEffects(true);
        break;
    case PB_MOVE_DOWN:
        MoveSelectedEffects(false);
        break;
    case PB_PLAY:
        Preview(true);
        break;
    case PB_SLIDE_SHOW:
        // Asynchronous, so that the show does not start while this click is still being handled.
        if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_PRESENTATION, QFX_CALLMODE_ASYNCHRON);
        break;
    case CB_AUTOPREVIEW:
        if (QdOptions* pOptions = customPanePresentationOptions())
            pOptions->SetPreviewChangedEffects(control<CheckBox>(CB_AUTOPREVIEW).IsChecked());
        break;
    default:
        break;
    }
    // Also puts back what the user set but the handler did not take, such as a start chosen
    // without a change.
    UpdateControls();
    return 0;
}

// Stores the view's selection in maViewSelection and returns the single targets it stands for. The
// caller sets rHasText to true beforehand: one shape replaces it, several shapes keep it only if
// each has text, and during text editing it is left alone.
std::vector<orv::Any> CustomAnimationPane::ReadViewTargets(bool& rHasText)
{
    std::vector<orv::Any> aTargets;
    maViewSelection.clear();
    const orv::Reference<view::XSelectionSupplier> xSupplier(
        static_cast<cppo::OWeakObject*>(mrBase.GetDrawController()), orv::QUERY);
    if (xSupplier.is())
        maViewSelection = xSupplier->getSelection();
    // In a text being edited the selected paragraphs are the targets, each that has text.
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    const View* pView = pMain ? pMain->GetView() : nullptr;
    if (const OutlinerView* pEdit = pView ? pView->GetTextEditOutlinerView() : nullptr;
        pEdit && pEdit->GetOutliner() && pView->GetTextEditObject())
    {
        const orv::Reference<drawing::XShape> xText(pView->GetTextEditObject()->getOrvShape(),
                                                    orv::QUERY);
        ESelection aSelection = pEdit->GetSelection();
        // The loop counts upwards, so the start must not lie behind the end: a selection dragged
        // from paragraph 4 back to 2 has to be read as 2 to 4. If paragraph 3 is empty, the
        // targets are 2 and 4.
        aSelection.Adjust();
        for (sal_uInt16 n = aSelection.nStartPara; xText.is() && n <= aSelection.nEndPara; ++n)
            if (!pEdit->GetOutliner()->GetText(n).isEmpty())
                aTargets.emplace_back(animations::ParagraphTarget(xText, sal_Int16(n)));
        return aTargets;
    }
    orv::Reference<drawing::XShape> xShape;
    orv::Reference<drawing::XShapes> xShapes;
    // Tested as a shape before it is tested as a collection, so a selected group is one target and
    // not one for each member.
    if ((maViewSelection >>= xShape) && xShape.is())
    {
        aTargets.emplace_back(xShape);
        rHasText = hasText(xShape);
    }
    else if ((maViewSelection >>= xShapes) && xShapes.is())
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
        {
            const orv::Reference<drawing::XShape> x(xShapes->getByIndex(i), orv::QUERY);
            if (!x.is())
                continue;
            aTargets.emplace_back(x);
            rHasText = rHasText && hasText(x);
        }
    return aTargets;
}

// Adding takes its targets from the view and changing takes them from the list's selection; both
// then use the same dialog. Each way out before AddUndo() leaves the effects and the undo stack as
// they were, whether there are no targets, the dialog is cancelled or a path is to be drawn.
void CustomAnimationPane::AddOrChangeEffects(bool bAdd)
{
    bool bHasText = true;
    OUString aPresetId;
    double fDuration = DEFAULT_DURATION;
    std::vector<orv::Any> aTargets;
    if (bAdd)
    {
        aTargets = ReadViewTargets(bHasText);
        if (aTargets.empty())
            return;
    }
    else if (maListSelection.empty())
        return;
    else
        for (const CustomAnimationEffectPtr& p : maListSelection)
        {
            bHasText = bHasText && p->hasText();
            // The dialog starts with the preset and duration of the first selected effect that has
            // a preset id; later ones no longer change them.
            if (aPresetId.isEmpty())
            {
                aPresetId = p->getPresetId();
                fDuration = p->getDuration();
            }
            aTargets.push_back(p->getTarget());
        }
    if (!mpMainSequence)
        return;

    EffectSequence aNewEffects;
    {
        // a preview the dialog started ends with it, however it ends
        struct PreviewStopper
        {
            CustomAnimationPane& rPane;
            ~PreviewStopper() { rPane.StopPreview(); }
        } aStopper{*this};
        CustomAnimationCreateDialog aDialog(
            this, GetPresets(), bHasText, aPresetId, fDuration,
            [this, &aTargets](const CustomAnimationPresetPtr& pPreset, double fLength)
            { PreviewPreset(pPreset, aTargets, fLength); });
        if (aDialog.Execute() != RET_OK)
            return;
        const CustomAnimationPresetPtr pPreset = aDialog.GetSelectedPreset();
        // No preset means that a path to draw may have been chosen. A kind of 0 means neither, and
        // then nothing happens. The undo step is not recorded here, as no effect has changed yet.
        if (!pPreset)
        {
            if (const sal_Int32 nPathKind = aDialog.GetSelectedPathKind())
                CreateMotionPath(nPathKind, aTargets, aDialog.GetSelectedDuration());
            return;
        }
        AddUndo();
        fDuration = aDialog.GetSelectedDuration();
        if (bAdd)
        {
            // Leaves the new effects as the only selected rows once they are selected at the end.
            mpCustomAnimationList->DeselectAll();
            for (const orv::Any& rTarget : aTargets)
            {
                CustomAnimationEffectPtr pNew =
                    mpMainSequence->appendPresetEffect(pPreset, rTarget, fDuration);
                if (!pNew)
                    continue;
                // The first new effect keeps the start it was created with and the others run with
                // it, so three shapes added together need one start and not three. Effects that
                // could not be made are skipped and do not count as the first.
                if (!aNewEffects.empty())
                    pNew->setNodeType(NODE_TYPE_WITH_PREVIOUS);
                aNewEffects.push_back(pNew);
            }
        }
        else
        {
            MainSequenceRebuildLock aLock(mpMainSequence);
            for (const CustomAnimationEffectPtr& p : maListSelection)
            {
                // Each effect is replaced in its own sequence, which may be an interactive one; an
                // effect that names none is handled by the main sequence.
                EffectSequenceHelper* pSequence = p->getEffectSequence();
                (pSequence ? pSequence : mpMainSequence.get())
                    ->replacePreset(p, pPreset, pPreset->GetDefaultSubtype(), fDuration);
            }
        }
        SetModified();
    }
    UpdateControls();
    // Selected only now, after the dialog and its preview are gone. An effect whose row the list
    // does not have yet is appended, and the selection is reported once after the last.
    for (const CustomAnimationEffectPtr& p : aNewEffects)
        mpCustomAnimationList->SelectEffect(p, true);
    if (!aNewEffects.empty())
        SelectionChanged();
}

// The person draws the path with the drawing tool of its kind; the tool makes it the targets'
// motion path when the path is done.
void CustomAnimationPane::CreateMotionPath(sal_Int32 nPathKind,
                                           const std::vector<orv::Any>& rTargets, double fDuration)
{
    static constexpr sal_uInt16 aPathSlots[] = {SID_DRAW_BEZIER_NOFILL, SID_DRAW_POLYGON_NOFILL,
                                                SID_DRAW_FREELINE_NOFILL};
    // Kinds count from 1 and the table from 0, so kind 1 uses entry 0 and kind 3 the last. The
    // check keeps other numbers from reaching the index below.
    if (nPathKind < 1 || nPathKind > sal_Int32(std::size(aPathSlots)) || rTargets.empty())
        return;
    auto* pShell = dynamic_cast<DrawViewShell*>(mrBase.GetMainViewShell().get());
    QfxViewFrame* pFrame = pShell ? pShell->GetViewFrame() : nullptr;
    if (!pFrame)
        return;
    if (View* pView = pShell->GetView())
        pView->UnmarkAllObj();
    // Entry 0 is the duration and the targets follow, so two targets make a sequence of three.
    // Whoever reads the item has to expect this order.
    orv::Sequence<orv::Any> aArgs(sal_Int32(rTargets.size() + 1));
    aArgs[0] <<= fDuration;
    for (size_t i = 0; i < rTargets.size(); ++i)
        aArgs[sal_Int32(i + 1)] = rTargets[i];
    const QfxUnoAnyItem aItem(SID_ADD_MOTION_PATH, orv::Any(aArgs));
    pFrame->GetDispatcher()->Execute(aPathSlots[nPathKind - 1], QFX_CALLMODE_ASYNCHRON, {&aItem});
}

void CustomAnimationPane::RemoveSelectedEffects()
{
    if (maListSelection.empty())
        return;
    AddUndo();
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        // Works on a copy: a change of the sequence can reach SelectionChanged() through the list,
        // which assigns maListSelection anew and would break a loop over it.
        const EffectSequence aSelection = maListSelection;
        for (const CustomAnimationEffectPtr& p : aSelection)
            if (EffectSequenceHelper* pSequence = p->getEffectSequence())
                pSequence->removeEffect(p);
    }
    // The removed effects must not be kept as the selection, or the next refresh would show one of
    // them.
    maListSelection.clear();
    SetModified();
}

void CustomAnimationPane::SetStart(sal_Int16 nNodeType)
{
    AddUndo();
    bool bChanged = false;
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        // Effects that already start this way are left alone, and without a difference there is no
        // rebuild and the document is not marked modified.
        for (const CustomAnimationEffectPtr& p : maListSelection)
            if (p->getNodeType() != nNodeType)
            {
                p->setNodeType(nNodeType);
                bChanged = true;
            }
        if (bChanged && mpMainSequence)
            mpMainSequence->requestRebuild();
    }
    if (!bChanged)
        return;
    UpdateControls();
    SetModified();
}

void CustomAnimationPane::StartListHdl()
{
    ListBox& rStart = control<ListBox>(LB_START);
    // The position plus 1 is the node type, as the entries were inserted in that order.
    if (rStart.GetSelectEntryCount() == 1 && rStart.GetSelectEntryPos() < 3)
        SetStart(sal_Int16(rStart.GetSelectEntryPos() + 1));
}

void CustomAnimationPane::SpeedHdl()
{
    ComboBox& rSpeed = control<ComboBox>(CB_SPEED);
    const sal_uInt16 nPos = rSpeed.GetEntryPos(rSpeed.GetText());
    // The position is used as an index into DURATIONS, so it is checked against the table first;
    // the box must list its entries in the table's order.
    if (nPos >= std::size(DURATIONS) || maListSelection.empty())
        return;
    AddUndo();
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        for (const CustomAnimationEffectPtr& p : maListSelection)
            p->setDuration(DURATIONS[nPos]);
        if (mpMainSequence)
            mpMainSequence->requestRebuild();
    }
    UpdateControls();
    SetModified();
    Preview(false);
}

void CustomAnimationPane::MoveSelectedEffects(bool bEarlier)
{
    if (maListSelection.empty())
        return;
    // The first selected effect decides the sequence. A selected effect that is not in it is not
    // found by moveOne() and stays where it is.
    EffectSequenceHelper* pSequence = maListSelection.front()->getEffectSequence();
    if (!pSequence)
        return;
    AddUndo();
    bool bChanged = false;
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        const auto visible = [this](const CustomAnimationEffectPtr& p)
        { return mpCustomAnimationList->IsEffectVisible(p); };
        const auto moveOne = [&](const CustomAnimationEffectPtr& pEffect)
        {
            const EffectSequence& rList = pSequence->getSequence();
            auto it = std::find(rList.begin(), rList.end(), pEffect);
            if (it == rList.end())
                return;
            if (bEarlier)
            {
                if (it == rList.begin())
                    return;
                auto aPos = std::prev(it);
                // Hidden effects are passed over until a visible one is reached, so a move never
                // ends inside a collapsed group. With A, its hidden child a and then B, moving B
                // up puts it before A: B, A, a.
                while (aPos != rList.begin() && !visible(*aPos))
                    --aPos;
                const CustomAnimationEffectPtr pBefore = *aPos;
                // The neighbour is held by pointer and its position looked up again after the
                // removal, because taking an effect out shifts the positions and can invalidate
                // the iterators.
                pSequence->takeOut(pEffect);
                pSequence->insertEffect(pSequence->findPosition(pBefore), pEffect);
            }
            else
            {
                auto aNext = std::next(it);
                if (aNext == rList.end())
                    return;
                auto aPos = std::next(aNext);
                // The effect goes behind its next neighbour and the hidden ones after that: in A,
                // B, hidden b, C, moving A down gives B, b, A, C. When no visible effect follows,
                // it is appended at the end.
                while (aPos != rList.end() && !visible(*aPos))
                    ++aPos;
                const CustomAnimationEffectPtr pBefore =
                    aPos == rList.end() ? CustomAnimationEffectPtr() : *aPos;
                pSequence->takeOut(pEffect);
                if (pBefore)
                    pSequence->insertEffect(pSequence->findPosition(pBefore), pEffect);
                else
                    pSequence->appendEffect(pEffect);
            }
            bChanged = true;
        };
        // Moving up goes from the first effect to the last and moving down from the last to the
        // first, so that a block keeps its order. With A and B selected in A, B, C, moving B first
        // gives A, C, B and then C, A, B; starting with A would swap the two and then swap them
        // back.
        if (bEarlier)
            for (const CustomAnimationEffectPtr& p : maListSelection)
                moveOne(p);
        else
            for (auto it = maListSelection.rbegin(); it != maListSelection.rend(); ++it)
                moveOne(*it);
    }
    if (!bChanged)
        return;
    UpdateControls();
    SetModified();
}

// Callers use this before their first change to an effect. Without a document, an undo manager or
// a current page nothing is recorded, but the edit itself still goes ahead.
void CustomAnimationPane::AddUndo()
{
    DrawDocShell* pDocShell = mrBase.GetDocShell();
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pDocShell || !pDocShell->GetUndoManager() || !pDoc || !mpCurrentPage)
        return;
    pDocShell->GetUndoManager()->AddUndoAction(new UndoAnimation(pDoc, mpCurrentPage));
}

void CustomAnimationPane::SetModified()
{
    if (DrawDocShell* pDocShell = mrBase.GetDocShell())
        pDocShell->SetModified();
}

// The play button forces the preview; edits pass false and leave the decision to the checkbox.
void CustomAnimationPane::Preview(bool bForced)
{
    if (!bForced && !control<CheckBox>(CB_AUTOPREVIEW).IsChecked())
        return;
    if (maListSelection.empty())
        return;
    // copies of the selected effects, so that the preview leaves the slide's sequence alone
    // A preview gets no clicks: what waits for one follows the effect before it instead.
    MainSequence aSequence;
    for (const CustomAnimationEffectPtr& p : maListSelection)
        if (CustomAnimationEffectPtr pClone = p->clone())
        {
            // The first effect has nothing before it to follow, so it starts at once. Click, with
            // previous, click becomes with previous, with previous, after previous.
            if (pClone->getNodeType() == NODE_TYPE_ON_CLICK)
                pClone->setNodeType(aSequence.getCount() == 0 ? NODE_TYPE_WITH_PREVIOUS
                                                              : NODE_TYPE_AFTER_PREVIOUS);
            aSequence.appendEffect(pClone);
        }
    PreviewNode(aSequence.getRootNode());
}

// Only a show in preview mode is ended, so that closing the dialog does not stop a presentation
// that is running.
void CustomAnimationPane::StopPreview()
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(mrBase.GetDocument());
    const rtl::Reference<SlideshowImpl> xController = xShow.is() ? xShow->GetController() : nullptr;
    if (xController.is() && xController->GetAnimationMode() == SlideshowImpl::ANIMATIONMODE_PREVIEW)
        xShow->endShow();
}

void CustomAnimationPane::PreviewPreset(const CustomAnimationPresetPtr& pPreset,
                                        const std::vector<orv::Any>& rTargets, double fDuration)
{
    // a sequence of its own, so that the slide's effects stay as they are
    // with one another, and none waiting for a click the preview never gets
    MainSequence aSequence;
    bool bAny = false;
    for (const orv::Any& rTarget : rTargets)
        if (const CustomAnimationEffectPtr pEffect =
                aSequence.appendPresetEffect(pPreset, rTarget, fDuration))
        {
            pEffect->setNodeType(NODE_TYPE_WITH_PREVIOUS);
            bAny = true;
        }
    // A preset that could be applied to none of the targets starts no preview.
    if (bAny)
        PreviewNode(aSequence.getRootNode());
}

void CustomAnimationPane::PreviewNode(const orv::Reference<animations::XAnimationNode>& xNode)
{
    const orv::Reference<animations::XAnimationNode> xRoot =
        CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer");
    const orv::Reference<animations::XTimeContainer> xContainer(xRoot, orv::QUERY);
    if (!xContainer.is() || !xNode.is() || !mpCurrentPage)
        return;
    // The node to play is hung below a root of its own marked as the timing root, and this root is
    // what the show receives. The references keep both nodes alive after the caller's local
    // sequence is gone.
    SetNodeType(xRoot, CUSTOMPANE_NODE_TYPE_TIMING_ROOT);
    xContainer->appendChild(xNode);
    const orv::Reference<drawing::XDrawPage> xPage(mpCurrentPage->getOrvPage(), orv::QUERY);
    // the document's show is made on first demand: a preview may be the first
    if (const rtl::Reference<SlideShow> xShow =
            SlideShow::GetSlideShowOfDocument(mrBase.GetDocument());
        xShow.is())
        xShow->StartPreview(xPage, xRoot, nullptr);
}

void CustomAnimationPane::MarkSelectedShapes()
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    View* pView = pMain ? pMain->GetView() : nullptr;
    // While the lock is up the list is being set from the view, and marking here would overwrite
    // the selection it came from.
    if (!pView || !pView->GetQdrPageView() || mnSelectionLock)
        return;
    // Marking changes the view's selection. A selection event that arrives meanwhile is ignored,
    // since it would otherwise set the list again from shapes the list itself has chosen.
    ++mnSelectionLock;
    pView->UnmarkAllObj();
    for (const CustomAnimationEffectPtr& p : maListSelection)
        if (const QvxShape* pShape = QvxShape::getImplementation(p->getTargetShape()))
            if (QdrObject* pObj = pShape->GetQdrObject())
                pView->MarkObj(pObj, pView->GetQdrPageView());
    --mnSelectionLock;
}

// The view leads here: its selection is read and the matching rows are selected. The lock keeps
// the list's report from marking shapes in return. The text flag is needed for the call but not
// used.
void CustomAnimationPane::SyncViewSelection()
{
    bool bHasText = true;
    ReadViewTargets(bHasText);
    ++mnSelectionLock;
    mpCustomAnimationList->SelectFromViewSelection(maViewSelection);
    --mnSelectionLock;
}

void CustomAnimationPane::SyncCurrentPage()
{
    QdPage* pPage = mbHasView ? MainViewPage() : nullptr;
    // The same page with its sequence already shown needs only a refresh, which keeps the rows and
    // the selection. Without a sequence it goes on, so that one the page has in the meantime is
    // picked up.
    if (pPage == mpCurrentPage && mpMainSequence)
    {
        UpdateControls();
        return;
    }
    mpCurrentPage = pPage;
    // Only a standard page that is no master shows effects; for others the sequence is null and
    // the list becomes empty.
    mpMainSequence = pPage && pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage()
                         ? pPage->getMainSequence()
                         : nullptr;
    // Emptied by hand, because the list does not report when it is given a sequence and the old
    // effects would stay selected here.
    maListSelection.clear();
    mpCustomAnimationList->SetMainSequence(mpMainSequence);
    UpdateControls();
}

IMPL_LINK(CustomAnimationPane, EventHdl, tools::EventMultiplexerEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->meEventId)
    {
    case tools::EventMultiplexerEvent::EventEditViewSelection:
        // Skips the events caused by the pane's own marking of shapes.
        if (!mnSelectionLock)
            SyncViewSelection();
        break;
    case tools::EventMultiplexerEvent::EventCurrentPage:
    case tools::EventMultiplexerEvent::EventMainViewAdded:
    case tools::EventMultiplexerEvent::EventConfigurationUpdated:
    case tools::EventMultiplexerEvent::EventMainViewRemoved:
    {
        // only the slide view shows effects: the sorter, notes and handout views detach it
        const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
        mbHasView = pMain && pMain->GetShellType() == ViewShell::ST_IMPRESS;
        SyncCurrentPage();
        break;
    }
    // Setting the same sequence again makes the list rebuild its rows with the new texts, while
    // expanded and selected effects stay so.
    case tools::EventMultiplexerEvent::EventEndTextEdit:
        // The edited text's paragraphs may have changed: their rows are made anew.
        if (mpMainSequence && pEvent->mpUserData)
            mpCustomAnimationList->SetMainSequence(mpMainSequence);
        break;
    // The list leaves the sequence before the pointer to it is released, and the page is forgotten
    // so that nothing uses it later. With mbListening cleared, the destructor does not try to
    // remove the listener again.
    case tools::EventMultiplexerEvent::EventDisposing:
        DisposeMotionPathTags();
        mbHasView = false;
        mbListening = false;
        mpCustomAnimationList->SetMainSequence(nullptr);
        mpMainSequence.reset();
        mpCurrentPage = nullptr;
        break;
    default:
        break;
    }
    return 0;
}
} // namespace qd
