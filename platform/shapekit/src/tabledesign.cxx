// The table designs of a drawing document: a family of designs, each naming its cell styles.
#include <shapekit/tabledesign.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <iterator>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;

namespace qdr::table
{
namespace
{

using StyleRef = orv::Reference<style::XStyle>;

// The vector's length fixes the sequence's length up front, so the copy overwrites strings that
// already exist. An empty vector gives an empty sequence.
orv::Sequence<rtl::OUString> toSequence(const std::vector<rtl::OUString>& rNames)
{
    orv::Sequence<rtl::OUString> aOut(sal_Int32(rNames.size()));
    std::copy(rNames.begin(), rNames.end(), aOut.getArray());
    return aOut;
}

/** One design: a style whose areas name cell styles. */
class TableDesign
    : public cppo::WeakImplHelper<style::XStyle, container::XNameReplace, lang::XComponent>
{
public:
    // The vector gets one empty reference per area here and is not resized afterwards. An index
    // that findArea() returns is therefore always a valid position in maCells.
    TableDesign() : maCells(std::size(TABLE_DESIGN_AREAS)) {}

    // This is the one way to change a design's name, as setName() ignores its argument. The family
    // calls it through name() when it stores a design.
    void SetDesignName(const rtl::OUString& rName)
    {
        osl::MutexGuard aGuard(maMutex);
        maName = rName;
    }

    // XNamed, XStyle: a design is the user's, used by nothing the family knows of
    rtl::OUString getName() override
    {
        osl::MutexGuard aGuard(maMutex);
        return maName;
    }
    // The family finds a design by asking for its name, so a rename from outside would change the
    // key without the family's check for duplicates. The call is accepted and has no effect.
    void setName(const rtl::OUString&) override {}
    bool isUserDefined() override { return true; }
    bool isInUse() override { return false; }
    rtl::OUString getParentStyle() override { return rtl::OUString(); }
    void setParentStyle(const rtl::OUString&) override {}

    // XNameAccess, XNameReplace over the seven areas
    orv::Type getElementType() override { return cppo::detail::typeOf<style::XStyle>(); }
    bool hasElements() override { return true; }
    orv::Any getByName(const rtl::OUString& rName) override
    {
        // An area without a cell style yields an Any that holds an empty reference. Only an
        // unknown area name throws, and the guard then frees the mutex on the way out.
        osl::MutexGuard aGuard(maMutex);
        return orv::makeAny(maCells[area(rName)]);
    }
    orv::Sequence<rtl::OUString> getElementNames() override
    {
        return toSequence(std::vector<rtl::OUString>(std::begin(TABLE_DESIGN_AREAS),
                                                     std::end(TABLE_DESIGN_AREAS)));
    }
    // This needs no lock because it looks only at the table of area names and reads no member.
    bool hasByName(const rtl::OUString& rName) override { return findArea(rName) >= 0; }
    void replaceByName(const rtl::OUString& rName, const orv::Any& rElement) override
    {
        // An Any without a value passes the check and leaves xCell empty, which clears the area. A
        // value that is no style is refused before the lock is taken, so the old cell style stays.
        StyleRef xCell;
        if (rElement.hasValue() && !(rElement >>= xCell))
            throw lang::IllegalArgumentException(u"a table design's area takes a style",
                                                 static_cast<style::XStyle*>(this), 2);
        osl::MutexGuard aGuard(maMutex);
        maCells[area(rName)] = xCell;
    }

    // XComponent: lets go of the cell styles
    void dispose() override
    {
        // The references are emptied but the entries stay in the vector. A design can still be
        // asked after this and answers with empty references for its areas.
        osl::MutexGuard aGuard(maMutex);
        for (StyleRef& rCell : maCells)
            rCell.clear();
    }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    // The result is the position in TABLE_DESIGN_AREAS, which is also the position in maCells, or
    // -1 for an unknown name. The comparison is exact, so case matters.
    static sal_Int32 findArea(const rtl::OUString& rName)
    {
        for (std::size_t i = 0; i < std::size(TABLE_DESIGN_AREAS); ++i)
            if (rName == TABLE_DESIGN_AREAS[i])
                return sal_Int32(i);
        return -1;
    }
    // This turns the -1 of findArea() into an exception, so callers can use the result as an index
    // without a test.
    sal_Int32 area(const rtl::OUString& rName)
    {
        const sal_Int32 n = findArea(rName);
        if (n < 0)
            throw container::NoSuchElementException(rName, static_cast<style::XStyle*>(this));
        return n;
    }

    // Guards maName and maCells. The family calls getName() and SetDesignName() with its own mutex
    // held, so the order is family first, then design. Code in a design must not call into the
    // family while holding this one.
    osl::Mutex maMutex;
    rtl::OUString maName;
    std::vector<StyleRef> maCells;
};

/** The family: designs by name in insertion order. */
class TableDesignFamily
    : public cppo::WeakImplHelper<container::XNameContainer, container::XIndexAccess,
                                  container::XNamed, lang::XSingleServiceFactory, lang::XComponent>
{
public:
    // XNamed
    rtl::OUString getName() override { return u"table"; }
    void setName(const rtl::OUString&) override {}

    // XElementAccess
    orv::Type getElementType() override { return cppo::detail::typeOf<style::XStyle>(); }
    bool hasElements() override
    {
        osl::MutexGuard aGuard(maMutex);
        // The flag is tested after the lock is taken, here and in the other methods. Tested
        // earlier, a dispose() on another thread could come between the test and the access.
        checkAlive();
        return !maDesigns.empty();
    }

    // XNameAccess, XNameReplace, XNameContainer
    orv::Any getByName(const rtl::OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        return orv::makeAny(maDesigns[existing(rName)]);
    }
    orv::Sequence<rtl::OUString> getElementNames() override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        std::vector<rtl::OUString> aNames;
        aNames.reserve(maDesigns.size());
        // Each getName() call takes that design's own mutex inside the family's. The names come
        // out in the same order as the indexes of getByIndex().
        for (const StyleRef& xDesign : maDesigns)
            aNames.push_back(xDesign->getName());
        return toSequence(aNames);
    }
    bool hasByName(const rtl::OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        return find(rName) >= 0;
    }
    void replaceByName(const rtl::OUString& rName, const orv::Any& rElement) override
    {
        // The element is checked before the lock and before the name is looked up, so a wrong
        // element is reported even when the name is unknown too.
        StyleRef xDesign = design(rElement);
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        // The lookup comes before the renaming. If rName is unknown, existing() throws and the
        // passed design keeps the name it had.
        const sal_Int32 n = existing(rName);
        name(xDesign, rName);
        // The new design takes over the position of the old one, so the indexes of the other
        // designs do not move.
        maDesigns[n] = xDesign;
    }
    void insertByName(const rtl::OUString& rName, const orv::Any& rElement) override
    {
        StyleRef xDesign = design(rElement);
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        if (rName.isEmpty())
            throw lang::IllegalArgumentException(u"a table design needs a name",
                                                 static_cast<container::XNameContainer*>(this), 1);
        // Both refusals, for an empty name and for a name in use, come before name() is called. A
        // rejected design is therefore neither renamed nor stored.
        if (find(rName) >= 0)
            throw container::ElementExistException(rName,
                                                   static_cast<container::XNameContainer*>(this));
        name(xDesign, rName);
        maDesigns.push_back(xDesign);
    }
    void removeByName(const rtl::OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        // If the name is unknown, existing() throws before anything is erased. Designs behind the
        // removed one move up: with three designs, removing index 1 makes the former index 2 the
        // new index 1.
        maDesigns.erase(maDesigns.begin() + existing(rName));
    }

