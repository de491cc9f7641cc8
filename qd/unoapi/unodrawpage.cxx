// The page automation objects: the property maps of each page kind, the page's properties read and
// written, and the shapes, layout and master of slides and masters.

#include <unoapi/unodrawpage.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlsheet.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <pres.hxx>
#include <unoapi/unobackground.hxx>
#include <unoapi/unohyperlinks.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unopresshape.hxx>
#include <view/view.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>

#include <cppo/exception.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wmfwrite.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemprop.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/FadeEffect.hxx>
#include <com/tav/quor/view/PaperOrientation.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace qd::pageprops
{
// The handle selects what a property does; the same in every map.
enum Handle : sal_Int32
{
    // The values double as row numbers of ENTRIES, which entry() indexes directly. A new property
    // therefore takes the next free number and the row at that same place in the table.
    BORDER_LEFT = 0,
    BORDER_RIGHT = 1,
    BORDER_TOP = 2,
    BORDER_BOTTOM = 3,
    WIDTH = 4,
    HEIGHT = 5,
    EFFECT = 6,
    CHANGE = 7,
    // A coarse view of the same duration that TRANSITION_DURATION holds in seconds: writing either
    // one changes what the other reads back.
    SPEED = 8,
    NUMBER = 9,
    ORIENTATION = 10,
    LAYOUT = 11,
    DURATION = 12,
    LINK_DISPLAY_NAME = 13,
    LINK_DISPLAY_BITMAP = 14,
    BACKGROUND = 15,
    PREVIEW = 16,
    PREVIEW_BITMAP = 17,
    VISIBLE = 18,
    SOUND = 19,
    BACKGROUND_FULL_SIZE = 20,
    IS_BACKGROUND_VISIBLE = 21,
    IS_BACKGROUND_OBJECTS_VISIBLE = 22,
    USER_DEFINED_ATTRIBUTES = 23,
    BOOKMARK_URL = 24,
    IS_BACKGROUND_DARK = 25,
    IS_HEADER_VISIBLE = 26,
    HEADER_TEXT = 27,
    IS_FOOTER_VISIBLE = 28,
    FOOTER_TEXT = 29,
    IS_PAGE_NUMBER_VISIBLE = 30,
    IS_DATE_TIME_VISIBLE = 31,
    IS_DATE_TIME_FIXED = 32,
    DATE_TIME_TEXT = 33,
    DATE_TIME_FORMAT = 34,
    TRANSITION_TYPE = 35,
    TRANSITION_SUBTYPE = 36,
    TRANSITION_DIRECTION = 37,
    TRANSITION_FADE_COLOR = 38,
    TRANSITION_DURATION = 39,
    LOOP_SOUND = 40,
    // entry() checks its upper bound against this name, so a handle added after it needs that
    // assert moved along.
    NAVIGATION_ORDER = 41
};

// How a value is converted on writing, and the type the property set info names.
enum class Kind
{
    // setPropertyValue picks its converter by handle, not by this kind. A kind changed in ENTRIES
    // changes what the property set info announces, and the matching case in setPropertyValue has
    // to be changed by hand.
    Int32,
    Int16,
    Bool,
    String,
    Double,
    FadeEffect,
    Speed,
    Orientation,
    Bitmap,
    PropertySet,
    Bytes,
    // For a property without one fixed type: Sound is either a file name or a boolean.
    AnyValue,
    NameContainer,
    IndexAccess
};

// One row of ENTRIES. The rows are constant and live as long as the program, so FindProperty can
// hand out pointers to them.
struct Entry
{
    const char16_t* pName;
    Handle eHandle;
    Kind eKind;
    // Announced through getPropertySetInfo only. A write to a read-only property is refused by its
    // own case in setPropertyValue, so a property made read-only needs both.
    sal_Int16 nAttributes;
};

// Short enough to keep the table below readable in columns.
constexpr sal_Int16 RO = beans::PropertyAttribute::READONLY;

// clang-format off
const Entry ENTRIES[] = {
    {u"BorderLeft", BORDER_LEFT, Kind::Int32, 0},
    {u"BorderRight", BORDER_RIGHT, Kind::Int32, 0},
    {u"BorderTop", BORDER_TOP, Kind::Int32, 0},
    {u"BorderBottom", BORDER_BOTTOM, Kind::Int32, 0},
    {u"Width", WIDTH, Kind::Int32, 0},
    {u"Height", HEIGHT, Kind::Int32, 0},
    {u"Effect", EFFECT, Kind::FadeEffect, 0},
    {u"Change", CHANGE, Kind::Int32, 0},
    {u"Speed", SPEED, Kind::Speed, 0},
    {u"Number", NUMBER, Kind::Int16, RO},
    {u"Orientation", ORIENTATION, Kind::Orientation, 0},
    {u"Layout", LAYOUT, Kind::Int16, 0},
    {u"Duration", DURATION, Kind::Int32, 0},
    {u"LinkDisplayName", LINK_DISPLAY_NAME, Kind::String, RO},
    {u"LinkDisplayBitmap", LINK_DISPLAY_BITMAP, Kind::Bitmap, RO},
    {u"Background", BACKGROUND, Kind::PropertySet, beans::PropertyAttribute::MAYBEVOID},
    {u"Preview", PREVIEW, Kind::Bytes, RO},
    {u"PreviewBitmap", PREVIEW_BITMAP, Kind::Bytes, RO},
    {u"Visible", VISIBLE, Kind::Bool, 0},
    {u"Sound", SOUND, Kind::AnyValue, 0},
    {u"BackgroundFullSize", BACKGROUND_FULL_SIZE, Kind::Bool, 0},
    {u"IsBackgroundVisible", IS_BACKGROUND_VISIBLE, Kind::Bool, 0},
    {u"IsBackgroundObjectsVisible", IS_BACKGROUND_OBJECTS_VISIBLE, Kind::Bool, 0},
    {u"UserDefinedAttributes", USER_DEFINED_ATTRIBUTES, Kind::NameContainer, 0},
    {u"BookmarkURL", BOOKMARK_URL, Kind::String, 0},
    {u"IsBackgroundDark", IS_BACKGROUND_DARK, Kind::Bool, RO},
    {u"IsHeaderVisible", IS_HEADER_VISIBLE, Kind::Bool, 0},
    {u"HeaderText", HEADER_TEXT, Kind::String, 0},
    {u"IsFooterVisible", IS_FOOTER_VISIBLE, Kind::Bool, 0},
    {u"FooterText", FOOTER_TEXT, Kind::String, 0},
    {u"IsPageNumberVisible", IS_PAGE_NUMBER_VISIBLE, Kind::Bool, 0},
    {u"IsDateTimeVisible", IS_DATE_TIME_VISIBLE, Kind::Bool, 0},
    {u"IsDateTimeFixed", IS_DATE_TIME_FIXED, Kind::Bool, 0},
    {u"DateTimeText", DATE_TIME_TEXT, Kind::String, 0},
    {u"DateTimeFormat", DATE_TIME_FORMAT, Kind::Int32, 0},
    {u"TransitionType", TRANSITION_TYPE, Kind::Int16, 0},
    {u"TransitionSubtype", TRANSITION_SUBTYPE, Kind::Int16, 0},
    {u"TransitionDirection", TRANSITION_DIRECTION, Kind::Bool, 0},
    {u"TransitionFadeColor", TRANSITION_FADE_COLOR, Kind::Int32, 0},
    {u"TransitionDuration", TRANSITION_DURATION, Kind::Double, 0},
    {u"LoopSound", LOOP_SOUND, Kind::Bool, 0},
    {u"NavigationOrder", NAVIGATION_ORDER, Kind::IndexAccess, 0},
};

// The maps: which properties each kind of page offers, in order. Notes pages (and notes
// masters) enter theirs after the first entry, "Background".
const sal_Int32 SLIDE_MAP[] = {
    BACKGROUND, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT, BORDER_TOP, CHANGE, DURATION, EFFECT,
    HEIGHT, LAYOUT, LINK_DISPLAY_BITMAP, LINK_DISPLAY_NAME, NUMBER, ORIENTATION, SPEED, WIDTH,
    PREVIEW, PREVIEW_BITMAP, VISIBLE, SOUND, IS_BACKGROUND_VISIBLE, IS_BACKGROUND_OBJECTS_VISIBLE,
    USER_DEFINED_ATTRIBUTES, BOOKMARK_URL, IS_BACKGROUND_DARK, IS_FOOTER_VISIBLE, FOOTER_TEXT,
    IS_PAGE_NUMBER_VISIBLE, IS_DATE_TIME_VISIBLE, IS_DATE_TIME_FIXED, DATE_TIME_TEXT,
    DATE_TIME_FORMAT, TRANSITION_TYPE, TRANSITION_SUBTYPE, TRANSITION_DIRECTION,
    TRANSITION_FADE_COLOR, TRANSITION_DURATION, LOOP_SOUND, NAVIGATION_ORDER};
// For the notes pages and handout pages of a presentation. BACKGROUND has to stay first: chooseMap
// steps over the first entry for a notes page, and with another order it would drop a different
// property.
const sal_Int32 NOTES_HANDOUT_MAP[] = {
    BACKGROUND, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT, BORDER_TOP, HEIGHT, LAYOUT,
    LINK_DISPLAY_BITMAP, LINK_DISPLAY_NAME, NUMBER, ORIENTATION, WIDTH, USER_DEFINED_ATTRIBUTES,
    IS_HEADER_VISIBLE, HEADER_TEXT, IS_BACKGROUND_DARK, IS_FOOTER_VISIBLE, FOOTER_TEXT,
    IS_PAGE_NUMBER_VISIBLE, IS_DATE_TIME_VISIBLE, IS_DATE_TIME_FIXED, DATE_TIME_TEXT,
    DATE_TIME_FORMAT, NAVIGATION_ORDER};
// For the ordinary pages of a drawing document, which have neither transitions nor header and
// footer settings nor a layout.
const sal_Int32 DRAWING_PAGE_MAP[] = {
    BACKGROUND, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT, BORDER_TOP, HEIGHT, LINK_DISPLAY_BITMAP,
    LINK_DISPLAY_NAME, NUMBER, ORIENTATION, WIDTH, PREVIEW, PREVIEW_BITMAP,
    USER_DEFINED_ATTRIBUTES, BOOKMARK_URL, IS_BACKGROUND_DARK, NAVIGATION_ORDER};
// Shared by slide masters, notes masters and the masters of drawing documents. Notes masters lose
// the first entry, so BACKGROUND has to lead here as well. This is the one map that offers
// BACKGROUND_FULL_SIZE.
const sal_Int32 MASTER_MAP[] = {
    BACKGROUND, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT, BORDER_TOP, HEIGHT, LINK_DISPLAY_BITMAP,
    LINK_DISPLAY_NAME, NUMBER, ORIENTATION, WIDTH, BACKGROUND_FULL_SIZE, USER_DEFINED_ATTRIBUTES,
    IS_BACKGROUND_DARK};
// Has no BACKGROUND at all, and its first entry is a border. That is fine because chooseMap skips
// a first entry for notes kinds alone, and this map is chosen for the handout kind alone.
const sal_Int32 HANDOUT_MASTER_MAP[] = {
    BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT, BORDER_TOP, HEIGHT, ORIENTATION, WIDTH, LAYOUT,
    USER_DEFINED_ATTRIBUTES, IS_BACKGROUND_DARK, IS_HEADER_VISIBLE, HEADER_TEXT,
    IS_FOOTER_VISIBLE, FOOTER_TEXT, IS_PAGE_NUMBER_VISIBLE, IS_DATE_TIME_VISIBLE,
    IS_DATE_TIME_FIXED, DATE_TIME_TEXT, DATE_TIME_FORMAT};
// clang-format on

const Entry& entry(sal_Int32 nHandle)
{
    // The assert ties each handle to its row, so a row inserted in the middle of ENTRIES shows up
    // at once in a debug build. With asserts compiled out, the order of the table is all that
    // keeps a handle on its own row.
    assert(nHandle >= 0 && nHandle <= NAVIGATION_ORDER && ENTRIES[nHandle].eHandle == nHandle);
    return ENTRIES[nHandle];
}

// Inside this function the orv:: prefix is needed, as the plain name would find this overload for
// kinds. Effect, Speed and Orientation are announced as enumerations, though setPropertyValue
// takes plain integers for them too.
orv::Type typeOf(Kind eKind)
{
    switch (eKind)
    {
    case Kind::Int32:
        return orv::typeOf<sal_Int32>();
    case Kind::Int16:
        return orv::typeOf<sal_Int16>();
    case Kind::Bool:
        return orv::typeOf<bool>();
    case Kind::String:
        return orv::typeOf<OUString>();
    case Kind::Double:
        return orv::typeOf<double>();
    case Kind::FadeEffect:
        return orv::typeOf<presentation::FadeEffect>();
    case Kind::Speed:
        return orv::typeOf<presentation::AnimationSpeed>();
    case Kind::Orientation:
        return orv::typeOf<view::PaperOrientation>();
    case Kind::Bitmap:
        return orv::typeOf<orv::Reference<awt::XBitmap>>();
    case Kind::PropertySet:
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    case Kind::Bytes:
        return orv::typeOf<orv::Sequence<sal_Int8>>();
    case Kind::AnyValue:
        return orv::typeOf<orv::Any>();
    case Kind::NameContainer:
        return orv::typeOf<orv::Reference<container::XNameContainer>>();
    case Kind::IndexAccess:
        return orv::typeOf<orv::Reference<container::XIndexAccess>>();
    }
    // Reached only by a value outside the enumeration, since each enumerator has its case above.
    // Such a value gives a default-made type.
    return orv::Type();
}
} // namespace qd::pageprops

