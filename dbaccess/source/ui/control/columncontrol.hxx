// The column descriptor control: a model holding a connection, a column and display settings as
// properties, the control that makes the peer from it, and the peer hosting the column editor.

#pragma once

#include <control/columncontrolwindow.hxx>
#include <misc/tablefielddesc.hxx>

#include <awtbridge/orvcontrol.hxx>

#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/awt/XWindowPeerProperties.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/io/XPersistObject.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>

#include <rtl/ref.hxx>

#include <memory>

namespace dared
{

namespace orv = com::tav::quor::orv;

using OColumnControlModel_BASE = cppo::WeakComponentImplHelper<
    com::tav::quor::awt::XControlModel, com::tav::quor::lang::XServiceInfo,
    com::tav::quor::util::XCloneable, com::tav::quor::io::XPersistObject>;

/** "com.tav.quor.qdb.ColumnDescriptorControlModel". */
class OColumnControlModel : public cppo::BaseMutex,
                            public OColumnControlModel_BASE,
                            public comphelper::OPropertyContainer
{
public:
    enum PropertyHandle : sal_Int32
    {
        PROPERTY_ID_ACTIVE_CONNECTION = 57,
        PROPERTY_ID_TABSTOP = 119,
        PROPERTY_ID_DEFAULTCONTROL = 120,
        PROPERTY_ID_ENABLED = 121,
        PROPERTY_ID_BORDER = 122,
        PROPERTY_ID_COLUMN = 123,
        PROPERTY_ID_EDIT_WIDTH = 128
    };
    static constexpr sal_Int32 DEFAULT_EDIT_WIDTH = 50;

    explicit OColumnControlModel(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OColumnControlModel() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OColumnControlModel_BASE::acquire(); }
    void release() noexcept override { OColumnControlModel_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;

    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    /** The same display settings; width, connection and column start afresh. */
    orv::Reference<com::tav::quor::util::XCloneable> createClone() override;

    /** Nothing is persisted. */
    rtl::OUString getServiceName() override { return rtl::OUString(); }
    void write(const orv::Reference<com::tav::quor::io::XObjectOutputStream>&) override {}
    void read(const orv::Reference<com::tav::quor::io::XObjectInputStream>&) override {}

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xColumn;
    orv::Any m_aTabStop;
    rtl::OUString m_sDefaultControl;
    bool m_bEnabled = true;
    sal_Int16 m_nBorder = 0;
    sal_Int32 m_nEditWidth = DEFAULT_EDIT_WIDTH;
};

/** The window side of the control: the column editor, and the column it shows as a column
    description. */
class OColumnPeer : public cppo::WeakImplHelper<com::tav::quor::awt::XWindowPeerProperties>
{
public:
    /** pParent may be none. */
    OColumnPeer(Window* pParent,
                const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OColumnPeer() override;
    OColumnPeer(const OColumnPeer&) = delete;
    OColumnPeer& operator=(const OColumnPeer&) = delete;

    /** The column editor as a component window. */
    orv::Reference<com::tav::quor::awt::XWindow> getWindow() override;
    /** "Column" and "ActiveConnection" are taken here (a value of another kind counts as
        none); other names are the window's, which knows none of its own. */
    void setProperty(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any getProperty(const rtl::OUString& rName) override;

    /** Shows the column with the type the window's type information gives it (its default
        type when none fits); none clears the editor but keeps the column remembered. */
    void applyColumn(const orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn);
    void applyConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    void applyEditWidth(sal_Int32 nWidth);

    OColumnControlWindow* window() const { return m_pWindow.get(); }
    const TableFieldDescription* description() const { return m_pDescription.get(); }
    sal_Int32 editWidth() const { return m_nEditWidth; }

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<OColumnControlWindow> m_pWindow;
    std::unique_ptr<TableFieldDescription> m_pDescription;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xColumn;
    sal_Int32 m_nEditWidth = OColumnControlModel::DEFAULT_EDIT_WIDTH;
};

/** "com.tav.quor.qdb.ColumnDescriptorControl": makes one peer from its model. */
class OColumnControl : public OrvControl
{
public:
    explicit OColumnControl(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OColumnControl() override;

    /** The peer in the parent window (may be none), with the model's connection, column and
        edit width and the place, zoom, graphics, visibility, enabled state and listeners set
        on the control; a second call keeps the first peer. */
    void createPeer(const orv::Reference<com::tav::quor::awt::XToolkit>& xToolkit,
                    const orv::Reference<com::tav::quor::awt::XWindow>& xParent) override;
    void createPeer(Window* pParent);
    OColumnPeer* getColumnPeer() const { return m_xPeer.get(); }
    static rtl::OUString GetComponentServiceName();

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    rtl::Reference<OColumnPeer> m_xPeer;
};

} // namespace dared
