// The document properties and their user-defined property set.
#include <appframe/docprops.hxx>

#include <com/tav/quor/beans/IllegalTypeException.hxx>
#include <com/tav/quor/beans/NotRemoveableException.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyExistException.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyAccess.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/silentproperties.hxx>

#include <ctime>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

/** Properties that are added and removed at run time. A property keeps the type of its
    default value; a value of another type is refused. */
// Nothing is told of changes: the properties have no bound or constrained ones.
class UserDefinedProperties
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<beans::XPropertyContainer, beans::XPropertySet,
                               beans::XPropertyAccess, beans::XPropertySetInfo>>
{
public:
    // XPropertyContainer
    void addProperty(const OUString& rName, sal_Int16 nAttributes,
                     const orv::Any& rDefault) override
    {
        if (rName.isEmpty())
            throw lang::IllegalArgumentException(u"A property needs a name", getSelf(), 1);
        // The default fixes the type for good, so a value without one would leave setPropertyValue
        // nothing to hold later values against.
        if (!rDefault.hasValue())
            throw beans::IllegalTypeException(
                u"The default value of \"" + rName + u"\" gives the property no type", getSelf());
        // Held over both the search and the insertion, so two threads cannot add the same name.
        osl::MutexGuard aGuard(maMutex);
        if (find(rName))
            throw beans::PropertyExistException(rName, getSelf());
        // The default simply becomes the first value; it is not kept apart, so a later
        // setPropertyValue overwrites it.
        maEntries.push_back({rName, nAttributes, rDefault});
    }
    void removeProperty(const OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        // Walks the list itself instead of calling find, because erase needs an iterator.
        for (auto it = maEntries.begin(); it != maEntries.end(); ++it)
            if (it->aName == rName)
            {
                // Whether a property can go was settled by the attributes given to addProperty;
                // without this bit it stays.
                if (!(it->nAttributes & beans::PropertyAttribute::REMOVEABLE))
                    throw beans::NotRemoveableException(rName, getSelf());
                // Erasing invalidates the iterator, so the loop must be left at once. The other
                // properties keep their order.
                maEntries.erase(it);
                return;
            }
        throw beans::UnknownPropertyException(rName, getSelf());
    }

    // XPropertySet
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        osl::MutexGuard aGuard(maMutex);
        Entry* p = find(rName);
        if (!p)
            throw beans::UnknownPropertyException(rName, getSelf());
        // The types must be identical, with no conversion between numbers: a property added with a
        // sal_Int32 refuses a sal_Int16, even where the value would fit.
        if (rValue.getValueType() != p->aValue.getValueType())
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" holds values of type " +
                                                     p->aValue.getValueTypeName(),
                                                 getSelf(), 2);
        p->aValue = rValue;
    }
    // Hands out a copy made under the lock, so later changes to the property do not reach the
    // caller's value.
    orv::Any getPropertyValue(const OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        if (const Entry* p = find(rName))
            return p->aValue;
        throw beans::UnknownPropertyException(rName, getSelf());
    }

    // XPropertyAccess
    orv::Sequence<beans::PropertyValue> getPropertyValues() override
    {
        osl::MutexGuard aGuard(maMutex);
        // The size is read under the same lock as the entries, so the sequence and the loop agree.
        // The properties come in the order they were added, with -1 as the handle because none are
        // assigned.
        orv::Sequence<beans::PropertyValue> aValues(sal_Int32(maEntries.size()));
        for (std::size_t i = 0; i < maEntries.size(); ++i)
            aValues[sal_Int32(i)] = beans::PropertyValue(
                maEntries[i].aName, -1, maEntries[i].aValue, beans::PropertyState_DIRECT_VALUE);
        return aValues;
    }
    // All or nothing: every name and type is checked before any value changes.
    void setPropertyValues(const orv::Sequence<beans::PropertyValue>& rValues) override
    {
        // Kept over both passes: if it were released between them, another thread could remove a
        // property that had just been checked.
        osl::MutexGuard aGuard(maMutex);
        for (const beans::PropertyValue& r : rValues)
        {
            // This pass only reads. If the first value fits and the second has the wrong type, the
            // exception leaves while the first property still has its old value.
            const Entry* p = find(r.Name);
            if (!p)
                throw beans::UnknownPropertyException(r.Name, getSelf());
            if (r.Value.getValueType() != p->aValue.getValueType())
                throw lang::IllegalArgumentException(u"\"" + r.Name + u"\" holds values of type " +
                                                         p->aValue.getValueTypeName(),
                                                     getSelf(), 1);
        }
        // find cannot return null here, since the first pass found every name under the same lock.
        // A name listed twice ends up with its last value.
        for (const beans::PropertyValue& r : rValues)
            find(r.Name)->aValue = r.Value;
    }

    // XPropertySetInfo
    orv::Sequence<beans::Property> getProperties() override
    {
        // The result is a snapshot; properties added or removed later do not show in it.
        osl::MutexGuard aGuard(maMutex);
        orv::Sequence<beans::Property> aProps(sal_Int32(maEntries.size()));
        for (std::size_t i = 0; i < maEntries.size(); ++i)
            aProps[sal_Int32(i)] = describe(maEntries[i]);
        return aProps;
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        if (const Entry* p = find(rName))
            return describe(*p);
        throw beans::UnknownPropertyException(rName, getSelf());
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(maMutex);
        return find(rName) != nullptr;
    }

