// The module's start-up registrations: the shells' command interfaces, and the tool box,
// status bar and menu controls and the child windows its command tables refer to.

#include <module/qdmod.hxx>

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/graphicviewshell.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <view/spelldlgchildwindow.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/panechildwindows.hxx>
#include <drawviewsh/presentationviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <module/qdtbxctrls.hxx>
#include <view/bezierobjectbar.hxx>
#include <view/graphicobjectbar.hxx>
#include <view/mediaobjectbar.hxx>
#include <view/mediatoolbox.hxx>
#include <view/textobjectbar.hxx>
#include <view/tableobjectbar.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <toolpanel/layoutmenu.hxx>
#include <toolpanel/masterpagesselector.hxx>
#include <toolpanel/taskpaneviewshell.hxx>

#include <appframe/interface.hxx>
#include <appframe/mnuctrl.hxx>
#include <appframe/xmlsecctrl.hxx>
#include <guikit/status.hxx>
#include <shapekit/childwins.hxx>
#include <mediakit/mediaplayerwindow.hxx>
#include <shapekit/mnuctrls.hxx>
#include <shapekit/stbctrls.hxx>
#include <shapekit/tbxctrls.hxx>

namespace qd
{
// Collects each shell's static interface in one list and registers it for the module. A null entry
// is skipped, so a shell without an interface does not stop those after it. The master pages
// selector and the layout menu stay out of the list because they are registered through a static
// function of their own that takes the module. A new shell belongs in the list at the place where
// its registration should happen, since the loop runs strictly from first to last.
void RegisterShellInterfaces()
{
    // Looked up once, so that all registrations below are made for the same module object.
    QdModule* pModule = QdModule::Get();
    // All but the master pages selector and the layout menu, in the framework's order.
    for (QfxInterface* pInterface :
         {QdModule::GetStaticInterface(), ViewShellBase::GetStaticInterface(),
          DrawDocShell::GetStaticInterface(), GraphicDocShell::GetStaticInterface(),
          DrawViewShell::GetStaticInterface(), OutlineViewShell::GetStaticInterface(),
          PresentationViewShell::GetStaticInterface(), GraphicViewShell::GetStaticInterface(),
          BezierObjectBar::GetStaticInterface(), TextObjectBar::GetStaticInterface(),
          GraphicObjectBar::GetStaticInterface(), MediaObjectBar::GetStaticInterface(),
          TableObjectBar::GetStaticInterface(),
          slidesorter::SlideSorterViewShell::GetStaticInterface(),
          toolpanel::TaskPaneViewShell::GetStaticInterface(),
          LeftBrevantPaneShell::GetStaticInterface(), LeftDrawPaneShell::GetStaticInterface(),
          RightPaneShell::GetStaticInterface()})
        if (pInterface)
            pInterface->Register(pModule);
    // and the task pane's master pages selectors and layout menu
    toolpanel::controls::MasterPagesSelector::RegisterInterface(pModule);
    toolpanel::LayoutMenu::RegisterInterface(pModule);
}

namespace
{
// Called from RegisterModuleControls, which passes its own module pointer on, so the child windows
// and the controls belong to the same module.
void RegisterChildWindows(QdModule* pModule)
{
    AnimationChildWindow::RegisterChildWindow(false, pModule);
    NavigatorChildWindow::RegisterChildWindow(false, pModule);
    // The navigator is also registered per context. Both context calls identify it by the child
    // window id its class returns, so they follow a change of that id by themselves.
    QfxChildWindowContext::RegisterChildWindowContext(DrawViewShell::GetInterfaceId(), pModule,
                                                      NavigatorChildWindow::GetChildWindowId());
    // This context is given as a plain number, while the one above asks DrawViewShell for its
    // interface id. A renumbering of interfaces therefore reaches the call above but not this one.
    QfxChildWindowContext::RegisterChildWindowContext(211, pModule,
                                                      NavigatorChildWindow::GetChildWindowId());
    LayerDialogChildWindow::RegisterChildWindow(false, pModule);
    Qvx3DChildWindow::RegisterChildWindow(false, pModule);
    QvxFontWorkChildWindow::RegisterChildWindow(false, pModule);
    QvxColorChildWindow::RegisterChildWindow(false, pModule, 16);
    QvxSearchDialogWrapper::RegisterChildWindow(false, pModule);
    QvxBmpMaskChildWindow::RegisterChildWindow(false, pModule);
    GalleryChildWindow::RegisterChildWindow(false, pModule);
    QvxIMapDlgChildWindow::RegisterChildWindow(false, pModule);
    QvxHyperlinkDlgWrapper::RegisterChildWindow(false, pModule, 4);
    QvxHlinkDlgWrapper::RegisterChildWindow(false, pModule);
    SpellDialogChildWindow::RegisterChildWindow(false, pModule);
    videvur::MediaPlayer::RegisterChildWindow(false, pModule);
    LeftPaneBrevantChildWindow::RegisterChildWindow(false, pModule);
    LeftPaneDrawChildWindow::RegisterChildWindow(false, pModule);
    RightPaneChildWindow::RegisterChildWindow(false, pModule);
    EduChildWindow::RegisterChildWindow(false, pModule);
}

// The tool box controls that come from the shared drawing library. Some are registered under 0 and
// the others under one command id each, so the first argument cannot be made uniform without
// changing what a control is registered for.
void RegisterDrawingLayerToolBoxControls(QdModule* pModule)
{
    QvxFillToolBoxControl::RegisterControl(0, pModule);
    QvxLineStyleToolBoxControl::RegisterControl(0, pModule);
    QvxLineWidthToolBoxControl::RegisterControl(0, pModule);
    QvxLineColorToolBoxControl::RegisterControl(0, pModule);
    QvxLineEndToolBoxControl::RegisterControl(10301, pModule);
    QvxStyleToolBoxControl::RegisterControl(0, pModule);
    QvxFontNameToolBoxControl::RegisterControl(0, pModule);
    // The id 10015 is used again for the font size menu control in RegisterModuleControls; a
    // change of the id has to be made in both places.
    QvxFontHeightToolBoxControl::RegisterControl(10015, pModule);
    QvxFontColorToolBoxControl::RegisterControl(0, pModule);
    QvxGrafFilterToolBoxControl::RegisterControl(10469, pModule);
    QvxGrafModeToolBoxControl::RegisterControl(10871, pModule);
    QvxGrafRedToolBoxControl::RegisterControl(10865, pModule);
    QvxGrafGreenToolBoxControl::RegisterControl(10866, pModule);
    QvxGrafBlueToolBoxControl::RegisterControl(10867, pModule);
    QvxGrafLuminanceToolBoxControl::RegisterControl(10863, pModule);
    QvxGrafContrastToolBoxControl::RegisterControl(10864, pModule);
    QvxGrafGammaToolBoxControl::RegisterControl(10868, pModule);
    QvxGrafTransparenceToolBoxControl::RegisterControl(10869, pModule);
    // One control class serves all six commands. The list holds plain ints that are narrowed to
    // sal_uInt16 in the loop, so an id above 65535 would be cut without an error: 65537 would
    // arrive as 1.
    for (sal_uInt16 nSlot : {10908, 10907, 10906, 10988, 10905, 27286})
        QvxVertTextTbxCtrl::RegisterControl(nSlot, pModule);
    QvxCTLTextTbxCtrl::RegisterControl(10950, pModule);
    QvxCTLTextTbxCtrl::RegisterControl(10951, pModule);
}
} // namespace

// Ties control classes to the command ids they serve, always for the module object fetched at the
// start. The child windows and the drawing library's tool box controls are delegated to the two
// helpers above; the rest is registered here directly.
void RegisterModuleControls()
{
    QdModule* pModule = QdModule::Get();
    // These twelve commands share one control class, so a further command of this kind needs only
    // its id in the list.
    for (sal_uInt16 nSlot :
         {10130, 10096, 27095, 27022, 10398, 10399, 10400, 10401, 27171, 27295, 27028, 27318})
        QdTbxControl::RegisterControl(nSlot, pModule);
    for (sal_uInt16 nSlot : {11047, 11048, 11049, 11050, 11051, 11052})
        QvxTbxCtlCustomShapes::RegisterControl(nSlot, pModule);
    QdTbxCtlDiaPages::RegisterControl(27284, pModule);
    QdTbxCtlGlueEscDir::RegisterControl(27304, pModule);
    MediaToolBoxControl::RegisterControl(6693, pModule);
    RegisterChildWindows(pModule);
    RegisterDrawingLayerToolBoxControls(pModule);

    // The ids 10000, 10224 and 5584 come back as fields in QdModule::FillModuleStatusBar, which
    // also asks the same classes for the field widths. Id and class must agree in both places. The
    // zoom slider's 11065 has no field there.
    QvxZoomStatusBarControl::RegisterControl(10000, pModule);
    QvxPosSizeStatusBarControl::RegisterControl(10224, pModule);
    QvxModifyControl::RegisterControl(5584, pModule);
    QvxZoomSliderControl::RegisterControl(11065, pModule);

    QvxFontMenuControl::RegisterControl(10007, pModule);
    QvxFontSizeMenuControl::RegisterControl(10015, pModule);
    for (sal_uInt16 nSlot : {27077, 27108, 10122})
        QfxMenuControl::RegisterControl(nSlot, pModule);

    // Undo and redo share one class, which is registered once for each of the two ids.
    QvxUndoRedoControl::RegisterControl(5701, pModule);
    QvxUndoRedoControl::RegisterControl(5700, pModule);
    qvx::FormatPaintBrushToolBoxControl::RegisterControl(5715, pModule);
    QvxClipBoardControl::RegisterControl(5712, pModule);

    qvx::ExtrusionDepthControl::RegisterControl(10965, pModule);
    qvx::ExtrusionDirectionControl::RegisterControl(10966, pModule);
    qvx::ExtrusionLightingControl::RegisterControl(10967, pModule);
    qvx::ExtrusionSurfaceControl::RegisterControl(10968, pModule);
    qvx::ExtrusionColorControl::RegisterControl(10969, pModule);
    qvx::FontWorkShapeTypeControl::RegisterControl(10979, pModule);
    qvx::FontWorkAlignmentControl::RegisterControl(10981, pModule);
    qvx::FontWorkCharacterSpacingControl::RegisterControl(10982, pModule);

    // The media tool box control has no home here (no media library).
    XmlSecStatusBarControl::RegisterControl(6643, pModule);
    // Belongs to the 27087 field of FillModuleStatusBar, whose width is measured from a sample
    // text and not asked from this class.
    QdTemplateControl::RegisterControl(27087, pModule);

    QvxTableToolBoxControl::RegisterControl(10141, pModule);
    QvxFrameLineStyleToolBoxControl::RegisterControl(10200, pModule);
    QvxFrameLineColorToolBoxControl::RegisterControl(10201, pModule);
    QvxFrameToolBoxControl::RegisterControl(10187, pModule);
    QvxSubToolBoxControl::RegisterControl(11072, pModule);
}
} // namespace qd