namespace
{
using namespace qd::pageprops;

// The array length is deduced from the argument, so pointer and count can't disagree. The maps are
// constants of the whole program, and the pointer may be kept for as long as the page object
// lives.
template <std::size_t N>
void setMap(const sal_Int32 (&rMap)[N], const sal_Int32*& rp, std::size_t& rn)
{
    rp = rMap;
    rn = N;
}

// The map of the page's kind; a notes page and a notes master skip "Background".
void chooseMap(const QdXBrevantDocument& rModel, const QdPage* pPage, const sal_Int32*& rpHandles,
               std::size_t& rnHandles)
{
    // Without a page the map stays empty: FindProperty then finds no name and the property set
    // info lists nothing.
    rpHandles = nullptr;
    rnHandles = 0;
    if (!pPage)
        return;
    const PageKind eKind = pPage->GetPageKind();
    // Masters are told apart before the document type, so the masters of a drawing document get
    // MASTER_MAP and not DRAWING_PAGE_MAP.
    if (pPage->IsMasterPage())
    {
        if (eKind == PK_HANDOUT)
            setMap(HANDOUT_MASTER_MAP, rpHandles, rnHandles);
        else
            setMap(MASTER_MAP, rpHandles, rnHandles);
    }
    else if (!rModel.IsImpressDocument())
        setMap(DRAWING_PAGE_MAP, rpHandles, rnHandles);
    else if (eKind == PK_STANDARD)
        setMap(SLIDE_MAP, rpHandles, rnHandles);
    else
        setMap(NOTES_HANDOUT_MAP, rpHandles, rnHandles);
    // Steps past BACKGROUND, which leads each map that can be chosen for this kind. For a notes
    // page of a presentation the 24 entries become 23, beginning with BORDER_BOTTOM, and
    // "Background" is then an unknown property.
    if (eKind == PK_NOTES)
    {
        ++rpHandles;
        --rnHandles;
    }
}

// The zero-based slide a page belongs to. A slide and its notes page follow each other and share
// the index: page numbers 1 and 2 both give 0, 3 and 4 both give 1. Page number 0 gives -1, which
// callers have to rule out before they look up a page with it.
sal_Int32 slideIndex(const QdPage& rPage)
{
    return (sal_Int32(rPage.GetPageNum()) - 1) >> 1;
}

// Compares exactly, upper and lower case apart. The length is tested first so that copy isn't
// asked for more characters than the text has.
bool startsWith(const OUString& rText, const OUString& rPrefix)
{
    return rText.getLength() >= rPrefix.getLength() &&
           rText.copy(0, rPrefix.getLength()) == rPrefix;
}

// Accepts the ASCII digits alone. A text that ends at nFrom passes too, since there is nothing
// left to refuse, which is why setName tests the length itself.
bool allDigits(const OUString& rText, sal_Int32 nFrom)
{
    for (sal_Int32 i = nFrom; i < rText.getLength(); ++i)
        if (rText[i] < u'0' || rText[i] > u'9')
            return false;
    return true;
}

// The word comes from the resources and so depends on the language of the user interface. Names
// built with it are for display; the programming interface uses the fixed word "page" instead.
OUString slideWordPrefix()
{
    return QdResId(STR_PAGE_NUMBERED).toString() + " ";
}

// Position 1 is the value in setPropertyValue(name, value), counted from zero. The converters
// below depend on the noreturn mark, as they end with this call where a return value would
// otherwise be due.
[[noreturn]] void throwWrongType(cppo::OWeakObject* pThis)
{
    throw lang::IllegalArgumentException(OUString(), pThis, 1);
}

// Any 8-, 16- or 32-bit integer, signed or unsigned; an enumeration as its value.
sal_Int32 toInt32(const orv::Any& rValue, cppo::OWeakObject* pThis, bool bEnum = false)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_UNSIGNED_SHORT:
    case orv::TypeClass_LONG:
    case orv::TypeClass_UNSIGNED_LONG:
    {
        // Read through 64 bits so that an unsigned 32-bit value fits before it is narrowed.
        // 4294967295 comes out as -1 with the same bits, and the Duration case casts it back to
        // unsigned and gets 4294967295 again.
        sal_Int64 n = 0;
        rValue >>= n;
        return sal_Int32(n);
    }
    // An enumeration is stored in the Any as a 32-bit number, which is read directly. Its type
    // isn't compared, so bEnum is passed just for the properties that are enumerations themselves:
    // Effect, Speed and Orientation.
    case orv::TypeClass_ENUM:
        if (bEnum)
            return *static_cast<const sal_Int32*>(rValue.getValue());
        break;
    default:
        break;
    }
    throwWrongType(pThis);
}

// Takes only the integer types whose whole range fits into 16 signed bits. An unsigned short or a
// 32-bit value is refused even when its number would fit, so nothing is cut off silently.
sal_Int16 toInt16(const orv::Any& rValue, cppo::OWeakObject* pThis)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    {
        sal_Int16 n = 0;
        rValue >>= n;
        return n;
    }
    default:
        throwWrongType(pThis);
    }
}

bool toBool(const orv::Any& rValue, cppo::OWeakObject* pThis)
{
    // The type class is tested as well as the extraction, so that a number isn't taken for a truth
    // value.
    bool b = false;
    if (rValue.getValueTypeClass() != orv::TypeClass_BOOLEAN || !(rValue >>= b))
        throwWrongType(pThis);
    return b;
}

OUString toString(const orv::Any& rValue, cppo::OWeakObject* pThis)
{
    // An empty string is a valid value here; what it means is left to the property.
    OUString a;
    if (rValue.getValueTypeClass() != orv::TypeClass_STRING || !(rValue >>= a))
        throwWrongType(pThis);
    return a;
}

// Whether the page shows that layer of its master page; false without a master.
bool masterLayerVisible(const QdPage& rPage, const QdDrawDocument& rDoc, sal_uInt16 nResId)
{
    if (!rPage.TRG_HasMasterPage() || rDoc.GetMasterPageCount() == 0)
        return false;
    // Layers are found by name, and the name comes from the resources. The number belongs to this
    // document's layer administration, so it is looked up on each call.
    const QdrLayerID nId = rDoc.GetLayerAdmin().GetLayerID(QdResId(nResId).toString());
    // An unknown layer counts as not shown. The test has to come first, because the not-found
    // value is no position in the set of visible layers.
    return nId != QDRLAYER_NOTFOUND && rPage.TRG_GetMasterPageVisibleLayers().IsSet(nId);
}

// Counterpart of masterLayerVisible with the same conditions. Without a master or without that
// layer nothing happens, and no error is raised.
void setMasterLayerVisible(QdPage& rPage, const QdDrawDocument& rDoc, sal_uInt16 nResId, bool bOn)
{
    if (!rPage.TRG_HasMasterPage() || rDoc.GetMasterPageCount() == 0)
        return;
    const QdrLayerID nId = rDoc.GetLayerAdmin().GetLayerID(QdResId(nResId).toString());
    if (nId == QDRLAYER_NOTFOUND)
        return;
    // The whole set is copied, one layer is switched in it and the set is written back, which
    // leaves the visibility of the other layers as it was.
    SetOfByte aLayers = rPage.TRG_GetMasterPageVisibleLayers();
    aLayers.Set(nId, bOn);
    rPage.TRG_SetMasterPageVisibleLayers(aLayers);
}

