// The text document's component API over the text model: texts (the body and table cells),
// cursors with character and paragraph properties, annotations, bookmarks and tables as text
// contents, and their containers. Every object of a document shares its mutex.
#include "textobjects.hxx"

#include "textapi.hxx"

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/style/LineSpacing.hxx>
#include <comphelper/propertysethelper.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace textdoc
{

namespace
{
constexpr char16_t ANNOTATION_SERVICE[] = u"com.tav.quor.text.TextField.Annotation";
constexpr char16_t BOOKMARK_SERVICE[] = u"com.tav.quor.text.Bookmark";
constexpr char16_t TABLE_SERVICE[] = u"com.tav.quor.text.TextTable";

// An empty result means the value does not convert to a double. The property setters turn that
// into a refusal, so a wrong type never passes as a silent 0.
std::optional<double> number(const orv::Any& rValue)
{
    double f = 0;
    if (rValue >>= f)
        return f;
    return std::nullopt;
}

// Always throws, so a caller needs no return or else branch after it. The position is that of the
// offending argument, counted from 0: a bad value in setPropertyValue(name, value) is reported as
// 1.
[[noreturn]] void illegal(const OUString& rWhy, sal_Int16 nPos = 0)
{
    throw lang::IllegalArgumentException(rWhy, {}, nPos);
}

// The sequence is sized from the list first and then filled in order, so the names come out as
// they were written.
orv::Sequence<OUString> names(std::initializer_list<const char16_t*> a)
{
    orv::Sequence<OUString> aNames(sal_Int32(a.size()));
    sal_Int32 n = 0;
    for (const char16_t* p : a)
        aNames[n++] = p;
    return aNames;
}
// The properties scripts find by name (the invocation asks the set's information).
orv::Reference<beans::XPropertySetInfo> cursorPropertyInfo()
{
    // This table only announces the properties; reading and writing compare names on their own. A
    // new character property also needs its branch in getPropertyValue and setCharProperty and its
    // name in isCharProperty. A new paragraph property needs getPropertyValue, setParaProperty and
    // the name check in setPropertyValue.
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"CharWeight", 0, orv::typeOf<float>(), 0, 0},
        {u"CharWeightAsian", 0, orv::typeOf<float>(), 0, 0},
        {u"CharPosture", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"CharPostureAsian", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"CharUnderline", 0, orv::typeOf<sal_Int16>(), 0, 0},
        {u"CharFontName", 0, orv::typeOf<OUString>(), 0, 0},
        {u"CharFontNameAsian", 0, orv::typeOf<OUString>(), 0, 0},
        {u"CharHeight", 0, orv::typeOf<float>(), 0, 0},
        {u"CharHeightAsian", 0, orv::typeOf<float>(), 0, 0},
        {u"CharColor", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"CharHidden", 0, orv::typeOf<bool>(), 0, 0},
        {u"ParaAdjust", 0, orv::typeOf<sal_Int16>(), 0, 0},
        {u"ParaFirstLineIndent", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"ParaLineSpacing", 0, orv::typeOf<style::LineSpacing>(), 0, 0},
        {u"PageNumberOffset", 0, orv::typeOf<sal_Int16>(), beans::PropertyAttribute::MAYBEVOID, 0},
        {u"PageStyleName", 0, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
    };
    // Built at the first call and then shared by the cursors of all documents, so nothing that
    // belongs to one document may go in here.
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}

orv::Reference<beans::XPropertySetInfo> annotationPropertyInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"Content", 0, orv::typeOf<OUString>(), 0, 0},
        {u"Author", 0, orv::typeOf<OUString>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}
} // namespace

// ---- places in texts --------------------------------------------------------------------------

std::optional<Place> placeOf(const orv::Reference<orv::XInterface>& xRange)
{
    // A cursor gives its own stretch. A text given as a range stands for all of itself, from 0 to
    // its length. An empty reference fails both casts and ends as no place at all.
    if (auto* pCursor = dynamic_cast<CursorPlace*>(xRange.get()))
        return pCursor->place();
    if (auto* pText = dynamic_cast<TextOwner*>(xRange.get()))
        return Place{pText->body(), pText->self(), pText->core(), 0, pText->body()->length()};
    return std::nullopt;
}

// The gate for ranges that come from callers: it refuses an empty reference, a foreign object and
// a range of another document alike. It does not tell which text of the document the range is in,
// so methods bound to one text compare pBody themselves afterwards.
Place requirePlace(const orv::Reference<orv::XInterface>& xRange, const DocumentCore& rCore,
                   sal_Int16 nArgument)
{
    auto aPlace = placeOf(xRange);
    if (!aPlace || !rCore.holds(*aPlace->pBody))
        illegal(u"The range is no range of this document's texts", nArgument);
    return *aPlace;
}

// An empty result means edits are made outright. Otherwise the author and time are taken anew at
// each call, so a method asks once and passes the same record to its erase and its insert. Without
// an author callback the author is empty.
std::optional<ChangeInfo> DocumentCore::recording() const
{
    if (!pData->recordChanges)
        return std::nullopt;
    return ChangeInfo{profileAuthor ? profileAuthor() : std::u16string(), currentUtcTime()};
}

std::u16string currentUtcTime()
{
    std::time_t nNow = std::time(nullptr);
    std::tm aTime{};
    // gmtime_r fills the caller's own buffer, where gmtime would share a static one between
    // threads.
    gmtime_r(&nNow, &aTime);
    char aDate[32];
    // The result has 19 characters and carries no zone mark, so readers have to know that it is
    // UTC. With its terminator it fits well into the 32 bytes.
    std::strftime(aDate, sizeof aDate, "%Y-%m-%dT%H:%M:%S", &aTime);
    return std::u16string(aDate, aDate + std::strlen(aDate));
}

bool DocumentCore::holds(const TextBody& rBody) const
{
    // Bodies are compared by address, not by content. The document's own body is tested first,
    // then the texts inside it.
    return &rBody == pData->body.get() || pData->body->contains(rBody);
}

// The range handed out is a full cursor with marks in the text, so it moves along with later edits
// instead of keeping fixed numbers.
orv::Reference<text::XTextRange> makeRange(const Place& r)
{
    return new Cursor(r.xText, r.pBody, r.pCore, r.nStart, r.nEnd);
}

