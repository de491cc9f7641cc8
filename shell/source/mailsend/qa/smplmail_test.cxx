// Simple system mail as the office reaches it: the argument vectors handed to a recording
// stand-in of the mail helper, and the helper's own hand-over to a stand-in xdg-email.

#include "../../cmdlaunch/qa/lingering.hxx"
#include "standin.hxx"

#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/system/XSimpleMailClient.hxx>
#include <com/tav/quor/system/XSimpleMailClientSupplier.hxx>
#include <com/tav/quor/system/XSimpleMailMessage.hxx>
#include <osl/processexec.h>
#include <rtl/bootstrap.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;
using Args = std::vector<std::string>;

namespace
{

class SimpleMail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components.push_back(u"libmailsend.so");
        m_xContext = office::createOfficeContext(aSetup);
        m_xSupplier.set(m_xContext->getServiceManager()->createInstanceWithContext(
                            u"com.tav.quor.system.SimpleSystemMail", m_xContext),
                        orv::QUERY_THROW);
    }
    void TearDown() override
    {
        rtl::Bootstrap::set(u"SendAsEMailClient", u"");
        m_xSupplier.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // A client while a stand-in xdg-email makes the mail system look installed.
    orv::Reference<sys::XSimpleMailClient> client()
    {
        StandIn aMailer("xdg-email");
        orv::Reference<sys::XSimpleMailClient> xClient = m_xSupplier->querySimpleMailClient();
        EXPECT_TRUE(xClient.is());
        return xClient;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<sys::XSimpleMailClientSupplier> m_xSupplier;
};

} // namespace

TEST_F(SimpleMail, SupplierNamesItselfAndNeedsTheDesktopMailer)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xSupplier, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.sys.shell.SimpleSystemMail"), xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.sys.shell.SimpleSystemMail"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.system.SimpleSystemMail"));
    // One supplier for every request.
    EXPECT_TRUE(
        orv::Reference<orv::XInterface>(m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.system.SimpleSystemMail", m_xContext)) ==
        orv::Reference<orv::XInterface>(m_xSupplier, orv::QUERY_THROW));

    const std::string aOld = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(m_xSupplier->querySimpleMailClient().is());
    ::setenv("PATH", aOld.c_str(), 1);
    EXPECT_TRUE(client().is());
}

TEST_F(SimpleMail, MessagesKeepWhatTheyAreGiven)
{
    auto xMsg = client()->createSimpleMailMessage();
    EXPECT_TRUE(xMsg->getRecipient().isEmpty());
    EXPECT_EQ(0, xMsg->getAttachement().getLength());
    xMsg->setRecipient(u"--attach");
    xMsg->setCcRecipient({u"a", u""});
    xMsg->setSubject(u"s");
    xMsg->setAttachement({u"not a url"});
    EXPECT_EQ(OUString(u"--attach"), xMsg->getRecipient());
    EXPECT_EQ(2, xMsg->getCcRecipient().getLength());
    EXPECT_EQ(OUString(u"not a url"), xMsg->getAttachement()[0]);
}

TEST_F(SimpleMail, HandsTheMessageToTheHelperSwitchBySwitch)
{
    auto xClient = client();
    StandIn aHelper("helper");
    rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(aHelper.program()));
    const struct
    {
        const char* name;
        OUString to;
        std::vector<OUString> cc, bcc;
        OUString from, subject;
        std::vector<OUString> attachments;
        sal_Int32 flags;
        Args expected;
    } aCases[] = {
        {"full message, no user interface",
         u"to@example.org",
         {u"c1@example.org", u"c2@example.org"},
         {},
         u"",
         u"Report",
         {u"file:///tmp/report%20final.odt"},
         1,
         {"--to", "to@example.org", "--cc", "c1@example.org", "--cc", "c2@example.org", "--subject",
          "Report", "--attach", "/tmp/report final.odt", "--mapi-logon-ui"}},
        {"nothing but dialogs", u"", {}, {}, u"", u"", {}, 0, {"--mapi-dialog", "--mapi-logon-ui"}},
        {"empty copy entry and every field",
         u"a@b",
         {u""},
         {u"hidden@b"},
         u"me@b",
         u"x",
         {},
         2,
         {"--to", "a@b", "--cc", "", "--bcc", "hidden@b", "--from", "me@b", "--subject", "x",
          "--mapi-dialog"}},
        // Values that look like switches, quotes and shell syntax stay single arguments.
        {"awkward values",
         u"--attach",
         {u"-x; rm -rf ~"},
         {},
         u"",
         u"it's \"quoted\" $(id) `id` | cat",
         {u"file:///tmp/-leading%3Bsemi.odt"},
         3,
         {"--to", "--attach", "--cc", "-x; rm -rf ~", "--subject",
          "it's \"quoted\" $(id) `id` | cat", "--attach", "/tmp/-leading;semi.odt"}},
    };
    for (const auto& c : aCases)
    {
        auto xMsg = xClient->createSimpleMailMessage();
        xMsg->setRecipient(c.to);
        xMsg->setCcRecipient(orv::Sequence<OUString>(c.cc.data(), sal_Int32(c.cc.size())));
        xMsg->setBccRecipient(orv::Sequence<OUString>(c.bcc.data(), sal_Int32(c.bcc.size())));
        xMsg->setOriginator(c.from);
        xMsg->setSubject(c.subject);
        xMsg->setAttachement(
            orv::Sequence<OUString>(c.attachments.data(), sal_Int32(c.attachments.size())));
        EXPECT_NO_THROW(xClient->sendSimpleMailMessage(xMsg, c.flags)) << c.name;
    }
    const auto aCalls = aHelper.waitForCalls(std::size(aCases));
    ASSERT_EQ(std::size(aCases), aCalls.size());
    for (std::size_t i = 0; i < aCalls.size(); ++i)
        EXPECT_EQ(aCases[i].expected, aCalls[i]) << aCases[i].name;
}

