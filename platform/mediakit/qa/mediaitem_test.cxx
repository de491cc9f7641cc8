// The media item: a value counts only when the item says it is set.
#include <mediakit/mediaitem.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using videvur::MediaItem;
using videvur::MediaState;
using videvur::MediaZoom;

// Each row sets at most one value on aOther and merges it into an item that has all eight set. The
// checks then cover both sides: the named value is taken over, and the others stay.
TEST(MediaItem, MergingTakesOnlyTheValuesTheOtherItemSets)
{
    struct Case
    {
        const char* pWhat;
        std::function<void(MediaItem&)> aSet;
        sal_uInt32 nMask;
    };
    // The values differ from those given to aItem below, or a merge would not show. Loop and mute
    // are set to false, their default, so that the mask bit alone can tell that they were set.
    const Case aCases[] = {
        {"nothing", [](MediaItem&) {}, 0x00},
        {"url", [](MediaItem& r) { r.setURL(rtl::OUString(u"file:///b.avi")); }, 0x01},
        {"state", [](MediaItem& r) { r.setState(MediaState::Pause); }, 0x02},
        {"duration", [](MediaItem& r) { r.setDuration(9.0); }, 0x04},
        {"time", [](MediaItem& r) { r.setTime(3.0); }, 0x08},
        {"loop", [](MediaItem& r) { r.setLoop(false); }, 0x10},
        {"mute", [](MediaItem& r) { r.setMute(false); }, 0x20},
        {"volume", [](MediaItem& r) { r.setVolumeDB(-12); }, 0x40},
        {"zoom", [](MediaItem& r) { r.setZoom(MediaZoom::Fit); }, 0x80},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        MediaItem aOther(6693);
        c.aSet(aOther);
        EXPECT_EQ(c.nMask, aOther.getMaskSet());

        MediaItem aItem(6693);
        aItem.setURL(rtl::OUString(u"file:///a.avi"));
        aItem.setState(MediaState::Play);
        aItem.setDuration(5.0);
        aItem.setTime(1.0);
        aItem.setLoop(true);
        aItem.setMute(true);
        aItem.setVolumeDB(-3);
        aItem.setZoom(MediaZoom::Double);
        aItem.merge(aOther);
        // The item has all eight bits before the merge, 0x01 to 0x80, which add up to 0xFF;
        // merging must not clear any, not even in the "nothing" row.
        EXPECT_EQ(0xFFu, aItem.getMaskSet());
        EXPECT_EQ(c.nMask == 0x01, aItem.getURL() == u"file:///b.avi");
        EXPECT_EQ(c.nMask == 0x02 ? MediaState::Pause : MediaState::Play, aItem.getState());
        // In the "time" row the mask is 0x08, so the duration stays 5.0 while the next line
        // expects the time to go from 1.0 to 3.0.
        EXPECT_EQ(c.nMask == 0x04 ? 9.0 : 5.0, aItem.getDuration());
        EXPECT_EQ(c.nMask == 0x08 ? 3.0 : 1.0, aItem.getTime());
        // Written with != because the merged value is false: the flag stays true in every row but
        // its own.
        EXPECT_EQ(c.nMask != 0x10, aItem.isLoop());
        EXPECT_EQ(c.nMask != 0x20, aItem.isMute());
        EXPECT_EQ(c.nMask == 0x40 ? -12 : -3, aItem.getVolumeDB());
        EXPECT_EQ(c.nMask == 0x80 ? MediaZoom::Fit : MediaZoom::Double, aItem.getZoom());
    }
}

TEST(MediaItem, ItemsAreEqualInTheirMaskAndTheirValues)
{
    MediaItem aLoop(6693), aAlsoLoop(1), aNoLoop(6693), aEmpty(6693);
    aLoop.setLoop(true);
    aAlsoLoop.setLoop(true);
    aNoLoop.setLoop(false);
    EXPECT_TRUE(aLoop == aAlsoLoop) << "the which-id does not count";
    EXPECT_FALSE(aLoop == aNoLoop);
    // Both items answer false to isLoop, but their masks are 0x10 and 0, and that makes them
    // unequal.
    EXPECT_FALSE(aNoLoop == aEmpty) << "a value set to its default is still set";
    std::unique_ptr<QfxPoolItem> pClone(aLoop.Clone());
    EXPECT_TRUE(*pClone == aLoop);
    // Checked separately, since the comparison above ignores the which-id and would not notice a
    // clone that lost it.
    EXPECT_EQ(6693, pClone->Which());
}
} // namespace
