// The missing report extension dialog: its message names the configured extension, the dialog
// grows with the message and keeps its buttons centred, and Download opens only a web page.
#include <dlg/extensionnotpresent.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/system/XSystemShellExecute.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <guikit/svapp.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/msgbox.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
namespace extensiontest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using dared::OExtensionNotPresentDialog;
using rtl::OUString;
using Settings = std::map<OUString, OUString>;

// Drives the dialog against a fake office built from a small map of settings. The dialog gets an
// Office as its service factory, asks it for the configuration node, which arrives as an
// ExtensionNode over a copy of the map, and later has the same Office execute the download
// address. One test clicks buttons by scripts pushed before Execute and compares the recorded
// calls; the other never executes the dialog and measures text and layout as the constructor left
// them.
std::string utf8(const OUString& r)
{
    return r.toUtf8().getStr();
}

class ExtensionNode : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    explicit ExtensionNode(Settings aSettings) : m_aSettings(std::move(aSettings)) {}
    // A missing key makes at() throw std::out_of_range, so hasByName has to be asked first;
    // several cases leave out Name or DownloadURL.
    orv::Any getByName(const OUString& rName) override { return orv::Any(m_aSettings.at(rName)); }
    orv::Sequence<OUString> getElementNames() override { return {}; }
    bool hasByName(const OUString& rName) override { return m_aSettings.count(rName) != 0; }
    orv::Type getElementType() override { return orv::typeOf<OUString>(); }
    bool hasElements() override { return !m_aSettings.empty(); }

private:
    Settings m_aSettings;
};

// The office as the dialog reaches it: the configuration holding the extension's node, and
// the system's shell execution, which records what it was asked to open.
class Office : public cppo::WeakImplHelper<lang::XMultiServiceFactory, sys::XSystemShellExecute>
{
public:
    explicit Office(Settings aSettings) : m_aSettings(std::move(aSettings)) {}
    orv::Reference<orv::XInterface> createInstance(const OUString& rName) override
    {
        // One object plays both services. The cast picks one of its interface bases as the
        // XInterface to return, and the caller queries for the interface it needs.
        if (rName == u"com.tav.quor.configuration.ConfigurationProvider" ||
            rName == u"com.tav.quor.system.SystemShellExecute")
            return static_cast<lang::XMultiServiceFactory*>(this);
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rName,
                                const orv::Sequence<orv::Any>& rArguments) override
    {
        beans::PropertyValue aPath;
        // Answers only a single PropertyValue argument whose value is the extension's node path;
        // its property name is not checked. Anything else yields a null reference, as if the node
        // were not there.
        if (rName != u"com.tav.quor.configuration.ConfigurationAccess" ||
            rArguments.getLength() != 1 || !(rArguments[0] >>= aPath) ||
            aPath.Value != orv::Any(OUString(u"/org.lumivex.Office.ReportDesign/Extension")))
            return {};
        return static_cast<container::XNameAccess*>(new ExtensionNode(m_aSettings));
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
    void execute(const OUString& rCommand, const OUString& rParameter, sal_Int32 nFlags) override
    {
        // Each call becomes one entry of command, parameter and flags joined with bars, so an
        // empty parameter and flags 0 leave "||0" after the address.
        m_aOpened.push_back(utf8(rCommand) + "|" + utf8(rParameter) + "|" + std::to_string(nFlags));
    }

    // Entries only accumulate, so a test that expects an exact list needs a new Office for each
    // dialog.
    std::vector<std::string> m_aOpened;

private:
    Settings m_aSettings;
};

class ExtensionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resets come before each test so that state or scripts from an earlier one cannot
        // answer its dialogs.
        Application::ImplResetForTest();
        DialogScript::Reset();
        quortest::useProgramResources();
    }
    void TearDown() override { Application::ImplResetForTest(); }
};

