// What the desktop's frames share: component loading and disposal listeners.
#include "framehelpers.hxx"

#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <algorithm>

namespace desktop
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// Hears whether the frame loader finished.
class LoadResult : public cppo::WeakImplHelper<frame::XLoadEventListener>
{
public:
    // Only this call sets the flag; a cancelled load leaves it false, just like a loader that
    // reports nothing.
    void loadFinished(const orv::Reference<frame::XFrameLoader>&) override { m_bFinished = true; }
    void loadCancelled(const orv::Reference<frame::XFrameLoader>&) override {}
    void disposing(const lang::EventObject&) override {}
    bool m_bFinished = false;
};
} // namespace

void requireComponentURL(const OUString& rURL, const orv::Reference<orv::XInterface>& xFrame)
{
    if (!rURL.startsWith(u".component:"))
        throw lang::IllegalArgumentException(
            u"a frame loads only components (.component: URLs), not " + rURL, xFrame, 0);
}

bool loadComponentInto(const orv::Reference<orv::XComponentContext>& xContext,
                       const orv::Reference<frame::XFrame>& xFrame, const OUString& rURL,
                       const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The query yields an empty reference both when the service cannot be made and when it is no
    // frame loader.
    const orv::Reference<frame::XFrameLoader> xLoader(
        xContext->getServiceManager()->createInstanceWithContext(u"com.tav.quor.qdb.ContentLoader",
                                                                 xContext),
        orv::QUERY);
    if (!xLoader.is())
        return false;
    // This reference keeps the listener alive until its flag is read after load() returns.
    const rtl::Reference<LoadResult> xResult = new LoadResult;
    xLoader->load(xFrame, rURL, rArgs, xResult.get());
    return xResult->m_bFinished;
}

void FrameChildren::append(const orv::Reference<frame::XFrame>& xFrame)
{
    // Frames gone since are dropped here, so the list does not grow with every one made.
    std::erase_if(m_aFrames, [](const auto& rFrame) { return !rFrame.get().is(); });
    // An empty reference adds nothing, though the pruning above has still run.
    if (xFrame.is())
        m_aFrames.emplace_back(xFrame);
}

orv::Reference<frame::XFrame> FrameChildren::find(const OUString& rName) const
{
    // Frames without a name answer an empty one, so searching for it would match the first unnamed
    // frame.
    if (rName.isEmpty())
        return {};
    for (const auto& rFrame : m_aFrames)
    {
        // A frame that has died gives an empty reference here and is skipped; only append()
        // removes its entry.
        const orv::Reference<frame::XFrameTree> xTree(rFrame.get(), orv::QUERY);
        if (!xTree.is())
            continue;
        if (xTree->getName() == rName)
            return orv::Reference<frame::XFrame>(xTree, orv::QUERY);
        // The child's own name was tested above, so CHILDREN alone suffices. The search goes depth
        // first: with children A and B, a match inside A wins over B itself.
        if (orv::Reference<frame::XFrame> xFound =
                xTree->findFrame(rName, frame::FrameSearchFlag::CHILDREN))
            return xFound;
    }
    return {};
}
} // namespace desktop
