// The base of every controller of the database front end: the feature table that maps
// ".orv:" command URLs to feature ids and command groups, dispatch of the commands, the state
// cache and the status listeners, and the coalesced, asynchronous invalidation of states; and
// its life in a frame: initialisation with the frame, the view, frame listening, menus and
// tool bars through the frame's layout manager, the title, errors, connections and closing.

#pragma once

#include <controller/icontroller.hxx>
#include <controller/asyncronouslink.hxx>
#include <controller/controllerframe.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

#include <com/tav/quor/awt/XKeyHandler.hxx>
#include <com/tav/quor/awt/XMouseClickHandler.hxx>
#include <com/tav/quor/awt/XUserInputInterception.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/DispatchInformation.hxx>
#include <com/tav/quor/frame/XDispatchInformationProvider.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatchProviderInterceptor.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Window;

namespace dataaccess
{
class ODatabaseContext;
}
namespace framework
{
class TitleHelper;
}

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

class ODataView;

class OGenericOrvController
    : public cppo::WeakImplHelper<
          com::tav::quor::frame::XDispatch, com::tav::quor::frame::XDispatchProviderInterceptor,
          com::tav::quor::frame::XDispatchInformationProvider,
          com::tav::quor::frame::XFrameActionListener, com::tav::quor::lang::XInitialization,
          com::tav::quor::frame::XController, com::tav::quor::frame::XTitle,
          com::tav::quor::frame::XTitleChangeBroadcaster, com::tav::quor::lang::XComponent,
          com::tav::quor::awt::XUserInputInterception>,
      public IController
{
public:
    static constexpr sal_uInt16 ID_SAVE = 5505;
    static constexpr sal_uInt16 ID_UNDO = 5701;
    static constexpr sal_uInt16 FIRST_USER_DEFINED_FEATURE = 64535;
    static constexpr sal_uInt16 LAST_USER_DEFINED_FEATURE = 65534;

    /** The URL transformer comes from the service factory; either may be empty, and URLs
        then stay unparsed. */
    explicit OGenericOrvController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    explicit OGenericOrvController(
        const orv::Reference<com::tav::quor::util::XURLTransformer>& xTransformer);
    ~OGenericOrvController() override;

    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }

    /** Builds the view's second stage and shows it, fills the feature table afresh and makes
        the database context. Derived controllers create their view first. */
    virtual bool Construct(Window* pParent = nullptr);
    /** Tells the status listeners, drops the database context, cancels pending invalidations
        (later deliveries do nothing) and lets go of the frame. The view stays the derived
        controller's. */
    void dispose() override;
    // XComponent: a frame that lets go of the controller disposes it; its listeners hear it.
    void addEventListener(
        const orv::Reference<com::tav::quor::lang::XEventListener>& xListener) override;
    void removeEventListener(
        const orv::Reference<com::tav::quor::lang::XEventListener>& xListener) override;

    // XInitialization: "Frame" (needed, with a container window) and "Preview".
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    // XController
    orv::Reference<com::tav::quor::frame::XModel> getModel() override { return {}; }
    orv::Reference<com::tav::quor::frame::XFrame> getFrame() override;
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    virtual bool attachModel(const orv::Reference<com::tav::quor::frame::XModel>&) { return false; }
    virtual void attachFrame(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    bool suspend(bool bSuspend) override = 0;
    rtl::OUString getViewControllerName() const { return rtl::OUString(u"Default"); }

    // XFrameActionListener
    void frameAction(const com::tav::quor::frame::FrameActionEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

    // XTitle, XTitleChangeBroadcaster
    rtl::OUString getTitle() override;
    void setTitle(const rtl::OUString& rTitle) override;
    void addTitleChangeListener(
        const orv::Reference<com::tav::quor::frame::XTitleChangeListener>& x) override;
    void removeTitleChangeListener(
        const orv::Reference<com::tav::quor::frame::XTitleChangeListener>& x) override;

    // IController
    void notifyHiContrastChanged() override {}
    orv::Reference<com::tav::quor::frame::XController> getXController() override;
    /** Whether a key or mouse click handler consumed the view's key or click. */
    bool interceptUserInput(const NotifyEvent& rEvent) override;

    // XUserInputInterception: handlers of the view's keys and clicks, the last added first.
    void addKeyHandler(const orv::Reference<com::tav::quor::awt::XKeyHandler>& x) override;
    void removeKeyHandler(const orv::Reference<com::tav::quor::awt::XKeyHandler>& x) override;
    void
    addMouseClickHandler(const orv::Reference<com::tav::quor::awt::XMouseClickHandler>& x) override;
    void removeMouseClickHandler(
        const orv::Reference<com::tav::quor::awt::XMouseClickHandler>& x) override;

    /** The frame's "LayoutManager"; empty when there is none. */
    orv::Reference<com::tav::quor::frame::XLayoutManager>
    getLayoutManager(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) const;
    /** Shows the error chain in the error dialog over the view. */
    virtual void showError(const dbtools::SQLExceptionInfo& rInfo);

    const comphelper::NamedValueCollection& getInitParams() const { return m_aInitParameters; }
    ODataView* getView() const { return m_pView; }
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> getORB() const { return m_xORB; }
    /** The URL transformer; empty when the service factory has none. */
    const orv::Reference<com::tav::quor::util::XURLTransformer>& getURLTransformer() const
    {
        return m_xUrlTransformer;
    }
    osl::Mutex& getMutex() const { return m_aMutex; }
    dataaccess::ODatabaseContext* getDatabaseContext() const { return m_pDatabaseContext.get(); }
    bool isPreview() const { return m_bPreview; }
    /** Whether the attached frame is active, as its top window and frame actions told. */
    bool isFrameActive() const { return m_aCurrentFrame.isActive(); }
    bool isDisposed() const { return m_bDisposed; }
    /** The container window of the top frame the controller's frame lies in, where a message
        about the whole document belongs; the frame's own one when a creator is no frame, and
        empty without a frame. */
    orv::Reference<com::tav::quor::awt::XWindow> getTopMostContainerWindow() const;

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
                  sal_Int32 nSearchFlags) override;
    /** One dispatcher per descriptor, in order, each as queryDispatch gives it. */
    orv::Sequence<orv::Reference<com::tav::quor::frame::XDispatch>> queryDispatches(
        const orv::Sequence<com::tav::quor::frame::DispatchDescriptor>& rDescriptors) override;
    void setSlaveDispatchProvider(
        const orv::Reference<com::tav::quor::frame::XDispatchProvider>& x) override;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> getSlaveDispatchProvider() override;
    void setMasterDispatchProvider(
        const orv::Reference<com::tav::quor::frame::XDispatchProvider>& x) override;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> getMasterDispatchProvider() override;

    // XDispatchInformationProvider
    orv::Sequence<sal_Int16> getSupportedCommandGroups() override;
    orv::Sequence<com::tav::quor::frame::DispatchInformation>
    getConfigurableDispatchInformation(sal_Int16 nGroup) override;

    // Commands as the views reach them.
    void
    executeUnChecked(sal_uInt16 nId,
                     const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void
    executeUnChecked(const com::tav::quor::util::URL& rURL,
                     const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void executeChecked(sal_uInt16 nId,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void executeChecked(const com::tav::quor::util::URL& rURL,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    bool isCommandEnabled(sal_uInt16 nId) const override;
    bool isCommandEnabled(const rtl::OUString& rCompleteURL) const override;
    virtual bool isCommandChecked(sal_uInt16 nId) const;
    /** The feature id of a URL, registering it as a user-defined command when it is new; 0
        for an empty URL or when the user-defined ids are used up. */
    sal_uInt16 registerCommandURL(const rtl::OUString& rCompleteURL) override;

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
    /** The state of a command; one a derived controller does not serve is disabled. */
    virtual FeatureState GetState(sal_uInt16 nId) const;
    virtual void Execute(sal_uInt16 nId,
                         const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);

public:
    bool isDataSourceReadOnly() const override { return false; }

protected:
    /** Derived controllers read their own initialisation arguments here. */
    virtual void impl_initialize() {}
    virtual void startFrameListening(const orv::Reference<com::tav::quor::frame::XFrame>& x);
    virtual void stopFrameListening(const orv::Reference<com::tav::quor::frame::XFrame>& x);
    virtual void loadMenu(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    virtual void onLoadedMenu(const orv::Reference<com::tav::quor::frame::XLayoutManager>&) {}
    virtual rtl::OUString getPrivateTitle() const { return rtl::OUString(); }
    virtual orv::Reference<com::tav::quor::frame::XModel> getPrivateModel() const { return {}; }
    orv::Reference<com::tav::quor::frame::XTitle> impl_getTitleHelper_throw();
    bool hasExternalTitle() const { return m_bExternalTitle; }
    /** Tells the title listeners (the frame showing the title) when getTitle gives another
        text than it gave last time, as when the object was saved under a name. */
    void tellTitleIfChanged();
    void releaseNumberForComponent();

    /** Offers the help at the URL through the help agent of the frame (its "_helpagent"
        target, asked of the frame and the frames it belongs to); a URL without a language gets
        the office's language and help system. Nothing happens where no frame serves it. */
    void openHelpAgent(const rtl::OUString& rHelpURL);
    void openHelpAgent(const com::tav::quor::util::URL& rURL);

    /** The view the derived controller made in its Construct; the controller keeps it. */
    void setView(ODataView* pView) { m_pView = pView; }

    orv::Reference<com::tav::quor::qdbc::XConnection>
    connect(const orv::Reference<com::tav::quor::qdbc::XDataSource>& xDataSource,
            dbtools::SQLExceptionInfo* pErrorInfo);
    orv::Reference<com::tav::quor::qdbc::XConnection>
    connect(const rtl::OUString& rDataSourceName, const rtl::OUString& rContextInformation,
            dbtools::SQLExceptionInfo* pErrorInfo);
    void startConnectionListening(const orv::Reference<com::tav::quor::qdbc::XConnection>& x);
    void stopConnectionListening(const orv::Reference<com::tav::quor::qdbc::XConnection>& x);

    /** Closes the frame later, from a posted event. */
    void closeTask();

    com::tav::quor::util::URL getURLForId(sal_uInt16 nId) const;
    /** The command URL a feature is known by (the first of its URLs); empty for none. */
    rtl::OUString getCommandURLOf(sal_uInt16 nId) const;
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
    /** The dispatcher the frame finds for rURL, unless it is the controller itself. */
    orv::Reference<com::tav::quor::frame::XDispatch>
    frameDispatcherFor(const com::tav::quor::util::URL& rURL) const;
    DECL_LINK(OnAsyncInvalidateAll, void*);
    DECL_LINK(OnAsyncCloseTask, void*);
    void destroyView();

    SupportedFeatures m_aSupportedFeatures;
    std::deque<InvalidationRequest> m_aFeaturesToInvalidate;
    osl::Mutex m_aFeatureMutex;
    std::map<sal_uInt16, FeatureState> m_aStateCache;
    std::vector<StatusTarget> m_arrStatusListener;
    OAsyncronousLink m_aAsyncInvalidateAll;
    OAsyncronousLink m_aAsyncCloseTask;
    comphelper::NamedValueCollection m_aInitParameters;
    orv::Reference<com::tav::quor::util::XURLTransformer> m_xUrlTransformer;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    ControllerFrameHolder m_aCurrentFrame;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabaseContext;
    rtl::Reference<framework::TitleHelper> m_xTitleHelper;
    ODataView* m_pView = nullptr;
    bool m_bPreview = false;
    bool m_bReadOnly = false;
    bool m_bExternalTitle = false;
    rtl::OUString m_sToldTitle;
    /** Tells the key and click handlers the controller goes, and lets go of them. */
    void releaseUserInputHandlers();
    std::vector<orv::Reference<com::tav::quor::awt::XKeyHandler>> m_aKeyHandlers;
    std::vector<orv::Reference<com::tav::quor::awt::XMouseClickHandler>> m_aMouseClickHandlers;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> m_xSlaveDispatcher;
    orv::Reference<com::tav::quor::frame::XDispatchProvider> m_xMasterDispatcher;
    bool m_bCurrentlyModified = false;
    bool m_bDisposed = false;
    std::vector<orv::Reference<com::tav::quor::lang::XEventListener>> m_aDisposeListeners;
};

} // namespace dared
