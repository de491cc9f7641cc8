// Menus as containers of action triggers and back.
#include <framework/actiontriggerhelper.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/ui/ActionTriggerSeparatorType.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <guikit/menu.hxx>
#include <osl/mutex.hxx>

#include <memory>
#include <utility>
#include <vector>

namespace framework
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
using rtl::OUString;

namespace
{
// Turns a menu into a tree of property sets that can be edited through generic interfaces, and
// builds a menu from such a tree. On the way out, containerOf() walks the menu and makes one
// property set per item, nesting a container for each submenu. On the way back, fillMenu() reads
// these by property name alone, so elements of other implementations work too. Items without a
// command travel as "slot:" plus their id, which slotOf() reads back. Both walks recurse into
// submenus, and the way back shares one id counter across the whole tree.
constexpr char16_t TRIGGER[] = u"com.tav.quor.ui.ActionTrigger";
constexpr char16_t SEPARATOR[] = u"com.tav.quor.ui.ActionTriggerSeparator";
constexpr char16_t CONTAINER[] = u"com.tav.quor.ui.ActionTriggerContainer";
constexpr char16_t SLOT_PREFIX[] = u"slot:";
// Items made from triggers of other commands are numbered from here, above the menus' own ids.
constexpr sal_uInt16 FIRST_NEW_ID = 30000;

/** An action trigger or a separator: a fixed set of named values, each keeping the type of its
    default (a sub container may also be void). */
class TriggerProperties : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    // The values given here fix both the names and the type each name accepts from then on; no
    // property is added later.
    explicit TriggerProperties(std::vector<std::pair<OUString, orv::Any>> aValues)
        : m_aValues(std::move(aValues))
    {
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The lookup comes first, so an unknown name is reported as such whatever the value's
        // type.
        orv::Any& rSlot = find(rName);
        if (rName == u"SubContainer")
        {
            // This property is handled apart because its default is void: the type comparison
            // below would refuse every container. A void value is let through and takes the
            // submenu away again.
            orv::Reference<container::XIndexContainer> xSub;
            if (rValue.hasValue() && !(rValue >>= xSub))
                throw lang::IllegalArgumentException(
                    u"\"SubContainer\" holds an index container of action triggers",
                    static_cast<cppo::OWeakObject*>(this), 2);
            rSlot = rValue;
            return;
        }
        // Types must match exactly, without conversion: "Text" starts as a string, so a number is
        // refused.
        if (rValue.getValueType() != rSlot.getValueType())
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" holds values of type " +
                                                     rSlot.getValueTypeName(),
                                                 static_cast<cppo::OWeakObject*>(this), 2);
        rSlot = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The value is copied into the result while the guard is still held, so no reference into
        // the list leaves the lock.
        return find(rName);
    }

    bool isSeparator() const { return m_aValues.size() == 1; }

private:
    // Callers must hold the mutex. The reference stays valid because the list never grows or
    // shrinks after construction.
    orv::Any& find(const OUString& rName)
    {
        for (auto& [aName, aValue] : m_aValues)
            if (aName == rName)
                return aValue;
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

    osl::Mutex m_aMutex;
    std::vector<std::pair<OUString, orv::Any>> m_aValues;
};

// The empty strings are there for their type as much as their value. There is no "SeparatorType"
// here, which is what makes isSeparator() take the set for an ordinary entry.
orv::Reference<beans::XPropertySet> makeTrigger()
{
    return new TriggerProperties({{u"CommandURL", orv::Any(OUString())},
                                  {u"Text", orv::Any(OUString())},
                                  {u"HelpURL", orv::Any(OUString())},
                                  {u"SubContainer", orv::Any()}});
}

// "SeparatorType" is the only property, so asking for "Text" or "CommandURL" throws.
orv::Reference<beans::XPropertySet> makeSeparator(sal_Int16 nType)
{
    return new TriggerProperties({{u"SeparatorType", orv::Any(nType)}});
}

