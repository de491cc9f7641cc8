// The report controller's character and background commands, its area dialog and its zoom
// dialog: what the format tool bar, the colour palettes and View > Zoom run.
#include <designer/reportcontroller.hxx>

#include <dlg/areadialog.hxx>
#include <dlg/zoomdialog.hxx>
#include <misc/featureids.hxx>
#include <report/designview.hxx>
#include <report/reportsection.hxx>
#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <uitools/undo.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// The toolkit's underline kinds the Underline command switches between.
constexpr sal_Int16 FORMAT_UNDERLINE_NONE = 0;
// The command writes one of these two kinds, while reading treats every kind other than none as
// underlined. A control with some other underline therefore shows checked, and running the command
// takes its underline away.
constexpr sal_Int16 FORMAT_UNDERLINE_SINGLE = 1;

using FormatList = std::vector<orv::Reference<report::XReportControlFormat>>;

// The colour of a colour command: the single argument's, else the one named "FontColor".
sal_Int32 colourArgument(const orv::Sequence<beans::PropertyValue>& rArgs, sal_Int32 nDefault)
{
    // Position counts before name here: a lone argument whose value converts to a 32-bit integer
    // is taken whatever it is called. With several arguments, or a lone one of another type, the
    // lookup by name decides. When that finds nothing the caller's default comes back, which is 0
    // for a character colour and -1, transparent, for a background.
    sal_Int32 nColor = nDefault;
    if (rArgs.getLength() == 1 && (rArgs[0].Value >>= nColor))
        return nColor;
    return comphelper::NamedValueCollection(rArgs).getOrDefault(u"FontColor", nDefault);
}

// Decides for both executeFormatCommand and getFormatCommandState whether an id is theirs. An id
// added here also needs a branch in applyCharacterCommand, which otherwise returns false for it,
// and in formatCommandValue, whose default branch would answer it as a paragraph command.
bool isCharacterCommand(sal_uInt16 nId)
{
    switch (nId)
    {
    case FEATURE_BOLD:
    case FEATURE_ITALIC:
    case FEATURE_UNDERLINE:
    case FEATURE_COLOR:
    case FEATURE_FONT_COLOR:
    case FEATURE_CHAR_FONT_NAME:
    case FEATURE_FONT_HEIGHT:
    case FEATURE_LEFT_PARA:
    case FEATURE_CENTER_PARA:
    case FEATURE_RIGHT_PARA:
        return true;
    default:
        return false;
    }
}

// The paragraph adjustment a paragraph command sets: 0 left, 1 centred, 2 right.
sal_Int16 paraAdjustOf(sal_uInt16 nId)
{
    // Left is also the answer for an id that is no paragraph command, so callers have to sort the
    // ids out first. formatCommandValue relies on isCharacterCommand having done so.
    return nId == FEATURE_CENTER_PARA ? 1 : nId == FEATURE_RIGHT_PARA ? 2 : 0;
}