// ---- texts ------------------------------------------------------------------------------------

orv::Reference<text::XTextCursor> TextOwner::createCursor(sal_Int32 nStart, sal_Int32 nEnd)
{
    // Takes no lock itself, though the new cursor sets marks in the body; cursorByRange calls it
    // with the document's mutex held.
    return new Cursor(self(), m_pBody, m_pCore, nStart, nEnd);
}

orv::Reference<text::XTextCursor>
TextOwner::cursorByRange(const orv::Reference<text::XTextRange>& xRange)
{
    // The mutex must be one that a thread can lock again while holding it: requirePlace asks a
    // cursor for its place, and place() locks the same mutex. The other methods that call
    // requirePlace under the lock rely on this too.
    std::lock_guard aGuard(m_pCore->mutex);
    const Place aPlace = requirePlace(xRange, *m_pCore, 0);
    if (aPlace.pBody != m_pBody)
        illegal(u"The range lies in another text");
    return createCursor(aPlace.nStart, aPlace.nEnd);
}

// Absorbing replaces the range; otherwise the text goes in at the range's end and the range's own
// text stays. For a range 3 to 7 and 5 characters put in without absorbing, the text goes in at 7
// and a cursor given as the range ends collapsed at 12. A whole text given as the range therefore
// gets the new text appended.
void TextOwner::insertAt(const orv::Reference<text::XTextRange>& xRange, const OUString& rText,
                         bool bAbsorb)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const Place aPlace = requirePlace(xRange, *m_pCore, 0);
    if (aPlace.pBody != m_pBody)
        illegal(u"The range lies in another text");
    const std::optional<ChangeInfo> aRecord = m_pCore->recording();
    // Points into aRecord, which therefore has to live until both the erase and the insert are
    // done. Null stands for an edit that is not recorded.
    const ChangeInfo* pRecord = aRecord ? &*aRecord : nullptr;
    // The place to insert at comes from eraseRecorded and not from nStart, because text whose
    // deletion is only recorded is still there and the new text belongs behind it.
    const sal_Int32 nAt =
        bAbsorb ? m_pBody->eraseRecorded(aPlace.nStart, aPlace.nEnd, pRecord) : aPlace.nEnd;
    const sal_Int32 nPut = m_pBody->insert(nAt, str(rText), m_pBody->formatForInsert(nAt), pRecord);
    m_pCore->changed();
    // A cursor that did not absorb stands behind what it inserted; one that did covers it.
    if (auto* pCursor = dynamic_cast<CursorPlace*>(xRange.get()))
        pCursor->setPlace(bAbsorb ? nAt : nAt + nPut, nAt + nPut);
}

void TextOwner::setAll(const OUString& rText)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const std::optional<ChangeInfo> aRecord = m_pCore->recording();
    const ChangeInfo* pRecord = aRecord ? &*aRecord : nullptr;
    // While changes are recorded the old text stays as deleted text and nAt lies behind it, so the
    // insert must not assume position 0. The new text takes the default character format, not that
    // of the text it replaces.
    const sal_Int32 nAt = m_pBody->eraseRecorded(0, m_pBody->length(), pRecord);
    m_pBody->insert(nAt, str(rText), CharFormat(), pRecord);
    m_pCore->changed();
}

OUString TextOwner::allText()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pBody->text(0, m_pBody->length()));
}

// The sign runs against the usual comparison: 1 means the first range comes earlier, -1 that it
// comes later. Starts at 2 and 9 give 1, 9 and 2 give -1, equal places 0. Both ranges must lie in
// this very text; one in a cell cannot be compared with one in the body.
sal_Int16 TextOwner::compare(const orv::Reference<text::XTextRange>& x1,
                             const orv::Reference<text::XTextRange>& x2, bool bStarts)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const Place a = requirePlace(x1, *m_pCore, 0);
    const Place b = requirePlace(x2, *m_pCore, 1);
    if (a.pBody != m_pBody || b.pBody != m_pBody)
        illegal(u"The ranges do not both lie in this text");
    const sal_Int32 n1 = bStarts ? a.nStart : a.nEnd;
    const sal_Int32 n2 = bStarts ? b.nStart : b.nEnd;
    return n1 < n2 ? 1 : n1 == n2 ? 0 : -1;
}

// Works in two steps: with absorbing, the range's text is erased first, then the content attaches
// itself to the range. Contents that cover a range, as coversRange tells, keep the text, since it
// is what they are to span.
void TextOwner::insertContent(const orv::Reference<text::XTextRange>& xRange,
                              const orv::Reference<text::XTextContent>& xContent, bool bAbsorb)
{
    auto* pContent = dynamic_cast<ContentBase*>(xContent.get());
    if (!pContent)
        illegal(u"The content is none this document makes", 1);
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const Place aPlace = requirePlace(xRange, *m_pCore, 0);
        if (aPlace.pBody != m_pBody)
            illegal(u"The range lies in another text");
        if (bAbsorb && !pContent->coversRange())
        {
            const std::optional<ChangeInfo> aRecord = m_pCore->recording();
            m_pBody->eraseRecorded(aPlace.nStart, aPlace.nEnd, aRecord ? &*aRecord : nullptr);
        }
    }
    // The content works out the range's place anew here, after the erase, so it must get the range
    // itself and not the positions read above, which may no longer fit the text.
    pContent->attach(xRange);
}

void TextOwner::removeContent(const orv::Reference<text::XTextContent>& xContent)
{
    auto* pContent = dynamic_cast<ContentBase*>(xContent.get());
    if (!pContent || !pContent->isIn(*m_pBody))
        throw container::NoSuchElementException(u"The content is not in this text", {});
    // Removing is left to the content's own dispose, which takes it out of the text and then tells
    // its listeners. An empty reference or a content of another text has been refused before this.
    xContent->dispose();
}

// ---- cursors ----------------------------------------------------------------------------------

template <class Ifc, class... X>
CursorImpl<Ifc, X...>::CursorImpl(const orv::Reference<text::XText>& xText,
                                  const std::shared_ptr<TextBody>& pBody,
                                  const std::shared_ptr<DocumentCore>& pCore, sal_Int32 nStart,
                                  sal_Int32 nEnd)
    : m_xText(xText), m_pBody(pBody), m_pCore(pCore)
{
    makeMarks(nStart, nEnd);
}

