// The custom animation list: its rows built from the main sequence, their descriptions, the
// selection as effects and back, and the keys and context menu handed to the controller.

#include <animpane/customanimationlist.hxx>

#include <modulebase/qdresid.hxx>

#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <basetools/poly.hxx>
#include <basetools/resmgr.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/event.hxx>
#include <guikit/image.hxx>
#include <guikit/virdev.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/menu.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshape.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace text = com::tav::quor::text;
using rtl::OUString;

namespace
{
// Turns the effects of a main sequence and its interactive sequences into tree rows and turns
// selected rows back into effects. Rebuild() is the centre: it remembers the view's state as
// effects, drops the rows, lets AppendEffect() make them again and restores that state. The map
// from row to effect is what the other methods look things up in, so it has to be emptied and
// filled together with the rows. Changes of the sequence arrive through sequenceChanged(), while
// selections, double clicks and commands go out to the controller, which does the editing. The
// helpers above the class name a target and paint the cached row pictures.
constexpr sal_uInt16 RID_EFFECT_CONTEXTMENU = 20870;
constexpr sal_uInt16 STR_CUSTOMANIMATION_TRIGGER = 20905;
constexpr sal_uInt16 STR_CUSTOMANIMATION_LIST_HELPTEXT = 20906;
constexpr sal_uInt16 STR_CUSTOMANIMATION_PARAGRAPH = 20981;
// For effects with this target sub-item, AppendEffect() leaves the shape's text out of the row.
constexpr sal_Int16 TARGET_SUB_ITEM_BACKGROUND = 1;

ResMgr& menuResMgr()
{
    // Created at the first menu and kept from then on, so later menus share the one manager.
    static const std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr("qdmenu"));
    return *pMgr;
}

OUString textOf(const orv::Reference<orv::XInterface>& xObject)
{
    const orv::Reference<text::XTextRange> xRange(xObject, orv::QUERY);
    return xRange.is() ? xRange->getString() : OUString();
}

// A row is one line, so each line break becomes one space and the length stays the same: "A\nB"
// gives "A B", and "\r\n" gives two spaces.
OUString flattened(const OUString& rText)
{
    std::u16string aText(rText.getStr(), rText.getLength());
    std::replace(aText.begin(), aText.end(), u'\n', u' ');
    std::replace(aText.begin(), aText.end(), u'\r', u' ');
    return OUString(aText.data(), sal_Int32(aText.size()));
}

// Counts the objects whose shapes have the type, up to the object, depth first into groups;
// true when the object was reached.
bool countObjects(const QdrObjList& rList, const QdrObject* pTarget, const OUString& rType,
                  sal_Int32& rCount)
{
    // An object is counted before it is compared, so numbers start at 1 and the target counts
    // itself. With a rectangle, then a group holding two rectangles, the last of them gets 3. The
    // count runs on through the recursion by reference, and when the result is false it holds a
    // total that says nothing about the target.
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
    {
        QdrObject* pObj = rList.GetObj(i);
        const orv::Reference<drawing::XShape> xShape(pObj->getOrvShape(), orv::QUERY);
        if (xShape.is() && xShape->getShapeType() == rType)
            ++rCount;
        if (pObj == pTarget)
            return true;
        if (const QdrObjList* pSub = pObj->GetSubList();
            pSub && countObjects(*pSub, pTarget, rType, rCount))
            return true;
    }
    return false;
}

// The shape's number among the shapes of its type on its page; -1 when it is on none.
sal_Int32 shapeNumber(const orv::Reference<drawing::XShape>& xShape)
{
    // Each step may give null: a shape without an implementation, one without a drawing object, or
    // an object on no page. All of them end in -1, as does an object the walk over the page does
    // not meet.
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    const QdrPage* pPage = pObj ? pObj->GetPage() : nullptr;
    sal_Int32 nCount = 0;
    if (pPage && countObjects(*pPage, pObj, xShape->getShapeType(), nCount))
        return nCount;
    return -1;
}

