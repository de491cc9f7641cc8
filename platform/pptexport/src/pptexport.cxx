// The presentation module's binary presentation export library: "ExportPPT" writes the pages of
// the document it is given, through the drawing API, as a PowerPoint 97 file into a compound
// storage: the "Current User" stream and the "PowerPoint Document" stream with its document
// container, one main master, a slide container for each page with its shapes as an Escher
// drawing, the persist directory and the user edit.
#include "pictures.hxx"

#include <cppo/exception.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/winrender.hxx>
#include <guikit/wmfwrite.hxx>
#include <pptexport/exportoptions.hxx>
#include <pptexport/linedashes.hxx>
#include <pptexport/shapetypes.hxx>
#include <pptexport/transitions.hxx>
#include <storagekit/storage.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/ConnectorType.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/presentation/FadeEffect.hxx>
#include <com/tav/quor/presentation/XPresentationPage.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <orv/Reference.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <rtl/ustring.hxx>
#include <storagekit/storageerror.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <climits>
#include <map>
#include <tuple>
#include <optional>
#include <cmath>
#include <zlib.h>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <unistd.h>
#include <string_view>
#include <vector>

namespace
{
namespace quor = com::tav::quor;
using quor::orv::Reference;
using rtl::OUString;
using Bytes = std::vector<std::uint8_t>;

// The preview's width in pixels (its height follows the page), and the most its PNG file may
// take.
constexpr sal_Int32 PREVIEW_WIDTH = 256;
constexpr std::size_t PREVIEW_MAX_FILE = 16 * 1024 * 1024;

// Record types of the format.
enum : std::uint16_t
{
    RT_DOCUMENT = 1000,
    RT_DOCUMENT_ATOM = 1001,
    RT_END_DOCUMENT = 1002,
    RT_SLIDE = 1006,
    RT_SLIDE_ATOM = 1007,
    RT_NOTES = 1008,
    RT_NOTES_ATOM = 1009,
    RT_ENVIRONMENT = 1010,
    RT_SLIDE_PERSIST_ATOM = 1011,
    RT_MAIN_MASTER = 1016,
    RT_SS_SLIDE_INFO_ATOM = 1017,
    RT_PPDRAWING_GROUP = 1035,
    RT_PPDRAWING = 1036,
    RT_COLOR_SCHEME_ATOM = 2032,
    RT_FONT_COLLECTION = 2005,
    RT_OE_PLACEHOLDER_ATOM = 3011,
    RT_TEXT_HEADER_ATOM = 3999,
    RT_TEXT_CHARS_ATOM = 4000,
    RT_STYLE_TEXT_PROP_ATOM = 4001,
    RT_TX_MASTER_STYLE_ATOM = 4003,
    RT_TEXT_SI_DEFAULTS_ATOM = 4009, // the text's special information defaults: none set
    RT_FONT_ENTITY_ATOM = 4023,
    RT_CSTRING = 4026,
    RT_SOUND_COLLECTION = 2020,
    RT_SOUND_COLLECTION_ATOM = 2021,
    RT_SOUND = 2022,
    RT_SOUND_DATA = 2023,
    RT_INTERACTIVE_INFO = 4082,
    RT_INTERACTIVE_INFO_ATOM = 4083,
    RT_HEADERS_FOOTERS = 4057,
    RT_HEADERS_FOOTERS_ATOM = 4058,
    RT_SLIDE_LIST_WITH_TEXT = 4080,
    RT_LIST = 2000,
    RT_VBA_INFO = 1023,
    RT_VBA_INFO_ATOM = 1024,
    RT_EX_OLE_OBJ_STG = 4113,
    RT_USER_EDIT_ATOM = 4085,
    RT_CURRENT_USER_ATOM = 4086,
    RT_PERSIST_DIRECTORY_ATOM = 6002,
    // The drawing's records.
    ESCHER_DGG_CONTAINER = 0xF000,
    ESCHER_DG_CONTAINER = 0xF002,
    ESCHER_SPGR_CONTAINER = 0xF003,
    ESCHER_SP_CONTAINER = 0xF004,
    ESCHER_SOLVER_CONTAINER = 0xF005,
    ESCHER_DGG = 0xF006,
    ESCHER_DG = 0xF008,
    ESCHER_SPGR = 0xF009,
    ESCHER_SP = 0xF00A,
    ESCHER_OPT = 0xF00B,
    ESCHER_CLIENT_TEXTBOX = 0xF00D,
    ESCHER_CHILD_ANCHOR = 0xF00F,
    ESCHER_CLIENT_ANCHOR = 0xF010,
    ESCHER_CLIENT_DATA = 0xF011,
    ESCHER_CONNECTOR_RULE = 0xF012,
};

// Text types of the text header.
constexpr std::uint32_t TEXT_TITLE = 0;
constexpr std::uint32_t TEXT_BODY = 1;
constexpr std::uint32_t TEXT_NOTES = 2;
// The placeholders the export writes: of the main master, the notes master and a notes page.
enum Placeholder : std::uint8_t
{
    PLACEHOLDER_MASTER_TITLE = 0x01,
    PLACEHOLDER_MASTER_BODY = 0x02,
    PLACEHOLDER_MASTER_NOTES_SLIDE_IMAGE = 0x05,
    PLACEHOLDER_MASTER_NOTES_BODY = 0x06,
    PLACEHOLDER_MASTER_DATE = 0x07,
    PLACEHOLDER_MASTER_SLIDE_NUMBER = 0x08,
    PLACEHOLDER_MASTER_FOOTER = 0x09,
    PLACEHOLDER_MASTER_HEADER = 0x0A,
    PLACEHOLDER_NOTES_SLIDE_IMAGE = 0x0B,
    PLACEHOLDER_NOTES_BODY = 0x0C,
    PLACEHOLDER_TITLE = 0x0D,
    PLACEHOLDER_BODY = 0x0E,
    PLACEHOLDER_CENTER_TITLE = 0x0F,
    PLACEHOLDER_SUBTITLE = 0x10
};

// A click's interaction: its action and, for a jump, where to.
enum Interaction : std::uint8_t
{
    ACTION_RUN_PROGRAM = 2,
    ACTION_JUMP = 3,
    JUMP_NEXT = 1,
    JUMP_PREVIOUS = 2,
    JUMP_FIRST = 3,
    JUMP_LAST = 4,
    JUMP_END_SHOW = 6
};

// Which sheet a page's shapes are read for: its placeholders differ.
enum class Sheet
{
    Slide,
    Notes,
    Master,
    NotesMaster
};
constexpr std::uint32_t TEXT_OTHER = 4;
constexpr std::uint32_t TEXT_CENTER_BODY = 5, TEXT_CENTER_TITLE = 6, TEXT_HALF_BODY = 7,
                        TEXT_QUARTER_BODY = 8;

// Shape types of the drawing; a freeform is no preset type.
constexpr std::uint16_t SHAPE_NOT_PRIMITIVE = 0;
constexpr std::uint16_t SHAPE_RECTANGLE = pptshapes::SHAPE_RECTANGLE;
constexpr std::uint16_t SHAPE_ROUND_RECTANGLE = pptshapes::SHAPE_ROUND_RECTANGLE;
constexpr std::uint16_t SHAPE_ELLIPSE = pptshapes::SHAPE_ELLIPSE;
constexpr std::uint16_t SHAPE_LINE = pptshapes::SHAPE_LINE;
constexpr std::uint16_t SHAPE_TEXT_BOX = pptshapes::SHAPE_TEXT_BOX;
constexpr std::uint16_t SHAPE_PICTURE_FRAME = pptshapes::SHAPE_PICTURE_FRAME;
// Adjust values are in 21,600ths of the shape's shorter side.
constexpr double ADJUST_UNITS = 21600.0;
// Drawing properties the export writes, in the order of their ids.
enum Property : std::uint16_t
{
    PROP_ROTATION = 0x0004,
    PROP_PICTURE = 0x0104,
    PROP_GEO_RIGHT = 0x0142,
    PROP_GEO_BOTTOM = 0x0143,
    PROP_SHAPE_PATH = 0x0144,
    PROP_VERTICES = 0x0145,
    PROP_SEGMENT_INFO = 0x0146,
    PROP_ADJUST_FIRST = 0x0147,
    PROP_FILL_TYPE = 0x0180,
    PROP_FILL_COLOR = 0x0181,
    PROP_FILL_BACK_COLOR = 0x0183,
    PROP_FILL_BLIP = 0x0186,
    PROP_FILL_ANGLE = 0x018B,
    PROP_FILL_FOCUS = 0x018C,
    PROP_FILL_TO_LEFT = 0x018D,
    PROP_FILL_TO_TOP = 0x018E,
    PROP_FILL_TO_RIGHT = 0x018F,
    PROP_FILL_TO_BOTTOM = 0x0190,
    PROP_SHADE_COLORS = 0x0197,
    PROP_FILL_FLAGS = 0x01BF,
    PROP_LINE_COLOR = 0x01C0,
    PROP_LINE_WIDTH = 0x01CB,
    PROP_LINE_DASH = 0x01CE,
    PROP_LINE_START_ARROW = 0x01D0,
    PROP_LINE_END_ARROW = 0x01D1,
    PROP_LINE_FLAGS = 0x01FF,
    PROP_CONNECTOR_STYLE = 0x0303
};
constexpr std::size_t MAX_ADJUST = 8;
// A property whose value is the length of its data after the property table, and one whose
// value is a picture's number in the store.
constexpr std::uint16_t PROP_COMPLEX = 0x8000, PROP_IS_BLIP = 0x4000;
// A freeform's path is given by its segments.
constexpr std::uint32_t SHAPE_PATH_COMPLEX = 4;
// A freeform's vertices lie in a frame of this many units each way, mapped onto the anchor.
constexpr double GEOMETRY_UNITS = 21600.0;
// The kinds of a path's segments in their top three bits, each here of one vertex (or one
// curve of three).
enum Segment : std::uint16_t
{
    SEGMENT_LINE_TO = 0x0001,
    SEGMENT_CURVE_TO = 0x2001,
    SEGMENT_MOVE_TO = 0x4000,
    SEGMENT_CLOSE = 0x6001,
    SEGMENT_END = 0x8000
};
// The arrays count in 16 bits.
constexpr std::size_t MAX_PATH_ENTRIES = 0xFFFF;
// The fills the export writes besides solid ones: shaded along a line or from a centre.
enum FillType : std::uint32_t
{
    FILL_SOLID = 0,
    FILL_PATTERN = 1,
    FILL_SHADE = 4,
    FILL_SHADE_CENTER = 5
};
// The heads the format draws at a line's ends.
enum Arrowhead : std::uint32_t
{
    ARROW_NONE = 0,
    ARROW_TRIANGLE = 1,
    ARROW_STEALTH = 2,
    ARROW_DIAMOND = 3,
    ARROW_OVAL = 4,
    ARROW_OPEN = 5
};
// A character run's properties: bold, italic and underline flags, size and colour.
constexpr std::uint32_t CHAR_FLAGS = 0x0007, CHAR_SIZE = 0x20000, CHAR_COLOR = 0x40000;
constexpr std::uint16_t FLAG_BOLD = 0x0001, FLAG_ITALIC = 0x0002, FLAG_UNDERLINE = 0x0004;
constexpr float WEIGHT_BOLD_FROM = 110.0f; // the component model's weights: 100 normal, 150 bold

constexpr std::uint32_t MASTER_ID = 0x80000000;
constexpr std::uint32_t FIRST_SLIDE_ID = 256;
constexpr std::uint32_t HEADER_TOKEN = 0xE391C05F; // not encrypted
// Master units are 576 an inch; the model's hundredths of a millimetre are 2540 an inch.
constexpr double MASTER_PER_HUNDREDTH_MM = 576.0 / 2540.0;
constexpr double EMU_PER_HUNDREDTH_MM = 360.0;
// The shape flags: a group, a group's member, the patriarch, a connector, mirrored, with an
// anchor and with a shape type.
enum ShapeFlag : std::uint32_t
{
    SP_GROUP = 0x001,
    SP_CHILD = 0x002,
    SP_PATRIARCH = 0x004,
    SP_FLIP_H = 0x040,
    SP_FLIP_V = 0x080,
    SP_CONNECTOR = 0x100,
    SP_HAVE_ANCHOR = 0x200,
    SP_BACKGROUND = 0x400,
    SP_HAVE_TYPE = 0x800
};
std::uint32_t flagIf(bool b, ShapeFlag e)
{
    return b ? std::uint32_t(e) : 0u;
}
// How a connector is drawn.
enum ConnectorStyle : std::uint32_t
{
    CONNECTOR_STRAIGHT = 0,
    CONNECTOR_BENT = 1,
    CONNECTOR_CURVED = 2
};

class Writer
{
public:
    Bytes a;
    Writer& u8(unsigned n)
    {
        a.push_back(std::uint8_t(n));
        return *this;
    }
    Writer& u16(unsigned n) { return u8(n & 0xFF).u8((n >> 8) & 0xFF); }
    Writer& u32(std::uint32_t n) { return u16(n & 0xFFFF).u16(n >> 16); }
    Writer& i16(int n)
    {
        return u16(unsigned(std::uint16_t(std::int16_t(std::clamp(n, -32768, 32767)))));
    }
    Writer& i32(std::int32_t n) { return u32(std::uint32_t(n)); }
    Writer& bytes(const Bytes& r)
    {
        a.insert(a.end(), r.begin(), r.end());
        return *this;
    }
    Writer& utf16(std::u16string_view s)
    {
        for (char16_t c : s)
            u16(c);
        return *this;
    }
};

Bytes record(unsigned nVersion, unsigned nInstance, std::uint16_t nType, const Bytes& rBody)
{
    Writer w;
    w.u16((nInstance << 4) | nVersion).u16(nType).u32(std::uint32_t(rBody.size())).bytes(rBody);
    return w.a;
}

Bytes atom(std::uint16_t nType, const Bytes& rBody, unsigned nInstance = 0, unsigned nVersion = 0)
{
    return record(nVersion, nInstance, nType, rBody);
}

Bytes container(std::uint16_t nType, const std::vector<Bytes>& rChildren, unsigned nInstance = 0)
{
    Writer w;
    for (const Bytes& r : rChildren)
        w.bytes(r);
    return record(0xF, nInstance, nType, w.a);
}

Bytes container(std::uint16_t nType, std::initializer_list<Bytes> aChildren, unsigned nInstance = 0)
{
    return container(nType, std::vector<Bytes>(aChildren), nInstance);
}

std::uint32_t escherColour(sal_Int32 nRgb)
{
    const std::uint32_t n = std::uint32_t(nRgb) & 0xFFFFFF;
    return (n >> 16) | (n & 0xFF00) | ((n & 0xFF) << 16);
}

// Beyond the anchor's range a place is its nearest end (the anchor clamps it further).
int master(double f)
{
    const double fMaster = f * MASTER_PER_HUNDREDTH_MM;
    if (!std::isfinite(fMaster))
        return 0;
    return int(std::lround(std::clamp(fMaster, -2.0e9, 2.0e9)));
}

template <class T>
T value(const Reference<quor::beans::XPropertySet>& xSet, const char16_t* pName, T aDefault)
{
    try
    {
        if (xSet.is())
            xSet->getPropertyValue(OUString(pName)) >>= aDefault;
    }
    catch (const quor::orv::Exception&)
    {
        // A shape without the property is written with the default.
        cppo::logDroppedException();
    }
    return aDefault;
}

// A shape as the drawing keeps it.
struct Shape
{
    std::uint16_t nType = SHAPE_RECTANGLE;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    bool bFlipH = false, bFlipV = false;
    // Turned clockwise about the anchor's centre, in 1/65,536 degrees.
    std::int32_t nRotation = 0;
    bool bFilled = false;
    std::uint32_t nFillColour = 0xFFFFFF;
    bool bLine = true;
    std::uint32_t nDashing = pptshapes::DASHING_SOLID;
    Arrowhead eStartArrow = ARROW_NONE, eEndArrow = ARROW_NONE;
    // A shaded fill: its type, its second colour, its focus (percent along the shade) and the
    // centre it shades from (16.16 fractions of the shape, left, top, right, bottom).
    FillType eFillType = FILL_SOLID;
    std::uint32_t nFillBackColour = 0xFFFFFF;
    std::int32_t nFillFocus = 0;
    std::int32_t nFillAngle = 0; // 16.16 degrees
    std::array<std::int32_t, 4> aFillTo{};
    // A shade's own colours (as fill colours) and their places (16.16 fractions along it).
    std::vector<std::pair<std::uint32_t, std::int32_t>> aShadeColours;
    std::uint32_t nFillBlip = 0; // a pattern's picture by its number in the store
    std::uint32_t nLineColour = 0;
    std::uint32_t nLineWidth = 9525;   // EMU: three quarters of a point
    std::vector<std::int32_t> aAdjust; // the shape type's adjust values, from the first
    // A freeform's vertices in its frame of GEOMETRY_UNITS, and its segments.
    std::vector<std::pair<std::int16_t, std::int16_t>> aVertices;
    std::vector<std::uint16_t> aSegments;
    bool bClosedPath = false;
    std::uint32_t nBlip = 0; // a picture frame's picture by its number in the store
    // Its number among the drawing's shapes (from 1, a group before its members), which
    // gives its id.
    std::uint32_t nSerial = 0;
    bool bGroup = false;
    std::vector<Shape> aChildren; // a group's members
    // A connector: its style, and the shapes it joins by their numbers (0 none) and sites.
    bool bConnector = false;
    ConnectorStyle eConnectorStyle = CONNECTOR_STRAIGHT;
    std::uint32_t nStartSerial = 0, nEndSerial = 0, nStartSite = 0, nEndSite = 0;
    // Text: its type, paragraphs separated by CR, and its runs of one look.
    bool bText = false;
    std::uint32_t nTextType = TEXT_OTHER;
    std::uint8_t nPlaceholder = 0;      // the placeholder it stands in; 0 none
    std::int32_t nPlaceholderSlot = -1; // its slot in the slide's layout; -1 none
    // Its click: the interaction's action (0 none) and jump, and a program's name.
    std::uint8_t nClickAction = 0, nClickJump = 0;
    std::u16string aClickProgram;
    std::u16string aText;
    struct Run
    {
        std::uint32_t nLength = 0;
        unsigned nFontSize = 18;
        std::uint32_t nColour = 0;
        std::uint16_t nFlags = 0; // FLAG_*
        bool SameLook(const Run& r) const
        {
            return nFontSize == r.nFontSize && nColour == r.nColour && nFlags == r.nFlags;
        }
    };
    std::vector<Run> aRuns; // cover the text
};

class PageReader
{
public:
    explicit PageReader(pptexport::PictureStore& rPictures, Sheet eSheet = Sheet::Slide)
        : m_rPictures(rPictures), m_eSheet(eSheet)
    {
    }

