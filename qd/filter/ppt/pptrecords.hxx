// The record reader of binary presentations: the main stream's user edit chain and persist
// directory, the document with its slides, masters and notes, and the drawing of each page
// with its shapes, placeholders and text runs. Reading checks every length against its parent
// and every reference against what exists; a file that breaks a rule is refused as a whole.
#pragma once

#include <sal/types.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qd::ppt
{
/** Why a file could not be read; the message says where. */
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Record types the reader knows.
enum RecordType : sal_uInt16
{
    RT_Document = 0x03E8,
    RT_DocumentAtom = 0x03E9,
    RT_Slide = 0x03EE,
    RT_SlideAtom = 0x03EF,
    RT_Notes = 0x03F0,
    RT_NotesAtom = 0x03F1,
    RT_SlidePersistAtom = 0x03F3,
    RT_MainMaster = 0x03F8,
    RT_SSSlideInfoAtom = 0x03F9,
    RT_VBAInfo = 0x03FF,
    RT_VBAInfoAtom = 0x0400,
    RT_SlideShowDocInfoAtom = 0x0401,
    RT_ExObjList = 0x0409,
    RT_NamedShows = 0x0410,
    RT_NamedShow = 0x0411,
    RT_NamedShowSlides = 0x0412,
    RT_ExObjRefAtom = 0x0BC1,
    RT_ExOleObjAtom = 0x0FC3,
    RT_ExEmbed = 0x0FCC,
    RT_ExOleLink = 0x0FCE,
    RT_ExOleObjStg = 0x1011,
    RT_ExMediaAtom = 0x1004,
    RT_ExVideoContainer = 0x1005,
    RT_ExAviMovie = 0x1006,
    RT_ExMCIMovie = 0x1007,
    RT_PPDrawingGroup = 0x040B,
    RT_PPDrawing = 0x040C,
    RT_DocInfoList = 0x07D0,
    RT_ColorSchemeAtom = 0x07F0,
    RT_SoundCollection = 0x07E4,
    RT_Sound = 0x07E6,
    RT_SoundData = 0x07E7,
    RT_OEPlaceholderAtom = 0x0BC3,
    RT_OutlineTextRefAtom = 0x0F9E,
    RT_TextHeaderAtom = 0x0F9F,
    RT_TextCharsAtom = 0x0FA0,
    RT_StyleTextPropAtom = 0x0FA1,
    RT_TxMasterStyleAtom = 0x0FA3,
    RT_TextBytesAtom = 0x0FA8,
    RT_CString = 0x0FBA,
    RT_ExHyperlinkAtom = 0x0FD3,
    RT_ExHyperlink = 0x0FD7,
    RT_SlideListWithText = 0x0FF0,
    RT_InteractiveInfo = 0x0FF2,
    RT_InteractiveInfoAtom = 0x0FF3,
    RT_UserEditAtom = 0x0FF5,
    RT_CurrentUserAtom = 0x0FF6,
    RT_PersistDirectoryAtom = 0x1772,
    RT_EscherDggContainer = 0xF000,
    RT_EscherBStoreContainer = 0xF001,
    RT_EscherDgContainer = 0xF002,
    RT_EscherBSE = 0xF007,
    RT_EscherBlipEMF = 0xF01A,
    RT_EscherBlipWMF = 0xF01B,
    RT_EscherBlipPICT = 0xF01C,
    RT_EscherBlipJPEG = 0xF01D,
    RT_EscherBlipPNG = 0xF01E,
    RT_EscherBlipDIB = 0xF01F,
    RT_EscherSpgrContainer = 0xF003,
    RT_EscherSpContainer = 0xF004,
    RT_EscherSp = 0xF00A,
    RT_EscherSpgr = 0xF009,
    RT_EscherOpt = 0xF00B,
    RT_EscherClientTextbox = 0xF00D,
    RT_EscherClientAnchor = 0xF010,
    RT_EscherClientData = 0xF011,
    RT_EscherChildAnchor = 0xF00F,
    RT_EscherSolverContainer = 0xF005,
    RT_EscherConnectorRule = 0xF012,
    RT_Environment = 0x03F2,
    RT_FontCollection = 0x07D5,
    RT_FontEntityAtom = 0x0FB7,
    RT_HeadersFooters = 0x0FD9,
    RT_HeadersFootersAtom = 0x0FDA,
    RT_AnimationInfo = 0x1014,
    RT_AnimationInfoAtom = 0x0FF1,
    RT_ProgTags = 0x1388,
    RT_ProgBinaryTag = 0x138A,
    RT_BinaryTagData = 0x138B,
    RT_ExtTimeNodeContainer = 0xF144
};

// Text types of a text header.
enum TextType : sal_uInt32
{
    TT_Title = 0,
    TT_Body = 1,
    TT_Notes = 2,
    TT_Other = 4,
    TT_CenterBody = 5,
    TT_CenterTitle = 6,
    TT_HalfBody = 7,
    TT_QuarterBody = 8
};

// Placeholder kinds of a shape's placeholder atom.
enum PlaceholderType : sal_uInt8
{
    PH_None = 0,
    PH_MasterTitle = 0x01,
    PH_MasterBody = 0x02,
    PH_MasterCenteredTitle = 0x03,
    PH_MasterSubTitle = 0x04,
    PH_MasterNotesSlideImage = 0x05,
    PH_MasterNotesBody = 0x06,
    PH_MasterDate = 0x07,
    PH_MasterSlideNumber = 0x08,
    PH_MasterFooter = 0x09,
    PH_MasterHeader = 0x0A,
    PH_NotesSlideImage = 0x0B,
    PH_NotesBody = 0x0C,
    PH_Title = 0x0D,
    PH_Body = 0x0E,
    PH_CenteredTitle = 0x0F,
    PH_SubTitle = 0x10,
    PH_VerticalTitle = 0x11,
    PH_VerticalBody = 0x12,
    PH_Object = 0x13
};

/** A slide's show settings: its transition, timing and sound. */
struct SlideShowInfo
{
    sal_Int32 nSlideTime = 0; // milliseconds
    sal_uInt32 nSoundRef = 0;
    sal_uInt8 nDirection = 0, nEffect = 0;
    sal_uInt16 nFlags = 0; // SSI_*
    sal_uInt8 nSpeed = 0;  // 0 slow, 1 medium, 2 fast
};
inline constexpr sal_uInt16 SSI_HIDDEN = 0x0004, SSI_SOUND = 0x0010, SSI_LOOP_SOUND = 0x0040,
                            SSI_STOP_SOUND = 0x0100, SSI_AUTO_ADVANCE = 0x0400;

/** What a page shows of the date, header, footer and slide number, and their texts. */
struct HeadersFooters
{
    sal_uInt16 nFormat = 0; // the date's format
    sal_uInt16 nFlags = 0;  // HF_*
    std::u16string aUserDate, aHeader, aFooter;
};
inline constexpr sal_uInt16 HF_DATE = 0x01, HF_TODAY_DATE = 0x02, HF_USER_DATE = 0x04,
                            HF_SLIDE_NUMBER = 0x08, HF_HEADER = 0x10, HF_FOOTER = 0x20;

/** A run of characters with the same bold, italic, underline, size and colour. */
struct TextRun
{
    sal_uInt32 nLength = 0;
    bool bBold = false, bItalic = false, bUnderline = false;
    std::optional<sal_uInt16> oFontSize; // points
    std::optional<sal_uInt32> oColor;    // red, green, blue, then COLOR_IS_RGB or a scheme index
    std::optional<sal_uInt16> oFont;     // the typeface's index in the document's font list
    bool SameLook(const TextRun& r) const
    {
        return bBold == r.bBold && bItalic == r.bItalic && bUnderline == r.bUnderline &&
               oFontSize == r.oFontSize && oColor == r.oColor && oFont == r.oFont;
    }
};

/** What a master's text style level sets of the characters. */
struct CharacterStyle
{
    sal_uInt32 nMask = 0;     // the properties set: the flags' bits, CS_SIZE, CS_COLOR
    sal_uInt32 nFlags = 0;    // CS_BOLD, CS_ITALIC, CS_UNDERLINE
    sal_uInt16 nFontSize = 0; // points
    sal_uInt32 nColor = 0;    // red, green, blue, then COLOR_IS_RGB or a colour scheme index
    sal_uInt16 nFont = 0;     // the typeface's index in the document's font list
};
inline constexpr sal_uInt32 CS_BOLD = 0x0001, CS_ITALIC = 0x0002, CS_UNDERLINE = 0x0004;
inline constexpr sal_uInt32 CS_FONT = 0x10000, CS_SIZE = 0x20000, CS_COLOR = 0x40000;
// Dash styles of an outline.
enum LineDash : sal_uInt32
{
    LINE_DASH_SOLID = 0,
    LINE_DASH_SYS_DASH = 1,
    LINE_DASH_SYS_DOT = 2,
    LINE_DASH_SYS_DASH_DOT = 3,
    LINE_DASH_SYS_DASH_DOT_DOT = 4,
    LINE_DASH_DOT = 5,
    LINE_DASH_DASH = 6,
    LINE_DASH_LONG_DASH = 7,
    LINE_DASH_DASH_DOT = 8,
    LINE_DASH_LONG_DASH_DOT = 9,
    LINE_DASH_LONG_DASH_DOT_DOT = 10
};
inline constexpr sal_uInt32 COLOR_IS_RGB = 0xFE;
inline constexpr sal_uInt32 FILL_SCHEME_INDEX = 0x08000000;
inline constexpr sal_uInt32 FILL_SOLID = 0, FILL_PATTERN = 1, FILL_TEXTURE = 2, FILL_PICTURE = 3,
                            FILL_SHADE = 4, FILL_SHADE_CENTER = 5, FILL_SHADE_SHAPE = 6,
                            FILL_SHADE_SCALE = 7, FILL_SHADE_TITLE = 8;

/** What a master's text style level sets of the paragraphs. */
struct ParagraphStyle
{
    sal_uInt32 nMask = 0;       // the properties set: PS_*
    sal_uInt16 nAlign = 0;      // 0 left, 1 centre, 2 right, 3 justified
    sal_Int16 nLineSpacing = 0; // a percentage of the line, or master units when negative
    sal_Int16 nSpaceBefore = 0, nSpaceAfter = 0; // the same
};
inline constexpr sal_uInt32 PS_ALIGN = 0x0800, PS_LINE_SPACING = 0x1000, PS_SPACE_BEFORE = 0x2000,
                            PS_SPACE_AFTER = 0x4000;

/** A master's text style of one text type, by outline level. */
struct MasterTextStyle
{
    sal_uInt32 nTextType = TT_Other;
    std::vector<CharacterStyle> aLevels;
    std::vector<ParagraphStyle> aParagraphs; // by level as aLevels
};

struct TextParagraph
{
    std::u16string aText;
    sal_uInt16 nIndent = 0;     // outline level
    std::vector<TextRun> aRuns; // cover the paragraph when not empty
};

struct TextBody
{
    sal_uInt32 nType = TT_Other;
    std::vector<TextParagraph> aParagraphs;
    std::u16string PlainText() const; // paragraphs joined by line feeds
};

/** What a click on a shape does. */
struct Interaction
{
    sal_uInt32 nSoundRef = 0;
    sal_uInt32 nHyperlinkId = 0; // the id of an external hyperlink record
    sal_uInt8 nAction = 0;       // IA_*
    sal_uInt8 nOleVerb = 0;
    sal_uInt8 nJump = 0;
    sal_uInt8 nFlags = 0;
    sal_uInt8 nHyperlinkType = 0;
    std::u16string aMacro; // the program of IA_RUN_PROGRAM
};
inline constexpr sal_uInt8 IA_RUN_PROGRAM = 2, IA_JUMP = 3, IA_HYPERLINK = 4, IA_MEDIA = 6;

/** A movie of the external object list. */
struct Media
{
    sal_uInt32 nId = 0; // the external object id shapes refer to it by
    bool bLoop = false;
    std::vector<std::u16string> aNames; // its file's names, as the system wrote them
};

/** An embedded or linked object of the external object list: another program's object, its
    data a compound file. */
struct OleObject
{
    sal_uInt32 nId = 0; // the external object id shapes refer to it by
    bool bLinked = false;
    std::u16string aMenuName, aProgId; // as the file names them; may be empty
    std::vector<sal_uInt8> aStorage;   // the compound file, unpacked
};

/** A shape's effect of the older kind, as its animation information atom holds it. */
struct AnimationInfo
{
    sal_uInt32 nDimColor = 0; // red, green, blue, then COLOR_IS_RGB or a colour scheme index
    sal_uInt32 nFlags = 0;    // AI_*
    sal_uInt32 nSoundRef = 0;
    sal_Int32 nDelay = 0; // milliseconds; AI_NO_DELAY: none
    sal_uInt16 nOrder = 0, nSlideCount = 0;
    sal_uInt8 nBuildType = 0, nFlyMethod = 0, nFlyDirection = 0, nAfterEffect = 0;
    sal_uInt8 nSubEffect = 0, nOleVerb = 0;
};
inline constexpr sal_uInt32 AI_REVERSE = 0x0001, AI_AUTOMATIC = 0x0004, AI_SOUND = 0x0010,
                            AI_STOP_SOUND = 0x0040, AI_ANIMATE_ASSOCIATED_SHAPE = 0x4000;
inline constexpr sal_Int32 AI_NO_DELAY = 0x7FFFFFFF;

/** One record of an animation tree: an atom with its bytes, or a container with its records. */
struct RecordNode
{
    sal_uInt16 nType = 0;
    sal_uInt16 nInstance = 0;
    bool bContainer = false;
    std::vector<sal_uInt8> aBody;      // atoms
    std::vector<RecordNode> aChildren; // containers
    /** The first child of the type after the given one (from the first without); null when
        there is none. */
    const RecordNode* FindChild(sal_uInt16 nChildType, const RecordNode* pAfter = nullptr) const;
};

// Arrow heads of a line's ends, and their widths and lengths.
enum LineEndKind : sal_uInt32
{
    LINE_END_NONE = 0,
    LINE_END_TRIANGLE = 1,
    LINE_END_STEALTH = 2,
    LINE_END_DIAMOND = 3,
    LINE_END_OVAL = 4,
    LINE_END_OPEN = 5
};
enum LineEndSize : sal_uInt32
{
    LINE_END_NARROW = 0, // the width's; for the length: short
    LINE_END_MEDIUM = 1,
    LINE_END_WIDE = 2 // the width's; for the length: long
};

/** An arrow head of one end of a line: its kind, width and length as the file codes them. */
struct LineEnd
{
    sal_uInt32 nKind = LINE_END_NONE;
    sal_uInt32 nWidth = LINE_END_MEDIUM, nLength = LINE_END_MEDIUM;
};

// Kinds of shade of a fill's shade type property.
inline constexpr sal_uInt32 SHADE_GAMMA = 0x1, SHADE_SIGMA = 0x2, SHADE_BAND = 0x4,
                            SHADE_ONE_COLOR = 0x8;

/** A group of shapes: its own shape's id, the group it lies in, where it lies on the page
    (unturned, in master units; its members are placed by its frame already) and its
    clockwise turn about its centre. */
struct ShapeGroup
{
    sal_uInt32 nShapeId = 0;
    sal_uInt32 nParent = 0; // numbered from 1 in its page's groups; 0: on the page itself
    sal_Int32 nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    sal_Int32 nRotation = 0; // 1/65,536 degrees
};

/** A connector glued to shapes: the shapes' ids at its start and end (0 for a free end), the
    connector's id and the connection sites of the two shapes by their index. */
struct ConnectorRule
{
    sal_uInt32 nStartShape = 0, nEndShape = 0, nConnector = 0;
    sal_uInt32 nStartSite = 0, nEndSite = 0;
};

struct Shape
{
    sal_uInt32 nShapeId = 0;
    sal_uInt32 nGroup = 0;     // the innermost group holding it, numbered from 1; 0 none
    sal_uInt16 nShapeType = 0; // the drawing format's shape type (1 rectangle, 202 text box...)
    // Anchor in master units (576 per inch); all zero when the shape has none.
    sal_Int32 nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    sal_uInt8 nPlaceholder = PH_None;
    // The placeholder's place in its slide's layout: 0 the title, 1 to 4 the other areas; -1
    // none.
    sal_Int32 nPlaceholderPosition = -1;
    bool bHasText = false;
    TextBody aText;
    std::optional<Interaction> oClick;
    std::optional<AnimationInfo> oAnimation; // an effect of the older kind
    sal_uInt32 nMasterShapeId = 0;           // the master's shape this one stands for; 0 none
    // A picture frame's picture and a picture, texture or pattern fill's, by their numbers in
    // the picture store; 0 none.
    sal_uInt32 nPicture = 0, nFillPicture = 0;
    // The fill's type (FILL_*), colour and second colour as the drawing stores them, and
    // whether the shape is filled; nothing where the shape keeps the default.
    std::optional<sal_uInt32> oFillType, oFillColor, oFillBackColor;
    std::optional<bool> oFilled;
    // A shade's angle (degrees as a 16.16 fixed number), focus (-100 to 100 percent), focus
    // rectangle (16.16 fractions of the shape: left, top, right, bottom), shade type (SHADE_*)
    // and its colours with their places (16.16 fractions along the shade; none: the fill's
    // two colours).
    std::optional<sal_Int32> oFillAngle, oFillFocus;
    std::array<sal_Int32, 4> aFillTo{};
    std::optional<sal_uInt32> oShadeType;
    std::vector<std::pair<sal_uInt32, sal_Int32>> aShadeColors;
    // The outline's colour (as a fill colour), width in EMU, dash style (LINE_DASH_*) and whether
    // it is drawn; nothing where the shape keeps the default.
    std::optional<sal_uInt32> oLineColor, oLineWidth, oLineDash;
    std::optional<bool> oLine;
    LineEnd aLineStart, aLineEnd; // arrow heads
    // The shape is mirrored left to right, top to bottom (a line runs from its anchor's right or
    // bottom).
    bool bFlipH = false, bFlipV = false;
    // Turned clockwise by this many 1/65,536 degrees about its anchor's centre after its flips
    // (the anchor then being the turned shape's as the file keeps it).
    sal_Int32 nRotation = 0;
    // A freeform's geometry: its vertices in the coordinates of its frame (left, top, right,
    // bottom; the format's default 0 to 21,600), and its path's segments as the file codes them
    // (kind in the top three bits); no segments draws one line through the vertices.
    std::vector<std::pair<sal_Int32, sal_Int32>> aVertices;
    std::vector<sal_uInt16> aSegments;
    std::array<sal_Int32, 4> aGeometryFrame{0, 0, 21600, 21600};
    // The shape type's adjust values as the file gives them (the first eight).
    std::array<std::optional<sal_Int32>, 8> aAdjust;
    // The text's distances from the shape's left, top, right and bottom edge in EMU (914,400
    // an inch); nothing where the shape keeps the default.
    std::array<std::optional<sal_Int32>, 4> aTextInsets;
    sal_uInt32 nExObjRef = 0;                    // the external object the shape refers to; 0 none
    std::shared_ptr<const Media> pMedia;         // the movie a click on the shape plays; shared
    std::shared_ptr<const OleObject> pOleObject; // the object the shape shows; shared
};

struct Page
{
    sal_uInt32 nPersistId = 0;
    sal_uInt32 nSlideId = 0;
    sal_uInt32 nMasterId = 0;             // slides: the master's slide id
    sal_uInt32 nNotesId = 0;              // slides: the notes page's slide id, 0 without
    sal_Int32 nLayoutGeom = -1;           // the slide layout record's layout; -1 without the record
    bool bTitleMaster = false;            // masters: a title master, which follows nMasterId's
    bool bFollowMasterObjects = true;     // slides: the master's objects show on the slide
    bool bFollowMasterBackground = false; // the master's background shows on the page
    std::array<sal_uInt8, 8> aLayoutPlaceholders{}; // its placeholder ids by slot
    std::u16string aName;                           // slides: the name record's, if any
    std::optional<SlideShowInfo> oShowInfo;
    std::vector<Shape> aShapes;
    std::vector<ShapeGroup> aGroups;            // the groups shapes lie in, outer ones first
    std::vector<ConnectorRule> aConnectorRules; // the drawing's glued connectors
    std::vector<TextBody> aListTexts; // the texts the document's slide list holds for the page
    std::vector<MasterTextStyle> aTextStyles;      // masters: the text styles they define
    std::vector<sal_uInt32> aColorScheme;          // red, green, blue of the eight scheme colours
    std::vector<RecordNode> aTimeNodes;            // the animation trees of the newer kind
    std::optional<HeadersFooters> oHeadersFooters; // the page's own
    // The background shape's fill: its type (0 solid) and colour as the drawing stores it
    // (red, green, blue; or with FILL_SCHEME_INDEX, a scheme index in the low byte).
    std::optional<sal_uInt32> oBackgroundFillType, oBackgroundFillColor;
    // A shaded background's second colour, and its angle (degrees as a 16.16 fixed number).
    std::optional<sal_uInt32> oBackgroundBackColor;
    std::optional<sal_Int32> oBackgroundAngle;
    // The focus rectangle of a shade about a point: left, top, right, bottom as 16.16 fractions
    // of the shape.
    std::array<sal_Int32, 4> aBackgroundFillTo{};
    // A pattern, texture or picture background's picture: its number in the picture store.
    std::optional<sal_uInt32> oBackgroundBlip;
    /** A fill colour as red, green, blue; nothing for one the page cannot resolve. */
    std::optional<sal_uInt32> ResolveFillColor(sal_uInt32 nColor) const;
    /** The colour as red, green, blue; a scheme colour the page has not: nothing. */
    std::optional<sal_uInt32> ResolveColor(sal_uInt32 nColor) const;
    const Shape* FindPlaceholder(std::initializer_list<sal_uInt8> aKinds) const;
};

/** A sound of the document's sound collection. */
struct Sound
{
    std::u16string aName; // its file's name
    std::u16string aId;   // the number shapes and slides refer to it by, as decimal text
    std::optional<std::vector<sal_uInt8>> oData; // its file's bytes, when the file holds them
};

/** A custom show: its name and its slides' persist ids. */
struct NamedShow
{
    std::u16string aName;
    std::vector<sal_uInt32> aPersistIds;
};

/** The document's slide show settings, as the file holds them or their defaults. */
struct ShowSettings
{
    std::array<sal_uInt8, 4> aPenColor{0, 0, 0, 1}; // red, green, blue, index
    sal_uInt16 nStartSlide = 0;
    sal_Int16 nEndSlide = 0;
    std::u16string aShowName;
    sal_uInt32 nFlags = 1; // SHOW_*
};
inline constexpr sal_uInt32 SHOW_AUTO_ADVANCE = 0x01, SHOW_WITHOUT_ANIMATIONS = 0x02,
                            SHOW_SOME_SLIDES = 0x04, SHOW_CUSTOM = 0x08, SHOW_IN_WINDOW = 0x10,
                            SHOW_ENDLESS = 0x20, SHOW_LOOP = 0x80;

struct Document
{
    sal_Int32 nSlideWidth = 5760, nSlideHeight = 4320; // master units
    sal_Int32 nNotesWidth = 4320, nNotesHeight = 5760;
    sal_uInt16 nLastViewType = 0; // the view of the last user edit
    std::vector<Page> aSlides;
    std::vector<Page> aMasters;
    std::vector<Page> aNotes;
    std::optional<Page> oNotesMaster; // the notes pages' master
    // The ids of the external hyperlinks in list order, up to the first without its atom.
    std::vector<sal_uInt32> aHyperlinkIds;
    // What slides and notes pages show unless they say otherwise.
    std::optional<HeadersFooters> oSlideHeadersFooters, oNotesHeadersFooters;
    bool bOmitTitlePlace = false; // title slides show no date, header, footer or number
    // Where each picture of the picture store (numbered from 1) lies in the "Pictures" stream.
    std::vector<sal_uInt32> aPictureOffsets;
    std::vector<std::shared_ptr<const Media>> aMedia; // the movies
    std::vector<std::shared_ptr<const OleObject>> aOleObjects;
    // The macro project's compound file, unpacked; empty when the file says it has no macros.
    std::vector<sal_uInt8> aMacroProject;
    std::vector<Sound> aSounds;         // in the sound collection's order
    std::vector<NamedShow> aNamedShows; // those with a name, in order
    std::vector<std::u16string> aFonts; // the typefaces text runs name by index, in order
    ShowSettings aShowSettings;
    const Page* FindNotes(sal_uInt32 nSlideId) const;
    const Page* FindMaster(sal_uInt32 nMasterId) const;
    /** The master whose background the page shows: the end of its chain of masters it
        follows the background of; the page itself when it follows none. */
    const Page& BackgroundSource(const Page& rPage) const;
};

/** Reads the document from the two streams of the compound file ("Current User" may be
    empty: the last user edit is then searched from the end of the main stream). Throws
    FormatError. */
Document ReadDocument(const std::vector<sal_uInt8>& rMain, const std::vector<sal_uInt8>& rUser);

/** A picture of the "Pictures" stream: its kind and its file's bytes (a metafile's unpacked; a
    Windows metafile's with the placeable header its bounds and size give, a Macintosh
    picture's with the 512 bytes its files start with). */
struct Picture
{
    sal_uInt16 nType = 0; // RT_EscherBlipPNG, JPEG, DIB, EMF, WMF or PICT
    std::vector<sal_uInt8> aData;
};

/** The picture the store numbers so (from 1); nothing when there is none there, it is of
    another kind or its record runs past the stream. */
std::optional<Picture> ReadPicture(const Document& rDocument,
                                   const std::vector<sal_uInt8>& rPictures, sal_uInt32 nBlip);

/** Master units to hundredths of a millimetre. */
inline sal_Int32 MasterToMM100(sal_Int32 n)
{
    return sal_Int32(sal_Int64(n) * 2540 / 576);
}

} // namespace qd::ppt