// The shape's kind as the user interface names it; without that name, the last part of its
// type without "Shape", so that a row never starts with a bare number.
OUString kindName(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
    if (xProps.is())
    {
        const orv::Reference<beans::XPropertySetInfo> xInfo = xProps->getPropertySetInfo();
        if (xInfo.is() && xInfo->hasPropertyByName(u"UINameSingular"))
        {
            OUString aName;
            xProps->getPropertyValue(u"UINameSingular") >>= aName;
            return aName;
        }
    }
    OUString aType = xShape->getShapeType();
    // "a.b.RectangleShape" becomes "RectangleShape" here and "Rectangle" below. Without a dot
    // lastIndexOf() gives -1, so the copy starts at 0 and keeps the whole type.
    aType = aType.copy(aType.lastIndexOf('.') + 1);
    if (aType.endsWith(u"Shape"))
        aType = aType.copy(0, aType.getLength() - 5);
    return aType;
}

// The paragraphs can only be walked in order, so this counts up to the target's index, which
// starts at 0. An index past the end, or a shape that has no paragraphs to enumerate, gives an
// empty text, and the caller then falls back to a numbered name.
OUString paragraphText(const animations::ParagraphTarget& rTarget)
{
    const orv::Reference<container::XEnumerationAccess> xText(rTarget.Shape, orv::QUERY);
    if (xText.is())
    {
        const orv::Reference<container::XEnumeration> xParas = xText->createEnumeration();
        for (sal_Int32 n = 0; xParas.is() && xParas->hasMoreElements(); ++n)
        {
            const orv::Any aPara = xParas->nextElement();
            if (n == rTarget.Paragraph)
            {
                orv::Reference<orv::XInterface> xPara;
                aPara >>= xPara;
                return textOf(xPara);
            }
        }
    }
    return OUString();
}
} // namespace

OUString GetTargetDescription(const orv::Any& rTarget, bool bWithText)
{
    try
    {
        animations::ParagraphTarget aPara;
        // The paragraph target is tried first because it is a struct that carries its shape, not a
        // shape itself. The fallback name counts from 1 for the reader: paragraph index 2 is shown
        // as number 3.
        if (rTarget >>= aPara)
        {
            const OUString aText = paragraphText(aPara);
            if (!aText.isEmpty())
                return flattened(aText);
            return QdResId(STR_CUSTOMANIMATION_PARAGRAPH).toString() + u" " +
                   OUString::number(aPara.Paragraph + 1);
        }
        orv::Reference<drawing::XShape> xShape;
        if (!(rTarget >>= xShape) || !xShape.is())
            return OUString();
        // A kind of "Rectangle", second of its type on the page, with the text "Hello" reads
        // "Rectangle 2: Hello". Shapes without text end after the number.
        OUString aDescription = kindName(xShape) + u" " + OUString::number(shapeNumber(xShape));
        if (bWithText)
            if (const OUString aText = textOf(xShape); !aText.isEmpty())
                aDescription += u": " + flattened(aText);
        return aDescription;
    }
    catch (const orv::Exception&)
    {
        // a shape whose model went away is described by nothing rather than stop the list
        return OUString();
    }
}

CustomAnimationList::CustomAnimationList(::Window* pParent,
                                         ICustomAnimationListController& rController)
    : QvTreeListBox(pParent, WB_TABSTOP | WB_BORDER), mrController(rController)
{
    SetSelectionMode(QV_MULTIPLE_SELECTION);
}

// The sequence holds this object as a listener, so it has to let go before the rows and the object
// disappear; otherwise its next change would call into a destroyed list.
CustomAnimationList::~CustomAnimationList()
{
    if (mpMainSequence)
        mpMainSequence->removeListener(this);
    Clear();
}

// The listener is taken off the old sequence before the pointer changes and put on the new one
// only after the rows stand. Setting the same sequence again is allowed and simply remakes the
// rows. The controller is not told, so a caller that keeps a copy of the selection has to bring it
// up to date itself.
void CustomAnimationList::SetMainSequence(const MainSequencePtr& pMainSequence)
{
    if (mpMainSequence)
        mpMainSequence->removeListener(this);
    mpMainSequence = pMainSequence;
    Rebuild();
    if (mpMainSequence)
        mpMainSequence->addListener(this);
}