// The change one command makes to one control; false when the arguments give no value.
bool applyCharacterCommand(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs,
                           const orv::Reference<report::XReportControlFormat>& xFormat)
{
    // A false result depends on the id and the arguments alone, not on the control. The first
    // control already fails then, executeFormatCommand leaves its loop, and no control has been
    // changed.
    switch (nId)
    {
    case FEATURE_BOLD:
        // Weight is a scale, so whatever is heavier than normal counts as bold and goes back to
        // normal, while normal and lighter weights become bold. formatCommandValue makes the same
        // comparison, which keeps the button's check mark and the effect of the next click in
        // step.
        xFormat->setCharWeight(xFormat->getCharWeight() > awt::FontWeight::NORMAL
                                   ? awt::FontWeight::NORMAL
                                   : awt::FontWeight::BOLD);
        return true;
    case FEATURE_ITALIC:
        // Whatever posture is not "none" counts as italic and is switched off, the same test that
        // gives the check mark in formatCommandValue.
        xFormat->setCharPosture(xFormat->getCharPosture() == awt::FontSlant_NONE
                                    ? awt::FontSlant_ITALIC
                                    : awt::FontSlant_NONE);
        return true;
    case FEATURE_UNDERLINE:
        xFormat->setCharUnderline(xFormat->getCharUnderline() == FORMAT_UNDERLINE_NONE
                                      ? FORMAT_UNDERLINE_SINGLE
                                      : FORMAT_UNDERLINE_NONE);
        return true;
    case FEATURE_COLOR:
    case FEATURE_FONT_COLOR:
        // Both ids write the same property. Arguments without a usable colour do not stop the
        // command: the characters then get colour 0.
        xFormat->setCharColor(colourArgument(rArgs, 0));
        return true;
    case FEATURE_CHAR_FONT_NAME:
    {
        // A font descriptor, or the name alone as the font name box sends it.
        OUString aName;
        // The descriptor is tried first because the two forms differ in type; a value that is none
        // is then read as a plain string. With no argument, or with more than one, aName stays
        // empty and the test below refuses the command.
        if (awt::FontDescriptor aFont; rArgs.getLength() == 1 && (rArgs[0].Value >>= aFont))
            aName = aFont.Name;
        else if (rArgs.getLength() == 1)
            rArgs[0].Value >>= aName;
        // Blanks round the name do not count: " Sans " sets "Sans", and a name of blanks alone
        // changes nothing.
        if (aName.trim().isEmpty())
            return false;
        xFormat->setCharFontName(aName.trim());
        return true;
    }
    case FEATURE_LEFT_PARA:
    case FEATURE_CENTER_PARA:
    case FEATURE_RIGHT_PARA:
        xFormat->setParaAdjust(paraAdjustOf(nId));
        return true;
    case FEATURE_FONT_HEIGHT:
    {
        float fHeight = 0;
        // The negated comparison also refuses a value that is not a number, since NaN compares
        // false with everything. Writing it as fHeight <= 0 would let NaN through to the control.
        if (rArgs.getLength() != 1 || !(rArgs[0].Value >>= fHeight) || !(fHeight > 0))
            return false;
        xFormat->setCharHeight(fHeight);
        return true;
    }
    default:
        return false;
    }
}

// What a command's state shows of one control: checked for the switches, else the value.
orv::Any formatCommandValue(sal_uInt16 nId, const orv::Reference<report::XReportControlFormat>& x)
{
    // The type of the returned value matters: getFormatCommandState turns a boolean into the check
    // mark and passes a value of another type on as the state's value.
    switch (nId)
    {
    case FEATURE_BOLD:
        return orv::Any(x->getCharWeight() > awt::FontWeight::NORMAL);
    case FEATURE_ITALIC:
        return orv::Any(x->getCharPosture() != awt::FontSlant_NONE);
    case FEATURE_UNDERLINE:
        return orv::Any(x->getCharUnderline() != FORMAT_UNDERLINE_NONE);
    case FEATURE_COLOR:
    case FEATURE_FONT_COLOR:
        return orv::Any(x->getCharColor());
    case FEATURE_BACKGROUND_COLOR:
        // A transparent background is told as -1, whatever colour the control still holds.
        // executeFormatCommand reads a negative colour as transparent, so a value taken from the
        // state can be sent back as an argument and means the same.
        return orv::Any(x->getControlBackgroundTransparent() ? sal_Int32(-1)
                                                             : x->getControlBackground());
    case FEATURE_CHAR_FONT_NAME:
        return orv::Any(x->getCharFontName());
    case FEATURE_FONT_HEIGHT:
        return orv::Any(x->getCharHeight());
    default: // the paragraph commands
        // The answer depends on the command as well as on the control: for a centred control (1)
        // the centre command gives true, and the left (0) and right (2) commands give false. So
        // one of the three buttons shows pressed.
        return orv::Any(x->getParaAdjust() == paraAdjustOf(nId));
    }
}

// The section the person works in, as the area commands take it.
orv::Reference<report::XSection> sectionArgument(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The argument's name is not looked at. A value that is no section, or any number of arguments
    // but one, leaves the reference empty, and showAreaDialog then goes by the marks.
    orv::Reference<report::XSection> xSection;
    if (rArgs.getLength() == 1)
        xSection.set(rArgs[0].Value, orv::QUERY);
    return xSection;
}
} // namespace

