// Menus turned into action trigger containers and back.
#include <framework/actiontriggerhelper.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/ui/ActionTriggerSeparatorType.hxx>
#include <guikit/menu.hxx>

#include <gtest/gtest.h>

#include <string>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
using rtl::OUString;

namespace triggertest
{
// Checks the conversion between popup menus and action trigger containers in both directions, and
// what such a container accepts from an interceptor. The helpers read elements as property sets
// and their values as plain strings, so that expectations can be written as literals. Two tests
// share one sample menu of four entries; the others start from a nearly empty or empty menu and
// work on the container itself. Items are looked up by position after a round trip, since their
// ids may have been renumbered.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8());
}

// Gives a null reference when the element is no property set; an index out of range throws from
// getByIndex.
orv::Reference<beans::XPropertySet> element(const orv::Reference<container::XIndexContainer>& x,
                                            sal_Int32 i)
{
    orv::Reference<beans::XPropertySet> xElement;
    x->getByIndex(i) >>= xElement;
    return xElement;
}

// A value that is not a string leaves aValue empty, so it reads as "" and fails the comparison
// with the expected text.
std::string text(const orv::Reference<beans::XPropertySet>& x, const char16_t* pName)
{
    OUString aValue;
    x->getPropertyValue(pName) >>= aValue;
    return str(aValue);
}

// Open, a separator, and a sub menu holding Delete; Rename has no command.
void fill(PopupMenu& rMenu, PopupMenu& rSub)
{
    // Positions, which the tests count on: 0 Open, 1 the separator, 2 More with its sub menu, 3
    // Rename. More has no command either; it differs from Rename by its sub menu.
    rMenu.InsertItem(10, u"~Open");
    rMenu.SetItemCommand(10, u".orv:DBOpen");
    rMenu.SetHelpId(10, "help:open");
    rMenu.InsertSeparator();
    rMenu.InsertItem(11, u"~More");
    rSub.InsertItem(12, u"~Delete");
    rSub.SetItemCommand(12, u".orv:DBDelete");
    rMenu.SetPopupMenu(11, &rSub);
    rMenu.InsertItem(13, u"~Rename");
}

TEST(ActionTriggerHelperTest, AMenuBecomesTriggersAndComesBackTheSame)
{
    PopupMenu aMenu;
    PopupMenu aSub;
    fill(aMenu, aSub);
    // The factory is left empty on purpose: the container has to make its elements itself.
    const orv::Reference<container::XIndexContainer> xContainer =
        framework::ActionTriggerHelper::CreateActionTriggerContainerFromMenu({}, aMenu);
    // Top entries only; Delete is counted in the sub container.
    ASSERT_EQ(xContainer->getCount(), 4);
    EXPECT_EQ(text(element(xContainer, 0), u"CommandURL"), ".orv:DBOpen");
    EXPECT_EQ(text(element(xContainer, 0), u"Text"), "~Open");
    EXPECT_EQ(text(element(xContainer, 0), u"HelpURL"), "help:open");
    // Starts at -1 so that a separator without a readable type fails the comparison instead of
    // passing by a default.
    sal_Int16 nType = -1;
    element(xContainer, 1)->getPropertyValue(u"SeparatorType") >>= nType;
    EXPECT_EQ(nType, ui::ActionTriggerSeparatorType::LINE);
    orv::Reference<container::XIndexContainer> xSub;
    element(xContainer, 2)->getPropertyValue(u"SubContainer") >>= xSub;
    // Stops the test here, as the next line would go through a null reference.
    ASSERT_TRUE(xSub.is());
    EXPECT_EQ(text(element(xSub, 0), u"CommandURL"), ".orv:DBDelete");
    // An item of the menu's own, without command, is named by its id.
    EXPECT_EQ(text(element(xContainer, 3), u"CommandURL"), "slot:13");

    PopupMenu aBack;
    framework::ActionTriggerHelper::CreateMenuFromActionTriggerContainer(aBack, xContainer);
    ASSERT_EQ(aBack.GetItemCount(), 4);
    EXPECT_EQ(aBack.GetItemType(1), MENUITEM_SEPARATOR);
    // Open went in with id 10, but only "slot:" items keep their ids, so the new id is asked for
    // by position.
    const sal_uInt16 nOpen = aBack.GetItemId(0);
    EXPECT_EQ(str(aBack.GetItemText(nOpen)), "~Open");
    EXPECT_EQ(str(aBack.GetItemCommand(nOpen)), ".orv:DBOpen");
    EXPECT_EQ(aBack.GetHelpId(nOpen), "help:open");
    const PopupMenu* pSub = aBack.GetPopupMenu(aBack.GetItemId(2));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(str(pSub->GetItemCommand(pSub->GetItemId(0))), ".orv:DBDelete");
    // Ids stay apart across the sub menu; the item named by its id gets that id back.
    EXPECT_NE(pSub->GetItemId(0), nOpen);
    EXPECT_EQ(aBack.GetItemId(3), 13);
    EXPECT_EQ(framework::ActionTriggerHelper::slotOf(u"slot:13"), 13);
    // Near misses: no number, no digits, a negative number, a leading zero, and a command of
    // another kind. "slot:013" is refused although it reads as 13, so an id has a single spelling.
    for (const char16_t* pNot : {u"slot:", u"slot:x", u"slot:-4", u"slot:013", u".orv:Open"})
        EXPECT_EQ(framework::ActionTriggerHelper::slotOf(pNot), 0) << str(pNot);
}