    std::vector<Shape> aShapes;
    std::uint32_t nSerials = 0; // the shapes numbered, groups and members

    /** Reads the page's shapes, then joins its connectors to the shapes they join. */
    void page(const Reference<quor::drawing::XShapes>& xShapes)
    {
        shapes(xShapes, aShapes);
        joinConnectors();
    }

private:
    void shapes(const Reference<quor::drawing::XShapes>& xShapes, std::vector<Shape>& rInto)
    {
        const sal_Int32 nCount = xShapes.is() ? xShapes->getCount() : 0;
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            Reference<quor::drawing::XShape> xShape;
            xShapes->getByIndex(i) >>= xShape;
            if (xShape.is())
                shape(xShape, rInto);
        }
    }

    // A group is its members' bound; one of none is left out.
    void group(const Reference<quor::drawing::XShape>& xShape, std::vector<Shape>& rInto)
    {
        Shape g;
        g.bGroup = true;
        g.nSerial = ++nSerials;
        shapes(Reference<quor::drawing::XShapes>(xShape, quor::orv::QUERY), g.aChildren);
        if (g.aChildren.empty())
        {
            --nSerials; // no member took a number after it
            return;
        }
        g.nLeft = g.nTop = INT_MAX;
        g.nRight = g.nBottom = INT_MIN;
        for (const Shape& c : g.aChildren)
        {
            g.nLeft = std::min(g.nLeft, c.nLeft);
            g.nTop = std::min(g.nTop, c.nTop);
            g.nRight = std::max(g.nRight, c.nRight);
            g.nBottom = std::max(g.nBottom, c.nBottom);
        }
        m_aSerials.emplace(Reference<quor::orv::XInterface>(xShape, quor::orv::QUERY).get(),
                           g.nSerial);
        rInto.push_back(std::move(g));
    }

    // A click that jumps within the show or runs a program, as the interaction the format
    // has for it; a click on a bookmark, a document, a sound or a verb is not written.
    static void click(const Reference<quor::beans::XPropertySet>& xSet, Shape& r)
    {
        using quor::presentation::ClickAction;
        static constexpr std::pair<ClickAction, std::uint8_t> JUMPS[] = {
            {quor::presentation::ClickAction_NEXTPAGE, JUMP_NEXT},
            {quor::presentation::ClickAction_PREVPAGE, JUMP_PREVIOUS},
            {quor::presentation::ClickAction_FIRSTPAGE, JUMP_FIRST},
            {quor::presentation::ClickAction_LASTPAGE, JUMP_LAST},
            {quor::presentation::ClickAction_STOPPRESENTATION, JUMP_END_SHOW}};
        const auto eClick = value(xSet, u"OnClick", quor::presentation::ClickAction_NONE);
        for (const auto& [eAction, nJump] : JUMPS)
            if (eClick == eAction)
            {
                r.nClickAction = ACTION_JUMP;
                r.nClickJump = nJump;
                return;
            }
        if (eClick == quor::presentation::ClickAction_PROGRAM)
            if (const OUString aProgram = value(xSet, u"Bookmark", OUString()); !aProgram.isEmpty())
            {
                r.nClickAction = ACTION_RUN_PROGRAM;
                r.aClickProgram.assign(aProgram.getStr(), std::size_t(aProgram.getLength()));
            }
    }

    // The placeholder a presentation object stands in on this sheet; 0 for none.
    template <class Supports> std::uint8_t placeholderOf(const Supports& supports) const
    {
        struct Kind
        {
            const char16_t* pService;
            Sheet eSheet;
            Placeholder ePlaceholder;
        };
        static constexpr Kind KINDS[] = {
            {u"com.tav.quor.presentation.PageShape", Sheet::Notes, PLACEHOLDER_NOTES_SLIDE_IMAGE},
            {u"com.tav.quor.presentation.NotesShape", Sheet::Notes, PLACEHOLDER_NOTES_BODY},
            {u"com.tav.quor.presentation.NotesShape", Sheet::Slide, PLACEHOLDER_NOTES_BODY},
            {u"com.tav.quor.presentation.TitleTextShape", Sheet::Slide, PLACEHOLDER_TITLE},
            {u"com.tav.quor.presentation.OutlinerShape", Sheet::Slide, PLACEHOLDER_BODY},
            {u"com.tav.quor.presentation.SubtitleShape", Sheet::Slide, PLACEHOLDER_SUBTITLE},
            {u"com.tav.quor.presentation.TitleTextShape", Sheet::Master, PLACEHOLDER_MASTER_TITLE},
            {u"com.tav.quor.presentation.OutlinerShape", Sheet::Master, PLACEHOLDER_MASTER_BODY},
            {u"com.tav.quor.presentation.PageShape", Sheet::NotesMaster,
             PLACEHOLDER_MASTER_NOTES_SLIDE_IMAGE},
            {u"com.tav.quor.presentation.NotesShape", Sheet::NotesMaster,
             PLACEHOLDER_MASTER_NOTES_BODY},
        };
        static constexpr std::pair<const char16_t*, Placeholder> MASTER_FIELDS[] = {
            {u"com.tav.quor.presentation.DateTimeShape", PLACEHOLDER_MASTER_DATE},
            {u"com.tav.quor.presentation.SlideNumberShape", PLACEHOLDER_MASTER_SLIDE_NUMBER},
            {u"com.tav.quor.presentation.FooterShape", PLACEHOLDER_MASTER_FOOTER},
            {u"com.tav.quor.presentation.HeaderShape", PLACEHOLDER_MASTER_HEADER},
        };
        for (const Kind& k : KINDS)
            if (k.eSheet == m_eSheet && supports(k.pService))
                return k.ePlaceholder;
        if (m_eSheet == Sheet::Master || m_eSheet == Sheet::NotesMaster)
            for (const auto& [pService, ePlaceholder] : MASTER_FIELDS)
                if (supports(pService))
                    return ePlaceholder;
        return 0;
    }