// Unsuitable objects are left out and the rest kept, whereas markedTextFormats gives up as soon as
// one marked object has no characters. Image controls are not filtered out here, so a background
// command reaches them while a character command does not.
FormatList OReportController::markedFormats() const
{
    FormatList aFormats;
    if (!m_pDesignView)
        return aFormats;
    for (const auto& x : m_pDesignView->getViewsWindow().markedComponents())
        if (const orv::Reference<report::XReportControlFormat> xFormat(x, orv::QUERY);
            xFormat.is() && !orv::Reference<report::XFixedLine>(x, orv::QUERY).is() &&
            !orv::Reference<report::XShape>(x, orv::QUERY).is())
            aFormats.push_back(xFormat); // lines and shapes carry no character format
    return aFormats;
}

namespace
{
// What Reset Attributes gives back: the character and paragraph settings and the background,
// not the place, the data or the print flags.
bool isAttribute(const OUString& rName)
{
    // The prefixes take in whole families, so "ControlBackground" covers
    // "ControlBackgroundTransparent" too. A control property added later under one of these
    // prefixes is reset as well, without a change here.
    return rName.startsWith(u"Char") || rName.startsWith(u"Para") ||
           rName.startsWith(u"ControlBackground") || rName == u"VerticalAlign";
}
} // namespace

// Gives the name and default value of each resettable property, for the kind of control handed in.
// Two kinds are told apart, a fixed text and otherwise a formatted field, which suits the callers
// because they pass controls from markedTextFormats. The reference returned points into
// m_aDefaultAttributes, so the list belongs to the controller.
const OReportController::Attributes& OReportController::defaultAttributes(
    const orv::Reference<report::XReportControlFormat>& xFormat) const
{
    const orv::Reference<lang::XServiceInfo> xInfo(xFormat, orv::QUERY);
    const OUString aService = xInfo.is() && xInfo->supportsService(u"com.tav.quor.report.FixedText")
                                  ? OUString(u"com.tav.quor.report.FixedText")
                                  : OUString(u"com.tav.quor.report.FormattedField");
    // try_emplace leaves an existing entry alone and tells through bNew whether it made one. A
    // sample control is therefore created at most once for each service name, and later calls
    // return the stored list.
    auto [it, bNew] = m_aDefaultAttributes.try_emplace(aService);
    const orv::Reference<lang::XMultiServiceFactory> xFactory = getComponentFactory();
    if (!bNew || !xFactory.is())
        return it->second;
    // A new control of the same kind holds the defaults, the languages' fonts among them;
    // read once, as the states ask for them at every change of the marks.
    const orv::Reference<beans::XPropertySet> xFresh(xFactory->createInstance(aService),
                                                     orv::QUERY);
    if (!xFresh.is())
        return it->second;
    // Read-only properties are skipped because resetMarkedAttributes writes the entries of this
    // list back with setPropertyValue.
    for (const beans::Property& rProperty : xFresh->getPropertySetInfo()->getProperties())
        if (isAttribute(rProperty.Name) &&
            !(rProperty.Attributes & beans::PropertyAttribute::READONLY))
            it->second.emplace_back(rProperty.Name, xFresh->getPropertyValue(rProperty.Name));
    // The sample was made just to be read and goes into no section of the report, so it is
    // disposed once its values are in the list.
    if (const orv::Reference<lang::XComponent> xGone(xFresh, orv::QUERY); xGone.is())
        xGone->dispose();
    return it->second;
}

// Decides whether Reset Attributes is offered. It stops at the first property that differs from
// the default, and a control with an empty default list counts as having nothing of its own, which
// leaves the command disabled.
bool OReportController::hasOwnAttributes(
    const orv::Reference<report::XReportControlFormat>& xFormat) const
{
    const orv::Reference<beans::XPropertySet> xControl(xFormat, orv::QUERY);
    if (!xControl.is())
        return false;
    const Attributes& rDefaults = defaultAttributes(xFormat);
    return std::any_of(rDefaults.begin(), rDefaults.end(),
                       [&](const auto& r)
                       { return xControl->getPropertyValue(r.first) != r.second; });
}