// The anchor may lie behind the point; the marks keep that direction. Each call makes both marks,
// because follows holds a bare pointer to the partner: replacing just one would leave the other
// pointing at a mark that is gone. Which mark follows which is settled at compile time by the
// interface the cursor is built for.
template <class Ifc, class... X>
void CursorImpl<Ifc, X...>::makeMarks(sal_Int32 nAnchor, sal_Int32 nPoint)
{
    m_pAnchor = m_pBody->mark(nAnchor, false);
    m_pPoint = m_pBody->mark(nPoint, true);
    // Collapsed, a cursor marks a place that text put in there by others goes behind; the view's
    // cursor is the caret, which stands behind it as behind typed text.
    if constexpr (std::is_same_v<Ifc, text::XTextViewCursor>)
        m_pAnchor->follows = m_pPoint.get();
    else
        m_pPoint->follows = m_pAnchor.get();
}

// Gives the stretch in text order and drops the direction: anchor 9 and point 4 come out as 4 to
// 9. Code that needs to know which end moves has to use anchorAndPoint.
template <class Ifc, class... X> Place CursorImpl<Ifc, X...>::place() const
{
    std::lock_guard aGuard(m_pCore->mutex);
    return Place{m_pBody, m_xText, m_pCore, std::min(m_pAnchor->pos, m_pPoint->pos),
                 std::max(m_pAnchor->pos, m_pPoint->pos)};
}

template <class Ifc, class... X>
std::pair<sal_Int32, sal_Int32> CursorImpl<Ifc, X...>::anchorAndPoint() const
{
    std::lock_guard aGuard(m_pCore->mutex);
    return {m_pAnchor->pos, m_pPoint->pos};
}

// Takes no lock, so callers hold the document's mutex. Positions outside the text are pulled to
// its nearest end, which keeps both marks between 0 and the length whatever is passed in.
template <class Ifc, class... X>
void CursorImpl<Ifc, X...>::setPlace(sal_Int32 nAnchor, sal_Int32 nPoint)
{
    m_pAnchor->pos = std::clamp(nAnchor, sal_Int32(0), m_pBody->length());
    m_pPoint->pos = std::clamp(nPoint, sal_Int32(0), m_pBody->length());
}

template <class Ifc, class... X> OUString CursorImpl<Ifc, X...>::getString()
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pBody->text(a.nStart, a.nEnd));
}

// Replaces the cursor's text and leaves the cursor spanning the new text, with the anchor at its
// start and the point at its end, whichever way it ran before. An empty string thus deletes and
// collapses the cursor.
template <class Ifc, class... X> void CursorImpl<Ifc, X...>::setString(const OUString& rText)
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    // Looked up before the erase, while the text to be replaced is still there to take a format
    // from. After the erase the lookup would run on a text without it.
    const CharFormat aFormat = m_pBody->formatForInsert(a.nStart);
    const std::optional<ChangeInfo> aRecord = m_pCore->recording();
    const ChangeInfo* pRecord = aRecord ? &*aRecord : nullptr;
    // Recorded, deleted text stays: the new text goes behind it.
    const sal_Int32 nAt = m_pBody->eraseRecorded(a.nStart, a.nEnd, pRecord);
    const sal_Int32 nPut = m_pBody->insert(nAt, str(rText), aFormat, pRecord);
    // The cursor covers the new text.
    setPlace(nAt, nAt + nPut);
    m_pCore->changed();
}

template <class Ifc, class... X> orv::Reference<text::XText> CursorImpl<Ifc, X...>::getText()
{
    return m_xText;
}

// The cursor returned is a new one, independent of this: moving it leaves this cursor where it is.
template <class Ifc, class... X> orv::Reference<text::XTextRange> CursorImpl<Ifc, X...>::getStart()
{
    const Place a = place();
    return new Cursor(m_xText, m_pBody, m_pCore, a.nStart, a.nStart);
}

template <class Ifc, class... X> orv::Reference<text::XTextRange> CursorImpl<Ifc, X...>::getEnd()
{
    const Place a = place();
    return new Cursor(m_xText, m_pBody, m_pCore, a.nEnd, a.nEnd);
}

template <class Ifc, class... X> void CursorImpl<Ifc, X...>::collapseToStart()
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    setPlace(a.nStart, a.nStart);
}

template <class Ifc, class... X> void CursorImpl<Ifc, X...>::collapseToEnd()
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    setPlace(a.nEnd, a.nEnd);
}

template <class Ifc, class... X> bool CursorImpl<Ifc, X...>::isCollapsed()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return m_pAnchor->pos == m_pPoint->pos;
}

// The one path of the step and jump methods. A target outside the text still moves the cursor, to
// the nearest end, and the result is false to say so: in a text of 10, going right by 5 from 8
// asks for 13, lands on 10 and gives false. Expanding keeps the anchor and moves only the point.
template <class Ifc, class... X> bool CursorImpl<Ifc, X...>::move(sal_Int32 nTo, bool bExpand)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const bool bInside = nTo >= 0 && nTo <= m_pBody->length();
    nTo = std::clamp(nTo, sal_Int32(0), m_pBody->length());
    setPlace(bExpand ? m_pAnchor->pos : nTo, nTo);
    return bInside;
}

// Counts from the point, not from the start of the selection. With anchor 2 and point 6, going
// left by 1 without expanding collapses the cursor at 5.
template <class Ifc, class... X> bool CursorImpl<Ifc, X...>::goLeft(sal_Int16 nCount, bool bExpand)
{
    return move(m_pPoint->pos - nCount, bExpand);
}

template <class Ifc, class... X> bool CursorImpl<Ifc, X...>::goRight(sal_Int16 nCount, bool bExpand)
{
    return move(m_pPoint->pos + nCount, bExpand);
}

template <class Ifc, class... X> void CursorImpl<Ifc, X...>::gotoStart(bool bExpand)
{
    move(0, bExpand);
}

template <class Ifc, class... X> void CursorImpl<Ifc, X...>::gotoEnd(bool bExpand)
{
    move(m_pBody->length(), bExpand);
}

