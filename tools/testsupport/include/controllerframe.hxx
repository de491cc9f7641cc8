// A frame for a database controller as a test opens one: its container window, the layout
// manager that records which bars were asked for, frame actions the test fires and closes it
// records, the frame above it and the dispatch provider it answers with, as the test sets them,
// and the component a loader put into it;
// and a status listener that records each state it hears.
// Link awtbridge, compimpl and guikit.

#pragma once

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <string>
#include <map>
#include <set>
#include <vector>

class Window;

namespace quortest
{

namespace frame_test_detail
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

inline std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// "+menubar@1" for an element requested at lock depth 1, "xmenubar@1" for one destroyed,
// "layout" when the last lock ends, "hidden" and "shown" when the manager is made invisible or
// visible, "-actionbutton" for an element hidden.
class LayoutManager : public cppo::WeakImplHelper<frame::XLayoutManager>
{
public:
    void lock() override { ++m_nDepth; }
    void unlock() override
    {
        if (--m_nDepth == 0)
            m_aLog.push_back("layout");
    }
    bool requestElement(const OUString& rURL) override
    {
        m_aLog.push_back("+" + utf8(rURL.copy(rURL.lastIndexOf(u'/') + 1)) + "@" +
                         std::to_string(m_nDepth));
        m_aShown.insert(rURL);
        return true;
    }
    void destroyElement(const OUString& rURL) override
    {
        m_aLog.push_back("x" + utf8(rURL.copy(rURL.lastIndexOf(u'/') + 1)) + "@" +
                         std::to_string(m_nDepth));
        m_aShown.erase(rURL);
    }
    void setVisible(bool bVisible) override { m_aLog.push_back(bVisible ? "shown" : "hidden"); }
    bool hideElement(const OUString& rURL) override
    {
        m_aLog.push_back("-" + utf8(rURL.copy(rURL.lastIndexOf(u'/') + 1)));
        m_aShown.erase(rURL);
        return true;
    }
    bool isElementVisible(const OUString& rURL) override { return m_aShown.count(rURL) != 0; }
    // The element a test gave for its URL, else none.
    orv::Reference<com::tav::quor::ui::XUIElement> getElement(const OUString& rURL) override
    {
        const auto it = m_aElements.find(rURL);
        return it != m_aElements.end() ? it->second
                                       : orv::Reference<com::tav::quor::ui::XUIElement>();
    }
    std::map<OUString, orv::Reference<com::tav::quor::ui::XUIElement>> m_aElements;
    int m_nDepth = 0;
    std::vector<std::string> m_aLog;
    // Requested and not hidden since.
    std::set<OUString> m_aShown;
};

class TestFrame
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<frame::XWindowFrame, beans::XPropertySet, util::XCloseable,
                               frame::XDispatchProvider, frame::XComponentFrame>>
{
public:
    explicit TestFrame(Window* pContainer) : m_pContainer(pContainer) {}

    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override { return false; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        m_aListeners.push_back(x);
    }
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        m_aListeners.erase(std::remove(m_aListeners.begin(), m_aListeners.end(), x),
                           m_aListeners.end());
    }
    orv::Reference<com::tav::quor::awt::XWindow> getContainerWindow() override
    {
        return ZAVOrvHelper::GetInterface(m_pContainer);
    }
    orv::Reference<orv::XInterface> getCreator() override { return m_xCreator; }
    bool isTop() override { return true; }

    void fire(frame::FrameAction eAction)
    {
        frame::FrameActionEvent aEvent;
        aEvent.Frame = this;
        aEvent.Action = eAction;
        for (const auto& x : std::vector(m_aListeners))
            x->frameAction(aEvent);
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"LayoutManager")
            return orv::Any(orv::Reference<frame::XLayoutManager>(m_xLayouter.get()));
        return {};
    }

    void close(bool bDeliverOwnership) override { m_aCloses.push_back(bDeliverOwnership); }
    void addCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    void removeCloseListener(const orv::Reference<util::XCloseListener>&) override {}

    // Without a provider set the frame dispatches nothing.
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nFlags) override
    {
        return m_xDispatchProvider.is() ? m_xDispatchProvider->queryDispatch(rURL, rTarget, nFlags)
                                        : orv::Reference<frame::XDispatch>();
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }

    bool setComponent(const orv::Reference<com::tav::quor::awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        m_xComponentWindow = xWindow;
        m_xController = xController;
        return true;
    }

    Window* m_pContainer;
    orv::Reference<com::tav::quor::awt::XWindow> m_xComponentWindow;
    orv::Reference<frame::XController> m_xController;
    orv::Reference<orv::XInterface> m_xCreator;
    orv::Reference<frame::XDispatchProvider> m_xDispatchProvider;
    std::vector<orv::Reference<frame::XFrameActionListener>> m_aListeners;
    rtl::Reference<LayoutManager> m_xLayouter = new LayoutManager;
    std::vector<bool> m_aCloses;
};

// Each status call as "URL on|off 'title'".
class Listener : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    void statusChanged(const frame::FeatureStateEvent& e) override
    {
        std::string sState;
        OUString sTitle;
        if (e.State >>= sTitle)
            sState = " '" + utf8(sTitle) + "'";
        m_aCalls.push_back(utf8(e.FeatureURL.Complete) + (e.IsEnabled ? " on" : " off") + sState);
    }
    void disposing(const lang::EventObject&) override { ++m_nDisposings; }
    std::vector<std::string> take()
    {
        std::vector<std::string> v;
        v.swap(m_aCalls);
        return v;
    }
    std::vector<std::string> m_aCalls;
    int m_nDisposings = 0;
};

} // namespace frame_test_detail

using frame_test_detail::LayoutManager;
using StatusListener = frame_test_detail::Listener;
using TestFrame = frame_test_detail::TestFrame;

} // namespace quortest
