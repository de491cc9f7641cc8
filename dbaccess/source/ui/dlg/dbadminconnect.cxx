// The driver for the settings a dialog shows, the login it asks for, and the test connection.
#include <dlg/dbadmin.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{

constexpr sal_uInt32 STR_COULDNOTCREATE_DRIVERMANAGER = 19575;
constexpr sal_uInt32 STR_REMEMBERPASSWORD_SESSION = 19577;
constexpr sal_uInt32 STR_ENTER_CONNECTION_PASSWORD = 19660;
constexpr sal_uInt32 STR_NOREGISTEREDDRIVER = 19661;

// The connection pool finds the driver of a URL, through the office's driver manager.

/** Asks for the password of a data source: the user is shown, the password typed, and whether
    the password is kept for the dialog's settings. */
class LoginDialog : public Dialog
{
public:
    LoginDialog(Window* pParent, const OUString& rRequest, const OUString& rUser)
        : Dialog(pParent), m_aRequest(this), m_aUserLabel(this), m_aUser(this),
          m_aPasswordLabel(this), m_aPassword(this), m_aSave(this), m_aOK(this), m_aCancel(this)
    {
        SetText(OUString(u"Authentication Required"));
        m_aRequest.SetText(rRequest);
        m_aRequest.SetPosSizePixel(Point(8, 8), Size(300, 32));
        m_aUserLabel.SetText(OUString(u"User name"));
        m_aUserLabel.SetPosSizePixel(Point(8, 48), Size(90, 18));
        m_aUser.SetText(rUser);
        m_aUser.SetReadOnly();
        m_aUser.SetPosSizePixel(Point(100, 46), Size(208, 22));
        m_aPasswordLabel.SetText(OUString(u"~Password"));
        m_aPasswordLabel.SetPosSizePixel(Point(8, 76), Size(90, 18));
        m_aPassword.SetPosSizePixel(Point(100, 74), Size(208, 22));
        m_aSave.SetText(ModuleResString(STR_REMEMBERPASSWORD_SESSION));
        m_aSave.SetPosSizePixel(Point(100, 102), Size(208, 18));
        m_aOK.SetPosSizePixel(Point(168, 128), Size(66, 24));
        m_aCancel.SetPosSizePixel(Point(242, 128), Size(66, 24));
        for (Window* p :
             std::initializer_list<Window*>{&m_aRequest, &m_aUserLabel, &m_aUser, &m_aPasswordLabel,
                                            &m_aPassword, &m_aSave, &m_aOK, &m_aCancel})
            p->Show();
        SetOutputSizePixel(Size(316, 160));
        m_aPassword.GrabFocus();
    }
    OUString password() const { return m_aPassword.GetText(); }
    bool savePassword() const { return m_aSave.IsChecked(); }

private:
    FixedText m_aRequest;
    FixedText m_aUserLabel;
    Edit m_aUser;
    FixedText m_aPasswordLabel;
    PasswordEdit m_aPassword;
    CheckBox m_aSave;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

bool askWithLoginDialog(Window* pParent, const OUString& rRequest, const OUString& rUser,
                        OUString& rPassword, bool& rSavePassword)
{
    LoginDialog aDialog(pParent, rRequest, rUser);
    if (aDialog.Execute() != RET_OK)
        return false;
    rPassword = aDialog.password();
    rSavePassword = aDialog.savePassword();
    return true;
}

ODataSourceSettingsHelper::PasswordPrompt s_pPrompt = &askWithLoginDialog;

qdbc::SQLException makeError(const OUString& rMessage,
                             const orv::Reference<orv::XInterface>& xContext,
                             const orv::Any& rNext = orv::Any())
{
    return qdbc::SQLException(rMessage, xContext, OUString(u"S1000"), 0, rNext);
}

OUString connectTextOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* pItem = PtrCast<QfxStringItem>(&rSet.Get(nId, true));
    return pItem ? pItem->GetValue() : OUString();
}

bool connectFlagOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* pItem = PtrCast<QfxBoolItem>(&rSet.Get(nId, true));
    return pItem && pItem->GetValue();
}

/** The wait pointer over the window while it lives. */
class WaitPointer
{
public:
    explicit WaitPointer(Window* pWindow) : m_pWindow(pWindow)
    {
        if (m_pWindow)
        {
            m_aPrevious = m_pWindow->GetPointer();
            m_pWindow->SetPointer(POINTER_WAIT);
        }
    }
    ~WaitPointer()
    {
        if (m_pWindow)
            m_pWindow->SetPointer(m_aPrevious);
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    Window* m_pWindow;
    sal_uInt16 m_aPrevious = 0;
};

} // namespace

void ODataSourceSettingsHelper::setPasswordPrompt(PasswordPrompt pPrompt)
{
    s_pPrompt = pPrompt ? pPrompt : &askWithLoginDialog;
}

OUString ODataSourceSettingsHelper::passwordRequestText(const OUString& rDataSourceName)
{
    OUString aText = ModuleResString(STR_ENTER_CONNECTION_PASSWORD);
    OUString aName = rDataSourceName;
    if (!aName.isEmpty())
        aName = GetStrippedDataSourceName(nullptr, aName);
    if (aName.isEmpty())
        aText = aText.replaceAll(u"\"$name$\"", u"");
    return aText.replaceAll(u"$name$", aName);
}