TEST(ActionTriggerHelperTest, RestrictedToCommandsLeavesOutItemsWithoutOne)
{
    PopupMenu aMenu;
    PopupMenu aSub;
    fill(aMenu, aSub);
    const orv::Reference<container::XIndexContainer> xContainer =
        framework::ActionTriggerHelper::CreateActionTriggerContainerFromMenu({}, aMenu, true);
    // Rename goes; the sub menu stays for what it holds.
    ASSERT_EQ(xContainer->getCount(), 3);
    EXPECT_EQ(text(element(xContainer, 2), u"Text"), "~More");
}

TEST(ActionTriggerHelperTest, AnInterceptorAddsTriggersMadeByTheContainer)
{
    PopupMenu aMenu;
    aMenu.InsertItem(1, u"~Open");
    // Open has no command here, so it travels as "slot:1".
    const orv::Reference<container::XIndexContainer> xContainer =
        framework::ActionTriggerHelper::CreateActionTriggerContainerFromMenu({}, aMenu);
    // An interceptor has just the container in hand, so the container itself must answer as the
    // factory for new elements.
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xContainer, orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    const orv::Reference<beans::XPropertySet> xTrigger(
        xFactory->createInstance(u"com.tav.quor.ui.ActionTrigger"), orv::QUERY);
    ASSERT_TRUE(xTrigger.is());
    xTrigger->setPropertyValue(u"Text", orv::Any(OUString(u"~Export")));
    xTrigger->setPropertyValue(u"CommandURL", orv::Any(OUString(u"macro:///Lib.Export")));
    // Inserting at 0 moves Open to 1, and the separator put in at 1 moves it on to 2. The order is
    // then Export, separator, Open, as checked below.
    xContainer->insertByIndex(0, orv::Any(xTrigger));
    xContainer->insertByIndex(
        1, orv::Any(orv::Reference<beans::XPropertySet>(
               xFactory->createInstance(u"com.tav.quor.ui.ActionTriggerSeparator"), orv::QUERY)));

    PopupMenu aBack;
    framework::ActionTriggerHelper::CreateMenuFromActionTriggerContainer(aBack, xContainer);
    ASSERT_EQ(aBack.GetItemCount(), 3);
    EXPECT_EQ(str(aBack.GetItemCommand(aBack.GetItemId(0))), "macro:///Lib.Export");
    EXPECT_EQ(aBack.GetItemType(1), MENUITEM_SEPARATOR);
    EXPECT_EQ(str(aBack.GetItemText(aBack.GetItemId(2))), "~Open");
}

TEST(ActionTriggerHelperTest, WrongElementsAndIndexesAreRefused)
{
    PopupMenu aMenu;
    // A menu without items still gives a usable container, with a count of 0.
    const orv::Reference<container::XIndexContainer> xContainer =
        framework::ActionTriggerHelper::CreateActionTriggerContainerFromMenu({}, aMenu);
    // A string is no property set, so it cannot stand for a menu entry.
    EXPECT_THROW(xContainer->insertByIndex(0, orv::Any(OUString(u"Open"))),
                 lang::IllegalArgumentException);
    // Also shows that the refused insertion left nothing behind: index 0 is still out of range.
    EXPECT_THROW(xContainer->getByIndex(0), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xContainer->removeByIndex(-1), lang::IndexOutOfBoundsException);
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xContainer, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xTrigger(
        xFactory->createInstance(u"com.tav.quor.ui.ActionTrigger"), orv::QUERY);
    // The value's type is checked when it is set; a number is not turned into text.
    EXPECT_THROW(xTrigger->setPropertyValue(u"Text", orv::Any(sal_Int32(3))),
                 lang::IllegalArgumentException);
    // Expects the base exception, so the test does not fix which kind an unknown service name
    // raises.
    EXPECT_THROW(xFactory->createInstance(u"com.tav.quor.ui.Nothing"), orv::Exception);
}

} // namespace triggertest