// The rows and everything that points at them go together. A key left in maEffects would refer to
// a deleted row, and a later row at the same address would seem to have the old effect; a stale
// parent row would take in the next effect appended.
void CustomAnimationList::Clear()
{
    QvTreeListBox::Clear();
    maEffects.clear();
    mpLastParentEntry = nullptr;
    mxLastTargetShape.clear();
    mnLastGroupId = -1;
}

// Looks in the map itself rather than asking GetEffect(): a heading row has no entry there, so a
// search for a null effect finds nothing instead of matching the first heading.
QvLBoxEntry* CustomAnimationList::FindEntry(const CustomAnimationEffectPtr& pEffect) const
{
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        if (const auto it = maEffects.find(p); it != maEffects.end() && it->second == pEffect)
            return p;
    return nullptr;
}

void CustomAnimationList::DeselectAll()
{
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        Select(p, false);
}

CustomAnimationEffectPtr CustomAnimationList::GetEffect(QvLBoxEntry* pEntry) const
{
    const auto it = maEffects.find(pEntry);
    return it == maEffects.end() ? CustomAnimationEffectPtr() : it->second;
}

void CustomAnimationList::Rebuild()
{
    // Painting is off while rows are deleted and inserted, and the Invalidate() at the end makes
    // up for every paint skipped meanwhile.
    mbIgnorePaint = true;
    std::vector<CustomAnimationEffectPtr> aExpanded, aSelected;
    CustomAnimationEffectPtr pFirstVisible;
    if (mpMainSequence)
    {
        // The row at the top of the view: the rebuilt list shows it again.
        if (QvLBoxEntry* pTop = GetEntryAtPos(GetTopPos()))
            pFirstVisible = GetEffect(pTop);
        // Expansion and selection are kept as effects, not rows, because Clear() destroys the
        // rows. Effects that have left the sequence, or belong to the one shown before, match no
        // new row and drop out.
        for (QvLBoxEntry* p = First(); p; p = Next(p))
            if (const CustomAnimationEffectPtr pEffect = GetEffect(p))
            {
                if (IsExpanded(p))
                    aExpanded.push_back(pEffect);
                if (IsSelected(p))
                    aSelected.push_back(pEffect);
            }
    }
    Clear();
    if (mpMainSequence)
    {
        for (const CustomAnimationEffectPtr& p : mpMainSequence->getSequence())
            AppendEffect(p);
        // Ends the last group of the main sequence. Without it, an interactive effect with the
        // same shape and group id would become a child of a row above the heading. The same reset
        // follows each interactive sequence below.
        mpLastParentEntry = nullptr;
        for (const InteractiveSequencePtr& pSequence : mpMainSequence->getInteractiveSequenceList())
        {
            const orv::Reference<drawing::XShape> xTrigger = pSequence->GetTriggerShape();
            if (!xTrigger.is())
                continue;
            // the trigger's row is a heading of the effects below it, not one to select
            QvLBoxEntry* pHeading =
                InsertEntry(QdResId(STR_CUSTOMANIMATION_TRIGGER).toString() + u": " +
                            GetTargetDescription(orv::Any(xTrigger), false));
            SetEntryBold(pHeading, true);
            SetEntrySelectable(pHeading, false);
            for (const CustomAnimationEffectPtr& p : pSequence->getSequence())
                AppendEffect(p);
            mpLastParentEntry = nullptr;
        }
        const auto has = [](const std::vector<CustomAnimationEffectPtr>& rList,
                            const CustomAnimationEffectPtr& p)
        { return std::find(rList.begin(), rList.end(), p) != rList.end(); };
        // Runs after all rows exist, since a group row can only be expanded once its children are
        // there. These Select() calls are not reported from here; sequenceChanged() tells the
        // controller once, after the rebuild.
        for (QvLBoxEntry* p = First(); p; p = Next(p))
            if (const CustomAnimationEffectPtr pEffect = GetEffect(p))
            {
                if (has(aExpanded, pEffect))
                    Expand(p);
                if (has(aSelected, pEffect))
                    Select(p);
                if (pEffect == pFirstVisible)
                    MakeVisible(p);
            }
    }
    mbIgnorePaint = false;
    Invalidate();
}

