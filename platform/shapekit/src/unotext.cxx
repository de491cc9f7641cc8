// Text in shapes through the text interfaces: ranges, cursors, paragraphs and their attributes.
#include <shapekit/unotext.hxx>

#include <shapekit/flditem.hxx>

#include <shapekit/itempropset.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/textitems.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/text/ControlCharacter.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace text = com::tav::quor::text;
using rtl::OUString;

namespace
{
// The range properties that are items of the text; "CharPosture" and "NumberingLevel" are
// handled on their own (the posture item speaks no font slant, the level is the depth).
const QfxItemPropertyMap* rangeItemProperties()
{
    // Each entry gives the name, its length in characters, the item it stands for and the type of
    // its value, so a renamed property needs its length changed too: "CharColor" has 9. The entry
    // with the null name ends the table.
    static const QfxItemPropertyMap aMap[] = {
        {"CharColor", 9, EE_CHAR_COLOR, orv::TypeOf<sal_Int32>::get(), 0, 0},
        {"CharContoured", 13, EE_CHAR_OUTLINE, orv::TypeOf<bool>::get(), 0, 0},
        {"CharFontName", 12, EE_CHAR_FONTINFO, orv::TypeOf<OUString>::get(), 0, 1},
        {"CharHeight", 10, EE_CHAR_FONTHEIGHT, orv::TypeOf<float>::get(), 0, 129},
        {"CharShadowed", 12, EE_CHAR_SHADOW, orv::TypeOf<bool>::get(), 0, 0},
        {"CharStrikeout", 13, EE_CHAR_STRIKEOUT, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharUnderline", 13, EE_CHAR_UNDERLINE, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharWeight", 10, EE_CHAR_WEIGHT, orv::TypeOf<float>::get(), 0, 1},
        {"ParaAdjust", 10, EE_PARA_JUST, orv::TypeOf<sal_Int16>::get(), 0, 0},
        {nullptr, 0, 0, orv::Type(), 0, 0},
    };
    return aMap;
}

// Shared by reading and writing of range properties, so that both look a name up in the same
// table. It is built once, on first use.
const QvxItemPropertySet& rangeItemSet()
{
    static const QvxItemPropertySet aSet(rangeItemProperties());
    return aSet;
}

// Names compared by hand in GetRangeProperty and SetRangeProperty before the table is asked. They
// have no entry there, so a lookup would end in UnknownPropertyException.
constexpr char16_t aPosture[] = u"CharPosture";
constexpr char16_t aLevel[] = u"NumberingLevel";

// Returns the exception instead of throwing it, so that the throw stands at the caller and the
// code after its check can rely on a valid range. The source is the object that refused the range.
lang::IllegalArgumentException foreignRange(orv::XInterface* pSource)
{
    return lang::IllegalArgumentException(u"the range is no range of this text", pSource, 0);
}

// An empty placeholder of a page shows its prompt, which is no text of it; a master page's
// placeholders keep theirs, as the text their formats are shown with.
bool showsPrompt(const QdrObject& rObj)
{
    // An object on no page is treated like one on an ordinary page: if it is an empty placeholder,
    // its text counts as a prompt.
    return rObj.IsEmptyPresObj() && !(rObj.GetPage() && rObj.GetPage()->IsMasterPage());
}

// One editing of a shape's text: loaded from the object on construction, written back by Store.
class TextEdit
{
public:
    // The outliner takes the pool of the object's model, or the global one for an object without a
    // model. If the object shows a prompt, nothing is loaded and the editing starts with an empty
    // text, so the prompt is neither returned as content nor mixed with what is inserted.
    explicit TextEdit(QdrObject& rObj)
        : mrObj(rObj), maOutliner(rObj.GetModel() ? &rObj.GetModel()->GetItemPool()
                                                  : &QdrObject::GetGlobalDrawObjectItemPool(),
                                  OUTLINERMODE_TEXTOBJECT)
    {
        const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
        if (pText && !showsPrompt(rObj))
            maOutliner.SetText(*pText);
    }
    Outliner& operator*() { return maOutliner; }
    Outliner* operator->() { return &maOutliner; }
    /** Text written into a placeholder is its content: it is no longer empty. */
    void Store()
    {
        // Asked before the text is set, because the answer has to describe the object as it was
        // before this editing. A placeholder on a master page gives false here and so keeps its
        // empty state even after its text is written.
        const bool bWasPrompt = showsPrompt(mrObj);
        mrObj.SetOutlinerParaObject(maOutliner.CreateParaObject());
        if (bWasPrompt)
            mrObj.SetEmptyPresObj(false);
    }

private:
    // Not owned. An editing lives only within one method of QvxShapeText, and changes made in the
    // outliner are lost unless that method calls Store. An exception before Store therefore leaves
    // the object's text as it was.
    QdrObject& mrObj;
    Outliner maOutliner;
};

// A cursor expanded to the left has its end before its start. The selection is taken by value, so
// the caller's own keeps its direction: (0,5)-(0,2) comes back as (0,2)-(0,5) while the cursor
// still moves its end at 2.
ESelection ordered(ESelection aSel)
{
    aSel.Adjust();
    return aSel;
}

// The selection in order, its start within the text.
ESelection insertionRange(const Outliner& rEdit, const ESelection& rSel)
{
    // Ranges hold plain paragraph and character numbers, which do not follow changes made to the
    // text through others, so a start may lie beyond the present end. With a single paragraph of 5
    // characters, a start of (3,8) becomes (0,5). Callers compute the place of the inserted text
    // from this start, so it has to be the position really used.
    ESelection aSel = ordered(rSel);
    aSel.nStartPara = std::min<sal_uInt16>(aSel.nStartPara, rEdit.GetParagraphCount() - 1);
    aSel.nStartPos = std::min(aSel.nStartPos, rEdit.GetTextLen(aSel.nStartPara));
    return aSel;
}

// Gives one range for each paragraph, covering it from its first to its last character. The
// position is a paragraph number and the count is read anew at each call, so paragraphs added or
// removed during the enumeration change what is still to come.
class ParagraphEnumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit ParagraphEnumeration(QvxShapeText& rText) : mxText(&rText), mrText(rText) {}
    bool hasMoreElements() override { return mnNext < mrText.GetParagraphCount(); }
    orv::Any nextElement() override
    {
        if (!hasMoreElements())
            throw container::NoSuchElementException(OUString(),
                                                    static_cast<cppo::OWeakObject*>(this));
        // The number is advanced first, and nPara keeps the paragraph to return. An empty
        // paragraph gives the collapsed range (n,0)-(n,0).
        const sal_uInt16 nPara = mnNext++;
        const ESelection aSel(nPara, 0, nPara, mrText.GetParagraphLength(nPara));
        return orv::Any(orv::Reference<text::XTextRange>(new QvxOrvTextRange(mrText, aSel)));
    }

private:
    // Holds the shape alive as long as the enumeration exists; mrText is a bare reference to the
    // same object and relies on it.
    orv::Reference<text::XSimpleText> mxText;
    QvxShapeText& mrText;
    sal_uInt16 mnNext = 0;
};
} // namespace