// No undo action is created here. The model's undo environment hears the property writes, and the
// list action gathers what it records, so that one undo brings the attributes of all the controls
// back.
void OReportController::resetMarkedAttributes()
{
    const FormatList aFormats = markedTextFormats();
    if (aFormats.empty())
        return;
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(OUString(u"Reset Attributes"), OUString());
    // Comparing first keeps a property that already has its default from being written, so it adds
    // nothing to the undo list.
    for (const auto& xFormat : aFormats)
        if (const orv::Reference<beans::XPropertySet> xControl(xFormat, orv::QUERY); xControl.is())
            for (const auto& [aName, aDefault] : defaultAttributes(xFormat))
                if (aDefault != xControl->getPropertyValue(aName))
                    xControl->setPropertyValue(aName, aDefault);
    rUndo.LeaveListAction();
    redrawSections();
    InvalidateAll();
}

// True means the id belongs to this method, even when nothing was marked and nothing changed;
// false sends Execute on to its next handler. The design view is used without a test because
// Execute has checked it before.
bool OReportController::executeFormatCommand(sal_uInt16 nId,
                                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (nId == FEATURE_BACK_COLOR)
    {
        showAreaDialog(rArgs);
        return true;
    }
    if (nId == FEATURE_RESET_ATTRIBUTES)
    {
        resetMarkedAttributes();
        return true;
    }
    if (nId != FEATURE_BACKGROUND_COLOR && !isCharacterCommand(nId))
        return false;
    FormatList aFormats = nId == FEATURE_BACKGROUND_COLOR ? markedFormats() : markedTextFormats();
    // A caller can name one control as "ReportControlFormat". It takes the place of the marked
    // ones for that call, for a background as well as for a character command, and the marks
    // themselves stay as they are.
    if (const orv::Reference<report::XReportControlFormat> xGiven(
            comphelper::NamedValueCollection(rArgs).get(u"ReportControlFormat"), orv::QUERY);
        xGiven.is())
        aFormats = {xGiven};
    // The list action makes one undo step of the command, however many controls it changes. Each
    // way through has to reach LeaveListAction, which is why refused arguments end the loop with a
    // break and not with a return.
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(OUString(u"Change Font"), OUString());
    if (nId == FEATURE_BACKGROUND_COLOR)
    {
        // The marked controls' background, or without any the marked section's.
        const sal_Int32 nColor = colourArgument(rArgs, -1);
        // For -1 this gives a transparent area whose colour is 0xFFFFFF; for 0x00FF0000 it gives
        // an opaque one with 0xFF0000. The sign has to be tested before the mask, which drops the
        // top byte and the sign with it.
        AreaSettings aArea;
        aArea.bTransparent = nColor < 0;
        aArea.nColor = nColor & 0xFFFFFF;
        if (aFormats.empty())
        {
            if (OReportSection* pSection = m_pDesignView->getViewsWindow().getMarkedSection())
                writeSectionArea(pSection->getSection(), aArea);
        }
        for (const auto& xFormat : aFormats)
            writeControlArea(xFormat, aArea);
    }
    else
        for (const auto& xFormat : aFormats)
            if (!applyCharacterCommand(nId, rArgs, xFormat))
                break;
    rUndo.LeaveListAction();
    m_pDesignView->getViewsWindow().Invalidate();
    refreshSections();
    return true;
}