    void shape(const Reference<quor::drawing::XShape>& xShape, std::vector<Shape>& rInto)
    {
        const OUString aType = xShape->getShapeType();
        if (aType == u"com.tav.quor.drawing.GroupShape")
        {
            group(xShape, rInto);
            return;
        }
        const Reference<quor::beans::XPropertySet> xSet(xShape, quor::orv::QUERY);
        const Reference<quor::lang::XServiceInfo> xInfo(xShape, quor::orv::QUERY);
        const auto supports = [&xInfo](const char16_t* p)
        { return xInfo.is() && xInfo->supportsService(OUString(p)); };
        Shape r;
        const quor::awt::Point p = xShape->getPosition();
        const quor::awt::Size s = xShape->getSize();
        place(p, s, value(xSet, u"RotateAngle", sal_Int32(0)), r);
        if (supports(u"com.tav.quor.presentation.TitleTextShape"))
            r.nTextType = TEXT_TITLE;
        else if (supports(u"com.tav.quor.presentation.NotesShape"))
            r.nTextType = TEXT_NOTES;
        else if (supports(u"com.tav.quor.presentation.OutlinerShape"))
            r.nTextType = TEXT_BODY;
        else if (supports(u"com.tav.quor.presentation.SubtitleShape"))
            r.nTextType = TEXT_CENTER_BODY;
        r.nPlaceholder = placeholderOf(supports);
        click(xSet, r);
        if (aType == u"com.tav.quor.presentation.PageShape")
        {
            // The slide's picture on a notes page: a frame the reader draws the slide in.
            if (!r.nPlaceholder)
                return;
            r.nType = SHAPE_RECTANGLE;
        }
        else if (aType == u"com.tav.quor.drawing.EllipseShape")
            r.nType = SHAPE_ELLIPSE;
        else if (aType == u"com.tav.quor.drawing.LineShape")
        {
            r.nType = SHAPE_LINE;
            r.nRotation = 0; // its points stand where it is drawn
            line(xSet, r);
        }
        else if (aType == u"com.tav.quor.drawing.RectangleShape")
            rectangle(xSet, s, r);
        else if (aType == u"com.tav.quor.drawing.CustomShape")
            custom(xSet, r);
        else if (const auto oClosed = freeformKind(aType))
        {
            if (!freeform(xSet, *oClosed, r))
                return; // no path of two points: nothing to draw
        }
        else if (aType == u"com.tav.quor.drawing.ConnectorShape")
            connector(xSet, r);
        else if (aType == u"com.tav.quor.drawing.GraphicObjectShape")
        {
            if (!picture(xSet, r))
                return; // no picture the format keeps
        }
        else if (aType == u"com.tav.quor.drawing.TextShape" || r.nTextType != TEXT_OTHER)
            r.nType = SHAPE_TEXT_BOX;
        else
            return; // a kind of shape the drawing here has no place for
        const auto eFill = value(xSet, u"FillStyle", quor::drawing::FillStyle_NONE);
        const auto eLine = value(xSet, u"LineStyle", quor::drawing::LineStyle_SOLID);
        r.bFilled = eFill != quor::drawing::FillStyle_NONE && r.nType != SHAPE_LINE &&
                    !r.bConnector && r.nType != SHAPE_PICTURE_FRAME &&
                    !(r.nType == SHAPE_NOT_PRIMITIVE && !r.bClosedPath);
        r.nFillColour = escherColour(value(xSet, u"FillColor", sal_Int32(0xFFFFFF)));
        r.bLine = eLine != quor::drawing::LineStyle_NONE;
        if (eLine == quor::drawing::LineStyle_DASH)
            r.nDashing = dashingOf(xSet, value(xSet, u"LineWidth", sal_Int32(0)));
        if (eFill == quor::drawing::FillStyle_GRADIENT && r.bFilled)
            gradient(value(xSet, u"FillGradient", quor::awt::Gradient()), r);
        if (eFill == quor::drawing::FillStyle_HATCH && r.bFilled)
            hatch(value(xSet, u"FillHatch", quor::drawing::Hatch()),
                  value(xSet, u"FillBackground", false), r);
        if (r.nType == SHAPE_LINE || r.bConnector ||
            (r.nType == SHAPE_NOT_PRIMITIVE && !r.bClosedPath))
        {
            r.eStartArrow = arrowheadOf(xSet, u"LineStart", u"LineStartName");
            r.eEndArrow = arrowheadOf(xSet, u"LineEnd", u"LineEndName");
        }
        r.nLineColour = escherColour(value(xSet, u"LineColor", sal_Int32(0)));
        r.nLineWidth = std::uint32_t(std::lround(
            std::max(0, value(xSet, u"LineWidth", sal_Int32(0))) * EMU_PER_HUNDREDTH_MM));
        if (r.nType == SHAPE_TEXT_BOX)
        {
            r.bFilled = r.bFilled && r.nTextType == TEXT_OTHER;
            r.bLine = r.bLine && r.nTextType == TEXT_OTHER;
        }
        text(xShape, r);
        r.nSerial = ++nSerials;
        m_aSerials.emplace(Reference<quor::orv::XInterface>(xShape, quor::orv::QUERY).get(),
                           r.nSerial);
        rInto.push_back(std::move(r));
    }

    // The drawing turns a shape counter-clockwise about its position (its turned top left
    // corner), the format clockwise about the anchor's centre; a shape turned by 45 to 135
    // degrees (or 225 to 315) is anchored by its turned bound, its sides exchanged about the
    // same centre.
    static void place(const quor::awt::Point& rPos, const quor::awt::Size& rSize, sal_Int32 nTurn,
                      Shape& r)
    {
        nTurn = (nTurn % 36000 + 36000) % 36000;
        const double fW = rSize.Width, fH = rSize.Height;
        const double f = nTurn * M_PI / 18000.0, sn = std::sin(f), cs = std::cos(f);
        const double fX = rPos.X + (fW / 2) * cs + (fH / 2) * sn;
        const double fY = rPos.Y + (fH / 2) * cs - (fW / 2) * sn;
        const sal_Int32 nClockwise = (36000 - nTurn) % 36000;
        const bool bStanding = (nClockwise >= 4500 && nClockwise < 13500) ||
                               (nClockwise >= 22500 && nClockwise < 31500);
        const double fHalfW = (bStanding ? fH : fW) / 2, fHalfH = (bStanding ? fW : fH) / 2;
        r.nLeft = master(fX - fHalfW);
        r.nTop = master(fY - fHalfH);
        r.nRight = master(fX + fHalfW);
        r.nBottom = master(fY + fHalfH);
        r.nRotation = std::int32_t(std::lround(nClockwise * 65536.0 / 100.0));
    }

    // The format's dash style nearest to the outline's dashes, which the drawing gives in
    // hundredths of the width or (absolute styles) in 1/100 mm.
    static std::uint32_t dashingOf(const Reference<quor::beans::XPropertySet>& xSet,
                                   sal_Int32 nWidth)
    {
        const auto aDash = value(xSet, u"LineDash", quor::drawing::LineDash());
        const bool bRelative = aDash.Style == quor::drawing::DashStyle_RECTRELATIVE ||
                               aDash.Style == quor::drawing::DashStyle_ROUNDRELATIVE;
        // A hairline's dashes are measured against a width of a quarter millimetre.
        const double fWidth = std::max<sal_Int32>(nWidth, 25);
        const auto relative = [&](sal_Int32 n)
        {
            const double f = bRelative ? n : n * 100.0 / fWidth;
            return std::uint32_t(std::clamp(f, 0.0, 1.0e6));
        };
        pptshapes::DashPattern a;
        a.nDots = std::uint16_t(std::max<sal_Int16>(aDash.Dots, 0));
        a.nDashes = std::uint16_t(std::max<sal_Int16>(aDash.Dashes, 0));
        // A dot or dash of no length is as long as the line is wide.
        a.nDotLen = a.nDots ? (aDash.DotLen > 0 ? relative(aDash.DotLen) : 100) : 0;
        a.nDashLen = a.nDashes ? (aDash.DashLen > 0 ? relative(aDash.DashLen) : 100) : 0;
        a.nDistance = relative(aDash.Distance);
        if (!a.nDots && !a.nDashes)
            return pptshapes::DASHING_DASH; // dashed without dashes: the format's dash
        return pptshapes::DashingOfPattern(a);
    }

    // The head of a line's end: by the office's names of its ends (arrows, circles, squares
    // turned by 45 degrees ...), else by its outline (curves an oval, four corners a diamond,
    // three a triangle); none without an outline.
    static Arrowhead arrowheadOf(const Reference<quor::beans::XPropertySet>& xSet,
                                 const char16_t* pPolygon, const char16_t* pName)
    {
        const auto aEnd = value(xSet, pPolygon, quor::drawing::PolyPolygonBezierCoords());
        if (aEnd.Coordinates.getLength() == 0 || aEnd.Coordinates[0].getLength() < 2)
            return ARROW_NONE;
        const OUString aName = value(xSet, pName, OUString()).toAsciiLowerCase();
        static constexpr std::pair<std::u16string_view, Arrowhead> aNames[] = {
            {u"circle", ARROW_OVAL},     {u"oval", ARROW_OVAL},       {u"square 45", ARROW_DIAMOND},
            {u"diamond", ARROW_DIAMOND}, {u"concave", ARROW_STEALTH}, {u"line arrow", ARROW_OPEN},
            {u"open", ARROW_OPEN},       {u"arrow", ARROW_TRIANGLE},  {u"triangle", ARROW_TRIANGLE},
        };
        for (const auto& [aPart, eHead] : aNames)
            if (aName.indexOf(OUString(aPart.data(), sal_Int32(aPart.size()))) >= 0)
                return eHead;
        for (const auto& rFlags : aEnd.Flags)
            for (const auto e : rFlags)
                if (e == quor::drawing::PolygonFlags_CONTROL)
                    return ARROW_OVAL;
        const auto& rPoints = aEnd.Coordinates[0];
        sal_Int32 nCorners = rPoints.getLength();
        if (nCorners > 2 && rPoints[0].X == rPoints[nCorners - 1].X &&
            rPoints[0].Y == rPoints[nCorners - 1].Y)
            --nCorners; // closed by its first point again
        return nCorners == 4 ? ARROW_DIAMOND : ARROW_TRIANGLE;
    }

    // A gradient shades from its start colour (the format's second colour) to its end colour
    // (the fill colour) along a line at its angle. An axial one has its start colour at both
    // sides and its end colour in the middle, where a shade with its focus in the middle has
    // the fill colour at the sides and the second colour in the middle. A radial, elliptical,
    // square or rectangular one has its end colour in the centre and its start colour outside,
    // where a shade from the centre has its second colour in the centre and the fill colour
    // outside. The intensities darken the colours they belong to; a linear one's border is the
    // start colour's share before the shade, as a list of colours.
    static void gradient(const quor::awt::Gradient& rGradient, Shape& r)
    {
        const auto intense = [](sal_Int32 nRgb, sal_Int16 nPercent)
        {
            const double f = std::clamp<int>(nPercent, 0, 100) / 100.0;
            const auto channel = [&](int nShift)
            { return sal_Int32(std::lround((nRgb >> nShift & 0xFF) * f)) << nShift; };
            return channel(16) | channel(8) | channel(0);
        };
        r.nFillColour = escherColour(intense(rGradient.EndColor, rGradient.EndIntensity));
        r.nFillBackColour = escherColour(intense(rGradient.StartColor, rGradient.StartIntensity));
        r.nFillAngle = std::int32_t(std::lround((rGradient.Angle % 3600) / 10.0 * 65536));
        switch (rGradient.Style)
        {
        case quor::awt::GradientStyle_LINEAR:
        {
            r.eFillType = FILL_SHADE;
            if (const int nBorder = std::clamp<int>(rGradient.Border, 0, 100); nBorder > 0)
                r.aShadeColours = {{r.nFillBackColour, 0},
                                   {r.nFillBackColour, std::int32_t(nBorder * 65536 / 100)},
                                   {r.nFillColour, 65536}};
            return;
        }
        case quor::awt::GradientStyle_AXIAL:
            r.eFillType = FILL_SHADE;
            r.nFillFocus = 50;
            std::swap(r.nFillColour, r.nFillBackColour);
            return;
        case quor::awt::GradientStyle_RADIAL:
        case quor::awt::GradientStyle_ELLIPTICAL:
        case quor::awt::GradientStyle_SQUARE:
        case quor::awt::GradientStyle_RECT:
        {
            r.eFillType = FILL_SHADE_CENTER;
            r.nFillAngle = 0;
            std::swap(r.nFillColour, r.nFillBackColour);
            const auto fraction = [](sal_Int16 n)
            { return std::int32_t(std::lround(std::clamp<int>(n, 0, 100) / 100.0 * 65536)); };
            r.aFillTo = {fraction(rGradient.XOffset), fraction(rGradient.YOffset),
                         fraction(rGradient.XOffset), fraction(rGradient.YOffset)};
            return;
        }
        default:
            r.nFillAngle = 0;
            return; // a style of no shade: the fill colour alone
        }
    }

    // A hatch is a pattern of eight by eight pixels, the hatch's colour on the fill colour (or
    // white without a background): its lines across, up, down or at 45 degrees as its angle
    // is nearest, a double hatch crossed by the lines at right angles, a triple one by the
    // diagonal too. A pattern the store cannot keep leaves the fill colour.
    void hatch(const quor::drawing::Hatch& rHatch, bool bBackground, Shape& r)
    {
        // The lines at 0, 45, 90 and 135 degrees (counter-clockwise), in that order.
        enum HatchLine
        {
            HATCH_ACROSS,
            HATCH_RISING,
            HATCH_UP,
            HATCH_FALLING
        };
        const auto eNearest = HatchLine(((rHatch.Angle % 1800 + 1800) % 1800 + 225) / 450 % 4);
        const auto turned = [](HatchLine e, int nQuarters)
        { return HatchLine((e + nQuarters) % 4); };
        const auto onLine = [](HatchLine e, long x, long y)
        {
            switch (e)
            {
            case HATCH_ACROSS:
                return y == 0;
            case HATCH_RISING:
                return x + y == 7;
            case HATCH_UP:
                return x == 0;
            case HATCH_FALLING:
                return x == y;
            }
            return false;
        };
        std::vector<HatchLine> aKinds = {eNearest};
        if (rHatch.Style != quor::drawing::HatchStyle_SINGLE)
            aKinds.push_back(turned(eNearest, 2));
        if (rHatch.Style == quor::drawing::HatchStyle_TRIPLE)
            aKinds.push_back(turned(eNearest, 1));
        Bitmap aPattern(Size(8, 8), 24);
        aPattern.Erase(Color(COL_WHITE));
        {
            Bitmap::ScopedWriteAccess pWrite(aPattern);
            if (!pWrite)
                return;
            for (long y = 0; y < 8; ++y)
                for (long x = 0; x < 8; ++x)
                    if (std::any_of(aKinds.begin(), aKinds.end(),
                                    [&](HatchLine e) { return onLine(e, x, y); }))
                        pWrite->SetPixel(y, x, BitmapColor(Color(COL_BLACK)));
        }
        pptexport::Bytes aPng;
        const auto oBlip = EncodeBitmapToPNG(aPattern, aPng) ? m_rPictures.Add(aPng) : std::nullopt;
        if (!oBlip)
            return;
        r.eFillType = FILL_PATTERN;
        r.nFillBlip = *oBlip;
        r.nFillBackColour = bBackground ? r.nFillColour : 0xFFFFFF;
        r.nFillColour = escherColour(rHatch.Color);
    }