// The range must lie in the same text; a cursor cannot pass from the body into a cell this way.
template <class Ifc, class... X>
void CursorImpl<Ifc, X...>::gotoRange(const orv::Reference<text::XTextRange>& xRange, bool bExpand)
{
    const Place a = requirePlace(xRange, *m_pCore, 0);
    if (a.pBody != m_pBody)
        illegal(u"The range lies in another text");
    std::lock_guard aGuard(m_pCore->mutex);
    if (bExpand)
    {
        // The anchor stays; the cursor reaches to the far side of the range.
        setPlace(m_pAnchor->pos, a.nStart >= m_pAnchor->pos ? a.nEnd : a.nStart);
        return;
    }
    // A cursor's range is taken as it runs, its point where the cursor moves from.
    if (auto* pCursor = dynamic_cast<CursorPlace*>(xRange.get()))
    {
        // Both ends are read before either is set, so a cursor sent to its own range stays as it
        // is.
        const auto [nAnchor, nPoint] = pCursor->anchorAndPoint();
        setPlace(nAnchor, nPoint);
        return;
    }
    // Reached by ranges that are no cursors, which here means a whole text: the cursor then
    // selects all of it.
    setPlace(a.nStart, a.nEnd);
}

template <class Ifc, class... X>
orv::Reference<beans::XPropertySetInfo> CursorImpl<Ifc, X...>::getPropertySetInfo()
{
    return cursorPropertyInfo();
}

template <class Ifc, class... X>
orv::Any CursorImpl<Ifc, X...>::getPropertyValue(const OUString& rName)
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    // A selection answers with the format of its first character, even if later ones differ. A
    // collapsed cursor has no character of its own and answers with the format that text put in
    // there would take.
    const CharFormat f =
        a.nStart < a.nEnd ? m_pBody->formatAt(a.nStart) : m_pBody->formatForInsert(a.nStart);
    // Paragraph properties come from the paragraph in which the range starts, even when it runs on
    // into others.
    const ParaFormat& p = m_pBody->paragraph(m_pBody->paragraphOf(a.nStart));
    if (rName == u"PageStyleName") // every page has the one page style
        return orv::Any(OUString(u"Standard"));
    if (rName == u"CharWeight")
        return orv::Any(f.weight);
    if (rName == u"CharWeightAsian")
        return orv::Any(f.weightAsian);
    if (rName == u"CharPosture")
        return orv::Any(sal_Int32(f.posture));
    if (rName == u"CharPostureAsian")
        return orv::Any(sal_Int32(f.postureAsian));
    if (rName == u"CharUnderline")
        return orv::Any(f.underline);
    if (rName == u"CharFontName")
        return orv::Any(ou(f.fontName));
    if (rName == u"CharFontNameAsian")
        return orv::Any(ou(f.fontNameAsian));
    if (rName == u"CharHeight")
        return orv::Any(f.height);
    if (rName == u"CharHeightAsian")
        return orv::Any(f.heightAsian);
    if (rName == u"CharColor")
        return orv::Any(f.color);
    if (rName == u"CharHidden")
        return orv::Any(f.hidden);
    if (rName == u"ParaAdjust")
        return orv::Any(p.adjust);
    if (rName == u"ParaFirstLineIndent")
        return orv::Any(p.firstLineIndent);
    if (rName == u"ParaLineSpacing")
        return orv::Any(style::LineSpacing(p.lineSpacingMode, p.lineSpacingHeight));
    // A stored 0 means that the page numbering goes on, and is handed out as a void value. Setting
    // a void value stores that 0 again, so the property can be read and written back unchanged.
    if (rName == u"PageNumberOffset")
        return p.pageNumber > 0 ? orv::Any(p.pageNumber) : orv::Any();
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

namespace
{
// Sets a character property on a format; false for a value of the wrong type.
bool setCharProperty(CharFormat& f, const OUString& rName, const orv::Any& rValue)
{
    // The font names are the string properties and are settled first, since the conversion to a
    // number further down would refuse them.
    if (rName == u"CharFontName" || rName == u"CharFontNameAsian")
    {
        OUString s;
        if (!(rValue >>= s))
            return false;
        (rName == u"CharFontName" ? f.fontName : f.fontNameAsian) = str(s);
        return true;
    }
    // A boolean is tried first for this name; when the value is none, control goes on to the
    // number below and its test against 0.
    if (bool b = false; rName == u"CharHidden" && (rValue >>= b))
    {
        f.hidden = b;
        return true;
    }
    // From here on a numeric value gives true even for a name that matches no branch, so callers
    // ask isCharProperty first.
    const std::optional<double> v = number(rValue);
    if (!v)
        return false;
    if (rName == u"CharWeight")
        f.weight = float(*v);
    else if (rName == u"CharWeightAsian")
        f.weightAsian = float(*v);
    else if (rName == u"CharPosture")
        f.posture = sal_Int16(*v);
    else if (rName == u"CharPostureAsian")
        f.postureAsian = sal_Int16(*v);
    else if (rName == u"CharUnderline")
        f.underline = sal_Int16(*v);
    else if (rName == u"CharHeight")
        f.height = float(*v);
    else if (rName == u"CharHeightAsian")
        f.heightAsian = float(*v);
    else if (rName == u"CharColor")
        f.color = sal_Int32(*v);
    else if (rName == u"CharHidden") // a number not 0 hides
        f.hidden = *v != 0;
    return true;
}

// Decides which way setPropertyValue goes. A character property left out of this list is thrown
// back as unknown, even if setCharProperty could set it.
bool isCharProperty(const OUString& r)
{
    for (const char16_t* p :
         {u"CharWeight", u"CharWeightAsian", u"CharPosture", u"CharPostureAsian", u"CharUnderline",
          u"CharFontName", u"CharFontNameAsian", u"CharHeight", u"CharHeightAsian", u"CharColor",
          u"CharHidden"})
        if (r == p)
            return true;
    return false;
}

bool setParaProperty(ParaFormat& p, const OUString& rName, const orv::Any& rValue)
{
    if (rName == u"ParaLineSpacing")
    {
        style::LineSpacing a;
        if (!(rValue >>= a))
            return false;
        p.lineSpacingMode = a.Mode;
        p.lineSpacingHeight = a.Height;
        return true;
    }
    // Must come before the conversion to a number, which would refuse a void value.
    if (rName == u"PageNumberOffset" && !rValue.hasValue())
    {
        p.pageNumber = 0; // void: the numbering goes on
        return true;
    }
    const std::optional<double> v = number(rValue);
    if (!v)
        return false;
    if (rName == u"PageNumberOffset")
    {
        // Checked on the double, before the cast to 16 bits, so a number too large is refused and
        // not wrapped. The fraction is cut off afterwards: 1.9 is stored as 1, while 0.5 is
        // refused.
        if (*v < 1 || *v > SAL_MAX_INT16)
            return false;
        p.pageNumber = sal_Int16(*v);
    }
    else if (rName == u"ParaAdjust")
    {
        // Accepts 0 to 4 and tests the value before its fraction is cut: 2.7 is stored as 2, but
        // 4.5 is refused.
        if (*v < 0 || *v > 4)
            return false;
        p.adjust = sal_Int16(*v);
    }
    else
        p.firstLineIndent = sal_Int32(*v);
    return true;
}
} // namespace

