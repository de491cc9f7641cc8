// The accessible text helper and its paragraph children.
#include <shapekit/acctexthelper.hxx>

#include <shapekit/editsource.hxx>
#include <shapekit/itempropset.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/AccessibleTextType.hxx>
#include <com/tav/quor/accessibility/TextSegment.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEditableText.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <utilkit/accstateset.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;

namespace
{

// The character attributes a paragraph reports and takes, by their names.
const QfxItemPropertyMap* charProperties()
{
    // The second column is the length of the name beside it, so a renamed entry needs both
    // changed. The entry with a null name ends the table, and getCharacterAttributes walks the map
    // until it meets that entry.
    static const QfxItemPropertyMap aMap[] = {
        {"CharColor", 9, 4005, orv::TypeOf<sal_Int32>::get(), 0, 0},
        {"CharContoured", 13, 4013, orv::TypeOf<bool>::get(), 0, 0},
        {"CharFontName", 12, 4006, orv::TypeOf<rtl::OUString>::get(), 0, 1},
        {"CharHeight", 10, 4007, orv::TypeOf<float>::get(), 0, 129},
        {"CharKerning", 11, 4017, orv::TypeOf<sal_Int16>::get(), 0, 0},
        {"CharShadowed", 12, 4014, orv::TypeOf<bool>::get(), 0, 0},
        {"CharStrikeout", 13, 4011, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharUnderline", 13, 4010, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharWeight", 10, 4009, orv::TypeOf<float>::get(), 0, 1},
        {nullptr, 0, 0, orv::Type(), 0, 0},
    };
    return aMap;
}

// Serves both directions: getCharacterAttributes reads values out of an item set through it, and
// setAttributes writes values into one.
const QvxItemPropertySet& charPropertySet()
{
    // Built on the first call and then shared by all paragraphs. The table handed to it is static
    // too, so it lives as long as the set needs it.
    static const QvxItemPropertySet aSet(charProperties());
    return aSet;
}

// Both supportsService and getSupportedServiceNames read this list, so a service added here shows
// up in the two answers together.
const char16_t* const aParaServices[] = {
    u"com::tav::quor::accessibility::Accessible",
    u"com::tav::quor::accessibility::AccessibleContext",
    u"com::tav::quor::accessibility::AccessibleComponent",
    u"com::tav::quor::accessibility::AccessibleText",
    u"com::tav::quor::accessibility::AccessibleEditableText",
};

// Shared by the paragraphs and the helper, whose listener lists hold the same kind of reference;
// what differs is the source they pass in.
template <class Listeners>
void notifyAll(const Listeners& rListeners, const orv::Reference<orv::XInterface>& xSource,
               sal_Int16 nId, const orv::Any& rNew, const orv::Any& rOld)
{
    // Spares building the event when nobody listens.
    if (rListeners.empty())
        return;
    acc::AccessibleEventObject aEvent;
    aEvent.Source = xSource;
    aEvent.EventId = nId;
    aEvent.NewValue = rNew;
    aEvent.OldValue = rOld;
    // A listener may remove itself while it hears the event.
    const Listeners aListeners = rListeners;
    // The loop runs over the copy, so adding or removing a listener during notifyEvent can't upset
    // the iteration. A listener removed by an earlier one in the same round still hears this
    // event.
    for (const auto& xListener : aListeners)
        xListener->notifyEvent(aEvent);
}

// Whether the paragraph lies in the (adjusted) selection's paragraph range.
bool touches(const ESelection& rSel, sal_Int32 nPara)
{
    // Both ends count. The selection has to be adjusted first: one made backwards from paragraph 3
    // to paragraph 1 would otherwise ask for nPara >= 3 and nPara <= 1, and no paragraph would
    // match.
    return nPara >= rSel.nStartPara && nPara <= rSel.nEndPara;
}
} // namespace

