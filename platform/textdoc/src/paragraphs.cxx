// A text's paragraphs and their portions, as enumerations: what walks a text paragraph by
// paragraph finds its annotations in their places.
#include "textapi.hxx"

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <comphelper/propertysethelper.hxx>

#include <iterator>

namespace textdoc
{
namespace
{
// Takes no lock itself: the callers hold the document's mutex while the body is read.
OUString textBetween(const Place& r)
{
    const std::u16string a = r.pBody->text(r.nStart, r.nEnd);
    return OUString(a.data(), sal_Int32(a.size()));
}

// A run of text, or an annotation, of one paragraph.
class Portion : public cppo::SilentProperties<
                    cppo::WeakImplHelper<text::XTextRange, beans::XPropertySet, lang::XServiceInfo>>
{
public:
    // An empty xField makes this a run of text, a set one an annotation. The place covers the run,
    // or just the annotation's one mark.
    Portion(Place aPlace, orv::Reference<text::XTextField> xField)
        : m_aPlace(std::move(aPlace)), m_xField(std::move(xField))
    {
    }
    OUString getString() override
    {
        std::lock_guard aGuard(m_aPlace.pCore->mutex);
        return textBetween(m_aPlace);
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        static const comphelper::PropertyMapEntry aEntries[] = {
            {u"TextPortionType", 0, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
            {u"TextField", 0, orv::typeOf<orv::Reference<text::XTextField>>(),
             beans::PropertyAttribute::READONLY, 0},
        };
        static const orv::Reference<beans::XPropertySetInfo> xInfo(
            new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
        return xInfo;
    }
    // Both properties are read-only, so this throws for every name, the two known ones included.
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        throw beans::UnknownPropertyException(u"A portion's " + rName + u" cannot be set",
                                              static_cast<cppo::OWeakObject*>(this));
    }
    // Works without the mutex because it reads just m_xField, which is not changed after
    // construction.
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"TextPortionType")
            return orv::Any(OUString(m_xField.is() ? u"TextField" : u"Text"));
        // A run of text answers with a void value instead of an exception, so a caller can ask any
        // portion for its field.
        if (rName == u"TextField")
            return m_xField.is() ? orv::Any(m_xField) : orv::Any();
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Portion"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.text.TextPortion"};
    }

private:
    Place m_aPlace;
    orv::Reference<text::XTextField> m_xField;
};

// A paragraph that holds no table. Its place runs from the first character up to, but not
// including, the paragraph break. Text is read from the body at each call, while the portions are
// worked out when an enumeration is asked for.
class Paragraph : public cppo::WeakImplHelper<container::XEnumerationAccess, text::XTextRange,
                                              lang::XServiceInfo>
{
public:
    explicit Paragraph(Place aPlace) : m_aPlace(std::move(aPlace)) {}
    OUString getString() override
    {
        std::lock_guard aGuard(m_aPlace.pCore->mutex);
        return textBetween(m_aPlace);
    }
    // The runs between annotations, and each annotation, in text order.
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        // The whole list is built under this one lock, so the portions all describe the same state
        // of the text. Creating a Portion takes no lock; its getString does so later, when called.
        std::lock_guard aGuard(m_aPlace.pCore->mutex);
        const TextBody& rBody = *m_aPlace.pBody;
        std::vector<orv::Any> aPortions;
        auto run = [&](sal_Int32 nFrom, sal_Int32 nTo)
        {
            // Empty stretches are left out, so a mark at the paragraph's start or end, or two
            // marks side by side, adds no empty portion. For "ab", two marks and "c" from offset
            // 0, the runs are 0 to 2 and 4 to 5, with the annotations at 2 and 3 between them.
            if (nTo > nFrom)
                aPortions.emplace_back(orv::Reference<text::XTextRange>(new Portion(
                    Place{m_aPlace.pBody, m_aPlace.xText, m_aPlace.pCore, nFrom, nTo}, {})));
        };
        sal_Int32 nFrom = m_aPlace.nStart;
        for (sal_Int32 n = m_aPlace.nStart; n < m_aPlace.nEnd; ++n)
        {
            if (rBody.chars()[std::size_t(n)] != FIELD_MARK)
                continue;
            run(nFrom, n);
            nFrom = n + 1;
            // The mark character does not say which annotation it stands for, so the annotation is
            // found by its anchor's position. That ties the order of the portions to the text, not
            // to the order of the annotations list.
            for (const auto& p : rBody.annotations)
                if (p->anchor->pos == n)
                    aPortions.emplace_back(orv::Reference<text::XTextRange>(
                        new Portion(Place{m_aPlace.pBody, m_aPlace.xText, m_aPlace.pCore, n, n + 1},
                                    orv::Reference<text::XTextField>(
                                        m_aPlace.pCore->annotationObject(
                                            p, m_aPlace.pBody, m_aPlace.xText, m_aPlace.pCore),
                                        orv::QUERY))));
        }
        // The text behind the last mark, or the whole paragraph if it has none. An empty paragraph
        // adds nothing here and gives an empty enumeration.
        run(nFrom, m_aPlace.nEnd);
        return new AnyEnumeration(std::move(aPortions));
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<text::XTextRange>>(); }
    bool hasElements() override { return m_aPlace.nEnd > m_aPlace.nStart; }
    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Paragraph"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.text.Paragraph"};
    }

private:
    Place m_aPlace;
};
} // namespace

orv::Reference<container::XEnumeration> TextOwner::paragraphs()
{
    std::lock_guard aGuard(m_pCore->mutex);
    std::vector<orv::Any> aItems;
    const std::u16string& rChars = m_pBody->chars();
    sal_Int32 nStart = 0;
    // Counts paragraphs rather than stopping at the text's last character, so a paragraph starting
    // right at the end, behind a final break, can still be listed as an empty one.
    for (sal_Int32 nPara = 0; nPara < m_pBody->paragraphCount(); ++nPara)
    {
        sal_Int32 nEnd = nStart;
        // The length is tested first because the last paragraph has no break behind it to stop at.
        while (nEnd < m_pBody->length() && rChars[std::size_t(nEnd)] != PARAGRAPH_BREAK)
            ++nEnd;
        // A table stands in a paragraph as a single character, so the lookup is made just for
        // paragraphs one character long.
        const TableData* pTable = nEnd == nStart + 1 ? m_pBody->tableAt(nStart) : nullptr;
        std::shared_ptr<TableData> pShared;
        // tableAt yields a plain pointer, but tableObject is given shared ownership, so the owning
        // pointer is searched for in the body's list. Without a table, pShared stays empty and the
        // paragraph is listed as text.
        for (const auto& p : m_pBody->tables)
            if (p.get() == pTable)
                pShared = p;
        if (pShared)
            aItems.emplace_back(orv::Reference<text::XTextTable>(
                m_pCore->tableObject(pShared, m_pBody, self(), m_pCore), orv::QUERY));
        else
            aItems.emplace_back(orv::Reference<text::XTextRange>(
                new Paragraph(Place{m_pBody, self(), m_pCore, nStart, nEnd})));
        // Steps over the paragraph break: with "ab", a break and "c", the first paragraph is 0 to
        // 2 and the next starts at 3.
        nStart = nEnd + 1;
    }
    return new AnyEnumeration(std::move(aItems));
}
} // namespace textdoc
