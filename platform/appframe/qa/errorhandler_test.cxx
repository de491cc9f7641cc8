// The framework's error handlers: a code goes to the narrowest range that holds it and is shown
// in a box with its owner's text (or its class's), the details below; no handler, no box.
#include <appframe/errorhandler.hxx>

#include <guikit/msgbox.hxx>

#include <gtest/gtest.h>

namespace
{
using rtl::OUString;

// Each box is answered with RET_OK by the script, so HandleError returns without a user. The
// script's record is static and is therefore cleared on both sides of a test.
struct ErrorHandlerTest : ::testing::Test
{
    void SetUp() override
    {
        ModalScript::Reset();
        ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
    }
    void TearDown() override { ModalScript::Reset(); }
    // Needs at least one box on record, since back() of an empty list is undefined; the test
    // checks the count first.
    static const ModalRecord& last() { return ModalScript::GetShown().back(); }
};

TEST_F(ErrorHandlerTest, ACodeIsShownByTheNarrowestHandlerThatHoldsIt)
{
    EXPECT_FALSE(ErrorHandler::HandleError(ERRCODE_IO_NOTEXISTS)) << "nobody handles it yet";
    EXPECT_TRUE(ModalScript::GetShown().empty());
    // An empty text from the function means that the module has no words for the code, and the
    // text of the code's class is shown instead.
    const QfxErrorHandler aModule(0x50000, 0x5FFFF,
                                  [](ErrCode n)
                                  { return n == 0x50001 ? OUString(u"Module text") : OUString(); });
    // This range also holds the module's codes, so 0x50001 lies in both, and "Module text" shows
    // that the narrower one won.
    const QfxErrorHandler aOffice(0, ~ERRCODE_WARNING_MASK);
    const struct
    {
        const char* pWhat;
        ErrCode nCode;
        const char16_t* pDetail;
        const char* pKind;
        const char16_t* pMessage;
    } aCases[] = {
        {"the module's own text", 0x50001, u"", "ErrorBox", u"Module text"},
        {"the module's code without a text: its class's", 0x50000 | ERRCODE_IO_CANTREAD, u"",
         "ErrorBox", u"The data could not be read."},
        {"the office's handler, details below", ERRCODE_IO_NOTEXISTS, u"/tmp/gone.odp", "ErrorBox",
         u"The file or object does not exist.\n/tmp/gone.odp"},
        {"a warning", ERRCODE_WARNING_MASK | ERRCODE_IO_WRONGFORMAT, u"", "WarningBox",
         u"The file is not in a format that can be read."},
        {"a code of no class names itself", 0x400E, u"", "ErrorBox",
         u"An error occurred (code 0x400E)."},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        // The record grows over the cases, so each is measured from its own start and must add
        // exactly one box.
        const size_t nBefore = ModalScript::GetShown().size();
        EXPECT_TRUE(ErrorHandler::HandleError(rCase.nCode, OUString(rCase.pDetail)));
        ASSERT_EQ(nBefore + 1, ModalScript::GetShown().size());
        EXPECT_EQ(OUString::createFromAscii(rCase.pKind), last().aKind);
        EXPECT_EQ(OUString(rCase.pMessage), last().aMessage);
    }
}
} // namespace