// Every value is first tried on a throwaway format. A wrong one thus throws before anything is
// recorded or changed, also when the range is collapsed and no character would have been touched.
template <class Ifc, class... X>
void CursorImpl<Ifc, X...>::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    const Place a = place();
    std::lock_guard aGuard(m_pCore->mutex);
    if (isCharProperty(rName))
    {
        CharFormat aProbe;
        if (!setCharProperty(aProbe, rName, rValue))
            illegal(u"Wrong type of value for " + rName, 1);
        // A collapsed range has no characters to format.
        const std::optional<ChangeInfo> aRecord = m_pCore->recording();
        // Has to run before formatRange, as the formats the characters had until now are
        // overwritten by it.
        m_pBody->recordFormat(a.nStart, a.nEnd, aRecord ? &*aRecord : nullptr);
        // The result can be ignored: it depends on the name and the value alone, and the probe has
        // passed with the same two.
        m_pBody->formatRange(a.nStart, a.nEnd,
                             [&](CharFormat& f) { setCharProperty(f, rName, rValue); });
        m_pCore->changed();
        return;
    }
    // PageStyleName can be read but is not in this list, so setting it ends as an unknown
    // property.
    if (rName != u"ParaAdjust" && rName != u"ParaFirstLineIndent" && rName != u"ParaLineSpacing" &&
        rName != u"PageNumberOffset")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    // One paragraph after another is changed in the loop below, so a value refused halfway would
    // leave the range half set; the probe rules that out.
    ParaFormat aProbe;
    if (!setParaProperty(aProbe, rName, rValue))
        illegal(u"Wrong value for " + rName, 1);
    // Both end paragraphs are included. A range from paragraph 2 into paragraph 4 sets 2, 3 and 4,
    // and a collapsed cursor sets the one it stands in.
    for (sal_Int32 n = m_pBody->paragraphOf(a.nStart); n <= m_pBody->paragraphOf(a.nEnd); ++n)
        setParaProperty(m_pBody->paragraph(n), rName, rValue);
    m_pCore->changed();
}

template <class Ifc, class... X>
orv::Sequence<OUString> CursorImpl<Ifc, X...>::getSupportedServiceNames()
{
    return names({u"com.tav.quor.text.TextCursor", u"com.tav.quor.style.CharacterProperties",
                  u"com.tav.quor.style.ParagraphProperties"});
}

// The members are defined in this source file and not in a header, so these two instantiations are
// the ones other sources can link against. A cursor with another set of interfaces needs its own
// line here.
template class CursorImpl<text::XTextCursor>;
template class CursorImpl<text::XTextViewCursor, view::XViewCursor, text::XPageCursor,
                          text::XLineCursor>;

// ---- text contents ----------------------------------------------------------------------------

void ContentBase::checkNotInserted() const
{
    // Having a body is the sign of being in a text. Objects made for data already in the document
    // get theirs in the constructor, so they are refused here as well.
    if (m_pBody)
        illegal(u"The content is in a text already");
}

// Called by the dispose methods after they have let go of the mutex, so listeners do not run under
// it.
void ContentBase::disposing()
{
    // Holds a reference to the object itself, which keeps it alive while listeners drop theirs.
    orv::Reference<orv::XInterface> xSelf(static_cast<cppo::OWeakObject*>(m_pSelf));
    lang::EventObject aEvent(xSelf);
    // The list is taken out of the member first. A listener may then add or remove listeners
    // without upsetting the loop, and a second dispose finds nobody left to tell.
    auto aListeners = std::move(m_aListeners);
    for (const auto& x : aListeners)
        x->disposing(aEvent);
}

void ContentBase::addListener(const orv::Reference<lang::XEventListener>& x)
{
    // Empty references are left out, as disposing calls each entry unchecked. A listener added
    // twice is told twice, and removeListener takes out all its entries at once.
    if (x.is())
        m_aListeners.push_back(x);
}

void ContentBase::removeListener(const orv::Reference<lang::XEventListener>& x)
{
    std::erase(m_aListeners, x);
}

Annotation::Annotation(const std::shared_ptr<DocumentCore>& pCore,
                       const std::shared_ptr<AnnotationData>& pData,
                       const std::shared_ptr<TextBody>& pBody,
                       const orv::Reference<text::XText>& xText)
    : ContentBase(pCore, this), m_pData(pData)
{
    m_pBody = pBody;
    m_xText = xText;
}

// The annotation's character goes at the range's start; a collapsed cursor it was put in with
// stands behind it, so that the next content put in with it follows.
void Annotation::attach(const orv::Reference<text::XTextRange>& xRange)
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkNotInserted();
    const Place a = requirePlace(xRange, *m_pCore, 0);
    a.pBody->insertAnnotation(a.nStart, m_pData);
    if (auto* pCursor = dynamic_cast<CursorPlace*>(xRange.get()); pCursor && a.nStart == a.nEnd)
        pCursor->setPlace(a.nStart + 1, a.nStart + 1);
    m_pBody = a.pBody;
    m_xText = a.xText;
    // From now on annotationObject finds this very object for the data, instead of making a second
    // one for the same annotation.
    m_pCore->remember(m_pData.get(), static_cast<text::XTextField*>(this));
    m_pCore->changed();
}

