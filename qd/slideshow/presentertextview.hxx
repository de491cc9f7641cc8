// A plain text rendered into a bitmap of a given pixel size and scrolled vertically; its
// client drives it by properties (text, size, colours, font, top) and reads the bitmap back.
#pragma once

#include <tools/propertyset.hxx>

#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

#include <memory>

namespace qd::presenter
{
class PresenterTextView : public tools::PropertySet,
                          public com::tav::quor::lang::XInitialization,
                          public com::tav::quor::lang::XServiceInfo
{
public:
    PresenterTextView();
    ~PresenterTextView() override;

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { PropertySet::acquire(); }
    void release() noexcept override { PropertySet::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    void disposing() override;

    // The canvas to render for: one bitmap canvas.
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    rtl::OUString getImplementationName() override { return getImplementationName_static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }
    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

protected:
    com::tav::quor::orv::Any GetPropertyValue(const rtl::OUString& rsPropertyName) override;
    com::tav::quor::orv::Any SetPropertyValue(const rtl::OUString& rsPropertyName,
                                              const com::tav::quor::orv::Any& rValue) override;

private:
    class Implementation;
    std::unique_ptr<Implementation> mpImplementation;

    void ThrowIfDisposed();
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> PresenterTextView_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
} // namespace qd::presenter