    // XIndexAccess
    sal_Int32 getCount() override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        return sal_Int32(maDesigns.size());
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(maMutex);
        checkAlive();
        // With three designs the indexes 0 to 2 are valid, while -1 and 3 throw. In an empty
        // family every index throws.
        if (nIndex < 0 || nIndex >= sal_Int32(maDesigns.size()))
            throw lang::IndexOutOfBoundsException(rtl::OUString(),
                                                  static_cast<container::XNameContainer*>(this));
        return orv::makeAny(maDesigns[nIndex]);
    }

    // XSingleServiceFactory: a new design, not yet in the family
    orv::Reference<orv::XInterface> createInstance() override
    {
        // The cast picks one of the several paths from the class to XInterface, which would
        // otherwise be ambiguous. The design has no name until insertByName() or replaceByName()
        // gives it one.
        return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(new TableDesign));
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>&) override
    {
        // The arguments are ignored, so the result is the same empty design.
        return createInstance();
    }

    // XComponent: the designs let go of their cell styles and the family of the designs
    void dispose() override
    {
        // The designs are moved into a local vector so that their dispose() runs without the
        // family's mutex. Foreign code called there cannot block other users of the family or
        // deadlock with it.
        std::vector<StyleRef> aDesigns;
        {
            osl::MutexGuard aGuard(maMutex);
            // Flag and swap happen under one lock, so no insert can slip in between and leave a
            // design behind. A second dispose() finds an empty vector and does nothing more.
            mbDisposed = true;
            aDesigns.swap(maDesigns);
        }
        // The family accepts any XStyle, and not every style need be an XComponent. Those that are
        // not are simply released when aDesigns goes out of scope.
        for (const StyleRef& xDesign : aDesigns)
            if (orv::Reference<lang::XComponent> xComponent{xDesign, orv::QUERY}; xComponent.is())
                xComponent->dispose();
    }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    // Callers must hold maMutex, because mbDisposed is a plain bool that dispose() writes under
    // that mutex.
    void checkAlive()
    {
        if (mbDisposed)
            throw lang::DisposedException(rtl::OUString(),
                                          static_cast<container::XNameContainer*>(this));
    }
    // An Any of another type and an Any with an empty reference are both refused. That keeps
    // maDesigns free of empty references, which find() and getElementNames() rely on when they
    // call getName() unchecked.
    StyleRef design(const orv::Any& rElement)
    {
        StyleRef xDesign;
        if (!(rElement >>= xDesign) || !xDesign.is())
            throw lang::IllegalArgumentException(u"a table design family holds styles",
                                                 static_cast<container::XNameContainer*>(this), 2);
        return xDesign;
    }
    // Only designs of this implementation have SetDesignName(). For another kind of style the cast
    // gives null and the style keeps its own name.
    static void name(const StyleRef& xDesign, const rtl::OUString& rName)
    {
        if (auto* pOwn = dynamic_cast<TableDesign*>(xDesign.get()))
            pOwn->SetDesignName(rName);
    }
    // The caller must hold maMutex. The search is linear and asks each design for its name, as the
    // family stores no separate keys: with designs "a" and "b", "b" gives 1 and "c" gives -1.
    sal_Int32 find(const rtl::OUString& rName) const
    {
        for (std::size_t i = 0; i < maDesigns.size(); ++i)
            if (maDesigns[i]->getName() == rName)
                return sal_Int32(i);
        return -1;
    }
    // The index holds only as long as the caller keeps maMutex, since a removal shifts the designs
    // behind it.
    sal_Int32 existing(const rtl::OUString& rName)
    {
        const sal_Int32 n = find(rName);
        if (n < 0)
            throw container::NoSuchElementException(rName,
                                                    static_cast<container::XNameContainer*>(this));
        return n;
    }

    osl::Mutex maMutex;
    std::vector<StyleRef> maDesigns;
    // Set once by dispose() and never reset. getName() and createInstance() do not look at it and
    // go on working.
    bool mbDisposed = false;
};

} // namespace

orv::Reference<container::XNameAccess> CreateTableDesignFamily()
{
    // The returned reference is the first owner of the new family. The cast names the path to
    // XNameAccess; a caller reaches the other interfaces, such as the factory, by querying for
    // them.
    return orv::Reference<container::XNameAccess>(
        static_cast<container::XNameContainer*>(new TableDesignFamily));
}

} // namespace qdr::table
