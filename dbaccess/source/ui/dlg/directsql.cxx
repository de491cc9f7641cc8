// The direct SQL dialog: statements run unchanged on the connection, their outcomes logged with
// numbers, and the last twenty statements kept for recall.
#include <dlg/directsql.hxx>

#include <misc/moduledbu.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

// Runs the editor's text on an open connection, logs each outcome under a running number and keeps
// the text for recall. A click on Execute goes through runCurrentStatement, which executes and
// logs first and records afterwards. The two history deques and the list box entries run in
// parallel, so one index serves all three. When the connection goes, DisposeListener calls the
// dialog, which reports the loss and posts its own close.
LargeEntryListBox::LargeEntryListBox(Window* pParent, WinBits nStyle) : ListBox(pParent, nStyle) {}

// Only the drop-down form is painted here. At 416 by 22 pixels the button is min(22, 208) = 22
// wide and covers x 394 to 415; the text starts at 3 and gets 390 pixels, so it ends before the
// button. The half-width cap leaves room for text in a very narrow field.
void LargeEntryListBox::Paint(const Rectangle& rRect)
{
    constexpr sal_uInt16 ENTRY_STYLE = TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_ENDELLIPSIS;
    const Rectangle aRect(Point(), GetSizePixel());
    if (!(GetStyle() & WB_DROPDOWN))
    {
        ListBox::Paint(rRect);
        return;
    }
    ImplDrawField(aRect);
    const long nButton = std::min(aRect.GetHeight(), aRect.GetWidth() / 2);
    const Rectangle aButton(Point(aRect.Right() - nButton + 1, aRect.Top()),
                            Size(nButton, aRect.GetHeight()));
    ImplDrawFace(aButton, false);
    ImplDrawSymbol(aButton, SYMBOL_SPIN_DOWN);
    const sal_uInt16 nSelected = GetSelectEntryPos();
    if (nSelected != LISTBOX_ENTRY_NOTFOUND)
        ImplDrawText(Rectangle(Point(3, 0), Size(aButton.Left() - 4, aRect.GetHeight())),
                     GetEntry(nSelected), ENTRY_STYLE);
}

// Hears the connection's disposing for the dialog, which is no component itself.
class DirectSQLDialog::DisposeListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    explicit DisposeListener(DirectSQLDialog* pDialog) : m_pDialog(pDialog) {}
    void disposing(const lang::EventObject&) override
    {
        // The pointer is copied under the lock but used after its release: connectionDisposed
        // waits for the SolarMutex and runs a message box, and detach() would have to wait all
        // that time.
        DirectSQLDialog* pDialog = nullptr;
        {
            osl::MutexGuard aGuard(m_aMutex);
            pDialog = m_pDialog;
        }
        if (pDialog)
            pDialog->connectionDisposed();
    }
    // The listener is reference counted and can outlive the dialog while the connection holds it.
    // After this call a late disposing does nothing.
    void detach()
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_pDialog = nullptr;
    }

private:
    osl::Mutex m_aMutex;
    DirectSQLDialog* m_pDialog;
};

DirectSQLDialog::DirectSQLDialog(Window* pParent, const orv::Reference<qdbc::XConnection>& xConn)
    : ModalDialog(pParent)
{
    // Paired with the revoke at the end of the destructor.
    RegisterResourceModuleClient();
    SetText(u"Execute SQL Statement");
    m_pFrame = std::make_unique<FixedLine>(this);
    m_pSQLLabel = std::make_unique<FixedText>(this);
    m_pSQL = std::make_unique<StatementEdit>(this, WB_TABSTOP | WB_BORDER);
    m_pExecute = std::make_unique<PushButton>(this);
    m_pHistoryLabel = std::make_unique<FixedText>(this);
    m_pHistory = std::make_unique<LargeEntryListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    m_pStatusFrame = std::make_unique<FixedLine>(this);
    m_pStatus = std::make_unique<StatusOutput>(this, WB_TABSTOP | WB_BORDER | WB_READONLY);
    m_pButtonSeparator = std::make_unique<FixedLine>(this);
    m_pHelp = std::make_unique<HelpButton>(this);
    m_pClose = std::make_unique<PushButton>(this);
    m_pFrame->SetId(FL_STATEMENT);
    m_pSQLLabel->SetId(FT_STATEMENT);
    m_pSQL->SetId(ME_STATEMENT);
    m_pExecute->SetId(PB_EXECUTE);
    m_pHistoryLabel->SetId(FT_HISTORY);
    m_pHistory->SetId(LB_HISTORY);
    m_pStatusFrame->SetId(FL_STATUS);
    m_pStatus->SetId(ME_STATUS);
    m_pButtonSeparator->SetId(FL_BUTTONS);
    m_pHelp->SetId(PB_HELP);
    m_pClose->SetId(PB_CLOSE);
    m_pFrame->SetText(u"SQL command");
    m_pSQLLabel->SetText(u"~Command to execute");
    m_pExecute->SetText(u"~Execute");
    m_pHistoryLabel->SetText(u"~Previous commands");
    m_pStatusFrame->SetText(u"Status");
    m_pClose->SetText(u"~Close");
    m_pStatus->SetReadOnly();
    m_pHistory->SetDropDownLineCount(10);
    // Needs every control to exist, since it positions and shows them through their pointers.
    layoutControls();

    m_xConnection = xConn;
    m_pExecute->SetClickHdl(LINK(this, DirectSQLDialog, OnRunClicked));
    m_pClose->SetClickHdl(LINK(this, DirectSQLDialog, OnCloseRequested));
    m_pHistory->SetSelectHdl(LINK(this, DirectSQLDialog, OnHistorySelected));
    m_pSQL->SetModifyHdl(LINK(this, DirectSQLDialog, OnStatementChanged));
    // Called by hand to set the initial state: Execute starts disabled while the editor is empty.
    OnStatementChanged(nullptr);
    m_pSQL->GrabFocus();

    if (const orv::Reference<lang::XComponent> xComponent(m_xConnection, orv::QUERY);
        xComponent.is())
    {
        // Registered last, so a notification finds the controls and handlers in place.
        m_xListener = new DisposeListener(this);
        xComponent->addEventListener(m_xListener.get());
    }
}