private:
    // addProperty fills this by position in a braced list, so the order of the fields matters.
    struct Entry
    {
        OUString aName;
        sal_Int16 nAttributes;
        // Never without a value: addProperty refuses an empty default and both setters insist on
        // the same type. It thereby also records the property's type, which is stored nowhere
        // else.
        orv::Any aValue;
    };
    // Reads the type off the current value. Callers passing an element of maEntries must hold
    // maMutex.
    static beans::Property describe(const Entry& r)
    {
        return beans::Property(r.aName, -1, r.aValue.getValueType(), r.nAttributes);
    }
    // Call with maMutex held, and do not use the pointer after releasing it or after changing the
    // list, as adding or erasing may move the entries. Names are compared with case; they are
    // unique because addProperty refuses duplicates.
    Entry* find(const OUString& rName)
    {
        for (Entry& r : maEntries)
            if (r.aName == rName)
                return &r;
        return nullptr;
    }
    // The class inherits XInterface through several interfaces, so a direct conversion would be
    // ambiguous; going through XPropertySet picks one. The exceptions carry it as their source.
    orv::Reference<orv::XInterface> getSelf() { return static_cast<beans::XPropertySet*>(this); }

    // Guards maEntries. The public methods lock it, while find and describe rely on their caller.
    osl::Mutex maMutex;
    std::vector<Entry> maEntries;
};

// The current time in the machine's local time zone, to the second.
util::DateTime now()
{
    const std::time_t t = std::time(nullptr);
    std::tm aTm{};
    // The variant that fills a caller's buffer, since plain localtime shares one between threads.
    localtime_r(&t, &aTm);
    util::DateTime a;
    // The C library counts years from 1900 and months from 0: May 2024 arrives as 124 and 4 and
    // leaves as 2024 and 5. Days need no shift.
    a.Year = sal_Int16(aTm.tm_year + 1900);
    a.Month = sal_uInt16(aTm.tm_mon + 1);
    a.Day = sal_uInt16(aTm.tm_mday);
    a.Hours = sal_uInt16(aTm.tm_hour);
    a.Minutes = sal_uInt16(aTm.tm_min);
    a.Seconds = sal_uInt16(aTm.tm_sec);
    return a;
}
} // namespace

QfxDocumentProperties::QfxDocumentProperties() : mxUserDefined(new UserDefinedProperties) {}

QfxDocumentProperties::~QfxDocumentProperties() = default;

OUString QfxDocumentProperties::getImplementationName_Static()
{
    return u"com.tav.quor.comp.appframe.DocumentProperties";
}

orv::Sequence<OUString> QfxDocumentProperties::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.document.DocumentProperties")};
}

orv::Reference<orv::XInterface>
QfxDocumentProperties::create(const orv::Reference<orv::XComponentContext>&)
{
    // The cast settles which of the inherited XInterface bases the reference is made from. The
    // component context is not used.
    return static_cast<cppo::OWeakObject*>(new QfxDocumentProperties);
}

