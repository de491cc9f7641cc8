// The save question and the file name dialog of the document windows.

#include "windowdialogs.hxx"

#include <appframe/passwd.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/wintypes.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/BrokenPackageRequest.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/DocumentPasswordRequest.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionPassword.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/ExtendedFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/TemplateDescription.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/ui/dialogs/XFilePicker2.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerControlAccess.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/implbase.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
namespace document = com::tav::quor::document;
namespace task = com::tav::quor::task;

// Builds small modal dialogs from toolkit controls placed by hand in pixels, and drives the
// office's file picker and database wizard as services. Questions and messages share one path: the
// text is split into lines, lines and answers get controls of their own, and the number a button
// ends the dialog with is turned back into an index. The handler given to a load asks about
// damaged packages along that same path and keeps the answer in its fields, so its memory lasts as
// long as the handler. Service dialogs run in a fixed order: create, initialize, execute, dispose.
constexpr char16_t FILE_PICKER_SERVICE[] = u"com.tav.quor.ui.dialogs.FilePicker";
constexpr char16_t DATABASE_WIZARD_SERVICE[] = u"com.tav.quor.qdb.DatabaseWizardDialog";
constexpr char16_t ALL_FILES_TITLE[] = u"All files";
constexpr char16_t ALL_FILES_PATTERN[] = u"*.*";

// Sizes in pixels.
constexpr long MARGIN = 12;
constexpr long BUTTON_WIDTH = 100;
constexpr long BUTTON_HEIGHT = 28;
constexpr long TEXT_HEIGHT = 20;
// Room for three buttons with a margin before, between and after them: 3 * 100 + 4 * 12 = 348. Ask
// uses it as the least width, so a message with a single button is as wide as the save question.
constexpr long QUESTION_WIDTH = 3 * BUTTON_WIDTH + 4 * MARGIN;
constexpr long FILE_DIALOG_WIDTH = 480;

// A button that ends its dialog with its own result.
class ResultButton : public PushButton
{
public:
    ResultButton(Dialog& rDialog, const rtl::OUString& rText, short nResult, WinBits nStyle)
        : PushButton(&rDialog, nStyle), m_rDialog(rDialog), m_nResult(nResult)
    {
        SetText(rText);
    }
    // Ends the Execute that Ask is waiting in; m_nResult becomes its return value.
    void Click() override { m_rDialog.EndDialog(m_nResult); }

private:
    // A plain reference, so the dialog has to outlive the button. Ask declares the dialog before
    // its buttons, and they are destroyed first.
    Dialog& m_rDialog;
    short m_nResult;
};

void place(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    // Size and position are set before Show, so the control first appears in its final place.
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

// The dialog centred over its parent's window.
void centre(Dialog& rDialog, Window* pParent, long nWidth, long nHeight)
{
    // Without a parent the dialog stays at 0, 0. With one, the position is counted from the
    // parent's own corner: a 348 by 84 dialog over a 600 by 400 parent goes to (126, 158).
    long nX = 0;
    long nY = 0;
    if (pParent)
    {
        const Size aParent = pParent->GetSizePixel();
        // A dialog wider than its parent would get a negative offset; the maximum with 0 keeps its
        // left edge inside the parent. The next line does the same for the top edge.
        nX = std::max(0L, (aParent.Width() - nWidth) / 2);
        nY = std::max(0L, (aParent.Height() - nHeight) / 2);
    }
    rDialog.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
}
} // namespace