// The colour the page's background fills with: its own background object's, else its master's,
// else white paper.
Color backgroundColor(const QdPage& rPage)
{
    for (const QdPage* p = &rPage; p;
         p = p->TRG_HasMasterPage() ? static_cast<const QdPage*>(p->TRG_GetMasterPagePtr())
                                    : nullptr)
    {
        // The page's own background object wins over the background placeholder, the order that
        // QdDrawPage::GetBackground uses too.
        const QdrObject* pBack = p->GetBackgroundObj();
        if (!pBack)
            pBack = p->GetPresObj(PRESOBJ_BACKGROUND);
        if (pBack)
        {
            const QfxItemSet& rSet = pBack->GetMergedItemSet();
            const auto& rStyle = static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE));
            // Only a solid fill ends the search. With a gradient or a bitmap the walk goes on to
            // the master, so a slide with a gradient over a solid blue master answers blue, and
            // over a master without solid fill white.
            if (rStyle.GetValue() == XFILL_SOLID)
                return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR))
                    .GetColorValue();
        }
        // Ends the walk at the first master, so at most the page and its master are looked at.
        if (p->IsMasterPage())
            break;
    }
    return Color(COL_WHITE);
}

// The page's shapes in its own navigation order, as they were when it was made.
class NavigationOrderAccess : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    // The shapes are fetched here, once, so later changes of the page don't show. A position
    // without object gets an empty reference in place of being left out, which keeps index and
    // navigation position equal.
    NavigationOrderAccess(const QdPage& rPage, QvxDrawPage& rPageObject)
    {
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        {
            QdrObject* pObj = rPage.GetObjectForNavigationPosition(i);
            maShapes.push_back(pObj ? rPageObject.GetShape(*pObj)
                                    : orv::Reference<drawing::XShape>());
        }
    }
    sal_Int32 getCount() override { return sal_Int32(maShapes.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // The negative case is ruled out before the index is turned into an unsigned size.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(maShapes[std::size_t(nIndex)]);
    }
    orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
    bool hasElements() override { return !maShapes.empty(); }

private:
    std::vector<orv::Reference<drawing::XShape>> maShapes;
};

// The named objects of a page, groups and their members included, as link targets.
class QdPageLinkTargets : public cppo::WeakImplHelper<container::XNameAccess, lang::XServiceInfo>
{
public:
    // The page object is kept twice: as a counted reference that holds it, and as a typed pointer
    // to work with. The drawing page behind it may still go away, and then the collection behaves
    // as empty.
    explicit QdPageLinkTargets(QdGenericDrawPage& rPage)
        : mxPage(static_cast<cppo::OWeakObject*>(&rPage)), mpPage(&rPage)
    {
    }

    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override
    {
        SolarMutexGuard aGuard;
        const QdPage* pPage = mpPage->GetPage();
        return pPage && pPage->HasNamedObjects();
    }
    orv::Sequence<OUString> getElementNames() override
    {
        SolarMutexGuard aGuard;
        // The iterator goes into groups and lists their members. Objects without a link target
        // name are left out, while a name that occurs twice is listed twice.
        std::vector<OUString> aNames;
        if (const QdPage* pPage = mpPage->GetPage())
            for (QdrObjListIter aIter(*pPage, IM_DEEPWITHGROUPS); aIter.IsMore();)
                if (const OUString aName = QdrLinkTargetName(*aIter.Next()); !aName.isEmpty())
                    aNames.push_back(aName);
        return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        return Find(rName) != nullptr;
    }
    orv::Any getByName(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        QdrObject* pObj = Find(rName);
        if (!pObj)
            throw container::NoSuchElementException(rName, static_cast<cppo::OWeakObject*>(this));
        // The element type is a property set, so the shape is asked for that interface before it
        // is returned.
        return orv::Any(orv::Reference<beans::XPropertySet>(mpPage->GetShape(*pObj), orv::QUERY));
    }
    OUString getImplementationName() override { return u"QdPageLinkTargets"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.document.LinkTargets"};
    }

private:
    // the first object of that link target name
    QdrObject* Find(const OUString& rName) const
    {
        // Once the page is gone no name is found, so hasByName answers false and getByName throws
        // NoSuchElementException.
        const QdPage* pPage = mpPage->GetPage();
        return pPage ? pPage->FindObjectByName(rName) : nullptr;
    }

    orv::Reference<orv::XInterface> mxPage; // keeps the page object alive
    // Valid for as long as mxPage holds the same object; the two are set together and not changed
    // afterwards.
    QdGenericDrawPage* mpPage;
};

} // namespace

// Makes the automation object for a page. The result is empty for a page outside a document and
// for a document without automation model. Each call makes a new object; nothing here looks for
// one that exists already.
orv::Reference<orv::XInterface> CreatePageApiObject(QdPage* pPage)
{
    if (!pPage || !pPage->GetModel())
        return {};
    QdXBrevantDocument* pModel =
        QdXBrevantDocument::getImplementation(pPage->GetModel()->getOrvModel());
    if (!pModel)
        return {};
    // Masters of each kind get QdMasterPage. Slides, notes pages and handout pages share
    // QdDrawPage and are told apart later by their page kind.
    if (pPage->IsMasterPage())
        return static_cast<cppo::OWeakObject*>(new QdMasterPage(*pModel, pPage));
    return static_cast<cppo::OWeakObject*>(new QdDrawPage(*pModel, pPage));
}

// ---------------------------------------------------------------------------------------------
// the common page object

QdGenericDrawPage::QdGenericDrawPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : SilentProperties(pPage)
{
    // Chosen once for the life of the object, from the page kind and the document type at this
    // moment. FindProperty and getPropertySetInfo both work from this choice.
    chooseMap(rModel, pPage, mpHandles, mnHandles);
}

QdPage* QdGenericDrawPage::GetPage() const
{
    // The constructor takes a QdPage and nothing else, which is what makes the downcast valid. The
    // result is null once the page has gone, so callers either test it or go through
    // CheckPageNotDisposed.
    return static_cast<QdPage*>(GetQdrPage());
}

rtl::Reference<QdXBrevantDocument> QdGenericDrawPage::GetModel() const
{
    const QdPage* pPage = GetPage();
    if (!pPage || !pPage->GetModel())
        return {};
    // the drawing model names its automation model; a page moved to another document follows
    return QdXBrevantDocument::getImplementation(pPage->GetModel()->getOrvModel());
}

// The common entry check of the calls below. It requires the page, its automation model and the
// document, so after it a caller may dereference GetModel()->GetDoc() without a further test,
// provided it holds the mutex throughout.
QdPage& QdGenericDrawPage::CheckPageNotDisposed() const
{
    QdPage* pPage = GetPage();
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    if (!pPage || !xModel.is() || !xModel->GetDoc())
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdGenericDrawPage*>(this)));
    return *pPage;
}

orv::Any QdGenericDrawPage::queryInterface(const orv::Type& rType)
{
    // Animations belong to the slides of a presentation. For other pages the answer is void, so a
    // caller that queries for the interface learns from the query itself that the page has none.
    if (rType == orv::typeOf<animations::XAnimationNodeSupplier>())
    {
        const QdPage* pPage = GetPage();
        const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
        if (!pPage || !xModel.is() || !xModel->IsImpressDocument() ||
            pPage->GetPageKind() != PK_STANDARD)
            return orv::Any();
    }
    return SilentProperties::queryInterface(rType);
}

// One identifier for this class, made on first use. QdDrawPage and QdMasterPage have their own,
// which lets getImplementation tell a master from a slide.
const orv::Sequence<sal_Int8>& QdGenericDrawPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdGenericDrawPage* QdGenericDrawPage::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdGenericDrawPage>(x);
}

sal_Int64 QdGenericDrawPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Tries its own identifier, then passes the question to the base class. The subclasses do the
    // same in front of this, so an object answers for each class it is made of.
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QvxDrawPage::getSomething(rId);
}

orv::Sequence<OUString> QdGenericDrawPage::getSupportedServiceNames()
{
    // The names common to all pages; the subclasses copy this list and append their own.
    return {u"com.tav.quor.drawing.GenericDrawPage", u"com.tav.quor.document.LinkTarget",
            u"com.tav.quor.document.LinkTargetSupplier"};
}

OUString QdGenericDrawPage::GetPageApiName(const QdPage* pPage)
{
    if (!pPage)
        return OUString();
    // A name given by the user wins. Otherwise the name is made from the position: page number 3
    // has slide index 1 and is called "page2", and so is its notes page with page number 4. No
    // page gives an empty name.
    const OUString aName = pPage->GetRealName();
    if (!aName.isEmpty())
        return aName;
    return u"page" + OUString::number(slideIndex(*pPage) + 1);
}

OUString QdGenericDrawPage::ApiNameToUiName(const OUString& rName)
{
    // With a resource word of "Slide", "page3" becomes "Slide 3". A name such as "pageant" has
    // more than digits after the word and is returned unchanged, as a name the user chose.
    if (!startsWith(rName, u"page") || !allDigits(rName, 4))
        return rName;
    return slideWordPrefix() + rName.copy(4);
}

OUString QdGenericDrawPage::UiNameToApiName(const OUString& rName)
{
    // The way back: with a resource word of "Slide", "Slide 3" becomes "page3". What follows the
    // word is taken over as it stands, and a name without the word is returned unchanged.
    const OUString aPrefix = slideWordPrefix();
    if (!startsWith(rName, aPrefix))
        return rName;
    return u"page" + rName.copy(aPrefix.getLength());
}

namespace
{

// clang-format off
// The placeholder kinds by their shape type names, in the order a name is looked up.
const std::pair<const char16_t*, PresObjKind> PLACEHOLDER_SHAPES[] = {
    {u"TitleTextShape", PRESOBJ_TITLE},     {u"OutlinerShape", PRESOBJ_OUTLINE},
    {u"SubtitleShape", PRESOBJ_TEXT},       {u"OLE2Shape", PRESOBJ_OBJECT},
    {u"ChartShape", PRESOBJ_CHART},         {u"TableShape", PRESOBJ_TABLE},
    {u"GraphicObjectShape", PRESOBJ_GRAPHIC}, {u"OrgChartShape", PRESOBJ_ORGCHART},
    {u"PageShape", PRESOBJ_PAGE},           {u"NotesShape", PRESOBJ_NOTES},
    {u"HandoutShape", PRESOBJ_HANDOUT},     {u"FooterShape", PRESOBJ_FOOTER},
    {u"HeaderShape", PRESOBJ_HEADER},       {u"SlideNumberShape", PRESOBJ_SLIDENUMBER},
    {u"DateTimeShape", PRESOBJ_DATETIME},
};
// clang-format on

OUString placeholderShapeType(PresObjKind eKind)
{
    for (const auto& [pName, eEntry] : PLACEHOLDER_SHAPES)
        if (eEntry == eKind)
            return OUString(QD_PRESENTATION_PREFIX) + pName;
    // A kind without a row in the table, such as PRESOBJ_BACKGROUND, yields the bare prefix.
    return OUString(QD_PRESENTATION_PREFIX);
}

// On a notes master the title object appears as a page shape. _CreateQdrObject and _CreateShape
// both ask this, so that the exchange works the same in both directions.
bool isNotesMaster(const QdPage& rPage)
{
    return rPage.IsMasterPage() && rPage.GetPageKind() == PK_NOTES;
}
} // namespace

