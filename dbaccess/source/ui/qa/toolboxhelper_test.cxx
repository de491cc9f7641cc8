// The tool box helper: images follow the options' symbol size and a dark background, the
// button style follows the options, and the owner hears how much the tool box grew.
#include <control/toolboxhelper.hxx>

#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <itemstore/miscoptions.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace toolboxhelpertest
{

// An owner whose images are squares of 16 pixels (small), 26 (large), 17/27 when dark.
class Owner : public dared::OToolBoxHelper
{
public:
    void onToolBoxSizeChanged(const Size& rDifference) override { aChanges.push_back(rDifference); }
    ImageList fetchImageList(sal_Int16 nSymbolsSize, bool bHiContrast) const override
    {
        aFetched.push_back(std::to_string(nSymbolsSize) + (bHiContrast ? " dark" : " light"));
        const long nSide =
            (nSymbolsSize == QFX_SYMBOLS_SIZE_LARGE ? 26 : 16) + (bHiContrast ? 1 : 0);
        ImageList aList;
        for (sal_uInt16 nId : {1, 2})
            aList.AddImage(nId, Image(BitmapEx(Bitmap(Size(nSide, nSide), 24))));
        return aList;
    }
    std::vector<Size> aChanges;
    mutable std::vector<std::string> aFetched;
};

class ToolBoxHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
        QvtMiscOptions::SetToolboxStyle(0);
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(300, 100));
        m_pToolBox = new ToolBox(m_pTop.get());
        m_pToolBox->InsertItem(1, u"New");
        m_pToolBox->InsertItem(2, u"Refresh");
        m_pToolBox->InsertItem(3, u"Other"); // no image of the owner's
        m_pToolBox->SetPosSizePixel(Point(0, 0), Size(10, 10));
        m_pTop->Show();
    }
    void TearDown() override
    {
        m_pTop.reset();
        QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
        QvtMiscOptions::SetToolboxStyle(0);
        Application::ImplResetForTest();
    }
    long imageSide(sal_uInt16 nId) const
    {
        return m_pToolBox->GetItemImage(nId).GetSizePixel().Width();
    }

    std::unique_ptr<WorkWindow> m_pTop;
    ToolBox* m_pToolBox = nullptr;
};

TEST_F(ToolBoxHelperTest, TheToolBoxTakesTheImagesAndItsSizeAndTheOwnerHearsTheChange)
{
    Owner aOwner;
    const Size aWanted = m_pToolBox->CalcWindowSizePixel(m_pToolBox->GetLineCount());
    aOwner.setToolBox(m_pToolBox);
    EXPECT_EQ(std::vector<std::string>{"0 light"}, aOwner.aFetched);
    EXPECT_EQ(16, imageSide(1));
    EXPECT_EQ(16, imageSide(2));
    EXPECT_EQ(0, imageSide(3));
    EXPECT_EQ(aWanted, m_pToolBox->GetOutputSizePixel());
    EXPECT_EQ(std::vector<Size>{Size(aWanted.Width() - 10, aWanted.Height() - 10)},
              aOwner.aChanges);
    // The same options again: no new images, no change.
    aOwner.checkImageList();
    EXPECT_EQ(1u, aOwner.aFetched.size());
}

TEST_F(ToolBoxHelperTest, OptionsAndADarkBackgroundBringNewImagesAndStyle)
{
    Owner aOwner;
    aOwner.setToolBox(m_pToolBox);
    struct Step
    {
        const char* pWhat;
        std::function<void()> change;
        const char* pFetched; // the newest fetch after the step
        size_t nFetches;
        long nSide;
    };
    const Step aSteps[] = {
        {"large symbols", [] { QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_LARGE); }, "1 light",
         2, 26},
        {"a style change alone", [] { QvtMiscOptions::SetToolboxStyle(2); }, "1 light", 2, 26},
        {"a dark background, told by a settings change",
         [this]
         {
             m_pToolBox->SetBackground(Wallpaper(Color(COL_BLACK)));
             DataChangedEvent aEvent(DATACHANGED_SETTINGS, nullptr, SETTINGS_STYLE);
             Application::NotifyAllWindows(aEvent);
         },
         "1 dark", 3, 27},
        {"a settings change that is no style change",
         [this]
         {
             m_pToolBox->SetBackground(Wallpaper(Color(COL_WHITE)));
             DataChangedEvent aEvent(DATACHANGED_SETTINGS, nullptr, 0);
             Application::NotifyAllWindows(aEvent);
         },
         "1 dark", 3, 27},
        {"a display change with the style flag",
         []
         {
             DataChangedEvent aEvent(DATACHANGED_DISPLAY, nullptr, SETTINGS_STYLE);
             Application::NotifyAllWindows(aEvent);
         },
         "1 light", 4, 26},
    };
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(s.pWhat);
        s.change();
        EXPECT_EQ(s.nFetches, aOwner.aFetched.size());
        EXPECT_EQ(s.pFetched, aOwner.aFetched.back());
        EXPECT_EQ(s.nSide, imageSide(1));
        EXPECT_EQ(aOwner.aFetched.back().find("dark") != std::string::npos,
                  aOwner.isToolBoxHiContrast());
    }
    EXPECT_EQ(2, m_pToolBox->GetOutStyle());
}

TEST_F(ToolBoxHelperTest, ACopyListensToNothingAndLeavesTheOriginalListening)
{
    Owner aOwner;
    aOwner.setToolBox(m_pToolBox);
    {
        Owner aCopy(aOwner);
        EXPECT_EQ(m_pToolBox, aCopy.getToolBox());
        EXPECT_EQ(QFX_SYMBOLS_SIZE_SMALL, aCopy.getSymbolsSize());
        const size_t nCopied = aCopy.aFetched.size();
        QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_LARGE);
        EXPECT_EQ(nCopied, aCopy.aFetched.size());
        EXPECT_EQ(2u, aOwner.aFetched.size());
    }
    // The copy is gone; the original still hears the options.
    QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
    EXPECT_EQ(3u, aOwner.aFetched.size());
    EXPECT_EQ(16, imageSide(2));
}
} // namespace toolboxhelpertest
} // namespace