namespace accessibility
{
// One paragraph of the helper's text. It reaches the text only through the helper, so that it
// answers with the disposed error once the helper has let it go.
class AccessibleEditableTextPara
    : public cppo::WeakImplHelper<acc::XAccessible, acc::XAccessibleContext,
                                  acc::XAccessibleComponent, acc::XAccessibleEditableText,
                                  acc::XAccessibleEventBroadcaster, lang::XServiceInfo>
{
public:
    // Keeps a plain pointer to the helper, not a reference that holds it. The helper must
    // therefore call Dispose on a paragraph before it drops the paragraph or goes away itself,
    // since outside clients may hold the paragraph longer.
    AccessibleEditableTextPara(AccessibleTextHelper& rHelper, sal_Int32 nPara)
        : mpHelper(&rHelper), mnPara(nPara)
    {
    }

    // The helper renumbers its children with this after paragraphs come or go; the index is what
    // ties the object to its text, so a stale one would read another paragraph.
    void SetParagraphIndex(sal_Int32 nPara) { mnPara = nPara; }
    sal_Int32 GetParagraphIndex() const { return mnPara; }
    void FireEvent(sal_Int16 nId, const orv::Any& rNew, const orv::Any& rOld);
    void Dispose();

    // XAccessible
    orv::Reference<acc::XAccessibleContext> SAL_CALL getAccessibleContext() override
    {
        return this;
    }

    // XAccessibleContext
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    orv::Reference<acc::XAccessible> SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    orv::Reference<acc::XAccessible> SAL_CALL getAccessibleParent() override;
    sal_Int32 SAL_CALL getAccessibleIndexInParent() override;
    sal_Int16 SAL_CALL getAccessibleRole() override { return acc::AccessibleRole::PARAGRAPH; }
    rtl::OUString SAL_CALL getAccessibleDescription() override;
    rtl::OUString SAL_CALL getAccessibleName() override;
    orv::Reference<acc::XAccessibleRelationSet> SAL_CALL getAccessibleRelationSet() override
    {
        // A fresh set with nothing added to it: a paragraph reports no relations.
        return new utl::AccessibleRelationSetHelper;
    }
    orv::Reference<acc::XAccessibleStateSet> SAL_CALL getAccessibleStateSet() override;
    lang::Locale SAL_CALL getLocale() override;

    // XAccessibleComponent
    bool SAL_CALL containsPoint(const awt::Point& rPoint) override;
    orv::Reference<acc::XAccessible>
        SAL_CALL getAccessibleAtPoint(const awt::Point& rPoint) override;
    awt::Rectangle SAL_CALL getBounds() override;
    awt::Point SAL_CALL getLocation() override;
    awt::Point SAL_CALL getLocationOnScreen() override;
    awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override;
    sal_Int32 SAL_CALL getForeground() override;
    sal_Int32 SAL_CALL getBackground() override;

    // XAccessibleText
    sal_Int32 SAL_CALL getCaretPosition() override;
    bool SAL_CALL setCaretPosition(sal_Int32 nIndex) override;
    sal_Unicode SAL_CALL getCharacter(sal_Int32 nIndex) override;
    orv::Sequence<beans::PropertyValue> SAL_CALL
    getCharacterAttributes(sal_Int32 nIndex, const orv::Sequence<rtl::OUString>& rNames) override;
    awt::Rectangle SAL_CALL getCharacterBounds(sal_Int32 nIndex) override;
    sal_Int32 SAL_CALL getCharacterCount() override;
    sal_Int32 SAL_CALL getIndexAtPoint(const awt::Point& rPoint) override;
    rtl::OUString SAL_CALL getSelectedText() override;
    sal_Int32 SAL_CALL getSelectionStart() override;
    sal_Int32 SAL_CALL getSelectionEnd() override;
    bool SAL_CALL setSelection(sal_Int32 nStart, sal_Int32 nEnd) override;
    rtl::OUString SAL_CALL getText() override;
    rtl::OUString SAL_CALL getTextRange(sal_Int32 nStart, sal_Int32 nEnd) override;
    acc::TextSegment SAL_CALL getTextAtIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    acc::TextSegment SAL_CALL getTextBeforeIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    acc::TextSegment SAL_CALL getTextBehindIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    bool SAL_CALL copyText(sal_Int32 nStart, sal_Int32 nEnd) override;

    // XAccessibleEditableText
    bool SAL_CALL cutText(sal_Int32 nStart, sal_Int32 nEnd) override;
    bool SAL_CALL pasteText(sal_Int32 nIndex) override;
    bool SAL_CALL deleteText(sal_Int32 nStart, sal_Int32 nEnd) override;
    bool SAL_CALL insertText(const rtl::OUString& rText, sal_Int32 nIndex) override;
    bool SAL_CALL replaceText(sal_Int32 nStart, sal_Int32 nEnd,
                              const rtl::OUString& rText) override;
    bool SAL_CALL setAttributes(sal_Int32 nStart, sal_Int32 nEnd,
                                const orv::Sequence<beans::PropertyValue>& rAttributes) override;
    bool SAL_CALL setText(const rtl::OUString& rText) override;

    // XAccessibleEventBroadcaster
    void SAL_CALL
    addEventListener(const orv::Reference<acc::XAccessibleEventListener>& rListener) override;
    void SAL_CALL
    removeEventListener(const orv::Reference<acc::XAccessibleEventListener>& rListener) override;

    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override
    {
        return rtl::OUString(u"AccessibleEditableTextPara");
    }
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

private:
    AccessibleTextHelper& helper() const; // DisposedException once let go
    QvxTextForwarder& text() const;       // DisposedException without a text
    QvxEditViewForwarder* editView() const { return helper().EditViewForwarder(); }
    sal_uInt16 para() const { return sal_uInt16(mnPara); }
    sal_Int32 length() const { return text().GetTextLen(para()); }
    // IndexOutOfBoundsException unless 0 <= nIndex <= nLimit.
    static void checkIndex(sal_Int32 nIndex, sal_Int32 nLimit);
    // The adjusted selection's part in this paragraph; false when it has none.
    bool selectionHere(sal_Int32& rStart, sal_Int32& rEnd) const;
    // Puts the two positions in ascending order, so callers may pass them either way round. The
    // direction is lost by this, which is why setSelection builds its own ESelection instead.
    ESelection range(sal_Int32 nStart, sal_Int32 nEnd) const
    {
        return ESelection(para(), sal_uInt16(std::min(nStart, nEnd)), para(),
                          sal_uInt16(std::max(nStart, nEnd)));
    }
    Rectangle boundsInParent() const { return helper().ParagraphBounds(para()); }
    acc::TextSegment segmentAt(sal_Int32 nIndex, sal_Int16 nType);
    // The line nStep lines after the one holding the index (before it when negative).
    acc::TextSegment lineSegment(sal_Int32 nIndex, long nStep);
    orv::Reference<acc::XAccessibleComponent> parentComponent() const;

    // Null once Dispose has run. Go through helper() unless, as in getAccessibleStateSet, a
    // disposed paragraph is to give an answer and not an exception.
    AccessibleTextHelper* mpHelper;
    sal_Int32 mnPara;
    // Not checked for duplicates: a listener added twice hears an event twice and has to be
    // removed twice.
    std::vector<orv::Reference<acc::XAccessibleEventListener>> maListeners;
};

void AccessibleEditableTextPara::FireEvent(sal_Int16 nId, const orv::Any& rNew,
                                           const orv::Any& rOld)
{
    notifyAll(maListeners, static_cast<acc::XAccessible*>(this), nId, rNew, rOld);
}

// Called by the helper after the child has left its list. From here on, methods that go through
// helper() or text() throw, while the state set reports DEFUNC.
void AccessibleEditableTextPara::Dispose()
{
    // Cleared before the listeners are told, so one that calls back from disposing meets a
    // disposed paragraph, and addEventListener takes no new entries.
    mpHelper = nullptr;
    std::vector<orv::Reference<acc::XAccessibleEventListener>> aListeners;
    // Emptying the member first means that a listener calling removeEventListener from disposing
    // finds nothing to erase, and the loop below keeps its iterators.
    aListeners.swap(maListeners);
    const lang::EventObject aEvent(static_cast<acc::XAccessible*>(this));
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

AccessibleTextHelper& AccessibleEditableTextPara::helper() const
{
    if (!mpHelper)
        throw lang::DisposedException();
    return *mpHelper;
}

QvxTextForwarder& AccessibleEditableTextPara::text() const
{
    // Asked for anew on each call, because the source may have lost its text or the text may have
    // become invalid since the last one.
    QvxTextForwarder* pText = helper().TextForwarder();
    if (!pText)
        throw lang::DisposedException();
    return *pText;
}

void AccessibleEditableTextPara::checkIndex(sal_Int32 nIndex, sal_Int32 nLimit)
{
    // The limit itself is allowed. Callers pass length() for a position between characters and
    // length() - 1 for a character; in an empty paragraph the latter is -1, so every index throws.
    if (nIndex < 0 || nIndex > nLimit)
        throw lang::IndexOutOfBoundsException();
}

// Gives the positions in the direction of the selection, so rStart may be greater than rEnd. The
// outputs are left alone when the answer is false. A bare caret counts as no selection.
bool AccessibleEditableTextPara::selectionHere(sal_Int32& rStart, sal_Int32& rEnd) const
{
    QvxEditViewForwarder* pView = editView();
    ESelection aSel;
    if (!pView || !pView->GetSelection(aSel) || !aSel.HasRange())
        return false;
    // Has to be worked out before Adjust, which puts the ends in order and so wipes out the
    // direction.
    const bool bBackwards = aSel.nStartPara > aSel.nEndPara ||
                            (aSel.nStartPara == aSel.nEndPara && aSel.nStartPos > aSel.nEndPos);
    aSel.Adjust();
    if (!touches(aSel, mnPara))
        return false;
    // A paragraph in the middle of the selection is covered whole. With a selection from paragraph
    // 1, position 4 to paragraph 3, position 2, paragraph 1 gives 4 to its length, paragraph 2
    // gives 0 to its length, and paragraph 3 gives 0 to 2.
    rStart = aSel.nStartPara == mnPara ? aSel.nStartPos : 0;
    rEnd = aSel.nEndPara == mnPara ? aSel.nEndPos : length();
    // The caret's end comes last, as the view keeps it.
    if (bBackwards)
        std::swap(rStart, rEnd);
    return true;
}

sal_Int32 AccessibleEditableTextPara::getAccessibleChildCount()
{
    return 0;
}

orv::Reference<acc::XAccessible> AccessibleEditableTextPara::getAccessibleChild(sal_Int32)
{
    // A paragraph has no children, so there is no valid index.
    throw lang::IndexOutOfBoundsException();
}

orv::Reference<acc::XAccessible> AccessibleEditableTextPara::getAccessibleParent()
{
    SolarMutexGuard aGuard;
    // The parent is the object the helper fires its events for; the helper itself is not an
    // accessible object.
    return helper().GetEventSource();
}

sal_Int32 AccessibleEditableTextPara::getAccessibleIndexInParent()
{
    SolarMutexGuard aGuard;
    // Unlike most methods here, this one answers -1 for a disposed paragraph and does not throw.
    return mpHelper ? mnPara : -1;
}

rtl::OUString AccessibleEditableTextPara::getAccessibleDescription()
{
    return rtl::OUString();
}

rtl::OUString AccessibleEditableTextPara::getAccessibleName()
{
    SolarMutexGuard aGuard;
    // Called just for its exception: a disposed paragraph must not give out a name with an index
    // that no longer means anything.
    helper();
    // Counts from one for the reader, so the child with index 0 is "Paragraph 1".
    return "Paragraph " + rtl::OUString::number(mnPara + 1);
}

orv::Reference<acc::XAccessibleStateSet> AccessibleEditableTextPara::getAccessibleStateSet()
{
    SolarMutexGuard aGuard;
    auto* pSet = new utl::AccessibleStateSetHelper;
    // Takes hold of the new set at once, so it is released on every way out, the early return
    // included.
    orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
    // Asks the pointer directly, because helper() would throw and the caller needs to learn of the
    // loss through DEFUNC.
    if (!mpHelper || !mpHelper->TextForwarder())
    {
        pSet->AddState(acc::AccessibleStateType::DEFUNC);
        return xSet;
    }
    for (sal_Int16 n : {acc::AccessibleStateType::ENABLED, acc::AccessibleStateType::FOCUSABLE,
                        acc::AccessibleStateType::MULTI_LINE, acc::AccessibleStateType::SHOWING,
                        acc::AccessibleStateType::VISIBLE})
        pSet->AddState(n);
    // An edit view is what makes the text editable here; the editing methods below test for the
    // same thing and return false without one.
    if (QvxEditViewForwarder* pView = editView())
    {
        pSet->AddState(acc::AccessibleStateType::EDITABLE);
        ESelection aSel;
        // Just one paragraph can be focused: the helper must have the focus and the caret, which
        // is the selection's end, must be in this paragraph. SetFocus picks the paragraph for its
        // event by the same rule.
        if (mpHelper->HaveFocus() && pView->GetSelection(aSel) && aSel.nEndPara == mnPara)
            pSet->AddState(acc::AccessibleStateType::FOCUSED);
    }
    return xSet;
}

lang::Locale AccessibleEditableTextPara::getLocale()
{
    SolarMutexGuard aGuard;
    // The paragraphs speak the language of the object they belong to.
    const orv::Reference<acc::XAccessible> xParent = helper().GetEventSource();
    const orv::Reference<acc::XAccessibleContext> xContext =
        xParent.is() ? xParent->getAccessibleContext() : nullptr;
    return xContext.is() ? xContext->getLocale() : lang::Locale();
}

bool AccessibleEditableTextPara::containsPoint(const awt::Point& rPoint)
{
    SolarMutexGuard aGuard;
    const Rectangle aBounds = boundsInParent();
    // The point is relative to the paragraph's own top left corner, not to the parent. The far
    // edges are outside: with a width of 100, X from 0 to 99 is accepted.
    return rPoint.X >= 0 && rPoint.Y >= 0 && rPoint.X < aBounds.GetWidth() &&
           rPoint.Y < aBounds.GetHeight();
}

orv::Reference<acc::XAccessible>
AccessibleEditableTextPara::getAccessibleAtPoint(const awt::Point& rPoint)
{
    // A paragraph has no parts to offer, so a hit is the paragraph itself. The lock is taken
    // within containsPoint.
    return containsPoint(rPoint) ? this : nullptr;
}

awt::Rectangle AccessibleEditableTextPara::getBounds()
{
    SolarMutexGuard aGuard;
    const Rectangle aBounds = boundsInParent();
    // Relative to the event source, since ParagraphBounds has already converted from the text's
    // logical units.
    return awt::Rectangle(aBounds.Left(), aBounds.Top(), aBounds.GetWidth(), aBounds.GetHeight());
}

awt::Point AccessibleEditableTextPara::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

orv::Reference<acc::XAccessibleComponent> AccessibleEditableTextPara::parentComponent() const
{
    // The query yields an empty reference when the parent doesn't implement the component
    // interface, so callers test is() and fall back to something harmless.
    return orv::Reference<acc::XAccessibleComponent>(helper().GetEventSource(), orv::QUERY);
}

awt::Point AccessibleEditableTextPara::getLocationOnScreen()
{
    SolarMutexGuard aGuard;
    // getLocation takes the guard again through getBounds, as other methods here do when they call
    // each other; this relies on the mutex being recursive.
    awt::Point aPos = getLocation();
    if (const auto xParent = parentComponent(); xParent.is())
    {
        const awt::Point aParent = xParent->getLocationOnScreen();
        // The own location is relative to the parent, so adding the parent's screen position gives
        // the paragraph's: (10, 20) within a parent at (300, 400) is at (310, 420).
        aPos.X += aParent.X;
        aPos.Y += aParent.Y;
    }
    return aPos;
}

awt::Size AccessibleEditableTextPara::getSize()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Size(aBounds.Width, aBounds.Height);
}

void AccessibleEditableTextPara::grabFocus()
{
    SolarMutexGuard aGuard;
    // A paragraph can't take the focus by itself; the object that shows the text does, and the
    // helper then learns of it through SetFocus.
    if (const auto xParent = parentComponent(); xParent.is())
        xParent->grabFocus();
}

sal_Int32 AccessibleEditableTextPara::getForeground()
{
    SolarMutexGuard aGuard;
    const auto xParent = parentComponent();
    // Colours are those of the parent as a whole. Colours set on single characters are reported by
    // getCharacterAttributes.
    return xParent.is() ? xParent->getForeground() : 0;
}

sal_Int32 AccessibleEditableTextPara::getBackground()
{
    SolarMutexGuard aGuard;
    const auto xParent = parentComponent();
    return xParent.is() ? xParent->getBackground() : sal_Int32(0xFFFFFF);
}

sal_Int32 AccessibleEditableTextPara::getCaretPosition()
{
    SolarMutexGuard aGuard;
    // The result isn't needed; the call makes a paragraph without a text throw, where the test
    // below would just answer -1.
    text();
    QvxEditViewForwarder* pView = editView();
    ESelection aSel;
    // The selection is used as the view gave it, without Adjust: its end is the caret, even when
    // that lies before the start.
    if (!pView || !pView->GetSelection(aSel) || aSel.nEndPara != mnPara)
        return -1;
    return aSel.nEndPos;
}

bool AccessibleEditableTextPara::setCaretPosition(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    // length() is a valid caret position, the one after the last character.
    checkIndex(nIndex, length());
    QvxEditViewForwarder* pView = editView();
    // A selection with a single position is a caret, so this also drops whatever range was
    // selected before.
    return pView && pView->SetSelection(ESelection(para(), sal_uInt16(nIndex)));
}

sal_Unicode AccessibleEditableTextPara::getCharacter(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length() - 1);
    // The index check guarantees that this range covers one existing character, so the text
    // returned has an element 0.
    return text().GetText(range(nIndex, nIndex + 1))[0];
}