// ---------------------------------------------------------------- QvxShapeText

QvxShapeText::QvxShapeText(const OUString& rShapeType, sal_uInt16 nKind, QdrObject* pObject)
    : QvxShape(rShapeType, nKind)
{
    if (pObject)
        BindQdrObject(*pObject);
}

// The text interfaces are tried first, and what they don't answer goes on to the base shape.
orv::Any QvxShapeText::_queryAggregation(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(
        rType, static_cast<text::XSimpleText*>(this), static_cast<text::XText*>(this),
        static_cast<text::XTextRange*>(this), static_cast<container::XEnumerationAccess*>(this),
        static_cast<container::XElementAccess*>(this));
    return aRet.hasValue() ? aRet : QvxShape::_queryAggregation(rType);
}

orv::Sequence<orv::Type> QvxShapeText::_getTypes()
{
    return cppo::OTypeCollection(orv::typeOf<text::XSimpleText>(),
                                 orv::typeOf<container::XEnumerationAccess>(),
                                 QvxShape::_getTypes())
        .getTypes();
}

// Turns an interface reference into the implementation behind it, and throws if there is none or
// if it belongs to another shape. Selections are only numbers and would silently point at the
// wrong text in another shape. The result is never null, so callers use it unchecked.
QvxOrvTextRange* QvxShapeText::rangeOf(const orv::Reference<text::XTextRange>& xRange)
{
    QvxOrvTextRange* pRange = QvxOrvTextRange::getImplementation(xRange);
    if (!pRange || &pRange->GetText() != this)
        throw foreignRange(static_cast<text::XSimpleText*>(this));
    return pRange;
}

