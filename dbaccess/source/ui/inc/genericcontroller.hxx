#pragma once

// The base of every controller of the database front end: the feature table that maps
// ".orv:" command URLs to feature ids and command groups, dispatch of the commands, the state
// cache and the status listeners, and the coalesced, asynchronous invalidation of states.

#include "asyncronouslink.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

struct FeatureState
{
    bool bEnabled = false;
    std::optional<bool> bChecked;
    std::optional<bool> bInvisible;
    orv::Any aValue;
    std::optional<rtl::OUString> sTitle;

    /** Equal for the cache: the value is not compared. */
    bool sameAs(const FeatureState& r) const
    {
        return bEnabled == r.bEnabled && bChecked == r.bChecked && bInvisible == r.bInvisible &&
               sTitle == r.sTitle;
    }
};

struct FeatureDescription
{
    rtl::OUString sCommandURL;
    sal_Int16 nCommandGroup = 0;
    sal_uInt16 nFeatureId = 0;
};

/** A command URL and its group, as the dispatch information lists them. */
struct DispatchInformation
{
    rtl::OUString Command;
    sal_Int16 GroupId = 0;
};

class OGenericOrvController : public cppo::WeakImplHelper<com::tav::quor::frame::XDispatch>
{
public:
    static constexpr sal_uInt16 ID_SAVE = 5505;
    static constexpr sal_uInt16 ID_UNDO = 5701;
    static constexpr sal_uInt16 FIRST_USER_DEFINED_FEATURE = 64535;
    static constexpr sal_uInt16 LAST_USER_DEFINED_FEATURE = 65534;

    /** The URL transformer may be empty: URLs then stay unparsed. */
    explicit OGenericOrvController(
        const orv::Reference<com::tav::quor::util::XURLTransformer>& xTransformer);
    ~OGenericOrvController() override;

    /** Fills the feature table afresh. */
    virtual void Construct();
    /** Cancels pending invalidations; later deliveries do nothing. */
    virtual void dispose();

    // XDispatch
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void addStatusListener(const orv::Reference<com::tav::quor::frame::XStatusListener>& x,
                           const com::tav::quor::util::URL& rURL) override;
    void removeStatusListener(const orv::Reference<com::tav::quor::frame::XStatusListener>& x,
                              const com::tav::quor::util::URL& rURL) override;

    // Dispatch interception: the controller serves its own commands, the slave the rest.
    orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTargetFrameName,
                  sal_Int32 nSearchFlags);
    void
    setSlaveDispatchProvider(const orv::Reference<com::tav::quor::frame::XDispatchProvider>& x);
    orv::Reference<com::tav::quor::frame::XDispatchProvider> getSlaveDispatchProvider() const;
    /** The frame's dispatch provider, which the base Execute forwards commands to. */
    void
    setFrameDispatchProvider(const orv::Reference<com::tav::quor::frame::XDispatchProvider>& x);

    // Dispatch information.
    std::vector<sal_Int16> getSupportedCommandGroups();
    std::vector<DispatchInformation> getConfigurableDispatchInformation(sal_Int16 nGroup);

    // Commands as the views reach them.
    void executeUnChecked(sal_uInt16 nId,
                          const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void executeUnChecked(const com::tav::quor::util::URL& rURL,
                          const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void executeChecked(sal_uInt16 nId,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void executeChecked(const com::tav::quor::util::URL& rURL,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    bool isCommandEnabled(sal_uInt16 nId) const;
    bool isCommandEnabled(const rtl::OUString& rCompleteURL) const;
    virtual bool isCommandChecked(sal_uInt16 nId) const;
    /** The feature id of a URL, registering it as a user-defined command when it is new; 0
        for an empty URL or when the user-defined ids are used up. */
    sal_uInt16 registerCommandURL(const rtl::OUString& rCompleteURL);

    /** Queue a state broadcast; safe from any thread for ids, main thread for URLs. */
    virtual void
    InvalidateFeature(sal_uInt16 nId,
                      const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener = {},
                      bool bForceBroadcast = false);
    virtual void
    InvalidateFeature(const rtl::OUString& rURLPath,
                      const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener = {},
                      bool bForceBroadcast = false);
    virtual void InvalidateAll();

    /** A modification of the document: the modified flag follows unless the data source is
        read-only; save and undo are invalidated either way. */
    void modified(bool bSourceModified);
    bool isModified() const { return m_bCurrentlyModified; }

protected:
    virtual void describeSupportedFeatures();
    void implDescribeSupportedFeature(const char* pAsciiCommandURL, sal_uInt16 nFeatureId,
                                      sal_Int16 nCommandGroup = 0);
    virtual FeatureState GetState(sal_uInt16 nId) const;
    virtual void Execute(sal_uInt16 nId,
                         const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    virtual bool isDataSourceReadOnly() const { return false; }

    com::tav::quor::util::URL getURLForId(sal_uInt16 nId) const;
    bool isFeatureSupported(sal_uInt16 nId) const;
    static bool isUserDefinedFeature(sal_uInt16 nId);
    bool isUserDefinedFeature(const rtl::OUString& rURL) const;

    mutable osl::Mutex m_aMutex;

private:
    struct StatusTarget
    {
        com::tav::quor::util::URL aURL;
        orv::Reference<com::tav::quor::frame::XStatusListener> xListener;
    };
    struct InvalidationRequest
    {
        orv::Reference<com::tav::quor::frame::XStatusListener> xListener;
        sal_Int32 nId;
        bool bForceBroadcast;
    };
    using SupportedFeatures = std::map<rtl::OUString, FeatureDescription>;

    void fillSupportedFeatures();
    SupportedFeatures::iterator lookupFeature(const rtl::OUString& rURL);
    void ImplInvalidateFeature(sal_Int32 nId,
                               const orv::Reference<com::tav::quor::frame::XStatusListener>& x,
                               bool bForce);
    void ImplBroadcastFeatureState(const rtl::OUString& rFeature,
                                   const orv::Reference<com::tav::quor::frame::XStatusListener>& x,
                                   bool bIgnoreCache);
    void InvalidateFeature_Impl();
    void InvalidateAll_Impl();
    DECL_LINK(OnAsyncInvalidateAll, void*);

    SupportedFeatures m_aSupportedFeatures;
    std::deque<InvalidationRequest> m_aFeaturesToInvalidate;
    osl::Mutex m_aFeatureMutex;
    std::map<sal_uInt16, FeatureState> m_aStateCache;
    std::vector<StatusTarget> m_arrStatusListener;
    OAsyncronousLink m_aAsyncInvalidateAll;
    orv::Reference<com::tav::quor::util::XURLTransformer> m_xUrlTransformer;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> m_xSlaveDispatcher;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> m_xFrameDispatcher;
    bool m_bCurrentlyModified = false;
    bool m_bDisposed = false;
};

} // namespace dared
