// The factories of a frame's framework resources, by resource URL and by URL pattern.
#pragma once

#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <osl/mutex.hxx>

#include <map>
#include <utility>
#include <vector>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

class ResourceFactoryManager
{
public:
    explicit ResourceFactoryManager(
        const com::tav::quor::orv::Reference<dfw::XControllerManager>& xControllerManager);

    /** A URL with "*" or "?" is a pattern; an exact URL replaces its earlier factory. */
    void RegisterFactory(const rtl::OUString& rsURL,
                         const com::tav::quor::orv::Reference<dfw::XResourceFactory>& xFactory);
    void RemoveFactoryByUrl(const rtl::OUString& rsURL);
    void
    RemoveFactoryEverywhere(const com::tav::quor::orv::Reference<dfw::XResourceFactory>& xFactory);
    /** The factory for the URL; when none is registered the module controller is asked to
        provide one, and the lookup is repeated. */
    com::tav::quor::orv::Reference<dfw::XResourceFactory> FactoryFor(const rtl::OUString& rsURL);

private:
    osl::Mutex maMutex;
    std::map<rtl::OUString, com::tav::quor::orv::Reference<dfw::XResourceFactory>> maFactoryMap;
    std::vector<std::pair<rtl::OUString, com::tav::quor::orv::Reference<dfw::XResourceFactory>>>
        maFactoryPatternList;
    com::tav::quor::orv::Reference<dfw::XControllerManager> mxControllerManager;

    com::tav::quor::orv::Reference<dfw::XResourceFactory> LookUpFactory(const rtl::OUString& rsURL);
};
} // namespace qd::framework
