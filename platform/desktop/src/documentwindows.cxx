// Documents in windows on a display: what `quoroffice FILE...` runs. Each document the desktop
// loads is shown by the first view of its kind in a view frame whose top window carries the
// document's name; closing that window closes the document, and the loop ends with the last
// window. A modified document asks first whether to save (save, discard, cancel), whoever
// closes it: the window manager, Ctrl+W or quitting with Ctrl+Q. The frame serves the commands
// of the document as a whole (save, save as, new, open, close, quit) from the bottom of its
// dispatcher's stack. When the display goes away first, the text being edited is committed and
// every modified document is stored beside its file (or in the working directory when it has
// none) before it is closed, so no work is lost.

#include "documentwindows.hxx"
#include "linkopener.hxx"
#include "autorecovery.hxx"
#include "recoverycopy.hxx"
#include "windowdialogs.hxx"
#include "optionsdialog.hxx"

#include "componentwindow.hxx"
#include "desktopimpl.hxx"

#include <appframe/app.hxx>
#include <appframe/basemodel.hxx>
#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/errorhandler.hxx>
#include <appframe/docfac.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/module.hxx>
#include <appframe/objsh.hxx>
#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <appframe/statusindicator.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/viewfrm.hxx>
#include <desktop/desktop.hxx>
#include <guikit/dialog.hxx>
#include <guikit/display.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/saveoptions.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseBroadcaster.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.hxx>
#include <osl/log.hxx>

#include <map>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace util = com::tav::quor::util;
namespace beans = com::tav::quor::beans;
namespace task = com::tav::quor::task;
using rtl::OUString;
using namespace desktop::recovery;

// A window's size when the document's view does not ask for one.
constexpr long WINDOW_WIDTH = 1024;
constexpr long WINDOW_HEIGHT = 768;

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// A command-line argument as the URL the desktop loads: URLs (a scheme, or the office's own
// ".component:" and ".orv:" names, before any slash) stay, paths become file URLs (relative
// ones against the working directory).
OUString urlOf(const std::string& rArg)
{
    const size_t nColon = rArg.find(':');
    if (nColon != std::string::npos && nColon > 0 && rArg.find('/') > nColon &&
        (rArg[0] != '.' || rArg.rfind(".component:", 0) == 0 || rArg.rfind(".orv:", 0) == 0))
        return OUString::fromUtf8(rArg);
    std::string aPath = rArg;
    char aCwd[4096];
    if (aPath[0] != '/' && getcwd(aCwd, sizeof(aCwd)))
        aPath = std::string(aCwd) + "/" + aPath;
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath), aUrl) !=
        osl::FileBase::E_None)
        return OUString::fromUtf8(rArg); // the desktop names what it cannot load
    return aUrl;
}

// The last segment of a URL, for the window's title.
OUString titleOf(const OUString& rUrl)
{
    const sal_Int32 nSlash = rUrl.lastIndexOf('/');
    return nSlash >= 0 && nSlash + 1 < rUrl.getLength() ? rUrl.copy(nSlash + 1) : rUrl;
}

// The folder part of a file URL, for the dialog to start in.
OUString folderOf(const OUString& rUrl)
{
    const sal_Int32 nSlash = rUrl.lastIndexOf('/');
    return rUrl.startsWith(u"file:") && nSlash > 0 ? rUrl.copy(0, nSlash) : OUString();
}

// A file the person named and the format chosen for it (an index into the types offered).
struct AskedFile
{
    OUString aPath; // a system path; empty when the person cancelled
    size_t nType = 0;
};

// The office's file picker, or the toolkit's name dialog when it has none. rProposed is a
// system path; rTypes the formats offered, the first chosen at start. A name saved without an
// extension gets the chosen format's.
AskedFile askFile(const orv::Reference<orv::XComponentContext>& xContext, Window* pWindow,
                  bool bSave, const OUString& rFolderUrl, const OUString& rProposed,
                  const std::vector<SaveType>& rTypes, const char16_t* pTitle = nullptr)
{
    desktop::FileRequest aRequest;
    aRequest.bSave = bSave;
    aRequest.aTitle = pTitle ? OUString(pTitle) : bSave ? OUString(u"Save As") : OUString(u"Open");
    aRequest.aFolderUrl = rFolderUrl;
    if (bSave)
        aRequest.aProposedName = titleOf(rProposed);
    for (const SaveType& r : rTypes)
        aRequest.aTypes.push_back({r.aTitle, u"*" + r.aExtension});
    AskedFile aAsked;
    if (const std::optional<desktop::PickedFile> oPicked = desktop::PickFile(xContext, aRequest))
    {
        aAsked.nType = oPicked->nType;
        if (!oPicked->aUrl.isEmpty())
            osl::FileBase::getSystemPathFromFileURL(oPicked->aUrl, aAsked.aPath);
    }
    else
    {
        aAsked.aPath = desktop::AskFileName(pWindow, aRequest.aTitle, rProposed);
        // Without the dialog's list of formats the extension typed names the format.
        for (size_t i = 0; i < rTypes.size(); ++i)
            if (aAsked.aPath.endsWithIgnoreAsciiCase(rTypes[i].aExtension))
                aAsked.nType = i;
    }
    if (bSave && !aAsked.aPath.isEmpty() && aAsked.nType < rTypes.size() &&
        titleOf(aAsked.aPath).indexOf('.') < 0)
        aAsked.aPath += rTypes[aAsked.nType].aExtension;
    return aAsked;
}

// Why writing failed, in words a person reads; the system's reason is in the message.
OUString whyNotWritten(const OUString& rMessage)
{
    struct Reason
    {
        int nError;
        const char16_t* pWords;
    };
    static const Reason REASONS[] = {
        {ENOSPC, u"the disk is full"},
        {EDQUOT, u"the disk is full (your share of it is used up)"},
        {EFBIG, u"the disk is full (the file is larger than the office may write)"},
        {EACCES, u"you may not write in this folder"},
        {EPERM, u"you may not write in this folder"},
        {EROFS, u"the disk is read-only"},
        {ENOENT, u"the folder does not exist"},
    };
    for (const Reason& r : REASONS)
        if (rMessage.indexOf(OUString::fromUtf8(std::strerror(r.nError))) >= 0)
            return r.pWords;
    return {};
}

// When the reason got lost on its way: what the folder and the office's limits tell.
OUString whyNotWrittenIn(const std::string& rFolder)
{
    struct statvfs aDisk;
    if (::statvfs(rFolder.c_str(), &aDisk) == 0 && aDisk.f_bavail == 0)
        return u"the disk is full";
    if (::access(rFolder.c_str(), W_OK) != 0)
        return u"you may not write in this folder";
    struct rlimit aLimit;
    if (::getrlimit(RLIMIT_FSIZE, &aLimit) == 0 && aLimit.rlim_cur != RLIM_INFINITY)
        return u"the disk is full (the file is larger than the office may write)";
    return u"the file could not be written";
}