// Builds the table of fields for the given bar, inserts them in table order and then sets one help
// id. Five of the seven ids have a control registered in RegisterModuleControls; 5310 and 27086
// have none there.
void QdModule::FillModuleStatusBar(StatusBar& rBar)
{
    // The rows below are filled by position, so the order of these members must match the order of
    // the values in each row.
    struct Field
    {
        sal_uInt16 nId;
        long nWidth;
        StatusBarItemBits nBits;
    };
    // Rebuilt on each call because every width is computed from the bar passed in; a static table
    // would keep the widths of the first bar for all later ones.
    const Field aFields[] = {
        {5310, rBar.GetTextWidth(rtl::OUString(u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")), 0x49},
        {10224, QvxPosSizeStatusBarControl::GetDefItemWidth(rBar), 0x88},
        {10000, QvxZoomStatusBarControl::GetDefItemWidth(rBar), 0x0A},
        {5584, QvxModifyControl::GetDefItemWidth(rBar), 0x0A},
        {6643, XmlSecStatusBarControl::GetDefItemWidth(rBar), 0x80},
        {27086, rBar.GetTextWidth(rtl::OUString(u"XXXXXXXXXXXXXXXXXXXXXXXX")), 0x09},
        {27087, rBar.GetTextWidth(rtl::OUString(u"XXXXXXXXXX")), 0x49},
    };
    // The order of the rows is the order of insertion, so moving a row moves its field in the bar.
    for (const Field& r : aFields)
        rBar.InsertItem(r.nId, r.nWidth, r.nBits, 5);
    // The item is addressed by its id, so this follows the loop that inserts it.
    rBar.SetHelpId(6643, "6643");
}
