// Players from the process's media manager; none where the office has no media component.
#include <mediakit/mediaplayer.hxx>

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/exception.hxx>
#include <office/context.hxx>

namespace videvur
{
namespace orv = com::tav::quor::orv;
namespace media = com::tav::quor::media;

orv::Reference<media::XPlayer> createPlayer(const rtl::OUString& rURL)
{
    if (rURL.isEmpty())
        return {};
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is() || !xContext->getServiceManager().is())
            return {};
        const orv::Reference<media::XManager> xManager(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.media.Manager_DirectX", xContext),
            orv::QUERY);
        return xManager.is() ? xManager->createPlayer(rURL) : orv::Reference<media::XPlayer>();
    }
    catch (const orv::Exception&)
    {
        // without a media component the medium is not played
        cppo::logDroppedException();
        return {};
    }
}
} // namespace videvur