// Whether the file is marked read-only (or not ours to write), which a save asks about first.
bool isReadOnlyFile(const std::string& rPath)
{
    struct stat aStat;
    if (::stat(rPath.c_str(), &aStat) != 0 || !S_ISREG(aStat.st_mode))
        return false;
    return (aStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(rPath.c_str(), W_OK) != 0;
}

class DocumentWindows;
struct Shown;

// The commands of a document as a whole, which the frame serves below every view's shells.
enum FrameSlot : sal_uInt16
{
    SID_QUITAPP = 5300,
    SID_ABOUT = 5339,
    SID_NEWDOC = 5500,
    SID_OPENDOC = 5501,
    SID_SAVEASDOC = 5502,
    SID_CLOSEDOC = 5503,
    SID_SAVEDOC = 5505,
    SID_RELOAD = 5508,
    SID_CLOSEWIN = 5621,
    SID_EDITDOC = 6312,
    SID_EXPORTDOCASPDF = 6673,
    SID_OPTIONS_TREEDIALOG = 6700,
    SID_NEWDATABASE = 12318
};

// Arguments of Open.
constexpr sal_uInt16 SID_FILE_NAME = 5507;
constexpr sal_uInt16 SID_REFERER = 5654;

class FrameShell : public QfxShell
{
public:
    explicit FrameShell(Shown& rShown) : m_rShown(rShown) { SetName(OUString(u"FrameShell")); }
    static void ExecStub(QfxShell* pShell, QfxRequest& rReq);
    static void StateStub(QfxShell* pShell, QfxItemSet& rSet);
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    Shown& m_rShown;
};

struct Shown;

// The window holds its document: a close asked by anyone else that hands the document over
// closes the window the person's way (asking to save), once no other listener keeps it; one
// that does not hand it over is refused while the window shows it.
class DocumentHolder : public cppo::WeakImplHelper<util::XCloseListener>
{
public:
    explicit DocumentHolder(Shown& rShown) : m_pShown(&rShown) {}
    // The window closes its document itself (or is gone): no more refusals.
    void forget() { m_pShown = nullptr; }

    // The window's holder listens to its document's close.
    static void hold(Shown& rShown);
    // The document's other close listeners; a veto raises CloseVetoException.
    void askOthers(bool bGetsOwnership);

    void queryClosing(const lang::EventObject& rEvent, bool bGetsOwnership) override;
    void notifyClosing(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override { m_pShown = nullptr; }

private:
    Shown* m_pShown;
    bool m_bAskingOthers = false;
};

// One document shown in one top window.
struct Shown
{
    orv::Reference<lang::XComponent> xDocument;
    OUString aUrl;
    OUString aFactory; // the document kind's factory ("qbrevant")
    std::unique_ptr<QfxViewFrame> pFrame;
    // The frame's face with its layout manager: the bars around the view.
    rtl::Reference<qfx::FrameInterface> xFrame;
    std::unique_ptr<FrameShell> pFrameShell;
    std::unique_ptr<QfxViewShell> pViewShell;
    DocumentWindows* pOwner = nullptr;
    rtl::Reference<DocumentHolder> xHolder;
    bool bCloseAsked = false;
    bool bMayClose = false;
};

class DocumentWindows
    : public cppo::WeakImplHelper<lang::XMain, util::XCancellable, lang::XServiceInfo>,
      public QfxApplication::DocumentHost
{
public:
    explicit DocumentWindows(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    // Arguments: "--display=NAME" (else the display DISPLAY names), then the documents' paths
    // or URLs. 0 when every window was closed, 1 when a document could not be shown or the
    // display went away, 2 for no display.
    sal_Int32 run(const orv::Sequence<OUString>& rArguments) override;
    // The office is asked to end under the windows (a termination signal): any thread may
    // ask; the windows' loop ends as when the display goes away, saving recovery copies.
    void cancel() override;

    OUString getImplementationName() override
    {
        return desktop::DOCUMENT_WINDOWS_IMPLEMENTATION_NAME;
    }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(desktop::DOCUMENT_WINDOWS_SERVICE_NAME)};
    }

    // The frame's commands (FrameShell).
    void execute(Shown& rShown, const QfxRequest& rReq);
    // The application's commands, for the window the person works in.
    void ExecuteDocumentCommand(QfxRequest& rReq) override;
    void GetDocumentCommandState(QfxItemSet&) override {}
    // The document's file loaded again into a new window, this one closed without asking;
    // changes are dropped only when the person says so. Whether it goes ahead.
    bool reload(Shown& rShown);
    void askClose(Shown& rShown);

private:
    // bAsNew: the file is a new document's recovery copy, shown as the new, modified document.
    // The arguments of a load from a window; the progress of one asked for in a window.
    orv::Sequence<beans::PropertyValue> loadArguments(const std::string& rArg);
    bool show(const orv::Reference<frame::XComponentLoader>& xLoader, const std::string& rArg,
              bool bAsNew = false);
    bool showDocument(const orv::Reference<lang::XComponent>& xDocument, OUString aUrl,
                      const std::string& rArg, bool bAsNew);

public:
    // A document a module made (QfxViewFrame::CreateViewFrame) in a window of its own, new
    // and untitled; the frame that shows it, or null.
    QfxViewFrame* showCreated(std::unique_ptr<QfxObjectShell> pDocShell);

private:
    // At a start without documents: the copies of new documents an earlier office left.
    void offerNewCopies();
    // Open with a URL, as a link in a document asks: documents in windows of their own, the
    // links of other programs through the system's opener, other schemes refused.
    void openLink(const QfxRequest& rReq);
    void close(Shown& rShown);
    void saveInEmergency(Shown& rShown, const char* pWhy);
    // A component's document (a database's), when its controller holds unsaved changes.
    static void saveInEmergency(const desktop::ComponentWindow& rShown, const char* pWhy);
    static long endLater(void* pThis, void* pData);
    // A recovery copy of the document newer than its file: asks whether to open it.
    void offerRecovered(const OUString& rUrl, Window* pParent);
    // Save onto a file marked read-only, a document of another program's format: asks how.
    enum class SaveWay
    {
        InPlace,
        AskName,
        Cancel
    };
    SaveWay askSaveWay(Shown& rShown, const std::string& rPath, bool bForeign);
    void tellSaveFailure(Shown& rShown, const OUString& rTarget, const OUString& rMessage);
    // Asks the view's controller, then to save a modified document; false when the controller
    // keeps the view or the person cancels (or saving failed).
    bool mayClose(Shown& rShown);
    bool askToSave(Shown& rShown);
    // Save: to its file, or through the name dialog when it has none (or bAskName).
    bool save(Shown& rShown, bool bAskName);
    // Export as PDF: the file named in the dialog gets the pages the view prints.
    void exportPdf(Shown& rShown);
    static long windowEvent(void* pThis, void* pData);
    static long closeLater(void* pThis, void* pData);
    // Components that are no documents (".component:" URLs) in windows of their own.
    bool showComponent(const OUString& rUrl, const orv::Sequence<beans::PropertyValue>& rArgs = {});
    // The report designer's window on the report loaded from rUrl.
    bool showReport(const orv::Reference<lang::XComponent>& xReport, const OUString& rUrl);
    static long closeComponentsLater(void* pThis, void* pData);
    // The desktop lists the component window's frame, or no longer.
    void listComponent(const desktop::ComponentWindow& rShown, bool bListed);
    static long openLater(void* pThis, void* pData);
    // The desktop hands out the window's frame (empty: its own again) for the document.
    void tellDesktop(const Shown& rShown, const orv::Reference<frame::XFrame>& xWindowFrame);

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<frame::XComponentLoader> m_xLoader;
    std::vector<std::unique_ptr<Shown>> m_aShown;
    std::vector<std::unique_ptr<desktop::ComponentWindow>> m_aComponents;
    std::vector<std::string> m_aToOpen;
    // The progress of a document asked for in a window (File > Open there), by the path it is
    // queued under: its load shows in that window's status bar.
    std::map<std::string, orv::Reference<task::XStatusIndicator>> m_aOpenProgress;
    // The password an Open request gave for a document, by the path it is opened under.
    std::map<std::string, OUString> m_aOpenPasswords;
    bool m_bQuitAsked = false;
    bool m_bClosing = false;              // closeLater asks its questions
    bool m_bClosePosted = false;          // a closeLater waits in the loop
    bool m_bCloseAgain = false;           // a close was asked while closeLater asked
    std::atomic<bool> m_bEndAsked{false}; // cancel(): the loop ended for the office's end
    // Failures the modules hand to the error handler and no narrower handler takes are shown.
    QfxErrorHandler m_aErrors{0, ~ERRCODE_WARNING_MASK};
};

QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};