/** The menu's items as property sets; the container makes new triggers for interceptors. */
class TriggerContainer
    : public cppo::WeakImplHelper<container::XIndexContainer, lang::XMultiServiceFactory>
{
public:
    sal_Int32 getCount() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return sal_Int32(m_aElements.size());
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkIndex(nIndex, false);
        return orv::Any(m_aElements[std::size_t(nIndex)]);
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return !m_aElements.empty();
    }
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        // The element is checked before the lock is taken and before anything changes, so a
        // refused one leaves the container as it was.
        orv::Reference<beans::XPropertySet> xElement = elementOf(rElement);
        osl::MutexGuard aGuard(m_aMutex);
        checkIndex(nIndex, false);
        m_aElements[std::size_t(nIndex)] = xElement;
    }
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        orv::Reference<beans::XPropertySet> xElement = elementOf(rElement);
        osl::MutexGuard aGuard(m_aMutex);
        // The end counts as a valid place here, which is how elements are appended.
        checkIndex(nIndex, true);
        m_aElements.insert(m_aElements.begin() + nIndex, xElement);
    }
    void removeByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkIndex(nIndex, false);
        m_aElements.erase(m_aElements.begin() + nIndex);
    }

    // New objects belong to no container yet; the caller fills them and inserts them itself.
    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        if (rService == TRIGGER)
            return makeTrigger();
        if (rService == SEPARATOR)
            return makeSeparator(ui::ActionTriggerSeparatorType::LINE);
        if (rService == CONTAINER)
            return static_cast<container::XIndexContainer*>(new TriggerContainer);
        throw orv::Exception(u"An action trigger container makes no " + rService,
                             static_cast<cppo::OWeakObject*>(this));
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService, const orv::Sequence<orv::Any>&) override
    {
        // The arguments are ignored: the object starts with the same defaults as from
        // createInstance().
        return createInstance(rService);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override
    {
        return {OUString(TRIGGER), OUString(SEPARATOR), OUString(CONTAINER)};
    }

private:
    // Callers hold the mutex, so the count can't change between this check and the access. With
    // three elements, 0 to 2 are valid, and 3 only when bEndToo is set.
    void checkIndex(sal_Int32 nIndex, bool bEndToo) const
    {
        const auto nCount = sal_Int32(m_aElements.size());
        if (nIndex < 0 || nIndex > nCount || (nIndex == nCount && !bEndToo))
            throw lang::IndexOutOfBoundsException(
                u"No element " + OUString::number(nIndex) + u" among " + OUString::number(nCount),
                static_cast<cppo::OWeakObject*>(const_cast<TriggerContainer*>(this)));
    }
    // Any non-null property set passes, whichever properties it has; fillMenu() sorts out
    // unsuitable ones when it reads them.
    orv::Reference<beans::XPropertySet> elementOf(const orv::Any& rElement)
    {
        orv::Reference<beans::XPropertySet> xElement;
        if (!(rElement >>= xElement) || !xElement.is())
            throw lang::IllegalArgumentException(
                u"An action trigger container holds action triggers and separators",
                static_cast<cppo::OWeakObject*>(this), 2);
        return xElement;
    }

    osl::Mutex m_aMutex;
    std::vector<orv::Reference<beans::XPropertySet>> m_aElements;
};

// The restriction applies to submenus as well. A submenu whose items are all left out still
// appears, with an empty container.
orv::Reference<container::XIndexContainer> containerOf(const Menu& rMenu, bool bRestricted)
{
    orv::Reference<container::XIndexContainer> xContainer(new TriggerContainer);
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        // Elements go in at the current end rather than at nPos, because skipped items would
        // otherwise leave gaps and make the index invalid.
        const sal_Int32 nAt = xContainer->getCount();
        if (rMenu.GetItemType(nPos) == MENUITEM_SEPARATOR)
        {
            xContainer->insertByIndex(
                nAt, orv::Any(makeSeparator(ui::ActionTriggerSeparatorType::LINE)));
            continue;
        }
        // The menu is walked by position, but command, text, help and submenu are looked up by id.
        const sal_uInt16 nId = rMenu.GetItemId(nPos);
        OUString aCommand = rMenu.GetItemCommand(nId);
        PopupMenu* pSub = rMenu.GetPopupMenu(nId);
        // An item that opens a submenu needs no command of its own, so it is kept even under the
        // restriction and its command stays empty.
        if (aCommand.isEmpty() && !pSub)
        {
            if (bRestricted)
                continue;
            // The menu's own command by its id: it keeps that id when the menu is made again.
            aCommand = SLOT_PREFIX + OUString::number(nId);
        }
        orv::Reference<beans::XPropertySet> xTrigger = makeTrigger();
        xTrigger->setPropertyValue(u"CommandURL", orv::Any(aCommand));
        xTrigger->setPropertyValue(u"Text", orv::Any(rMenu.GetItemText(nId)));
        xTrigger->setPropertyValue(u"HelpURL", orv::Any(OUString::fromUtf8(rMenu.GetHelpId(nId))));
        if (pSub)
            xTrigger->setPropertyValue(u"SubContainer", orv::Any(containerOf(*pSub, bRestricted)));
        // The trigger is complete before it goes in, submenu included.
        xContainer->insertByIndex(nAt, orv::Any(xTrigger));
    }
    return xContainer;
}