orv::Sequence<beans::PropertyValue>
AccessibleEditableTextPara::getCharacterAttributes(sal_Int32 nIndex,
                                                   const orv::Sequence<rtl::OUString>& rNames)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length() - 1);
    const QfxItemSet aSet = text().GetAttribs(range(nIndex, nIndex + 1), 0);
    const QvxItemPropertySet& rProps = charPropertySet();
    std::vector<beans::PropertyValue> aValues;
    for (const QfxItemPropertyMap* p = rProps.getPropertyMap(); p->pName; ++p)
    {
        const rtl::OUString aName = rtl::OUString::createFromAscii(p->pName);
        if (rNames.getLength() && std::find(rNames.begin(), rNames.end(), aName) == rNames.end())
            continue;
        const orv::Any aValue = rProps.getPropertyValue(*p, aSet);
        // A property for which the set yields no value is left out of the answer, so the caller
        // may get fewer entries than names asked for.
        if (aValue.hasValue())
            aValues.emplace_back(aName, -1, aValue, beans::PropertyState_DIRECT_VALUE);
    }
    return orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size()));
}

awt::Rectangle AccessibleEditableTextPara::getCharacterBounds(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    // The position after the last character is accepted too, so that a client can ask where a
    // caret at the end of the text stands.
    checkIndex(nIndex, length());
    const Rectangle aChar = text().GetCharBounds(para(), sal_uInt16(nIndex));
    AccessibleTextHelper& rHelper = helper();
    // The corners are converted one by one, as the conversion both scales and shifts. The bottom
    // right corner still belongs to the rectangle, hence the + 1 below: from 10 to 17 is a width
    // of 8.
    const Point aTopLeft = rHelper.LogicToEventSource(aChar.TopLeft());
    const Point aBottomRight = rHelper.LogicToEventSource(aChar.BottomRight());
    const Point aPara = boundsInParent().TopLeft();
    // Relative to this paragraph.
    return awt::Rectangle(aTopLeft.X() - aPara.X(), aTopLeft.Y() - aPara.Y(),
                          aBottomRight.X() - aTopLeft.X() + 1, aBottomRight.Y() - aTopLeft.Y() + 1);
}