// In the order of their ids.
QfxSlot aFrameSlots[] = {
    {SID_QUITAPP, 0, SID_QUITAPP, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType, ".Quit",
     ".Quit", nullptr, &aFrameSlots[0], nullptr, 0, 0, "Quit"},
    {SID_ABOUT, 0, SID_ABOUT, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType, ".About",
     ".About", nullptr, &aFrameSlots[1], nullptr, 0, 0, "About"},
    {SID_NEWDOC, 0, SID_NEWDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType, ".NewDoc",
     ".NewDoc", nullptr, &aFrameSlots[2], nullptr, 0, 0, "NewDoc"},
    {SID_OPENDOC, 0, SID_OPENDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType, ".Open",
     ".Open", nullptr, &aFrameSlots[3], nullptr, 0, 0, "Open"},
    {SID_SAVEASDOC, 0, SID_SAVEASDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType,
     ".SaveAs", ".SaveAs", nullptr, &aFrameSlots[4], nullptr, 0, 0, "SaveAs"},
    // File ▸ Close is Ctrl+W's close: of the window, asking to save first.
    {SID_CLOSEDOC, 0, SID_CLOSEDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType,
     ".CloseDoc", ".CloseDoc", nullptr, &aFrameSlots[5], nullptr, 0, 0, "CloseDoc"},
    {SID_SAVEDOC, 0, SID_SAVEDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType, ".Save",
     ".Save", nullptr, &aFrameSlots[6], nullptr, 0, 0, "Save"},
    // File ▸ Reload: the document's file loaded again in place of the window.
    {SID_RELOAD, 0, SID_RELOAD, 0, 0xFFFF, 0, &FrameShell::ExecStub, &FrameShell::StateStub,
     &aVoidType, ".Reload", ".Reload", nullptr, &aFrameSlots[7], nullptr, 0, 0, "Reload"},
    {SID_CLOSEWIN, 0, SID_CLOSEWIN, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType,
     ".CloseWin", ".CloseWin", nullptr, &aFrameSlots[8], nullptr, 0, 0, "CloseWin"},
    // Edit ▸ Edit Mode: the document switched between read-only and editable, changes kept.
    {SID_EDITDOC, 0, SID_EDITDOC, 0, 0xFFFF, 0, &FrameShell::ExecStub, &FrameShell::StateStub,
     &aVoidType, ".EditDoc", ".EditDoc", nullptr, &aFrameSlots[9], nullptr, 0, 0, "EditDoc"},
    {SID_EXPORTDOCASPDF, 0, SID_EXPORTDOCASPDF, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr,
     &aVoidType, ".ExportToPDF", ".ExportToPDF", nullptr, &aFrameSlots[10], nullptr, 0, 0,
     "ExportToPDF"},
    // Tools ▸ Options: the section of the document's kind, where its module has one.
    {SID_OPTIONS_TREEDIALOG, 0, SID_OPTIONS_TREEDIALOG, 0, 0xFFFF, 0, &FrameShell::ExecStub,
     &FrameShell::StateStub, &aVoidType, ".OptionsTreeDialog", ".OptionsTreeDialog", nullptr,
     &aFrameSlots[11], nullptr, 0, 0, "OptionsTreeDialog"},
    // File ▸ New ▸ Database: the database front end's wizard.
    {SID_NEWDATABASE, 0, SID_NEWDATABASE, 0, 0xFFFF, 0, &FrameShell::ExecStub, nullptr, &aVoidType,
     ".DBNewDatabase", ".DBNewDatabase", nullptr, &aFrameSlots[12], nullptr, 0, 0, "DBNewDatabase"},
};

// An interface id of its own, beside the modules' ones.
constexpr QfxInterfaceId FRAME_SHELL_INTERFACE = 390;

QfxInterface* FrameShell::GetStaticInterface()
{
    static QfxInterface aIF("FrameShell", 0u, FRAME_SHELL_INTERFACE, nullptr, aFrameSlots,
                            sal_uInt16(std::size(aFrameSlots)));
    return &aIF;
}

void FrameShell::StateStub(QfxShell* pShell, QfxItemSet& rSet)
{
    const Shown& rShown = static_cast<FrameShell*>(pShell)->m_rShown;
    if (rSet.GetItemState(SID_OPTIONS_TREEDIALOG) != QFX_ITEM_UNKNOWN &&
        (!rShown.pFrame || !desktop::HasOptionsSection(*rShown.pFrame, rShown.aFactory)))
        rSet.DisableItem(SID_OPTIONS_TREEDIALOG);
    // Only a document read from a file can be read again.
    if (rSet.GetItemState(SID_RELOAD) != QFX_ITEM_UNKNOWN && !rShown.aUrl.startsWith(u"file:"))
        rSet.DisableItem(SID_RELOAD);
    if (rSet.GetItemState(SID_EDITDOC) != QFX_ITEM_UNKNOWN)
    {
        const QfxObjectShell* pDocShell = rShown.pFrame ? rShown.pFrame->GetObjectShell() : nullptr;
        if (pDocShell)
            rSet.Put(QfxBoolItem(SID_EDITDOC, !pDocShell->IsReadOnly()));
        else
            rSet.DisableItem(SID_EDITDOC);
    }
}

void FrameShell::ExecStub(QfxShell* pShell, QfxRequest& rReq)
{
    auto* pSelf = static_cast<FrameShell*>(pShell);
    rReq.Done();
    // A view shell that handed Reload down learns whether it went ahead (it keeps its panes).
    if (rReq.GetSlot() == SID_RELOAD)
    {
        if (pSelf->m_rShown.pOwner->reload(pSelf->m_rShown))
            rReq.SetReturnValue(QfxBoolItem(SID_RELOAD, true));
        return;
    }
    pSelf->m_rShown.pOwner->execute(pSelf->m_rShown, rReq);
}

namespace
{
// Whether the loader opened the document as new (what could be read of a damaged file): it
// has no place either, as saving over the damaged file would lose what could not be read.
// The title the loader gave it (the damaged file's name) in rTitle.
bool openedAsNew(const orv::Reference<frame::XModel>& xModel, OUString& rTitle)
{
    bool bNew = false;
    if (xModel.is())
        for (const beans::PropertyValue& r : xModel->getArgs())
        {
            if (r.Name == u"AsTemplate")
                r.Value >>= bNew;
            else if (r.Name == u"DocumentTitle")
                r.Value >>= rTitle;
        }
    return bNew;
}
} // namespace

orv::Sequence<beans::PropertyValue> DocumentWindows::loadArguments(const std::string& rArg)
{
    orv::Sequence<beans::PropertyValue> aArgs = desktop::WindowLoadArguments();
    if (const auto itPassword = m_aOpenPasswords.find(rArg); itPassword != m_aOpenPasswords.end())
    {
        aArgs.realloc(aArgs.getLength() + 1);
        aArgs.getArray()[aArgs.getLength() - 1] = beans::PropertyValue(
            u"Password", 0, orv::Any(itPassword->second), beans::PropertyState_DIRECT_VALUE);
        m_aOpenPasswords.erase(itPassword);
    }
    const auto it = m_aOpenProgress.find(rArg);
    if (it == m_aOpenProgress.end())
        return aArgs;
    aArgs.realloc(aArgs.getLength() + 1);
    aArgs.getArray()[aArgs.getLength() - 1] = beans::PropertyValue(
        u"StatusIndicator", 0, orv::Any(it->second), beans::PropertyState_DIRECT_VALUE);
    m_aOpenProgress.erase(it);
    return aArgs;
}

// Loads the argument and shows it in a window of its own (a database or a report in its
// component's window), with the bars and the panes its view asks for; a load that fails is said
// in a message box and shows nothing. Offers a newer recovery copy of the file it shows.
bool DocumentWindows::show(const orv::Reference<frame::XComponentLoader>& xLoader,
                           const std::string& rArg, bool bAsNew)
{
    OUString aUrl = urlOf(rArg);
    if (aUrl.startsWith(u".component:"))
        return showComponent(aUrl);
    // A database document is shown by its own window, which opens the document itself.
    if (aUrl.startsWith(u"file:") && aUrl.endsWithIgnoreAsciiCase(u".odb"))
    {
        if (!showComponent(u".component:DB/Application",
                           {beans::PropertyValue(u"URL", 0, orv::Any(aUrl),
                                                 beans::PropertyState_DIRECT_VALUE)}))
            return false;
        offerRecovered(aUrl, &m_aComponents.back()->GetWindow());
        return true;
    }
    orv::Reference<lang::XComponent> xDocument;
    try
    {
        xDocument =
            xLoader->loadComponentFromURL(aUrl, OUString(u"_blank"), 0, loadArguments(rArg));
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
        // The desktop's reasons begin with the URL, which the message names by its file.
        OUString aWhy = e.Message;
        for (const OUString& rPrefix : {u"cannot load " + aUrl + u": ", aUrl + u": "})
            if (aWhy.startsWith(rPrefix))
                aWhy = aWhy.copy(rPrefix.getLength());
        desktop::ShowMessage(nullptr, u"Could Not Open",
                             titleOf(aUrl) + u" could not be opened: " + aWhy);
        return false;
    }
    // A report definition is designed in the report designer's window.
    if (const orv::Reference<lang::XServiceInfo> xInfo(xDocument, orv::QUERY);
        xInfo.is() && xInfo->supportsService(u"com.tav.quor.report.ReportDefinition"))
        return showReport(xDocument, aUrl);
    return showDocument(xDocument, aUrl, rArg, bAsNew);
}