// Makes the drawing object behind a shape. Types with the presentation prefix become placeholders
// of this page, and the others are left to the base class.
QdrObject* QdGenericDrawPage::_CreateQdrObject(const orv::Reference<drawing::XShape>& xShape)
{
    QdPage* pPage = GetPage();
    if (!pPage || !xShape.is())
        return nullptr;
    const OUString aType = xShape->getShapeType();
    if (!startsWith(aType, OUString(QD_PRESENTATION_PREFIX)))
        return QvxDrawPage::_CreateQdrObject(xShape);
    const OUString aRest = aType.copy(std::char_traits<char16_t>::length(QD_PRESENTATION_PREFIX));
    // A name that isn't in the table stays PRESOBJ_NONE and goes on to CreatePresObj like that.
    PresObjKind eKind = PRESOBJ_NONE;
    for (const auto& [pName, eEntry] : PLACEHOLDER_SHAPES)
        if (aRest == pName)
        {
            eKind = eEntry;
            break;
        }
    // The reverse of _CreateShape, which gives the title object of a notes master the page shape
    // type.
    if (eKind == PRESOBJ_PAGE && isNotesMaster(*pPage))
        eKind = PRESOBJ_TITLE;
    // Titles take the title area of the page and the other kinds its layout area. The shape is
    // moved and sized to that area before the object is made, so a position or size set on the
    // shape earlier is replaced.
    const Rectangle aArea = eKind == PRESOBJ_TITLE ? pPage->GetTitleRect() : pPage->GetLayoutRect();
    xShape->setPosition(awt::Point(aArea.Left(), aArea.Top()));
    xShape->setSize(awt::Size(aArea.GetWidth(), aArea.GetHeight()));
    QdrObject* pObj = pPage->CreatePresObj(eKind, false, aArea, true);
    // The page becomes the object's user call; QdDrawPage::remove takes this off again when the
    // shape leaves.
    if (pObj)
        pObj->SetUserCall(pPage);
    return pObj;
}

orv::Reference<drawing::XShape> QdGenericDrawPage::_CreateShape(QdrObject* pObj)
{
    QdPage* pPage = GetPage();
    // Without page or object there is no placeholder kind to find, and the base class decides what
    // to return.
    if (!pPage || !pObj)
        return QvxDrawPage::_CreateShape(pObj);
    // Asked first for all objects, but title and outline texts are recognised by their object type
    // below, even when the page doesn't list them as placeholders.
    PresObjKind eKind = pPage->GetPresObjKind(pObj);
    orv::Reference<drawing::XShape> xShape;
    if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_TITLETEXT)
    {
        xShape = CreateQvxShapeByTypeAndInventor(
            OBJ_TITLETEXT, QdrInventor, pObj,
            placeholderShapeType(isNotesMaster(*pPage) ? PRESOBJ_PAGE : PRESOBJ_TITLE));
        // The shape type was already given on creation. Clearing the kind keeps the later
        // SetShapeType from replacing it, which on a notes master would turn the page shape type
        // back into the title's.
        eKind = PRESOBJ_NONE;
    }
    else if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OUTLINETEXT)
    {
        xShape = CreateQvxShapeByTypeAndInventor(OBJ_OUTLINETEXT, QdrInventor, pObj,
                                                 placeholderShapeType(PRESOBJ_OUTLINE));
        eKind = PRESOBJ_NONE;
    }
    // Serves the objects that are neither title nor outline text, and also those two when their
    // creation gave no shape.
    if (!xShape.is())
        xShape = QvxDrawPage::_CreateShape(pObj);
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    // A shape of another implementation is returned without type and presentation part, as there
    // is no QvxShape to attach them to.
    if (!pShape)
        return xShape;
    if (eKind != PRESOBJ_NONE)
        pShape->SetShapeType(placeholderShapeType(eKind));
    new QdXShape(*pShape, GetModel().get()); // the shape owns its master
    return xShape;
}

// Searches this page's map and not the whole table, so a property of another page kind counts as
// unknown. "Speed", for example, is found on a slide and not on its master. Null means not found.
const Entry* QdGenericDrawPage::FindProperty(const OUString& rName) const
{
    for (std::size_t i = 0; i < mnHandles; ++i)
        if (rName == entry(mpHandles[i]).pName)
            return &entry(mpHandles[i]);
    return nullptr;
}

orv::Reference<beans::XPropertySetInfo> QdGenericDrawPage::getPropertySetInfo()
{
    std::vector<beans::Property> aProps;
    for (std::size_t i = 0; i < mnHandles; ++i)
    {
        const Entry& r = entry(mpHandles[i]);
        // Copied because the rows of ENTRIES are constant and shared by all pages, while the
        // attributes can differ by page.
        sal_Int16 nAttributes = r.nAttributes;
        // a master page's background is always there
        if (r.eHandle == BACKGROUND && GetPage() && GetPage()->IsMasterPage())
            nAttributes = 0;
        aProps.push_back(beans::Property(r.pName, r.eHandle, typeOf(r.eKind), nAttributes));
    }
    // The last argument says that the properties aren't sorted by name, as they come in the order
    // of the map. Passing true would let the helper search by a sort order that doesn't hold.
    cppo::OPropertyArrayHelper aArray(aProps.data(), static_cast<sal_Int32>(aProps.size()), false);
    return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
}

// A border or a dimension of the size changes on every master and every page of this kind,
// masters first, and only when it differs from this page's.
void QdGenericDrawPage::SetBorderOrSize(QdPage& rPage, sal_Int32 nHandle, sal_Int32 nValue)
{
    // Height is the default branch here and in apply, so the function must be called with one of
    // the four borders, WIDTH or HEIGHT and with no other handle.
    const auto current = [&rPage](sal_Int32 h)
    {
        switch (h)
        {
        case BORDER_LEFT:
            return rPage.GetLftBorder();
        case BORDER_RIGHT:
            return rPage.GetRgtBorder();
        case BORDER_TOP:
            return rPage.GetUppBorder();
        case BORDER_BOTTOM:
            return rPage.GetLwrBorder();
        case WIDTH:
            return rPage.GetWdt();
        default:
            return rPage.GetHgt();
        }
    };
    if (current(nHandle) == nValue)
        return;
    QdDrawDocument& rDoc = *GetModel()->GetDoc();
    const PageKind eKind = rPage.GetPageKind();
    // Width and height change one dimension and read the other from the page being changed, so
    // pages of the same kind with different heights keep them when the width is set.
    const auto apply = [nHandle, nValue](QdPage& r)
    {
        switch (nHandle)
        {
        case BORDER_LEFT:
            r.SetLftBorder(nValue);
            break;
        case BORDER_RIGHT:
            r.SetRgtBorder(nValue);
            break;
        case BORDER_TOP:
            r.SetUppBorder(nValue);
            break;
        case BORDER_BOTTOM:
            r.SetLwrBorder(nValue);
            break;
        case WIDTH:
            r.SetSize(Size(nValue, r.GetHgt()));
            break;
        default:
            r.SetSize(Size(r.GetWdt(), nValue));
            break;
        }
    };
    // rPage isn't written separately, since these loops reach it as a page or master of its kind.
    // Pages of other kinds are left alone: setting a slide's width doesn't touch the notes pages.
    for (sal_uInt16 i = 0; i < rDoc.GetMasterQdPageCount(eKind); ++i)
        apply(*rDoc.GetMasterQdPage(i, eKind));
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(eKind); ++i)
        apply(*rDoc.GetQdPage(i, eKind));
    if (nHandle != WIDTH && nHandle != HEIGHT)
        return;
    // the view's working area follows: three page widths by two page heights
    qd::DrawDocShell* pShell = rDoc.GetDocSh();
    // A document without shell or active view is finished here; its pages are already changed, and
    // there is no working area to adjust.
    qd::ViewShell* pViewShell = pShell ? pShell->GetActiveViewShell() : nullptr;
    QdPage* pFirst = rDoc.GetQdPage(0, eKind);
    if (!pViewShell || !pFirst)
        return;
    const Size aPage = pFirst->GetSize();
    // A page of 28000 by 21000 gives a working area of 84000 by 42000. With the page's origin at
    // 28000, 10500 that leaves one page width free at each side and half a page height above and
    // below.
    const Size aView(aPage.Width() * 3, aPage.Height() * 2);
    pViewShell->SetupWindowGeometry(Point(aPage.Width(), aPage.Height() / 2), aView, Point(-1, -1),
                                    true);
    pViewShell->UpdateScrollBars();
}

void QdGenericDrawPage::SetOrientation(QdPage& rPage, bool bLandscape)
{
    // Any non-zero orientation counts as landscape, but only 0 and 1 are written. Width and height
    // are properties of their own and aren't exchanged here.
    const sal_uInt16 nOrientation = bLandscape ? 1 : 0;
    if ((rPage.GetOrientation() != 0) == bLandscape)
        return;
    QdDrawDocument& rDoc = *GetModel()->GetDoc();
    const PageKind eKind = rPage.GetPageKind();
    // As with the borders, all masters and pages of this kind change together, this page among
    // them.
    for (sal_uInt16 i = 0; i < rDoc.GetMasterQdPageCount(eKind); ++i)
        rDoc.GetMasterQdPage(i, eKind)->SetOrientation(nOrientation);
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(eKind); ++i)
        rDoc.GetQdPage(i, eKind)->SetOrientation(nOrientation);
}

// The page object itself restores the drawing order; any other index access of the page's
// shapes, one for each object, becomes the order. Checked before anything moves.
void QdGenericDrawPage::SetNavigationOrder(QdPage& rPage, const orv::Any& rValue)
{
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    // Asks for the interface and doesn't demand the exact type, so a page or any other collection
    // of shapes can be passed. A void value ends as a wrong type.
    orv::Reference<container::XIndexAccess> xOrder(rValue, orv::QUERY);
    if (!xOrder.is())
        throwWrongType(pThis);
    const sal_uInt32 nCount = rPage.GetObjCount();
    std::vector<QdrObject*> aOrder;
    // getPropertyValue returns the page object itself when no order of its own is set, so a value
    // read from a page and written back to it lands here and restores the drawing order.
    if (QdGenericDrawPage::getImplementation(xOrder) == this)
    {
        // The page is already in drawing order, so there is nothing to reset.
        if (!rPage.HasObjectNavigationOrder())
            return;
        // The objects are collected first and positioned afterwards, the same two steps as for a
        // foreign collection.
        for (sal_uInt32 i = 0; i < nCount; ++i)
            aOrder.push_back(rPage.GetObj(i));
    }
    else
    {
        // The count has to match exactly. Together with the test for repeats below this makes the
        // list a full rearrangement of the page's objects, with none left out.
        if (xOrder->getCount() < 0 || sal_uInt32(xOrder->getCount()) != nCount)
            throwWrongType(pThis);
        for (sal_uInt32 i = 0; i < nCount; ++i)
        {
            orv::Reference<drawing::XShape> xShape(xOrder->getByIndex(sal_Int32(i)), orv::QUERY);
            // Each entry has to be a shape with a drawing object that lies directly on this page
            // and hasn't come up before. A member of a group has the group's list as its object
            // list and is refused, as is a shape of another page.
            const QvxShape* pShape = QvxShape::getImplementation(xShape);
            QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
            if (!pObj || pObj->GetObjList() != &rPage ||
                std::find(aOrder.begin(), aOrder.end(), pObj) != aOrder.end())
                throwWrongType(pThis);
            aOrder.push_back(pObj);
        }
    }
    // Reached only when the whole list has passed. For objects A, B and C and the order C, A, B,
    // the positions become 0 for C, 1 for A and 2 for B.
    for (sal_uInt32 i = 0; i < nCount; ++i)
        rPage.SetObjectNavigationPosition(*aOrder[i], i);
}