    // A rectangle with rounded corners is the round rectangle, its radius the adjust value.
    static void rectangle(const Reference<quor::beans::XPropertySet>& xSet,
                          const quor::awt::Size& rSize, Shape& r)
    {
        r.nType = SHAPE_RECTANGLE;
        const sal_Int32 nRadius = value(xSet, u"CornerRadius", sal_Int32(0));
        const sal_Int32 nShorter = std::min(rSize.Width, rSize.Height);
        if (nRadius <= 0 || nShorter <= 0)
            return;
        r.nType = SHAPE_ROUND_RECTANGLE;
        r.aAdjust.push_back(
            std::int32_t(std::lround(std::min(double(nRadius) / nShorter, 0.5) * ADJUST_UNITS)));
    }

    // A custom shape is the shape type of its type name, with its modifiers as adjust values; a
    // type name the format has no type of is a rectangle.
    static void custom(const Reference<quor::beans::XPropertySet>& xSet, Shape& r)
    {
        const auto aGeometry =
            value(xSet, u"CustomShapeGeometry", quor::orv::Sequence<quor::beans::PropertyValue>());
        OUString aName, aModifiers, aMirrorH, aMirrorV;
        for (const quor::beans::PropertyValue& rProp : aGeometry)
        {
            if (rProp.Name == u"draw:type")
                rProp.Value >>= aName;
            else if (rProp.Name == u"draw:modifiers")
                rProp.Value >>= aModifiers;
            else if (rProp.Name == u"draw:mirror-horizontal")
                rProp.Value >>= aMirrorH;
            else if (rProp.Name == u"draw:mirror-vertical")
                rProp.Value >>= aMirrorV;
        }
        r.bFlipH = aMirrorH == u"true";
        r.bFlipV = aMirrorV == u"true";
        r.nType = pptshapes::ShapeTypeOfPreset(
                      std::u16string_view(aName.getStr(), std::size_t(aName.getLength())))
                      .value_or(SHAPE_RECTANGLE);
        if (aName == u"rectangle")
            r.nType = SHAPE_RECTANGLE;
        // Whole numbers separated by blanks; the first that is none ends them.
        const std::string aText(aModifiers.toUtf8().view());
        for (std::size_t nPos = 0; nPos < aText.size() && r.aAdjust.size() < MAX_ADJUST;)
        {
            const std::size_t nStart = aText.find_first_not_of(' ', nPos);
            if (nStart == std::string::npos)
                break;
            std::size_t nUsed = 0;
            double f = 0;
            try
            {
                f = std::stod(aText.substr(nStart), &nUsed);
            }
            catch (const std::logic_error&)
            {
                break; // not a number (invalid_argument) or none a value holds (out_of_range)
            }
            if (!std::isfinite(f) || std::fabs(f) > 2147483647.0)
                break;
            r.aAdjust.push_back(std::int32_t(std::lround(f)));
            nPos = nStart + nUsed;
        }
    }

    // Whether the shape type is a path the format draws as a freeform: closed or open.
    static std::optional<bool> freeformKind(const OUString& rType)
    {
        static constexpr std::pair<std::u16string_view, bool> aKinds[] = {
            {u"com.tav.quor.drawing.PolyPolygonShape", true},
            {u"com.tav.quor.drawing.ClosedBezierShape", true},
            {u"com.tav.quor.drawing.ClosedFreeHandShape", true},
            {u"com.tav.quor.drawing.PolyPolygonPathShape", true},
            {u"com.tav.quor.drawing.PolyLineShape", false},
            {u"com.tav.quor.drawing.OpenBezierShape", false},
            {u"com.tav.quor.drawing.OpenFreeHandShape", false},
            {u"com.tav.quor.drawing.PolyLinePathShape", false},
        };
        const std::u16string_view aType(rType.getStr(), std::size_t(rType.getLength()));
        for (const auto& [aName, bClosed] : aKinds)
            if (aName == aType)
                return bClosed;
        return std::nullopt;
    }

    // A path as a freeform: anchored by the bound of all its points (control points too), its
    // vertices in the frame mapped onto that bound, a segment each: a move to every polygon's
    // first point, lines and curves (two control points and their end), closed polygons
    // closed. Polygons of fewer than two points, and those past what the arrays count, are
    // left out; false when none is left.
    static bool freeform(const Reference<quor::beans::XPropertySet>& xSet, bool bClosed, Shape& r)
    {
        quor::drawing::PolyPolygonBezierCoords aPath;
        if (!xSet.is() || !(xSet->getPropertyValue(u"PolyPolygonBezier") >>= aPath))
            return false;
        double fLeft = HUGE_VAL, fTop = HUGE_VAL, fRight = -HUGE_VAL, fBottom = -HUGE_VAL;
        for (const auto& rPoints : aPath.Coordinates)
            if (rPoints.getLength() >= 2)
                for (const quor::awt::Point& a : rPoints)
                {
                    fLeft = std::min(fLeft, double(a.X));
                    fRight = std::max(fRight, double(a.X));
                    fTop = std::min(fTop, double(a.Y));
                    fBottom = std::max(fBottom, double(a.Y));
                }
        if (fLeft > fRight)
            return false;
        r.nType = SHAPE_NOT_PRIMITIVE;
        r.nRotation = 0; // the points stand where the path is drawn
        r.bFlipH = r.bFlipV = false;
        r.nLeft = master(fLeft);
        r.nTop = master(fTop);
        r.nRight = master(fRight);
        r.nBottom = master(fBottom);
        const auto unit = [](double f, double fFrom, double fTo)
        {
            return std::int16_t(
                fTo > fFrom ? std::lround((f - fFrom) / (fTo - fFrom) * GEOMETRY_UNITS) : 0);
        };
        for (sal_Int32 i = 0; i < aPath.Coordinates.getLength(); ++i)
        {
            const auto& rPoints = aPath.Coordinates[i];
            const auto* pFlags = i < aPath.Flags.getLength() ? &aPath.Flags[i] : nullptr;
            const std::size_t n = std::size_t(rPoints.getLength());
            // Each point a vertex, at most three segments for two points (move, line, close).
            if (n < 2 || r.aVertices.size() + n + 1 > MAX_PATH_ENTRIES ||
                r.aSegments.size() + n + 2 > MAX_PATH_ENTRIES)
                continue;
            const auto isControl = [&](std::size_t k)
            {
                return pFlags && k < std::size_t(pFlags->getLength()) &&
                       (*pFlags)[sal_Int32(k)] == quor::drawing::PolygonFlags_CONTROL;
            };
            const auto vertex = [&](std::size_t k)
            {
                const quor::awt::Point& a = rPoints[sal_Int32(k)];
                r.aVertices.emplace_back(unit(a.X, fLeft, fRight), unit(a.Y, fTop, fBottom));
            };
            vertex(0);
            r.aSegments.push_back(SEGMENT_MOVE_TO);
            for (std::size_t k = 1; k < n;)
            {
                if (isControl(k) && k + 1 < n && isControl(k + 1))
                {
                    // A closing curve ends at the first point.
                    vertex(k);
                    vertex(k + 1);
                    vertex(k + 2 < n ? k + 2 : 0);
                    r.aSegments.push_back(SEGMENT_CURVE_TO);
                    k += 3;
                    continue;
                }
                vertex(k);
                r.aSegments.push_back(SEGMENT_LINE_TO);
                ++k;
            }
            if (bClosed)
                r.aSegments.push_back(SEGMENT_CLOSE);
        }
        if (r.aVertices.empty())
            return false;
        r.aSegments.push_back(SEGMENT_END);
        r.bClosedPath = bClosed;
        return true;
    }

    // A picture frame shows its picture's file as the shape keeps it (a metafile, a linked
    // file), else its bitmap as a PNG file; false for a shape without a picture.
    bool picture(const Reference<quor::beans::XPropertySet>& xSet, Shape& r)
    {
        pptexport::Bytes aFile;
        if (const auto xStream = value(xSet, u"GraphicStream", Reference<quor::io::XInputStream>());
            xStream.is())
        {
            quor::orv::Sequence<sal_Int8> aChunk;
            for (sal_Int32 n; (n = xStream->readBytes(aChunk, 65536)) > 0;)
                aFile.insert(aFile.end(), aChunk.getConstArray(), aChunk.getConstArray() + n);
        }
        std::optional<std::uint32_t> oBlip = m_rPictures.Add(aFile);
        if (!oBlip)
        {
            const Graphic aGraphic(value(xSet, u"Graphic", Reference<quor::graphic::XGraphic>()));
            aFile.clear();
            if (aGraphic.GetType() == GRAPHIC_BITMAP &&
                EncodeBitmapToPNG(aGraphic.GetBitmap(), aFile))
                oBlip = m_rPictures.Add(aFile);
        }
        if (!oBlip)
            return false;
        r.nType = SHAPE_PICTURE_FRAME;
        r.nBlip = *oBlip;
        return true;
    }

    // A connector runs from its start to its end like a line, in the style of its kind; the
    // shapes it joins are found when the page is read.
    void connector(const Reference<quor::beans::XPropertySet>& xSet, Shape& r)
    {
        struct Kind
        {
            quor::drawing::ConnectorType eKind;
            std::uint16_t nType;
            ConnectorStyle eStyle;
        };
        static constexpr Kind aKinds[] = {
            {quor::drawing::ConnectorType_STANDARD, pptshapes::SHAPE_BENT_CONNECTOR_3,
             CONNECTOR_BENT},
            {quor::drawing::ConnectorType_CURVE, pptshapes::SHAPE_CURVED_CONNECTOR_3,
             CONNECTOR_CURVED},
            {quor::drawing::ConnectorType_LINE, pptshapes::SHAPE_STRAIGHT_CONNECTOR,
             CONNECTOR_STRAIGHT},
            {quor::drawing::ConnectorType_LINES, pptshapes::SHAPE_BENT_CONNECTOR_3, CONNECTOR_BENT},
        };
        const auto eKind = value(xSet, u"EdgeKind", quor::drawing::ConnectorType_STANDARD);
        r.bConnector = true;
        r.nRotation = 0;
        r.nType = pptshapes::SHAPE_BENT_CONNECTOR_3;
        r.eConnectorStyle = CONNECTOR_BENT;
        for (const Kind& k : aKinds)
            if (k.eKind == eKind)
            {
                r.nType = k.nType;
                r.eConnectorStyle = k.eStyle;
            }
        const auto a = value(xSet, u"StartPosition", quor::awt::Point());
        const auto b = value(xSet, u"EndPosition", quor::awt::Point());
        r.nLeft = master(std::min(a.X, b.X));
        r.nRight = master(std::max(a.X, b.X));
        r.nTop = master(std::min(a.Y, b.Y));
        r.nBottom = master(std::max(a.Y, b.Y));
        r.bFlipH = b.X < a.X;
        r.bFlipV = b.Y < a.Y;
        const auto xStart = value(xSet, u"StartShape", Reference<quor::drawing::XShape>());
        const auto xEnd = value(xSet, u"EndShape", Reference<quor::drawing::XShape>());
        // The number the connector takes when it is kept, as it always is from here.
        m_aJoins.push_back({nSerials + 1, xStart, xEnd, a, b,
                            value(xSet, u"StartGluePointIndex", sal_Int32(-1)),
                            value(xSet, u"EndGluePointIndex", sal_Int32(-1))});
    }

    // The site of a shape a connector's end is glued to: the drawing's four standard glue
    // points (top, right, bottom, left) are the format's sites 0, 3, 2 and 1 (it counts them
    // the other way round); an end glued to none of them takes the one nearest to it.
    static std::uint32_t siteOf(const Reference<quor::drawing::XShape>& xShape, sal_Int32 nGlue,
                                const quor::awt::Point& rEnd)
    {
        static constexpr std::uint32_t aSites[] = {0, 3, 2, 1};
        if (nGlue >= 0 && nGlue < sal_Int32(std::size(aSites)))
            return aSites[nGlue];
        const quor::awt::Point p = xShape->getPosition();
        const quor::awt::Size s = xShape->getSize();
        const double aX[] = {p.X + s.Width / 2.0, p.X + double(s.Width), p.X + s.Width / 2.0,
                             double(p.X)};
        const double aY[] = {double(p.Y), p.Y + s.Height / 2.0, p.Y + double(s.Height),
                             p.Y + s.Height / 2.0};
        std::size_t nNearest = 0;
        double fNearest = HUGE_VAL;
        for (std::size_t i = 0; i < std::size(aSites); ++i)
        {
            const double f = std::hypot(aX[i] - rEnd.X, aY[i] - rEnd.Y);
            if (f < fNearest)
                std::tie(fNearest, nNearest) = std::pair(f, i);
        }
        return aSites[nNearest];
    }

    // Each connector's shapes by their numbers, for those written on this page.
    void joinConnectors()
    {
        for (const Join& j : m_aJoins)
        {
            const auto serialOf = [this](const Reference<quor::drawing::XShape>& x)
            {
                const auto it =
                    x.is() ? m_aSerials.find(
                                 Reference<quor::orv::XInterface>(x, quor::orv::QUERY).get())
                           : m_aSerials.end();
                return it == m_aSerials.end() ? 0u : it->second;
            };
            Shape* pConnector = findSerial(aShapes, j.nSerial);
            if (!pConnector)
                continue;
            if ((pConnector->nStartSerial = serialOf(j.xStart)))
                pConnector->nStartSite = siteOf(j.xStart, j.nStartGlue, j.aStart);
            if ((pConnector->nEndSerial = serialOf(j.xEnd)))
                pConnector->nEndSite = siteOf(j.xEnd, j.nEndGlue, j.aEnd);
        }
    }