sal_Int32 AccessibleEditableTextPara::getCharacterCount()
{
    SolarMutexGuard aGuard;
    return length();
}

sal_Int32 AccessibleEditableTextPara::getIndexAtPoint(const awt::Point& rPoint)
{
    SolarMutexGuard aGuard;
    QvxTextForwarder& rText = text();
    // The point comes relative to this paragraph; adding the paragraph's corner makes it relative
    // to the event source, which is what EventSourceToLogic expects.
    const Point aInParent = boundsInParent().TopLeft() + Point(rPoint.X, rPoint.Y);
    sal_uInt16 nPara = 0;
    sal_uInt16 nIndex = 0;
    // The engine searches the whole text, so it may well answer with a neighbouring paragraph;
    // that counts as no hit here.
    if (!rText.GetIndexAtPoint(helper().EventSourceToLogic(aInParent), nPara, nIndex) ||
        nPara != para())
        return -1;
    // The engine gives the nearest caret position: the character is on its one side.
    for (sal_Int32 n : {sal_Int32(nIndex), sal_Int32(nIndex) - 1})
    {
        // At the start of the paragraph there is no character before the position, and at its end
        // none after it. For position 3 the characters 3 and 2 are tried, in that order.
        if (n < 0 || n >= length())
            continue;
        if (getCharacterBounds(n).X <= rPoint.X &&
            rPoint.X < getCharacterBounds(n).X + getCharacterBounds(n).Width &&
            containsPoint(rPoint))
            return n;
    }
    return -1;
}

rtl::OUString AccessibleEditableTextPara::getSelectedText()
{
    SolarMutexGuard aGuard;
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
    if (!selectionHere(nStart, nEnd))
        return rtl::OUString();
    // range() puts the ends in order, so a selection made backwards gives its text like any other.
    return text().GetText(range(nStart, nEnd));
}

sal_Int32 AccessibleEditableTextPara::getSelectionStart()
{
    SolarMutexGuard aGuard;
    sal_Int32 nStart = -1;
    sal_Int32 nEnd = -1;
    // -1 tells the caller that nothing is selected here. For a backwards selection the start is
    // greater than the end.
    return selectionHere(nStart, nEnd) ? nStart : -1;
}

sal_Int32 AccessibleEditableTextPara::getSelectionEnd()
{
    SolarMutexGuard aGuard;
    sal_Int32 nStart = -1;
    sal_Int32 nEnd = -1;
    return selectionHere(nStart, nEnd) ? nEnd : -1;
}

bool AccessibleEditableTextPara::setSelection(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    QvxEditViewForwarder* pView = editView();
    // The ends go in as they were given, so nEnd becomes the caret. With 5 and 2 the caret is at
    // 2, and getSelectionStart gives 5 again.
    return pView &&
           pView->SetSelection(ESelection(para(), sal_uInt16(nStart), para(), sal_uInt16(nEnd)));
}

rtl::OUString AccessibleEditableTextPara::getText()
{
    SolarMutexGuard aGuard;
    return text().GetText(range(0, length()));
}

rtl::OUString AccessibleEditableTextPara::getTextRange(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    return text().GetText(range(nStart, nEnd));
}

namespace
{
// The lines of a paragraph as the text lays it out, each [start, end) of the paragraph.
std::vector<std::pair<sal_Int32, sal_Int32>> linesOf(const QvxTextForwarder& rText,
                                                     sal_uInt16 nPara)
{
    // The engine gives just the lengths, so the positions are summed up: lengths 5 and 4 become
    // [0, 5) and [5, 9). No gaps arise, and the last end is the sum of all line lengths.
    std::vector<std::pair<sal_Int32, sal_Int32>> aLines;
    sal_Int32 nStart = 0;
    for (sal_uInt16 i = 0, n = rText.GetLineCount(nPara); i < n; ++i)
    {
        const sal_Int32 nEnd = nStart + rText.GetLineLen(nPara, i);
        aLines.emplace_back(nStart, nEnd);
        nStart = nEnd;
    }
    return aLines;
}

// The line holding the index, the paragraph's end on its last line; -1 for none.
long lineIndexOf(const std::vector<std::pair<sal_Int32, sal_Int32>>& rLines, sal_Int32 nIndex)
{
    for (size_t i = 0; i < rLines.size(); ++i)
        if (nIndex < rLines[i].second || i + 1 == rLines.size())
            return nIndex >= rLines[i].first ? long(i) : -1;
    return -1;
}
} // namespace

