// What the desktop's frames share: loading a ".component:" URL into a frame through the
// database content loader, and the listeners told when a frame goes.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>

#include <vector>

namespace desktop
{
/** An IllegalArgumentException of the frame for any other URL than a ".component:" one. */
void requireComponentURL(
    const rtl::OUString& rURL,
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xFrame);
/** Loads the component of a ".component:" URL into the frame: true when the loader finished,
    false when the office has no content loader. */
bool loadComponentInto(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame,
    const rtl::OUString& rURL,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);

/** The listeners of a frame's disposal. */
class DisposeListeners
{
public:
    void add(const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x);
    void remove(const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x);
    /** Takes the listeners out, to be told (outside any lock) with tell. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>> take();
    static void
    tell(const std::vector<com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>>&
             rListeners,
         const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource);

private:
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>> m_aListeners;
};

/** The listener and close calls a frame answers alike: listeners of its disposal are kept,
    closing disposes it (nothing vetoes), close listeners are not kept. */
template <class Base> class ListenedFrame : public Base
{
public:
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        m_aListeners.add(x);
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        m_aListeners.remove(x);
    }
    void close(bool) override { this->dispose(); }
    void addCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>&) override
    {
    }
    void removeCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>&) override
    {
    }

protected:
    DisposeListeners m_aListeners;
};
} // namespace desktop