// Loads the whole text for one number, as GetParagraphLength and GetText do. Nothing is kept
// between calls, so the answer always reflects the object's present text.
sal_uInt16 QvxShapeText::GetParagraphCount()
{
    TextEdit aEdit(*GetValueTarget());
    return aEdit->GetParagraphCount();
}

sal_uInt16 QvxShapeText::GetParagraphLength(sal_uInt16 nPara)
{
    TextEdit aEdit(*GetValueTarget());
    return aEdit->GetTextLen(nPara);
}

OUString QvxShapeText::GetText(const ESelection& rSel)
{
    TextEdit aEdit(*GetValueTarget());
    return aEdit->GetText(ordered(rSel));
}

// Replaces the selection, or inserts at it when it is collapsed, and returns the selection that
// covers the new text. An empty string deletes the selected text and returns a collapsed selection
// at its start.
ESelection QvxShapeText::ReplaceText(const ESelection& rSel, const OUString& rString)
{
    TextEdit aEdit(*GetValueTarget());
    const ESelection aSel = insertionRange(*aEdit, rSel);
    aEdit->QuickInsertText(rString, aSel);
    aEdit.Store();
    // The end is computed from the string, where each line feed begins a paragraph. "ab\ncde" put
    // at (0,3) has one break at index 2 and a length of 6, so it ends at (1,3), as 6 - 2 - 1 = 3.
    // Without a break the length is added to the start: "ab" at (0,3) ends at (0,5).
    const sal_Int32 nLastBreak = rString.lastIndexOf(u'\n');
    sal_uInt16 nBreaks = 0;
    for (sal_Int32 i = 0; i < rString.getLength(); ++i)
        nBreaks += rString[i] == u'\n';
    const sal_uInt16 nEndPara = aSel.nStartPara + nBreaks;
    const sal_uInt16 nEndPos = nBreaks ? sal_uInt16(rString.getLength() - nLastBreak - 1)
                                       : sal_uInt16(aSel.nStartPos + rString.getLength());
    return ESelection(aSel.nStartPara, aSel.nStartPos, nEndPara, nEndPos);
}

// Unlike a line feed given to ReplaceText, the break stays within the paragraph and takes one
// position there, so the returned selection is one character long: from (0,4) to (0,5).
ESelection QvxShapeText::InsertLineBreak(const ESelection& rSel)
{
    TextEdit aEdit(*GetValueTarget());
    const ESelection aSel = insertionRange(*aEdit, rSel);
    aEdit->QuickInsertLineBreak(aSel);
    aEdit.Store();
    return ESelection(aSel.nStartPara, aSel.nStartPos, aSel.nStartPara,
                      sal_uInt16(aSel.nStartPos + 1));
}

// The field replaces the selection and takes one position in the paragraph, however long the text
// it displays. The returned selection covers just that position and can serve as the field's
// anchor.
ESelection QvxShapeText::InsertField(const ESelection& rSel, const QvxFieldData& rField)
{
    TextEdit aEdit(*GetValueTarget());
    const ESelection aSel = insertionRange(*aEdit, rSel);
    aEdit->QuickInsertField(QvxFieldItem(rField, EE_FEATURE_FIELD), aSel);
    aEdit.Store();
    return ESelection(aSel.nStartPara, aSel.nStartPos, aSel.nStartPara,
                      sal_uInt16(aSel.nStartPos + 1));
}