// Sets one page property by its handle, converting the value as the property's type asks;
// an unknown name, a read-only property or a value of the wrong type throws and changes
// nothing. A successful write marks the document changed.
void QdGenericDrawPage::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // Taken before the page is checked, so that page and document stay in place between the check
    // and the last write.
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const Entry* pProp = FindProperty(rName);
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, pThis);
    // Safe to dereference because CheckPageNotDisposed has just found model and document.
    QdDrawDocument& rDoc = *GetModel()->GetDoc();
    switch (pProp->eHandle)
    {
    case BORDER_LEFT:
    case BORDER_RIGHT:
    case BORDER_TOP:
    case BORDER_BOTTOM:
    case WIDTH:
    case HEIGHT:
        SetBorderOrSize(rPage, pProp->eHandle, toInt32(rValue, pThis));
        break;
    case EFFECT:
        // The last argument lets the enumeration in beside a plain number; Speed and Orientation
        // below do the same.
        rPage.SetFadeEffect(toInt32(rValue, pThis, true));
        break;
    case CHANGE:
        rPage.SetPresChange(toInt32(rValue, pThis));
        break;
    case SPEED:
    {
        const sal_Int32 nSpeed = toInt32(rValue, pThis, true);
        // The three speeds are stored as durations of 3, 2 and 1 seconds, and a number that is
        // none of the speeds counts as fast. getPropertyValue reads with 2.0 as its middle, so
        // these values come back as the speed that was set.
        rPage.setTransitionDuration(nSpeed == presentation::AnimationSpeed_SLOW     ? 3.0
                                    : nSpeed == presentation::AnimationSpeed_MEDIUM ? 2.0
                                                                                    : 1.0);
        break;
    }
    case NUMBER:
    case LINK_DISPLAY_NAME:
    case LINK_DISPLAY_BITMAP:
    case IS_BACKGROUND_DARK:
        // A veto isn't caught by setPropertyValues, so one of these names in a batch ends the
        // batch there, with the earlier values already set.
        throw beans::PropertyVetoException(OUString(), pThis);
    case ORIENTATION:
        SetOrientation(rPage, toInt32(rValue, pThis, true) != 0);
        break;
    case LAYOUT:
        rPage.SetAutoLayout(AutoLayout(toInt16(rValue, pThis)), true);
        break;
    case DURATION:
        rPage.SetTime(sal_uInt32(toInt32(rValue, pThis)));
        break;
    case BACKGROUND:
        // Slides and masters implement this differently: a slide has a background object of its
        // own, a master mainly works through its background style.
        SetBackground(rValue);
        break;
    // Read-only as well, but reported as unknown and not as vetoed. setPropertyValues skips
    // unknown names, so copying a full set of properties passes over the previews and goes on.
    case PREVIEW:
    case PREVIEW_BITMAP:
        throw beans::UnknownPropertyException(rName, pThis);
    case VISIBLE:
        rPage.SetExcluded(!toBool(rValue, pThis));
        break;
    case SOUND:
    {
        OUString aFile;
        bool bStop = false;
        // A string names the sound file, and an empty one switches the sound off. A boolean says
        // whether a running sound is to stop at this page. Anything else is refused.
        if (rValue >>= aFile)
        {
            rPage.SetSoundFile(aFile);
            rPage.SetSound(!aFile.isEmpty());
        }
        else if (rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN && (rValue >>= bStop))
            rPage.SetStopSound(bStop);
        else
            throwWrongType(pThis);
        break;
    }
    case BACKGROUND_FULL_SIZE:
        rPage.SetBackgroundFullSize(toBool(rValue, pThis));
        break;
    case IS_BACKGROUND_VISIBLE:
        setMasterLayerVisible(rPage, rDoc, STR_LAYER_BCKGRND, toBool(rValue, pThis));
        break;
    case IS_BACKGROUND_OBJECTS_VISIBLE:
        setMasterLayerVisible(rPage, rDoc, STR_LAYER_BCKGRNDOBJ, toBool(rValue, pThis));
        break;
    case USER_DEFINED_ATTRIBUTES:
    {
        orv::Reference<container::XNameContainer> xAttributes;
        if (!(rValue >>= xAttributes))
            throwWrongType(pThis);
        // Held by this automation object and not by the drawing page, so another object made for
        // the same page starts without it.
        mxUserAttributes = xAttributes;
        break;
    }
    case BOOKMARK_URL:
    {
        const OUString aURL = toString(rValue, pThis);
        // The URL is split at the first '#'. With a resource word of "Slide", "other.odp#page3"
        // gives the file "other.odp" and the bookmark "Slide 3". Without '#' the link stays as it
        // is, and no error is raised.
        const sal_Int32 nHash = aURL.indexOf(u'#');
        if (nHash < 0)
            break;
        const OUString aFile = aURL.copy(0, nHash);
        const OUString aBookmark = ApiNameToUiName(aURL.copy(nHash + 1));
        // Both parts are needed. An empty URL therefore leaves an existing link in place.
        if (aFile.isEmpty() || aBookmark.isEmpty())
            break;
        // The old link is released before the names change, and the new one is made once both are
        // set. Connecting earlier would pair the new file with the old bookmark.
        rPage.DisconnectLink();
        rPage.SetFileName(aFile);
        rPage.SetBookmarkName(aBookmark);
        rPage.ConnectLink();
        break;
    }
    case IS_HEADER_VISIBLE:
    case HEADER_TEXT:
    case IS_FOOTER_VISIBLE:
    case FOOTER_TEXT:
    case IS_PAGE_NUMBER_VISIBLE:
    case IS_DATE_TIME_VISIBLE:
    case IS_DATE_TIME_FIXED:
    case DATE_TIME_TEXT:
    case DATE_TIME_FORMAT:
    {
        // Works on a copy, in which one field is changed and the rest stay. The untouched settings
        // of the page are needed afterwards for the comparison.
        qd::HeaderFooterSettings aSettings = rPage.getHeaderFooterSettings();
        switch (pProp->eHandle)
        {
        case IS_HEADER_VISIBLE:
            aSettings.headerVisible = toBool(rValue, pThis);
            break;
        case HEADER_TEXT:
            aSettings.headerText = toString(rValue, pThis);
            break;
        case IS_FOOTER_VISIBLE:
            aSettings.footerVisible = toBool(rValue, pThis);
            break;
        case FOOTER_TEXT:
            aSettings.footerText = toString(rValue, pThis);
            break;
        case IS_PAGE_NUMBER_VISIBLE:
            aSettings.pageNumberVisible = toBool(rValue, pThis);
            break;
        case IS_DATE_TIME_VISIBLE:
            aSettings.dateTimeVisible = toBool(rValue, pThis);
            break;
        case IS_DATE_TIME_FIXED:
            aSettings.dateTimeFixed = toBool(rValue, pThis);
            break;
        case DATE_TIME_TEXT:
            aSettings.dateTimeText = toString(rValue, pThis);
            break;
        // Stands for DATE_TIME_FORMAT. A handle added to the outer list needs a case of its own in
        // this switch, or its value would be stored as the date format.
        default:
            aSettings.dateTimeFormat = toInt32(rValue, pThis);
            break;
        }
        // the page and its master repaint only for a real change
        if (aSettings != rPage.getHeaderFooterSettings())
            rPage.setHeaderFooterSettings(aSettings);
        break;
    }
    case TRANSITION_TYPE:
        rPage.setTransitionType(toInt16(rValue, pThis));
        break;
    case TRANSITION_SUBTYPE:
        rPage.setTransitionSubtype(toInt16(rValue, pThis));
        break;
    case TRANSITION_DIRECTION:
        rPage.setTransitionDirection(toBool(rValue, pThis));
        break;
    case TRANSITION_FADE_COLOR:
        rPage.setTransitionFadeColor(toInt32(rValue, pThis));
        break;
    case TRANSITION_DURATION:
    {
        // any integer or floating-point number, stored as given
        double fSeconds = 0.0;
        // Booleans and characters are ruled out by type, so they can't pass as numbers. The rest
        // is tried as a floating-point number first and then as a 64-bit integer, which catches
        // integers the first extraction refuses: an integer 3 is stored as 3.0.
        const orv::TypeClass eClass = rValue.getValueTypeClass();
        if (eClass == orv::TypeClass_BOOLEAN || eClass == orv::TypeClass_CHAR ||
            !(rValue >>= fSeconds))
        {
            sal_Int64 nSeconds = 0;
            if (eClass == orv::TypeClass_BOOLEAN || eClass == orv::TypeClass_CHAR ||
                !(rValue >>= nSeconds))
                throwWrongType(pThis);
            fSeconds = double(nSeconds);
        }
        rPage.setTransitionDuration(fSeconds);
        break;
    }
    case LOOP_SOUND:
        rPage.SetLoopSound(toBool(rValue, pThis));
        break;
    case NAVIGATION_ORDER:
        SetNavigationOrder(rPage, rValue);
        break;
    }
    // A case that throws doesn't get here. One that breaks off without a change, such as a
    // bookmark URL without '#', does, and marks the document all the same.
    GetModel()->SetModified();
}

