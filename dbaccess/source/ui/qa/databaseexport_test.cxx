// The question of a table import whose write failed, answered by the test's script: going on
// passes over later failures without asking, anything else stops the import; and the texts of
// the current cell emptied without touching that choice.
#include <misc/databaseexport.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/msgbox.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{

using rtl::OUString;

constexpr char MAIN_TEXT[] = "The data could not be written into the table.";
constexpr char QUESTION[] =
    "Do you want to go on with the import and pass over further rows that cannot be written?";

com::tav::quor::qdbc::SQLException writeError(const char16_t* pMessage)
{
    return com::tav::quor::qdbc::SQLException(OUString(pMessage), {}, OUString(u"23000"), 1, {});
}

/** A reader's view of the base: the cell texts it fills. */
class CellReader : public dared::ODatabaseExport
{
public:
    void fill()
    {
        m_sTextToken = u"12,50";
        m_sNumToken = u"12.5";
        m_sValToken = u"1";
    }
    bool empty() const
    {
        return m_sTextToken.isEmpty() && m_sNumToken.isEmpty() && m_sValToken.isEmpty();
    }
};

class DatabaseExportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override { ModalScript::Reset(); }
    void TearDown() override { ModalScript::Reset(); }
};

} // namespace

TEST_F(DatabaseExportTest, GoingOnPassesOverLaterFailuresWithoutAsking)
{
    CellReader aImport;
    ModalScript::PushAnswer(RET_YES);
    aImport.showInsertErrorQuestion(writeError(u"duplicate key value"));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const ModalRecord& rShown = ModalScript::GetShown()[0];
    EXPECT_EQ(std::string(rShown.aKind.toUtf8().getStr()), "WarningBox");
    EXPECT_EQ(rShown.nStyle, WB_YES_NO | WB_DEF_NO);
    EXPECT_EQ(std::string(rShown.aMessage.toUtf8().getStr()),
              std::string(MAIN_TEXT) + "\n\nduplicate key value\n" + QUESTION);
    EXPECT_FALSE(aImport.isError());
    EXPECT_TRUE(aImport.isDontAskAgain());

    // No script is left: a second question would fail the test.
    aImport.showInsertErrorQuestion(writeError(u"value too long"));
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_FALSE(aImport.isError());
}

TEST_F(DatabaseExportTest, AnsweringNoStopsTheImport)
{
    CellReader aImport;
    ModalScript::PushAnswer(RET_NO);
    aImport.showInsertErrorQuestion(writeError(u""));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(std::string(ModalScript::GetShown()[0].aMessage.toUtf8().getStr()),
              std::string(MAIN_TEXT) + "\n\n\n" + QUESTION)
        << "an empty message leaves the line feed first";
    EXPECT_TRUE(aImport.isError());
    EXPECT_FALSE(aImport.isDontAskAgain());
}

TEST_F(DatabaseExportTest, ClearingTheCellTextsKeepsTheChoice)
{
    CellReader aImport;
    ModalScript::PushAnswer(RET_NO);
    aImport.showInsertErrorQuestion(writeError(u"refused"));
    aImport.fill();
    aImport.clearCellTexts();
    EXPECT_TRUE(aImport.empty());
    EXPECT_TRUE(aImport.isError());
}
