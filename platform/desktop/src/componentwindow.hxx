// A component that is no document (the data source browser, ".component:DB/DataSourceBrowser")
// in a top window of its own: the frame loader of its URL puts its controller and window into a
// frame over that window, with the menu bar and tool bars of the controller's module around the
// component window. Closing asks the controller first (its suspend may keep the window).
#pragma once

#include <basetools/link.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class WorkWindow;

namespace desktop
{
class ComponentFrame;

// The document of a component's controller (a database window's: its model, else its data
// source's document) when the controller holds changes the document's file lacks, which it says
// by offering Save (for a database window, it or a designer it opened); empty otherwise.
com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable> unsavedDocumentOf(
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);

// The same for a document kept in a storage (a report definition, which is no XStorable).
com::tav::quor::orv::Reference<com::tav::quor::document::XStorageBasedDocument>
unsavedStorageDocumentOf(
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);

// The file a component frame's document was opened from, where the document does not know it
// (a report definition keeps no URL): set by the window that shows it, asked by the automatic
// recovery, which walks frames. Empty for any other frame.
rtl::OUString
documentFileOf(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);

class ComponentWindow
{
public:
    // The component of rUrl in a new top window of that size, shown; null (with the reason on
    // stderr) when no frame loader makes it. A close asked by the window manager or the close
    // command, once the controller agreed to suspend, marks the window (IsCloseAsked) and posts
    // aClosed once: the owner ends it outside the event.
    // rArgs go to the frame loader (a report designer's "Model").
    static std::unique_ptr<ComponentWindow>
    Open(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
         const rtl::OUString& rUrl, long nWidth, long nHeight, const Link& aClosed,
         const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs = {});
    bool IsCloseAsked() const { return m_bCloseAsked; }
    // Asks the controller, on the next turn of the loop, whether the window may close.
    void RequestClose();
    // Closes the window without asking: its controller agreed already (its own close command
    // suspended it).
    void CloseAgreed();
    ~ComponentWindow();
    ComponentWindow(const ComponentWindow&) = delete;
    ComponentWindow& operator=(const ComponentWindow&) = delete;

    WorkWindow& GetWindow() { return *m_pWindow; }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> GetController() const;
    // The frame the window's controller works in; empty once the window has gone.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> GetFrame() const;
    // The file the shown document was opened from, when the document does not know it (a
    // report definition keeps no URL): where its recovery copy goes.
    void SetDocumentURL(const rtl::OUString& rUrl);
    const rtl::OUString& GetDocumentURL() const { return m_aDocumentURL; }

private:
    ComponentWindow();
    static long windowEvent(void* pThis, void* pData);
    static long tryClose(void* pThis, void*);

    std::unique_ptr<WorkWindow> m_pWindow;
    rtl::Reference<ComponentFrame> m_xFrame;
    Link m_aClosed;
    rtl::OUString m_aDocumentURL;
    bool m_bCloseAsked = false;
    sal_uInt32 m_nTryClose = 0; // the posted question, 0 when none
};
} // namespace desktop
