// An ordered set of resource ids: the resources of one frame that are, or are requested to
// be, present; and the two comparisons of configurations the framework makes.
#pragma once

#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <set>
#include <vector>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** The set order: A before B when A's compareTo with B is -1. */
struct ResourceIdLess
{
    bool operator()(const com::tav::quor::orv::Reference<dfw::XResourceId>& a,
                    const com::tav::quor::orv::Reference<dfw::XResourceId>& b) const;
};

using ResourceIdList = std::vector<com::tav::quor::orv::Reference<dfw::XResourceId>>;

/** A requested configuration (request events on) announces "ResourceActivationRequested" and
    "ResourceDeactivationRequest", a current one "ResourceActivation" and "ResourceDeactivation";
    without broadcaster nothing is announced. */
class Configuration final
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<dfw::XConfiguration, com::tav::quor::container::XNamed>
{
public:
    Configuration(const com::tav::quor::orv::Reference<dfw::XConfigurationControllerBroadcaster>&
                      xBroadcaster,
                  bool bBroadcastRequestEvents);

    com::tav::quor::orv::Reference<com::tav::quor::util::XCloneable> createClone() override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<dfw::XResourceId>>
    getResources(const com::tav::quor::orv::Reference<dfw::XResourceId>& xAnchorId,
                 const rtl::OUString& rsTargetURLPrefix, dfw::AnchorBindingMode eMode) override;
    bool hasResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;
    void addResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;
    void removeResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;

    rtl::OUString getName() override;
    void setName(const rtl::OUString& rsName) override;

private:
    using ResourceSet = std::set<com::tav::quor::orv::Reference<dfw::XResourceId>, ResourceIdLess>;
    ResourceSet maResources;
    com::tav::quor::orv::Reference<dfw::XConfigurationControllerBroadcaster> mxBroadcaster;
    bool mbBroadcastRequestEvents;

    Configuration(const com::tav::quor::orv::Reference<dfw::XConfigurationControllerBroadcaster>&
                      xBroadcaster,
                  bool bBroadcastRequestEvents, const ResourceSet& rResources);
    void disposing() override;
    void ThrowIfDisposed() const;
    void CheckArgument(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) const;
    void PostEvent(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId, bool bActivation);
};

/** Whether two configurations hold the same ids; two absent ones do. */
bool ConfigurationsMatch(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xFirst,
                         const com::tav::quor::orv::Reference<dfw::XConfiguration>& xSecond);

/** Splits two configurations into the ids only in the first, only in the second and in both;
    every id in a list is followed by the ids bound to it. */
class ConfigurationPartitioner
{
public:
    ConfigurationPartitioner(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xFirst,
                             const com::tav::quor::orv::Reference<dfw::XConfiguration>& xSecond);

    /** Fills the lists; true when the configurations differ. */
    bool Partition();
    const ResourceIdList& GetOnlyInFirst() const { return maOnlyInFirst; }
    const ResourceIdList& GetOnlyInSecond() const { return maOnlyInSecond; }
    const ResourceIdList& GetInBoth() const { return maInBoth; }

private:
    com::tav::quor::orv::Reference<dfw::XConfiguration> mxFirst;
    com::tav::quor::orv::Reference<dfw::XConfiguration> mxSecond;
    ResourceIdList maOnlyInFirst;
    ResourceIdList maOnlyInSecond;
    ResourceIdList maInBoth;

    void PartitionResources(const ResourceIdList& rFirst, const ResourceIdList& rSecond);
    static void CopyWithDependents(const ResourceIdList& rIds,
                                   const com::tav::quor::orv::Reference<dfw::XConfiguration>& x,
                                   ResourceIdList& rTarget);
};

/** The ids of a configuration bound to an anchor, as a list; empty for an absent one. */
ResourceIdList GetResources(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf,
                            const com::tav::quor::orv::Reference<dfw::XResourceId>& xAnchor,
                            const rtl::OUString& rsPrefix, dfw::AnchorBindingMode eMode);
} // namespace qd::framework