// Reads a property for the selection. The two names handled by hand come first, then the table; a
// name in neither throws UnknownPropertyException.
orv::Any QvxShapeText::GetRangeProperty(const ESelection& rSel, const OUString& rName)
{
    TextEdit aEdit(*GetValueTarget());
    const ESelection aSel = ordered(rSel);
    // The level is that of the first paragraph touched. A negative depth, such as -1, is reported
    // as 0, which keeps the result in the range SetRangeProperty accepts.
    if (rName == aLevel)
        return orv::Any(sal_Int16(std::max<sal_Int16>(0, aEdit->GetDepth(aSel.nStartPara))));
    QfxItemSet aSet = aEdit->GetAttribs(aSel, 0);
    // What the text does not set itself is the object's, from its style.
    const auto fromObject = [&](sal_uInt16 nWhich)
    {
        // An item the text has set wins. Otherwise the object's is copied into the set, but only
        // if the object has it set; if neither has, the later read gets what the set gives for an
        // unset item.
        const QfxItemSet& rObject = GetValueTarget()->GetMergedItemSet();
        if (aSet.GetItemState(nWhich, false) != QFX_ITEM_SET &&
            rObject.GetItemState(nWhich, true) == QFX_ITEM_SET)
            aSet.Put(rObject.Get(nWhich));
    };
    if (rName == aPosture)
    {
        fromObject(EE_CHAR_ITALIC);
        const auto& rItem = static_cast<const QvxPostureItem&>(aSet.Get(EE_CHAR_ITALIC));
        return orv::Any(awt::FontSlant(rItem.GetPosture()));
    }
    const QfxItemPropertyMap* pEntry = rangeItemSet().getPropertyMapEntry(rName);
    if (!pEntry)
        throw beans::UnknownPropertyException(rName, static_cast<text::XSimpleText*>(this));
    // Only character items are completed from the object; a paragraph property is read from the
    // attributes of the text alone. This has to come before getPropertyValue, which sees nothing
    // but aSet.
    if (pEntry->nWID >= EE_CHAR_START && pEntry->nWID <= EE_CHAR_END)
        fromObject(pEntry->nWID);
    return rangeItemSet().getPropertyValue(*pEntry, aSet);
}

// The value is checked whole before the text changes; a paragraph property applies to every
// paragraph the selection touches.
void QvxShapeText::SetRangeProperty(const ESelection& rSel, const OUString& rName,
                                    const orv::Any& rValue)
{
    // All changes below go to this loaded copy and reach the object only through Store, so each
    // branch that succeeds has to call it before it returns.
    TextEdit aEdit(*GetValueTarget());
    const ESelection aSel = ordered(rSel);
    // The end may lie beyond the text, so it is held to the last paragraph. If the start lies
    // beyond it too, the loops over paragraphs do nothing.
    const sal_uInt16 nLast = std::min<sal_uInt16>(aSel.nEndPara, aEdit->GetParagraphCount() - 1);
    const auto refuse = [&]
    {
        return lang::IllegalArgumentException(u"wrong type of value for property " + rName,
                                              static_cast<text::XSimpleText*>(this), 1);
    };
    // The level is set as the paragraph's depth, not as an item. Values from 0 to 9 are accepted;
    // -1, 10 or a value that does not convert to a short integer is refused before any depth is
    // changed.
    if (rName == aLevel)
    {
        sal_Int16 n = 0;
        if (!(rValue >>= n) || n < 0 || n > 9)
            throw refuse();
        for (sal_uInt16 p = aSel.nStartPara; p <= nLast; ++p)
            aEdit->SetDepth(aEdit->GetParagraph(p), n);
        aEdit.Store();
        return;
    }
    // Starts empty so that it carries only the one property being set. Filled with the present
    // attributes, it would spread those over the whole selection as well.
    QfxItemSet aSet = aEdit->GetEmptyItemSet();
    if (rName == aPosture)
    {
        awt::FontSlant e;
        if (!(rValue >>= e))
            throw refuse();
        aSet.Put(QvxPostureItem(FontItalic(e), EE_CHAR_ITALIC));
    }
    else
    {
        const QfxItemPropertyMap* pEntry = rangeItemSet().getPropertyMapEntry(rName);
        if (!pEntry)
            throw beans::UnknownPropertyException(rName, static_cast<text::XSimpleText*>(this));
        // Converts the value into the item before any attribute of the text is touched.
        rangeItemSet().setPropertyValue(*pEntry, rValue, aSet);
        if (pEntry->nWID >= EE_PARA_START && pEntry->nWID <= EE_PARA_END)
        {
            for (sal_uInt16 p = aSel.nStartPara; p <= nLast; ++p)
            {
                // The paragraph's own attributes are copied and the new item added, so that
                // setting one property does not drop the others the paragraph has.
                QfxItemSet aPara(aEdit->GetParaAttribs(p));
                aPara.Put(aSet.Get(pEntry->nWID));
                aEdit->SetParaAttribs(p, aPara);
            }
            aEdit.Store();
            return;
        }
    }
    // Reached for character properties only, posture among them. These apply to the selected
    // characters, not to whole paragraphs.
    aEdit->QuickSetAttribs(aSet, aSel);
    aEdit.Store();
}

