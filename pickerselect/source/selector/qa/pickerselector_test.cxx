// The picker selector, loaded by file name and asked as the office asks it, over a service
// manager of the test's own that records what is asked for and makes only what it offers.

#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/miscoptions.hxx>
#include <itemstore/pickerhistory.hxx>
#include <osl/module.hxx>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
class Offered : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    explicit Offered(const OUString& rName) : m_aName(rName) {}
    OUString getImplementationName() override { return m_aName; }
    bool supportsService(const OUString& r) override { return r == m_aName; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {m_aName}; }

private:
    OUString m_aName;
};

// Makes the services it offers; asking for another one throws, as a missing one would.
class Manager : public cppo::WeakImplHelper<orv::XComponentContext, lang::XMultiComponentFactory>
{
public:
    explicit Manager(std::set<std::string> aOffered) : m_aOffered(std::move(aOffered)) {}
    orv::Any getValueByName(const OUString&) override { return {}; }
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return this; }
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rName,
                              const orv::Reference<orv::XComponentContext>&) override
    {
        const std::string aName = rName.toUtf8().getStr();
        m_aAsked.push_back(aName);
        if (!m_aOffered.count(aName))
            throw orv::Exception(u"no service " + rName, {});
        return orv::Reference<orv::XInterface>(
            static_cast<lang::XServiceInfo*>(new Offered(rName)));
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rName, const orv::Sequence<orv::Any>&,
                                          const orv::Reference<orv::XComponentContext>& x) override
    {
        return createInstanceWithContext(rName, x);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
    const std::vector<std::string>& asked() const { return m_aAsked; }

private:
    std::set<std::string> m_aOffered;
    std::vector<std::string> m_aAsked;
};

class PickerSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_xOffice = office::createOfficeContext(office::OfficeSetup());
        const std::string aLib = office::programDirectory() + "/libpickerselect.so";
        ASSERT_TRUE(m_aModule.load(OUString::fromUtf8(aLib))) << aLib;
        m_pGetFactory =
            reinterpret_cast<GetFactory>(m_aModule.getFunctionSymbol(u"component_getFactory"));
        ASSERT_TRUE(m_pGetFactory);
    }
    void TearDown() override
    {
        Application::ImplSetDesktopEnvironmentForTest(OUString());
        QvtMiscOptions::SetUseSystemFileDialog(true);
        orv::Reference<lang::XComponent>(m_xOffice, orv::QUERY_THROW)->dispose();
    }
    // The service name of what the selector made, and what it asked for on the way.
    std::string pick(const char* pImplementation, Manager& rManager)
    {
        orv::Reference<lang::XMultiServiceFactory> xOfficeManager(m_xOffice->getServiceManager(),
                                                                  orv::QUERY_THROW);
        auto* pFactory = static_cast<orv::XInterface*>(
            m_pGetFactory(pImplementation, xOfficeManager.get(), nullptr));
        EXPECT_TRUE(pFactory);
        if (!pFactory)
            return {};
        orv::Reference<lang::XSingleComponentFactory> xFactory(pFactory, orv::QUERY_THROW);
        pFactory->release();
        const orv::Reference<lang::XServiceInfo> xMade(
            xFactory->createInstanceWithContext(orv::Reference<orv::XComponentContext>(&rManager)),
            orv::QUERY);
        return xMade.is() ? std::string(xMade->getImplementationName().toUtf8().getStr())
                          : std::string("nothing");
    }

    using GetFactory = void* (*)(const char*, void*, void*);
    orv::Reference<orv::XComponentContext> m_xOffice;
    osl::Module m_aModule;
    GetFactory m_pGetFactory = nullptr;
};

constexpr char FILE_SELECTOR[] = "com.tav.quor.comp.pickerselect.FilePicker";
constexpr char FOLDER_SELECTOR[] = "com.tav.quor.comp.pickerselect.FolderPicker";
const std::string UI = "com.tav.quor.ui.dialogs.";
} // namespace

TEST_F(PickerSelector, TheDesktopAndTheSettingChooseThePicker)
{
    struct Case
    {
        const char* pDesktop;
        bool bSystem;
        const char* pSelector;
        std::set<std::string> aOffered;
        std::vector<std::string> aAsked;
        std::string aMade;
    };
    const std::set<std::string> aAll = {UI + "SystemFilePicker", UI + "KDEFilePicker",
                                        UI + "GtkFilePicker", UI + "OfficeFilePicker",
                                        UI + "OfficeFolderPicker"};
    const Case aCases[] = {
        {"Windows", true, FILE_SELECTOR, aAll, {UI + "SystemFilePicker"}, UI + "SystemFilePicker"},
        {"KDE", true, FILE_SELECTOR, aAll, {UI + "KDEFilePicker"}, UI + "KDEFilePicker"},
        {"gnome", true, FILE_SELECTOR, aAll, {UI + "GtkFilePicker"}, UI + "GtkFilePicker"},
        {"MacOSX",
         true,
         FILE_SELECTOR,
         aAll,
         {UI + "AquaFilePicker", UI + "OfficeFilePicker"},
         UI + "OfficeFilePicker"},
        {"Windows", false, FILE_SELECTOR, aAll, {UI + "OfficeFilePicker"}, UI + "OfficeFilePicker"},
        // Without a system folder picker the office's own one serves.
        {"Windows",
         true,
         FOLDER_SELECTOR,
         aAll,
         {UI + "SystemFolderPicker", UI + "OfficeFolderPicker"},
         UI + "OfficeFolderPicker"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pDesktop) + " " + c.pSelector);
        Application::ImplSetDesktopEnvironmentForTest(OUString::fromUtf8(c.pDesktop));
        QvtMiscOptions::SetUseSystemFileDialog(c.bSystem);
        Manager* pManager = new Manager(c.aOffered);
        orv::Reference<orv::XComponentContext> xKeep(pManager);
        EXPECT_EQ(c.aMade, pick(c.pSelector, *pManager));
        EXPECT_EQ(c.aAsked, pManager->asked());
    }
    // The item store remembers the pickers made only while they live: none does now.
    EXPECT_TRUE(qvt::getFilePickers().empty());
}

TEST_F(PickerSelector, WithoutTheOfficesOwnPickerTheFailureReachesTheCaller)
{
    Application::ImplSetDesktopEnvironmentForTest(u"Windows");
    Manager* pManager = new Manager({});
    orv::Reference<orv::XComponentContext> xKeep(pManager);
    EXPECT_THROW(pick(FILE_SELECTOR, *pManager), orv::Exception);
    EXPECT_EQ((std::vector<std::string>{UI + "SystemFilePicker", UI + "OfficeFilePicker"}),
              pManager->asked());
}
