// The column descriptor control's model, control and peer: the model's properties, its clone,
// and the peer that turns a column into the column editor's description.
#include <control/columncontrol.hxx>
#include <misc/typeinfotools.hxx>

#include <awtbridge/orvhelper.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <cppo/typeprovider.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
constexpr char16_t COLUMN_CONTROL_IMPLEMENTATION[] = u"com.tav.quor.comp.vov.OColumnControl";
} // namespace

// ---- the model --------------------------------------------------------------------------------

OColumnControlModel::OColumnControlModel(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OColumnControlModel_BASE(m_aMutex), OPropertyContainer(rBHelper), m_xORB(xORB),
      m_sDefaultControl(COLUMN_CONTROL_IMPLEMENTATION)
{
    using beans::PropertyAttribute::BOUND;
    using beans::PropertyAttribute::MAYBEVOID;
    using beans::PropertyAttribute::TRANSIENT;
    registerProperty(u"ActiveConnection", PROPERTY_ID_ACTIVE_CONNECTION, BOUND | TRANSIENT,
                     &m_xConnection, orv::typeOf<orv::Reference<qdbc::XConnection>>());
    registerProperty(u"Column", PROPERTY_ID_COLUMN, BOUND | TRANSIENT, &m_xColumn,
                     orv::typeOf<orv::Reference<beans::XPropertySet>>());
    registerMayBeVoidProperty(u"TabStop", PROPERTY_ID_TABSTOP, MAYBEVOID | BOUND, &m_aTabStop,
                              orv::typeOf<sal_Int16>());
    registerProperty(u"DefaultControl", PROPERTY_ID_DEFAULTCONTROL, BOUND, &m_sDefaultControl,
                     orv::typeOf<OUString>());
    registerProperty(u"Enabled", PROPERTY_ID_ENABLED, BOUND, &m_bEnabled, orv::typeOf<bool>());
    registerProperty(u"Border", PROPERTY_ID_BORDER, BOUND, &m_nBorder, orv::typeOf<sal_Int16>());
    registerProperty(u"EditWidth", PROPERTY_ID_EDIT_WIDTH, BOUND, &m_nEditWidth,
                     orv::typeOf<sal_Int32>());
}

OColumnControlModel::~OColumnControlModel()
{
    // A model let go without a dispose disposes itself first.
    if (!rBHelper.bDisposed && !rBHelper.bInDispose)
    {
        acquire();
        dispose();
    }
}

orv::Any OColumnControlModel::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OColumnControlModel_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> OColumnControlModel::getTypes()
{
    return cppo::OTypeCollection(OColumnControlModel_BASE::getTypes(),
                                 OPropertyContainer::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> OColumnControlModel::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

cppo::IPropertyArrayHelper& OColumnControlModel::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_pArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pArray;
}

bool OColumnControlModel::supportsService(const OUString& rName)
{
    for (const OUString& r : getSupportedServiceNames_Static())
        if (r == rName)
            return true;
    return false;
}

orv::Reference<util::XCloneable> OColumnControlModel::createClone()
{
    osl::MutexGuard aGuard(m_aMutex);
    rtl::Reference<OColumnControlModel> xClone = new OColumnControlModel(m_xORB);
    xClone->m_sDefaultControl = m_sDefaultControl;
    xClone->m_aTabStop = m_aTabStop;
    xClone->m_bEnabled = m_bEnabled;
    xClone->m_nBorder = m_nBorder;
    return xClone.get();
}

OUString OColumnControlModel::getImplementationName_Static()
{
    return u"com.tav.quor.comp.vov.OColumnControlModel";
}

orv::Sequence<OUString> OColumnControlModel::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.awt.OrvControlModel"),
            OUString(u"com.tav.quor.qdb.ColumnDescriptorControlModel")};
}

orv::Reference<orv::XInterface>
OColumnControlModel::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<awt::XControlModel*>(new OColumnControlModel(xORB));
}

// ---- the peer ---------------------------------------------------------------------------------