orv::Reference<beans::XPropertySetInfo> QvxShapeText::GetRangePropertySetInfo()
{
    // What callers are told a range has: the entries of rangeItemProperties and the two names
    // handled by hand. A property added there has to be added here as well, or it works without
    // being announced. This table is only for the description, and values are never read or
    // written through it.
    static const QfxItemPropertyMap aMap[] = {
        {"CharColor", 9, EE_CHAR_COLOR, orv::TypeOf<sal_Int32>::get(), 0, 0},
        {"CharContoured", 13, EE_CHAR_OUTLINE, orv::TypeOf<bool>::get(), 0, 0},
        {"CharFontName", 12, EE_CHAR_FONTINFO, orv::TypeOf<OUString>::get(), 0, 1},
        {"CharHeight", 10, EE_CHAR_FONTHEIGHT, orv::TypeOf<float>::get(), 0, 129},
        {"CharPosture", 11, EE_CHAR_ITALIC, orv::TypeOf<awt::FontSlant>::get(), 0, 0},
        {"CharShadowed", 12, EE_CHAR_SHADOW, orv::TypeOf<bool>::get(), 0, 0},
        {"CharStrikeout", 13, EE_CHAR_STRIKEOUT, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharUnderline", 13, EE_CHAR_UNDERLINE, orv::TypeOf<sal_Int16>::get(), 0, 1},
        {"CharWeight", 10, EE_CHAR_WEIGHT, orv::TypeOf<float>::get(), 0, 1},
        {"NumberingLevel", 14, EE_PARA_OUTLLEVEL, orv::TypeOf<sal_Int16>::get(), 0, 0},
        {"ParaAdjust", 10, EE_PARA_JUST, orv::TypeOf<sal_Int16>::get(), 0, 0},
        {nullptr, 0, 0, orv::Type(), 0, 0},
    };
    static QvxItemPropertySet aSet(aMap);
    return aSet.getPropertySetInfo();
}

OUString QvxShapeText::getString()
{
    TextEdit aEdit(*GetValueTarget());
    return aEdit->GetText();
}

// Replaces the whole text whatever ranges exist on it. Their selections are not adjusted and keep
// their old numbers.
void QvxShapeText::setString(const OUString& rString)
{
    TextEdit aEdit(*GetValueTarget());
    aEdit->SetText(rString);
    aEdit.Store();
}

orv::Reference<text::XTextCursor> QvxShapeText::createTextCursor()
{
    // at the start, as a new cursor of a text stands
    return new QvxOrvTextCursor(*this, ESelection(0, 0));
}

orv::Reference<text::XTextCursor>
QvxShapeText::createTextCursorByRange(const orv::Reference<text::XTextRange>& xRange)
{
    // The new cursor takes over the selection as it stands, with its direction, and from then on
    // moves independently of the range.
    return new QvxOrvTextCursor(*this, rangeOf(xRange)->GetSelection());
}

void QvxShapeText::insertString(const orv::Reference<text::XTextRange>& xRange,
                                const OUString& rString, bool bAbsorb)
{
    insertAt(xRange, bAbsorb,
             [this, &rString](const ESelection& rSel) { return ReplaceText(rSel, rString); });
}

// The shared course of the insertions: it finds the place, lets rInsert change the text there,
// then moves the cursor. rInsert has to return the selection of what it inserted, in order, since
// the cursor's new place is taken from it.
void QvxShapeText::insertAt(const orv::Reference<text::XTextRange>& xRange, bool bAbsorb,
                            const std::function<ESelection(const ESelection&)>& rInsert)
{
    QvxOrvTextRange* pRange = rangeOf(xRange);
    ESelection aSel = ordered(pRange->GetSelection());
    // Without absorbing, the selected text stays and the new text goes behind it. With (0,1)-(0,3)
    // selected, "xy" is inserted at (0,3) and the cursor ends up at (0,5); with absorbing it
    // replaces the two characters and the cursor selects (0,1)-(0,3).
    if (!bAbsorb)
        aSel = ESelection(aSel.nEndPara, aSel.nEndPos);
    const ESelection aNew = rInsert(aSel);
    // Only a cursor follows the insertion; a plain range keeps its selection.
    if (orv::Reference<text::XTextCursor>(xRange, orv::QUERY).is())
        pRange->SetSelection(bAbsorb ? aNew : ESelection(aNew.nEndPara, aNew.nEndPos));
}

void QvxShapeText::insertControlCharacter(const orv::Reference<text::XTextRange>& xRange,
                                          sal_Int16 nControlCharacter, bool bAbsorb)
{
    OUString aChar;
    // A line break needs its own call, because a line feed in a string would start a new
    // paragraph. The other characters are inserted as one-character strings, and an unknown value
    // is refused before the range is looked at.
    switch (nControlCharacter)
    {
    case text::ControlCharacter::LINE_BREAK:
        insertAt(xRange, bAbsorb, [this](const ESelection& rSel) { return InsertLineBreak(rSel); });
        return;
    case text::ControlCharacter::PARAGRAPH_BREAK:
    case text::ControlCharacter::APPEND_PARAGRAPH:
        aChar = u"\n";
        break;
    case text::ControlCharacter::HARD_HYPHEN:
        aChar = u"\u2011";
        break;
    case text::ControlCharacter::SOFT_HYPHEN:
        aChar = u"\u00ad";
        break;
    case text::ControlCharacter::HARD_SPACE:
        aChar = u"\u00a0";
        break;
    default:
        throw lang::IllegalArgumentException(u"no such control character",
                                             static_cast<text::XSimpleText*>(this), 1);
    }
    QvxOrvTextRange* pRange = rangeOf(xRange);
    // The range is first moved to the end of the last paragraph it touches, so that the break
    // falls behind that paragraph and doesn't split it. Absorbing is switched off so that no text
    // is replaced. With (0,1)-(0,2) selected in "abc", the break goes in at (0,3) and a cursor
    // ends up at (1,0).
    if (nControlCharacter == text::ControlCharacter::APPEND_PARAGRAPH)
    {
        const sal_uInt16 nPara = ordered(pRange->GetSelection()).nEndPara;
        pRange->SetSelection(ESelection(nPara, GetParagraphLength(nPara)));
        bAbsorb = false;
    }
    insertString(xRange, aChar, bAbsorb);
}

orv::Reference<container::XEnumeration> QvxShapeText::createEnumeration()
{
    return new ParagraphEnumeration(*this);
}

orv::Type QvxShapeText::getElementType()
{
    return orv::typeOf<text::XTextRange>();
}

// Answered without loading the text: an empty text also counts as having a paragraph, as the code
// that takes the paragraph count less one expects.
bool QvxShapeText::hasElements()
{
    return true;
}

// ---------------------------------------------------------------- ranges and cursors

QvxOrvTextRange::QvxOrvTextRange(QvxShapeText& rText, const ESelection& rSel)
    : mxText(&rText), mpText(&rText), maSel(rSel)
{
}

// Made once and then the same for all ranges and cursors. getSomething compares a given id with
// it, and getImplementation uses that to tell these objects from other implementations of the
// interfaces.
const orv::Sequence<sal_Int8>& QvxOrvTextRange::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QvxOrvTextRange* QvxOrvTextRange::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QvxOrvTextRange>(x);
}