TEST_F(ExtensionDialogTest, DownloadOpensTheConfiguredWebPageOrTheFallbackAndNothingElse)
{
    const std::string aFallback = utf8(OExtensionNotPresentDialog::FALLBACK_DOWNLOAD_URL);
    struct Case
    {
        Settings aSettings;
        std::vector<std::string> aOpened;
    };
    // A missing or blank address leads to the fallback. A web address is opened exactly as
    // configured, even with its scheme in capitals; the last three values open nothing, not even
    // the fallback.
    const Case aCases[] = {
        {{{u"Name", u"Report Builder"}, {u"DownloadURL", u"https://example.org/rb"}},
         {"https://example.org/rb||0"}},
        {{{u"Name", u"Report Builder"}}, {aFallback + "||0"}},
        {{{u"DownloadURL", u"  "}}, {aFallback + "||0"}},
        {{{u"DownloadURL", u"HTTP://example.org/"}}, {"HTTP://example.org/||0"}},
        {{{u"DownloadURL", u"file:///usr/bin/xterm"}}, {}},
        {{{u"DownloadURL", u"vnd.sun.star.script:evil"}}, {}},
        {{{u"DownloadURL", u"/usr/bin/xterm"}}, {}},
    };
    for (const Case& r : aCases)
    {
        const rtl::Reference<Office> xOffice = new Office(r.aSettings);
        OExtensionNotPresentDialog aDialog(nullptr, xOffice.get());
        // Execute returns only when the dialog ends, so the click must be queued beforehand.
        DialogScript::Push(
            [](Dialog& rShown)
            { static_cast<OExtensionNotPresentDialog&>(rShown).downloadButton().Click(); });
        // The result is RET_OK even in the cases that open nothing.
        EXPECT_EQ(aDialog.Execute(), RET_OK);
        EXPECT_EQ(xOffice->m_aOpened, r.aOpened);
    }

    // Cancel opens nothing.
    const rtl::Reference<Office> xOffice =
        new Office(Settings{{u"DownloadURL", u"https://example.org"}});
    OExtensionNotPresentDialog aDialog(nullptr, xOffice.get());
    DialogScript::Push(
        [](Dialog& rShown)
        { static_cast<OExtensionNotPresentDialog&>(rShown).cancelButton().Click(); });
    EXPECT_EQ(aDialog.Execute(), RET_CANCEL);
    // A web address was configured, so the empty record is due to Cancel alone.
    EXPECT_TRUE(xOffice->m_aOpened.empty());
}

TEST_F(ExtensionDialogTest, TheMessageNamesTheExtensionAndTheDialogGrowsAroundIt)
{
    const rtl::Reference<Office> xShort = new Office(Settings{{u"Name", u"Rep"}});
    OExtensionNotPresentDialog aShort(nullptr, xShort.get());
    const std::string aText = utf8(aShort.getMessage().GetText());
    EXPECT_NE(aText.find("\"Rep\""), std::string::npos) << aText;
    // The placeholder must be gone from the message, not merely joined by the name.
    EXPECT_EQ(aText.find("%RPT_EXTENSION_NAME"), std::string::npos) << aText;

    const rtl::Reference<Office> xLong = new Office(Settings{
        {u"Name", u"The Report Design Extension With A Very Long Name Indeed, Edition 2027"}});
    OExtensionNotPresentDialog aLong(nullptr, xLong.get());
    EXPECT_GT(aLong.GetOutputSizePixel().Width(), aShort.GetOutputSizePixel().Width());
    for (OExtensionNotPresentDialog* p : {&aShort, &aLong})
    {
        const long nMiddle = p->GetOutputSizePixel().Width() / 2;
        const Point aDownload = p->downloadButton().GetPosPixel();
        const Point aCancel = p->cancelButton().GetPosPixel();
        // A gap of 16 pixels is centred: in a dialog 300 wide the middle is 150, Download ends at
        // 142 and Cancel starts at 158.
        EXPECT_EQ(aDownload.X() + p->downloadButton().GetSizePixel().Width(), nMiddle - 8);
        EXPECT_EQ(aCancel.X(), nMiddle + 8);
        EXPECT_EQ(aDownload.Y(), aCancel.Y());
        EXPECT_EQ(aCancel.Y() + p->cancelButton().GetSizePixel().Height() + 5,
                  p->GetOutputSizePixel().Height());
        // The message fits in the dialog, beside the toolkit's warning picture.
        EXPECT_TRUE(p->getImage().GetImage() == WarningBox::GetStandardImage());
        // Two empty pictures could also compare equal, so the width is checked too.
        EXPECT_GT(p->getImage().GetImage().GetSizePixel().Width(), 0);
        EXPECT_LE(p->getMessage().GetPosPixel().X() + p->getMessage().GetSizePixel().Width(),
                  p->GetOutputSizePixel().Width());
    }

    // Without the extension's node the name is left out.
    OExtensionNotPresentDialog aNone(nullptr, {});
    // With a null factory the dialog can still be constructed, and the quotes around the name stay
    // with nothing between them.
    EXPECT_NE(utf8(aNone.getMessage().GetText()).find("\"\""), std::string::npos);
}

} // namespace extensiontest
} // namespace
