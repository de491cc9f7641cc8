// The name of a framework resource: its URL and the URLs of the resources it is placed in.
#pragma once

#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** Entry 0 is the resource URL, entries 1 to n its anchors, innermost first; no entry is the
    empty id. There is no URL transformer service here, so URLs stay as given: the full URL
    of an id is its resource URL. */
class ResourceId final
    : public cppo::WeakImplHelper<dfw::XResourceId, com::tav::quor::lang::XInitialization>
{
public:
    ResourceId();
    explicit ResourceId(std::vector<rtl::OUString> aResourceURLs);
    /** An empty URL gives the empty id. */
    explicit ResourceId(const rtl::OUString& rsResourceURL);
    ResourceId(const rtl::OUString& rsResourceURL, const rtl::OUString& rsAnchorURL);
    ResourceId(const rtl::OUString& rsResourceURL, const std::vector<rtl::OUString>& rAnchorURLs);
    ResourceId(const rtl::OUString& rsResourceURL, const rtl::OUString& rsFirstAnchorURL,
               const com::tav::quor::orv::Sequence<rtl::OUString>& rAnchorURLs);

    rtl::OUString getResourceURL() override;
    com::tav::quor::util::URL getFullResourceURL() override;
    bool hasAnchor() override;
    com::tav::quor::orv::Reference<dfw::XResourceId> getAnchor() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getAnchorURLs() override;
    rtl::OUString getResourceTypePrefix() override;
    sal_Int16 compareTo(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;
    bool isBoundTo(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId,
                   dfw::AnchorBindingMode eMode) override;
    bool isBoundToURL(const rtl::OUString& rsAnchorURL, dfw::AnchorBindingMode eMode) override;
    com::tav::quor::orv::Reference<dfw::XResourceId> clone() override;

    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    /** Resource URL first, then the anchors. */
    const std::vector<rtl::OUString>& GetURLs() const { return maResourceURLs; }

private:
    std::vector<rtl::OUString> maResourceURLs;

    bool IsBoundToAnchor(const std::vector<rtl::OUString>& rAnchorURLs,
                         dfw::AnchorBindingMode eMode) const;
};

/** All URLs of an id, resource URL first; none for an absent id. */
std::vector<rtl::OUString>
GetResourceURLs(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId);
} // namespace qd::framework