sal_Int64 QvxOrvTextRange::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Reads the text at the stored position at the time of the call, so a range shows what stands
// there now, not what stood there when it was made.
OUString QvxOrvTextRange::getString()
{
    return mpText->GetText(maSel);
}

orv::Reference<beans::XPropertySetInfo> QvxOrvTextRange::getPropertySetInfo()
{
    return QvxShapeText::GetRangePropertySetInfo();
}

void QvxOrvTextRange::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    mpText->SetRangeProperty(maSel, rName, rValue);
}

orv::Any QvxOrvTextRange::getPropertyValue(const OUString& rName)
{
    return mpText->GetRangeProperty(maSel, rName);
}

QvxOrvTextCursor::QvxOrvTextCursor(QvxShapeText& rText, const ESelection& rSel)
    : ImplInheritanceHelper(rText, rSel)
{
}

// The cursor afterwards selects the text just written, so a second call replaces the first string
// instead of adding to it.
void QvxOrvTextCursor::setString(const OUString& rString)
{
    maSel = mpText->ReplaceText(maSel, rString);
}

// Puts the selection in order first: for a cursor expanded to the left the start of the text it
// covers is its moving end, not its stored start.
void QvxOrvTextCursor::collapseToStart()
{
    const ESelection aSel = ordered(maSel);
    maSel = ESelection(aSel.nStartPara, aSel.nStartPos);
}