namespace
{
// A row's picture: how the effect starts (a mouse for a click, a clock for after the one
// before, nothing with it), then its class (a star green for entrances, yellow for emphasis,
// red for exits, a path, an object's action, a media command).
constexpr long ROW_ICON = 14;
constexpr sal_Int16 ROW_ON_CLICK = 1, ROW_AFTER_PREVIOUS = 3;
// the preset classes
constexpr sal_Int16 ROW_CLASS_ENTRANCE = 1, ROW_CLASS_EXIT = 2, ROW_CLASS_EMPHASIS = 3,
                    ROW_CLASS_MOTIONPATH = 4, ROW_CLASS_OBJECT_ACTION = 5, ROW_CLASS_MEDIA = 6;
// the media commands drawn apart from a start
constexpr sal_Int16 ROW_TOGGLE_PAUSE = 3, ROW_STOP = 4;
// The class picture starts here, right of the 14 pixels of the start picture with a gap of 4,
// which makes the row image 18 + 14 = 32 pixels wide.
constexpr long ROW_CLASS_X = 18;
// Fills the picture's background and is then made transparent, so no symbol may be drawn in this
// colour or it would show holes.
const Color ROW_CLEAR(0xFF, 0x00, 0xFF);
const Color ROW_OUTLINE(0x50, 0x50, 0x50);

// Other node types leave the left part empty, so the class pictures still line up from row to row.
void drawStart(VirtualDevice& rDev, sal_Int16 nNodeType)
{
    rDev.SetLineColor(ROW_OUTLINE);
    rDev.SetFillColor(Color(0xFF, 0xFF, 0xFF));
    if (nNodeType == ROW_ON_CLICK)
    {
        rDev.DrawRect(Rectangle(Point(3, 1), Size(9, 12)));
        rDev.DrawLine(Point(3, 5), Point(11, 5));
        rDev.DrawLine(Point(7, 1), Point(7, 5));
    }
    else if (nNodeType == ROW_AFTER_PREVIOUS)
    {
        rDev.DrawEllipse(Rectangle(Point(1, 1), Size(12, 12)));
        rDev.DrawLine(Point(7, 7), Point(7, 3));
        rDev.DrawLine(Point(7, 7), Point(10, 7));
    }
}

void drawStar(VirtualDevice& rDev, long nX, const Color& rFill)
{
    Point aPoints[11];
    for (int i = 0; i < 10; ++i)
    {
        // Ten points at steps of 36 degrees, starting straight up, with even ones on the outer
        // radius and odd ones on the inner. Point 0 is at (nX + 7, 0) because -6.8 rounds to -7;
        // point 1 is at (nX + 9, 5). Rounded, the star covers 0 to 13 down and stays inside the 14
        // pixel icon.
        const double fAngle = -M_PI / 2 + i * M_PI / 5;
        const double fRadius = i % 2 ? 2.8 : 6.8;
        aPoints[i] = Point(nX + 7 + long(std::lround(fRadius * std::cos(fAngle))),
                           7 + long(std::lround(fRadius * std::sin(fAngle))));
    }
    // The first point again, to close the outline.
    aPoints[10] = aPoints[0];
    rDev.SetLineColor(ROW_OUTLINE);
    rDev.SetFillColor(rFill);
    rDev.DrawPolygon(Polygon(11, aPoints));
}

void drawClass(VirtualDevice& rDev, sal_Int16 nClass, sal_Int16 nCommand)
{
    const long x = ROW_CLASS_X;
    switch (nClass)
    {
    case ROW_CLASS_ENTRANCE:
        drawStar(rDev, x, Color(0x33, 0xAA, 0x33));
        break;
    case ROW_CLASS_EMPHASIS:
        drawStar(rDev, x, Color(0xEE, 0xBB, 0x00));
        break;
    case ROW_CLASS_EXIT:
        drawStar(rDev, x, Color(0xCC, 0x33, 0x33));
        break;
    case ROW_CLASS_MOTIONPATH:
        rDev.SetLineColor(Color(0x33, 0x66, 0xCC));
        rDev.DrawLine(Point(x + 1, 12), Point(x + 6, 4));
        rDev.DrawLine(Point(x + 6, 4), Point(x + 12, 2));
        rDev.SetFillColor(Color(0x33, 0x66, 0xCC));
        rDev.DrawEllipse(Rectangle(Point(x, 10), Size(4, 4)));
        break;
    case ROW_CLASS_OBJECT_ACTION:
    {
        rDev.SetLineColor(ROW_OUTLINE);
        rDev.SetFillColor(Color(0x99, 0x66, 0xCC));
        const Point aDiamond[] = {Point(x + 7, 0), Point(x + 13, 7), Point(x + 7, 13),
                                  Point(x + 1, 7), Point(x + 7, 0)};
        rDev.DrawPolygon(Polygon(5, aDiamond));
        break;
    }
    case ROW_CLASS_MEDIA:
        rDev.SetLineColor(ROW_OUTLINE);
        rDev.SetFillColor(Color(0x33, 0x99, 0x66));
        if (nCommand == ROW_TOGGLE_PAUSE) // two bars
        {
            rDev.DrawRect(Rectangle(Point(x + 2, 2), Size(4, 10)));
            rDev.DrawRect(Rectangle(Point(x + 8, 2), Size(4, 10)));
        }
        else if (nCommand == ROW_STOP) // a square
            rDev.DrawRect(Rectangle(Point(x + 2, 2), Size(10, 10)));
        else
        {
            const Point aPlay[] = {Point(x + 2, 1), Point(x + 12, 7), Point(x + 2, 13),
                                   Point(x + 2, 1)};
            rDev.DrawPolygon(Polygon(4, aPlay));
        }
        break;
    // An unknown class gets no picture; the row still shows its start and its text.
    default:
        break;
    }
}

const Image& rowImage(const CustomAnimationEffect& rEffect)
{
    static std::map<std::tuple<sal_Int16, sal_Int16, sal_Int16>, Image> aCache;
    // The command counts only for media effects. For the others it is set to 0 in the key, so
    // effects that look alike share one cached picture.
    const sal_Int16 nCommand =
        rEffect.getPresetClass() == ROW_CLASS_MEDIA ? rEffect.getCommand() : 0;
    const auto aKey = std::make_tuple(rEffect.getNodeType(), rEffect.getPresetClass(), nCommand);
    // Each combination is painted once. The returned reference stays valid when more pictures are
    // added, since inserting into a std::map does not move its elements.
    auto it = aCache.find(aKey);
    if (it == aCache.end())
    {
        const Size aSize(ROW_CLASS_X + ROW_ICON, ROW_ICON);
        VirtualDevice aDev;
        aDev.SetOutputSizePixel(aSize);
        aDev.SetLineColor();
        aDev.SetFillColor(ROW_CLEAR);
        aDev.DrawRect(Rectangle(Point(), aSize));
        drawStart(aDev, rEffect.getNodeType());
        drawClass(aDev, rEffect.getPresetClass(), nCommand);
        it = aCache.emplace(aKey, Image(BitmapEx(aDev.GetBitmap(Point(), aSize), ROW_CLEAR))).first;
    }
    return it->second;
}
} // namespace

