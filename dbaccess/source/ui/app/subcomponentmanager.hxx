// The components the application window opened (designers, data views, documents), by name,
// category and open mode: brought to the front again instead of opened twice, closed by name
// before their object goes, and all closed when the window closes.
#pragma once

#include <app/appelementtype.hxx>

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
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
    struct Opened
    {
        rtl::OUString sName;
        ElementCategory eCategory = NoCategory;
        ElementOpenMode eMode = ElementOpenMode::Browse;
        orv::Reference<com::tav::quor::lang::XComponent> xComponent;
        orv::Reference<com::tav::quor::frame::XFrame> xFrame;
        orv::Reference<com::tav::quor::frame::XController> xController;
    };

    explicit SubComponentManager(osl::Mutex& rMutex) : m_rMutex(rMutex) {}

    /** Called (no lock held) when a component went by itself: a designer closed may have
        changed what the window lists. */
    void setGoneHandler(std::function<void()> aHandler) { m_aGoneHandler = std::move(aHandler); }

    /** Records the component (a frame, a controller or a model) and hears when it goes. */
    void registerOpened(const rtl::OUString& rName, ElementCategory eCategory,
                        ElementOpenMode eMode,
                        const orv::Reference<com::tav::quor::lang::XComponent>& xComponent);
    /** Brings the component of that name, category and mode to the front; false when none. */
    bool activateOpened(const rtl::OUString& rName, ElementCategory eCategory,
                        ElementOpenMode eMode) const;
    /** Closes every component of the object, in any mode; false when one refused. */
    bool closeByName(const rtl::OUString& rName, ElementCategory eCategory);
    /** Closes every component; true when none is left. */
    bool closeSubComponents();
    /** Follows a rename of an object that is open; a folder of forms or reports takes the
        documents opened from below it along. */
    void renameObject(ElementCategory eCategory, const rtl::OUString& rOldName,
                      const rtl::OUString& rNewName);
    bool empty() const;
    size_t size() const;
    orv::Sequence<orv::Reference<com::tav::quor::lang::XComponent>> getSubComponents() const;
    std::vector<Opened> getOpened() const;
    /** Forgets everything without closing (the window is gone). */
    void clear();

    // XEventListener: a closed component leaves the list.
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

private:
    /** Asks the controller and closes the frame (or disposes the component); false on a veto. */
    static bool closeOne(const Opened& rOpened);

    osl::Mutex& m_rMutex;
    std::vector<Opened> m_aOpened;
    std::function<void()> m_aGoneHandler;
};

} // namespace dared