// Reads one page property by its handle; an unknown name throws.
orv::Any QdGenericDrawPage::GetPreview(QdPage& rPage, bool bBitmap)
{
    // The document shell records the page as a metafile, from which both forms of the preview are
    // made. A document without shell has no preview, and the value is void.
    qd::DrawDocShell* pShell = GetModel()->GetDoc()->GetDocSh();
    if (!pShell)
        return orv::Any();
    GDIMetaFile aMtf = pShell->GetPagePreviewMetaFile(rPage);
    // other programs draw the preview over white, whatever the page leaves open
    const Size aSize = rPage.GetSize();
    // Both actions go in front of what the page recorded, so they are played first and the page is
    // drawn on top. The fill colour has to come before the rectangle that is painted with it.
    aMtf.InsertAction(new MetaFillColorAction(Color(COL_WHITE), true), 0);
    aMtf.InsertAction(new MetaRectAction(Rectangle(Point(), aSize)), 1);
    std::vector<sal_uInt8> aBytes;
    if (!bBitmap)
        aBytes = guikit::WriteWMF(aMtf);
    else
    {
        // The longer edge becomes 160 pixels and the other follows in proportion: a page of 28000
        // by 21000 gives 160 by 120. A very flat page of 40000 by 100 would come to 160 by 0, and
        // the lower limit of 1 keeps such an edge visible.
        constexpr long THUMBNAIL_EDGE_PIXELS = 160;
        const long nLonger = std::max(aSize.Width(), aSize.Height());
        // A page without extent would divide by zero. It is left out, and the empty result becomes
        // a void value below.
        if (nLonger > 0)
            aBytes = guikit::WriteDIB(
                RasterizeMetaFile(
                    aMtf, Size(std::max(1L, aSize.Width() * THUMBNAIL_EDGE_PIXELS / nLonger),
                               std::max(1L, aSize.Height() * THUMBNAIL_EDGE_PIXELS / nLonger))),
                false);
    }
    // A failed or empty conversion is reported as a void value, not as a sequence of no bytes.
    if (aBytes.empty())
        return orv::Any();
    return orv::Any(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aBytes.data()),
                                            sal_Int32(aBytes.size())));
}

orv::Any QdGenericDrawPage::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const Entry* pProp = FindProperty(rName);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const QdDrawDocument& rDoc = *GetModel()->GetDoc();
    // Fetched once for the header and footer cases below; the page isn't changed in this call, so
    // the reference stays good.
    const qd::HeaderFooterSettings& r = rPage.getHeaderFooterSettings();
    switch (pProp->eHandle)
    {
    case BORDER_LEFT:
        return orv::Any(rPage.GetLftBorder());
    case BORDER_RIGHT:
        return orv::Any(rPage.GetRgtBorder());
    case BORDER_TOP:
        return orv::Any(rPage.GetUppBorder());
    case BORDER_BOTTOM:
        return orv::Any(rPage.GetLwrBorder());
    case WIDTH:
        return orv::Any(rPage.GetWdt());
    case HEIGHT:
        return orv::Any(rPage.GetHgt());
    case EFFECT:
        // Returned as the enumeration that the property set info names, though the page holds a
        // number.
        return orv::Any(presentation::FadeEffect(rPage.GetFadeEffect()));
    case CHANGE:
        return orv::Any(sal_Int32(rPage.GetPresChange()));
    case SPEED:
    {
        // The whole range of durations falls into three speeds: under 2 seconds is fast, exactly 2
        // medium, over 2 slow. This loses detail: 2.5 seconds reads as slow, and writing slow back
        // stores 3.0. TransitionDuration gives the exact number.
        const double f = rPage.getTransitionDuration();
        return orv::Any(f < 2.0   ? presentation::AnimationSpeed_FAST
                        : f > 2.0 ? presentation::AnimationSpeed_SLOW
                                  : presentation::AnimationSpeed_MEDIUM);
    }
    case NUMBER:
        // Counted by slide and not by page: page numbers 3 and 4, a slide and its notes page, both
        // answer 2. Page number 0 answers 0.
        return orv::Any(sal_Int16(slideIndex(rPage) + 1));
    case ORIENTATION:
        return orv::Any(rPage.GetOrientation() != 0 ? view::PaperOrientation_LANDSCAPE
                                                    : view::PaperOrientation_PORTRAIT);
    case LAYOUT:
        return orv::Any(sal_Int16(rPage.GetAutoLayout()));
    case DURATION:
        return orv::Any(sal_Int32(rPage.GetTime()));
    case LINK_DISPLAY_NAME:
        return orv::Any(rPage.GetName());
    case LINK_DISPLAY_BITMAP:
        // An empty reference of the announced type and not a void value, as this property isn't
        // marked as possibly void.
        return orv::Any(orv::Reference<awt::XBitmap>());
    case BACKGROUND:
        return GetBackground();
    case PREVIEW:
    case PREVIEW_BITMAP:
        return GetPreview(rPage, pProp->eHandle == PREVIEW_BITMAP);
    case VISIBLE:
        return orv::Any(!rPage.IsExcluded());
    case SOUND:
        // Asked first, so a page that has both this mark and a sound file answers true and not the
        // file name.
        if (rPage.IsStopSound())
            return orv::Any(true);
        return orv::Any(rPage.IsSoundOn() ? rPage.GetSoundFile() : OUString());
    case BACKGROUND_FULL_SIZE:
        return orv::Any(rPage.IsBackgroundFullSize());
    case IS_BACKGROUND_VISIBLE:
        return orv::Any(masterLayerVisible(rPage, rDoc, STR_LAYER_BCKGRND));
    case IS_BACKGROUND_OBJECTS_VISIBLE:
        return orv::Any(masterLayerVisible(rPage, rDoc, STR_LAYER_BCKGRNDOBJ));
    case USER_DEFINED_ATTRIBUTES:
        return orv::Any(mxUserAttributes);
    case BOOKMARK_URL:
        // The reverse of the write: the file "other.odp" with the bookmark "Slide 3" reads as
        // "other.odp#page3" when the resource word is "Slide". Without file name there is no link,
        // and the answer is an empty string.
        if (rPage.GetFileName().isEmpty())
            return orv::Any(OUString());
        return orv::Any(rPage.GetFileName() + "#" + UiNameToApiName(rPage.GetBookmarkName()));
    case IS_BACKGROUND_DARK:
        return orv::Any(backgroundColor(rPage).IsDark());
    case IS_HEADER_VISIBLE:
        return orv::Any(r.headerVisible);
    case HEADER_TEXT:
        return orv::Any(r.headerText);
    case IS_FOOTER_VISIBLE:
        return orv::Any(r.footerVisible);
    case FOOTER_TEXT:
        return orv::Any(r.footerText);
    case IS_PAGE_NUMBER_VISIBLE:
        return orv::Any(r.pageNumberVisible);
    case IS_DATE_TIME_VISIBLE:
        return orv::Any(r.dateTimeVisible);
    case IS_DATE_TIME_FIXED:
        return orv::Any(r.dateTimeFixed);
    case DATE_TIME_TEXT:
        return orv::Any(r.dateTimeText);
    case DATE_TIME_FORMAT:
        return orv::Any(r.dateTimeFormat);
    case TRANSITION_TYPE:
        return orv::Any(rPage.getTransitionType());
    case TRANSITION_SUBTYPE:
        return orv::Any(rPage.getTransitionSubtype());
    case TRANSITION_DIRECTION:
        return orv::Any(rPage.getTransitionDirection());
    case TRANSITION_FADE_COLOR:
        return orv::Any(rPage.getTransitionFadeColor());
    case TRANSITION_DURATION:
        // the stored duration: reading back half of it would halve it on every copy
        return orv::Any(rPage.getTransitionDuration());
    case LOOP_SOUND:
        return orv::Any(rPage.IsLoopSound());
    case NAVIGATION_ORDER:
        // An order of its own is handed out as a fixed copy. Otherwise the page object itself is
        // the answer, being an index access in drawing order, and SetNavigationOrder recognises it
        // when it is written back.
        if (rPage.HasObjectNavigationOrder())
            return orv::Any(
                orv::Reference<container::XIndexAccess>(new NavigationOrderAccess(rPage, *this)));
        return orv::Any(orv::Reference<container::XIndexAccess>(this));
    }
    return orv::Any();
}

void QdGenericDrawPage::setPropertyValues(const orv::Sequence<OUString>& rNames,
                                          const orv::Sequence<orv::Any>& rValues)
{
    // Compared before the first write, so lists of different length change nothing.
    if (rNames.getLength() != rValues.getLength())
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 1);
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
    {
        // The try block sits inside the loop so that an unknown name costs just its own entry. A
        // wrong type, a veto or a disposed page isn't caught: it ends the loop, and the values set
        // before it stay set.
        try
        {
            setPropertyValue(rNames[i], rValues[i]);
        }
        catch (const beans::UnknownPropertyException&)
        {
            // a name this kind of page lacks is skipped; the others are still set
            cppo::logDroppedException();
        }
    }
}

orv::Sequence<orv::Any> QdGenericDrawPage::getPropertyValues(const orv::Sequence<OUString>& rNames)
{
    // The result has as many entries as there are names, in the same order, so a caller can match
    // them by index.
    std::vector<orv::Any> aValues;
    for (const OUString& rName : rNames)
    {
        // Only the unknown name is caught. A disposed page still ends the whole call with its
        // exception.
        try
        {
            aValues.push_back(getPropertyValue(rName));
        }
        catch (const beans::UnknownPropertyException&)
        {
            aValues.emplace_back(); // the place of an unknown name stays void
        }
    }
    return orv::Sequence<orv::Any>(aValues.data(), sal_Int32(aValues.size()));
}

// Finds a slide of the document by its index, which has nothing to do with the page this object
// stands for. The hyperlink and media calls below all go through it, so they work alike on
// whichever page object they are called.
QdPage& QdGenericDrawPage::Slide(sal_Int32 nSlide) const
{
    cppo::OWeakObject* pThis =
        static_cast<cppo::OWeakObject*>(const_cast<QdGenericDrawPage*>(this));
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    if (!pDoc)
        throw lang::DisposedException(OUString(), pThis);
    // The range is tested before the index is narrowed to 16 bits; otherwise 65536 would turn into
    // slide 0. A negative index is refused as well.
    QdPage* pSlide = nSlide >= 0 && nSlide < pDoc->GetQdPageCount(PK_STANDARD)
                         ? pDoc->GetQdPage(sal_uInt16(nSlide), PK_STANDARD)
                         : nullptr;
    if (!pSlide)
        throw lang::IndexOutOfBoundsException(u"no slide " + OUString::number(nSlide), pThis);
    return *pSlide;
}

OUString QdGenericDrawPage::GetHyperlinkList(sal_Int32 nSlide)
{
    SolarMutexGuard aGuard;
    // The slide is passed on as a reference, so the mutex has to be held until the work on it is
    // done. The same goes for the other calls of this group.
    return qd::hyperlinks::GetHyperlinkList(Slide(nSlide));
}

void QdGenericDrawPage::RelocateHyperlinks(sal_Int32 nSlide, const OUString& rNewBase)
{
    SolarMutexGuard aGuard;
    qd::hyperlinks::RelocateHyperlinks(Slide(nSlide), rNewBase);
}

