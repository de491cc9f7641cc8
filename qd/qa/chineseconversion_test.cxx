// Chinese conversion: the dictionaries' words and characters in both directions, and the run
// over a drawing's texts from its command, one undo step, keeping each text's length.
#include "drawediting.hxx"

#include <docshell/chineseconversion.hxx>
#include <tools/chineseconversion.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

namespace
{
namespace chineseconversiontest
{
using qd::tools::ChineseConversion;
using qd::tools::ChineseDirection;
using qdtest::DrawEditingFixture;
using rtl::OUString;

// Pure text conversion without a document. Each case names its direction and whether whole terms
// are looked up before single characters.
TEST(ChineseConversionText, CharactersAndTermsBothWays)
{
    // Without the dictionaries every case below would fail, so the test stops here with the
    // reason.
    ASSERT_TRUE(ChineseConversion::IsAvailable())
        << "the conversion dictionaries (libconvdicts.so) are not beside the program";
    const struct
    {
        const char* pWhat;
        const char16_t* pFrom;
        ChineseDirection eDirection;
        // Decides between terms and characters. The character 发 has two Traditional forms, so 头发
        // becomes 頭髮 when taken as a term but 頭發 character by character.
        bool bWords;
        const char16_t* pTo;
    } aCases[] = {
        {"characters to Traditional", u"简体中文", ChineseDirection::SimplifiedToTraditional, false,
         u"簡體中文"},
        {"characters to Simplified", u"簡體中文", ChineseDirection::TraditionalToSimplified, false,
         u"简体中文"},
        {"Latin text stays", u"Plan 2027", ChineseDirection::SimplifiedToTraditional, true,
         u"Plan 2027"},
        {"a term taken whole: hair, not to send", u"头发",
         ChineseDirection::SimplifiedToTraditional, true, u"頭髮"},
        {"the same term by characters", u"头发", ChineseDirection::SimplifiedToTraditional, false,
         u"頭發"},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        EXPECT_EQ(OUString(rCase.pTo), ChineseConversion::Convert(OUString(rCase.pFrom),
                                                                  rCase.eDirection, rCase.bWords));
    }
}

TEST_F(DrawEditingFixture, ChineseConversionOfADrawingsTextsIsOneUndoStep)
{
    // The text tool has to be active before the click, which then starts a text edit at that
    // place.
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    view().GetTextEditOutlinerView()->InsertText(u"头发 简体");
    // Ends the edit, so that the typed text is stored in the object, where the conversion looks
    // for it.
    key(KEY_ESCAPE);
    QdrObject* pFrame = obj(0);
    ASSERT_NE(nullptr, pFrame);
    // Kept for the comparison after Undo, which must bring back exactly this text.
    const std::string aBefore = text(pFrame);
    // Returns whether any text changed. Both words of the frame are converted, the first as a
    // term.
    EXPECT_TRUE(qd::ConvertDocumentChinese(*mpShell->GetDoc(),
                                           ChineseDirection::SimplifiedToTraditional, true));
    EXPECT_EQ(std::string("頭髮 簡體"), text(pFrame));
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(aBefore, text(pFrame));
    // Undo has made the text Simplified again, so the opposite direction finds nothing to change
    // and returns false.
    EXPECT_FALSE(qd::ConvertDocumentChinese(*mpShell->GetDoc(),
                                            ChineseDirection::TraditionalToSimplified, true))
        << "nothing Traditional to convert";
}
} // namespace chineseconversiontest
} // namespace