acc::TextSegment AccessibleEditableTextPara::lineSegment(sal_Int32 nIndex, long nStep)
{
    const acc::TextSegment aNone(rtl::OUString(), -1, -1);
    const auto aLines = linesOf(text(), para());
    const long nLine = lineIndexOf(aLines, nIndex);
    // The sign is checked before the cast to size_t, where a negative line would turn into a huge
    // one. Stepping off either end of the paragraph gives the empty segment and does not go on
    // into the next paragraph.
    if (nLine < 0 || nLine + nStep < 0 || size_t(nLine + nStep) >= aLines.size())
        return aNone;
    const auto [nStart, nEnd] = aLines[size_t(nLine + nStep)];
    return acc::TextSegment(text().GetText(range(nStart, nEnd)), nStart, nEnd);
}

// The common ground of the three getText...Index methods. An index out of range gives an empty
// segment with -1 for both ends, not an exception, so the callers can step one beyond the text
// without checking first.
acc::TextSegment AccessibleEditableTextPara::segmentAt(sal_Int32 nIndex, sal_Int16 nType)
{
    const acc::TextSegment aNone(rtl::OUString(), -1, -1);
    const sal_Int32 nLen = length();
    switch (nType)
    {
    case acc::AccessibleTextType::CHARACTER:
        // A character needs an index below the length, while the cases that follow also take the
        // length itself, where the caret stands at the end.
        if (nIndex < 0 || nIndex >= nLen)
            return aNone;
        return acc::TextSegment(text().GetText(range(nIndex, nIndex + 1)), nIndex, nIndex + 1);
    case acc::AccessibleTextType::WORD:
    {
        sal_uInt16 nStart = 0;
        sal_uInt16 nEnd = 0;
        // Equal ends mean that there is no word at the index; they are reported as none, so that
        // the word searches below go on past this place.
        if (nIndex < 0 || nIndex > nLen ||
            !text().GetWordIndices(para(), sal_uInt16(nIndex), nStart, nEnd) || nStart == nEnd)
            return aNone;
        return acc::TextSegment(text().GetText(range(nStart, nEnd)), nStart, nEnd);
    }
    case acc::AccessibleTextType::LINE:
        if (nIndex < 0 || nIndex > nLen)
            return aNone;
        return lineSegment(nIndex, 0);
    case acc::AccessibleTextType::PARAGRAPH:
        if (nIndex < 0 || nIndex > nLen)
            return aNone;
        return acc::TextSegment(text().GetText(range(0, nLen)), 0, nLen);
    default:
        // Raised before any result, whatever the index, so callers rely on this for rejecting a
        // type that is not handled.
        throw lang::IllegalArgumentException();
    }
}

acc::TextSegment AccessibleEditableTextPara::getTextAtIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length());
    return segmentAt(nIndex, nType);
}

acc::TextSegment AccessibleEditableTextPara::getTextBeforeIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length());
    const acc::TextSegment aNone(rtl::OUString(), -1, -1);
    if (nType == acc::AccessibleTextType::WORD)
    {
        // The word ending before the one at the index.
        const acc::TextSegment aHere = segmentAt(nIndex, nType);
        // Starts just before the word at the index, or just before the index when there is no word
        // there, then goes left until a word turns up. In "ab cd" with index 4 the word starts at
        // 3, so the search begins at 2.
        sal_Int32 n = (aHere.SegmentStart >= 0 ? aHere.SegmentStart : nIndex) - 1;
        for (; n >= 0; --n)
            if (const acc::TextSegment aSeg = segmentAt(n, nType); aSeg.SegmentStart >= 0)
                return aSeg;
        return aNone;
    }
    // At index 0 this asks for -1, which segmentAt answers with the empty segment.
    if (nType == acc::AccessibleTextType::CHARACTER)
        return segmentAt(nIndex - 1, nType);
    if (nType == acc::AccessibleTextType::LINE)
        return lineSegment(nIndex, -1);
    segmentAt(nIndex, nType); // the type is checked
    return aNone;             // the paragraph stands alone
}

acc::TextSegment AccessibleEditableTextPara::getTextBehindIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length());
    const acc::TextSegment aNone(rtl::OUString(), -1, -1);
    if (nType == acc::AccessibleTextType::WORD)
    {
        const acc::TextSegment aHere = segmentAt(nIndex, nType);
        // Starts where the current word ends, or one further on when there is none. The word at
        // that end may still be the current one, so a segment counts only if it starts at n or
        // later: in "ab cd" from index 0, a hit on [0, 2) at n = 2 is skipped and [3, 5) is found.
        for (sal_Int32 n = aHere.SegmentStart >= 0 ? aHere.SegmentEnd : nIndex + 1; n < length();
             ++n)
            if (const acc::TextSegment aSeg = segmentAt(n, nType);
                aSeg.SegmentStart >= 0 && aSeg.SegmentStart >= n)
                return aSeg;
        return aNone;
    }
    // At the last character this asks for the length, which segmentAt answers with the empty
    // segment.
    if (nType == acc::AccessibleTextType::CHARACTER)
        return segmentAt(nIndex + 1, nType);
    if (nType == acc::AccessibleTextType::LINE)
        return lineSegment(nIndex, 1);
    // Called for its check of the type, as in getTextBeforeIndex: a paragraph has nothing behind
    // it within itself, but an unknown type still throws.
    segmentAt(nIndex, nType);
    return aNone;
}

bool AccessibleEditableTextPara::copyText(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    QvxEditViewForwarder* pView = editView();
    // The view copies what is selected, so the range has to be selected for a moment. The old
    // selection is read first; without it there would be nothing to restore, and the copy is not
    // tried.
    ESelection aOld;
    if (!pView || !pView->GetSelection(aOld))
        return false;
    // The user's selection is back once the range is on the clipboard.
    const bool bDone = pView->SetSelection(range(nStart, nEnd)) && pView->Copy();
    // Runs whether or not the copy worked. The stored selection was not adjusted, so the caret
    // goes back to the end it was on.
    pView->SetSelection(aOld);
    return bDone;
}

bool AccessibleEditableTextPara::cutText(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    QvxEditViewForwarder* pView = editView();
    // Works through the selection as copyText does, but leaves the view's selection where the cut
    // puts it.
    return pView && pView->SetSelection(range(nStart, nEnd)) && pView->Cut();
}

bool AccessibleEditableTextPara::pasteText(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length());
    QvxEditViewForwarder* pView = editView();
    // An empty range sets the caret without selecting anything, so the paste replaces nothing, not
    // even what the user had selected before.
    return pView && pView->SetSelection(range(nIndex, nIndex)) && pView->Paste();
}

bool AccessibleEditableTextPara::deleteText(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    // Goes straight to the text and doesn't move the selection to do so. The edit view isn't used
    // for the deletion; its presence is the sign that the text may be changed. The children learn
    // of the change when the source notifies the helper.
    return editView() && text().Delete(range(nStart, nEnd));
}

bool AccessibleEditableTextPara::insertText(const rtl::OUString& rText, sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, length());
    // The empty range makes this a pure insertion; replaceText and setText use the same call with
    // a range that holds the text to be replaced.
    return editView() && text().InsertText(rText, range(nIndex, nIndex));
}