QfxViewFrame* DocumentWindows::showCreated(std::unique_ptr<QfxObjectShell> pDocShell)
{
    QfxBaseModel* pModel = pDocShell ? pDocShell->GetBaseModel() : nullptr;
    if (!pModel)
        return nullptr;
    const orv::Reference<lang::XComponent> xDocument(static_cast<cppo::OWeakObject*>(pModel),
                                                     orv::QUERY);
    if (!xDocument.is())
        return nullptr;
    // the window holds the document through its model, which ends the shell
    pModel->TakeObjectShell();
    QfxObjectShell* pShell = pDocShell.release();
    const OUString aUrl = u"private:factory/" + pShell->GetFactory().GetShortName();
    if (auto* pDesktop = dynamic_cast<desktop::Desktop*>(m_xLoader.get()))
        pDesktop->adopt(xDocument);
    if (!showDocument(xDocument, aUrl, utf8(aUrl), false))
        return nullptr;
    return m_aShown.back()->pFrame.get();
}

bool DocumentWindows::showDocument(const orv::Reference<lang::XComponent>& xDocument, OUString aUrl,
                                   const std::string& rArg, bool bAsNew)
{
    QfxObjectShell* pShell = QfxBaseModel::ObjectShellOf(xDocument);
    const QfxObjectFactory* pFactory = pShell ? &pShell->GetFactory() : nullptr;
    if (!pFactory || pFactory->GetViewFactoryCount() == 0)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s: the document has no view to show it in",
                 rArg.c_str());
        if (orv::Reference<util::XCloseable> xClose(xDocument, orv::QUERY); xClose.is())
            xClose->close(true);
        return false;
    }

    const orv::Reference<frame::XModel> xModel(xDocument, orv::QUERY);
    OUString aTitle;
    if ((openedAsNew(xModel, aTitle) || bAsNew) && xModel.is())
    {
        // Saving asks for a name again, as it would have before the office ended.
        xModel->attachResource(OUString(), {});
        aUrl = u"private:factory/" + pFactory->GetShortName();
    }
    auto pShown = std::make_unique<Shown>();
    pShown->xDocument = xDocument;
    pShown->aUrl = aUrl;
    pShown->pOwner = this;
    pShown->aFactory = pFactory->GetShortName();
    pShown->pFrame = std::make_unique<QfxViewFrame>(pShell, true);
    // The module's commands lie below the document's, and both below the frame's, which come
    // before the application's that a module answers; the view's shells push themselves above.
    if (QfxModule* pModule = pFactory->GetModule())
        pShown->pFrame->GetDispatcher()->Push(*pModule);
    pShown->pFrame->GetDispatcher()->Push(*pShell);
    pShown->pFrameShell = std::make_unique<FrameShell>(*pShown);
    pShown->pFrame->GetDispatcher()->Push(*pShown->pFrameShell);
    WorkWindow& rWindow = pShown->pFrame->GetWindow();
    rWindow.SetText(aTitle.isEmpty() ? titleOf(aUrl) : aTitle);
    rWindow.SetPosSizePixel(Point(0, 0), Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    pShown->xFrame = qfx::FrameInterface::Connect(*pShown->pFrame, pFactory->GetShortName());
    // One frame per window: the desktop's list, the controller and the view all name it.
    tellDesktop(*pShown, pShown->xFrame.get());
    pShown->pViewShell.reset(
        pFactory->GetViewFactory(0).CreateInstance(pShown->pFrame.get(), nullptr));
    // A module that gives its view no controller (the formula editor's) still answers
    // frame -> controller -> model, as the desktop's own frames do.
    if (pShown->pViewShell && !pShown->pViewShell->GetController().is())
        if (const orv::Reference<frame::XModel> xModel(xDocument, orv::QUERY); xModel.is())
            pShown->pViewShell->SetController(
                desktop::makeGenericController(xModel, pShown->xFrame.get()));
    rWindow.AddEventListener(Link(pShown.get(), &DocumentWindows::windowEvent));
    QfxViewFrame::SetCurrent(pShown->pFrame.get());
    if (pShown->pViewShell)
    {
        pShown->pViewShell->Activate(false);
        // The view and the side panes take what the bars leave of the window, whenever they
        // change; the view takes what the panes leave.
        QfxViewShell* pViewShell = pShown->pViewShell.get();
        QfxViewFrame* pFrame = pShown->pFrame.get();
        pFrame->SetViewAreaHdl(
            [pViewShell](const Rectangle& rArea)
            { pViewShell->ResizeWithoutZoom(rArea.TopLeft(), rArea.GetSize()); });
        qfx::LayoutManager& rLayout = pShown->xFrame->GetLayoutManager();
        rLayout.SetComponentAreaHdl([pFrame](const Rectangle& rArea)
                                    { pFrame->ArrangeChildWindows(rArea); });
        rLayout.RequestDefaultElements();
        rLayout.Layout();
        pShown->xFrame->Fire(frame::FrameAction_COMPONENT_ATTACHED);
    }
    rWindow.Show();
    // The panes the view opened took the focus on their way; keys belong to the view, so they
    // work before the person clicks anywhere.
    if (pShown->pViewShell && pShown->pViewShell->GetWindow())
        pShown->pViewShell->GetWindow()->GrabFocus();
    DocumentHolder::hold(*pShown);
    m_aShown.push_back(std::move(pShown));
    if (bAsNew)
    {
        // Its changes were never saved: closing asks, and the office keeps copies of it again.
        if (const orv::Reference<util::XModifiable> xModifiable(xDocument, orv::QUERY);
            xModifiable.is())
            xModifiable->setModified(true);
    }
    else
        offerRecovered(m_aShown.back()->aUrl,
                       m_aShown.back()->pFrame ? &m_aShown.back()->pFrame->GetWindow() : nullptr);
    return true;
}

void DocumentWindows::offerNewCopies()
{
    const std::vector<std::string> aCopies = newDocumentCopies();
    if (aCopies.empty() || m_aShown.empty() || !m_xLoader.is())
        return;
    const Shown& rFirst = *m_aShown.front();
    const OUString aWhat = aCopies.size() == 1
                               ? OUString(u"a new document")
                               : OUString::number(sal_Int64(aCopies.size())) + u" new documents";
    const int nAnswer = desktop::Ask(
        rFirst.pFrame ? &rFirst.pFrame->GetWindow() : nullptr, u"Recovered Copy",
        u"The office ended before " + aWhat + u" had been saved; the changes were kept in\n" +
            OUString::fromUtf8(newDocumentsFolder()) + u"\nOpen " +
            (aCopies.size() == 1 ? u"that copy?" : u"those copies?"),
        {aCopies.size() == 1 ? OUString(u"Open Copy") : OUString(u"Open Copies")});
    if (nAnswer != 0)
        return;
    for (const std::string& rCopy : aCopies)
    {
        // Shown, the document is the window's; a new copy is written when it is left unsaved
        // again. One that does not open stays for the next start.
        if (!show(m_xLoader, rCopy, true))
            continue;
        std::error_code aError;
        if (!std::filesystem::remove(rCopy, aError))
            osl::log(osl::LogLevel::Warning, "quoroffice", "%s could not be removed: %s",
                     rCopy.c_str(), aError.message().c_str());
    }
}

