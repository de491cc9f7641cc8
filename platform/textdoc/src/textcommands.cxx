// The view's clipboard and undo commands, and the document's undo steps: every change of the
// text is one step that puts back the whole text as it stood before.
#include "textcommands.hxx"

#include <appframe/commonslots.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <guikit/clipboard.hxx>
#include <itemstore/poolitem.hxx>
#include <uitools/undo.hxx>

#include <com/tav/quor/datatransfer/DataFlavor.hxx>

#include <cstdlib>
#include <iterator>

namespace textdoc
{
namespace datatransfer = com::tav::quor::datatransfer;

namespace
{
// A document keeps this many steps to undo.
constexpr sal_uInt16 UNDO_STEPS = 100;

class TextChangeUndo : public QfxUndoAction
{
public:
    TextChangeUndo(DocumentCore& rCore, std::shared_ptr<const TextSnapshot> pBefore,
                   std::shared_ptr<const TextSnapshot> pAfter)
        : m_rCore(rCore), m_pBefore(std::move(pBefore)), m_pAfter(std::move(pAfter))
    {
    }
    void Undo() override { m_rCore.restoreState(m_pBefore); }
    void Redo() override { m_rCore.restoreState(m_pAfter); }

private:
    DocumentCore& m_rCore; // owns the manager that owns this step
    std::shared_ptr<const TextSnapshot> m_pBefore;
    std::shared_ptr<const TextSnapshot> m_pAfter;
};

QfxItemTypeInfo aCommandResultType{nullptr, 0, nullptr};
} // namespace

// The view's shell: what the commands act on is the view's cursor and the document.
class TextViewShell : public QfxShell
{
public:
    TextViewShell(const std::shared_ptr<DocumentCore>& pCore,
                  std::function<orv::Reference<text::XTextViewCursor>()> aCursor)
        : m_pCore(pCore), m_aCursor(std::move(aCursor))
    {
    }
    static void ExecStub(QfxShell* p, QfxRequest& r) { static_cast<TextViewShell*>(p)->Execute(r); }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    void Execute(QfxRequest& rReq);
    void copySelection(const orv::Reference<text::XTextViewCursor>& xCursor);

    std::shared_ptr<DocumentCore> m_pCore;
    std::function<orv::Reference<text::XTextViewCursor>()> m_aCursor;
};

namespace
{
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
};

} // namespace

QfxInterface* TextViewShell::GetStaticInterface()
{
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
    const OUString aText = xCursor->getString();
    // Like the office's view, nothing selected leaves the clipboard as it is.
    if (!aText.isEmpty())
        guikit::TextDataObject::CopyStringTo(aText,
                                             orv::Reference<datatransfer::clipboard::XClipboard>(
                                                 guikit::SystemClipboard::get().get()));
}

void TextViewShell::Execute(QfxRequest& rReq)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const orv::Reference<text::XTextViewCursor> xCursor = m_aCursor();
    switch (rReq.GetSlot())
    {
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
        copySelection(xCursor);
        if (rReq.GetSlot() == SID_CUT && !xCursor->isCollapsed())
            xCursor->setString(OUString());
        break;
    case SID_PASTE:
    {
        auto xContents = guikit::SystemClipboard::get()->getContents();
        datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = guikit::MIMETYPE_TEXT_PLAIN;
        aFlavor.DataType = orv::TypeOf<OUString>::get();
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
    rReq.Done();
}

DocumentCore::DocumentCore() : undoManager(std::make_unique<QfxUndoManager>(UNDO_STEPS))
{
    resetUndo();
}

DocumentCore::~DocumentCore() = default;

void DocumentCore::changed()
{
    modified = true;
    auto pAfter = std::make_shared<const TextSnapshot>(pData->body->snapshot());
    if (lastState)
        undoManager->AddUndoAction(new TextChangeUndo(*this, lastState, pAfter));
    lastState = std::move(pAfter);
}

void DocumentCore::resetUndo()
{
    undoManager->Clear();
    lastState = std::make_shared<const TextSnapshot>(pData->body->snapshot());
}

void DocumentCore::restoreState(const std::shared_ptr<const TextSnapshot>& pState)
{
    pData->body->restore(*pState);
    lastState = pState;
    modified = true;
}

struct ViewCommands::Impl
{
    TextViewShell aShell;
    QfxDispatcher aDispatcher;

    const QfxSlot* slotOf(const com::tav::quor::util::URL& rURL) const
    {
        const OUString& rCommand = rURL.Complete;
        if (!rCommand.startsWith(u"slot:"))
            return TextViewShell::GetStaticInterface()->GetSlot(rCommand);
        const OUString aNumber = rCommand.copy(5);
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
    m_pImpl->aDispatcher.Push(m_pImpl->aShell);
}

ViewCommands::~ViewCommands() = default;

bool ViewCommands::serves(const com::tav::quor::util::URL& rURL)
{
    return m_pImpl->slotOf(rURL) != nullptr;
}

bool ViewCommands::execute(const com::tav::quor::util::URL& rURL)
{
    const QfxSlot* pSlot = m_pImpl->slotOf(rURL);
    if (!pSlot)
        return false;
    m_pImpl->aDispatcher.Execute(pSlot->GetSlotId(), QFX_CALLMODE_SYNCHRON);
    return m_pImpl->aDispatcher.GetLastError() == QfxDispatchError::None;
}
} // namespace textdoc
