/*
 * Checks the module slots and the current shell pointers, state that tests in one process share.
 * Each test therefore ends with its pointers null again, by an explicit reset or by destroying the
 * shell that was current.
 */
#include <appframe/module.hxx>
#include <appframe/objsh.hxx>

#include <gtest/gtest.h>

#include <memory>

TEST(AppFrame, DataSlotsHoldModulesUntilCleared)
{
    QfxModule** slot = GetAppData(46);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, nullptr);
    // The slot keeps a raw pointer, so it is emptied while the module still lives.
    auto module = std::make_unique<QfxModule>(nullptr);
    *slot = module.get();
    EXPECT_EQ(*GetAppData(46), module.get());
    EXPECT_EQ(*GetAppData(34), nullptr);
    *slot = nullptr;
    EXPECT_EQ(GetAppData(QFX_APPDATA_SLOTS), nullptr);
}

TEST(AppFrame, CurrentShellsForgetDyingShells)
{
    auto doc = std::make_unique<QfxObjectShell>();
    auto other = std::make_unique<QfxObjectShell>();
    QfxObjectShell::SetCurrent(doc.get());
    other.reset();
    EXPECT_EQ(QfxObjectShell::Current(), doc.get());
    doc.reset();
    EXPECT_EQ(QfxObjectShell::Current(), nullptr);

    auto view = std::make_unique<QfxViewShell>();
    QfxViewShell::SetCurrent(view.get());
    EXPECT_TRUE(QfxViewShell::Current()->IsA(QfxShell::StaticType()));
    EXPECT_FALSE(QfxViewShell::Current()->IsA(QfxObjectShell::StaticType()));
    view.reset();
    EXPECT_EQ(QfxViewShell::Current(), nullptr);
}