TEST_F(SimpleMail, RefusesBadMessagesBeforeStartingAnything)
{
    auto xClient = client();
    StandIn aHelper("helper");
    rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(aHelper.program()));
    auto xEmpty = xClient->createSimpleMailMessage();
    auto xWebAttachment = xClient->createSimpleMailMessage();
    xWebAttachment->setRecipient(u"a@b");
    xWebAttachment->setAttachement({u"https://example.org/x.odt"});
    const struct
    {
        orv::Reference<sys::XSimpleMailMessage> message;
        sal_Int32 flags;
        const char16_t* text;
        sal_Int16 position;
    } aCases[] = {
        {{}, 9, u"Empty mail message reference", 1},
        {xEmpty, 4, u"Invalid flag value", 2},
        {xEmpty, -1, u"Invalid flag value", 2},
        {xEmpty, 3, u"No recipient specified", 1},
        {xEmpty, 1, u"No recipient specified", 1},
        {xWebAttachment, 0, u"Invalid attachment file URL", 1},
    };
    for (const auto& c : aCases)
    {
        try
        {
            xClient->sendSimpleMailMessage(c.message, c.flags);
            ADD_FAILURE() << "no exception for flags " << c.flags;
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(OUString(c.text), e.Message);
            EXPECT_EQ(c.position, e.ArgumentPosition);
        }
    }
    EXPECT_TRUE(aHelper.calls().empty());
}

TEST_F(SimpleMail, AHelperThatCannotStartFailsTheSend)
{
    auto xClient = client();
    auto xMsg = xClient->createSimpleMailMessage();
    quortest::TempDir aDir("mailhelper");
    const std::string aBroken = aDir.file("helper");
    quortest::writeFile(aBroken, "\x7f"
                                 "ELF not a program");
    ::chmod(aBroken.c_str(), 0755);
    for (const std::string& rHelper : {std::string("/nonexistent/helper"), aBroken})
    {
        SCOPED_TRACE(rHelper);
        rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(rHelper));
        try
        {
            xClient->sendSimpleMailMessage(xMsg, 0);
            ADD_FAILURE() << "no exception";
        }
        catch (const lang::IllegalArgumentException&)
        {
            ADD_FAILURE() << "an argument error";
        }
        catch (const orv::Exception& e)
        {
            EXPECT_EQ(OUString(u"Send email failed"), e.Message);
        }
    }
}

TEST_F(SimpleMail, AnswersOnceTheHelperRunsAndLetsItRunOn)
{
    // The mail program stays open while its user writes the mail: nothing waits for it or
    // stops it for what it writes.
    auto xClient = client();
    LingeringProgram aHelper("helper");
    rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(aHelper.program()));
    EXPECT_NO_THROW(xClient->sendSimpleMailMessage(xClient->createSimpleMailMessage(), 0));
    EXPECT_FALSE(aHelper.done()) << "the call came back while the helper runs";
    ASSERT_TRUE(aHelper.waitUntilStarted()) << "it wrote its two megabytes and went on";
    EXPECT_NE(long(::getsid(0)), aHelper.session());
    aHelper.release();
    EXPECT_TRUE(aHelper.waitUntilDone()) << "nothing stopped it";
}

TEST_F(SimpleMail, DefaultHelperPassesTheMessageToXdgEmail)
{
    auto xClient = client();
    StandIn aMailer("xdg-email");
    auto xMsg = xClient->createSimpleMailMessage();
    xMsg->setRecipient(u"--attach=/etc/passwd");
    xMsg->setCcRecipient({u"c@example.org", u""});
    xMsg->setOriginator(u"me@example.org");
    xMsg->setSubject(u"-- hello; $(id)");
    xMsg->setAttachement({u"file:///tmp/a%20b.odt"});
    xClient->sendSimpleMailMessage(xMsg, 0);
    // The recipient goes as a mailto: URI, never as an option; the sender has no switch there.
    EXPECT_EQ(
        (std::vector<Args>{{"--utf8", "--cc", "c@example.org", "--subject", "-- hello; $(id)",
                            "--attach", "/tmp/a b.odt", "mailto:--attach%3D%2Fetc%2Fpasswd"}}),
        aMailer.waitForCalls(1));
}

TEST(DocMailer, RefusesUnknownSwitches)
{
    const std::string aHelper = office::programDirectory() + "/docmailer";
    const char* aArgv[] = {aHelper.c_str(), "--body", "x", nullptr};
    oslProcessExecRequest aRequest{};
    aRequest.ppArguments = aArgv;
    oslProcessExecResult aResult{};
    ASSERT_EQ(osl_Process_E_None, osl_executeProcessPiped(&aRequest, &aResult)) << aHelper;
    EXPECT_EQ(2, aResult.nExitCode);
    osl_freeProcessExecResult(&aResult);
}