    static Shape* findSerial(std::vector<Shape>& rShapes, std::uint32_t nSerial)
    {
        for (Shape& r : rShapes)
        {
            if (r.nSerial == nSerial)
                return &r;
            if (Shape* p = findSerial(r.aChildren, nSerial))
                return p;
        }
        return nullptr;
    }

    // A line's box runs from its first to its last point, flipped where it runs back.
    static void line(const Reference<quor::beans::XPropertySet>& xSet, Shape& r)
    {
        quor::orv::Sequence<quor::orv::Sequence<quor::awt::Point>> aPolys;
        if (!xSet.is() || !(xSet->getPropertyValue(u"PolyPolygon") >>= aPolys) ||
            aPolys.getLength() == 0 || aPolys[0].getLength() < 2)
            return;
        const quor::awt::Point& a = aPolys[0][0];
        const quor::awt::Point& b = aPolys[0][aPolys[0].getLength() - 1];
        r.nLeft = master(std::min(a.X, b.X));
        r.nRight = master(std::max(a.X, b.X));
        r.nTop = master(std::min(a.Y, b.Y));
        r.nBottom = master(std::max(a.Y, b.Y));
        r.bFlipH = b.X < a.X;
        r.bFlipV = b.Y < a.Y;
    }

    static void text(const Reference<quor::drawing::XShape>& xShape, Shape& r)
    {
        const Reference<quor::text::XSimpleText> xText(xShape, quor::orv::QUERY);
        if (!xText.is())
            return;
        const OUString aString = xText->getString();
        if (aString.isEmpty() && r.nTextType == TEXT_OTHER && r.nType != SHAPE_TEXT_BOX)
            return;
        r.bText = true;
        r.aText.assign(aString.getStr(), std::size_t(aString.getLength()));
        // Paragraphs end in CR in the format.
        std::replace(r.aText.begin(), r.aText.end(), u'\n', u'\r');
        // Character by character, the runs of one size, colour, weight, posture and underline;
        // a paragraph's end is of its last character's run.
        const Reference<quor::text::XTextCursor> xCursor = xText->createTextCursor();
        xCursor->gotoStart(false);
        const Reference<quor::beans::XPropertySet> xRange(xCursor, quor::orv::QUERY);
        for (std::size_t i = 0; i < r.aText.size(); ++i)
        {
            Shape::Run aRun = r.aRuns.empty() ? Shape::Run() : r.aRuns.back();
            aRun.nLength = 1;
            xCursor->goRight(1, true);
            if (r.aText[i] != u'\r')
                look(xRange, aRun);
            xCursor->collapseToEnd();
            if (!r.aRuns.empty() && r.aRuns.back().SameLook(aRun))
                ++r.aRuns.back().nLength;
            else
                r.aRuns.push_back(aRun);
        }
        // The runs cover the text's end too.
        if (r.aRuns.empty())
        {
            r.aRuns.emplace_back();
            look(xRange, r.aRuns.back());
        }
        ++r.aRuns.back().nLength;
    }

    static void look(const Reference<quor::beans::XPropertySet>& xRange, Shape::Run& r)
    {
        const float fHeight = value(xRange, u"CharHeight", 18.0f);
        r.nFontSize = unsigned(std::clamp(std::lround(fHeight), 1L, 4000L));
        const sal_Int32 nColour = value(xRange, u"CharColor", sal_Int32(0));
        r.nColour = std::uint32_t(nColour < 0 ? 0 : nColour) & 0xFFFFFF;
        r.nFlags = 0;
        if (value(xRange, u"CharWeight", 100.0f) >= WEIGHT_BOLD_FROM)
            r.nFlags |= FLAG_BOLD;
        const auto eSlant = value(xRange, u"CharPosture", quor::awt::FontSlant_NONE);
        if (eSlant == quor::awt::FontSlant_ITALIC || eSlant == quor::awt::FontSlant_OBLIQUE)
            r.nFlags |= FLAG_ITALIC;
        if (value(xRange, u"CharUnderline", sal_Int16(0)) != 0)
            r.nFlags |= FLAG_UNDERLINE;
    }

    pptexport::PictureStore& m_rPictures;
    Sheet m_eSheet;
    // The shapes read by their objects, and what each connector joins.
    std::map<const void*, std::uint32_t> m_aSerials;
    struct Join
    {
        std::uint32_t nSerial;
        Reference<quor::drawing::XShape> xStart, xEnd;
        quor::awt::Point aStart, aEnd;
        sal_Int32 nStartGlue, nEndGlue;
    };
    std::vector<Join> m_aJoins;
};

// Shape ids come in clusters of 1024, each cluster belonging to one drawing: a drawing of
// more shapes takes several.
constexpr std::uint32_t CLUSTER = 1024;

// The shape's drawing properties, sorted by their ids: turn, picture, a freeform's frame, path
// kind, vertices and segments, adjust values, fill colour, fill switches, line colour, width
// and dashes, line switches, a connector's style; the arrays' data after them.
Bytes shapeProperties(const Shape& r)
{
    Writer aOpt, aComplex;
    unsigned nProps = 0;
    const auto prop = [&](std::uint16_t nId, std::uint32_t nValue)
    {
        aOpt.u16(nId).u32(nValue);
        ++nProps;
    };
    // An array: its count, the count allocated, the size of an entry, the entries.
    const auto array =
        [&](std::uint16_t nId, std::size_t nCount, unsigned nEntrySize, const auto& rWrite)
    {
        const std::size_t nStart = aComplex.a.size();
        aComplex.u16(unsigned(nCount)).u16(unsigned(nCount)).u16(nEntrySize);
        rWrite(aComplex);
        prop(std::uint16_t(nId | PROP_COMPLEX), std::uint32_t(aComplex.a.size() - nStart));
    };
    if (r.nRotation != 0)
        prop(PROP_ROTATION, std::uint32_t(r.nRotation));
    if (r.nBlip)
        prop(std::uint16_t(PROP_PICTURE | PROP_IS_BLIP), r.nBlip);
    if (!r.aVertices.empty())
    {
        prop(PROP_GEO_RIGHT, std::uint32_t(GEOMETRY_UNITS));
        prop(PROP_GEO_BOTTOM, std::uint32_t(GEOMETRY_UNITS));
        prop(PROP_SHAPE_PATH, SHAPE_PATH_COMPLEX);
        // Vertices of two 16-bit numbers: the format's short code for four bytes.
        array(PROP_VERTICES, r.aVertices.size(), 0xFFF0,
              [&](Writer& w)
              {
                  for (const auto& [x, y] : r.aVertices)
                      w.i16(x).i16(y);
              });
        array(PROP_SEGMENT_INFO, r.aSegments.size(), 2,
              [&](Writer& w)
              {
                  for (std::uint16_t n : r.aSegments)
                      w.u16(n);
              });
    }
    for (std::size_t i = 0; i < r.aAdjust.size() && i < MAX_ADJUST; ++i)
        prop(std::uint16_t(PROP_ADJUST_FIRST + i), std::uint32_t(r.aAdjust[i]));
    if (r.eFillType != FILL_SOLID)
        prop(PROP_FILL_TYPE, r.eFillType);
    prop(PROP_FILL_COLOR, r.nFillColour);
    if (r.eFillType != FILL_SOLID)
        prop(PROP_FILL_BACK_COLOR, r.nFillBackColour);
    if (r.nFillBlip)
        prop(std::uint16_t(PROP_FILL_BLIP | PROP_IS_BLIP), r.nFillBlip);
    if (r.nFillAngle)
        prop(PROP_FILL_ANGLE, std::uint32_t(r.nFillAngle));
    if (r.nFillFocus)
        prop(PROP_FILL_FOCUS, std::uint32_t(r.nFillFocus));
    if (r.eFillType == FILL_SHADE_CENTER)
        for (std::size_t i = 0; i < r.aFillTo.size(); ++i)
            prop(std::uint16_t(PROP_FILL_TO_LEFT + i), std::uint32_t(r.aFillTo[i]));
    if (!r.aShadeColours.empty())
        array(PROP_SHADE_COLORS, r.aShadeColours.size(), 8,
              [&](Writer& w)
              {
                  for (const auto& [nColour, nAt] : r.aShadeColours)
                      w.u32(nColour).u32(std::uint32_t(nAt));
              });
    prop(PROP_FILL_FLAGS, r.bFilled ? 0x00100010 : 0x00100000);
    prop(PROP_LINE_COLOR, r.nLineColour);
    prop(PROP_LINE_WIDTH, r.nLineWidth);
    if (r.nDashing != pptshapes::DASHING_SOLID)
        prop(PROP_LINE_DASH, r.nDashing);
    if (r.eStartArrow != ARROW_NONE)
        prop(PROP_LINE_START_ARROW, r.eStartArrow);
    if (r.eEndArrow != ARROW_NONE)
        prop(PROP_LINE_END_ARROW, r.eEndArrow);
    prop(PROP_LINE_FLAGS, r.bLine ? 0x00080008 : 0x00080000);
    if (r.bConnector)
        prop(PROP_CONNECTOR_STYLE, r.eConnectorStyle);
    aOpt.bytes(aComplex.a);
    return atom(ESCHER_OPT, aOpt.a, nProps, 3);
}

// The text box of a shape's text: its type, characters and runs.
Bytes shapeText(const Shape& r)
{
    Writer aHeader;
    aHeader.u32(r.nTextType);
    Writer aChars;
    aChars.utf16(r.aText);
    // One paragraph run over the text and its end, and the character runs: their
    // bold, italic and underline, size and colour (red, green, blue, then 0xFE for
    // "given").
    const std::uint32_t nRun = std::uint32_t(r.aText.size() + 1);
    Writer aStyle;
    aStyle.u32(nRun).u16(0).u32(0);
    for (const Shape::Run& rRun : r.aRuns)
    {
        aStyle.u32(rRun.nLength).u32(CHAR_FLAGS | CHAR_SIZE | CHAR_COLOR);
        aStyle.u16(rRun.nFlags).u16(rRun.nFontSize);
        aStyle.u8(rRun.nColour >> 16)
            .u8((rRun.nColour >> 8) & 0xFF)
            .u8(rRun.nColour & 0xFF)
            .u8(0xFE);
    }
    return container(ESCHER_CLIENT_TEXTBOX,
                     {atom(RT_TEXT_HEADER_ATOM, aHeader.a), atom(RT_TEXT_CHARS_ATOM, aChars.a),
                      atom(RT_STYLE_TEXT_PROP_ATOM, aStyle.a)});
}

// The shapes of one drawing, their ids from the first the drawing's cluster gives, and the
// rules of its connectors.
class DrawingWriter
{
public:
    explicit DrawingWriter(std::uint32_t nFirst) : m_nFirst(nFirst) {}

    /** A shape's container, or a group's with its members; a group's members are anchored in
        its frame, which is the page's own units over the group's bound. */
    Bytes Shape(const ::Shape& r, bool bChild)
    {
        return r.bGroup ? group(r, bChild) : simple(r, bChild);
    }

    /** The solver container of the connectors' rules; none without. */
    std::optional<Bytes> Rules() const
    {
        if (m_aRules.empty())
            return std::nullopt;
        return container(ESCHER_SOLVER_CONTAINER, m_aRules, unsigned(m_aRules.size()));
    }

private:
    std::uint32_t idOf(std::uint32_t nSerial) const { return m_nFirst + nSerial; }

    // A top shape's anchor is the short one on the page, top first; a member's its four
    // places in the group's frame.
    static Bytes anchor(const ::Shape& r, bool bChild)
    {
        Writer w;
        if (bChild)
        {
            w.i32(r.nLeft).i32(r.nTop).i32(r.nRight).i32(r.nBottom);
            return atom(ESCHER_CHILD_ANCHOR, w.a);
        }
        w.i16(r.nTop).i16(r.nLeft).i16(r.nRight).i16(r.nBottom);
        return atom(ESCHER_CLIENT_ANCHOR, w.a);
    }

    Bytes group(const ::Shape& r, bool bChild)
    {
        Writer aFrame;
        aFrame.i32(r.nLeft).i32(r.nTop).i32(r.nRight).i32(r.nBottom);
        Writer aSp;
        aSp.u32(idOf(r.nSerial)).u32(SP_GROUP | SP_HAVE_ANCHOR | flagIf(bChild, SP_CHILD));
        std::vector<Bytes> aParts = {
            container(ESCHER_SP_CONTAINER, {atom(ESCHER_SPGR, aFrame.a, 0, 1),
                                            atom(ESCHER_SP, aSp.a, 0, 2), anchor(r, bChild)})};
        for (const ::Shape& c : r.aChildren)
            aParts.push_back(Shape(c, true));
        return container(ESCHER_SPGR_CONTAINER, aParts);
    }

