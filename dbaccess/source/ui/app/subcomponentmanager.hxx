// The components the application window opened (designers, data views, documents), by name,
// category and open mode: brought to the front again instead of opened twice, closed by name
// before their object goes, and all closed when the window closes. The document hears of each
// opening and closing.
#pragma once

#include <app/appelementtype.hxx>

#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

class SubComponentManager : public cppo::WeakImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    /** One opened component: at most one per name, category and mode (new objects, still
        without a name, each have their own). */
    struct Opened
    {
        rtl::OUString sName;
        ElementCategory eCategory = NoCategory;
        ElementOpenMode eMode = ElementOpenMode::Browse;
        /** What was registered (a frame, a controller or a model). */
        orv::Reference<com::tav::quor::lang::XComponent> xComponent;
        orv::Reference<com::tav::quor::frame::XFrame> xFrame;
        orv::Reference<com::tav::quor::frame::XController> xController;
        /** Empty for a designer, which has no document. */
        orv::Reference<com::tav::quor::frame::XModel> xModel;
    };

    explicit SubComponentManager(osl::Mutex& rMutex) : m_rMutex(rMutex) {}

    /** The window's controller, whose document hears "OnSubComponentOpened" and
        "OnSubComponentClosed"; held weakly, as it holds the manager. */
    void setController(const orv::Reference<com::tav::quor::frame::XController>& xController)
    {
        m_xController = xController;
    }

    /** The document that hears the events when the controller's model broadcasts none;
        held weakly. */
    void setDocument(
        const orv::Reference<com::tav::quor::document::XDocumentEventBroadcaster>& xDocument)
    {
        m_xDocument = xDocument;
    }

    /** Called (no lock held) when a component went by itself: a designer closed may have
        changed what the window lists. */
    void setGoneHandler(std::function<void()> aHandler) { m_aGoneHandler = std::move(aHandler); }

    /** Called (no lock held) for each record a rename gave a new name: a designer's window
        names its object. */
    void setRenamedHandler(std::function<void(const Opened&)> aHandler)
    {
        m_aRenamedHandler = std::move(aHandler);
    }

    /** Records the component (a frame, a controller or a model) and hears when it goes. One
        that is none of them, or whose controller or frame is missing, raises a
        RuntimeException and is not recorded; a second one under the same name, category and
        mode is not recorded either. */
    void registerOpened(const rtl::OUString& rName, ElementCategory eCategory,
                        ElementOpenMode eMode,
                        const orv::Reference<com::tav::quor::lang::XComponent>& xComponent);
    /** Brings the component of that name, category and mode to the front; false when none. */
    bool activateOpened(const rtl::OUString& rName, ElementCategory eCategory,
                        ElementOpenMode eMode) const;
    /** Closes every component of the object, in any mode; false (and the rest left open)
        at the first that refused. */
    bool closeByName(const rtl::OUString& rName, ElementCategory eCategory);
    /** Closes every component that lets itself be closed; true when none is left. */
    bool closeSubComponents();
    /** Follows a rename of an object that is open; a folder of forms or reports takes the
        documents opened from below it along. */
    void renameObject(ElementCategory eCategory, const rtl::OUString& rOldName,
                      const rtl::OUString& rNewName);
    bool empty() const;
    size_t size() const;
    /** What each record registered. */
    orv::Sequence<orv::Reference<com::tav::quor::lang::XComponent>> getSubComponents() const;
    std::vector<Opened> getOpened() const;
    /** Forgets everything without closing (the window is gone). */
    void clear();

    // XEventListener: a closed component leaves the list; a document still shown in another
    // view keeps its record, now on that view.
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

private:
    static Opened makeRecord(const orv::Reference<com::tav::quor::lang::XComponent>& xComponent);
    /** Asks the controller and closes the frame; false on a veto or a failure. */
    static bool closeOne(const Opened& rOpened);
    /** After a close the record is gone: its controller's disposal took it, or it goes here. */
    void forgetClosed(const Opened& rOpened);
    void notifyDocument(const rtl::OUString& rEvent, const Opened& rOpened) const;
    void listenTo(const Opened& rOpened, bool bListen);

    osl::Mutex& m_rMutex;
    std::vector<Opened> m_aOpened;
    std::function<void()> m_aGoneHandler;
    std::function<void(const Opened&)> m_aRenamedHandler;
    orv::WeakReference<com::tav::quor::frame::XController> m_xController;
    orv::WeakReference<com::tav::quor::document::XDocumentEventBroadcaster> m_xDocument;
};

} // namespace dared
