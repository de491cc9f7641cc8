// A module's user interface configuration as tests hand it out: a configuration manager with
// no settings whose image manager is the one the test gives.

#pragma once

#include <com/tav/quor/ui/XImageManager.hxx>
#include <com/tav/quor/ui/XImageManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <cppo/implbase.hxx>

namespace quortest
{

class StubUIConfigurationManager
    : public cppo::WeakImplHelper<com::tav::quor::ui::XUIConfigurationManager,
                                  com::tav::quor::ui::XImageManagerSupplier>
{
public:
    explicit StubUIConfigurationManager(
        const com::tav::quor::orv::Reference<com::tav::quor::ui::XImageManager>& xImages)
        : m_xImages(xImages)
    {
    }
    bool hasSettings(const rtl::OUString&) override { return false; }
    void reset() override {}
    com::tav::quor::orv::Reference<com::tav::quor::ui::XImageManager> getImageManager() override
    {
        return m_xImages;
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::ui::XImageManager> m_xImages;
};

} // namespace quortest
