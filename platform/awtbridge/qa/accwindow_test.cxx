#include <array>
#include <awtbridge/accwindow.hxx>

#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/accessibility/XAccessibleRelationSet.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>
#include <utilkit/accstateset.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;

TEST(AccessibleOfWindow, AnswersForItsWindowAndItsPlaceInTheTree)
{
    WorkWindow aTop(nullptr, 0);
    auto* pChild = new Window(&aTop, 0);
    aTop.Show();
    pChild->Show();
    pChild->SetAccessibleDescription(u"inner part");

    const orv::Reference<acc::XAccessibleContext> xChild =
        awtbridge::GetAccessibleOfWindow(pChild)->getAccessibleContext();
    EXPECT_EQ(u"inner part", xChild->getAccessibleDescription());
    EXPECT_EQ(0, xChild->getAccessibleRelationSet()->getRelationCount());
    const orv::Reference<acc::XAccessibleStateSet> xStates = xChild->getAccessibleStateSet();
    EXPECT_TRUE(xStates->contains(acc::AccessibleStateType::ENABLED));
    EXPECT_TRUE(xStates->contains(acc::AccessibleStateType::SHOWING));
    EXPECT_FALSE(xStates->contains(acc::AccessibleStateType::DEFUNC));

    // Up to the parent and down again at the child's index.
    const orv::Reference<acc::XAccessible> xParent = xChild->getAccessibleParent();
    ASSERT_TRUE(xParent.is());
    const orv::Reference<acc::XAccessibleContext> xTop = xParent->getAccessibleContext();
    const sal_Int32 nIndex = xChild->getAccessibleIndexInParent();
    ASSERT_GE(nIndex, 0);
    EXPECT_EQ(xChild->getAccessibleRole(),
              xTop->getAccessibleChild(nIndex)->getAccessibleContext()->getAccessibleRole());
    EXPECT_FALSE(xTop->getAccessibleParent().is());
    EXPECT_EQ(-1, xTop->getAccessibleIndexInParent());
    EXPECT_THROW(xTop->getAccessibleChild(99), com::tav::quor::lang::IndexOutOfBoundsException);

    // Its place within the parent and on the screen, as a client points at it.
    aTop.SetPosSizePixel(Point(40, 30), Size(300, 200));
    pChild->SetPosSizePixel(Point(12, 7), Size(50, 20));
    const orv::Reference<acc::XAccessibleComponent> xPlace(xChild, orv::QUERY);
    ASSERT_TRUE(xPlace.is());
    const com::tav::quor::awt::Rectangle aBounds = xPlace->getBounds();
    EXPECT_EQ((std::array{aBounds.X, aBounds.Y, aBounds.Width, aBounds.Height}),
              (std::array<sal_Int32, 4>{12, 7, 50, 20}));
    const Point aScreen = pChild->OutputToScreenPixel(Point());
    EXPECT_EQ(xPlace->getLocationOnScreen().X, aScreen.X());
    EXPECT_EQ(xPlace->getLocationOnScreen().Y, aScreen.Y());
    EXPECT_TRUE(xPlace->containsPoint(com::tav::quor::awt::Point(49, 19)));
    EXPECT_FALSE(xPlace->containsPoint(com::tav::quor::awt::Point(50, 5)));

    // A window's own object stands in the tree in place of the generic one, until dropped.
    const orv::Reference<acc::XAccessible> xOwn = awtbridge::GetAccessibleOfWindow(pChild);
    awtbridge::SetWindowAccessible(pChild, xOwn);
    EXPECT_EQ(xOwn, xTop->getAccessibleChild(nIndex));
    awtbridge::SetWindowAccessible(pChild, nullptr);
    EXPECT_NE(xOwn, xTop->getAccessibleChild(nIndex));

    // Once the window is gone the object is defunct.
    delete pChild;
    const orv::Reference<acc::XAccessibleStateSet> xGone = xChild->getAccessibleStateSet();
    EXPECT_EQ(orv::Sequence<sal_Int16>({acc::AccessibleStateType::DEFUNC}), xGone->getStates());
    EXPECT_FALSE(xChild->getAccessibleParent().is());
    EXPECT_EQ(-1, xChild->getAccessibleIndexInParent());
    EXPECT_EQ(acc::AccessibleRole::UNKNOWN, xChild->getAccessibleRole());
}

TEST(AccessibleStateSet, HoldsEachStateOnce)
{
    rtl::Reference<utl::AccessibleStateSetHelper> pSet(new utl::AccessibleStateSetHelper);
    EXPECT_TRUE(pSet->isEmpty());
    pSet->AddState(acc::AccessibleStateType::VISIBLE);
    pSet->AddState(acc::AccessibleStateType::ACTIVE);
    pSet->AddState(acc::AccessibleStateType::VISIBLE);
    EXPECT_EQ(orv::Sequence<sal_Int16>(
                  {acc::AccessibleStateType::ACTIVE, acc::AccessibleStateType::VISIBLE}),
              pSet->getStates());
    EXPECT_TRUE(pSet->containsAll({acc::AccessibleStateType::VISIBLE}));
    EXPECT_FALSE(
        pSet->containsAll({acc::AccessibleStateType::VISIBLE, acc::AccessibleStateType::FOCUSED}));
    EXPECT_FALSE(pSet->contains(-1));
    EXPECT_FALSE(pSet->contains(64));
    EXPECT_THROW(pSet->AddState(64), com::tav::quor::lang::IllegalArgumentException);
    pSet->RemoveState(acc::AccessibleStateType::ACTIVE);
    EXPECT_EQ(orv::Sequence<sal_Int16>({acc::AccessibleStateType::VISIBLE}), pSet->getStates());
}
} // namespace