// clang-format off
OUString QfxDocumentProperties::getAuthor() { return get(maAuthor); }
// The text, date and keyword setters pass their value on unchecked; only the two editing counters
// below have a range.
void QfxDocumentProperties::setAuthor(const OUString& s) { set(maAuthor, s); }
OUString QfxDocumentProperties::getGenerator() { return get(maGenerator); }
void QfxDocumentProperties::setGenerator(const OUString& s) { set(maGenerator, s); }
util::DateTime QfxDocumentProperties::getCreationDate() { return get(maCreationDate); }
void QfxDocumentProperties::setCreationDate(const util::DateTime& r) { set(maCreationDate, r); }
OUString QfxDocumentProperties::getTitle() { return get(maTitle); }
void QfxDocumentProperties::setTitle(const OUString& s) { set(maTitle, s); }
OUString QfxDocumentProperties::getSubject() { return get(maSubject); }
void QfxDocumentProperties::setSubject(const OUString& s) { set(maSubject, s); }
OUString QfxDocumentProperties::getDescription() { return get(maDescription); }
void QfxDocumentProperties::setDescription(const OUString& s) { set(maDescription, s); }
orv::Sequence<OUString> QfxDocumentProperties::getKeywords() { return get(maKeywords); }
void QfxDocumentProperties::setKeywords(const orv::Sequence<OUString>& r) { set(maKeywords, r); }
OUString QfxDocumentProperties::getModifiedBy() { return get(maModifiedBy); }
void QfxDocumentProperties::setModifiedBy(const OUString& s) { set(maModifiedBy, s); }
util::DateTime QfxDocumentProperties::getModificationDate() { return get(maModificationDate); }
void QfxDocumentProperties::setModificationDate(const util::DateTime& r) { set(maModificationDate, r); }
OUString QfxDocumentProperties::getPrintedBy() { return get(maPrintedBy); }
void QfxDocumentProperties::setPrintedBy(const OUString& s) { set(maPrintedBy, s); }
util::DateTime QfxDocumentProperties::getPrintDate() { return get(maPrintDate); }
void QfxDocumentProperties::setPrintDate(const util::DateTime& r) { set(maPrintDate, r); }
OUString QfxDocumentProperties::getTemplateName() { return get(maTemplateName); }
void QfxDocumentProperties::setTemplateName(const OUString& s) { set(maTemplateName, s); }
OUString QfxDocumentProperties::getTemplateURL() { return get(maTemplateURL); }
void QfxDocumentProperties::setTemplateURL(const OUString& s) { set(maTemplateURL, s); }
util::DateTime QfxDocumentProperties::getTemplateDate() { return get(maTemplateDate); }
void QfxDocumentProperties::setTemplateDate(const util::DateTime& r) { set(maTemplateDate, r); }
// Only the getters of the counters stand here; their setters follow separately because they refuse
// negative values.
sal_Int16 QfxDocumentProperties::getEditingCycles() { return get(mnEditingCycles); }
sal_Int32 QfxDocumentProperties::getEditingDuration() { return get(mnEditingDuration); }
// clang-format on

void QfxDocumentProperties::setEditingCycles(sal_Int16 n)
{
    // Checked before anything is stored, so a refused value leaves the old count in place. Zero is
    // allowed.
    if (n < 0)
        throw lang::IllegalArgumentException(u"The editing cycles cannot be negative",
                                             static_cast<cppo::OWeakObject*>(this), 1);
    set(mnEditingCycles, n);
}

void QfxDocumentProperties::setEditingDuration(sal_Int32 n)
{
    // Like the cycles, zero passes and a negative duration throws without changing the stored one.
    if (n < 0)
        throw lang::IllegalArgumentException(u"The editing duration cannot be negative",
                                             static_cast<cppo::OWeakObject*>(this), 1);
    set(mnEditingDuration, n);
}

orv::Reference<beans::XPropertyContainer> QfxDocumentProperties::getUserDefinedProperties()
{
    // This is the live set, not a copy: what a caller adds or removes through it changes this
    // document's properties. It locks with its own mutex, not with the one resetUserData takes.
    return mxUserDefined;
}

// Makes the properties those of a document just created by rAuthor. Title, subject, description,
// keywords, generator, template data and the user-defined properties stay as they were.
void QfxDocumentProperties::resetUserData(const OUString& rAuthor)
{
    // One lock spans all assignments, so nobody who takes maMutex sees the new author next to the
    // old dates.
    osl::MutexGuard aGuard(maMutex);
    maAuthor = rAuthor;
    maCreationDate = now();
    maModifiedBy = OUString();
    // A default-constructed date replaces the old one, matching the emptied name beside it; the
    // same goes for printing.
    maModificationDate = util::DateTime();
    maPrintedBy = OUString();
    maPrintDate = util::DateTime();
    mnEditingDuration = 0;
    // The cycles restart at 1, unlike the duration, which goes back to 0.
    mnEditingCycles = 1;
}

OUString QfxDocumentProperties::getImplementationName()
{
    return getImplementationName_Static();
}

bool QfxDocumentProperties::supportsService(const OUString& rName)
{
    // Answers from getSupportedServiceNames, so a new service name needs adding only to the static
    // list.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QfxDocumentProperties::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}
