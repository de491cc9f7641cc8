// The form grid as components: the grid model with its column models (property sets a form's
// loader fills), the grid control that makes its peer under a parent window, and the peer that
// owns the grid window (FmGridControl) and shows the model's columns there.

#pragma once

#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/awt/XPeerControl.hxx>
#include <com/tav/quor/awt/XWindowPeer.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/form/XFormComponent.hxx>
#include <com/tav/quor/form/XGrid.hxx>
#include <com/tav/quor/form/XGridColumnFactory.hxx>
#include <com/tav/quor/form/XGridPeer.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <basetools/link.hxx>
#include <shapekit/gridctrl.hxx>

#include <vector>

class FmGridControl;
class VclWindowEvent;

/** Properties declared by name, type and default, with change listeners by name (the empty
    name: every property). A property whose default is void may be set void; any other value
    must have the property's type. */
class FmPropertyBag : public cppo::WeakImplHelper<com::tav::quor::beans::XPropertySet,
                                                  com::tav::quor::beans::XPropertySetInfo,
                                                  com::tav::quor::beans::XPropertyState>
{
public:
    void declareProperty(const rtl::OUString& rName, const com::tav::quor::orv::Type& rType,
                         const com::tav::quor::orv::Any& rDefault);

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void addVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }
    void removeVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }

    // XPropertySetInfo
    com::tav::quor::orv::Sequence<com::tav::quor::beans::Property> getProperties() override;
    com::tav::quor::beans::Property getPropertyByName(const rtl::OUString& rName) override;
    bool hasPropertyByName(const rtl::OUString& rName) override;

    // XPropertyState: a value equal to the default is the default.
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyState>
    getPropertyStates(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

protected:
    osl::Mutex maMutex;

private:
    struct Entry
    {
        com::tav::quor::beans::Property aProperty;
        com::tav::quor::orv::Any aDefault;
        com::tav::quor::orv::Any aValue;
    };
    Entry& entryOf(const rtl::OUString& rName);

    std::vector<Entry> maEntries;
    std::vector<std::pair<rtl::OUString, com::tav::quor::orv::Reference<
                                             com::tav::quor::beans::XPropertyChangeListener>>>
        maListeners;
};

/** A column of a grid model: "Label", "DataField" (the form's column it shows), "Width"
    (tenths of a millimetre; void: the grid's standard), "Align" (void: by type) and
    "BoundField" (the form's column as a property set, set by whoever loads the form). */
class FmGridColumnModel : public FmPropertyBag
{
public:
    FmGridColumnModel();
};

/** The grid model: "RowHeight" (tenths of a millimetre; void: the grid's standard), "Border",
    "DisplayIsSynchron", "AlwaysShowCursor", "CursorColor", "FontDescriptor" (void: the
    toolkit's font; its height in points, its name, style, weight and slant used where given),
    "TextColor", "TextLineColor", "FontEmphasisMark", "FontRelief" (void: the toolkit's; kept
    for the grid's users: the window paints with none of them),
    "Name" (as a form component, the name its form knows it by); its columns by index, with
   container listeners; its parent is the form whose rows it shows. Its column factory makes columns
   of the form control types, each naming its type in "ColumnServiceName", with "HelpText";
   check boxes with "VisualEffect", "TriState" and "DefaultState", text fields with "MultiLine"
   and "DefaultText", formatted fields with "TreatAsNumber" and "FormatKey". */