DirectSQLDialog::~DirectSQLDialog()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_xListener.is())
        {
            // Detached before the removal, so the dialog is cut off even when removeEventListener
            // throws.
            m_xListener->detach();
            if (const orv::Reference<lang::XComponent> xComponent(m_xConnection, orv::QUERY);
                xComponent.is())
            {
                try
                {
                    xComponent->removeEventListener(m_xListener.get());
                }
                catch (const orv::RuntimeException&)
                {
                    // A connection already gone keeps no listeners to remove.
                    cppo::logDroppedException();
                }
            }
            m_xListener.clear();
        }
        m_xConnection.clear();
    }
    // A close posted after the connection went must not reach a dialog that is gone.
    if (m_nCloseEvent)
        Application::RemoveUserEvent(m_nCloseEvent);
    // Reset by hand because members would otherwise be destroyed only after this body, when the
    // module's resources are already revoked.
    m_pClose.reset();
    m_pHelp.reset();
    m_pButtonSeparator.reset();
    m_pStatus.reset();
    m_pStatusFrame.reset();
    m_pHistory.reset();
    m_pHistoryLabel.reset();
    m_pExecute.reset();
    m_pSQL.reset();
    m_pSQLLabel.reset();
    m_pFrame.reset();
    RevokeResourceModuleClient();
}

void DirectSQLDialog::layoutControls()
{
    struct Place
    {
        Window* pWindow;
        Point aPos;
        Size aSize;
    };
    // Positions and sizes are in pixels. The fields and right-hand buttons share the right edge
    // 428 (12 + 416 and 348 + 80), which leaves the same margin of 12 in the 440 wide dialog as on
    // the left.
    const Place aPlaces[] = {
        {m_pFrame.get(), {6, 3}, {428, 12}},
        {m_pSQLLabel.get(), {12, 18}, {300, 16}},
        {m_pSQL.get(), {12, 36}, {416, 96}},
        {m_pExecute.get(), {348, 138}, {80, 24}},
        {m_pHistoryLabel.get(), {12, 168}, {300, 16}},
        {m_pHistory.get(), {12, 186}, {416, 22}},
        {m_pStatusFrame.get(), {6, 216}, {428, 12}},
        {m_pStatus.get(), {12, 232}, {416, 72}},
        {m_pButtonSeparator.get(), {6, 310}, {428, 8}},
        {m_pHelp.get(), {12, 324}, {80, 24}},
        {m_pClose.get(), {348, 324}, {80, 24}},
    };
    for (const Place& r : aPlaces)
    {
        r.pWindow->SetPosSizePixel(r.aPos, r.aSize);
        r.pWindow->Show();
    }
    SetOutputSizePixel(Size(440, 356));
}

// The text is read once, so the statement recorded is the one executed. A statement that fails
// with an orv::Exception is recorded too, because executeStatementText turns it into a status
// line; the user can recall and correct it.
void DirectSQLDialog::runCurrentStatement()
{
    const OUString aStatement = m_pSQL->GetText();
    executeStatementText(aStatement);
    appendToHistory(aStatement);
    m_pSQL->SetSelection(Selection(0, 0));
    m_pSQL->GrabFocus();
}

