// The view's clipboard and undo commands, and the document's undo steps: every change of the
// text is one step that puts back the whole text as it stood before.
#include "textcommands.hxx"

#include <appframe/commonslots.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/poolitem.hxx>
#include <uitools/undo.hxx>

#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <cppo/exception.hxx>

#include <osl/file.h>
#include <osl/filecontents.hxx>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace textdoc
{
namespace datatransfer = com::tav::quor::datatransfer;

namespace
{
// A document keeps this many steps to undo.
constexpr sal_uInt16 UNDO_STEPS = 100;

// Holds the state on both sides of a change, so undoing and redoing are the same operation with a
// different state. The states are shared: what is the "after" of one step is the "before" of the
// next, and is kept once.
class TextChangeUndo : public QfxUndoAction
{
public:
    TextChangeUndo(DocumentCore& rCore, std::shared_ptr<const DocumentCore::State> pBefore,
                   std::shared_ptr<const DocumentCore::State> pAfter)
        : m_rCore(rCore), m_pBefore(std::move(pBefore)), m_pAfter(std::move(pAfter))
    {
    }
    void Undo() override { m_rCore.restoreState(m_pBefore); }
    void Redo() override { m_rCore.restoreState(m_pAfter); }

private:
    DocumentCore& m_rCore; // owns the manager that owns this step
    std::shared_ptr<const DocumentCore::State> m_pBefore;
    std::shared_ptr<const DocumentCore::State> m_pAfter;
};

// Shared by all the slots below. Its type is filled in by GetStaticInterface, before the interface
// that uses the slots is made.
QfxItemTypeInfo aCommandResultType{nullptr, 0, nullptr};

// The view's table commands.
constexpr sal_uInt16 SID_TEXT_INSERT_TABLE = 20330;
constexpr sal_uInt16 SID_TEXT_SELECT_ROW = 20331;
// Recording changes, marking them, and the changes at the cursor accepted or rejected.
constexpr sal_uInt16 SID_TEXT_TRACK_CHANGES = 20332;
constexpr sal_uInt16 SID_TEXT_SHOW_CHANGES = 20333;
constexpr sal_uInt16 SID_TEXT_ACCEPT_CHANGE = 20334;
constexpr sal_uInt16 SID_TEXT_REJECT_CHANGE = 20335;
// Another document's text put in at the cursor.
constexpr sal_uInt16 SID_TEXT_INSERT_DOC = 20336;

// What the view copies: plain text for others, and more for a paste in this process.
class CopiedData : public cppo::WeakImplHelper<datatransfer::XTransferable>
{
public:
    explicit CopiedData(const OUString& rText) : m_xText(new guikit::TextDataObject(rText)) {}

    orv::Any getTransferData(const datatransfer::DataFlavor& rFlavor) override
    {
        return m_xText->getTransferData(rFlavor);
    }
    orv::Sequence<datatransfer::DataFlavor> getTransferDataFlavors() override
    {
        return m_xText->getTransferDataFlavors();
    }
    bool isDataFlavorSupported(const datatransfer::DataFlavor& rFlavor) override
    {
        return m_xText->isDataFlavorSupported(rFlavor);
    }

private:
    rtl::Reference<guikit::TextDataObject> m_xText;
};

// Rows of a table: cells split by tabs, rows ended by line ends, and cell by cell for a paste
// into a table.
class TableRowsData : public CopiedData
{
public:
    // The base is built before the members, so plainText reads aRows while it is still whole; the
    // move into m_aRows comes second.
    explicit TableRowsData(std::vector<std::vector<std::u16string>> aRows)
        : CopiedData(plainText(aRows)), m_aRows(std::move(aRows))
    {
    }
    const std::vector<std::vector<std::u16string>>& rows() const { return m_aRows; }

private:
    // Two rows of two cells give "a\tb\nc\td\n": a tab between cells, a line end behind every row,
    // the last one too. Static, as it runs before the object is complete.
    static OUString plainText(const std::vector<std::vector<std::u16string>>& rRows)
    {
        std::u16string aText;
        for (const auto& rRow : rRows)
        {
            for (std::size_t i = 0; i < rRow.size(); ++i)
                aText += (i ? u"\t" : u"") + rRow[i];
            aText += u'\n';
        }
        return OUString(aText.data(), sal_Int32(aText.size()));
    }

    std::vector<std::vector<std::u16string>> m_aRows;
};

// A stretch of text, with its formats and annotations for a paste into a text.
class TextRangeData : public CopiedData
{
public:
    // The two forms come from the caller and are not compared: a text with formats for this view's
    // paste, and the string that is offered to other programs.
    TextRangeData(TextFragment aFragment, const OUString& rText)
        : CopiedData(rText), m_aFragment(std::move(aFragment))
    {
    }
    const TextFragment& fragment() const { return m_aFragment; }

private:
    TextFragment m_aFragment;
};
} // namespace

// The view's shell: what the commands act on is the view's cursor and the document.
class TextViewShell : public QfxShell
{
public:
    // The cursor is asked for through a function at each command, so the shell works on the one
    // current at that moment rather than on one from its creation.
    TextViewShell(const std::shared_ptr<DocumentCore>& pCore,
                  std::function<orv::Reference<text::XTextViewCursor>()> aCursor)
        : m_pCore(pCore), m_aCursor(std::move(aCursor))
    {
    }
    // All slots lead here, and Execute tells them apart by number. The cast holds because the
    // slots belong to this class's interface.
    static void ExecStub(QfxShell* p, QfxRequest& r) { static_cast<TextViewShell*>(p)->Execute(r); }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    void Execute(QfxRequest& rReq);
    void copySelection(const orv::Reference<text::XTextViewCursor>& xCursor);
    bool copyRows(ViewCursor& rCursor);
    bool pasteRows(ViewCursor& rCursor, const TableRowsData& rRows);
    void pasteText(ViewCursor& rCursor, const TextFragment& rFragment);
    void insertDocument(ViewCursor& rCursor);
    void insertTable(ViewCursor& rCursor);
    // The flag argument of the name; the flag turned over when there is none.
    bool flagOrToggled(const char16_t* pName, bool bNow) const;
    void acceptOrRejectAtCursor(ViewCursor& rCursor, bool bAccept);

public:
    // The arguments of the command being run.
    orv::Sequence<beans::PropertyValue> m_aArgs;

private:
    std::shared_ptr<DocumentCore> m_pCore;
    std::function<orv::Reference<text::XTextViewCursor>()> m_aCursor;
};

namespace
{
// Each entry carries a pointer to itself, so its index has to equal its place in the array: an
// entry put in the middle means renumbering those behind it. Besides the entry, a command needs
// its case in Execute.
QfxSlot aTextViewSlots[] = {
    {SID_REDO, 0, SID_REDO, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr, &aCommandResultType,
     ".Redo", ".Redo", nullptr, &aTextViewSlots[0], nullptr, 0, 0, "Redo"},
    {SID_UNDO, 0, SID_UNDO, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr, &aCommandResultType,
     ".Undo", ".Undo", nullptr, &aTextViewSlots[1], nullptr, 0, 0, "Undo"},
    {SID_CUT, 0, SID_CUT, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr, &aCommandResultType,
     ".Cut", ".Cut", nullptr, &aTextViewSlots[2], nullptr, 0, 0, "Cut"},
    {SID_COPY, 0, SID_COPY, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr, &aCommandResultType,
     ".Copy", ".Copy", nullptr, &aTextViewSlots[3], nullptr, 0, 0, "Copy"},
    {SID_PASTE, 0, SID_PASTE, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr, &aCommandResultType,
     ".Paste", ".Paste", nullptr, &aTextViewSlots[4], nullptr, 0, 0, "Paste"},
    {SID_TEXT_INSERT_TABLE, 0, SID_TEXT_INSERT_TABLE, 0, 0xFFFF, 0, &TextViewShell::ExecStub,
     nullptr, &aCommandResultType, ".InsertTable", ".InsertTable", nullptr, &aTextViewSlots[5],
     nullptr, 0, 0, "InsertTable"},
    {SID_TEXT_SELECT_ROW, 0, SID_TEXT_SELECT_ROW, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr,
     &aCommandResultType, ".EntireRow", ".EntireRow", nullptr, &aTextViewSlots[6], nullptr, 0, 0,
     "EntireRow"},
    {SID_TEXT_TRACK_CHANGES, 0, SID_TEXT_TRACK_CHANGES, 0, 0xFFFF, 0, &TextViewShell::ExecStub,
     nullptr, &aCommandResultType, ".TrackChanges", ".TrackChanges", nullptr, &aTextViewSlots[7],
     nullptr, 0, 0, "TrackChanges"},
    {SID_TEXT_SHOW_CHANGES, 0, SID_TEXT_SHOW_CHANGES, 0, 0xFFFF, 0, &TextViewShell::ExecStub,
     nullptr, &aCommandResultType, ".ShowTrackedChanges", ".ShowTrackedChanges", nullptr,
     &aTextViewSlots[8], nullptr, 0, 0, "ShowTrackedChanges"},
    {SID_TEXT_ACCEPT_CHANGE, 0, SID_TEXT_ACCEPT_CHANGE, 0, 0xFFFF, 0, &TextViewShell::ExecStub,
     nullptr, &aCommandResultType, ".AcceptTrackedChange", ".AcceptTrackedChange", nullptr,
     &aTextViewSlots[9], nullptr, 0, 0, "AcceptTrackedChange"},
    {SID_TEXT_REJECT_CHANGE, 0, SID_TEXT_REJECT_CHANGE, 0, 0xFFFF, 0, &TextViewShell::ExecStub,
     nullptr, &aCommandResultType, ".RejectTrackedChange", ".RejectTrackedChange", nullptr,
     &aTextViewSlots[10], nullptr, 0, 0, "RejectTrackedChange"},
    {SID_TEXT_INSERT_DOC, 0, SID_TEXT_INSERT_DOC, 0, 0xFFFF, 0, &TextViewShell::ExecStub, nullptr,
     &aCommandResultType, ".InsertDoc", ".InsertDoc", nullptr, &aTextViewSlots[11], nullptr, 0, 0,
     "InsertDoc"},
};

} // namespace

QfxInterface* TextViewShell::GetStaticInterface()
{
    // Made at the first call and kept for the life of the process. The result type is set first,
    // as the slots handed to the interface point to it.
    static QfxInterface* s_pInterface = []
    {
        aCommandResultType.nType = QfxVoidItem::StaticType();
        return new QfxInterface("TextViewShell", 0u, 420, nullptr, aTextViewSlots,
                                sal_uInt16(std::size(aTextViewSlots)));
    }();
    return s_pInterface;
}

void TextViewShell::copySelection(const orv::Reference<text::XTextViewCursor>& xCursor)
{
    // The cursor must have a place in a text, as the result is used without a check; Execute has
    // turned away a missing cursor by then.
    const Place aPlace = *placeOf(xCursor);
    // Like the office's view, nothing selected leaves the clipboard as it is.
    if (aPlace.nStart == aPlace.nEnd)
        return;
    guikit::SystemClipboard::get()->setContents(
        new TextRangeData(aPlace.pBody->fragment(aPlace.nStart, aPlace.nEnd), xCursor->getString()),
        {});
}

// Copied text with its formats and annotations replaces the selection; the cursor stands
// behind it.
void TextViewShell::pasteText(ViewCursor& rCursor, const TextFragment& rFragment)
{
    // The place is read once, before the edit, since erasing and inserting move the cursor's
    // marks.
    const Place aPlace = rCursor.place();
    const std::optional<ChangeInfo> aRecord = m_pCore->recording();
    // Null when changes are not being recorded. It points into aRecord, which therefore has to
    // live as long as it is used.
    const ChangeInfo* pRecord = aRecord ? &*aRecord : nullptr;
    // While recording, the replaced text may stay, marked as deleted, and nAt is then the place
    // behind it. Using aPlace.nStart would put the new text in front of the old.
    const sal_Int32 nAt = aPlace.pBody->eraseRecorded(aPlace.nStart, aPlace.nEnd, pRecord);
    const sal_Int32 nEnd = nAt + aPlace.pBody->insertFragment(nAt, rFragment, pRecord);
    rCursor.setPlace(nEnd, nEnd);
    // Called once, after both the erasing and the inserting, so that one undo takes back the whole
    // paste.
    m_pCore->changed();
}

// False when the cursor is in no table or has no rows selected; the command then copies the
// selection as ordinary text.
bool TextViewShell::copyRows(ViewCursor& rCursor)
{
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    sal_Int32 nFirst = 0;
    sal_Int32 nLast = 0;
    const std::shared_ptr<TableData> pTable = rCursor.cellTable(nColumn, nRow);
    if (!pTable || !rCursor.selectedRows(nFirst, nLast))
        return false;
    std::vector<std::vector<std::u16string>> aRows;
    // Both nFirst and nLast belong to the selection. Whole rows are taken, whatever column the
    // cursor is in.
    for (sal_Int32 r = nFirst; r <= nLast; ++r)
    {
        std::vector<std::u16string>& rRow = aRows.emplace_back();
        for (sal_Int32 c = 0; c < pTable->columns; ++c)
        {
            const TextBody& rCell = *pTable->cell(c, r);
            rRow.push_back(rCell.text(0, rCell.length()));
        }
    }
    // The clipboard gets texts, not references to cells, so later edits of the table don't alter
    // what was copied.
    guikit::SystemClipboard::get()->setContents(new TableRowsData(std::move(aRows)), {});
    return true;
}

// Copied rows overwrite the cells from the cursor's cell on; what does not fit is left out.
bool TextViewShell::pasteRows(ViewCursor& rCursor, const TableRowsData& rRows)
{
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    const std::shared_ptr<TableData> pTable = rCursor.cellTable(nColumn, nRow);
    if (!pTable)
        return false;
    // One paste is one moment of one author: the profile is read once, not for every cell.
    const std::optional<ChangeInfo> aRecord = m_pCore->recording();
    const ChangeInfo* pRecord = aRecord ? &*aRecord : nullptr;
    // The table doesn't grow: two columns pasted at column 2 of a table of three fill that last
    // column, and their second one is dropped. Rows beyond the last are cut off likewise.
    for (std::size_t i = 0; i < rRows.rows().size() && nRow + sal_Int32(i) < pTable->rows; ++i)
    {
        const auto& rRow = rRows.rows()[i];
        for (std::size_t j = 0; j < rRow.size() && nColumn + sal_Int32(j) < pTable->columns; ++j)
        {
            TextBody& rCell = *pTable->cell(nColumn + sal_Int32(j), nRow + sal_Int32(i));
            // Read before the old text goes, since the cell's first character supplies the format
            // for the new text.
            const CharFormat aFormat = rCell.formatForInsert(0);
            // The inner call yields where the new text goes: 0 once the old text is gone, or
            // behind it when it stays marked as deleted.
            rCell.insert(rCell.eraseRecorded(0, rCell.length(), pRecord), rRow[j], aFormat,
                         pRecord);
        }
    }
    // One call for all the cells, so the paste is a single step to undo.
    m_pCore->changed();
    return true;
}

// A table at the cursor's place in the body, the cursor then in its first cell. A name that is
// missing or taken gets the next free one; tables are not put into cells, and a size beyond what
// a table holds puts none.
void TextViewShell::insertTable(ViewCursor& rCursor)
{
    OUString aName;
    // A table of 2 by 2 is what the command makes when it gets no sizes.
    sal_Int32 nColumns = 2;
    sal_Int32 nRows = 2;
    for (const beans::PropertyValue& r : m_aArgs)
    {
        if (r.Name == u"TableName")
            r.Value >>= aName;
        else if (r.Name == u"Columns")
            r.Value >>= nColumns;
        else if (r.Name == u"Rows")
            r.Value >>= nRows;
    }
    const Place aPlace = rCursor.place();
    const std::shared_ptr<TextBody>& pBody = m_pCore->pData->body;
    // The cursor must stand in the body itself, as a cell or a frame has a text of its own. The
    // product is taken in 64 bits so that large numbers can't wrap round to a size that passes.
    if (aPlace.pBody != pBody || nColumns < 1 || nRows < 1 || nColumns > MAX_TABLE_COLUMNS ||
        sal_Int64(nRows) * nColumns > MAX_TABLE_CELLS)
        return;
    auto pTable = std::make_shared<TableData>();
    pTable->name = std::u16string(aName.getStr(), std::size_t(aName.getLength()));
    if (pTable->name.empty() || std::any_of(pBody->tables.begin(), pBody->tables.end(),
                                            [&](const auto& p) { return p->name == pTable->name; }))
        pTable->name = freeTableName(*pBody);
    // rows and columns come before makeCells, which makes as many cells as they say.
    pTable->rows = nRows;
    pTable->columns = nColumns;
    pTable->makeCells();
    // Goes in at the selection's end; the selected text is left in place.
    pBody->insertTable(aPlace.nEnd, pTable);
    m_pCore->changed();
    // Last, as the table has to be in the body, with its cells made, before the cursor can enter
    // it.
    rCursor.gotoCell(*pTable, 0, 0);
}

// The body's text of an OpenDocument text file ("Filter" "writer8", or none for a file that
// reads as one) or the lines of a UTF-8 text file ("Text (encoded)") replace the selection, as
// a paste does; a file that is neither, or that cannot be read, puts nothing in.
void TextViewShell::insertDocument(ViewCursor& rCursor)
{
    OUString aFilter;
    OUString aURL;
    for (const beans::PropertyValue& r : m_aArgs)
    {
        if (r.Name == u"Filter")
            r.Value >>= aFilter;
        else if (r.Name == u"Name")
            r.Value >>= aURL;
    }
    OUString aPath;
    // The file is named by a URL and read by a system path; a name that gives no path ends the
    // command with nothing changed.
    if (osl_getSystemPathFromFileURL(aURL.pData, &aPath.pData) != osl_File_E_None)
        return;
    std::string aBytes;
    if (!osl::readFileContents(aPath.toUtf8().getStr(), aBytes))
        return;
    TextFragment aFragment;
    if (aFilter == u"Text (encoded)")
    {
        const OUString aText = OUString::fromUtf8(aBytes.c_str());
        // A text made just for this turns line ends into paragraph breaks and gives each character
        // a format, so the lines arrive as the same kind of fragment as copied text.
        TextBody aBody;
        aBody.insert(0, std::u16string_view(aText.getStr(), std::size_t(aText.getLength())),
                     CharFormat());
        aFragment = aBody.fragment(0, aBody.length());
    }
    else if (aFilter.isEmpty() || aFilter == u"writer8")
    {
        try
        {
            // The fragment holds copies, so the document read can go at the end of the block. As
            // with copying, its tables, frames and pictures are not part of the fragment.
            const TextDocumentData aRead = readTextDocument(aBytes.data(), aBytes.size());
            aFragment = aRead.body->fragment(0, aRead.body->length());
        }
        catch (const TextDocumentError&)
        {
            // The command answers nothing: a file that is no text document puts nothing in.
            return;
        }
    }
    else
        return;
    // From here on it is a paste: the selection is replaced, recorded if changes are tracked, and
    // the whole is one undo step.
    pasteText(rCursor, aFragment);
}

bool TextViewShell::flagOrToggled(const char16_t* pName, bool bNow) const
{
    // An argument of the right name whose value isn't a truth value counts as absent. With bNow
    // true, no argument gives false, while an argument of true leaves it true.
    for (const beans::PropertyValue& r : m_aArgs)
        if (bool b = false; r.Name == pName && (r.Value >>= b))
            return b;
    return !bNow;
}

// The changes the selection reaches into, or those the cursor stands in or next to.
void TextViewShell::acceptOrRejectAtCursor(ViewCursor& rCursor, bool bAccept)
{
    const Place aPlace = rCursor.place();
    // Gathered in a list of its own, because accepting and rejecting take entries out of the
    // body's list while it would be walked.
    std::vector<std::shared_ptr<ChangeData>> aAt;
    for (const auto& p : aPlace.pBody->changes)
        if (aPlace.nStart == aPlace.nEnd
                ? p->start->pos <= aPlace.nStart && aPlace.nStart <= p->end->pos
                : p->start->pos < aPlace.nEnd && aPlace.nStart < p->end->pos)
            aAt.push_back(p);
    if (aAt.empty())
        return;
    // Handling one change may erase the text of another and drop it; acceptChange and rejectChange
    // pass over those that are no longer listed.
    for (const auto& p : aAt)
        bAccept ? aPlace.pBody->acceptChange(p) : aPlace.pBody->rejectChange(p);
    // Reached when at least one change was found, so a command that met none leaves no empty step
    // to undo.
    m_pCore->changed();
}

void TextViewShell::Execute(QfxRequest& rReq)
{
    // Held for the whole command, so that no other holder of the mutex sees a half-made edit.
    // Listeners are not called from here; markModified posts an event for them.
    std::lock_guard aGuard(m_pCore->mutex);
    const orv::Reference<text::XTextViewCursor> xCursor = m_aCursor();
    // Null when there is no cursor or it is of another class. The commands that need the view's
    // own cursor then do nothing, while copy, cut and paste fall back to the plain interface.
    auto* pView = dynamic_cast<ViewCursor*>(xCursor.get());
    switch (rReq.GetSlot())
    {
    case SID_TEXT_INSERT_TABLE:
        if (pView)
            insertTable(*pView);
        break;
    case SID_TEXT_SELECT_ROW:
        if (pView)
            pView->selectRows();
        break;
    case SID_TEXT_INSERT_DOC:
        if (pView)
            insertDocument(*pView);
        break;
    // The two flags are switched without a call to changed(), so switching them is no step to
    // undo.
    case SID_TEXT_TRACK_CHANGES:
        m_pCore->pData->recordChanges =
            flagOrToggled(u"TrackChanges", m_pCore->pData->recordChanges);
        break;
    case SID_TEXT_SHOW_CHANGES:
        m_pCore->showChanges = flagOrToggled(u"ShowTrackedChanges", m_pCore->showChanges);
        break;
    case SID_TEXT_ACCEPT_CHANGE:
    case SID_TEXT_REJECT_CHANGE:
        if (pView)
            acceptOrRejectAtCursor(*pView, rReq.GetSlot() == SID_TEXT_ACCEPT_CHANGE);
        break;
    // The step writes the earlier state back through restoreState, which does not add a step of
    // its own.
    case SID_UNDO:
        m_pCore->undoManager->Undo();
        break;
    case SID_REDO:
        m_pCore->undoManager->Redo();
        break;
    case SID_COPY:
    case SID_CUT:
        if (!xCursor.is())
            break;
        // Selected rows come first, as they are copied cell by cell; any other selection is copied
        // as text.
        if (!pView || !copyRows(*pView))
            copySelection(xCursor);
        // A cut is the copy above and then an empty string in place of the selection. With nothing
        // selected there is nothing to remove.
        if (rReq.GetSlot() == SID_CUT && !xCursor->isCollapsed())
            xCursor->setString(OUString());
        break;
    case SID_PASTE:
    {
        // Tried from the richest form to the plainest: table rows, text with formats, plain text.
        // The first two are found by their class, which works when the clipboard hands back the
        // object this process put there.
        auto xContents = guikit::SystemClipboard::get()->getContents();
        datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = guikit::MIMETYPE_TEXT_PLAIN;
        aFlavor.DataType = orv::TypeOf<OUString>::get();
        auto* pRows = dynamic_cast<TableRowsData*>(xContents.get());
        // Rows pasted outside a table are refused by pasteRows and then go in as plain text, with
        // tabs between the cells.
        if (pView && pRows && pasteRows(*pView, *pRows))
            break;
        if (auto* pText = dynamic_cast<TextRangeData*>(xContents.get()); pView && pText)
        {
            pasteText(*pView, pText->fragment());
            break;
        }
        OUString aText;
        if (!xCursor.is() || !xContents.is() || !xContents->isDataFlavorSupported(aFlavor) ||
            !(xContents->getTransferData(aFlavor) >>= aText))
            break;
        // The pasted text replaces the selection; the cursor stands behind it.
        xCursor->setString(aText);
        xCursor->collapseToEnd();
        break;
    }
    }
    // Reached by every command, also by one that found nothing to act on.
    rReq.Done();
}

DocumentCore::DocumentCore() : undoManager(std::make_unique<QfxUndoManager>(UNDO_STEPS))
{
    // Takes the first state at once, so that the first change has a "before" to go back to. pData
    // must have its body by now.
    resetUndo();
}

DocumentCore::~DocumentCore() = default;

namespace
{
// The text as a snapshot, and each form control as a pointer with a copy of its values. Which
// controls a form has is not recorded, just how those present now were set.
std::shared_ptr<const DocumentCore::State> stateOf(const TextDocumentData& rData)
{
    auto p = std::make_shared<DocumentCore::State>(DocumentCore::State{rData.body->snapshot(), {}});
    for (const FormData& rForm : rData.forms)
        for (const auto& pControl : rForm.controls)
            p->controls.emplace_back(pControl, *pControl);
    return p;
}
} // namespace

namespace
{
// Runs later, from the event queue, where the document may be gone already; it then does nothing.
long tellModified(void*, void* pCore)
{
    // Takes over the weak pointer that markModified allocated, so it is freed on every way out.
    const std::unique_ptr<std::weak_ptr<DocumentCore>> pWeak(
        static_cast<std::weak_ptr<DocumentCore>*>(pCore));
    const std::shared_ptr<DocumentCore> pLive = pWeak->lock();
    if (!pLive)
        return 0;
    std::vector<orv::Reference<util::XModifyListener>> aListeners;
    orv::Reference<orv::XInterface> xSource;
    {
        // The lock covers the copying alone. Listeners are called after it is released, so one
        // that turns to the document from another thread's lock or its own doesn't wait on this
        // one.
        std::lock_guard aGuard(pLive->mutex);
        // Cleared before any listener runs, so that a change made by a listener posts a new event
        // instead of being lost.
        pLive->modifyPosted = false;
        aListeners = pLive->modifyListeners;
        // A strong reference, which keeps the document object alive until the last listener has
        // been told.
        xSource = pLive->document.get();
    }
    if (!xSource.is())
        return 0;
    const lang::EventObject aEvent(xSource);
    for (const auto& x : aListeners)
        try
        {
            x->modified(aEvent);
        }
        catch (const orv::RuntimeException&)
        {
            // A listener that is gone hears nothing more; the others still do.
            cppo::logDroppedException();
        }
    return 0;
}
} // namespace

void DocumentCore::markModified()
{
    modified = true;
    // One posted event stands for all changes made before it runs: ten quick edits tell the
    // listeners once. Without listeners nothing is posted, but the document still counts as
    // modified.
    if (modifyListeners.empty() || modifyPosted)
        return;
    modifyPosted = true;
    // The event gets a weak pointer, so that waiting in the queue doesn't keep the document alive.
    // tellModified deletes it.
    Application::PostUserEvent(Link(nullptr, &tellModified), new std::weak_ptr<DocumentCore>(self));
}

// To be called after an edit is complete. Each call makes one undo step from the state kept last
// to the present one, so an edit of several parts calls it once at the end.
void DocumentCore::changed()
{
    markModified();
    auto pAfter = stateOf(*pData);
    // With no state kept there is nothing to go back to: the present one just becomes the starting
    // point.
    if (lastState)
        undoManager->AddUndoAction(new TextChangeUndo(*this, lastState, pAfter));
    lastState = std::move(pAfter);
}

// Makes the present text the one that can't be undone past. The old steps go, and the next change
// is measured from here, not from a state before the reset.
void DocumentCore::resetUndo()
{
    undoManager->Clear();
    lastState = stateOf(*pData);
}

void DocumentCore::restoreState(const std::shared_ptr<const State>& pState)
{
    pData->body->restore(pState->text);
    // The values are written into the same control objects, so whoever holds one of them sees the
    // restored settings.
    for (const auto& [pControl, rState] : pState->controls)
        *pControl = rState;
    // The next edit after an undo must start from the restored text. Were the undone state kept
    // here, undoing that edit would bring the undone text back.
    lastState = pState;
    markModified();
}

struct ViewCommands::Impl
{
    // Declared before the dispatcher and so destroyed after it: the dispatcher has the shell on
    // its stack to the end.
    TextViewShell aShell;
    QfxDispatcher aDispatcher;

    // A command comes by name, as ".Undo", or by number, as "slot:20331", which is the one that
    // selects rows. Null means that this view doesn't know it.
    const QfxSlot* slotOf(const com::tav::quor::util::URL& rURL) const
    {
        const OUString& rCommand = rURL.Complete;
        if (!rCommand.startsWith(u"slot:"))
            return TextViewShell::GetStaticInterface()->GetSlot(rCommand);
        const OUString aNumber = rCommand.copy(5);
        // Up to five digits can't overflow toInt32. "slot:99999" passes here and is refused by the
        // range check below, as slot numbers have 16 bits.
        if (aNumber.isEmpty() || aNumber.getLength() > 5)
            return nullptr;
        for (sal_Int32 i = 0; i < aNumber.getLength(); ++i)
            if (aNumber[i] < u'0' || aNumber[i] > u'9')
                return nullptr;
        const sal_Int32 nSlot = aNumber.toInt32();
        return nSlot > 0 && nSlot <= 0xFFFF
                   ? TextViewShell::GetStaticInterface()->GetSlot(sal_uInt16(nSlot))
                   : nullptr;
    }
};

ViewCommands::ViewCommands(const std::shared_ptr<DocumentCore>& pCore,
                           std::function<orv::Reference<text::XTextViewCursor>()> aCursor)
    : m_pImpl(new Impl{TextViewShell(pCore, std::move(aCursor)), QfxDispatcher()})
{
    // The shell is pushed where it will stay, inside the allocated Impl; pushing it before it was
    // moved there would leave the dispatcher with an object that is gone.
    m_pImpl->aDispatcher.Push(m_pImpl->aShell);
}

// Defaulted behind the definition of Impl, which is a complete type from there on.
ViewCommands::~ViewCommands() = default;

// Uses the same look-up as execute, so the two agree on which commands are known.
bool ViewCommands::serves(const com::tav::quor::util::URL& rURL)
{
    return m_pImpl->slotOf(rURL) != nullptr;
}

bool ViewCommands::execute(const com::tav::quor::util::URL& rURL,
                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const QfxSlot* pSlot = m_pImpl->slotOf(rURL);
    if (!pSlot)
        return false;
    // The dispatcher is given a slot number and no arguments, so they wait in the shell, where the
    // command reads them.
    m_pImpl->aShell.m_aArgs = rArgs;
    // The call has to be synchronous: the arguments are cleared right after it, and a command run
    // later would find none.
    m_pImpl->aDispatcher.Execute(pSlot->GetSlotId(), QFX_CALLMODE_SYNCHRON);
    m_pImpl->aShell.m_aArgs = {};
    // Tells how the dispatch went. A command that declined to act, such as a table of impossible
    // size, reports nothing of it here.
    return m_pImpl->aDispatcher.GetLastError() == QfxDispatchError::None;
}
} // namespace textdoc
