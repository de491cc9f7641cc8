// What the desktop's frames share: loading a ".component:" URL into a frame through the
// database content loader, and the listeners told when a frame goes.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/FrameSearchFlag.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameTree.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>

#include <cppo/interfacecontainer.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>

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

/** The listener and close calls a frame answers alike: listeners of its disposal are kept,
    closing disposes it (nothing vetoes), close listeners are not kept. */
template <class Base> class ListenedFrame : public Base
{
public:
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        m_aListeners.addInterface(x);
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        m_aListeners.removeInterface(x);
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
    /** Tells the listeners of the frame's disposal and forgets them; called outside any lock. */
    void
    tellDisposed(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource)
    {
        m_aListeners.disposeAndClear(com::tav::quor::lang::EventObject(xSource));
    }

private:
    osl::Mutex m_aListenerMutex;
    cppo::OInterfaceContainerHelper m_aListeners{m_aListenerMutex};
};
/** The frames made inside a frame's window, which they do not keep alive, and the frame's name
    that finds it among them. */
class FrameChildren
{
public:
    void append(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    /** The live frame named rName among these and, deeper, among theirs; empty when none. */
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>
    find(const rtl::OUString& rName) const;

private:
    std::vector<com::tav::quor::orv::WeakReference<com::tav::quor::frame::XFrame>> m_aFrames;
};

/** A frame's name and its children, as the frames of a tree answer them. */
template <class Base> class TreeFrame : public Base
{
public:
    rtl::OUString getName() override { return m_aName; }
    void setName(const rtl::OUString& rName) override { m_aName = rName; }
    void
    appendFrame(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& x) override
    {
        m_aChildren.append(x);
    }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>
    findFrame(const rtl::OUString& rName, sal_Int32 nFlags) override
    {
        namespace frame = com::tav::quor::frame;
        if ((nFlags & frame::FrameSearchFlag::SELF) && !rName.isEmpty() && rName == m_aName)
            return com::tav::quor::orv::Reference<frame::XFrame>(
                static_cast<frame::XFrameTree*>(this), com::tav::quor::orv::QUERY);
        if (nFlags & frame::FrameSearchFlag::CHILDREN)
            return m_aChildren.find(rName);
        return {};
    }

private:
    rtl::OUString m_aName;
    FrameChildren m_aChildren;
};
} // namespace desktop
