// The file dialog helper and the query to save a document.

#include <appframe/filedlghelper.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/display.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XFilePicker2.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/exception.hxx>
#include <office/context.hxx>

#include <algorithm>
#include <deque>

namespace qfx2
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace dialogs = com::tav::quor::ui::dialogs;

constexpr char16_t FILE_PICKER_SERVICE[] = u"com.tav.quor.ui.dialogs.FilePicker";

struct Choice
{
    bool bCancel;
    rtl::OUString aPath;
    rtl::OUString aFilter;
    bool bLink;
};
std::deque<Choice>& script()
{
    static std::deque<Choice> aScript;
    return aScript;
}
// Sizes of the file dialog on a display, in pixels.
constexpr long DIALOG_WIDTH = 480;
constexpr long DIALOG_MARGIN = 12;
constexpr long DIALOG_LINE = 22;
constexpr long DIALOG_BUTTON_WIDTH = 100;
constexpr long DIALOG_BUTTON_HEIGHT = 28;

// On a display with nothing scripted a person names the file; empty when cancelled.
Choice askOnDisplay(sal_Int16 nType)
{
    Window* pFocus = Window::GetFocusWindow();
    Window* pOwner = pFocus ? pFocus->GetTopWindow() : nullptr;
    ModalDialog aDialog(pOwner, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE);
    aDialog.SetText(nType == FILEOPEN_SIMPLE ? rtl::OUString(u"Open") : rtl::OUString(u"Save As"));
    const long nHeight = 4 * DIALOG_MARGIN + 2 * DIALOG_LINE + DIALOG_BUTTON_HEIGHT;
    Point aPos;
    if (pOwner)
        aPos = Point(std::max(0L, (pOwner->GetSizePixel().Width() - DIALOG_WIDTH) / 2),
                     std::max(0L, (pOwner->GetSizePixel().Height() - nHeight) / 2));
    aDialog.SetPosSizePixel(aPos, Size(DIALOG_WIDTH, nHeight));
    const long nInner = DIALOG_WIDTH - 2 * DIALOG_MARGIN;
    FixedText aLabel(&aDialog);
    aLabel.SetText(rtl::OUString(u"File name:"));
    aLabel.SetPosSizePixel(Point(DIALOG_MARGIN, DIALOG_MARGIN), Size(nInner, DIALOG_LINE));
    aLabel.Show();
    Edit aName(&aDialog, WB_TABSTOP | WB_BORDER);
    aName.SetPosSizePixel(Point(DIALOG_MARGIN, 2 * DIALOG_MARGIN + DIALOG_LINE),
                          Size(nInner, DIALOG_LINE));
    aName.Show();
    OKButton aOk(&aDialog);
    aOk.SetText(rtl::OUString(u"OK"));
    CancelButton aCancel(&aDialog);
    aCancel.SetText(rtl::OUString(u"Cancel"));
    const long nY = 3 * DIALOG_MARGIN + 2 * DIALOG_LINE;
    aOk.SetPosSizePixel(Point(DIALOG_WIDTH - 2 * (DIALOG_MARGIN + DIALOG_BUTTON_WIDTH), nY),
                        Size(DIALOG_BUTTON_WIDTH, DIALOG_BUTTON_HEIGHT));
    aCancel.SetPosSizePixel(Point(DIALOG_WIDTH - DIALOG_MARGIN - DIALOG_BUTTON_WIDTH, nY),
                            Size(DIALOG_BUTTON_WIDTH, DIALOG_BUTTON_HEIGHT));
    aOk.Show();
    aCancel.Show();
    const rtl::OUString aPath = aDialog.Execute() == RET_OK ? aName.GetText().trim() : u"";
    return Choice{aPath.isEmpty(), aPath, {}, false};
}

// The office's file picker, as File > Open shows it, with the helper's title, folder, name and
// filters; none when the process has no picker to make.
std::optional<Choice>
askThePicker(sal_Int16 nType, const rtl::OUString& rTitle, const rtl::OUString& rFolder,
             const rtl::OUString& rName,
             const std::vector<std::pair<rtl::OUString, rtl::OUString>>& rFilters,
             const rtl::OUString& rCurrentFilter)
{
    orv::Reference<dialogs::XFilePicker2> xPicker;
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (xContext.is() && xContext->getServiceManager().is())
            xPicker.set(xContext->getServiceManager()->createInstanceWithContext(
                            rtl::OUString(FILE_PICKER_SERVICE), xContext),
                        orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // a process without the picker's component asks in the plain box
        cppo::logDroppedException();
    }
    if (!xPicker.is())
        return std::nullopt;
    if (const orv::Reference<com::tav::quor::lang::XInitialization> xInit(xPicker, orv::QUERY);
        xInit.is())
        xInit->initialize({orv::Any(nType)});
    xPicker->setTitle(!rTitle.isEmpty()          ? rTitle
                      : nType == FILEOPEN_SIMPLE ? rtl::OUString(u"Open")
                                                 : rtl::OUString(u"Save As"));
    if (!rFolder.isEmpty())
        xPicker->setStartDirectory(rFolder);
    if (!rName.isEmpty())
        xPicker->setDefaultFileName(rName);
    const orv::Reference<dialogs::XFilterManager> xFilters(xPicker, orv::QUERY);
    if (xFilters.is() && !rFilters.empty())
    {
        for (const auto& [aName, aPatterns] : rFilters)
            xFilters->addFilter(aName, aPatterns);
        xFilters->selectFilter(rCurrentFilter);
    }
    Choice aChoice{true, {}, {}, false};
    if (xPicker->execute() == dialogs::ExecutableDialogResults::OK)
    {
        const orv::Sequence<rtl::OUString> aUrls = xPicker->getSelectedUrls();
        // Only a filter the helper offered is taken: it checks its choice against those.
        const rtl::OUString aFilter = xFilters.is() ? xFilters->getSelectedFilter() : u"";
        const bool bOffered = std::any_of(rFilters.begin(), rFilters.end(),
                                          [&](const auto& r) { return r.first == aFilter; });
        if (aUrls.getLength())
            aChoice = Choice{false, aUrls[0], bOffered ? aFilter : rtl::OUString(), false};
    }
    if (const orv::Reference<com::tav::quor::lang::XComponent> xComponent(xPicker, orv::QUERY);
        xComponent.is())
        xComponent->dispose();
    return aChoice;
}
} // namespace