orv::Reference<text::XTextRange> Annotation::getAnchor()
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (!inText())
        return {};
    // Over its character, moving from its start: a cursor taken there and moved on by one
    // stands behind it.
    const sal_Int32 nAt = m_pData->anchor->pos;
    // The anchor is given behind the point on purpose. For a character at 4 the anchor is 5 and
    // the point 4; going right by one without expanding starts from the point and collapses the
    // cursor at 5.
    return new Cursor(m_xText, m_pBody, m_pCore, nAt + 1, nAt);
}

// Having a body is not enough: the annotation's character can be erased by an ordinary edit, which
// takes the data off the body's list while this object still holds the body. The list is what
// counts.
bool Annotation::inText() const
{
    return m_pBody && std::find(m_pBody->annotations.begin(), m_pBody->annotations.end(),
                                m_pData) != m_pBody->annotations.end();
}

void Annotation::dispose()
{
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (inText())
        {
            // Its character goes, and the annotation with it.
            m_pBody->erase(m_pData->anchor->pos, m_pData->anchor->pos + 1);
            m_pCore->changed();
        }
        m_pBody.reset();
        m_xText.clear();
    }
    disposing();
}

OUString Annotation::getPresentation(bool)
{
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pData->content);
}

orv::Reference<beans::XPropertySetInfo> Annotation::getPropertySetInfo()
{
    return annotationPropertyInfo();
}

orv::Any Annotation::getPropertyValue(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (rName == u"Content")
        return orv::Any(ou(m_pData->content));
    if (rName == u"Author")
        return orv::Any(ou(m_pData->author));
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

void Annotation::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // The name is checked before the value, so an unknown property is reported as such whatever
    // its value. It also lets the choice further down treat everything that is not Content as
    // Author.
    if (rName != u"Content" && rName != u"Author")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    OUString s;
    if (!(rValue >>= s))
        illegal(rName + u" takes a string", 1);
    (rName == u"Content" ? m_pData->content : m_pData->author) = str(s);
    if (m_pBody) // a note not yet in the text changes no document
        m_pCore->changed();
}

bool Annotation::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> Annotation::getSupportedServiceNames()
{
    return names(
        {ANNOTATION_SERVICE, u"com.tav.quor.text.TextField", u"com.tav.quor.text.TextContent"});
}

Bookmark::Bookmark(const std::shared_ptr<DocumentCore>& pCore,
                   const std::shared_ptr<BookmarkData>& pData,
                   const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText)
    : ContentBase(pCore, this), m_pData(pData)
{
    m_pBody = pBody;
    m_xText = xText;
}

void Bookmark::attach(const orv::Reference<text::XTextRange>& xRange)
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkNotInserted();
    const Place a = requirePlace(xRange, *m_pCore, 0);
    if (m_pData->name.empty())
        m_pData->name =
            u"Bookmark " + str(OUString::number(sal_Int32(a.pBody->bookmarks.size()) + 1));
    for (const auto& p : a.pBody->bookmarks)
        if (p->name == m_pData->name)
            illegal(u"A bookmark of the name " + ou(m_pData->name) + u" exists");
    // The marks are set in the target body before the data joins its list, so a listed bookmark
    // always has its range. A name already taken has thrown by now, with the body still untouched.
    m_pData->setRange(*a.pBody, a.nStart, a.nEnd);
    a.pBody->bookmarks.push_back(m_pData);
    m_pBody = a.pBody;
    m_xText = a.xText;
    m_pCore->remember(m_pData.get(), static_cast<text::XTextContent*>(this));
    m_pCore->changed();
}

orv::Reference<text::XTextRange> Bookmark::getAnchor()
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (!m_pBody)
        return {};
    return makeRange(Place{m_pBody, m_xText, m_pCore, m_pData->start->pos, m_pData->end->pos});
}

void Bookmark::dispose()
{
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // Only the bookmark goes; the text it spans stays. The data is found by identity, not by
        // name.
        if (m_pBody)
            std::erase(m_pBody->bookmarks, m_pData);
        m_pBody.reset();
        m_xText.clear();
    }
    disposing();
}

OUString Bookmark::getName()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pData->name);
}

void Bookmark::setName(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // The bookmark's own entry is skipped, so setting the name it already has is allowed. Outside
    // a text there is nothing to compare with, and attach makes the check later.
    if (m_pBody)
        for (const auto& p : m_pBody->bookmarks)
            if (p != m_pData && p->name == str(rName))
                illegal(u"A bookmark of the name " + rName + u" exists");
    m_pData->name = str(rName);
}

orv::Sequence<OUString> Bookmark::getSupportedServiceNames()
{
    return names({BOOKMARK_SERVICE, u"com.tav.quor.text.TextContent"});
}

Table::Table(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<TableData>& pData,
             const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText)
    : ContentBase(pCore, this), m_pData(pData)
{
    m_pBody = pBody;
    m_xText = xText;
}

// Only notes the size; the cells are made when the table is attached. It has to be called before
// that, as a table in a text is refused.
void Table::initialize(sal_Int32 nRows, sal_Int32 nColumns)
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkNotInserted();
    // The product is taken in 64 bits, since 4000000 rows of 702 columns would overflow 32. With
    // 702 columns 142 rows still pass, making 99684 cells, while 143 make 100386 and are refused.
    if (nRows < 1 || nColumns < 1 || nColumns > MAX_TABLE_COLUMNS ||
        sal_Int64(nRows) * nColumns > MAX_TABLE_CELLS)
        illegal(u"A table has 1 to 702 columns and at most 100000 cells");
    m_pData->rows = nRows;
    m_pData->columns = nColumns;
}

void Table::attach(const orv::Reference<text::XTextRange>& xRange)
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkNotInserted();
    const Place a = requirePlace(xRange, *m_pCore, 0);
    // Compared with the document's own body by identity, so a cell's or a frame's text is refused
    // and tables do not nest by this way.
    if (a.pBody != m_pCore->pData->body)
        illegal(u"Tables stand in the document's body only");
    if (m_pData->name.empty())
        m_pData->name = freeTableName(*a.pBody);
    for (const auto& p : a.pBody->tables)
        if (p->name == m_pData->name)
            illegal(u"A table of the name " + ou(m_pData->name) + u" exists");
    // The cells exist before the table enters the body, so code that walks the body's tables never
    // meets one without cells. The table goes in at the range's end; a selection's text stays
    // before it.
    m_pData->makeCells();
    a.pBody->insertTable(a.nEnd, m_pData);
    m_pBody = a.pBody;
    m_xText = a.xText;
    m_pCore->remember(m_pData.get(), static_cast<text::XTextTable*>(this));
    m_pCore->changed();
}