// An effect becomes a child when it has a group id and directly follows effects of the same shape
// and group. For shape S in group 2, the first effect gets a top row and the next ones go below
// it; after an effect on another shape, S in group 2 starts a new top row. Group id -1 means no
// group and does not nest.
void CustomAnimationList::AppendEffect(const CustomAnimationEffectPtr& pEffect)
{
    const orv::Any aTarget = pEffect->getTarget();
    // An effect without a target gets no row, so a later FindEntry() for it returns null.
    if (!aTarget.hasValue())
        return;
    const OUString aDescription =
        GetTargetDescription(aTarget, pEffect->getTargetSubItem() != TARGET_SUB_ITEM_BACKGROUND);
    const orv::Reference<drawing::XShape> xShape = pEffect->getTargetShape();
    const sal_Int32 nGroupId = pEffect->getGroupId();
    QvLBoxEntry* pParent = (mpLastParentEntry && nGroupId != -1 && xShape == mxLastTargetShape &&
                            nGroupId == mnLastGroupId)
                               ? mpLastParentEntry
                               : nullptr;
    QvLBoxEntry* pEntry = InsertEntry(aDescription, rowImage(*pEffect), pParent);
    maEffects[pEntry] = pEffect;
    // Only a top row becomes the possible parent. A child leaves the three values as they are,
    // which keeps groups one level deep.
    if (!pParent)
    {
        mxLastTargetShape = xShape;
        mnLastGroupId = nGroupId;
        mpLastParentEntry = pEntry;
    }
}