class FmGridModel
    : public cppo::ImplInheritanceHelper<
          FmPropertyBag, com::tav::quor::container::XIndexContainer,
          com::tav::quor::form::XGridColumnFactory, com::tav::quor::container::XContainer,
          com::tav::quor::form::XFormComponent, com::tav::quor::awt::XControlModel>
{
public:
    FmGridModel();

    void appendColumn(const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& x);
    void removeAllColumns();

    // XIndexContainer: an element is a column's property set.
    void insertByIndex(sal_Int32 nIndex, const com::tav::quor::orv::Any& rElement) override;
    void removeByIndex(sal_Int32 nIndex) override;
    void replaceByIndex(sal_Int32 nIndex, const com::tav::quor::orv::Any& rElement) override;
    // XGridColumnFactory
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    createColumn(const rtl::OUString& rColumnType) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getColumnTypes() override;
    // XIndexAccess
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    // XContainer
    void addContainerListener(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XContainerListener>& x)
        override;
    void removeContainerListener(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XContainerListener>& x)
        override;
    // XChild
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getParent() override;
    void
    setParent(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;

private:
    /** The column removed from nIndex (false: none there); listeners hear it unlocked. */
    bool removeColumn(sal_Int32 nIndex);
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    columnOf(const com::tav::quor::orv::Any& rElement);

    std::vector<com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>> maColumns;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::container::XContainerListener>>
        maContainerListeners;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxParent;
};

/** The peer of a grid control: it owns the grid window, made by imp_CreateControl, and keeps
    the window's columns, sizes and cursor in step with the grid model. */
class FmXGridPeer : public cppo::WeakImplHelper<
                        com::tav::quor::awt::XWindowPeer, com::tav::quor::form::XGridPeer,
                        com::tav::quor::form::XGrid, com::tav::quor::frame::XDispatchProvider,
                        com::tav::quor::beans::XPropertyChangeListener,
                        com::tav::quor::container::XContainerListener,
                        com::tav::quor::lang::XComponent, com::tav::quor::lang::XOrvTunnel>
{
public:
    explicit FmXGridPeer(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~FmXGridPeer() override;

    /** Makes the grid window under the parent with the style bits. */
    void Create(Window* pParent, WinBits nStyle);
    FmGridControl* GetGridWindow() const { return mpGrid; }
    template <class T> T* GetAs() const { return dynamic_cast<T*>(mpGrid); }

    /** The model whose columns the window shows and whose parent (a cursor) it reads. */
    void setColumns(const rtl::Reference<FmGridModel>& xModel);

    // XWindowPeer
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> getWindow() override;
    // XGridPeer
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> getColumns() override;
    // XGrid: view positions of the window's columns.
    sal_Int16 getCurrentColumnPosition() override;
    void setCurrentColumnPosition(sal_Int16 nPos) override;
    // XDispatchProvider: the grid serves no command URL of its own.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTargetFrameName,
                  sal_Int32 nSearchFlags) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>&
                        rRequests) override;
    // The model's and its columns' changes.
    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void elementInserted(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementRemoved(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementReplaced(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    // XComponent: deletes the window and lets the model go.
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    // XOrvTunnel: the platform has no tunnel of its own.
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

protected:
    /** Makes the grid window; a derived peer makes its own kind. */
    virtual FmGridControl* imp_CreateControl(Window* pParent, WinBits nStyle);
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& getORB() const
    {
        return mxORB;
    }
    osl::Mutex maMutex;

private:
    void listenToColumns(bool bListen);
    /** The model's "FontDescriptor" and "RowHeight" on the window: the cells' font, and the
        rows' height (void: one that fits a line in that font). */
    void applyFontAndRowHeight();
    void destroyGrid();
    // the grid is a child of the caller's window, which may delete it first
    DECL_LINK(OnGridEvent, VclWindowEvent*);

    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> mxORB;
    FmGridControl* mpGrid = nullptr;
    rtl::Reference<FmGridModel> mxModel;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>> maListened;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>>
        maEventListeners;
};

/** A control over a grid model; createPeer makes its peer (imp_CreatePeer) under the parent
    window: tab stop, and a border when the model's "Border" is not 0. */
class FmXGridControl : public cppo::WeakImplHelper<com::tav::quor::awt::XPeerControl,
                                                   com::tav::quor::lang::XComponent,
                                                   com::tav::quor::lang::XServiceInfo>
{
public:
    explicit FmXGridControl(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~FmXGridControl() override;

    // XPeerControl: the model must be a grid model of this library.
    void
    setModel(const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& x) override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel> getModel() override;
    void createPeer(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XToolkit>& xToolkit,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& xParent) override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowPeer> getPeer() override;
    // XComponent: disposes the peer.
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rServiceName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** Makes the peer for the parent window; a derived control makes its own kind. */
    virtual rtl::Reference<FmXGridPeer> imp_CreatePeer(Window* pParent);
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& getORB() const
    {
        return mxORB;
    }
    /** The style bits of the peer's window: tab stop, and a border unless the model's "Border"
        is 0 (a model that cannot tell has none). */
    WinBits peerStyle() const;
    osl::Mutex maMutex;

private:
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> mxORB;
    rtl::Reference<FmGridModel> mxModel;
    rtl::Reference<FmXGridPeer> mxPeer;
    bool mbDisposed = false;
};