void DirectSQLDialog::executeStatementText(const OUString& rStatement)
{
    osl::MutexGuard aGuard(m_aMutex);
    OUString aStatus;
    // Declared outside the try block so that the cleanup after the handlers can still reach it.
    orv::Reference<qdbc::XStatement> xStatement;
    try
    {
        if (m_xConnection.is())
            xStatement = m_xConnection->createStatement();
        // The return value is not used: a query's rows are not shown, only that it ran.
        if (xStatement.is())
            xStatement->execute(rStatement);
        aStatus = ModuleResString(STR_COMMAND_EXECUTED);
    }
    catch (const qdbc::SQLException& e)
    {
        aStatus = e.Message;
    }
    catch (const orv::Exception& e)
    {
        // Another failure is still no success: its own text, never an empty line.
        aStatus = e.Message;
    }
    // The statement goes also when it failed: a failing one would stay open otherwise.
    if (const orv::Reference<lang::XComponent> xComponent(xStatement, orv::QUERY); xComponent.is())
    {
        try
        {
            xComponent->dispose();
        }
        catch (const orv::Exception&)
        {
            // The outcome of the statement is what the user asked for; it is reported above.
            cppo::logDroppedException();
        }
    }
    appendStatusLine(aStatus);
}

void DirectSQLDialog::appendStatusLine(const OUString& rMessage)
{
    // The first line reads "1: message". The two line breaks leave an empty line between outcomes.
    const OUString aLine = OUString::number(m_nStatusCount++) + u": " + rMessage + u"\n\n";
    const OUString aText = m_pStatus->GetText() + aLine;
    m_pStatus->SetText(aText);
    // The caret goes to the end because the status field scrolls to the caret's line; this brings
    // the newest outcome into view.
    m_pStatus->SetSelection(Selection(aText.getLength(), aText.getLength()));
}

// Repeated statements are not merged; each run adds an entry.
void DirectSQLDialog::appendToHistory(const OUString& rStatement)
{
    m_aStatementHistory.push_back(rStatement);
    // The list shows one line per entry: "SELECT *\nFROM t" appears as "SELECT * FROM t". The
    // first deque keeps the line breaks for recall.
    const OUString aOneLine = rStatement.replace(u'\n', u' ');
    m_aNormalizedHistory.push_back(aOneLine);
    m_pHistory->InsertEntry(aOneLine);
    // All three stores drop their oldest entry together, or positions in the list would point at
    // the wrong statement. The 21st statement removes entry 0, and the new one is then selected at
    // position 19.
    while (m_aStatementHistory.size() > HISTORY_LIMIT)
    {
        m_aStatementHistory.pop_front();
        m_aNormalizedHistory.pop_front();
        m_pHistory->RemoveEntry(sal_uInt16(0));
    }
    // The closed list shows its selected entry: the newest, so the person sees it went in.
    m_pHistory->SelectEntryPos(sal_uInt16(m_aStatementHistory.size() - 1));
}

// Only fills the editor; running the statement again takes another click. OnHistorySelected passes
// false for bSelectListEntry because the list already shows the chosen entry.
void DirectSQLDialog::recallHistoryEntry(sal_Int32 nPos, bool bSelectListEntry)
{
    if (nPos < 0 || size_t(nPos) >= m_aStatementHistory.size())
        return;
    const OUString aStatement = m_aStatementHistory[size_t(nPos)];
    m_pSQL->SetText(aStatement);
    // Brings the Execute button in line with the new text directly, without relying on the modify
    // handler.
    OnStatementChanged(nullptr);
    if (bSelectListEntry)
        m_pHistory->SelectEntryPos(sal_uInt16(nPos));
    m_pSQL->GrabFocus();
    m_pSQL->SetSelection(Selection(aStatement.getLength(), aStatement.getLength()));
}

void DirectSQLDialog::connectionDisposed()
{
    // The notification can come from another thread, and a window is about to be shown. The
    // SolarMutex is taken before m_aMutex; keep that order.
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    ErrorBox(this, WB_OK, ModuleResString(STR_CONNECTION_LOST)).Execute();
    // Posted rather than closed here, so the dialog ends from the event loop and not inside the
    // connection's notification. The stored id prevents a second post and lets the destructor
    // cancel it.
    if (!m_nCloseEvent)
        m_nCloseEvent = Application::PostUserEvent(LINK(this, DirectSQLDialog, OnCloseRequested));
}

IMPL_LINK_NOARG(DirectSQLDialog, OnRunClicked)
{
    runCurrentStatement();
    return 0;
}

IMPL_LINK_NOARG(DirectSQLDialog, OnCloseRequested)
{
    // Once the posted event has arrived its id is used up, and the destructor must not try to
    // remove it.
    m_nCloseEvent = 0;
    EndDialog(RET_OK);
    return 0;
}

IMPL_LINK_NOARG(DirectSQLDialog, OnHistorySelected)
{
    const sal_uInt16 nSelected = m_pHistory->GetSelectEntryPos();
    if (nSelected != LISTBOX_ENTRY_NOTFOUND)
        recallHistoryEntry(nSelected, false);
    return 0;
}

IMPL_LINK_NOARG(DirectSQLDialog, OnStatementChanged)
{
    // Only the length counts: a single blank already enables the button.
    m_pExecute->Enable(!m_pSQL->GetText().isEmpty());
    return 0;
}

} // namespace dared
