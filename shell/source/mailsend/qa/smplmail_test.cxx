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

#include <thread>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;
using Args = std::vector<std::string>;

namespace
{

// Fixture that starts an office context with the mail library registered and keeps the supplier
// the service manager creates. Tests get a client through client(), point the bootstrap variable
// SendAsEMailClient at a helper of their own, and compare the arguments that helper recorded or
// the exception the send threw.
class SimpleMail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        // The service manager finds the supplier by name below because its library is listed here
        // before the context is created.
        aSetup.components.push_back(u"libmailsend.so");
        m_xContext = office::createOfficeContext(aSetup);
        m_xSupplier.set(m_xContext->getServiceManager()->createInstanceWithContext(
                            u"com.tav.quor.system.SimpleSystemMail", m_xContext),
                        orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The setting belongs to no member of the fixture, so it would outlive the test; it is set
        // anew here so that the helper path of one test does not reach the next.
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
    // The name used to create the supplier is not one of the services it reports, as with the
    // system shell execute.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.system.SimpleSystemMail"));
    // One supplier for every request.
    EXPECT_TRUE(
        orv::Reference<orv::XInterface>(m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.system.SimpleSystemMail", m_xContext)) ==
        orv::Reference<orv::XInterface>(m_xSupplier, orv::QUERY_THROW));

    const std::string aOld = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    // A missing mailer is answered with an empty reference and not with an exception, so callers
    // have to test the result.
    EXPECT_FALSE(m_xSupplier->querySimpleMailClient().is());
    ::setenv("PATH", aOld.c_str(), 1);
    // The same supplier now returns a client, so the earlier negative answer was not remembered.
    EXPECT_TRUE(client().is());
}

TEST_F(SimpleMail, MessagesKeepWhatTheyAreGiven)
{
    auto xMsg = client()->createSimpleMailMessage();
    EXPECT_TRUE(xMsg->getRecipient().isEmpty());
    EXPECT_EQ(0, xMsg->getAttachement().getLength());
    xMsg->setRecipient(u"--attach");
    // The empty entry counts too: the length read back below is 2.
    xMsg->setCcRecipient({u"a", u""});
    xMsg->setSubject(u"s");
    // The setter takes text that is no URL. Attachments are judged when the message is sent, where
    // a bad one raises an argument error.
    xMsg->setAttachement({u"not a url"});
    EXPECT_EQ(OUString(u"--attach"), xMsg->getRecipient());
    EXPECT_EQ(2, xMsg->getCcRecipient().getLength());
    EXPECT_EQ(OUString(u"not a url"), xMsg->getAttachement()[0]);
}

TEST_F(SimpleMail, HandsTheMessageToTheHelperSwitchBySwitch)
{
    auto xClient = client();
    StandIn aHelper("helper");
    // The variable may be set after the client was made, since the helper is looked up for each
    // send.
    rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(aHelper.program()));
    const struct
    {
        const char* name;
        OUString to;
        std::vector<OUString> cc, bcc;
        OUString from, subject;
        std::vector<OUString> attachments;
        // Bit 1 drops "--mapi-dialog" and bit 2 drops "--mapi-logon-ui": 0 yields both switches, 1
        // just the logon one, 2 just the dialog one, and 3 neither.
        sal_Int32 flags;
        // The order is fixed: recipient, copies, blind copies, sender, subject, attachments, then
        // the interface switches. An empty recipient, sender or subject leaves out its switch,
        // whereas an empty copy entry still goes out as "--cc" with an empty value. Attachments
        // arrive as decoded system paths, so "%20" has become a space.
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
    // The loop indexes aCases by the number of records, so a surplus one must stop the test here.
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
    // A well-formed URL, but not a file URL, and so nothing that could be turned into a path for
    // the helper.
    xWebAttachment->setAttachement({u"https://example.org/x.odt"});
    // Several cases carry two faults and so fix the order of the checks: the null message is
    // reported before its flag 9, and the flags 4 and -1 before the missing recipient. With bit 1
    // set, as in 3 and 1, no dialog could ask for a recipient, so one is required; flag 0 without
    // a recipient is accepted elsewhere in these tests.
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
    // A refused message must not start the helper, not even to have it fail.
    EXPECT_TRUE(aHelper.calls().empty());
}

// A send that did not reach a mail program throws with the reason a person can read: the helper
// that cannot start, and xdg-email's own failures (its last message added).
TEST_F(SimpleMail, ASendThatFailsSaysWhy)
{
    auto xClient = client();
    auto xMsg = xClient->createSimpleMailMessage();
    quortest::TempDir aDir("mailhelper");
    const std::string aBroken = aDir.file("helper");
    // The literal is split so that the hex escape does not take in the E. The file is present and
    // executable, which makes starting it fail in another way than the missing helper does.
    quortest::writeFile(aBroken, "\x7f"
                                 "ELF not a program");
    ::chmod(aBroken.c_str(), 0755);
    const std::string aFailing = aDir.file("xdg-email");
    // The shell reads EXIT when the script runs, so one file serves each exit code in the table.
    // It uses nothing but shell builtins besides /bin/sh, and therefore works with a PATH that
    // holds only its own folder.
    quortest::writeFile(aFailing, "#!/bin/sh\necho 'xdg-email: no method available' >&2\n"
                                  "exit \"$EXIT\"\n");
    ::chmod(aFailing.c_str(), 0755);
    const std::string aOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string aDocMailer = office::programDirectory() + "/docmailer";
    struct Case
    {
        const char* what;
        // A full path, so the PATH set for a case decides whether xdg-email is found but not
        // whether the helper is.
        std::string helper;
        const char* path; // PATH while it runs: the failing xdg-email's folder, or none
        const char* exit;
        const char* message;
    };
    // The helper docmailer replaces itself with xdg-email, so the code of xdg-email arrives as the
    // helper's own. Code 3 has two sources, docmailer failing to start xdg-email and xdg-email
    // itself; both give the same sentence, and the text in brackets, taken from the error output,
    // tells them apart.
    const Case aCases[] = {
        {"no such helper", "/nonexistent/helper", nullptr, "0",
         "The mail helper program /nonexistent/helper cannot be started."},
        {"a helper that is no program", aBroken, nullptr, "0", "cannot be started."},
        {"no xdg-email for the helper", aDocMailer, "/nonexistent", "0",
         "No mail program is set up to open the mail with. (docmailer: xdg-email: No such file "
         "or directory)"},
        {"no mail program set up", aDocMailer, "dir", "3",
         "No mail program is set up to open the mail with. (xdg-email: no method available)"},
        {"the mail program failing", aDocMailer, "dir", "4",
         "The mail program could not open the mail. (xdg-email: no method available)"},
        {"an unknown code", aDocMailer, "dir", "9",
         "The mail program ended with code 9. (xdg-email: no method available)"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(c.helper));
        ::setenv("EXIT", c.exit, 1);
        // The word "dir" stands for the temporary folder, whose name is known only at run time. A
        // null path leaves PATH as it is.
        if (c.path)
            ::setenv("PATH", std::string(c.path) == "dir" ? aDir.path().c_str() : c.path, 1);
        // This text stays if the send succeeds, so the search below fails and prints it.
        std::string aMessage = "no exception";
        try
        {
            xClient->sendSimpleMailMessage(xMsg, 0);
        }
        catch (const lang::IllegalArgumentException&)
        {
            // Caught ahead of the general exception, so that a message refused for its arguments
            // is not mistaken for a mail program that failed.
            aMessage = "an argument error";
        }
        catch (const orv::Exception& e)
        {
            aMessage = e.Message.toUtf8().getStr();
        }
        ::setenv("PATH", aOldPath.c_str(), 1);
        // A search and not a comparison, because the path of the broken helper changes from run to
        // run and its case names just the end of the message.
        EXPECT_NE(aMessage.find(c.message), std::string::npos) << aMessage;
    }
    ::unsetenv("EXIT");
}

TEST_F(SimpleMail, WaitsForTheHelperWhateverItWrites)
{
    // The mail program may keep its starter until its window closes: the send answers when the
    // helper ends, however much it wrote, and never stops it.
    auto xClient = client();
    LingeringProgram aHelper("helper");
    rtl::Bootstrap::set(u"SendAsEMailClient", OUString::fromUtf8(aHelper.program()));
    std::string aOutcome = "running";
    // The send blocks until the helper ends, and the helper waits for release(), so both on one
    // thread would hold each other up until the script's own limit of about a minute.
    std::thread aSend(
        [&]
        {
            try
            {
                // An empty message is enough here, as flag 0 leaves the dialog on and needs no
                // recipient.
                xClient->sendSimpleMailMessage(xClient->createSimpleMailMessage(), 0);
                aOutcome = "sent";
            }
            catch (const orv::Exception& e)
            {
                // An exception that left the thread's function would end the whole test program,
                // so it is turned into text for the check at the end.
                aOutcome = e.Message.toUtf8().getStr();
            }
        });
    // The marker is written after the two megabytes. If the office did not keep taking in the
    // output, the helper would be stuck in its writes and the marker would not appear.
    ASSERT_TRUE(aHelper.waitUntilStarted()) << "it wrote its two megabytes and went on";
    EXPECT_NE(long(::getsid(0)), aHelper.session());
    aHelper.release();
    // The outcome is written on the other thread without a lock, so it may be read only after this
    // join.
    aSend.join();
    // The marker is the script's last act, so finding it right after the join shows that the send
    // outlasted the helper.
    EXPECT_TRUE(aHelper.done()) << "the send answered before the helper ended";
    EXPECT_EQ(aOutcome, "sent");
}

TEST_F(SimpleMail, DefaultHelperPassesTheMessageToXdgEmail)
{
    auto xClient = client();
    StandIn aMailer("xdg-email");
    auto xMsg = xClient->createSimpleMailMessage();
    // A recipient that looks like an option. docmailer keeps letters, digits and '-' but encodes
    // '=' as %3D and '/' as %2F, and puts the address behind "mailto:", so the argument no longer
    // starts with a dash.
    xMsg->setRecipient(u"--attach=/etc/passwd");
    // The empty copy travels as far as docmailer, which drops it, so xdg-email sees one "--cc".
    xMsg->setCcRecipient({u"c@example.org", u""});
    xMsg->setOriginator(u"me@example.org");
    xMsg->setSubject(u"-- hello; $(id)");
    xMsg->setAttachement({u"file:///tmp/a%20b.odt"});
    // No helper is set in this test, so the default one runs. Flag 0 sends both interface
    // switches, which docmailer skips. It holds the recipient back until the other switches are
    // read, which is why the address comes last.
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
    // The value "x" matters: a last switch without one also ends with code 2, but through the
    // check for a missing value and not as an unknown switch. The null pointer ends the vector.
    const char* aArgv[] = {aHelper.c_str(), "--body", "x", nullptr};
    oslProcessExecRequest aRequest{};
    aRequest.ppArguments = aArgv;
    oslProcessExecResult aResult{};
    // This tells whether the helper could be run at all; how it ended is in the exit code, which
    // means something only after this has passed.
    ASSERT_EQ(osl_Process_E_None, osl_executeProcessPiped(&aRequest, &aResult)) << aHelper;
    // docmailer gives up before it tries to start xdg-email, so the test needs no mailer on PATH.
    EXPECT_EQ(2, aResult.nExitCode);
    // The result holds memory given out by the call and is freed after its last use.
    osl_freeProcessExecResult(&aResult);
}