    Bytes simple(const ::Shape& r, bool bChild)
    {
        const std::uint32_t nId = idOf(r.nSerial);
        Writer aSp;
        aSp.u32(nId).u32(SP_HAVE_TYPE | SP_HAVE_ANCHOR | flagIf(bChild, SP_CHILD) |
                         flagIf(r.bConnector, SP_CONNECTOR) | flagIf(r.bFlipH, SP_FLIP_H) |
                         flagIf(r.bFlipV, SP_FLIP_V));
        std::vector<Bytes> aParts = {atom(ESCHER_SP, aSp.a, r.nType, 2), shapeProperties(r),
                                     anchor(r, bChild)};
        if (r.bText)
            aParts.push_back(shapeText(r));
        std::vector<Bytes> aClientData;
        if (r.nPlaceholder)
        {
            // Its slot in the layout, which placeholder, its size (full).
            Writer w;
            w.i32(r.nPlaceholderSlot).u8(r.nPlaceholder).u8(0).u16(0);
            aClientData.push_back(atom(RT_OE_PLACEHOLDER_ATOM, w.a));
        }
        if (r.nClickAction)
        {
            // The click's interaction (instance 0): no sound, no hyperlink, the action, no
            // verb, the jump, no flags, no hyperlink type; a program's name after it.
            Writer w;
            w.u32(0).u32(0).u8(r.nClickAction).u8(0).u8(r.nClickJump).u8(0).u8(0).u8(0).u16(0);
            std::vector<Bytes> aInfo = {atom(RT_INTERACTIVE_INFO_ATOM, w.a)};
            if (!r.aClickProgram.empty())
            {
                Writer aName;
                aName.utf16(r.aClickProgram);
                aInfo.push_back(atom(RT_CSTRING, aName.a));
            }
            aClientData.push_back(container(RT_INTERACTIVE_INFO, aInfo));
        }
        if (!aClientData.empty())
            aParts.push_back(container(ESCHER_CLIENT_DATA, aClientData));
        if (r.bConnector && (r.nStartSerial || r.nEndSerial))
        {
            // The rule's id, the start's, the end's and the connector's ids, the sites.
            Writer w;
            w.u32(std::uint32_t(2 * (m_aRules.size() + 1)))
                .u32(r.nStartSerial ? idOf(r.nStartSerial) : 0)
                .u32(r.nEndSerial ? idOf(r.nEndSerial) : 0)
                .u32(nId)
                .u32(r.nStartSite)
                .u32(r.nEndSite);
            m_aRules.push_back(atom(ESCHER_CONNECTOR_RULE, w.a, 0, 1));
        }
        return container(ESCHER_SP_CONTAINER, aParts);
    }

    std::uint32_t m_nFirst;
    std::vector<Bytes> m_aRules;
};

// A notes page's atom: the slide it belongs to (0 for the notes master), and that it follows
// the notes master's objects, scheme and background.
Bytes notesAtom(std::uint32_t nSlideId)
{
    Writer w;
    w.u32(nSlideId).u16(nSlideId ? 7 : 0).u16(0);
    return atom(RT_NOTES_ATOM, w.a, 0, 1);
}

// The background shape of a master: filled in the scheme's background colour, no outline.
Bytes backgroundShape(std::uint32_t nId)
{
    Writer aSp;
    aSp.u32(nId).u32(SP_BACKGROUND | SP_HAVE_TYPE);
    Writer aOpt;
    aOpt.u16(PROP_FILL_COLOR).u32(0xFFFFFF);
    aOpt.u16(PROP_FILL_FLAGS).u32(0x00100010);
    aOpt.u16(PROP_LINE_FLAGS).u32(0x00080000);
    return container(ESCHER_SP_CONTAINER,
                     {atom(ESCHER_SP, aSp.a, SHAPE_RECTANGLE, 2), atom(ESCHER_OPT, aOpt.a, 3, 3)});
}

// The Escher drawing of a sheet: the patriarch group and its shapes, numbered from nFirst,
// nShapes of them with the groups; a master's background shape; the connectors' rules.
Bytes drawing(unsigned nDrawingId, const std::vector<Shape>& rShapes, std::uint32_t nShapes,
              bool bBackground, std::uint32_t nFirst, std::uint32_t& rLastId)
{
    std::vector<Bytes> aGroup;
    {
        Writer aGroupBox;
        aGroupBox.u32(0).u32(0).u32(0).u32(0);
        Writer aSp;
        aSp.u32(nFirst).u32(SP_GROUP | SP_PATRIARCH);
        aGroup.push_back(container(ESCHER_SP_CONTAINER, {atom(ESCHER_SPGR, aGroupBox.a, 0, 1),
                                                         atom(ESCHER_SP, aSp.a, 0, 2)}));
    }
    DrawingWriter aWriter(nFirst);
    for (const Shape& r : rShapes)
        aGroup.push_back(aWriter.Shape(r, false));
    rLastId = nFirst + nShapes + (bBackground ? 1 : 0);
    Writer aDg;
    aDg.u32(rLastId - nFirst + 1).u32(rLastId);
    std::vector<Bytes> aDrawing = {atom(ESCHER_DG, aDg.a, nDrawingId),
                                   container(ESCHER_SPGR_CONTAINER, aGroup)};
    if (bBackground)
        aDrawing.push_back(backgroundShape(rLastId));
    if (auto oRules = aWriter.Rules())
        aDrawing.push_back(std::move(*oRules));
    return container(RT_PPDRAWING, {container(ESCHER_DG_CONTAINER, aDrawing)});
}

// A slide's layout: its geometry and the placeholders of its slots.
struct SlideLayout
{
    std::int32_t nGeometry = 0; // the title slide's
    std::array<std::uint8_t, 8> aSlots{};
};
constexpr std::int32_t LAYOUT_TITLE_SLIDE = 0, LAYOUT_TITLE_BODY = 1, LAYOUT_TITLE_ONLY = 7,
                       LAYOUT_BLANK = 16;

/** The layout the slide's title, body and subtitle placeholders make. A slide with a subtitle
    is a title slide, whose title is the centred one; each placeholder takes its slot. Readers
    show an empty placeholder as the layout's prompt, and the import makes it the
    presentation object it was. */
SlideLayout layoutOf(std::vector<Shape>& rShapes)
{
    const auto has = [&rShapes](std::uint8_t n)
    {
        return std::any_of(rShapes.begin(), rShapes.end(),
                           [n](const Shape& r) { return r.nPlaceholder == n; });
    };
    SlideLayout a;
    std::uint8_t nTitle = PLACEHOLDER_TITLE, nSecond = 0;
    if (has(PLACEHOLDER_SUBTITLE))
    {
        a.nGeometry = LAYOUT_TITLE_SLIDE;
        nTitle = PLACEHOLDER_CENTER_TITLE;
        nSecond = PLACEHOLDER_SUBTITLE;
    }
    else if (has(PLACEHOLDER_BODY))
    {
        a.nGeometry = LAYOUT_TITLE_BODY;
        nSecond = PLACEHOLDER_BODY;
    }
    else
        a.nGeometry = has(PLACEHOLDER_TITLE) ? LAYOUT_TITLE_ONLY : LAYOUT_BLANK;
    for (Shape& r : rShapes)
    {
        if (r.nPlaceholder == PLACEHOLDER_TITLE)
        {
            r.nPlaceholder = nTitle;
            r.nTextType = nTitle == PLACEHOLDER_CENTER_TITLE ? TEXT_CENTER_TITLE : TEXT_TITLE;
            r.nPlaceholderSlot = 0;
        }
        else if (nSecond && r.nPlaceholder == nSecond)
            r.nPlaceholderSlot = 1;
    }
    if (a.nGeometry != LAYOUT_BLANK)
        a.aSlots[0] = nTitle;
    a.aSlots[1] = nSecond;
    return a;
}

Bytes slideAtom(std::uint32_t nMasterId, unsigned nFlags, std::uint32_t nNotesId = 0,
                const SlideLayout& rLayout = SlideLayout())
{
    Writer w;
    w.i32(rLayout.nGeometry);
    for (std::uint8_t n : rLayout.aSlots)
        w.u8(n);
    w.u32(nMasterId).u32(nNotesId); // master, notes (0 none)
    w.u16(nFlags).u16(0);
    return atom(RT_SLIDE_ATOM, w.a, 0, 2);
}

Bytes colourScheme()
{
    // Background, text and lines, shadows, title text, fills, accents, hyperlinks.
    const std::uint32_t aColours[8] = {0xFFFFFF, 0x000000, 0x808080, 0x000000,
                                       0xBBE0E3, 0x333399, 0x009999, 0x99CC00};
    Writer w;
    for (std::uint32_t n : aColours)
        w.u32(n);
    return atom(RT_COLOR_SCHEME_ATOM, w.a, 1);
}

// A master text style of one level that sets nothing: the readers' defaults hold.
Bytes masterStyle(unsigned nTextType)
{
    Writer w;
    w.u16(1);
    if (nTextType >= TEXT_CENTER_BODY)
        w.u16(0); // the styles of the centred and partial bodies name their level
    w.u32(0).u32(0);
    return atom(RT_TX_MASTER_STYLE_ATOM, w.a, nTextType);
}

Bytes fontCollection()
{
    // The face name in 32 UTF-16 units, padded with zeros.
    Writer w;
    constexpr std::u16string_view NAME = u"Arial";
    w.utf16(NAME);
    for (std::size_t i = NAME.size(); i < 32; ++i)
        w.u16(0);
    w.u8(0).u8(0).u8(4).u8(0x22);
    return container(RT_FONT_COLLECTION, {atom(RT_FONT_ENTITY_ATOM, w.a)});
}

Bytes slidePersist(std::uint32_t nPersistId, std::uint32_t nSlideId)
{
    Writer w;
    w.u32(nPersistId).u32(0).i32(0).u32(nSlideId).u32(0);
    return atom(RT_SLIDE_PERSIST_ATOM, w.a);
}

// What a slide shows of the date, header, footer and its number, and their texts.
struct HeadersFooters
{
    bool bDate = false, bDateFixed = false, bHeader = false, bFooter = false, bNumber = false;
    std::u16string aDate, aHeader, aFooter;
};
// The flags of the headers and footers atom, and the container's instance for slides.
constexpr std::uint16_t HF_DATE = 0x01, HF_TODAY_DATE = 0x02, HF_USER_DATE = 0x04,
                        HF_SLIDE_NUMBER = 0x08, HF_HEADER = 0x10, HF_FOOTER = 0x20;
constexpr unsigned HF_SLIDES = 3;
// A slide's own headers and footers container has no instance.
constexpr unsigned HF_PER_SLIDE = 0;

// How the show enters and leaves a slide: the effect and its direction, its speed (0 slow, 1
// medium, 2 fast), the flags (SSI_*) and the time it shows when it advances by itself.
struct Transition
{
    bool bGiven = false;
    std::uint8_t nEffect = pptshapes::EFFECT_NONE_OR_CUT, nDirection = 0, nSpeed = 1;
    std::uint16_t nFlags = 0;
    std::int32_t nTime = 0;      // milliseconds
    std::uint32_t nSoundRef = 0; // its sound's id in the sound collection; 0 none
};
constexpr std::uint16_t SSI_HIDDEN = 0x0004, SSI_SOUND = 0x0010, SSI_LOOP_SOUND = 0x0040,
                        SSI_STOP_SOUND = 0x0100, SSI_AUTO_ADVANCE = 0x0400;

// A sound of the file's sound collection: its file's name without and its extension with the
// dot, its bytes, and the URL it was read from (one entry a file).
struct Sound
{
    std::u16string aName, aExtension;
    Bytes aData;
    OUString aURL;
};

// The id in the collection of the sound of the file URL, read once; 0 for a file that
// cannot be read.
std::uint32_t soundOf(const OUString& rURL, std::vector<Sound>& rSounds)
{
    for (std::size_t i = 0; i < rSounds.size(); ++i)
        if (rSounds[i].aURL == rURL)
            return std::uint32_t(i + 1);
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return 0;
    std::string aContents;
    if (!osl::readFileContents(std::string(aPath.toUtf8().view()), aContents))
        return 0;
    Sound r;
    r.aData.assign(aContents.begin(), aContents.end());
    const std::u16string_view aAll(aPath.getStr(), std::size_t(aPath.getLength()));
    const std::u16string_view aFile = aAll.substr(aAll.rfind(u'/') + 1);
    const std::size_t nDot = aFile.rfind(u'.');
    r.aName = aFile.substr(0, nDot);
    if (nDot != std::u16string_view::npos)
        r.aExtension = aFile.substr(nDot);
    r.aURL = rURL;
    rSounds.push_back(std::move(r));
    return std::uint32_t(rSounds.size());
}

Bytes soundCollection(const std::vector<Sound>& rSounds)
{
    if (rSounds.empty())
        return {};
    Writer aCount;
    aCount.u32(std::uint32_t(rSounds.size()));
    std::vector<Bytes> aParts = {atom(RT_SOUND_COLLECTION_ATOM, aCount.a)};
    for (std::size_t i = 0; i < rSounds.size(); ++i)
    {
        Writer aName, aExtension, aId;
        aName.utf16(rSounds[i].aName);
        aExtension.utf16(rSounds[i].aExtension);
        const std::string aNumber = std::to_string(i + 1);
        aId.utf16(std::u16string(aNumber.begin(), aNumber.end()));
        aParts.push_back(container(
            RT_SOUND, {atom(RT_CSTRING, aName.a, 0), atom(RT_CSTRING, aExtension.a, 1),
                       atom(RT_CSTRING, aId.a, 2), atom(RT_SOUND_DATA, rSounds[i].aData)}));
    }
    return container(RT_SOUND_COLLECTION, aParts);
}
// The presentation's change mode of slides that advance by themselves.
constexpr sal_Int32 CHANGE_AUTOMATIC = 1;

struct Page
{
    int nWidth = 28000;
    int nHeight = 21000;
    std::vector<Shape> aShapes;
    std::uint32_t nShapes = 0; // with the groups
    HeadersFooters aHeadersFooters;
    SlideLayout aLayout;
    std::u16string aName; // its own name; empty for the numbered one it is given
    // The notes page's text shapes, when one has text.
    std::vector<Shape> aNotes;
    std::uint32_t nNotesShapes = 0;
    Transition aTransition;
};