orv::Reference<qdbc::XDriver> ODataSourceSettingsHelper::findDriver() const
{
    const orv::Reference<orv::XInterface> xContext(m_xORB, orv::QUERY);
    const OUString aServiceError =
        ModuleResString(STR_COULDNOTCREATE_DRIVERMANAGER)
            .replaceAll(u"#servicename#", OUString(CONNECTION_POOL_SERVICE));
    orv::Reference<qdbc::XDriverAccess> xAccess;
    try
    {
        if (m_xORB.is())
            xAccess.set(m_xORB->createInstance(OUString(CONNECTION_POOL_SERVICE)), orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        throw makeError(
            aServiceError, xContext,
            orv::Any(qdbc::SQLException(e.Message, xContext, OUString(u"S1000"), 0, orv::Any())));
    }
    if (!xAccess.is())
        throw makeError(aServiceError, xContext);
    const OUString aUrl = composeConnectionUrl();
    orv::Reference<qdbc::XDriver> xDriver = xAccess->getDriverByURL(aUrl);
    if (!xDriver.is())
        throw makeError(ModuleResString(STR_NOREGISTEREDDRIVER).replaceAll(u"#connurl#", aUrl),
                        xContext);
    return xDriver;
}

bool ODataSourceSettingsHelper::collectConnectionParameters(
    std::vector<beans::PropertyValue>& rList)
{
    const QfxItemSet* pSet = m_pItems ? m_pItems->outputSet() : nullptr;
    if (!pSet)
        return false;
    std::vector<beans::PropertyValue> aList;
    const OUString aUser = connectTextOf(*pSet, AdminItem::User);
    if (!aUser.isEmpty())
        aList.emplace_back(OUString(u"user"), 0, orv::Any(aUser),
                           beans::PropertyState_DIRECT_VALUE);
    if (needsAuthentication(*pSet))
    {
        OUString aPassword = connectTextOf(*pSet, AdminItem::Password);
        if (aPassword.isEmpty() && connectFlagOf(*pSet, AdminItem::IsPasswordRequired))
        {
            bool bSave = false;
            if (!s_pPrompt(m_pParent, passwordRequestText(connectTextOf(*pSet, AdminItem::Name)),
                           aUser, aPassword, bSave))
                return false;
            if (bSave && m_pItems->writableOutputSet())
                m_pItems->writableOutputSet()->Put(QfxStringItem(AdminItem::Password, aPassword));
        }
        if (!aPassword.isEmpty())
            aList.emplace_back(OUString(u"password"), 0, orv::Any(aPassword),
                               beans::PropertyState_DIRECT_VALUE);
    }
    if (!aList.empty())
        rList = std::move(aList);
    mergeInfoSettings(*pSet, rList);
    return true;
}

std::pair<orv::Reference<qdbc::XConnection>, bool> ODataSourceSettingsHelper::connectWithSettings()
{
    std::vector<beans::PropertyValue> aParameters;
    if (!collectConnectionParameters(aParameters))
        return {orv::Reference<qdbc::XConnection>(), false};
    orv::Reference<qdbc::XConnection> xConnection;
    bool bReturned = false;
    dbtools::SQLExceptionInfo aError;
    {
        WaitPointer aWait(m_pParent);
        try
        {
            m_xDriver = findDriver();
            xConnection = m_xDriver->connect(
                composeConnectionUrl(), orv::Sequence<beans::PropertyValue>(
                                            aParameters.data(), sal_Int32(aParameters.size())));
            bReturned = true;
        }
        catch (const qdbc::SQLWarning& e)
        {
            aError = dbtools::SQLExceptionInfo(e);
        }
        catch (const qdbc::SQLException& e)
        {
            aError = dbtools::SQLExceptionInfo(e);
        }
    }
    if (aError.isValid())
        ShowSQLError(aError, m_pParent);
    if (xConnection.is())
        rememberPassword();
    return {xConnection, bReturned};
}

void ODataSourceSettingsHelper::rememberPassword()
{
    const QfxItemSet* pSet = m_pItems ? m_pItems->outputSet() : nullptr;
    if (!pSet || !needsAuthentication(*pSet))
        return;
    const OUString aPassword = connectTextOf(*pSet, AdminItem::Password);
    if (aPassword.isEmpty())
        return;
    const orv::Reference<beans::XPropertySet> xSource = resolveDataSource();
    if (!xSource.is())
        return;
    try
    {
        xSource->setPropertyValue(directPropertyMap().at(AdminItem::Password), orv::Any(aPassword));
    }
    catch (const orv::Exception&)
    {
        // A data source that keeps no password asks for it again at the next connection.
        cppo::logDroppedException();
    }
}

void ODataSourceSettingsHelper::dropPassword()
{
    if (QfxItemSet* pSet = m_pItems ? m_pItems->writableOutputSet() : nullptr)
        pSet->ClearItem(AdminItem::Password);
}

} // namespace dared