bool AccessibleEditableTextPara::replaceText(sal_Int32 nStart, sal_Int32 nEnd,
                                             const rtl::OUString& rText)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    return editView() && text().InsertText(rText, range(nStart, nEnd));
}

bool AccessibleEditableTextPara::setAttributes(
    sal_Int32 nStart, sal_Int32 nEnd, const orv::Sequence<beans::PropertyValue>& rAttributes)
{
    SolarMutexGuard aGuard;
    checkIndex(nStart, length());
    checkIndex(nEnd, length());
    QvxTextForwarder& rText = text();
    // Starts with an empty set, so attributes that the caller doesn't name stay out of it. A
    // missing set or edit view ends the call before anything is changed.
    const std::unique_ptr<QfxItemSet> pSet = rText.GetEmptyItemSet();
    if (!editView() || !pSet)
        return false;
    const QvxItemPropertySet& rProps = charPropertySet();
    // Every name must be known and every value taken, or nothing changes.
    for (const beans::PropertyValue& rValue : rAttributes)
    {
        const QfxItemPropertyMap* pEntry = rProps.getPropertyMapEntry(rValue.Name);
        if (!pEntry)
            return false;
        try
        {
            // Writes into the local set. The text is first touched after the loop, so leaving the
            // loop early at any entry has no effect on it.
            rProps.setPropertyValue(*pEntry, rValue.Value, *pSet);
        }
        catch (const lang::IllegalArgumentException&)
        {
            // a value the property refuses: nothing is changed, as promised above
            return false;
        }
    }
    rText.QuickSetAttribs(*pSet, range(nStart, nEnd));
    // The attributes are already set by now; the result returned is that of formatting the text
    // with them.
    return rText.QuickFormatDoc();
}

bool AccessibleEditableTextPara::setText(const rtl::OUString& rText)
{
    SolarMutexGuard aGuard;
    return editView() && text().InsertText(rText, range(0, length()));
}

void AccessibleEditableTextPara::addEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    // Once disposed, the paragraph registers nobody, as it has no further events to send.
    if (rListener.is() && mpHelper)
        maListeners.push_back(rListener);
}

void AccessibleEditableTextPara::removeEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    // Takes out the first match and ignores a listener that was not registered.
    auto it = std::find(maListeners.begin(), maListeners.end(), rListener);
    if (it != maListeners.end())
        maListeners.erase(it);
}

bool AccessibleEditableTextPara::supportsService(const rtl::OUString& rName)
{
    return std::any_of(std::begin(aParaServices), std::end(aParaServices),
                       [&](const char16_t* p) { return rName == p; });
}

orv::Sequence<rtl::OUString> AccessibleEditableTextPara::getSupportedServiceNames()
{
    std::vector<rtl::OUString> aNames(std::begin(aParaServices), std::end(aParaServices));
    return orv::Sequence<rtl::OUString>(aNames.data(), sal_Int32(aNames.size()));
}

// ---- the helper -----------------------------------------------------------------------------

bool GetTextChange(const rtl::OUString& rOld, const rtl::OUString& rNew, acc::TextSegment& rDeleted,
                   acc::TextSegment& rInserted)
{
    // The outputs are left untouched when the strings are equal, so look at them only after a true
    // result.
    if (rOld == rNew)
        return false;
    sal_Int32 nStart = 0;
    const sal_Int32 nMin = std::min(rOld.getLength(), rNew.getLength());
    // The shared beginning is measured first and the shared end after it, which leaves a single
    // changed stretch in the middle. For "hello" and "help" nStart becomes 3; the deleted part is
    // "lo" at [3, 5), the inserted part "p" at [3, 4).
    while (nStart < nMin && rOld[nStart] == rNew[nStart])
        ++nStart;
    sal_Int32 nOldEnd = rOld.getLength();
    sal_Int32 nNewEnd = rNew.getLength();
    // Stopping at nStart keeps the shared end from running into the shared beginning. For "aa" and
    // "aaa" the beginning takes both letters, so nothing is deleted and "a" is inserted at [2, 3),
    // with no negative lengths.
    while (nOldEnd > nStart && nNewEnd > nStart && rOld[nOldEnd - 1] == rNew[nNewEnd - 1])
    {
        --nOldEnd;
        --nNewEnd;
    }
    rDeleted = acc::TextSegment(rOld.copy(nStart, nOldEnd - nStart), nStart, nOldEnd);
    rInserted = acc::TextSegment(rNew.copy(nStart, nNewEnd - nStart), nStart, nNewEnd);
    return true;
}

AccessibleTextHelper::AccessibleTextHelper(std::unique_ptr<QvxEditSource> pEditSource)
{
    // Builds the children right away. No listener can be registered yet, so the events for them go
    // to nobody.
    SetEditSource(std::move(pEditSource));
}

AccessibleTextHelper::~AccessibleTextHelper()
{
    // Children that clients still hold lose their pointer to the helper here, before it becomes
    // invalid.
    Dispose();
    EndListeningAll();
}

void AccessibleTextHelper::SetEditSource(std::unique_ptr<QvxEditSource> pEditSource)
{
    // Once the source has announced its end, Notify has already stopped listening to it, and its
    // broadcaster must not be asked for again.
    if (mpEditSource && !mbSourceGone)
        EndListening(mpEditSource->GetBroadcaster());
    // The children first let go of the old text, then the old source goes.
    removeChildren();
    mpEditSource = std::move(pEditSource);
    // The flag belonged to the old source; left set, it would make the forwarder methods return
    // null for the new one.
    mbSourceGone = false;
    if (mpEditSource)
        StartListening(mpEditSource->GetBroadcaster());
    UpdateChildren();
}

void AccessibleTextHelper::SetEventSource(const XAccessibleRef& rSource)
{
    // Takes effect for later events and for the parent that children report; nothing is announced
    // by the change itself.
    mxEventSource = rSource;
}

void AccessibleTextHelper::SetFocus(bool bHaveFocus)
{
    // Setting the same state again sends no event.
    if (mbFocus == bHaveFocus)
        return;
    mbFocus = bHaveFocus;
    ESelection aSel;
    QvxEditViewForwarder* pView = EditViewForwarder();
    // The view may already be ahead of the child list, so the caret's paragraph is checked against
    // it before use. The new focus state is stored by then, and state sets show it even when no
    // event goes out.
    if (!pView || !pView->GetSelection(aSel) || aSel.nEndPara >= maChildren.size())
        return;
    const orv::Any aState(acc::AccessibleStateType::FOCUSED);
    // Gaining the focus sends FOCUSED as the new value and an empty old one; losing it sends them
    // the other way round.
    maChildren[aSel.nEndPara]->FireEvent(acc::AccessibleEventId::STATE_CHANGED,
                                         bHaveFocus ? aState : orv::Any(),
                                         bHaveFocus ? orv::Any() : aState);
}

// Null when there is no source, the source has gone, or its forwarder is not valid; the other two
// forwarder methods keep the same rule. The pointer belongs to the source, so fetch it anew and
// don't keep it across calls that may change the source.
QvxTextForwarder* AccessibleTextHelper::TextForwarder() const
{
    if (!mpEditSource || mbSourceGone)
        return nullptr;
    QvxTextForwarder* pText = mpEditSource->GetTextForwarder();
    return pText && pText->IsValid() ? pText : nullptr;
}