namespace desktop
{
namespace
{
// Each detector that knows the type may ask; the first answer stands for the others, so the
// person is asked once per load. Other requests (a file that is no package at all) are
// acknowledged unseen: the load's own failure names the file and why it cannot be opened.
class LoadQuestionsHandler final : public cppo::WeakImplHelper<task::XInteractionHandler>
{
public:
    // Sorts a request into one of four cases: a password is asked for, a request that is not about
    // a broken package is approved, a broken package with a disapprove answer is a repair
    // question, and one without it is a mere notice. The order matters, because the later cases
    // rely on aBroken having been filled.
    void SAL_CALL handle(const orv::Reference<task::XInteractionRequest>& xRequest) override
    {
        // Either may stay null, as a request offers only the answers it can take. The kind of a
        // continuation is found by querying it for its interface.
        orv::Reference<task::XInteractionContinuation> xApprove, xDisapprove;
        for (const orv::Reference<task::XInteractionContinuation>& x : xRequest->getContinuations())
        {
            if (orv::Reference<task::XInteractionApprove>(x, orv::QUERY).is())
                xApprove = x;
            else if (orv::Reference<task::XInteractionDisapprove>(x, orv::QUERY).is())
                xDisapprove = x;
        }
        task::DocumentPasswordRequest aPassword;
        if (xRequest->getRequest() >>= aPassword)
        {
            // Password requests bypass the remembered answers: a wrong password leads to a new
            // request, and that has to reach the person again.
            askPassword(aPassword, xRequest->getContinuations());
            return;
        }
        document::BrokenPackageRequest aBroken;
        if (!(xRequest->getRequest() >>= aBroken))
        {
            if (xApprove.is())
                xApprove->select();
            return;
        }
        if (xDisapprove.is())
        {
            // Repair is button 0, so Ask returning 0 stores true, while Cancel or closing the
            // window returns -1 and stores false. Later repair questions to this handler take the
            // stored value without a dialog.
            if (!m_oRepair)
                m_oRepair = Ask(nullptr, u"Damaged Document", aBroken.Message, {u"Repair"}) == 0;
            (*m_oRepair ? xApprove : xDisapprove)->select();
            return;
        }
        // After a refused repair the person knows: the load's failure follows.
        if (!m_oRepair && !m_bToldBroken)
            ShowMessage(nullptr, u"Damaged Document", aBroken.Message);
        // Set even when no message was shown, so a handler shows this notice at most once, and not
        // at all after it has put the repair question.
        m_bToldBroken = true;
        if (xApprove.is())
            xApprove->select();
    }

private:
    // The framework's password dialog, titled with the document's name; a wrong password
    // before is said above the entry. Cancel aborts the load.
    static void
    askPassword(const task::DocumentPasswordRequest& rWhat,
                const orv::Sequence<orv::Reference<task::XInteractionContinuation>>& rAnswers)
    {
        // Kept under its own interface, unlike the abort answer, because the password has to be
        // handed over through it.
        orv::Reference<task::XInteractionPassword> xPassword;
        orv::Reference<task::XInteractionContinuation> xAbort;
        for (const orv::Reference<task::XInteractionContinuation>& x : rAnswers)
        {
            if (orv::Reference<task::XInteractionPassword> xIs(x, orv::QUERY); xIs.is())
                xPassword = xIs;
            else if (orv::Reference<task::XInteractionAbort>(x, orv::QUERY).is())
                xAbort = x;
        }
        // Without a continuation that can take a password there is nothing to ask for, and the
        // request is left with no answer selected.
        if (!xPassword.is())
            return;
        const rtl::OUString aGroup = rWhat.Mode == task::PasswordRequestMode_PASSWORD_REENTER
                                         ? rtl::OUString(u"The password is wrong. Try again:")
                                         : rtl::OUString(u"Password of the document:");
        // The dialog is given the address of aGroup, which is declared first and so outlives it.
        QfxPasswordDialog aDialog(nullptr, &aGroup);
        aDialog.SetText(u"Enter Password: " + rWhat.Name);
        if (aDialog.Execute() != RET_OK)
        {
            if (xAbort.is())
                xAbort->select();
            return;
        }
        // The password goes in before select, so that whoever acts on the selection finds it
        // already there.
        xPassword->setPassword(aDialog.GetPassword());
        xPassword->select();
    }