// The main master's and the notes master's own shapes and placeholders.
struct Masters
{
    std::vector<Shape> aShapes;
    std::uint32_t nShapes = 0;
    std::vector<Shape> aNotes;
    std::uint32_t nNotesShapes = 0;
};

std::u16string textOf(const OUString& r)
{
    return std::u16string(r.getStr(), std::size_t(r.getLength()));
}

// The name a person gave the slide; the API names the others "page" and their number.
std::u16string ownName(const Reference<quor::drawing::XDrawPage>& xPage, sal_Int32 nIndex)
{
    const Reference<quor::container::XNamed> xNamed(xPage, quor::orv::QUERY);
    const OUString aName = xNamed.is() ? xNamed->getName() : OUString();
    return aName == u"page" + OUString::number(nIndex + 1) ? std::u16string() : textOf(aName);
}

// The slide's name record.
Bytes nameAtom(std::u16string_view aName)
{
    Writer w;
    w.utf16(aName);
    return atom(RT_CSTRING, w.a, 3);
}

HeadersFooters headersFooters(const Reference<quor::beans::XPropertySet>& xPage)
{
    HeadersFooters r;
    r.bDate = value(xPage, u"IsDateTimeVisible", false);
    r.bDateFixed = value(xPage, u"IsDateTimeFixed", false);
    r.bHeader = value(xPage, u"IsHeaderVisible", false);
    r.bFooter = value(xPage, u"IsFooterVisible", false);
    r.bNumber = value(xPage, u"IsPageNumberVisible", false);
    r.aDate = textOf(value(xPage, u"DateTimeText", OUString()));
    r.aHeader = textOf(value(xPage, u"HeaderText", OUString()));
    r.aFooter = textOf(value(xPage, u"FooterText", OUString()));
    return r;
}

// The headers and footers container: the atom, then the user's date, the header and the footer
// by instance, each when it has text.
Bytes headersFootersRecord(const HeadersFooters& r, unsigned nContainerInstance)
{
    Writer aAtom;
    aAtom.u16(0).u16((r.bDate ? HF_DATE : 0) | (r.bDateFixed ? HF_USER_DATE : HF_TODAY_DATE) |
                     (r.bNumber ? HF_SLIDE_NUMBER : 0) | (r.bHeader ? HF_HEADER : 0) |
                     (r.bFooter ? HF_FOOTER : 0));
    std::vector<Bytes> aParts = {atom(RT_HEADERS_FOOTERS_ATOM, aAtom.a)};
    unsigned nInstance = 0;
    for (const std::u16string* p : {&r.aDate, &r.aHeader, &r.aFooter})
    {
        if (!p->empty())
        {
            Writer w;
            w.utf16(*p);
            aParts.push_back(atom(RT_CSTRING, w.a, nInstance));
        }
        ++nInstance;
    }
    return container(RT_HEADERS_FOOTERS, aParts, nContainerInstance);
}

/** The slide's transition as the format's effect (a fade effect, else the transition type and
    subtype, by the table the import reads them with), its speed by the duration the import
    gives each (3, 2, 1 seconds), its advance and whether it is hidden; not given for a slide
    without transition that advances on a click and shows. */
Transition transitionOf(const Reference<quor::beans::XPropertySet>& xPage,
                        std::vector<Sound>& rSounds)
{
    Transition r;
    const sal_Int32 nFade = sal_Int32(value(xPage, u"Effect", quor::presentation::FadeEffect_NONE));
    const sal_Int16 nType = value(xPage, u"TransitionType", sal_Int16(0));
    const sal_Int16 nSubtype = value(xPage, u"TransitionSubtype", sal_Int16(0));
    const auto matches = [&](const pptshapes::TransitionOfEffect& t, bool bSubtype)
    {
        return t.bFade ? nFade != 0 && t.nValue == nFade
                       : nFade == 0 && nType != 0 && t.nValue == nType &&
                             (!bSubtype || t.nSubtype == nSubtype);
    };
    for (bool bSubtype : {true, false})
    {
        const auto it =
            std::find_if(std::begin(pptshapes::TRANSITIONS), std::end(pptshapes::TRANSITIONS),
                         [&](const auto& t) { return matches(t, bSubtype); });
        if (it == std::end(pptshapes::TRANSITIONS))
            continue;
        r.bGiven = true;
        r.nEffect = it->nEffect;
        r.nDirection = std::uint8_t(std::max<std::int16_t>(it->nDirection, 0));
        break;
    }
    const double fDuration = value(xPage, u"TransitionDuration", 2.0);
    r.nSpeed = fDuration >= 2.5 ? 0 : fDuration >= 1.5 ? 1 : 2;
    if (value(xPage, u"Change", sal_Int32(0)) == CHANGE_AUTOMATIC)
    {
        r.nFlags |= SSI_AUTO_ADVANCE;
        r.nTime = std::int32_t(std::clamp<sal_Int64>(
            sal_Int64(value(xPage, u"Duration", sal_Int32(0))) * 1000, 0, INT32_MAX));
    }
    if (!value(xPage, u"Visible", true))
        r.nFlags |= SSI_HIDDEN;
    // The page's sound: a file to play (looped or not), or true to stop the sound before.
    const quor::orv::Any aSound = value(xPage, u"Sound", quor::orv::Any());
    OUString aSoundURL;
    bool bStop = false;
    if ((aSound >>= aSoundURL) && !aSoundURL.isEmpty())
    {
        if ((r.nSoundRef = soundOf(aSoundURL, rSounds)) != 0)
            r.nFlags |= SSI_SOUND;
        if (r.nSoundRef && value(xPage, u"LoopSound", false))
            r.nFlags |= SSI_LOOP_SOUND;
    }
    else if ((aSound >>= bStop) && bStop)
        r.nFlags |= SSI_STOP_SOUND;
    r.bGiven = r.bGiven || r.nFlags;
    return r;
}

Bytes slideShowInfo(const Transition& r)
{
    Writer w;
    w.i32(r.nTime).u32(r.nSoundRef).u8(r.nDirection).u8(r.nEffect).u16(r.nFlags).u8(r.nSpeed);
    w.u8(0).u8(0).u8(0);
    return atom(RT_SS_SLIDE_INFO_ATOM, w.a);
}

/** A compound file as an object's storage record: deflated after its unpacked size. */
Bytes macroStorage(const Bytes& rStorage)
{
    uLongf nPacked = compressBound(uLong(rStorage.size()));
    Bytes aPacked(nPacked);
    if (compress2(aPacked.data(), &nPacked, rStorage.data(), uLong(rStorage.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw QotStorageError("the macro project could not be packed");
    aPacked.resize(nPacked);
    Writer w;
    w.u32(std::uint32_t(rStorage.size())).bytes(aPacked);
    return atom(RT_EX_OLE_OBJ_STG, w.a, 1);
}

/** The macro project as the last persist object after the sheets (the document takes id 1), and
    the document's list record whose macro record names it. */
Bytes macroList(const Bytes& rProject, std::vector<Bytes>& rSheets)
{
    rSheets.push_back(macroStorage(rProject));
    Writer aInfo;
    aInfo.u32(std::uint32_t(rSheets.size() + 1)).u32(1).u32(2); // has macros, version 2
    return container(RT_LIST, {container(RT_VBA_INFO, {atom(RT_VBA_INFO_ATOM, aInfo.a, 0, 2)})});
}

/** The "PowerPoint Document" stream of the pages: the document container (its atom, the
    environment, the drawing group with the picture store, the master, slide and notes lists,
    the first slide's headers and footers), then the main master, the slides, the notes master
    and the notes pages, each a persist object, the macro project when given, the persist
    directory over them and the user edit, whose offset it gives. */
Bytes documentStream(const std::vector<Page>& rPages, const Masters& rMasters,
                     const std::vector<Sound>& rSounds, const pptexport::PictureStore& rPictures,
                     const Bytes* pMacros, std::uint32_t& rUserEditOffset)
{
    const std::size_t nSlides = rPages.size();
    // Persist ids: 1 the document, 2 the main master, 3 on the slides, then (a slide with notes)
    // the notes master and notes pages, then the macro project; notes ids follow the slides'.
    std::vector<Bytes> aSlideList, aNotesList;
    std::vector<std::uint32_t> aNotesIds(nSlides, 0);
    const std::uint32_t nNotesMaster = std::uint32_t(3 + nSlides);
    for (std::size_t i = 0; i < nSlides; ++i)
    {
        aSlideList.push_back(slidePersist(std::uint32_t(3 + i), FIRST_SLIDE_ID + std::uint32_t(i)));
        if (rPages[i].aNotes.empty())
            continue;
        aNotesIds[i] = FIRST_SLIDE_ID + std::uint32_t(nSlides + aNotesList.size());
        aNotesList.push_back(
            slidePersist(nNotesMaster + 1 + std::uint32_t(aNotesList.size()), aNotesIds[i]));
    }
    const int nWidth = rPages.empty() ? 28000 : rPages.front().nWidth;
    const int nHeight = rPages.empty() ? 21000 : rPages.front().nHeight;
    Writer aDocAtom;
    aDocAtom.i32(master(nWidth)).i32(master(nHeight));
    aDocAtom.i32(master(nHeight)).i32(master(nWidth));          // notes: the page turned
    aDocAtom.i32(1).i32(2);                                     // zoom
    aDocAtom.u32(aNotesList.empty() ? 0 : nNotesMaster).u32(0); // notes master, no handout
    aDocAtom.u16(1).u16(0).u8(0).u8(0).u8(0).u8(0);

    std::vector<Bytes> aSheets;
    std::uint32_t nLastId = 0;
    // Each cluster: its drawing and how many of its ids are used.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> aClusters;
    // The drawings written and the shapes they hold, patriarchs and backgrounds too.
    std::uint32_t nDrawings = 0, nSavedShapes = 0;
    // Only masters draw a background: the pages follow theirs.
    const auto nextDrawing =
        [&](const std::vector<Shape>& rShapes, std::uint32_t nShapes, bool bBackground)
    {
        const unsigned nDrawingId = ++nDrawings;
        const std::uint32_t nFirst = std::uint32_t(aClusters.size() + 1) * CLUSTER;
        Bytes aDrawing = drawing(nDrawingId, rShapes, nShapes, bBackground, nFirst, nLastId);
        nSavedShapes += nLastId - nFirst + 1;
        for (std::uint32_t nUsed = nLastId - nFirst + 1; nUsed > 0;)
        {
            const std::uint32_t n = std::min(nUsed, CLUSTER);
            aClusters.emplace_back(nDrawingId, n);
            nUsed -= n;
        }
        return aDrawing;
    };
    // The records of each sheet in the order the format gives them (readers such as
    // Calligra's parse them in that order): the master's text styles before its drawing, a
    // sheet's colour scheme after it, a slide's show settings and headers and footers before.
    // The main master holds a text style of every text type the format gives one.
    aSheets.push_back(container(
        RT_MAIN_MASTER,
        {slideAtom(0, 0), masterStyle(TEXT_TITLE), masterStyle(TEXT_BODY), masterStyle(TEXT_NOTES),
         masterStyle(TEXT_OTHER), masterStyle(TEXT_CENTER_BODY), masterStyle(TEXT_CENTER_TITLE),
         masterStyle(TEXT_HALF_BODY), masterStyle(TEXT_QUARTER_BODY),
         nextDrawing(rMasters.aShapes, rMasters.nShapes, true), colourScheme()}));
    for (std::size_t i = 0; i < nSlides; ++i)
    {
        // The slide follows its master's objects, scheme and background.
        aSheets.push_back(container(
            RT_SLIDE,
            {slideAtom(MASTER_ID, 7, aNotesIds[i], rPages[i].aLayout),
             rPages[i].aTransition.bGiven ? slideShowInfo(rPages[i].aTransition) : Bytes(),
             headersFootersRecord(rPages[i].aHeadersFooters, HF_PER_SLIDE),
             nextDrawing(rPages[i].aShapes, rPages[i].nShapes, false), colourScheme(),
             rPages[i].aName.empty() ? Bytes() : nameAtom(rPages[i].aName)}));
    }
    if (!aNotesList.empty())
    {
        aSheets.push_back(container(
            RT_NOTES, {notesAtom(0), nextDrawing(rMasters.aNotes, rMasters.nNotesShapes, true),
                       colourScheme()}));
        for (std::size_t i = 0; i < nSlides; ++i)
            if (aNotesIds[i])
                aSheets.push_back(container(
                    RT_NOTES, {notesAtom(FIRST_SLIDE_ID + std::uint32_t(i)),
                               nextDrawing(rPages[i].aNotes, rPages[i].nNotesShapes, false),
                               colourScheme()}));
    }
    Writer aDgg;
    aDgg.u32(nLastId + 1).u32(std::uint32_t(aClusters.size() + 1)).u32(nSavedShapes).u32(nDrawings);
    for (const auto& [nId, nUsed] : aClusters)
        aDgg.u32(nId).u32(nUsed);

    const Bytes aDocument = container(
        RT_DOCUMENT,
        {atom(RT_DOCUMENT_ATOM, aDocAtom.a, 0, 1),
         container(RT_ENVIRONMENT, {fontCollection(), atom(RT_TEXT_SI_DEFAULTS_ATOM, {0, 0, 0, 0}),
                                    masterStyle(TEXT_OTHER)}),
         soundCollection(rSounds),
         container(RT_PPDRAWING_GROUP,
                   {container(ESCHER_DGG_CONTAINER,
                              rPictures.Empty() ? std::vector<Bytes>{atom(ESCHER_DGG, aDgg.a)}
                                                : std::vector<Bytes>{atom(ESCHER_DGG, aDgg.a),
                                                                     rPictures.StoreContainer()})}),
         container(RT_SLIDE_LIST_WITH_TEXT, {slidePersist(2, MASTER_ID)}, 1),
         pMacros ? macroList(*pMacros, aSheets) : Bytes(),
         headersFootersRecord(rPages.empty() ? HeadersFooters() : rPages.front().aHeadersFooters,
                              HF_SLIDES),
         container(RT_SLIDE_LIST_WITH_TEXT, aSlideList, 0),
         aNotesList.empty() ? Bytes() : container(RT_SLIDE_LIST_WITH_TEXT, aNotesList, 2),
         atom(RT_END_DOCUMENT, {})});

    Writer aStream;
    std::vector<std::uint32_t> aOffsets;
    aOffsets.push_back(std::uint32_t(aStream.a.size()));
    aStream.bytes(aDocument);
    for (const Bytes& r : aSheets)
    {
        aOffsets.push_back(std::uint32_t(aStream.a.size()));
        aStream.bytes(r);
    }
    const std::uint32_t nDirectory = std::uint32_t(aStream.a.size());
    Writer aDir;
    aDir.u32(1 | std::uint32_t(aOffsets.size()) << 20);
    for (std::uint32_t n : aOffsets)
        aDir.u32(n);
    aStream.bytes(atom(RT_PERSIST_DIRECTORY_ATOM, aDir.a));
    rUserEditOffset = std::uint32_t(aStream.a.size());
    Writer aEdit;
    aEdit.u32(nSlides ? FIRST_SLIDE_ID : 0).u16(0).u8(0).u8(3);
    aEdit.u32(0).u32(nDirectory).u32(1).u32(std::uint32_t(aOffsets.size())).u16(1).u16(0);
    aStream.bytes(atom(RT_USER_EDIT_ATOM, aEdit.a));
    return aStream.a;
}

// The first slide's picture for the file's preview, as a device-independent bitmap: the
// model's graphic export filter paints the page into a PNG file of the temporary folder, which
// is read back. Empty when the model cannot paint it.
Bytes previewPicture(const Reference<quor::frame::XModel>& rxModel,
                     const Reference<quor::drawing::XDrawPage>& xFirst)
{
    const Reference<quor::lang::XMultiServiceFactory> xFactory(rxModel, quor::orv::QUERY);
    if (!xFactory.is() || !xFirst.is())
        return {};
    const Reference<quor::document::XExporter> xExporter(
        xFactory->createInstance(u"com.tav.quor.drawing.GraphicExportFilter"), quor::orv::QUERY);
    const Reference<quor::document::XFilter> xFilter(xExporter, quor::orv::QUERY);
    if (!xFilter.is())
        return {};
    std::string aPath = (std::filesystem::temp_directory_path() / "qppt-preview-XXXXXX").string();
    const int nFile = ::mkstemp(aPath.data());
    if (nFile < 0)
        return {};
    ::close(nFile);
    OUString aURL;
    std::string aPng;
    if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath), aURL) ==
        osl::FileBase::E_None)
    {
        xExporter->setSourceDocument(Reference<quor::lang::XComponent>(xFirst, quor::orv::QUERY));
        const quor::orv::Sequence<quor::beans::PropertyValue> aSize{
            quor::beans::PropertyValue(u"PixelWidth", 0, quor::orv::Any(PREVIEW_WIDTH),
                                       quor::beans::PropertyState_DIRECT_VALUE)};
        const quor::orv::Sequence<quor::beans::PropertyValue> aDescriptor{
            quor::beans::PropertyValue(u"URL", 0, quor::orv::Any(aURL),
                                       quor::beans::PropertyState_DIRECT_VALUE),
            quor::beans::PropertyValue(u"FilterName", 0, quor::orv::Any(OUString(u"PNG")),
                                       quor::beans::PropertyState_DIRECT_VALUE),
            quor::beans::PropertyValue(u"FilterData", 0, quor::orv::Any(aSize),
                                       quor::beans::PropertyState_DIRECT_VALUE)};
        if (!xFilter->filter(aDescriptor) || !osl::readFileContents(aPath, aPng, PREVIEW_MAX_FILE))
            aPng.clear();
    }
    std::remove(aPath.c_str());
    Bitmap aPicture;
    if (aPng.empty() ||
        !DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPng.data()), aPng.size(), aPicture))
        return {};
    return guikit::WriteDIB(aPicture, false);
}