void DocumentWindows::offerRecovered(const OUString& rUrl, Window* pParent)
{
    if (!rUrl.startsWith(u"file:"))
        return;
    const std::string aPath = systemPathOf(rUrl);
    struct stat aDocument;
    if (::stat(aPath.c_str(), &aDocument) != 0)
        return;
    const size_t nSlash = aPath.rfind('/');
    const std::string aFolder = aPath.substr(0, nSlash);
    // The newest copy that is newer than the file: older ones were saved over since.
    std::string aNewest;
    struct timespec aTime = aDocument.st_mtim;
    for (const std::string& rPlace :
         recoveryPlaces(aFolder, recoveredName(aPath.substr(nSlash + 1))))
    {
        struct stat aCopy;
        if (::stat(rPlace.c_str(), &aCopy) == 0 && S_ISREG(aCopy.st_mode) &&
            std::tie(aCopy.st_mtim.tv_sec, aCopy.st_mtim.tv_nsec) >=
                std::tie(aTime.tv_sec, aTime.tv_nsec))
        {
            aNewest = rPlace;
            aTime = aCopy.st_mtim;
        }
    }
    if (aNewest.empty())
        return;
    const int nAnswer = desktop::Ask(pParent, u"Recovered Copy",
                                     u"The office ended before " + titleOf(rUrl) +
                                         u" was saved; its changes were kept in\n" +
                                         OUString::fromUtf8(aNewest) + u"\nOpen that copy?",
                                     {u"Open Copy"});
    if (nAnswer != 0)
        return;
    m_aToOpen.push_back(aNewest);
    Application::PostUserEvent(Link(this, &DocumentWindows::openLater));
}

void DocumentWindows::tellDesktop(const Shown& rShown,
                                  const orv::Reference<frame::XFrame>& xWindowFrame)
{
    // The loader is the desktop of this library, made by its service name.
    if (auto* pDesktop = dynamic_cast<desktop::Desktop*>(m_xLoader.get()))
        pDesktop->showIn(rShown.xDocument, xWindowFrame);
}

bool DocumentWindows::showReport(const orv::Reference<lang::XComponent>& xReport,
                                 const OUString& rUrl)
{
    if (!showComponent(u".component:DB/ReportDesign",
                       {beans::PropertyValue(u"Model", 0, orv::Any(xReport),
                                             beans::PropertyState_DIRECT_VALUE)}))
        return false;
    // The report keeps no URL: its window remembers the file for the recovery copy.
    m_aComponents.back()->SetDocumentURL(rUrl);
    offerRecovered(rUrl, &m_aComponents.back()->GetWindow());
    return true;
}

bool DocumentWindows::showComponent(const OUString& rUrl,
                                    const orv::Sequence<beans::PropertyValue>& rArgs)
{
    std::unique_ptr<desktop::ComponentWindow> pShown =
        desktop::ComponentWindow::Open(m_xContext, rUrl, WINDOW_WIDTH, WINDOW_HEIGHT,
                                       Link(this, &DocumentWindows::closeComponentsLater), rArgs);
    if (!pShown)
        return false;
    listComponent(*pShown, true);
    m_aComponents.push_back(std::move(pShown));
    return true;
}

void DocumentWindows::listComponent(const desktop::ComponentWindow& rShown, bool bListed)
{
    if (auto* pDesktop = dynamic_cast<desktop::Desktop*>(m_xLoader.get()))
        pDesktop->listComponentFrame(rShown.GetFrame(), bListed);
}

long DocumentWindows::closeComponentsLater(void* pThis, void*)
{
    auto& rSelf = *static_cast<DocumentWindows*>(pThis);
    std::erase_if(rSelf.m_aComponents,
                  [&rSelf](const auto& p)
                  {
                      if (p->IsCloseAsked())
                          rSelf.listComponent(*p, false);
                      return p->IsCloseAsked();
                  });
    if (rSelf.m_aShown.empty() && rSelf.m_aComponents.empty())
        Application::Quit();
    return 0;
}

long DocumentWindows::windowEvent(void* pThis, void* pData)
{
    // A close asked by the window manager: the window dies with its frame, which is not done
    // from inside the window's own event.
    auto* pShown = static_cast<Shown*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    // The view takes the whole window, whoever resized it (the person, through the display).
    if (nId == VCLEVENT_WINDOW_RESIZE && pShown->pViewShell && pShown->xFrame.is())
        pShown->xFrame->GetLayoutManager().Layout();
    if (nId == VCLEVENT_WINDOW_CLOSE)
        pShown->pOwner->askClose(*pShown);
    return 0;
}

void DocumentHolder::hold(Shown& rShown)
{
    if (orv::Reference<util::XCloseBroadcaster> xBroadcaster(rShown.xDocument, orv::QUERY);
        xBroadcaster.is())
    {
        rShown.xHolder = new DocumentHolder(rShown);
        xBroadcaster->addCloseListener(rShown.xHolder.get());
    }
}

void DocumentHolder::askOthers(bool bGetsOwnership)
{
    QfxObjectShell* pShell = m_pShown ? QfxBaseModel::ObjectShellOf(m_pShown->xDocument) : nullptr;
    if (!pShell || !pShell->GetBaseModel())
        return;
    m_bAskingOthers = true;
    try
    {
        pShell->GetBaseModel()->QueryClosing(bGetsOwnership);
    }
    catch (...)
    {
        m_bAskingOthers = false;
        throw;
    }
    m_bAskingOthers = false;
}

void DocumentHolder::queryClosing(const lang::EventObject&, bool bGetsOwnership)
{
    if (!m_pShown || m_bAskingOthers)
        return;
    if (bGetsOwnership)
    {
        // Another listener that refuses takes the close over; else the window does.
        askOthers(true);
        m_pShown->pOwner->askClose(*m_pShown);
    }
    throw util::CloseVetoException(u"the document's window closes it",
                                   static_cast<cppo::OWeakObject*>(this));
}

void DocumentWindows::askClose(Shown& rShown)
{
    if (rShown.bCloseAsked)
        return;
    rShown.bCloseAsked = true;
    if (m_bClosePosted)
        return;
    m_bClosePosted = true;
    Application::PostUserEvent(Link(this, &DocumentWindows::closeLater));
}

// Windows asked to close are asked about their changes in turn, outside the event that asked.
// A close asked while a dialog runs ends the dialog first (as cancelled) and comes back once
// it is gone: a window is never torn down under a dialog that works on it.
long DocumentWindows::closeLater(void* pThis, void*)
{
    auto& rSelf = *static_cast<DocumentWindows*>(pThis);
    rSelf.m_bClosePosted = false;
    if (rSelf.m_bClosing)
    {
        // Asked while the questions of an earlier close run: taken up when they are done.
        rSelf.m_bCloseAgain = true;
        return 0;
    }
    if (Dialog::GetExecuting())
    {
        Dialog::EndAllExecuting(RET_CANCEL);
        rSelf.m_bClosePosted = true;
        Application::PostUserEvent(Link(pThis, &DocumentWindows::closeLater));
        return 0;
    }
    rSelf.m_bClosing = true;
    // A quit cancelled at one window asks no further and closes none.
    bool bQuitCancelled = false;
    // The questions turn the loop, which may open windows (a New asked before): the windows
    // are taken as they stand now.
    std::vector<Shown*> aAsked;
    for (const auto& pShown : rSelf.m_aShown)
        if (pShown->bCloseAsked)
            aAsked.push_back(pShown.get());
    for (Shown* pShown : aAsked)
    {
        pShown->bMayClose = !bQuitCancelled && rSelf.mayClose(*pShown);
        if (!pShown->bMayClose && rSelf.m_bQuitAsked)
            bQuitCancelled = true;
    }
    for (auto it = rSelf.m_aShown.begin(); it != rSelf.m_aShown.end();)
    {
        Shown& rShown = **it;
        if (!rShown.bCloseAsked || !rShown.bMayClose || bQuitCancelled)
        {
            if (rShown.bCloseAsked && rShown.bMayClose && rShown.pViewShell)
                rShown.pViewShell->CloseCancelled();
            rShown.bCloseAsked = false;
            ++it;
            continue;
        }
        rSelf.close(rShown);
        it = rSelf.m_aShown.erase(it);
    }
    rSelf.m_bQuitAsked = false;
    rSelf.m_bClosing = false;
    if (rSelf.m_aShown.empty() && rSelf.m_aComponents.empty())
        Application::Quit();
    else if (std::exchange(rSelf.m_bCloseAgain, false))
        closeLater(pThis, nullptr);
    return 0;
}

bool DocumentWindows::mayClose(Shown& rShown)
{
    // Whoever holds the document (a scan running into it) may keep it open.
    if (rShown.xHolder.is())
        try
        {
            rShown.xHolder->askOthers(false);
        }
        catch (const util::CloseVetoException& e)
        {
            osl::log(osl::LogLevel::Warning, "quoroffice", "the window stays open: %s",
                     utf8(e.Message).c_str());
            return false;
        }
    // The view's controller may keep it: a full-screen show started from this window runs.
    const orv::Reference<frame::XController> xController =
        rShown.pViewShell ? rShown.pViewShell->GetController() : nullptr;
    if (xController.is() && !xController->suspend(true))
        return false;
    const bool bMay = askToSave(rShown);
    if (!bMay && xController.is())
        xController->suspend(false);
    return bMay;
}