OUString QdGenericDrawPage::GetMediaUrlList(sal_Int32 nSlide)
{
    SolarMutexGuard aGuard;
    return qd::hyperlinks::GetMediaUrlList(Slide(nSlide));
}

void QdGenericDrawPage::RelocateMediaUrls(sal_Int32 nSlide, const OUString& rNewBase)
{
    SolarMutexGuard aGuard;
    qd::hyperlinks::RelocateMediaUrls(Slide(nSlide), rNewBase);
}

void QdGenericDrawPage::InsertHyperlink(const OUString& rURL, const OUString& rText)
{
    SolarMutexGuard aGuard;
    // Goes from the document to the text being edited in its active view. Each step may be
    // missing, and a missing one makes the following ones null, so a single test afterwards is
    // enough.
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    qd::DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    qd::ViewShell* pShell = pDocShell ? pDocShell->GetActiveViewShell() : nullptr;
    auto* pDrawShell = dynamic_cast<qd::DrawShellAccess*>(pShell);
    qd::View* pView = pShell ? pShell->GetView() : nullptr;
    OutlinerView* pOLV = pView && pView->IsTextEdit() ? pView->GetTextEditOutlinerView() : nullptr;
    // only into a text being edited: the call has no place of its own for the link
    if (!pDrawShell || !pOLV)
        return;
    // The link's text is the given one, else what is selected in the edited text, else the URL
    // itself, so the field doesn't end up without visible text unless the URL is empty too.
    OUString aText = rText;
    if (aText.isEmpty())
        aText = pOLV->GetEditView().GetSelected();
    if (aText.isEmpty())
        aText = rURL;
    pDrawShell->InsertURLField(rURL, aText, OUString(), nullptr);
}

OUString QdGenericDrawPage::GetGraphicBookmarkList(sal_Int32 nSlide)
{
    SolarMutexGuard aGuard;
    return qd::hyperlinks::GetGraphicBookmarkList(Slide(nSlide));
}

void QdGenericDrawPage::RelocateGraphicBookmarks(sal_Int32 nSlide, const OUString& rNewBase)
{
    SolarMutexGuard aGuard;
    qd::hyperlinks::RelocateGraphicBookmarks(Slide(nSlide), rNewBase);
}

orv::Reference<container::XNameAccess> QdGenericDrawPage::getLinks()
{
    // A new collection for each call, which keeps this page object alive for as long as it is held
    // itself.
    return new QdPageLinkTargets(*this);
}

orv::Reference<animations::XAnimationNode> QdGenericDrawPage::getAnimationNode()
{
    SolarMutexGuard aGuard;
    return CheckPageNotDisposed().getAnimationNode();
}

// ---------------------------------------------------------------------------------------------
// slides, notes pages, the handout page

QdDrawPage::QdDrawPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : ImplInheritanceHelper(rModel, pPage)
{
}

const orv::Sequence<sal_Int8>& QdDrawPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 QdDrawPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QdGenericDrawPage::getSomething(rId);
}

OUString QdDrawPage::getName()
{
    SolarMutexGuard aGuard;
    return GetPageApiName(&CheckPageNotDisposed());
}

void QdDrawPage::setName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    // A notes page takes its name from its slide, which sets both below. Naming the notes page
    // directly is ignored without an error.
    if (rPage.GetPageKind() == PK_NOTES)
        return;
    OUString aName = rName;
    // A name that just repeats the default is stored as empty, so the page keeps being named by
    // its position when slides are moved. For the second slide "page2" becomes empty, while
    // "page5" is kept as a real name. A name beginning with the resource word and a blank becomes
    // empty whatever follows.
    const sal_Int32 nSlide = slideIndex(rPage);
    if (!startsWith(aName, u"page"))
    {
        if (startsWith(aName, QdResId(STR_PAGE_NUMBERED).toString() + " "))
            aName = OUString();
    }
    else if (aName.getLength() > 4 && allDigits(aName, 4) &&
             aName.copy(4).toInt64() == sal_Int64(nSlide) + 1)
        aName = OUString();
    rPage.SetName(aName);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument& rDoc = *xModel->GetDoc();
    // The notes page of the same index gets the same name. A page without slide index, which gives
    // -1, has no notes page to rename.
    if (nSlide >= 0)
        if (QdPage* pNotes = rDoc.GetQdPage(sal_uInt16(nSlide), PK_NOTES))
            pNotes->SetName(aName);
    xModel->SetModified();
}

orv::Reference<drawing::XDrawPage> QdDrawPage::getMasterPage()
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    // A page without master answers with an empty reference, not with an exception.
    if (!rPage.TRG_HasMasterPage())
        return {};
    return orv::Reference<drawing::XDrawPage>(rPage.TRG_GetMasterPage().getOrvPage(), orv::QUERY);
}

void QdDrawPage::setMasterPage(const orv::Reference<drawing::XDrawPage>& x)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    QdMasterPage* pObject = QdMasterPage::getImplementation(x);
    QdPage* pMaster = pObject ? pObject->GetPage() : nullptr;
    // An object that isn't one of our master pages, or one whose page or model has gone, is
    // ignored without an error, and the page keeps its master.
    if (!pMaster || !pObject->GetModel().is())
        return;
    rPage.TRG_ClearMasterPage();
    rPage.TRG_SetMasterPage(*pMaster);
    // The page takes over borders, size, orientation and layout name, so that it fits what the
    // master draws behind it. The borders are passed in the order left, upper, right, lower.
    rPage.SetBorder(pMaster->GetLftBorder(), pMaster->GetUppBorder(), pMaster->GetRgtBorder(),
                    pMaster->GetLwrBorder());
    rPage.SetSize(pMaster->GetSize());
    rPage.SetOrientation(pMaster->GetOrientation());
    rPage.SetLayoutName(pMaster->GetLayoutName());

    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument& rDoc = *xModel->GetDoc();
    const sal_Int32 nSlide = slideIndex(rPage);
    QdPage* pNotes = nSlide >= 0 ? rDoc.GetQdPage(sal_uInt16(nSlide), PK_NOTES) : nullptr;
    // Among the masters a notes master comes directly after its slide master, so master page 1 has
    // its notes master at 2. The cast gives null when there is no such page.
    auto* pNotesMaster = dynamic_cast<QdPage*>(rDoc.GetMasterPage(pMaster->GetPageNum() + 1));
    if (pNotes && pNotesMaster)
    {
        pNotes->TRG_ClearMasterPage();
        pNotes->TRG_SetMasterPage(*pNotesMaster);
        // The notes page changes its master and layout name to match, but keeps its own size,
        // borders and orientation.
        pNotes->SetLayoutName(pNotesMaster->GetLayoutName());
    }
    xModel->SetModified();
}

void QdDrawPage::remove(const orv::Reference<drawing::XShape>& xShape)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    if (QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr)
    {
        // Done before the base class takes the shape off the page: the object is struck from the
        // page's placeholders, and the page stops being its user call, which undoes what
        // _CreateQdrObject set up.
        rPage.RemovePresObj(pObj);
        pObj->SetUserCall(nullptr);
    }
    QdGenericDrawPage::remove(xShape);
}

orv::Any QdDrawPage::queryInterface(const orv::Type& rType)
{
    // Offered in presentations alone, and there not for the handout page, which has no notes page
    // to answer with.
    if (rType == orv::typeOf<presentation::XPresentationPage>())
    {
        const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
        const QdPage* pPage = GetPage();
        if (!xModel.is() || !xModel->IsImpressDocument() || !pPage ||
            pPage->GetPageKind() == PK_HANDOUT)
            return orv::Any();
    }
    return ImplInheritanceHelper::queryInterface(rType);
}

orv::Reference<drawing::XDrawPage> QdDrawPage::getNotesPage()
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const sal_Int32 nSlide = slideIndex(rPage);
    // Page number 0 belongs to no slide. For a notes page the index is that of its slide, so
    // asking it leads back to the notes page itself.
    if (rPage.GetPageNum() == 0 || nSlide < 0)
        return {};
    QdPage* pNotes = GetModel()->GetDoc()->GetQdPage(sal_uInt16(nSlide), PK_NOTES);
    if (!pNotes)
        return {};
    return orv::Reference<drawing::XDrawPage>(pNotes->getOrvPage(), orv::QUERY);
}

// This method and the three after it only pass on to the common page. QdMasterPage differs in
// counting and indexing, as it leaves out its hidden background object.
orv::Type QdDrawPage::getElementType()
{
    return QdGenericDrawPage::getElementType();
}

bool QdDrawPage::hasElements()
{
    return QdGenericDrawPage::hasElements();
}

sal_Int32 QdDrawPage::getCount()
{
    return QdGenericDrawPage::getCount();
}

orv::Any QdDrawPage::getByIndex(sal_Int32 nIndex)
{
    return QdGenericDrawPage::getByIndex(nIndex);
}

void QdDrawPage::add(const orv::Reference<drawing::XShape>& xShape)
{
    QdGenericDrawPage::add(xShape);
}

void QdGenericDrawPage::ShapesCombined()
{
    // A page whose model has gone is passed over quietly; this call raises no DisposedException.
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
        xModel->SetModified();
}

void QdDrawPage::SetBackground(const orv::Any& rValue)
{
    QdPage& rPage = CheckPageNotDisposed();
    // Void is refused outright. To take a slide's own background away, pass a property set that
    // holds no fill.
    if (!rValue.hasValue())
        throw lang::IllegalArgumentException(u"a page's background is a property set",
                                             static_cast<cppo::OWeakObject*>(this), 0);
    // a value of another kind holds no fill
    orv::Reference<beans::XPropertySet> xSet;
    rValue >>= xSet;
    QdDrawDocument& rDoc = *GetModel()->GetDoc();
    // The set covers the fill attributes alone, so line or text attributes of the given property
    // set can't reach the background object.
    QfxItemSet aFill(rDoc.GetItemPool(), XATTR_FILL_FIRST, XATTR_FILL_LAST);
    // the fill is made, and checked, before the page changes
    if (xSet.is())
        QdOrvPageBackground::FillItemSetFrom(xSet, rDoc, aFill);
    // Nothing was set, which means no background of its own: the object is dropped, and
    // backgroundColor then goes on to the placeholder or the master.
    if (aFill.Count() == 0)
    {
        rPage.SetBackgroundObj(nullptr);
        return;
    }
    // An existing background object is used again; a new rectangle is made only for a page that
    // has none. In both cases its area is set anew, as the page size or borders may have changed
    // since.
    QdrObject* pBack = rPage.GetBackgroundObj();
    if (!pBack)
    {
        pBack = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_RECT, nullptr, &rDoc);
        rPage.SetBackgroundObj(pBack);
    }
    // the area inside the borders, both corners in it
    pBack->SetLogicRect(Rectangle(
        Point(rPage.GetLftBorder(), rPage.GetUppBorder()),
        Point(rPage.GetWdt() - rPage.GetRgtBorder(), rPage.GetHgt() - rPage.GetLwrBorder())));
    pBack->SetMergedItemSet(aFill);
    rPage.ActionChanged();
}