// The summary information property set holding the preview as its thumbnail: a clipboard
// datum of the Windows format of device-independent bitmaps.
Bytes summaryWithThumbnail(const Bytes& rDib)
{
    constexpr std::uint32_t PID_CODEPAGE = 1, PID_THUMBNAIL = 0x11;
    constexpr std::uint16_t VT_I2 = 2, VT_CF = 0x47;
    constexpr std::uint32_t CF_DIB = 8;
    Writer aCodepage;
    aCodepage.u16(VT_I2).u16(0).u16(1252).u16(0);
    Writer aThumbnail;
    aThumbnail.u16(VT_CF).u16(0).u32(std::uint32_t(8 + rDib.size())).u32(0xFFFFFFFF).u32(CF_DIB);
    aThumbnail.bytes(rDib);
    while (aThumbnail.a.size() % 4)
        aThumbnail.u8(0);
    // the section: its size, the two properties' ids and offsets, then the properties
    constexpr std::uint32_t nHead = 8 + 2 * 8;
    Writer aSection;
    aSection.u32(std::uint32_t(nHead + aCodepage.a.size() + aThumbnail.a.size())).u32(2);
    aSection.u32(PID_CODEPAGE).u32(nHead);
    aSection.u32(PID_THUMBNAIL).u32(std::uint32_t(nHead + aCodepage.a.size()));
    aSection.bytes(aCodepage.a).bytes(aThumbnail.a);
    // the stream: byte order, version, system, class, one section of the summary's format id
    Writer aStream;
    aStream.u16(0xFFFE).u16(0).u32(0x00020006);
    aStream.bytes(Bytes(16, 0)).u32(1);
    aStream.bytes({0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B,
                   0x27, 0xB3, 0xD9});
    aStream.u32(48).bytes(aSection.a);
    return aStream.a;
}

Bytes currentUser(std::uint32_t nUserEditOffset)
{
    static constexpr std::string_view USER = "QuorOffice";
    Writer w;
    w.u32(0x14).u32(HEADER_TOKEN).u32(nUserEditOffset).u16(unsigned(USER.size()));
    w.u16(0x03F4).u8(3).u8(0).u16(0);
    for (char c : USER)
        w.u8(std::uint8_t(c));
    w.u32(8);
    for (char c : USER)
        w.u16(std::uint8_t(c));
    return atom(RT_CURRENT_USER_ATOM, w.a);
}

/** The master the page shows; null for none. */
Reference<quor::drawing::XShapes> masterOf(const Reference<quor::drawing::XDrawPage>& xPage)
{
    const Reference<quor::drawing::XMasterPageTarget> xTarget(xPage, quor::orv::QUERY);
    return xTarget.is()
               ? Reference<quor::drawing::XShapes>(xTarget->getMasterPage(), quor::orv::QUERY)
               : Reference<quor::drawing::XShapes>();
}

/** The shapes of the first slide's master and of its notes page's master: the file has one
    main master and one notes master. */
Masters masters(const Reference<quor::drawing::XDrawPage>& xFirst,
                pptexport::PictureStore& rPictures)
{
    Masters r;
    if (!xFirst.is())
        return r;
    PageReader aMaster(rPictures, Sheet::Master);
    aMaster.page(masterOf(xFirst));
    r.aShapes = std::move(aMaster.aShapes);
    r.nShapes = aMaster.nSerials;
    const Reference<quor::presentation::XPresentationPage> xSlide(xFirst, quor::orv::QUERY);
    if (const Reference<quor::drawing::XDrawPage> xNotes =
            xSlide.is() ? xSlide->getNotesPage() : Reference<quor::drawing::XDrawPage>();
        xNotes.is() && xNotes != xFirst)
    {
        PageReader aNotesMaster(rPictures, Sheet::NotesMaster);
        aNotesMaster.page(masterOf(xNotes));
        r.aNotes = std::move(aNotesMaster.aShapes);
        r.nNotesShapes = aNotesMaster.nSerials;
    }
    return r;
}

/** The notes page's shapes of the slide when one of its text shapes has text. */
void notes(const Reference<quor::drawing::XDrawPage>& xPage, pptexport::PictureStore& rPictures,
           Page& r)
{
    const Reference<quor::presentation::XPresentationPage> xSlide(xPage, quor::orv::QUERY);
    const Reference<quor::drawing::XDrawPage> xNotes =
        xSlide.is() ? xSlide->getNotesPage() : Reference<quor::drawing::XDrawPage>();
    if (!xNotes.is() || xNotes == xPage)
        return;
    PageReader aReader(rPictures, Sheet::Notes);
    aReader.page(Reference<quor::drawing::XShapes>(xNotes, quor::orv::QUERY));
    if (std::none_of(aReader.aShapes.begin(), aReader.aShapes.end(),
                     [](const Shape& s) { return s.nTextType == TEXT_NOTES && !s.aText.empty(); }))
        return;
    r.aNotes = std::move(aReader.aShapes);
    r.nNotesShapes = aReader.nSerials;
}

} // namespace

namespace
{
// Why this thread's last export failed; empty after one that succeeded.
thread_local OUString t_aFailure;

sal_Bool failed(OUString aWhy)
{
    t_aFailure = std::move(aWhy);
    return false;
}
} // namespace

/** Writes the document's pages into the storage as a binary presentation, with the saved macro
    project, and with the preview the options ask for; their conversions of embedded objects
    have nothing to act on here: embedded objects are not written. */
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool
ExportPPT(QotStorage& rStorage, const Reference<quor::frame::XModel>& rxModel,
          const Reference<quor::task::XStatusIndicator>& rxStatus,
          const std::vector<sal_uInt8>* pMacroData, sal_uInt32 nOptions)
{
    try
    {
        const Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rxModel, quor::orv::QUERY);
        const Reference<quor::drawing::XDrawPages> xPages =
            xSupplier.is() ? xSupplier->getPageCollection()
                           : Reference<quor::drawing::XDrawPages>();
        if (!xPages.is())
            return failed(OUString(u"the document has no pages to write"));
        t_aFailure = OUString();
        const sal_Int32 nCount = xPages->getCount();
        if (rxStatus.is())
            rxStatus->start(OUString(), nCount);
        std::vector<Page> aPages;
        pptexport::PictureStore aPictures;
        std::vector<Sound> aSounds;
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            Reference<quor::drawing::XDrawPage> xPage;
            xPages->getByIndex(i) >>= xPage;
            Page& r = aPages.emplace_back();
            const Reference<quor::beans::XPropertySet> xSet(xPage, quor::orv::QUERY);
            r.nWidth = value(xSet, u"Width", sal_Int32(28000));
            r.nHeight = value(xSet, u"Height", sal_Int32(21000));
            r.aHeadersFooters = headersFooters(xSet);
            r.aTransition = transitionOf(xSet, aSounds);
            PageReader aReader(aPictures);
            aReader.page(Reference<quor::drawing::XShapes>(xPage, quor::orv::QUERY));
            r.aShapes = std::move(aReader.aShapes);
            r.nShapes = aReader.nSerials;
            r.aLayout = layoutOf(r.aShapes);
            r.aName = ownName(xPage, i);
            notes(xPage, aPictures, r);
            if (rxStatus.is())
                rxStatus->setValue(i + 1);
        }
        Reference<quor::drawing::XDrawPage> xFirst;
        if (nCount > 0)
            xPages->getByIndex(0) >>= xFirst;
        const Masters aMasters = masters(xFirst, aPictures);
        std::uint32_t nUserEdit = 0;
        Bytes aDocument =
            documentStream(aPages, aMasters, aSounds, aPictures,
                           pMacroData && !pMacroData->empty() ? pMacroData : nullptr, nUserEdit);
        rStorage.OpenQotStream(u"PowerPoint Document")->SetData(std::move(aDocument));
        if (!aPictures.Empty())
            rStorage.OpenQotStream(u"Pictures")->SetData(aPictures.Stream());
        rStorage.OpenQotStream(u"Current User")->SetData(currentUser(nUserEdit));
        if (nOptions & pptshapes::EXPORT_PREVIEW)
            if (const Bytes aPreview = previewPicture(rxModel, xFirst); !aPreview.empty())
                rStorage.OpenQotStream(u"\u0005SummaryInformation")
                    ->SetData(summaryWithThumbnail(aPreview));
        if (rxStatus.is())
            rxStatus->end();
        return true;
    }
    catch (const quor::orv::Exception& e)
    {
        return failed(u"the document could not be read: " + e.Message);
    }
    catch (const QotStorageError& e)
    {
        return failed(u"the storage could not be written: " + OUString::fromUtf8(e.what()));
    }
}

/** Why the calling thread's last ExportPPT answered false; empty when it succeeded. */
extern "C" SAL_DLLPUBLIC_EXPORT const sal_Unicode* ExportPPTFailure()
{
    return t_aFailure.getStr();
}