EffectSequence CustomAnimationList::GetSelection() const
{
    EffectSequence aSelection;
    for (QvLBoxEntry* p = FirstSelected(); p; p = NextSelected(p))
    {
        if (const CustomAnimationEffectPtr pEffect = GetEffect(p))
            aSelection.push_back(pEffect);
        // Hidden children are added for a collapsed row: G with children a and b gives G, a, b
        // when collapsed, but G alone when expanded. A child that is itself selected is left to
        // the outer loop, so that no effect comes twice.
        if (IsExpanded(p))
            continue;
        for (size_t n = 0; n < p->GetChildCount(); ++n)
        {
            QvLBoxEntry* pChild = p->GetChild(n);
            if (!IsSelected(pChild))
                if (const CustomAnimationEffectPtr pEffect = GetEffect(pChild))
                    aSelection.push_back(pEffect);
        }
    }
    return aSelection;
}

void CustomAnimationList::SelectEffect(const CustomAnimationEffectPtr& pEffect,
                                       bool bAppendIfMissing)
{
    QvLBoxEntry* pEntry = FindEntry(pEffect);
    if (!pEntry && bAppendIfMissing && pEffect)
    {
        // Appending may still yield no row, when the effect has no target, hence the second search
        // and the test below.
        AppendEffect(pEffect);
        pEntry = FindEntry(pEffect);
    }
    if (pEntry)
        Select(pEntry);
}

void CustomAnimationList::SelectFromViewSelection(const orv::Any& rSelection)
{
    DeselectAll();
    std::vector<orv::Reference<drawing::XShape>> aShapes;
    orv::Reference<container::XIndexAccess> xContainer;
    orv::Reference<drawing::XShape> xSingle;
    // A group shape can be both a shape and an indexed container. It is taken as the one shape it
    // is, and only a container that is no shape is opened up.
    if ((rSelection >>= xContainer) && xContainer.is() && !(rSelection >>= xSingle))
    {
        for (sal_Int32 i = 0; i < xContainer->getCount(); ++i)
            if (orv::Reference<drawing::XShape> x(xContainer->getByIndex(i), orv::QUERY); x.is())
                aShapes.push_back(x);
    }
    else if ((rSelection >>= xSingle) && xSingle.is())
        aShapes.push_back(xSingle);
    for (QvLBoxEntry* p = First(); p; p = Next(p))
    {
        const CustomAnimationEffectPtr pEffect = GetEffect(p);
        if (!pEffect)
            continue;
        // A paragraph target does not convert to a shape, so effects on single paragraphs stay
        // unselected here even when their shape is selected.
        orv::Reference<drawing::XShape> xTarget;
        if ((pEffect->getTarget() >>= xTarget) &&
            std::find(aShapes.begin(), aShapes.end(), xTarget) != aShapes.end())
            Select(p);
    }
    Invalidate();
    // Reports the whole new selection once, including an empty one, instead of row by row.
    SelectHdl();
}

bool CustomAnimationList::IsEffectVisible(const CustomAnimationEffectPtr& pEffect) const
{
    QvLBoxEntry* pEntry = FindEntry(pEffect);
    // An effect without a row counts as visible, so callers that skip hidden effects do not skip
    // it.
    if (!pEntry)
        return true;
    QvLBoxEntry* pParent = pEntry->GetParent();
    return !pParent || IsExpanded(pParent);
}

void CustomAnimationList::sequenceChanged()
{
    // The rebuild may have lost selected effects, so the controller has to read the selection
    // again afterwards, not before.
    Rebuild();
    mrController.SelectionChanged();
}

void CustomAnimationList::SelectHdl()
{
    QvTreeListBox::SelectHdl();
    mrController.SelectionChanged();
}

bool CustomAnimationList::DoubleClickHdl()
{
    mrController.EntryDoubleClicked();
    return false;
}