orv::Reference<text::XTextRange> Table::getAnchor()
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (!m_pBody)
        return {};
    // A collapsed range at the table's place in the body; the text of its cells lies in bodies of
    // their own.
    return makeRange(Place{m_pBody, m_xText, m_pCore, m_pData->anchor->pos, m_pData->anchor->pos});
}

void Table::dispose()
{
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (m_pBody && std::find(m_pBody->tables.begin(), m_pBody->tables.end(), m_pData) !=
                           m_pBody->tables.end())
        {
            // The table's paragraph goes with it.
            const sal_Int32 nPos = m_pData->anchor->pos;
            // Two positions go, the table's own and the one after it, but never more than the text
            // has: at 10 in a text of 40 it erases 10 to 12, in a text of 11 only 10 to 11.
            m_pBody->erase(nPos, std::min(nPos + 2, m_pBody->length()));
            m_pCore->changed();
        }
        m_pBody.reset();
        m_xText.clear();
    }
    disposing();
}

orv::Sequence<OUString> Table::getCellNames()
{
    std::lock_guard aGuard(m_pCore->mutex);
    orv::Sequence<OUString> aNames(m_pData->rows * m_pData->columns);
    sal_Int32 i = 0;
    // Row by row, the columns running fastest: two columns and two rows give (0,0), (1,0), (0,1),
    // (1,1) as column and row.
    for (sal_Int32 nRow = 0; nRow < m_pData->rows; ++nRow)
        for (sal_Int32 nColumn = 0; nColumn < m_pData->columns; ++nColumn)
            aNames[i++] = ou(cellName(nColumn, nRow));
    return aNames;
}

orv::Reference<table::XCell> Table::getCellByName(const OUString& rName)
{
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    // A name that cannot be read as a cell gives an empty reference, not an exception. One that
    // can be read but lies beyond the table is caught by getCellByPosition.
    if (!parseCellName(str(rName), nColumn, nRow))
        return {};
    return getCellByPosition(nColumn, nRow);
}

orv::Reference<table::XCell> Table::getCellByPosition(sal_Int32 nColumn, sal_Int32 nRow)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // The body is tested first because a table not yet attached may have its size but has no
    // cells. Column and row count from 0.
    if (!m_pBody || nColumn < 0 || nRow < 0 || nColumn >= m_pData->columns || nRow >= m_pData->rows)
        return {};
    // The cell object is known by its text body, so asking again while somebody holds it gives the
    // same object. It comes back as a text and is queried for its cell interface.
    return orv::Reference<table::XCell>(m_pCore->cellObject(m_pData->cell(nColumn, nRow), m_pCore),
                                        orv::QUERY);
}

namespace
{
// Holds the table's data and not the Table object, so it goes on working when that object is
// released. The count is read at each call and follows rows put in by others.
class TableRows : public cppo::WeakImplHelper<table::XTableRows>
{
public:
    TableRows(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<TableData>& pData)
        : m_pCore(pCore), m_pData(pData)
    {
    }
    sal_Int32 getCount() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return m_pData->rows;
    }
    void insertByIndex(sal_Int32 nIndex, sal_Int32 nCount) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // The data itself decides whether the index and count fit. When it refuses, the call
        // throws before the document is marked as changed.
        if (!m_pData->insertRows(nIndex, nCount))
            throw lang::IndexOutOfBoundsException(
                u"No " + OUString::number(nCount) + u" rows can be put before row " +
                    OUString::number(nIndex) + u" of a table of " +
                    OUString::number(m_pData->rows) + u" rows",
                {});
        m_pCore->changed();
    }

private:
    std::shared_ptr<DocumentCore> m_pCore;
    std::shared_ptr<TableData> m_pData;
};
} // namespace

orv::Reference<table::XTableRows> Table::getRows()
{
    return new TableRows(m_pCore, m_pData);
}

OUString Table::getName()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pData->name);
}

void Table::setName(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // As with bookmarks, the table's own name is no clash, and a table outside a text is checked
    // when it is attached.
    if (m_pBody)
        for (const auto& p : m_pBody->tables)
            if (p != m_pData && p->name == str(rName))
                illegal(u"A table of the name " + rName + u" exists");
    m_pData->name = str(rName);
}

orv::Sequence<OUString> Table::getSupportedServiceNames()
{
    return names({TABLE_SERVICE, u"com.tav.quor.text.TextContent"});
}

double Cell::getValue()
{
    const OUString s = allText();
    // strtod reads as much of the start as forms a number: "12 pcs" gives 12, and text without a
    // number in front gives 0, the same as an empty cell.
    return s.isEmpty() ? 0.0 : std::strtod(s.toUtf8().getStr(), nullptr);
}

table::CellContentType Cell::getType()
{
    // Numbers are no type of their own here: a cell filled by setValue reports text, as a typed
    // word does.
    return allText().isEmpty() ? table::CellContentType_EMPTY : table::CellContentType_TEXT;
}

// A text table cell holds text only: a value is written as its text, and no formula is kept.
void Cell::setValue(double fValue)
{
    setString(OUString::number(fValue));
}

OUString Cell::getFormula()
{
    return allText();
}

void Cell::setFormula(const OUString&)
{
    throw orv::RuntimeException(u"A text table cell keeps no formula",
                                static_cast<cppo::OWeakObject*>(this));
}

orv::Reference<beans::XPropertySetInfo> Cell::getPropertySetInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"IsProtected", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}

orv::Any Cell::getPropertyValue(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (rName != u"IsProtected")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    // The flag is kept on the cell's text body and not on this object, so it outlasts the object
    // and is seen by any later one for the same cell.
    return orv::Any(m_pBody->cellProtected);
}

// A boolean, or a number not 0 for true.
void Cell::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (rName != u"IsProtected")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const std::optional<bool> b = flagValue(rValue);
    if (!b)
        throw lang::IllegalArgumentException(rName + u" takes a boolean", {}, 1);
    m_pBody->cellProtected = *b;
    m_pCore->changed();
}

// ---- what the document hands out -------------------------------------------------------------

