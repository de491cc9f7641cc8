// The media player window of a drawing's frame: switched on and off by its command, which shows
// whether it is on; without a medium it offers only Open, and a file that is no medium is
// refused with the format error.
#include "drawediting.hxx"

#include <mediakit/mediaplayerwindow.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>

namespace
{
namespace mediaplayertest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

TEST_F(DrawEditingFixture, TheMediaPlayerWindowComesAndGoesWithItsCommand)
{
    videvur::MediaPlayer::RegisterChildWindow(false, nullptr);
    QfxViewFrame* pFrame = mpShell->GetViewFrame();
    ASSERT_NE(nullptr, pFrame);
    auto shownOn = [this]()
    {
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(QFX_ITEM_SET, mpDispatcher->QueryState(videvur::MediaPlayer::ID, pState));
        const auto* pOn = dynamic_cast<const QfxBoolItem*>(pState);
        return pOn && pOn->GetValue();
    };
    EXPECT_FALSE(shownOn());
    ASSERT_EQ(run(u".orv:VIDevurPlayer"), QfxDispatchError::None);
    ASSERT_TRUE(pFrame->HasChildWindow(videvur::MediaPlayer::ID));
    EXPECT_TRUE(shownOn());
    auto* pChild =
        dynamic_cast<videvur::MediaPlayer*>(pFrame->GetChildWindow(videvur::MediaPlayer::ID));
    ASSERT_NE(nullptr, pChild);
    videvur::MediaPlayerWindow& rPlayer = *pChild->GetPlayerWindow();
    EXPECT_EQ(OUString(u"No medium"), rPlayer.GetStateText());
    const struct
    {
        sal_uInt16 nId;
        bool bEnabled;
    } aButtons[] = {{videvur::MediaPlayerWindow::BTN_OPEN, true},
                    {videvur::MediaPlayerWindow::BTN_PLAY, false},
                    {videvur::MediaPlayerWindow::BTN_PAUSE, false},
                    {videvur::MediaPlayerWindow::BTN_STOP, false}};
    for (const auto& r : aButtons)
    {
        auto* pButton = dynamic_cast<PushButton*>(rPlayer.FindChildById(r.nId));
        ASSERT_NE(nullptr, pButton) << r.nId;
        EXPECT_EQ(r.bEnabled, pButton->IsEnabled()) << r.nId;
    }
    // A file no player takes is refused with the format error.
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_OK);
    EXPECT_FALSE(rPlayer.SetURL(u"file:///dev/null"));
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(OUString(u"ErrorBox"), ModalScript::GetShown()[0].aKind);
    EXPECT_TRUE(rPlayer.GetURL().isEmpty());
    ModalScript::Reset();

    ASSERT_EQ(run(u".orv:VIDevurPlayer"), QfxDispatchError::None);
    EXPECT_FALSE(pFrame->HasChildWindow(videvur::MediaPlayer::ID));
    EXPECT_FALSE(shownOn());
}
} // namespace mediaplayertest
} // namespace