// Answers for the same ids, in the same order, as executeFormatCommand; the two have to stay in
// step, or a command would show a state and not run. True means that rState is complete and
// GetState returns it as it stands.
bool OReportController::getFormatCommandState(sal_uInt16 nId, dared::FeatureState& rState) const
{
    const bool bEditable = isEditable() && m_pDesignView != nullptr;
    if (nId == FEATURE_BACK_COLOR)
    {
        rState.bEnabled = bEditable;
        return true;
    }
    if (nId == FEATURE_RESET_ATTRIBUTES)
    {
        // Offered while a marked label or field looks other than a new one.
        const FormatList aFormats = bEditable ? markedTextFormats() : FormatList();
        // any_of over an empty list is false, so the command is also disabled when nothing
        // suitable is marked or the report cannot be edited.
        rState.bEnabled = std::any_of(aFormats.begin(), aFormats.end(),
                                      [&](const auto& x) { return hasOwnAttributes(x); });
        return true;
    }
    if (nId != FEATURE_BACKGROUND_COLOR && !isCharacterCommand(nId))
        return false;
    // The character commands need characters in every marked control: an image has none.
    const FormatList aFormats = !bEditable                        ? FormatList()
                                : nId == FEATURE_BACKGROUND_COLOR ? markedFormats()
                                                                  : markedTextFormats();
    // The background stays enabled without a marked control because it then goes to the marked
    // section. A character command needs at least one control to work on.
    rState.bEnabled = nId == FEATURE_BACKGROUND_COLOR ? bEditable : !aFormats.empty();
    if (aFormats.empty())
    {
        // Without a marked control the background is the marked section's.
        if (nId == FEATURE_BACKGROUND_COLOR && bEditable)
            if (const OReportSection* pSection = m_pDesignView->getViewsWindow().getMarkedSection())
            {
                const AreaSettings aArea = readSectionArea(pSection->getSection());
                rState.aValue <<= aArea.bTransparent ? sal_Int32(-1) : aArea.nColor;
            }
        return true;
    }
    // A value all marked controls share; where they differ there is none, and no check.
    const orv::Any aFirst = formatCommandValue(nId, aFormats.front());
    // Two fields of 10 and 12 points give no value, two of 10 points give 10. With a single
    // control the compared range is empty, all_of is true, and the control's own value shows.
    // begin() + 1 is valid because the empty list has returned above.
    const bool bShared =
        std::all_of(aFormats.begin() + 1, aFormats.end(),
                    [&](const auto& x) { return formatCommandValue(nId, x) == aFirst; });
    // A switch gets an explicit false when the marked controls differ, for example one bold and
    // one normal. The optional bChecked is thus filled in for it, and the button shows up as a
    // switch that is off.
    if (aFirst.getValueTypeClass() == orv::TypeClass_BOOLEAN)
        rState.bChecked = bShared && aFirst.get<bool>();
    else if (bShared)
        rState.aValue = aFirst;
    return true;
}

// The subject is found in this order: a section given as the argument, exactly one marked control,
// the marked section. Two marked controls therefore open the section's dialog. Lines and shapes do
// not count as marked controls here, since markedFormats leaves them out.
void OReportController::showAreaDialog(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    orv::Reference<report::XSection> xSection = sectionArgument(rArgs);
    const FormatList aFormats = xSection.is() ? FormatList() : markedFormats();
    if (aFormats.size() == 1)
        runControlAreaDialog(getView(), aFormats.front(), &getUndoMgr());
    else
    {
        if (!xSection.is())
            if (OReportSection* pSection = rViews.getMarkedSection())
                xSection = pSection->getSection();
        if (!xSection.is())
            return;
        runSectionAreaDialog(getView(), xSection, &getUndoMgr());
    }
    refreshSections();
}

// Cancelling changes nothing. After OK a plain percentage is used as entered; for another kind the
// percentage is worked out once from the page and the window as they are now, and it is not
// followed when the window's size changes later.
void OReportController::showZoomDialog()
{
    ORptZoomDialog aDialog(getView(), ZoomKind(m_nZoomKind), m_nZoomPercent);
    if (aDialog.Execute() != RET_OK)
        return;
    m_nZoomKind = aDialog.getKind();
    m_nZoomPercent = aDialog.getPercent();
    if (m_nZoomKind != ZOOM_PERCENT)
    {
        // The page at 100 %: its width beside the section markers, its sections' heights.
        const OViewsWindow& rViews = m_pDesignView->getViewsWindow();
        const SectionGeometry aFull(100);
        long nHeight = 0;
        for (size_t i = 0; i < rViews.getSectionCount(); ++i)
            nHeight += aFull.toPixel(
                rViews.getSectionWindow(i)->getReportSection().getSection()->getHeight());
        // Both sizes are held to at least one pixel where they could fall to zero or below: the
        // page's height when the sections have none, and the output's width when the window is
        // narrower than the section marker. zoomForKind thus gets neither of them as zero.
        const Size aPage(aFull.toPixel(rViews.pageWidth()), std::max(1L, nHeight));
        const Size aOutput = rViews.GetOutputSizePixel();
        m_nZoomPercent = zoomForKind(
            ZoomKind(m_nZoomKind), aPage,
            Size(std::max(1L, aOutput.Width() - OSectionWindow::MARKER_WIDTH), aOutput.Height()));
    }
    applyZoomSetting();
}
} // namespace rptui