bool DocumentWindows::askToSave(Shown& rShown)
{
    // Text still being typed counts as a change.
    if (rShown.pViewShell && rShown.pViewShell->PrepareClose(true) != 1)
        return false;
    const orv::Reference<util::XModifiable> xModifiable(rShown.xDocument, orv::QUERY);
    if (!xModifiable.is() || !xModifiable->isModified())
        return true;
    const orv::Reference<frame::XModel> xModel(rShown.xDocument, orv::QUERY);
    const OUString aName =
        titleOf(xModel.is() && !xModel->getURL().isEmpty() ? xModel->getURL() : rShown.aUrl);
    bool bMay = false;
    switch (desktop::AskSaveChanges(rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr, aName))
    {
    case desktop::SaveAnswer::Save:
        bMay = save(rShown, false);
        break;
    case desktop::SaveAnswer::Discard:
        bMay = true;
        break;
    case desktop::SaveAnswer::Cancel:
        break;
    }
    if (!bMay && rShown.pViewShell)
        rShown.pViewShell->CloseCancelled();
    return bMay;
}

bool DocumentWindows::save(Shown& rShown, bool bAskName)
{
    const orv::Reference<frame::XStorable> xStorable(rShown.xDocument, orv::QUERY);
    const orv::Reference<frame::XModel> xModel(rShown.xDocument, orv::QUERY);
    if (!xStorable.is() || !xModel.is())
        return false;
    // What is being typed goes into the file too; the view goes on.
    if (rShown.pViewShell && rShown.pViewShell->PrepareClose(false) == 1)
        rShown.pViewShell->CloseCancelled();
    const OUString aLocation = xModel->getURL();
    const KindFormat* pFormat = formatOf(rShown.aFactory);
    const QfxFilter* pWriting = writingFilterOf(xModel);
    // A format no filter of the office writes is saved in the kind's own.
    const bool bOwnFormat = isForeign(xModel) && !pWriting;
    if (!bAskName && !aLocation.isEmpty())
    {
        const std::string aPath = systemPathOf(aLocation);
        const bool bForeign = isForeign(xModel);
        if (bOwnFormat)
            bAskName = true;
        else if (bForeign || isReadOnlyFile(aPath))
            switch (askSaveWay(rShown, aPath, bForeign))
            {
            case SaveWay::InPlace:
                break;
            case SaveWay::AskName:
                bAskName = true;
                break;
            case SaveWay::Cancel:
                return false;
            }
    }
    OUString aTarget = aLocation;
    try
    {
        if (!bAskName && !aLocation.isEmpty())
        {
            xStorable->store();
            return true;
        }
        OUString aProposed;
        if (!aLocation.isEmpty())
        {
            osl::FileBase::getSystemPathFromFileURL(aLocation, aProposed);
            if ((bOwnFormat || isForeign(xModel)) && pFormat)
                aProposed = withExtension(aProposed, OUString(pFormat->pExtension));
        }
        else
            osl::FileBase::getSystemPathFromFileURL(
                urlOf(std::string("untitled") + (pFormat ? utf8(pFormat->pExtension) : "")),
                aProposed);
        WorkWindow* pWindow = rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr;
        OUString aProposedUrl;
        osl::FileBase::getFileURLFromSystemPath(aProposed, aProposedUrl);
        const std::vector<SaveType> aTypes = saveTypesOf(rShown.aFactory);
        const AskedFile aAsked =
            askFile(m_xContext, pWindow, true, folderOf(aProposedUrl), aProposed, aTypes);
        if (aAsked.aPath.isEmpty())
            return false;
        // The format chosen in the dialog decides the filter; the kind's own keeps the filter
        // of the document's own format it was loaded with.
        OUString aFilter = aAsked.nType < aTypes.size() ? aTypes[aAsked.nType].aFilter : OUString();
        if (aAsked.nType == 0 && !isForeign(xModel) &&
            !argumentOf(xModel->getArgs(), u"FilterName").isEmpty())
            aFilter = argumentOf(xModel->getArgs(), u"FilterName");
        beans::PropertyValue aFilterArg;
        aFilterArg.Name = OUString(u"FilterName");
        aFilterArg.Value <<= aFilter;
        const OUString aUrl = urlOf(utf8(aAsked.aPath));
        aTarget = aUrl;
        xStorable->storeAsURL(aUrl, {aFilterArg});
        rShown.aUrl = aUrl;
        if (pWindow)
            pWindow->SetText(titleOf(aUrl));
        return true;
    }
    catch (const orv::Exception& e)
    {
        tellSaveFailure(rShown, aTarget, e.Message);
        return false;
    }
}

void DocumentWindows::exportPdf(Shown& rShown)
{
    QfxViewShell* pView = rShown.pViewShell.get();
    QfxPrinter* pPrinter = pView ? pView->GetPrinter(true) : nullptr;
    WorkWindow* pWindow = rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr;
    if (!pPrinter)
    {
        desktop::ShowMessage(pWindow, u"Could Not Export",
                             titleOf(rShown.aUrl) + u" could not be exported as PDF.\nIts view "
                                                    u"prints no pages.");
        return;
    }
    const orv::Reference<frame::XModel> xModel(rShown.xDocument, orv::QUERY);
    OUString aProposed;
    if (xModel.is() && !xModel->getURL().isEmpty())
        osl::FileBase::getSystemPathFromFileURL(xModel->getURL(), aProposed);
    else
        osl::FileBase::getSystemPathFromFileURL(urlOf("untitled"), aProposed);
    aProposed = withExtension(aProposed, u".pdf");
    OUString aProposedUrl;
    osl::FileBase::getFileURLFromSystemPath(aProposed, aProposedUrl);
    const AskedFile aAsked = askFile(m_xContext, pWindow, true, folderOf(aProposedUrl), aProposed,
                                     {{u"", u"PDF", u".pdf"}}, u"Export as PDF");
    if (aAsked.aPath.isEmpty())
        return;
    // The view's print path writes the pages into the file; the printer keeps where its next
    // print goes and how many copies it makes.
    const PrintTarget eTarget = pPrinter->GetPrintTarget();
    const OUString aPrintFile = pPrinter->GetPrintFile();
    const sal_uInt16 nCopies = pPrinter->GetCopyCount();
    const bool bCollate = pPrinter->IsCollateCopy();
    pPrinter->SetPrintFile(aAsked.aPath);
    pPrinter->SetCopyCount(1, false);
    const sal_uInt32 nError = pView->DoPrint(pPrinter, nullptr, true, false);
    pPrinter->SetCopyCount(nCopies, bCollate);
    if (eTarget == PrintTarget::File)
        pPrinter->SetPrintFile(aPrintFile);
    else if (eTarget == PrintTarget::Queue)
        pPrinter->SetPrintToQueue();
    else
        pPrinter->SetPrintToRecord();
    if (nError != 0)
        desktop::ShowMessage(pWindow, u"Could Not Export",
                             titleOf(aAsked.aPath) + u" could not be written: " +
                                 pView->GetPrintError());
}

DocumentWindows::SaveWay DocumentWindows::askSaveWay(Shown& rShown, const std::string& rPath,
                                                     bool bForeign)
{
    Window* pWindow = rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr;
    const OUString aName = titleOf(rShown.aUrl);
    const KindFormat* pFormat = formatOf(rShown.aFactory);
    const OUString aOwn = pFormat ? OUString(pFormat->pTitle) : OUString(u"the office's own");
    // The buttons in the order the questions offer them.
    enum Answer
    {
        FIRST_BUTTON,
        SECOND_BUTTON
    };
    if (isReadOnlyFile(rPath))
    {
        const int nReadOnly =
            desktop::Ask(pWindow, u"Read-Only File",
                         aName + u" is marked read-only.\nSave the changes under "
                                 u"another name, or replace the file all the same?",
                         {u"Save As...", u"Replace"});
        if (nReadOnly == FIRST_BUTTON)
            return SaveWay::AskName;
        if (nReadOnly != SECOND_BUTTON)
            return SaveWay::Cancel;
    }
    if (!bForeign)
        return SaveWay::InPlace;
    const int nFormat = desktop::Ask(pWindow, u"Keep Current Format",
                                     aName +
                                         u" is in another program's format, which may not "
                                         u"keep everything of the document.\nKeep that "
                                         u"format, or save it as " +
                                         aOwn + u"?",
                                     {u"Keep Format", u"Use " + aOwn});
    return nFormat == FIRST_BUTTON    ? SaveWay::InPlace
           : nFormat == SECOND_BUTTON ? SaveWay::AskName
                                      : SaveWay::Cancel;
}