orv::Reference<orv::XInterface> DocumentCore::known(const void* pData) const
{
    // The map holds its objects weakly. An entry whose object has died gives an empty reference,
    // just like no entry, and the callers then make a new object.
    auto it = objects.find(pData);
    return it == objects.end() ? orv::Reference<orv::XInterface>() : it->second.get();
}

// Keys are bare addresses of the data. The objects made here get a shared pointer to their data,
// so while one lives its address cannot pass to other data. Dead entries are swept at each call,
// which also keeps the map from growing without end.
void DocumentCore::remember(const void* pData, const orv::Reference<orv::XInterface>& x)
{
    std::erase_if(objects, [](const auto& r) { return !r.second.get().is(); });
    objects[pData] = x;
}

// This and the methods after it keep one object for each piece of data as long as somebody holds
// it, so callers can compare references and listeners stay on one object. The new object needs
// shared ownership of the core, hence pSelf. No lock is taken here; getCellByPosition, for one,
// holds it when calling cellObject.
orv::Reference<orv::XInterface> DocumentCore::annotationObject(
    const std::shared_ptr<AnnotationData>& p, const std::shared_ptr<TextBody>& pBody,
    const orv::Reference<text::XText>& xText, const std::shared_ptr<DocumentCore>& pSelf)
{
    if (auto x = known(p.get()); x.is())
        return x;
    orv::Reference<text::XTextField> x = new Annotation(pSelf, p, pBody, xText);
    remember(p.get(), x);
    return x;
}

orv::Reference<orv::XInterface> DocumentCore::bookmarkObject(
    const std::shared_ptr<BookmarkData>& p, const std::shared_ptr<TextBody>& pBody,
    const orv::Reference<text::XText>& xText, const std::shared_ptr<DocumentCore>& pSelf)
{
    if (auto x = known(p.get()); x.is())
        return x;
    orv::Reference<text::XTextContent> x = new Bookmark(pSelf, p, pBody, xText);
    remember(p.get(), x);
    return x;
}

orv::Reference<text::XText> DocumentCore::cellObject(const std::shared_ptr<TextBody>& pCell,
                                                     const std::shared_ptr<DocumentCore>& pSelf)
{
    // The map keeps plain interface references, so the known object has to be queried for its text
    // interface again.
    if (auto x = known(pCell.get()); x.is())
        return orv::Reference<text::XText>(x, orv::QUERY);
    orv::Reference<text::XText> xCell = new Cell(pCell, pSelf);
    remember(pCell.get(), xCell);
    return xCell;
}

orv::Reference<orv::XInterface> DocumentCore::tableObject(
    const std::shared_ptr<TableData>& p, const std::shared_ptr<TextBody>& pBody,
    const orv::Reference<text::XText>& xText, const std::shared_ptr<DocumentCore>& pSelf)
{
    if (auto x = known(p.get()); x.is())
        return x;
    orv::Reference<text::XTextTable> x = new Table(pSelf, p, pBody, xText);
    remember(p.get(), x);
    return x;
}

orv::Reference<orv::XInterface> DocumentCore::sectionObject(
    const std::shared_ptr<SectionData>& p, const std::shared_ptr<TextBody>& pBody,
    const orv::Reference<text::XText>& xText, const std::shared_ptr<DocumentCore>& pSelf)
{
    if (auto x = known(p.get()); x.is())
        return x;
    orv::Reference<text::XTextContent> x = new Section(pSelf, p, pBody, xText);
    remember(p.get(), x);
    return x;
}

orv::Reference<orv::XInterface> DocumentCore::frameObject(
    const std::shared_ptr<FrameData>& p, const std::shared_ptr<TextBody>& pBody,
    const orv::Reference<text::XText>& xText, const std::shared_ptr<DocumentCore>& pSelf)
{
    if (auto x = known(p.get()); x.is())
        return x;
    orv::Reference<text::XTextFrame> x = new Frame(pSelf, p, pBody, xText);
    remember(p.get(), x);
    return x;
}

// Visits a text before the texts within it: first the cells of its tables, then its frames, each
// with their own inner texts in turn. The lists are walked in place, so the visitor must not add
// or remove tables or frames while the walk runs. Objects are made for cells and frames that have
// none yet.
void DocumentCore::forEachText(
    const orv::Reference<text::XText>& xBody, const std::shared_ptr<DocumentCore>& pSelf,
    const std::function<void(const std::shared_ptr<TextBody>&, const orv::Reference<text::XText>&)>&
        rVisit)
{
    // A lambda cannot call itself by name, so it sits in a std::function that it captures by
    // reference.
    std::function<void(const std::shared_ptr<TextBody>&, const orv::Reference<text::XText>&)>
        visit =
            [&](const std::shared_ptr<TextBody>& pText, const orv::Reference<text::XText>& xText)
    {
        rVisit(pText, xText);
        for (const auto& pTable : pText->tables)
            for (const auto& pCell : pTable->cells)
                visit(pCell, cellObject(pCell, pSelf));
        for (const auto& pFrame : pText->frames)
            visit(pFrame->text, orv::Reference<text::XText>(
                                    frameObject(pFrame, pText, xText, pSelf), orv::QUERY));
    };
    visit(pData->body, xBody);
}

namespace
{
// Searches a text's own list and then, depth first, the texts within it, stopping at the first
// hit. The member pointer selects the list, so one search serves frames and sections alike.
template <class Data, class F>
bool anyInTexts(const TextBody& rText, std::vector<std::shared_ptr<Data>> TextBody::*pList, F&& f)
{
    for (const auto& p : rText.*pList)
        if (f(*p))
            return true;
    for (const auto& pInner : rText.innerTexts())
        if (anyInTexts(*pInner, pList, f))
            return true;
    return false;
}
} // namespace

// Frame names are looked for across the whole document, nested texts included. Passing a frame's
// own data as the exception lets it keep its name when renamed; null excepts none.
bool DocumentCore::frameNamed(const std::u16string& rName, const FrameData* pExcept) const
{
    return anyInTexts(*pData->body, &TextBody::frames,
                      [&](const FrameData& r) { return &r != pExcept && r.name == rName; });
}

bool DocumentCore::sectionNamed(const std::u16string& rName, const SectionData* pExcept) const
{
    return anyInTexts(*pData->body, &TextBody::sections,
                      [&](const SectionData& r) { return &r != pExcept && r.name == rName; });
}

} // namespace textdoc