QvxViewForwarder* AccessibleTextHelper::ViewForwarder() const
{
    if (!mpEditSource || mbSourceGone)
        return nullptr;
    QvxViewForwarder* pView = mpEditSource->GetViewForwarder();
    return pView && pView->IsValid() ? pView : nullptr;
}

QvxEditViewForwarder* AccessibleTextHelper::EditViewForwarder() const
{
    if (!mpEditSource || mbSourceGone)
        return nullptr;
    QvxEditViewForwarder* pView = mpEditSource->GetEditViewForwarder(false);
    return pView && pView->IsValid() ? pView : nullptr;
}

Point AccessibleTextHelper::LogicToEventSource(const Point& rLogic) const
{
    QvxTextForwarder* pText = TextForwarder();
    QvxViewForwarder* pView = ViewForwarder();
    // Without a view there is no scale to convert with, so the origin is returned; callers can't
    // tell this from a real point at the origin.
    if (!pText || !pView)
        return Point(0, 0);
    // The view shows its visible area at the top left.
    return pView->LogicToPixel(rLogic, pText->GetMapMode()) - pView->GetVisArea().TopLeft() +
           maOffset;
}

Point AccessibleTextHelper::EventSourceToLogic(const Point& rPixel) const
{
    QvxTextForwarder* pText = TextForwarder();
    QvxViewForwarder* pView = ViewForwarder();
    if (!pText || !pView)
        return Point(0, 0);
    // Undoes LogicToEventSource step by step in reverse: 55 less the offset 5 plus the visible
    // start 100 is 150 again. A change to one of the two needs the matching change in the other.
    return pView->PixelToLogic(rPixel - maOffset + pView->GetVisArea().TopLeft(),
                               pText->GetMapMode());
}

Rectangle AccessibleTextHelper::ParagraphBounds(sal_uInt16 nPara) const
{
    QvxTextForwarder* pText = TextForwarder();
    // A paragraph that the text no longer has gets an empty rectangle, not an exception; this can
    // happen while the children still lag behind the text.
    if (!pText || nPara >= pText->GetParagraphCount())
        return Rectangle(Point(0, 0), Size(0, 0));
    const Rectangle aLogic = pText->GetParaBounds(nPara);
    return Rectangle(LogicToEventSource(aLogic.TopLeft()),
                     LogicToEventSource(aLogic.BottomRight()));
}

AccessibleTextHelper::XAccessibleRef AccessibleTextHelper::GetChild(sal_Int32 nIndex)
{
    // Checked as a signed number before the cast, so that a negative index can't become a large
    // unsigned one.
    if (nIndex < 0 || nIndex >= GetChildCount())
        throw lang::IndexOutOfBoundsException();
    return maChildren[size_t(nIndex)].get();
}

AccessibleTextHelper::XAccessibleRef AccessibleTextHelper::GetAt(const awt::Point& rPoint)
{
    const Point aPoint(rPoint.X, rPoint.Y);
    // The first paragraph that holds the point wins. The point is relative to the event source,
    // like the bounds, and a spot outside all paragraphs gives null.
    for (size_t i = 0; i < maChildren.size(); ++i)
        if (ParagraphBounds(sal_uInt16(i)).IsInside(aPoint))
            return maChildren[i].get();
    return nullptr;
}

void AccessibleTextHelper::AddEventListener(const XListenerRef& rListener)
{
    if (rListener.is())
        maListeners.push_back(rListener);
}

void AccessibleTextHelper::RemoveEventListener(const XListenerRef& rListener)
{
    auto it = std::find(maListeners.begin(), maListeners.end(), rListener);
    if (it != maListeners.end())
        maListeners.erase(it);
}

// Lets the children go without CHILD events; the listeners hear disposing instead, which covers
// the whole object.
void AccessibleTextHelper::Dispose()
{
    for (const auto& xChild : maChildren)
        xChild->Dispose();
    maChildren.clear();
    maTexts.clear();
    std::vector<XListenerRef> aListeners;
    // Swapped out first for the same reason as in the paragraph's Dispose: a listener may remove
    // itself while it is being told.
    aListeners.swap(maListeners);
    const lang::EventObject aEvent(mxEventSource.get());
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

void AccessibleTextHelper::fireEvent(sal_Int16 nId, const orv::Any& rNew, const orv::Any& rOld)
{
    notifyAll(maListeners, mxEventSource.get(), nId, rNew, rOld);
}

// Used when the text is lost or replaced as a whole. Works from the last child to the first, so
// the indexes of those still present stay right while listeners hear the events.
void AccessibleTextHelper::removeChildren()
{
    while (!maChildren.empty())
    {
        // This reference keeps the child alive after it leaves the list, through the event and its
        // Dispose.
        const rtl::Reference<AccessibleEditableTextPara> xChild = maChildren.back();
        maChildren.pop_back();
        // maTexts holds the last known text of the child at the same index, so both lists have to
        // shrink together.
        maTexts.pop_back();
        // Sent before Dispose, so the child can still be asked things while listeners hear that it
        // is leaving.
        fireEvent(acc::AccessibleEventId::CHILD, orv::Any(),
                  orv::Any(XAccessibleRef(xChild.get())));
        xChild->Dispose();
    }
    // With the children gone, the remembered caret refers to nothing. Forgetting it makes the next
    // syncCaret treat the caret as newly arrived.
    mbHasSelection = false;
    maSelection = ESelection();
}

void AccessibleTextHelper::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    // The kind of hint matters just for the source's end. Any other hint, a text hint or not,
    // leads to a full comparison, which finds out by itself what has changed.
    const auto* pHint = dynamic_cast<const TextHint*>(&rHint);
    if (pHint && pHint->GetId() == TEXT_HINT_DYING)
    {
        EndListening(rBC);
        // Must be set before UpdateChildren: the text forwarder is then null, and syncChildren
        // removes all children without touching the dying source.
        mbSourceGone = true;
    }
    UpdateChildren();
}

void AccessibleTextHelper::UpdateChildren()
{
    // A listener that changes the text while it hears an event gets its events afterwards.
    if (mbInUpdate)
    {
        // The outer call is in the middle of sending events from its local lists; a nested run
        // would change maChildren beneath it. The flag makes the outer loop go round once more.
        mbUpdateAgain = true;
        return;
    }
    mbInUpdate = true;
    do
    {
        // Cleared before the work, not after it, so that a request coming in during the two steps
        // is kept.
        mbUpdateAgain = false;
        // The children come first, because syncCaret sends its events to the paragraphs by their
        // new indexes.
        syncChildren();
        syncCaret();
    } while (mbUpdateAgain);
    mbInUpdate = false;
}