    // Three states: empty until a repair question is put, then true for repair or false for
    // refusal. Testing the optional itself asks whether there is an answer, not what it was.
    std::optional<bool> m_oRepair;
    bool m_bToldBroken = false;
};
} // namespace

// Runs a modal dialog sized to its content and returns only when it is closed. The controls are
// locals declared after the dialog, so they are destroyed before their parent; keep that order
// when adding more.
int Ask(Window* pParent, const rtl::OUString& rTitle, const rtl::OUString& rText,
        const std::vector<rtl::OUString>& rButtons)
{
    ModalDialog aDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE);
    aDialog.SetText(rTitle);
    std::vector<rtl::OUString> aLines;
    // Splits at line feeds. For "a\nb" the first pass finds the feed at 1 and copies "a", the
    // second starts at 2, finds none, copies "b" and stops. Empty text still gives one empty line,
    // so there is at least one row.
    for (sal_Int32 nStart = 0;;)
    {
        const sal_Int32 nEnd = rText.indexOf('\n', nStart);
        aLines.push_back(rText.copy(nStart, (nEnd < 0 ? rText.getLength() : nEnd) - nStart));
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
    // One more than the caller's answers, for the closing Cancel or OK button.
    const long nButtons = long(rButtons.size()) + 1;
    // Three answers and Cancel need 4 * 100 + 5 * 12 = 460 pixels. The loop below widens this
    // further for a line of text that would not fit between the margins.
    long nWidth = std::max(nButtons * BUTTON_WIDTH + (nButtons + 1) * MARGIN, QUESTION_WIDTH);
    for (const rtl::OUString& rLine : aLines)
        nWidth = std::max(nWidth, aDialog.GetTextWidth(rLine) + 2 * MARGIN);
    const long nTextHeight = long(aLines.size()) * TEXT_HEIGHT;
    // Margins lie above the text, between text and buttons, and below the buttons. One line gives
    // 36 + 20 + 28 = 84.
    centre(aDialog, pParent, nWidth, 3 * MARGIN + nTextHeight + BUTTON_HEIGHT);
    std::vector<std::unique_ptr<FixedText>> aTexts;
    for (const rtl::OUString& rLine : aLines)
    {
        aTexts.push_back(std::make_unique<FixedText>(&aDialog));
        aTexts.back()->SetText(rLine);
        // The new control is already in the vector, hence the size minus 1: the first line is at
        // 12, the second at 32.
        place(*aTexts.back(), MARGIN, MARGIN + long(aTexts.size() - 1) * TEXT_HEIGHT,
              nWidth - 2 * MARGIN, TEXT_HEIGHT);
    }
    // In tab order: the first takes the focus, Return presses the focused one.
    const long nY = 2 * MARGIN + nTextHeight;
    std::vector<std::unique_ptr<ResultButton>> aAnswers;
    for (const rtl::OUString& rButton : rButtons)
    {
        // Taken before the button is added, so the size is the button's own index: the first is at
        // 12, the second at 12 + 112 = 124.
        const long nX = MARGIN + long(aAnswers.size()) * (BUTTON_WIDTH + MARGIN);
        // Results start at 1, one above the index, which leaves 0 and below free for endings that
        // are no answer.
        aAnswers.push_back(std::make_unique<ResultButton>(
            aDialog, rButton, short(aAnswers.size() + 1),
            aAnswers.empty() ? WB_TABSTOP | WB_DEFBUTTON : WB_TABSTOP));
        place(*aAnswers.back(), nX, nY, BUTTON_WIDTH, BUTTON_HEIGHT);
    }
    CancelButton aCancel(&aDialog);
    aCancel.SetText(rButtons.empty() ? rtl::OUString(u"OK") : rtl::OUString(u"Cancel"));
    // Placed from the right edge. With two answers and the least width it lands at 348 - 12 - 100
    // = 236, one margin after the second button; in a wider dialog the gap grows.
    place(aCancel, nWidth - MARGIN - BUTTON_WIDTH, nY, BUTTON_WIDTH, BUTTON_HEIGHT);
    const short nResult = aDialog.Execute();
    // Undoes the shift by one: result 2 is index 1. Anything outside the range of the answers,
    // such as the end by Cancel, becomes -1.
    return nResult >= 1 && nResult <= short(rButtons.size()) ? nResult - 1 : -1;
}

SaveAnswer AskSaveChanges(Window* pParent, const rtl::OUString& rDocumentName)
{
    // The buttons in the order of the answers they give.
    const int nAnswer =
        Ask(pParent, u"Save Changes", u"Save changes to \"" + rDocumentName + u"\"?",
            {u"Save", u"Don't Save"});
    // The enum's values serve as button indexes: Save is 0 and Discard is 1. Changing the enum's
    // order or the button list alone would swap the answers. Ask's -1 matches neither and falls
    // through to Cancel.
    return nAnswer == int(SaveAnswer::Save)      ? SaveAnswer::Save
           : nAnswer == int(SaveAnswer::Discard) ? SaveAnswer::Discard
                                                 : SaveAnswer::Cancel;
}

void ShowMessage(Window* pParent, const rtl::OUString& rTitle, const rtl::OUString& rText)
{
    // With no answers Ask labels its closing button OK and can return only -1, so the result is
    // dropped.
    Ask(pParent, rTitle, rText, {});
}

rtl::OUString AskFileName(Window* pParent, const rtl::OUString& rTitle,
                          const rtl::OUString& rProposed)
{
    ModalDialog aDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE);
    aDialog.SetText(rTitle);
    // Four margins around three rows: 48 + 40 + 28 = 116. The label is at 12, the entry at 44 and
    // the buttons at 76.
    const long nHeight = 4 * MARGIN + 2 * TEXT_HEIGHT + BUTTON_HEIGHT;
    centre(aDialog, pParent, FILE_DIALOG_WIDTH, nHeight);
    FixedText aLabel(&aDialog);
    aLabel.SetText(rtl::OUString(u"File name:"));
    place(aLabel, MARGIN, MARGIN, FILE_DIALOG_WIDTH - 2 * MARGIN, TEXT_HEIGHT);
    Edit aName(&aDialog, WB_TABSTOP | WB_BORDER);
    // The whole proposal is selected, so typing replaces it at once.
    aName.SetText(rProposed, Selection(0, rProposed.getLength()));
    place(aName, MARGIN, 2 * MARGIN + TEXT_HEIGHT, FILE_DIALOG_WIDTH - 2 * MARGIN, TEXT_HEIGHT);
    OKButton aOk(&aDialog);
    aOk.SetText(rtl::OUString(u"OK"));
    CancelButton aCancel(&aDialog);
    aCancel.SetText(rtl::OUString(u"Cancel"));
    const long nY = 3 * MARGIN + 2 * TEXT_HEIGHT;
    // OK is at 480 - 24 - 200 = 256 and Cancel at 368, one margin apart and one from the right
    // edge.
    place(aOk, FILE_DIALOG_WIDTH - 2 * MARGIN - 2 * BUTTON_WIDTH, nY, BUTTON_WIDTH, BUTTON_HEIGHT);
    place(aCancel, FILE_DIALOG_WIDTH - MARGIN - BUTTON_WIDTH, nY, BUTTON_WIDTH, BUTTON_HEIGHT);
    if (aDialog.Execute() != RET_OK)
        return rtl::OUString();
    // A name of blanks is trimmed to an empty string, which callers cannot tell from a cancelled
    // dialog.
    return aName.GetText().trim();
}