void CustomAnimationList::KeyInput(const KeyEvent& rKEvt)
{
    switch (rKEvt.GetKeyCode().GetCode())
    {
    case KEY_SPACE:
        ShowContextMenu(Point(0, 0));
        return;
    case KEY_INSERT:
        mrController.ContextMenuAction(CM_CREATE);
        return;
    case KEY_DELETE:
        mrController.ContextMenuAction(CM_REMOVE);
        return;
    default:
        // Other keys keep the tree's own handling, such as moving the cursor.
        QvTreeListBox::KeyInput(rKEvt);
    }
}

void CustomAnimationList::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsRight())
    {
        QvTreeListBox::MouseButtonDown(rMEvt);
        return;
    }
    // a right click on an unselected row selects it alone, as the menu then acts on it
    if (QvLBoxEntry* pEntry = GetEntry(rMEvt.GetPosPixel()); pEntry && !IsSelected(pEntry))
    {
        DeselectAll();
        Select(pEntry);
        SelectHdl();
    }
    ShowContextMenu(rMEvt.GetPosPixel());
}

std::unique_ptr<PopupMenu> CustomAnimationList::CreateContextMenu() const
{
    if (GetSelectionCount() == 0)
        return nullptr;
    auto pMenu = std::make_unique<PopupMenu>(ResId(RID_EFFECT_CONTEXTMENU, menuResMgr()));
    sal_Int16 nNodeType = -1;
    bool bFirst = true;
    for (QvLBoxEntry* p = FirstSelected(); p; p = NextSelected(p))
    {
        const CustomAnimationEffectPtr pEffect = GetEffect(p);
        if (!pEffect)
            continue;
        // The first effect sets the type and a different one turns it into -1, which then checks
        // no item: 1, 1, 3 ends as -1. The checks below compare node types with command numbers
        // directly, so the first three commands must keep the values of the node types.
        if (bFirst)
            nNodeType = pEffect->getNodeType();
        else if (nNodeType != pEffect->getNodeType())
            nNodeType = -1;
        bFirst = false;
    }
    pMenu->CheckItem(CM_WITH_CLICK, nNodeType == CM_WITH_CLICK);
    pMenu->CheckItem(CM_WITH_PREVIOUS, nNodeType == CM_WITH_PREVIOUS);
    pMenu->CheckItem(CM_AFTER_PREVIOUS, nNodeType == CM_AFTER_PREVIOUS);
    // The options dialog edits one effect.
    const bool bOne = GetSelectionCount() == 1;
    pMenu->EnableItem(CM_OPTIONS, bOne);
    pMenu->EnableItem(CM_DURATION, bOne);
    return pMenu;
}

void CustomAnimationList::ShowContextMenu(const Point& rPos)
{
    std::unique_ptr<PopupMenu> pMenu = CreateContextMenu();
    if (!pMenu)
        return;
    // A menu closed without a choice returns 0, which is no command, and nothing is sent.
    if (const sal_uInt16 nChoice = pMenu->Execute(this, rPos))
        mrController.ContextMenuAction(nChoice);
}

void CustomAnimationList::Paint(const Rectangle& rRect)
{
    if (mbIgnorePaint)
        return;
    QvTreeListBox::Paint(rRect);
    if (GetEntryCount() != 0)
        return;
    // The inset is given in font units and so grows with the font. In a list smaller than two
    // insets the width or height is held at 0 instead of going negative.
    const Point aInset = LogicToPixel(Point(6, 6), MapMode(MAP_APPFONT));
    const Size aOut = GetOutputSizePixel();
    const Rectangle aArea(Point(aInset.X(), aInset.Y()),
                          Size(std::max(0L, aOut.Width() - 2 * aInset.X()),
                               std::max(0L, aOut.Height() - 2 * aInset.Y())));
    // Push and Pop keep the gray of the help text from staying behind as the list's text colour.
    Push();
    SetTextColor(Color(COL_GRAY));
    DrawText(aArea, QdResId(STR_CUSTOMANIMATION_LIST_HELPTEXT).toString(),
             TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_WORDBREAK | TEXT_DRAW_MULTILINE);
    Pop();
}
} // namespace qd