void DocumentWindows::tellSaveFailure(Shown& rShown, const OUString& rTarget,
                                      const OUString& rMessage)
{
    const OUString aTarget = rTarget.isEmpty() ? rShown.aUrl : rTarget;
    OUString aWhy = whyNotWritten(rMessage);
    if (aWhy.isEmpty())
        aWhy = whyNotWrittenIn(systemPathOf(folderOf(aTarget)));
    osl::log(osl::LogLevel::Error, "quoroffice", "%s could not be saved: %s (%s)",
             systemPathOf(aTarget).c_str(), utf8(aWhy).c_str(), utf8(rMessage).c_str());
    desktop::ShowMessage(rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr, u"Could Not Save",
                         titleOf(aTarget) + u" could not be saved in " +
                             OUString::fromUtf8(systemPathOf(folderOf(aTarget))) + u": " + aWhy +
                             u".\nThe changes are still in the window.\n" + rMessage);
}

void DocumentWindows::execute(Shown& rShown, const QfxRequest& rReq)
{
    switch (static_cast<FrameSlot>(rReq.GetSlot()))
    {
    case SID_SAVEDOC:
        save(rShown, false);
        break;
    case SID_SAVEASDOC:
        save(rShown, true);
        break;
    case SID_EXPORTDOCASPDF:
        exportPdf(rShown);
        break;
    case SID_CLOSEWIN:
    case SID_CLOSEDOC:
        askClose(rShown);
        break;
    case SID_ABOUT:
        desktop::ShowMessage(rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr,
                             u"About " QUOR_PRODUCT_NAME " " QUOR_PRODUCT_VERSION,
                             u"" QUOR_PRODUCT_NAME "\nVersion " QUOR_PRODUCT_VERSION);
        break;
    case SID_QUITAPP:
        m_bQuitAsked = true;
        for (const auto& pShown : m_aShown)
            askClose(*pShown);
        break;
    case SID_RELOAD: // FrameShell::ExecStub, which tells whether it went ahead
        break;
    case SID_EDITDOC:
        // Only the state changes: what was typed stays, and closing still asks to save it.
        if (QfxObjectShell* pDocShell = rShown.pFrame ? rShown.pFrame->GetObjectShell() : nullptr)
        {
            const auto* pEditable = rReq.GetArg<QfxBoolItem>(SID_EDITDOC);
            pDocShell->SetReadOnly(pEditable ? !pEditable->GetValue() : !pDocShell->IsReadOnly());
            rShown.pFrame->GetBindings().InvalidateAll(false);
        }
        break;
    case SID_OPTIONS_TREEDIALOG:
        if (rShown.pFrame)
            desktop::RunOptionsDialog(*rShown.pFrame, rShown.aFactory);
        break;
    case SID_NEWDATABASE:
        desktop::RunDatabaseWizard(m_xContext,
                                   rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr);
        break;
    case SID_NEWDOC:
        m_aToOpen.push_back("private:factory/" + utf8(rShown.aFactory));
        Application::PostUserEvent(Link(this, &DocumentWindows::openLater));
        break;
    case SID_OPENDOC:
    {
        if (rReq.GetArg<QfxStringItem>(SID_FILE_NAME))
        {
            openLink(rReq);
            break;
        }
        WorkWindow* pWindow = rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr;
        OUString aFolder;
        osl::FileBase::getSystemPathFromFileURL(urlOf("."), aFolder);
        const OUString aDocumentFolder = folderOf(rShown.aUrl);
        // The kind's own format, beside all files.
        std::vector<SaveType> aTypes = saveTypesOf(rShown.aFactory);
        aTypes.resize(std::min<size_t>(aTypes.size(), 1));
        const AskedFile aAsked = askFile(m_xContext, pWindow, false,
                                         aDocumentFolder.isEmpty() ? urlOf(".") : aDocumentFolder,
                                         aFolder + u"/", aTypes);
        if (aAsked.aPath.isEmpty())
            break;
        m_aToOpen.push_back(utf8(aAsked.aPath));
        if (rShown.xFrame.is())
            m_aOpenProgress[m_aToOpen.back()] =
                new qfx::StatusIndicator(&rShown.xFrame->GetLayoutManager());
        Application::PostUserEvent(Link(this, &DocumentWindows::openLater));
        break;
    }
    }
}

bool DocumentWindows::reload(Shown& rShown)
{
    OUString aSystemPath;
    if (!rShown.aUrl.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rShown.aUrl, aSystemPath) != osl::FileBase::E_None)
        return false;
    ::Window* pParent = rShown.pFrame ? &rShown.pFrame->GetWindow() : nullptr;
    // A file gone or unreadable would leave the person with no window and the changes dropped.
    const std::string aPath = utf8(aSystemPath);
    std::error_code aError;
    if (!std::filesystem::is_regular_file(aPath, aError) || ::access(aPath.c_str(), R_OK) != 0)
    {
        desktop::Ask(pParent, u"Reload",
                     titleOf(rShown.aUrl) + u" cannot be loaded again: its file\n" + aSystemPath +
                         u"\nis gone or cannot be read.",
                     {u"OK"});
        return false;
    }
    const orv::Reference<util::XModifiable> xModifiable(rShown.xDocument, orv::QUERY);
    if (xModifiable.is() && xModifiable->isModified())
    {
        enum
        {
            RELOAD_BUTTON
        };
        if (desktop::Ask(pParent, u"Reload",
                         titleOf(rShown.aUrl) +
                             u" has changes.\nDrop them and load the file again?",
                         {u"Reload", u"Cancel"}) != RELOAD_BUTTON)
            return false;
        xModifiable->setModified(false);
    }
    // The new window opens before this one closes (both are posted, in that order): the office
    // never runs out of windows.
    m_aToOpen.push_back(aPath);
    Application::PostUserEvent(Link(this, &DocumentWindows::openLater));
    askClose(rShown);
    return true;
}

void DocumentWindows::openLink(const QfxRequest& rReq)
{
    const auto* pReferer = rReq.GetArg<QfxStringItem>(SID_REFERER);
    const desktop::LinkTarget aLink =
        desktop::ClassifyLink(rReq.GetArg<QfxStringItem>(SID_FILE_NAME)->GetValue(),
                              pReferer ? pReferer->GetValue() : OUString());
    switch (aLink.eKind)
    {
    case desktop::LinkKind::Document:
        m_aToOpen.push_back(utf8(aLink.aURL));
        Application::PostUserEvent(Link(this, &DocumentWindows::openLater));
        break;
    case desktop::LinkKind::External:
        desktop::OpenExternalLink(m_xContext, aLink.aURL);
        break;
    case desktop::LinkKind::Refused:
        osl::log(osl::LogLevel::Warning, "quoroffice",
                 "the link %s is not opened: its kind of URL is not "
                 "one the office opens",
                 utf8(aLink.aURL).c_str());
        break;
    case desktop::LinkKind::InDocument: // the document's own views go there
    case desktop::LinkKind::None:
        break;
    }
}