orv::Sequence<beans::PropertyValue> WindowLoadArguments()
{
    // A new handler for each call, so an answer given for one document is not reused for the next.
    // Use the returned arguments for one load only.
    const orv::Reference<task::XInteractionHandler> xHandler(new LoadQuestionsHandler);
    return {beans::PropertyValue(u"InteractionHandler", 0, orv::Any(xHandler),
                                 beans::PropertyState_DIRECT_VALUE)};
}
} // namespace desktop

namespace desktop
{
// Tells two outcomes apart: nullopt when no picker could be made, and a PickedFile with an empty
// URL when the person cancelled. Only the creation is guarded; an exception from a later call on
// the picker goes to the caller.
std::optional<PickedFile> PickFile(const orv::Reference<orv::XComponentContext>& xContext,
                                   const FileRequest& rRequest)
{
    orv::Reference<dialogs::XFilePicker2> xPicker;
    try
    {
        if (xContext.is() && xContext->getServiceManager().is())
            xPicker.set(xContext->getServiceManager()->createInstanceWithContext(
                            rtl::OUString(FILE_PICKER_SERVICE), xContext),
                        orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "no file picker: %s",
                 e.Message.toUtf8().getStr());
    }
    if (!xPicker.is())
        return std::nullopt;
    const orv::Reference<lang::XInitialization> xInit(xPicker, orv::QUERY);
    // The template comes first because it decides which controls the dialog has; the automatic
    // extension box set further down belongs to the save template.
    if (xInit.is())
        xInit->initialize(
            {orv::Any(rRequest.bSave ? dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION
                                     : dialogs::TemplateDescription::FILEOPEN_SIMPLE)});
    xPicker->setTitle(rRequest.aTitle);
    if (!rRequest.aFolderUrl.isEmpty())
        xPicker->setStartDirectory(rRequest.aFolderUrl);
    if (!rRequest.aProposedName.isEmpty())
        xPicker->setDefaultFileName(rRequest.aProposedName);
    const orv::Reference<dialogs::XFilterManager> xFilters(xPicker, orv::QUERY);
    if (xFilters.is())
    {
        // Opening lists "All files" ahead of the request's types, yet the first of those types is
        // the one selected below. Saving leaves it out, since it names no format to store in.
        if (!rRequest.bSave)
            xFilters->addFilter(rtl::OUString(ALL_FILES_TITLE), rtl::OUString(ALL_FILES_PATTERN));
        for (const FileType& r : rRequest.aTypes)
            xFilters->addFilter(r.aTitle, r.aPattern);
        if (!rRequest.aTypes.empty())
            xFilters->selectFilter(rRequest.aTypes.front().aTitle);
    }
    const orv::Reference<dialogs::XFilePickerControlAccess> xControls(xPicker, orv::QUERY);
    if (xControls.is() && rRequest.bSave)
        xControls->setControlValue(dialogs::ExtendedFilePickerElementIds::CHECKBOX_AUTOEXTENSION,
                                   dialogs::ControlActions::CHECK_STATE, orv::Any(true));
    PickedFile aChosen;
    if (xPicker->execute() == dialogs::ExecutableDialogResults::OK)
    {
        const orv::Sequence<rtl::OUString> aUrls = xPicker->getSelectedUrls();
        if (aUrls.getLength())
            aChosen.aUrl = aUrls[0];
        const rtl::OUString aType = xFilters.is() ? xFilters->getSelectedFilter() : rtl::OUString();
        // The filter is matched by its title, so titles in one request should differ. If the
        // second type's title comes back, nType is 1; "All files" matches none and leaves it at 0,
        // the same value as for the first type.
        for (size_t i = 0; i < rRequest.aTypes.size(); ++i)
            if (rRequest.aTypes[i].aTitle == aType)
                aChosen.nType = i;
    }
    // Disposed after both OK and cancel, and only once the URL and the filter have been read from
    // it.
    if (const orv::Reference<lang::XComponent> xComponent(xPicker, orv::QUERY); xComponent.is())
        xComponent->dispose();
    return aChosen;
}

void RunDatabaseWizard(const orv::Reference<orv::XComponentContext>& xContext, Window* pParent)
{
    orv::Reference<dialogs::XExecutableDialog> xWizard;
    rtl::OUString aWhy;
    try
    {
        if (xContext.is() && xContext->getServiceManager().is())
            xWizard.set(xContext->getServiceManager()->createInstanceWithContext(
                            rtl::OUString(DATABASE_WIZARD_SERVICE), xContext),
                        orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        // Kept for the person rather than logged: it becomes the second line of the message below.
        // When creation gives nothing without throwing, the message has its first line alone.
        aWhy = e.Message;
    }
    if (!xWizard.is())
    {
        ShowMessage(pParent, u"New Database",
                    u"No database can be made here: the database front end is not installed." +
                        (aWhy.isEmpty() ? rtl::OUString() : u"\n" + aWhy));
        return;
    }
    // The parent is passed as a named value holding the window's component interface. Without a
    // parent the wizard runs uninitialized.
    if (const orv::Reference<lang::XInitialization> xInit(xWizard, orv::QUERY);
        xInit.is() && pParent)
        xInit->initialize({orv::Any(com::tav::quor::beans::PropertyValue(
            u"ParentWindow", 0, orv::Any(ZAVOrvHelper::GetInterface(pParent)),
            com::tav::quor::beans::PropertyState_DIRECT_VALUE))});
    xWizard->execute();
    if (const orv::Reference<lang::XComponent> xComponent(xWizard, orv::QUERY); xComponent.is())
        xComponent->dispose();
}
} // namespace desktop