orv::Any QdDrawPage::GetBackground()
{
    QdPage& rPage = CheckPageNotDisposed();
    QdrObject* pBack = rPage.GetBackgroundObj();
    if (!pBack) // a slide read from a file keeps its background as a placeholder
        pBack = rPage.GetPresObj(PRESOBJ_BACKGROUND);
    if (!pBack)
        return orv::Any();
    return orv::Any(
        orv::Reference<beans::XPropertySet>(new QdOrvPageBackground(GetModel()->GetDoc(), pBack)));
}

OUString QdDrawPage::getImplementationName()
{
    return u"QdDrawPage";
}

orv::Sequence<OUString> QdDrawPage::getSupportedServiceNames()
{
    orv::Sequence<OUString> aNames = QdGenericDrawPage::getSupportedServiceNames();
    std::vector<OUString> aAll(aNames.begin(), aNames.end());
    aAll.push_back(u"com.tav.quor.drawing.DrawPage");
    // The presentation service depends on the document, so it is decided at each call. Without a
    // model just the drawing services are named.
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    if (xModel.is() && xModel->IsImpressDocument())
        aAll.push_back(u"com.tav.quor.presentation.DrawPage");
    return orv::Sequence<OUString>(aAll.data(), sal_Int32(aAll.size()));
}

// ---------------------------------------------------------------------------------------------
// master pages

QdMasterPage::QdMasterPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : ImplInheritanceHelper(rModel, pPage)
{
}

orv::Any QdMasterPage::queryInterface(const orv::Type& rType)
{
    // The same rule as for QdDrawPage: masters of a presentation offer it, handout masters and the
    // masters of a drawing document don't.
    if (rType == orv::typeOf<presentation::XPresentationPage>())
    {
        const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
        const QdPage* pPage = GetPage();
        if (!xModel.is() || !xModel->IsImpressDocument() || !pPage ||
            pPage->GetPageKind() == PK_HANDOUT)
            return orv::Any();
    }
    return ImplInheritanceHelper::queryInterface(rType);
}

orv::Reference<drawing::XDrawPage> QdMasterPage::getNotesPage()
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const sal_uInt16 nNum = rPage.GetPageNum();
    // Number 0 has no notes master, and a master that isn't in a document has no usable number.
    // For the others, masters 1 and 2 give the index 0 and masters 3 and 4 the index 1, so a notes
    // master asked this way answers with itself.
    if (nNum == 0 || nNum == QDRPAGE_NOTFOUND)
        return {};
    QdPage* pNotes = GetModel()->GetDoc()->GetMasterQdPage(sal_uInt16((nNum - 1) / 2), PK_NOTES);
    if (!pNotes)
        return {};
    return orv::Reference<drawing::XDrawPage>(pNotes->getOrvPage(), orv::QUERY);
}

orv::Type QdMasterPage::getElementType()
{
    return QdGenericDrawPage::getElementType();
}

void QdMasterPage::add(const orv::Reference<drawing::XShape>& xShape)
{
    QdGenericDrawPage::add(xShape);
}

const orv::Sequence<sal_Int8>& QdMasterPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdMasterPage* QdMasterPage::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdMasterPage>(x);
}

sal_Int64 QdMasterPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QdGenericDrawPage::getSomething(rId);
}

OUString QdMasterPage::getName()
{
    SolarMutexGuard aGuard;
    const OUString aLayout = CheckPageNotDisposed().GetLayoutName();
    // The name is the part of the layout name before the separator, or the whole layout name when
    // there is no separator. It isn't read from the page's own name, which is why setName has to
    // change both.
    const sal_Int32 nSep = aLayout.indexOf(QD_LT_SEPARATOR);
    return nSep < 0 ? aLayout : aLayout.copy(0, nSep);
}

void QdMasterPage::setName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    // Ignored without an error, as with the notes pages of slides.
    if (rPage.GetPageKind() == PK_NOTES)
        return;
    rPage.SetName(rName);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    // Renames the layout that belongs to the master, starting from its present layout name.
    // Without this step getName would go on answering with the old name.
    xModel->GetDoc()->RenameLayoutTemplate(rPage.GetLayoutName(), rName);
    xModel->SetModified();
}

void QdMasterPage::remove(const orv::Reference<drawing::XShape>& xShape)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    // A placeholder is struck from the page's list before the shape is taken off; an ordinary
    // shape goes straight to the base class.
    if (QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr; pObj && rPage.IsPresObj(pObj))
        rPage.RemovePresObj(pObj);
    QdGenericDrawPage::remove(xShape);
}

void QdMasterPage::SetBackground(const orv::Any& rValue)
{
    QdPage& rPage = CheckPageNotDisposed();
    orv::Reference<beans::XPropertySet> xSet;
    // Stricter than a slide, which takes a value of another kind as no fill. A master needs a real
    // property set, and an empty reference is refused too.
    if (!(rValue >>= xSet) || !xSet.is())
        throw lang::IllegalArgumentException(u"a master page's background is a property set",
                                             static_cast<cppo::OWeakObject*>(this), 0);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument& rDoc = *xModel->GetDoc();
    auto* pStyle = dynamic_cast<QdStyleSheet*>(rPage.GetStyleSheetForPresObj(PRESOBJ_BACKGROUND));
    QfxItemSet aFill(rDoc.GetItemPool(), XATTR_FILL_FIRST, XATTR_FILL_LAST);
    // The fill is read and checked in full before style or page is touched, so an exception here
    // leaves the master as it was.
    QdOrvPageBackground::FillItemSetFrom(xSet, rDoc, aFill);
    if (xModel->IsImpressDocument())
    {
        // A presentation master is changed through its background style alone; without that style
        // the call ends here.
        if (!pStyle)
            return;
        // what the set leaves at its default, the style does too
        QfxItemSet& rStyleSet = pStyle->GetItemSet();
        // Adds what the given set holds. Items that the style had before and the set doesn't
        // mention survive this step, and the loop below removes them.
        rStyleSet.Put(aFill);
        const orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
        const orv::Reference<beans::XPropertyState> xState(xSet, orv::QUERY);
        // The map ends with an entry without name. An item of the style is cleared when the given
        // set knows the property but hasn't set it directly: if the set brings a colour and leaves
        // the transparency at its default, an earlier transparency goes. A set that offers no
        // property state has nothing cleared.
        for (const QfxItemPropertyMap* p = QdOrvPageBackground::GetPropertyMap(); p->pName; ++p)
        {
            const OUString aName = OUString::createFromAscii(p->pName);
            if (xInfo.is() && xInfo->hasPropertyByName(aName) && xState.is() &&
                xState->getPropertyState(aName) != beans::PropertyState_DIRECT_VALUE &&
                rStyleSet.IsInRanges(p->nWID))
                rStyleSet.ClearItem(p->nWID);
        }
        // Sent once, after the last item has changed, so that listeners see the finished style and
        // not a state in between.
        pStyle->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    }
    else if (pStyle)
        pStyle->GetItemSet().Put(aFill);
    else if (QdrObject* pBack = rPage.GetPresObj(PRESOBJ_BACKGROUND))
        pBack->SetMergedItemSet(aFill);
    else
        return;
    // Reached when a style or a background object has taken the fill; the branches that change
    // nothing return before it.
    rPage.ActionChanged();
}

orv::Any QdMasterPage::GetBackground()
{
    QdPage& rPage = CheckPageNotDisposed();
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    auto* pStyle = dynamic_cast<QdStyleSheet*>(rPage.GetStyleSheetForPresObj(PRESOBJ_BACKGROUND));
    // A presentation master answers with the background style itself, so a change made to the
    // returned set changes the style. Without the style the value is void.
    if (xModel->IsImpressDocument())
        return pStyle ? orv::Any(orv::Reference<beans::XPropertySet>(
                            static_cast<beans::XPropertySet*>(pStyle)))
                      : orv::Any();
    QdDrawDocument* pDoc = xModel->GetDoc();
    // In a drawing document the style answers if it holds any item. Otherwise the first object of
    // the page is taken as background, provided it is a rectangle.
    if (pStyle && pStyle->GetItemSet().Count() > 0)
        return orv::Any(orv::Reference<beans::XPropertySet>(
            new QdOrvPageBackground(*pDoc, pStyle->GetItemSet())));
    QdrObject* pFirst = rPage.GetObj(0);
    if (pFirst && pFirst->GetObjInventor() == QdrInventor && pFirst->GetObjIdentifier() == OBJ_RECT)
        return orv::Any(orv::Reference<beans::XPropertySet>(new QdOrvPageBackground(pDoc, pFirst)));
    return orv::Any();
}

// How many objects at the front of the page are kept from callers, 0 or 1. getCount and getByIndex
// both use it and have to agree on it.
sal_Int32 QdMasterPage::HiddenObjects() const
{
    // only the page model's own background object is hidden, never a shape put first
    const QdPage& rPage = CheckPageNotDisposed();
    QdrObject* pFirst = rPage.GetObj(0);
    return rPage.GetPageKind() == PK_STANDARD && pFirst &&
                   rPage.GetPresObjKind(pFirst) == PRESOBJ_BACKGROUND
               ? 1
               : 0;
}

sal_Int32 QdMasterPage::getCount()
{
    SolarMutexGuard aGuard;
    // A slide master with five objects, the first of them its background, reports four.
    return QdGenericDrawPage::getCount() - HiddenObjects();
}

orv::Any QdMasterPage::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    // Shifts past the hidden background, so index 0 of that master is its second object. The mutex
    // is held over both calls, so the shift fits the list that is read.
    return QdGenericDrawPage::getByIndex(nIndex + HiddenObjects());
}

bool QdMasterPage::hasElements()
{
    // Asked through the reduced count, so a master that holds nothing but its background counts as
    // empty.
    return getCount() > 0;
}

OUString QdMasterPage::getImplementationName()
{
    return u"QdMasterPage";
}

orv::Sequence<OUString> QdMasterPage::getSupportedServiceNames()
{
    orv::Sequence<OUString> aNames = QdGenericDrawPage::getSupportedServiceNames();
    std::vector<OUString> aAll(aNames.begin(), aNames.end());
    aAll.push_back(u"com.tav.quor.drawing.MasterPage");
    // The page may have gone by now; the list then stops at the master page service, and no
    // exception is raised.
    if (const QdPage* pPage = GetPage(); pPage && pPage->GetPageKind() == PK_HANDOUT)
        aAll.push_back(u"com.tav.quor.presentation.HandoutMasterPage");
    return orv::Sequence<OUString>(aAll.data(), sal_Int32(aAll.size()));
}