// A synchronous Open with a file (the new-presentation wizard's) shows the document before it
// answers, with the frame that shows it; everything else goes as the window's own command.
void DocumentWindows::ExecuteDocumentCommand(QfxRequest& rReq)
{
    const auto itShown = std::find_if(m_aShown.begin(), m_aShown.end(),
                                      [](const std::unique_ptr<Shown>& p)
                                      { return p->pFrame.get() == QfxViewFrame::Current(); });
    Shown* pShown = itShown != m_aShown.end() ? itShown->get()
                    : m_aShown.empty()        ? nullptr
                                              : m_aShown.front().get();
    const auto* pFile = rReq.GetArg<QfxStringItem>(qfxapp::SID_FILE_NAME);
    if (rReq.GetSlot() == qfxapp::SID_OPENHYPERLINK && pFile)
    {
        openLink(rReq);
        rReq.Done();
        return;
    }
    if (rReq.GetSlot() != qfxapp::SID_OPENDOC || !pFile || !rReq.IsSynchronCall())
    {
        if (!pShown)
        {
            rReq.Ignore();
            return;
        }
        execute(*pShown, rReq);
        rReq.Done();
        return;
    }
    const std::string aArg = utf8(pFile->GetValue());
    if (const auto* pPassword = rReq.GetArg<QfxStringItem>(qfxapp::SID_PASSWORD))
        m_aOpenPasswords[aArg] = pPassword->GetValue();
    const size_t nBefore = m_aShown.size();
    const bool bShown = m_xLoader.is() && show(m_xLoader, aArg);
    m_aOpenPasswords.erase(aArg);
    rReq.Done();
    if (bShown && m_aShown.size() > nBefore)
        rReq.SetReturnValue(QfxViewFrameItem(0, m_aShown.back()->pFrame.get()));
}

// New windows open outside the command that asked for them.
long DocumentWindows::openLater(void* pThis, void*)
{
    auto& rSelf = *static_cast<DocumentWindows*>(pThis);
    const std::vector<std::string> aToOpen = std::move(rSelf.m_aToOpen);
    rSelf.m_aToOpen.clear();
    for (const std::string& rArg : aToOpen)
        if (rSelf.m_xLoader.is())
            rSelf.show(rSelf.m_xLoader, rArg);
    return 0;
}

void DocumentWindows::close(Shown& rShown)
{
    // The view goes before its frame, the frame before the document it shows; the bars go
    // with the view.
    if (rShown.xFrame.is())
    {
        rShown.xFrame->GetLayoutManager().SetComponentAreaHdl(nullptr);
        rShown.xFrame->Fire(frame::FrameAction_COMPONENT_DETACHING);
    }
    if (rShown.pFrame)
        rShown.pFrame->SetViewAreaHdl(nullptr);
    rShown.pViewShell.reset();
    if (rShown.pFrame && rShown.pFrameShell)
        rShown.pFrame->GetDispatcher()->Pop(*rShown.pFrameShell);
    tellDesktop(rShown, {});
    if (rShown.xHolder.is())
    {
        rShown.xHolder->forget();
        if (orv::Reference<util::XCloseBroadcaster> xBroadcaster(rShown.xDocument, orv::QUERY);
            xBroadcaster.is())
            xBroadcaster->removeCloseListener(rShown.xHolder.get());
    }
    if (rShown.xFrame.is())
        rShown.xFrame->dispose();
    rShown.xFrame.clear();
    rShown.pFrame.reset();
    rShown.pFrameShell.reset();
    try
    {
        if (orv::Reference<util::XCloseable> xClose(rShown.xDocument, orv::QUERY); xClose.is())
            xClose->close(true);
        else
            rShown.xDocument->dispose();
    }
    catch (const orv::Exception& e)
    {
        // A document that refuses to close is disposed: the office is ending.
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", utf8(e.Message).c_str());
        rShown.xDocument->dispose();
    }
}

void DocumentWindows::saveInEmergency(Shown& rShown, const char* pWhy)
{
    // The text being edited goes into the document before it is written.
    if (rShown.pViewShell)
        rShown.pViewShell->PrepareClose(false);
    const orv::Reference<util::XModifiable> xModifiable(rShown.xDocument, orv::QUERY);
    if (xModifiable.is() && xModifiable->isModified())
        storeRecoveryCopy(orv::Reference<frame::XModel>(rShown.xDocument, orv::QUERY),
                          rShown.aFactory, Places::BesideFirst, pWhy);
}

void DocumentWindows::saveInEmergency(const desktop::ComponentWindow& rShown, const char* pWhy)
{
    if (const orv::Reference<frame::XStorable> xStorable =
            desktop::unsavedDocumentOf(rShown.GetController());
        xStorable.is())
        storeRecoveryCopy(xStorable, Places::BesideFirst, pWhy);
    else if (!rShown.GetDocumentURL().isEmpty())
        storeRecoveryCopy(desktop::unsavedStorageDocumentOf(rShown.GetController()),
                          rShown.GetDocumentURL(), Places::BesideFirst, pWhy);
}

void DocumentWindows::cancel()
{
    // Only posted: the loop's thread does the work, under its own mutex.
    if (!m_bEndAsked.exchange(true))
        Application::PostUserEvent(Link(this, &DocumentWindows::endLater));
}

long DocumentWindows::endLater(void*, void*)
{
    // A dialog's loop ends with the outer one.
    Application::Quit();
    return 0;
}

sal_Int32 DocumentWindows::run(const orv::Sequence<OUString>& rArguments)
{
    std::string aDisplay;
    bool bDisplayNamed = false;
    std::vector<std::string> aFiles;
    for (const OUString& rArg : rArguments)
    {
        const std::string aArg = utf8(rArg);
        if (aArg.rfind("--display=", 0) == 0)
        {
            aDisplay = aArg.substr(10);
            bDisplayNamed = true;
        }
        else if (!aArg.empty())
            aFiles.push_back(aArg);
    }

    SolarMutexGuard aGuard;
    std::string aError;
    const bool bOpened = bDisplayNamed ? guikit::OpenX11Display(aDisplay.c_str(), aError)
                                       : guikit::ChooseDisplay(false, aError);
    if (!bOpened || guikit::GetDisplayKind() != guikit::DisplayKind::X11)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "no display for the document windows: %s",
                 aError.empty() ? "DISPLAY is not set" : aError.c_str());
        return 2;
    }

    sal_Int32 nStatus = 0;
    m_xLoader = orv::Reference<frame::XComponentLoader>(
        m_xContext->getServiceManager()->createInstanceWithContext(
            OUString(desktop::DESKTOP_SERVICE_NAME), m_xContext),
        orv::QUERY);
    QfxViewFrame::SetDocumentShower([this](std::unique_ptr<QfxObjectShell> pDocShell)
                                    { return showCreated(std::move(pDocShell)); });
    QfxApplication::GetOrCreate()->SetDocumentHost(this);
    for (const std::string& rFile : aFiles)
        if (!m_xLoader.is() || !show(m_xLoader, rFile))
            nStatus = 1;
    // Started for new documents only (as a person starts the office with nothing).
    if (std::all_of(aFiles.begin(), aFiles.end(),
                    [](const std::string& rFile)
                    { return rFile.rfind("private:factory/", 0) == 0; }) &&
        !m_bEndAsked)
        offerNewCopies();

    // The office saves automatically while it shows documents: a crash loses at most the
    // last interval's changes.
    QvtSaveOptions::SetAutoSave(true);
    desktop::StartAutoRecovery(m_xContext);
    // An end asked while the first windows opened (under a question they asked) ended that
    // question's loop; the windows' own loop is not started then.
    if ((!m_aShown.empty() || !m_aComponents.empty()) && !m_bEndAsked)
        Application::Execute();
    // The loop ends by itself only when the last window closed: windows left mean the
    // display is gone, under a component window as under a document's.
    if (!m_aComponents.empty())
        nStatus = 1;
    for (const auto& pShown : m_aComponents)
    {
        saveInEmergency(*pShown,
                        m_bEndAsked ? "the office was asked to end" : "the display went away");
        listComponent(*pShown, false);
    }
    m_aComponents.clear();
    if (!m_aShown.empty())
    {
        // The loop ended under open windows: the display is gone.
        nStatus = 1;
        for (const auto& pShown : m_aShown)
            saveInEmergency(*pShown,
                            m_bEndAsked ? "the office was asked to end" : "the display went away");
    }
    while (!m_aShown.empty())
    {
        close(*m_aShown.back());
        m_aShown.pop_back();
    }
    QfxViewFrame::SetDocumentShower({});
    QfxApplication::GetOrCreate()->SetDocumentHost(nullptr);
    desktop::StopAutoRecovery();
    m_xLoader.clear();
    guikit::CloseDisplay();
    m_bEndAsked = false;
    return nStatus;
}
} // namespace

namespace desktop
{
orv::Reference<orv::XInterface>
createDocumentWindows(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new DocumentWindows(xContext));
}
} // namespace desktop