FileDialogHelper::FileDialogHelper(sal_Int16 nDialogType, sal_Int64 nFlags,
                                   const rtl::OUString& rFactory, QfxFilterFlags nMust,
                                   QfxFilterFlags nDont)
    : mnType(nDialogType), mnFlags(nFlags)
{
    if (rFactory.isEmpty())
        return;
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(rtl::OUString(u"private:factory/") + rFactory);
    if (!pDefault)
        return;
    for (const auto& p : QfxFilter::GetFilters())
    {
        if (p->GetServiceName() != pDefault->GetServiceName())
            continue;
        if ((p->GetFilterFlags() & nMust) != nMust || (p->GetFilterFlags() & nDont))
            continue;
        AddFilter(p->GetName(), p->GetWildcard());
    }
}

FileDialogHelper::~FileDialogHelper() = default;

void FileDialogHelper::AddFilter(const rtl::OUString& rName, const rtl::OUString& rWildcard)
{
    maFilters.emplace_back(rName, rWildcard);
    if (maCurrentFilter.isEmpty())
        maCurrentFilter = rName;
}

bool FileDialogHelper::SetCurrentFilter(const rtl::OUString& rName)
{
    for (const auto& [aName, aWildcard] : maFilters)
        if (aName == rName)
        {
            maCurrentFilter = rName;
            return true;
        }
    return false;
}

ErrCode FileDialogHelper::Execute()
{
    Choice aChoice;
    if (!script().empty())
    {
        aChoice = script().front();
        script().pop_front();
    }
    else if (guikit::GetDisplayKind() == guikit::DisplayKind::X11 && !DialogScript::HasPending())
    {
        const std::optional<Choice> oPicked =
            askThePicker(mnType, maTitle, maDisplayDir, maFileName, maFilters, maCurrentFilter);
        aChoice = oPicked ? *oPicked : askOnDisplay(mnType);
    }
    else
        throw ModalScriptMissing("a file dialog was executed without a scripted choice");
    maPath = rtl::OUString();
    mbLink = false;
    if (aChoice.bCancel)
        return ERRCODE_CLASS_ABORT;
    if (!aChoice.aFilter.isEmpty() && !SetCurrentFilter(aChoice.aFilter))
        throw ModalScriptInvalid("the scripted filter is not offered by the file dialog");
    maPath = aChoice.aPath;
    mbLink = aChoice.bLink;
    if (mnType == FILESAVE_AUTOEXTENSION && !maCurrentFilter.isEmpty())
    {
        rtl::OUString aWildcard;
        for (const auto& [aName, aPatterns] : maFilters)
            if (aName == maCurrentFilter)
                aWildcard = aPatterns;
        sal_Int32 nEnd = aWildcard.indexOf(';');
        rtl::OUString aExt = (nEnd < 0 ? aWildcard : aWildcard.copy(0, nEnd));
        sal_Int32 nSlash = maPath.lastIndexOf('/');
        bool bHasExt = maPath.indexOf('.', nSlash + 1) >= 0;
        if (aExt.startsWith("*.") && !bHasExt)
            maPath += aExt.copy(1);
    }
    return ERRCODE_NONE;
}

void FileDialogHelper::PushScriptedChoice(const rtl::OUString& rPath, const rtl::OUString& rFilter,
                                          bool bLink)
{
    script().push_back(Choice{false, rPath, rFilter, bLink});
}

void FileDialogHelper::PushScriptedCancel()
{
    script().push_back(Choice{true, {}, {}, false});
}

void FileDialogHelper::ResetScript()
{
    script().clear();
}

} // namespace qfx2

short ExecuteQuerySaveDocument(Window* pParent, const rtl::OUString& rDocName)
{
    QueryBox aBox(pParent, WB_YES_NO_CANCEL | WB_DEF_YES,
                  "Do you want to save the changes to " + rDocName + "?");
    return aBox.Execute();
}