void QvxOrvTextCursor::collapseToEnd()
{
    const ESelection aSel = ordered(maSel);
    maSel = ESelection(aSel.nEndPara, aSel.nEndPos);
}

bool QvxOrvTextCursor::isCollapsed()
{
    return !maSel.HasRange();
}

// The end of the selection is the part that moves and the start is the anchor. With bExpand only
// the end changes, so it may come to lie before the start; without it both meet at the new
// position. The position is taken as given, so callers pass one within the text.
void QvxOrvTextCursor::moveTo(sal_uInt16 nPara, sal_uInt16 nPos, bool bExpand)
{
    maSel.nEndPara = nPara;
    maSel.nEndPos = nPos;
    if (!bExpand)
    {
        maSel.nStartPara = nPara;
        maSel.nStartPos = nPos;
    }
}

// A paragraph end counts as one character; false when the text ends first (the cursor then
// stands at that end).
bool QvxOrvTextCursor::goRight(sal_Int16 nCount, bool bExpand)
{
    // A negative count goes the other way, here and in goLeft: goRight(-2) is goLeft(2).
    if (nCount < 0)
        return goLeft(sal_Int16(-nCount), bExpand);
    sal_uInt16 nPara = maSel.nEndPara;
    sal_uInt16 nPos = maSel.nEndPos;
    const sal_uInt16 nParas = mpText->GetParagraphCount();
    bool bAll = true;
    // In a text of "ab" and "c", three steps from (0,1) lead over (0,2) and (1,0) to (1,1) and
    // give true. A fourth finds no further paragraph, so the cursor stays at (1,1) and the result
    // is false. Each step reads the paragraph's length from the shape again.
    for (sal_Int16 i = 0; i < nCount; ++i)
    {
        if (nPos < mpText->GetParagraphLength(nPara))
            ++nPos;
        else if (nPara + 1 < nParas)
            ++nPara, nPos = 0;
        else
        {
            bAll = false;
            break;
        }
    }
    moveTo(nPara, nPos, bExpand);
    return bAll;
}

// Mirror of goRight: a step from the start of a paragraph leads to the end of the one before, so
// with "ab" first, two steps from (1,0) end at (0,1). At (0,0) it stops and returns false.
bool QvxOrvTextCursor::goLeft(sal_Int16 nCount, bool bExpand)
{
    if (nCount < 0)
        return goRight(sal_Int16(-nCount), bExpand);
    sal_uInt16 nPara = maSel.nEndPara;
    sal_uInt16 nPos = maSel.nEndPos;
    bool bAll = true;
    for (sal_Int16 i = 0; i < nCount; ++i)
    {
        if (nPos > 0)
            --nPos;
        else if (nPara > 0)
            --nPara, nPos = mpText->GetParagraphLength(nPara);
        else
        {
            bAll = false;
            break;
        }
    }
    moveTo(nPara, nPos, bExpand);
    return bAll;
}

void QvxOrvTextCursor::gotoStart(bool bExpand)
{
    moveTo(0, 0, bExpand);
}

void QvxOrvTextCursor::gotoEnd(bool bExpand)
{
    const sal_uInt16 nLast = mpText->GetParagraphCount() - 1;
    moveTo(nLast, mpText->GetParagraphLength(nLast), bExpand);
}

void QvxOrvTextCursor::gotoRange(const orv::Reference<text::XTextRange>& xRange, bool bExpand)
{
    // Checked here and not through rangeOf, so that the exception names the cursor as its source
    // and not the shape.
    const QvxOrvTextRange* pRange = QvxOrvTextRange::getImplementation(xRange);
    if (!pRange || &pRange->GetText() != mpText)
        throw foreignRange(static_cast<text::XTextCursor*>(this));
    const ESelection aSel = ordered(pRange->GetSelection());
    // Expanding keeps the cursor's own anchor and moves its end to the end of the given range.
    // Otherwise the cursor takes over the whole range, in order, and is not collapsed.
    if (bExpand)
        moveTo(aSel.nEndPara, aSel.nEndPos, true);
    else
        maSel = aSel;
}