void AccessibleTextHelper::syncChildren()
{
    QvxTextForwarder* pText = TextForwarder();
    if (!pText)
    {
        removeChildren();
        return;
    }
    // The whole text is read before anything is changed or announced, and the comparison below
    // works on this snapshot.
    std::vector<rtl::OUString> aNew(pText->GetParagraphCount());
    for (size_t i = 0; i < aNew.size(); ++i)
        aNew[i] = pText->GetText(
            ESelection(sal_uInt16(i), 0, sal_uInt16(i), pText->GetTextLen(sal_uInt16(i))));
    // Paragraphs kept at both ends keep their children; those between change, come or go.
    const size_t nOld = maTexts.size();
    size_t nHead = 0;
    while (nHead < nOld && nHead < aNew.size() && maTexts[nHead] == aNew[nHead])
        ++nHead;
    size_t nTail = 0;
    // The bounds keep the tail off paragraphs already counted in the head. With one paragraph "a"
    // before and two of them after, the head is 1 and the tail stays 0, so one child is added at
    // index 1.
    while (nTail < nOld - nHead && nTail < aNew.size() - nHead &&
           maTexts[nOld - 1 - nTail] == aNew[aNew.size() - 1 - nTail])
        ++nTail;
    const size_t nOldMid = nOld - nHead - nTail;
    const size_t nNewMid = aNew.size() - nHead - nTail;
    // Old and new paragraphs in the middle are paired from the front. From a, b, c to a, x, y, c
    // the head and tail are 1 each, the middle holds 1 old and 2 new, so the child of b is kept
    // and changes to x, while y gets a new child at index 2.
    const size_t nKept = std::min(nOldMid, nNewMid);

    // Holds on to the surplus children while they are taken out of the list, as they are needed
    // for their events afterwards.
    std::vector<rtl::Reference<AccessibleEditableTextPara>> aRemoved(
        maChildren.begin() + long(nHead + nKept), maChildren.begin() + long(nHead + nOldMid));
    maChildren.erase(maChildren.begin() + long(nHead + nKept),
                     maChildren.begin() + long(nHead + nOldMid));
    // The old texts of the kept pairs are saved here, because maTexts is overwritten before the
    // events that describe the change are sent.
    std::vector<rtl::OUString> aChangedFrom(maTexts.begin() + long(nHead),
                                            maTexts.begin() + long(nHead + nKept));
    std::vector<rtl::Reference<AccessibleEditableTextPara>> aAdded;
    for (size_t i = nKept; i < nNewMid; ++i)
        aAdded.push_back(new AccessibleEditableTextPara(*this, sal_Int32(nHead + i)));
    maChildren.insert(maChildren.begin() + long(nHead + nKept), aAdded.begin(), aAdded.end());
    // Children in the tail have moved whenever the count changed, so all are renumbered before any
    // event lets a listener ask for their text.
    for (size_t i = 0; i < maChildren.size(); ++i)
        maChildren[i]->SetParagraphIndex(sal_Int32(i));
    // From here the children, their indexes and the stored texts agree with the snapshot; the
    // events come after this, so a listener that calls back finds the new state.
    maTexts = aNew;

    for (const auto& xChild : aRemoved)
    {
        fireEvent(acc::AccessibleEventId::CHILD, orv::Any(),
                  orv::Any(XAccessibleRef(xChild.get())));
        xChild->Dispose();
    }
    for (size_t i = 0; i < nKept; ++i)
    {
        // A pair in the middle can be equal when the paragraphs around it differ: from a, b, c to
        // x, b, y the child of b hears nothing.
        if (aChangedFrom[i] == aNew[nHead + i])
            continue;
        acc::TextSegment aDeleted;
        acc::TextSegment aInserted;
        GetTextChange(aChangedFrom[i], aNew[nHead + i], aDeleted, aInserted);
        // The change goes to the paragraph's own listeners, while children that come or go are
        // announced to the helper's listeners.
        maChildren[nHead + i]->FireEvent(acc::AccessibleEventId::TEXT_CHANGED, orv::Any(aInserted),
                                         orv::Any(aDeleted));
    }
    for (const auto& xChild : aAdded)
        fireEvent(acc::AccessibleEventId::CHILD, orv::Any(XAccessibleRef(xChild.get())),
                  orv::Any());
}

void AccessibleTextHelper::syncCaret()
{
    QvxEditViewForwarder* pView = EditViewForwarder();
    ESelection aSel;
    if (!pView || !pView->GetSelection(aSel))
    {
        // Without a view or a selection there is no caret to compare with, so the next one found
        // counts as new and its old position is given as -1.
        mbHasSelection = false;
        return;
    }
    const ESelection aOld = maSelection;
    const bool bHadSelection = mbHasSelection;
    // Stored before the events go out, with the former state kept in the locals, so the next
    // comparison starts from what is announced here.
    maSelection = aSel;
    mbHasSelection = true;
    const sal_Int32 nCount = GetChildCount();
    // The old caret's paragraph may have been removed by syncChildren in the meantime; it then
    // gets null, and its event is skipped.
    auto child = [&](sal_Int32 nPara) -> AccessibleEditableTextPara*
    { return nPara >= 0 && nPara < nCount ? maChildren[size_t(nPara)].get() : nullptr; };

    // The caret: the paragraph it left hears -1, the one it entered the old position as -1.
    const sal_Int32 nOldPara = bHadSelection ? aOld.nEndPara : -1;
    const sal_Int32 nOldPos = bHadSelection ? aOld.nEndPos : -1;
    // A caret that goes from paragraph 0, position 4 to paragraph 1, position 2 sends two events:
    // paragraph 0 hears new -1 and old 4, paragraph 1 hears new 2 and old -1. Within one paragraph
    // a single event carries both positions.
    if (nOldPara != aSel.nEndPara || nOldPos != aSel.nEndPos)
    {
        if (nOldPara != aSel.nEndPara)
            if (AccessibleEditableTextPara* pLeft = child(nOldPara))
                pLeft->FireEvent(acc::AccessibleEventId::CARET_CHANGED, orv::Any(sal_Int32(-1)),
                                 orv::Any(nOldPos));
        if (AccessibleEditableTextPara* pHere = child(aSel.nEndPara))
            pHere->FireEvent(acc::AccessibleEventId::CARET_CHANGED,
                             orv::Any(sal_Int32(aSel.nEndPos)),
                             orv::Any(nOldPara == aSel.nEndPara ? nOldPos : sal_Int32(-1)));
    }
    // The selection: every paragraph the old or the new one touched.
    ESelection aOldRange = aOld;
    aOldRange.Adjust();
    ESelection aNewRange = aSel;
    aNewRange.Adjust();
    // Tells a range that has just collapsed from a caret that merely moved: the first still has to
    // be announced, to the paragraphs that lost their selection.
    const bool bOldRange = bHadSelection && aOld.HasRange();
    // Nothing to say when neither the old nor the new selection is a range, or when the selection
    // is the same as before.
    if (!(aSel.HasRange() || bOldRange) || (bHadSelection && aOld == aSel))
        return;
    // One pass over the paragraphs with both tests joined means that none hears it twice. If the
    // range moves from paragraphs 1 to 2 over to 2 to 3, then 1, 2 and 3 get one event apiece.
    for (sal_Int32 i = 0; i < nCount; ++i)
        if ((aSel.HasRange() && touches(aNewRange, i)) || (bOldRange && touches(aOldRange, i)))
            maChildren[size_t(i)]->FireEvent(acc::AccessibleEventId::TEXT_SELECTION_CHANGED,
                                             orv::Any(), orv::Any());
}
} // namespace accessibility
