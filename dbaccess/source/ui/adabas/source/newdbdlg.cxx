// The Adabas creation dialog's window: its fields, the creator thread it waits for, and the
// messages it shows.
#include <adabasui/newdbdlg.hxx>

#include <appframe/filedlghelper.hxx>
#include <appframe/passwd.hxx>
#include <basetools/resid.hxx>
#include <basetools/resmgr.hxx>
#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <osl/file.hxx>

namespace adabasui
{

namespace
{

// Fields whose text ModifyHdl reduces to the characters that checkSQLName() accepts.
constexpr sal_uInt16 aNameEdits[] = {OAdabasNewDbDlg::ED_DBNAME, OAdabasNewDbDlg::ED_USR,
                                     OAdabasNewDbDlg::ED_CONUSR};
constexpr sal_uInt16 aPathEdits[] = {OAdabasNewDbDlg::ED_SYSDEVSPACE,
                                     OAdabasNewDbDlg::ED_TRANSACTIONLOG,
                                     OAdabasNewDbDlg::ED_DATADEVSPACE};

} // namespace

// Sets up handlers and limits first, then lets the state make its proposals and copies them into
// the fields. From then on the flow is reversed: ModifyHdl copies the fields into the state.
OAdabasNewDbDlg::OAdabasNewDbDlg(Window* pParent, ResMgr& rResMgr,
                                 const orv::Reference<qdbcxapi::XCreateCatalog>& xCreator)
    : ModalDialog(pParent, ResId(20000, rResMgr)), m_rResMgr(rResMgr), m_xCreator(xCreator)
{
    const Link aModify = LINK(this, OAdabasNewDbDlg, ModifyHdl);
    for (sal_uInt16 nId : aNameEdits)
        edit(nId).SetModifyHdl(aModify);
    for (sal_uInt16 nId : aPathEdits)
    {
        edit(nId).SetModifyHdl(aModify);
        edit(nId).SetMaxTextLen(ONewDbState::MAX_PATH_LENGTH);
    }
    edit(ED_DBNAME).SetMaxTextLen(8);
    for (sal_uInt16 nId : {PB_CONPASSWORD, PB_PASSWORD, PB_DOMAIN_PASSWORD})
        GetControl<PushButton>(nId)->SetClickHdl(LINK(this, OAdabasNewDbDlg, PasswordHdl));
    for (sal_uInt16 nId : {PB_SYSDEVSPACE, PB_TRANSACTIONLOG, PB_DATADEVSPACE})
        GetControl<PushButton>(nId)->SetClickHdl(LINK(this, OAdabasNewDbDlg, BrowseHdl));
    GetControl<PushButton>(BT_OK)->SetClickHdl(LINK(this, OAdabasNewDbDlg, OKHdl));
    // The domain user's name cannot be edited; only its password can be set, through
    // PB_DOMAIN_PASSWORD.
    edit(ED_DOMAIN_USR).Enable(false);

    // Pairs of field and smallest value. The common maximum keeps the values within sal_Int32,
    // which the dialog service relies on when it casts the cache size.
    const std::pair<sal_uInt16, sal_Int64> aFields[] = {
        {NF_TRANSACTIONLOG_SIZE, 10}, {NF_DATADEVSPACE_SIZE, 10}, {NF_CACHE_SIZE, 4}};
    for (const auto& [nId, nMin] : aFields)
    {
        field(nId).SetMin(nMin);
        field(nId).SetMax(0x7FFFFFFF);
        field(nId).SetModifyHdl(aModify);
    }
    field(NF_TRANSACTIONLOG_SIZE).SetValue(m_aState.nLogSize);
    field(NF_DATADEVSPACE_SIZE).SetValue(m_aState.nDataSize);
    field(NF_CACHE_SIZE).SetValue(m_aState.nCacheSize);
    for (std::size_t i = 0; i < m_aImageControls.size(); ++i)
    {
        m_aImageControls[i] = new FixedImage(this);
        // The ids follow the index: 601 for the first image, 602 for the second.
        m_aImageControls[i]->SetId(sal_uInt16(601 + i));
        m_aImageControls[i]->Show();
    }

    std::vector<NewDbMessage> aMessages;
    m_aState.initialize(aMessages);
    // Selection(0, 0) puts the cursor at the start and selects nothing.
    edit(ED_DBNAME).SetText(m_aState.aDatabaseNameText, Selection(0, 0));
    edit(ED_SYSDEVSPACE).SetText(m_aState.aSysDevSpacePath, Selection(0, 0));
    edit(ED_TRANSACTIONLOG).SetText(m_aState.aTransactionLogPath, Selection(0, 0));
    edit(ED_DATADEVSPACE).SetText(m_aState.aDataDevSpacePath, Selection(0, 0));
    edit(ED_CONUSR).SetText(m_aState.aControlUserName, Selection(0, 0));
    // Messages of the set-up are shown once the dialog runs.
    for (const NewDbMessage& rMessage : aMessages)
    {
        // The event carries no message, so the queue holds them. One event is posted for each
        // entry, and each event takes one from the front.
        m_aPosted.push_back(rMessage);
        Application::PostUserEvent(LINK(this, OAdabasNewDbDlg, PostedMessageHdl));
    }
    // Brings the OK button into line with the proposals before the user changes anything.
    recheck();
}

// The creator's terminate handler captures this window, so the thread must have ended before the
// members go.
OAdabasNewDbDlg::~OAdabasNewDbDlg()
{
    WaitForCreator();
}

// Blocks until the creator thread has ended, or returns at once if none was started. EndHdl and
// the destructor both call it, so join() may run twice on the same creator.
void OAdabasNewDbDlg::WaitForCreator()
{
    if (m_pCreator)
        m_pCreator->join();
}

// Dereferences without a check, so the id must belong to an edit field of the dialog's resource;
// the same holds for field() and its numeric fields.
Edit& OAdabasNewDbDlg::edit(sal_uInt16 nId) const
{
    return *GetControl<Edit>(nId);
}

NumericField& OAdabasNewDbDlg::field(sal_uInt16 nId) const
{
    return *GetControl<NumericField>(nId);
}

// The text's resource id is the message's id plus MESSAGE_OFFSET. If there is a placeholder, each
// occurrence is replaced, for example '#' with its quotes by 40.
rtl::OUString OAdabasNewDbDlg::GetMessageText(const NewDbMessage& rMessage) const
{
    rtl::OUString aText = m_rResMgr.ReadString(sal_uInt32(rMessage.eId) + MESSAGE_OFFSET);
    if (rMessage.pPlaceholder)
        aText = aText.replaceAll(rtl::OUString::createFromAscii(rMessage.pPlaceholder),
                                 rMessage.aValue);
    return aText;
}

void OAdabasNewDbDlg::showMessage(const NewDbMessage& rMessage, bool bError)
{
    if (bError)
        ErrorBox(this, WB_OK, GetMessageText(rMessage)).Execute();
    else
        InfoBox(this, GetMessageText(rMessage)).Execute();
}

IMPL_LINK_NOARG(OAdabasNewDbDlg, PostedMessageHdl)
{
    if (m_aPosted.empty())
        return 0;
    // Copied and taken off the queue before it is shown: the message box handles events while it
    // is open, so the next posted event may enter this handler meanwhile and must find its own
    // message in front.
    const NewDbMessage aMessage = m_aPosted.front();
    m_aPosted.erase(m_aPosted.begin());
    showMessage(aMessage, true);
    // Without a directory the dialog cannot go on, so it ends as cancelled, provided it is already
    // running.
    if (aMessage.eId == NewDbResource::ErrorNoDirectory && IsInExecute())
        EndDialog(RET_CANCEL);
    return 0;
}

// Judges the contents of m_aState and does not read the fields itself. The images are kept in the
// order control, user, domain.
void OAdabasNewDbDlg::recheck()
{
    const ONewDbState::Check aCheck = m_aState.recheck();
    m_aImages = {aCheck.eControlImage, aCheck.eUserImage, aCheck.eDomainImage};
    GetControl<PushButton>(BT_OK)->Enable(aCheck.bOkEnabled);
}

// Filters the name field that changed, then copies the fields into the state, then checks the
// database name, and updates OK last. The filter has to come first so that the state never
// receives a character that is dropped from the field.
IMPL_LINK(OAdabasNewDbDlg, ModifyHdl, void*, pCaller)
{
    Window* pWindow = static_cast<Window*>(pCaller);
    for (sal_uInt16 nId : aNameEdits)
    {
        Edit& rEdit = edit(nId);
        if (pWindow != &rEdit)
            continue;
        bool bChanged = false;
        const rtl::OUString aKept = checkSQLName(rEdit.GetText(), bChanged);
        if (bChanged)
        {
            // Keeps the cursor where it was, but within the shortened text: after a space typed
            // behind "ab" the cursor is at 3 and the kept text has length 2, so it moves to 2.
            const sal_Int32 nStart =
                std::min<sal_Int32>(rEdit.GetSelection().Min(), aKept.getLength());
            rEdit.SetText(aKept, Selection(nStart, nStart));
            rEdit.SaveValue();
        }
    }
    m_aState.aSysDevSpacePath = edit(ED_SYSDEVSPACE).GetText();
    m_aState.aTransactionLogPath = edit(ED_TRANSACTIONLOG).GetText();
    m_aState.aDataDevSpacePath = edit(ED_DATADEVSPACE).GetText();
    m_aState.aUserName = edit(ED_USR).GetText();
    m_aState.aControlUserName = edit(ED_CONUSR).GetText();
    m_aState.nLogSize = field(NF_TRANSACTIONLOG_SIZE).GetValue();
    m_aState.nDataSize = field(NF_DATADEVSPACE_SIZE).GetValue();
    m_aState.nCacheSize = field(NF_CACHE_SIZE).GetValue();
    // Checked only when this field was the one changed; otherwise a name already refused would
    // bring up its message again with each change elsewhere.
    if (pWindow == &edit(ED_DBNAME))
        if (std::optional<NewDbMessage> aMessage =
                m_aState.databaseNameChanged(edit(ED_DBNAME).GetText()))
            showMessage(*aMessage, true);
    recheck();
    return 0;
}

IMPL_LINK(OAdabasNewDbDlg, PasswordHdl, void*, pCaller)
{
    QfxPasswordDialog aDialog(this);
    aDialog.ShowExtras(SHOWEXTRAS_CONFIRM);
    // Cancelling the password dialog leaves the stored passwords as they were.
    if (aDialog.Execute() == RET_OK)
    {
        // Domain is the default because its button is the one left over after the two comparisons.
        PasswordKind eKind = PasswordKind::Domain;
        if (pCaller == GetControl<PushButton>(PB_CONPASSWORD))
            eKind = PasswordKind::Control;
        else if (pCaller == GetControl<PushButton>(PB_PASSWORD))
            eKind = PasswordKind::User;
        if (std::optional<NewDbMessage> aMessage =
                m_aState.setPassword(eKind, aDialog.GetPassword()))
            showMessage(*aMessage, true);
    }
    recheck();
    return 0;
}

IMPL_LINK(OAdabasNewDbDlg, BrowseHdl, void*, pCaller)
{
    // As with the passwords, the data devspace stands for the button that is not compared.
    sal_uInt16 nEdit = ED_DATADEVSPACE;
    if (pCaller == GetControl<PushButton>(PB_SYSDEVSPACE))
        nEdit = ED_SYSDEVSPACE;
    else if (pCaller == GetControl<PushButton>(PB_TRANSACTIONLOG))
        nEdit = ED_TRANSACTIONLOG;
    qfx2::FileDialogHelper aDialog(qfx2::FILESAVE_SIMPLE, 0x400540);
    rtl::OUString aDirectory;
    osl::FileBase::getFileURLFromSystemPath(edit(nEdit).GetText(), aDirectory);
    aDialog.SetDisplayDirectory(aDirectory);
    if (aDialog.Execute() == ERRCODE_NONE)
    {
        rtl::OUString aPath = aDialog.GetPath();
        rtl::OUString aSystemPath;
        // The file dialog works with URLs, the field with system paths. If the conversion fails,
        // the path is kept as the dialog returned it.
        if (osl::FileBase::getSystemPathFromFileURL(aPath, aSystemPath) == osl::FileBase::E_None)
            aPath = aSystemPath;
        // A path of exactly 40 characters is still accepted. A longer one is reported and the
        // field keeps its old text; it is not shortened, since that would name another file.
        if (aPath.getLength() > ONewDbState::MAX_PATH_LENGTH)
            showMessage(NewDbMessage(NewDbResource::InfoPathTooLong, "'#'", rtl::OUString(u"40")),
                        false);
        else
            edit(nEdit).SetText(aPath);
    }
    recheck();
    return 0;
}

// Starts the creation and returns at once, so the event loop keeps running while the driver works.
// The dialog is closed later, by EndHdl.
IMPL_LINK_NOARG(OAdabasNewDbDlg, OKHdl)
{
    // BrowseHdl puts a chosen path into its field without writing to m_aState, so the paths are
    // copied here before they are checked.
    m_aState.aSysDevSpacePath = edit(ED_SYSDEVSPACE).GetText();
    m_aState.aTransactionLogPath = edit(ED_TRANSACTIONLOG).GetText();
    m_aState.aDataDevSpacePath = edit(ED_DATADEVSPACE).GetText();
    if (std::optional<NewDbMessage> aMessage = m_aState.checkForCreation())
    {
        // A path that is too long is shown as information, any other objection as an error. Either
        // way the dialog stays open for a correction.
        showMessage(*aMessage, aMessage->eId != NewDbResource::InfoPathTooLong);
        return 0;
    }
    // A disabled window takes no second click on OK, which would replace m_pCreator while its
    // thread is running.
    Enable(false);
    m_pCreator = std::make_unique<ODatabaseCreator>(m_xCreator, m_aState.buildRequest());
    // The end runs on the user-interface thread, as a posted event.
    m_pCreator->setTerminateHandler(
        [this] { Application::PostUserEvent(LINK(this, OAdabasNewDbDlg, EndHdl)); });
    // The thread starts only after the handler is set; otherwise a quick failure could end it
    // before anyone was there to be told.
    if (!m_pCreator->create())
    {
        // No thread, no end event: the window would stay disabled for good.
        m_pCreator.reset();
        Enable(true);
        showMessage(NewDbMessage(NewDbResource::ErrorNotStarted), true);
    }
    return 0;
}

IMPL_LINK_NOARG(OAdabasNewDbDlg, EndHdl)
{
    // The event is posted from the creator's side, possibly before its thread has quite ended.
    // Joining first means that the error is complete when it is read.
    WaitForCreator();
    // A failed creation is shown and ends the dialog as cancelled: nothing was created that
    // the caller could take as the new database.
    const bool bFailed = m_pCreator && m_pCreator->getError().has_value();
    if (bFailed)
    {
        // An error may be present but empty, for example from an exception without a text; a
        // general message is shown then.
        const rtl::OUString& rError = *m_pCreator->getError();
        ErrorBox(this, WB_OK,
                 rError.isEmpty() ? GetMessageText(NewDbMessage(NewDbResource::ErrorCreationFailed))
                                  : rError)
            .Execute();
    }
    // RET_OK is what makes the dialog service copy the new database's name, users and passwords
    // into its properties.
    if (IsInExecute())
        EndDialog(bFailed ? RET_CANCEL : RET_OK);
    return 0;
}

} // namespace adabasui