// A missing property throws UnknownPropertyException, which callers may rely on; a value that is
// no string gives an empty one.
OUString stringOf(const orv::Reference<beans::XPropertySet>& xElement, const OUString& rName)
{
    OUString aValue;
    xElement->getPropertyValue(rName) >>= aValue;
    return aValue;
}

// The type of separator doesn't matter, only whether the property exists, so this works for
// property sets of any implementation.
bool isSeparator(const orv::Reference<beans::XPropertySet>& xElement)
{
    try
    {
        xElement->getPropertyValue(u"SeparatorType");
        return true;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // an entry without a separator type is an ordinary entry
        return false;
    }
}

} // namespace

namespace ActionTriggerHelper
{
// Returns 0 for anything that isn't a slot command, so 0 can't be used as a slot.
sal_uInt16 slotOf(const OUString& rCommand)
{
    if (!rCommand.startsWith(SLOT_PREFIX))
        return 0;
    const OUString aNumber = rCommand.copy(OUString(SLOT_PREFIX).getLength());
    const sal_Int32 nSlot = aNumber.toInt32();
    // Writing the number back and comparing accepts only the exact form containerOf() produces.
    // "slot:42" gives 42, while "slot:042", "slot:42x" and "slot:0" give 0. "slot:30000" gives 0
    // too, as ids from FIRST_NEW_ID on are reserved for new items.
    return nSlot > 0 && nSlot < FIRST_NEW_ID && OUString::number(nSlot) == aNumber
               ? sal_uInt16(nSlot)
               : 0;
}
} // namespace ActionTriggerHelper

namespace
{
using ActionTriggerHelper::slotOf;

// rNextId is a reference so that submenus draw from the same counter. If an entry without a slot
// gets 30000 and its submenu holds two more, those get 30001 and 30002, and the next entry after
// it gets 30003.
void fillMenu(Menu& rMenu, const orv::Reference<container::XIndexContainer>& xContainer,
              sal_uInt16& rNextId)
{
    if (!xContainer.is())
        return;
    for (sal_Int32 i = 0; i < xContainer->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xElement;
        // The container may be another implementation's, so an element that is no property set is
        // passed over rather than trusted to be one.
        if (!(xContainer->getByIndex(i) >>= xElement) || !xElement.is())
            continue;
        // This has to come before "Text" is read: a separator has no text and would be dropped as
        // a mistake.
        if (isSeparator(xElement))
        {
            rMenu.InsertSeparator();
            continue;
        }
        OUString aText;
        try
        {
            aText = stringOf(xElement, u"Text");
        }
        catch (const beans::UnknownPropertyException&)
        {
            // Neither a trigger nor a separator: an interceptor's mistake shows nothing.
            continue;
        }
        const OUString aCommand = stringOf(xElement, u"CommandURL");
        sal_uInt16 nId = slotOf(aCommand);
        // An id may occur only once in a menu. If two entries both say "slot:12", the first gets
        // id 12 and the second a new one, though both keep the command "slot:12".
        if (nId == 0 || rMenu.GetItemPos(nId) != MENU_ITEM_NOTFOUND)
            nId = rNextId++;
        rMenu.InsertItem(nId, aText);
        rMenu.SetItemCommand(nId, aCommand);
        const OUString aHelp = stringOf(xElement, u"HelpURL");
        if (!aHelp.isEmpty())
            rMenu.SetHelpId(nId, aHelp.toUtf8().getStr());
        orv::Reference<container::XIndexContainer> xSub;
        xElement->getPropertyValue(u"SubContainer") >>= xSub;
        if (xSub.is())
        {
            auto pSub = std::make_unique<PopupMenu>();
            // The submenu is filled while pSub still owns it; after the move below the pointer is
            // empty.
            fillMenu(*pSub, xSub, rNextId);
            rMenu.SetOwnedPopupMenu(nId, std::move(pSub));
        }
    }
}
} // namespace

namespace ActionTriggerHelper
{
orv::Reference<container::XIndexContainer>
CreateActionTriggerContainerFromMenu(const orv::Reference<lang::XMultiServiceFactory>&,
                                     const Menu& rMenu, bool bRestrictedToCommands)
{
    // The factory parameter is unnamed because the containers are made directly.
    return containerOf(rMenu, bRestrictedToCommands);
}

void CreateMenuFromActionTriggerContainer(
    Menu& rMenu, const orv::Reference<container::XIndexContainer>& xContainer)
{
    // Entries are added to whatever rMenu already holds; nothing is cleared first. Numbering
    // starts afresh with each call.
    sal_uInt16 nNextId = FIRST_NEW_ID;
    fillMenu(rMenu, xContainer, nNextId);
}
} // namespace ActionTriggerHelper

} // namespace framework