OColumnPeer::OColumnPeer(Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : m_xORB(xORB), m_pWindow(std::make_unique<OColumnControlWindow>(pParent, xORB))
{
    m_pWindow->Show();
}

OColumnPeer::~OColumnPeer()
{
    // The editor shows the description: it goes first.
    m_pWindow.reset();
    m_pDescription.reset();
}

void OColumnPeer::applyColumn(const orv::Reference<beans::XPropertySet>& xColumn)
{
    SolarMutexGuard aGuard;
    if (!m_pWindow)
        return;
    m_pWindow->DisplayColumn(nullptr);
    m_pDescription.reset();
    if (xColumn.is())
    {
        OUString aTypeName;
        sal_Int32 nType = 0;
        sal_Int32 nScale = 0;
        sal_Int32 nPrecision = 0;
        bool bAutoIncrement = false;
        try
        {
            xColumn->getPropertyValue(u"TypeName") >>= aTypeName;
            xColumn->getPropertyValue(u"Type") >>= nType;
            xColumn->getPropertyValue(u"Scale") >>= nScale;
            xColumn->getPropertyValue(u"Precision") >>= nPrecision;
            xColumn->getPropertyValue(u"IsAutoIncrement") >>= bAutoIncrement;
        }
        catch (const orv::Exception&)
        {
            // What the column does not tell stays empty; a type is chosen all the same.
            cppo::logDroppedException();
        }
        m_pDescription = std::make_unique<TableFieldDescription>(xColumn);
        bool bForced = false;
        TOTypeInfoSP pType = GetTypeInfoFromType(m_pWindow->GetTypeInfoMap(), nType, aTypeName,
                                                 u"x", nPrecision, nScale, bAutoIncrement, bForced);
        if (!pType)
            pType = m_pWindow->GetFallbackTypeInfo();
        m_pDescription->AdoptTypeInfo(pType, true, false);
        m_xColumn = xColumn;
    }
    m_pWindow->DisplayColumn(m_pDescription.get());
}

void OColumnPeer::applyConnection(const orv::Reference<qdbc::XConnection>& xConnection)
{
    SolarMutexGuard aGuard;
    if (m_pWindow)
        m_pWindow->SetConnection(xConnection);
}

void OColumnPeer::applyEditWidth(sal_Int32 nWidth)
{
    SolarMutexGuard aGuard;
    m_nEditWidth = nWidth;
    if (m_pWindow)
        m_pWindow->SetEditWidth(nWidth);
}

void OColumnPeer::setProperty(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    if (rName == u"Column")
    {
        orv::Reference<beans::XPropertySet> xColumn;
        rValue >>= xColumn;
        applyColumn(xColumn);
    }
    else if (rName == u"ActiveConnection")
    {
        orv::Reference<qdbc::XConnection> xConnection;
        rValue >>= xConnection;
        applyConnection(xConnection);
    }
}

orv::Reference<awt::XWindow> OColumnPeer::getWindow()
{
    SolarMutexGuard aGuard;
    return ZAVOrvHelper::GetInterface(m_pWindow.get());
}

orv::Any OColumnPeer::getProperty(const OUString& rName)
{
    SolarMutexGuard aGuard;
    if (!m_pWindow)
        return orv::Any();
    if (rName == u"Column")
        return orv::Any(m_xColumn);
    if (rName == u"ActiveConnection")
        return orv::Any(m_pWindow->GetConnection());
    return orv::Any();
}

// ---- the control ------------------------------------------------------------------------------

OColumnControl::OColumnControl(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : m_xORB(xORB)
{
}

OColumnControl::~OColumnControl() = default;

void OColumnControl::createPeer(const orv::Reference<awt::XToolkit>&,
                                const orv::Reference<awt::XWindow>& xParent)
{
    SolarMutexGuard aGuard;
    createPeer(ZAVOrvHelper::GetWindow(xParent));
}

void OColumnControl::createPeer(Window* pParent)
{
    SolarMutexGuard aGuard;
    if (m_xPeer.is())
        return;
    m_xPeer = new OColumnPeer(pParent, m_xORB);
    // What was set on the control (place, zoom, graphics, visibility, enabled state and
    // listeners) goes to the new window.
    setPeer(m_xPeer.get());
    const orv::Reference<beans::XPropertySet> xModel(getModel(), orv::QUERY);
    if (!xModel.is())
        return;
    orv::Reference<qdbc::XConnection> xConnection;
    xModel->getPropertyValue(u"ActiveConnection") >>= xConnection;
    m_xPeer->applyConnection(xConnection);
    orv::Reference<beans::XPropertySet> xColumn;
    xModel->getPropertyValue(u"Column") >>= xColumn;
    m_xPeer->applyColumn(xColumn);
    sal_Int32 nWidth = OColumnControlModel::DEFAULT_EDIT_WIDTH;
    if (!(xModel->getPropertyValue(u"EditWidth") >>= nWidth))
        nWidth = OColumnControlModel::DEFAULT_EDIT_WIDTH;
    m_xPeer->applyEditWidth(nWidth);
    bool bEnabled = true;
    if ((xModel->getPropertyValue(u"Enabled") >>= bEnabled) && !bEnabled)
        m_xPeer->window()->Disable();
}

OUString OColumnControl::GetComponentServiceName()
{
    return u"com.tav.quor.qdb.ColumnDescriptorControl";
}

bool OColumnControl::supportsService(const OUString& rName)
{
    for (const OUString& r : getSupportedServiceNames_Static())
        if (r == rName)
            return true;
    return false;
}

OUString OColumnControl::getImplementationName_Static()
{
    return COLUMN_CONTROL_IMPLEMENTATION;
}

orv::Sequence<OUString> OColumnControl::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.awt.OrvControl"),
            OUString(u"com.tav.quor.qdb.ColumnDescriptorControl")};
}

orv::Reference<orv::XInterface>
OColumnControl::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<awt::XControl*>(new OColumnControl(xORB));
}

} // namespace dared
