// The record reader of binary presentations. Every record is an 8-byte header (version and
// instance, type, length) and its body; containers (version 0xF) hold records. Lengths are
// checked against the parent, offsets against the stream, the edit chain and the persist
// directory against cycles, and nesting against a depth limit, so hostile files end in a
// FormatError instead of reading outside the data.
#include <filter/ppt/pptrecords.hxx>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>
#include <set>

#include <cppo/exception.hxx>
#include <storagekit/storage.hxx>

#include <zlib.h>

namespace qd::ppt
{
namespace
{
constexpr sal_uInt32 HEADER_TOKEN = 0xE391C05F;
constexpr sal_uInt32 HEADER_TOKEN_ENCRYPTED = 0xF3D1C4DF;
constexpr int MAX_DEPTH = 32;
// A page has at most this many shapes and a text at most this many runs: beyond lies a hostile
// count, not a presentation.
constexpr std::size_t MAX_SHAPES = 100000;
constexpr std::size_t MAX_PAGES = 65535;
constexpr sal_uInt32 MAX_STYLE_LEVELS = 5;
// Animation trees nest deeper than drawings; a page's trees together hold at most this many
// records.
constexpr int MAX_TREE_DEPTH = 64;
constexpr std::size_t MAX_TREE_RECORDS = 200000;
constexpr std::u16string_view PPT10_TAG = u"___PPT10";
constexpr std::size_t MAX_PICTURES = 65535;
constexpr std::size_t MAX_MEDIA = 65535, MAX_MEDIA_NAMES = 16;
constexpr sal_uInt32 MEDIA_LOOP = 0x0001;
constexpr std::size_t MAX_SOUNDS = 65535, MAX_NAMED_SHOWS = 65535;
constexpr std::size_t MAX_OLE_OBJECTS = 65535;
// An object's compound file unpacks to at most this, and to no more than deflate can make of
// the packed bytes.
constexpr std::size_t MAX_OLE_STORAGE_SIZE = 256u << 20, DEFLATE_MAX_RATIO = 1032;
// A metafile picture unpacks to at most this: beyond lies a hostile size, not a picture.
constexpr std::size_t MAX_METAFILE_SIZE = 256u << 20;
// What a metafile picture's header says of its data's compression.
constexpr sal_uInt8 METAFILE_DEFLATE = 0x00, METAFILE_STORED = 0xFE;
// The metafile header after the picture's ids: sizes, bounds and compression.
constexpr std::size_t METAFILE_HEADER_SIZE = 34;
// A Macintosh picture's file starts with this many bytes its blip does not keep.
constexpr std::size_t PICT_FILE_HEADER_SIZE = 512;
constexpr sal_uInt32 NO_PICTURE = 0xFFFFFFFF;
// Shape flags and the drawing properties the reader takes.
constexpr sal_uInt32 SP_GROUP_OR_PATRIARCH = 0x0005, SP_PATRIARCH = 0x0004, SP_BACKGROUND = 0x0400;
constexpr sal_uInt32 PROP_FILL_TYPE = 0x0180, PROP_FILL_COLOR = 0x0181,
                     PROP_FILL_BACK_COLOR = 0x0183, PROP_FILL_ANGLE = 0x018B,
                     PROP_FILL_TO_LEFT = 0x018D, PROP_FILL_TO_BOTTOM = 0x0190,
                     PROP_FILL_BLIP = 0x0186, PROP_MASTER_SHAPE = 0x0301;
constexpr sal_uInt32 PROP_TEXT_LEFT = 0x0081, PROP_TEXT_BOTTOM = 0x0084, PROP_PICTURE = 0x0104,
                     PROP_FILL_FLAGS = 0x01BF;
constexpr sal_uInt32 PROP_ADJUST_FIRST = 0x0147, PROP_ADJUST_LAST = 0x014E;
constexpr sal_uInt32 PROP_ROTATION = 0x0004;
constexpr sal_uInt32 PROP_FILL_FOCUS = 0x018C, PROP_SHADE_COLORS = 0x0197, PROP_SHADE_TYPE = 0x019C;
constexpr sal_uInt32 PROP_LINE_START_ARROW = 0x01D0, PROP_LINE_END_ARROW = 0x01D1,
                     PROP_LINE_START_WIDTH = 0x01D2, PROP_LINE_START_LENGTH = 0x01D3,
                     PROP_LINE_END_WIDTH = 0x01D4, PROP_LINE_END_LENGTH = 0x01D5;
// A font entity: its typeface's name in 32 characters, then its character set and pitch.
constexpr std::size_t FONT_ENTITY_SIZE = 68, FONT_NAME_CHARACTERS = 32;
constexpr std::size_t MAX_FONTS = 65535, MAX_CONNECTOR_RULES = 100000;
constexpr std::size_t CONNECTOR_RULE_SIZE = 24;
constexpr sal_uInt32 PROP_GEO_LEFT = 0x0140, PROP_GEO_BOTTOM = 0x0143, PROP_VERTICES = 0x0145,
                     PROP_SEGMENT_INFO = 0x0146;
// A freeform's arrays hold no more entries than a polygon of the drawing layer takes.
constexpr std::size_t MAX_PATH_ENTRIES = 0xFFFF;
constexpr sal_uInt32 PROP_LINE_COLOR = 0x01C0, PROP_LINE_WIDTH = 0x01CB, PROP_LINE_DASH = 0x01CE,
                     PROP_LINE_FLAGS = 0x01FF;
// The drawn flag of the line's flags, and the bit that says the flag is given.
constexpr sal_uInt32 LINE_FLAG_LINE = 0x0008, LINE_FLAG_USE_LINE = 0x00080000;
constexpr sal_uInt32 SP_FLIP_H = 0x0040, SP_FLIP_V = 0x0080;
// The filled flag of the fill's flags, and the bit that says the flag is given.
constexpr sal_uInt32 FILL_FLAG_FILLED = 0x0010, FILL_FLAG_USE_FILLED = 0x00100000;
constexpr sal_uInt32 PROP_IS_BLIP = 0x4000, PROP_IS_COMPLEX = 0x8000;
constexpr sal_uInt32 SLIDE_FOLLOWS_MASTER_OBJECTS = 0x0001,
                     SLIDE_FOLLOWS_MASTER_BACKGROUND = 0x0004;

struct Header
{
    sal_uInt16 nVersion = 0;
    sal_uInt16 nInstance = 0;
    sal_uInt16 nType = 0;
    sal_uInt32 nLength = 0;
    std::size_t nBody = 0; // offset of the body
    std::size_t End() const { return nBody + nLength; }
    bool IsContainer() const { return nVersion == 0xF; }
};

std::string hex(std::size_t n)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string s;
    do
    {
        s.insert(s.begin(), DIGITS[n & 0xF]);
        n >>= 4;
    } while (n);
    return "0x" + s;
}

class Reader
{
public:
    explicit Reader(const std::vector<sal_uInt8>& rData) : mrData(rData) {}

    std::size_t Size() const { return mrData.size(); }
    const sal_uInt8* Data() const { return mrData.data(); }

    sal_uInt32 U8(std::size_t nPos) const
    {
        Need(nPos, 1);
        return mrData[nPos];
    }
    sal_uInt32 U16(std::size_t nPos) const
    {
        Need(nPos, 2);
        return sal_uInt32(mrData[nPos]) | sal_uInt32(mrData[nPos + 1]) << 8;
    }
    sal_uInt32 U32(std::size_t nPos) const
    {
        Need(nPos, 4);
        return U16(nPos) | U16(nPos + 2) << 16;
    }
    sal_Int32 S32(std::size_t nPos) const { return sal_Int32(U32(nPos)); }
    sal_Int32 S16(std::size_t nPos) const { return sal_Int16(sal_uInt16(U16(nPos))); }

    /** A string record's UTF-16 characters (a last odd byte is no character). */
    std::u16string String(const Header& h) const
    {
        std::u16string s;
        for (std::size_t p = h.nBody; p + 2 <= h.End(); p += 2)
            s += char16_t(U16(p));
        return s;
    }

    /** The header at the position, whose record must end by the parent's end. */
    Header ReadHeader(std::size_t nPos, std::size_t nParentEnd) const
    {
        if (nPos + 8 > nParentEnd)
            throw FormatError("a record header at " + hex(nPos) + " runs past its parent");
        Header h;
        const sal_uInt32 nVerInst = U16(nPos);
        h.nVersion = sal_uInt16(nVerInst & 0xF);
        h.nInstance = sal_uInt16(nVerInst >> 4);
        h.nType = sal_uInt16(U16(nPos + 2));
        h.nLength = U32(nPos + 4);
        h.nBody = nPos + 8;
        if (h.nLength > nParentEnd - h.nBody)
            throw FormatError("the record of type " + hex(h.nType) + " at " + hex(nPos) +
                              " is longer than its parent");
        return h;
    }

    /** The children of a container, each checked against it. */
    std::vector<Header> Children(const Header& rParent) const
    {
        std::vector<Header> aChildren;
        for (std::size_t nPos = rParent.nBody; nPos < rParent.End();)
        {
            const Header h = ReadHeader(nPos, rParent.End());
            aChildren.push_back(h);
            nPos = h.End();
        }
        return aChildren;
    }

    /** The children that fit; a last child longer than what is left ends the list. Some
        writers give small atoms of a shape's client data a wrong length; nothing outside the
        container is read. */
    std::vector<Header> ChildrenThatFit(const Header& rParent) const
    {
        std::vector<Header> aChildren;
        for (std::size_t nPos = rParent.nBody; nPos + 8 <= rParent.End();)
        {
            const sal_uInt32 nLength = U32(nPos + 4);
            if (nLength > rParent.End() - nPos - 8)
                break;
            aChildren.push_back(ReadHeader(nPos, rParent.End()));
            nPos = aChildren.back().End();
        }
        return aChildren;
    }

private:
    void Need(std::size_t nPos, std::size_t nCount) const
    {
        if (nPos > mrData.size() || nCount > mrData.size() - nPos)
            throw FormatError("a value at " + hex(nPos) + " lies past the end of the stream");
    }
    const std::vector<sal_uInt8>& mrData;
};

// Where a group's children land on the page: their anchors are in the group's own
// coordinates, which its frame maps onto the group's anchor (in its parent's).
// A flipped group mirrors its children about its middle: their anchors, their own flips and
// the sense of their turns.
struct Placement
{
    double fScaleX = 1, fScaleY = 1, fOffsetX = 0, fOffsetY = 0;
    bool bMirrorX = false, bMirrorY = false;

    sal_Int32 X(sal_Int32 n) const { return clamped(fOffsetX + fScaleX * n); }
    sal_Int32 Y(sal_Int32 n) const { return clamped(fOffsetY + fScaleY * n); }
    static sal_Int32 clamped(double f) { return sal_Int32(std::clamp(std::round(f), -1e9, 1e9)); }
    void Apply(Shape& r) const
    {
        r.nLeft = X(r.nLeft), r.nRight = X(r.nRight);
        r.nTop = Y(r.nTop), r.nBottom = Y(r.nBottom);
        if (bMirrorX)
            std::swap(r.nLeft, r.nRight);
        if (bMirrorY)
            std::swap(r.nTop, r.nBottom);
        r.bFlipH = r.bFlipH != bMirrorX;
        r.bFlipV = r.bFlipV != bMirrorY;
        if (bMirrorX != bMirrorY)
            r.nRotation = r.nRotation == INT32_MIN ? INT32_MAX : -r.nRotation;
    }
    // The group's frame (its children's coordinates) mapped onto its placed anchor (that of
    // its unturned shape), mirrored as the group is flipped; a frame or anchor of no size
    // keeps this placement.
    Placement Inner(const std::array<sal_Int32, 4>& rFrame, const ShapeGroup& rGroup, bool bFlipH,
                    bool bFlipV) const
    {
        const double fFrameW = double(rFrame[2]) - rFrame[0];
        const double fFrameH = double(rFrame[3]) - rFrame[1];
        const double fW = double(rGroup.nRight) - rGroup.nLeft;
        const double fH = double(rGroup.nBottom) - rGroup.nTop;
        if (fFrameW <= 0 || fFrameH <= 0 || fW <= 0 || fH <= 0)
            return *this;
        Placement a;
        a.bMirrorX = bFlipH;
        a.bMirrorY = bFlipV;
        a.fScaleX = (bFlipH ? -fW : fW) / fFrameW;
        a.fScaleY = (bFlipV ? -fH : fH) / fFrameH;
        a.fOffsetX = (bFlipH ? rGroup.nRight : rGroup.nLeft) - a.fScaleX * rFrame[0];
        a.fOffsetY = (bFlipV ? rGroup.nBottom : rGroup.nTop) - a.fScaleY * rFrame[1];
        return a;
    }
};

// The anchor a turned shape keeps is that of its turned bound when it stands more upright
// than not (turned by 45 to 135 or 225 to 315 degrees): its sides are exchanged about the
// same middle.
void unturnedAnchor(sal_Int32 nRotation, sal_Int32& rLeft, sal_Int32& rTop, sal_Int32& rRight,
                    sal_Int32& rBottom)
{
    double fDegrees = std::fmod(nRotation / 65536.0, 360.0);
    if (fDegrees < 0)
        fDegrees += 360;
    if (!((fDegrees >= 45 && fDegrees < 135) || (fDegrees >= 225 && fDegrees < 315)))
        return;
    const sal_Int64 nCentreX2 = sal_Int64(rLeft) + rRight, nCentreY2 = sal_Int64(rTop) + rBottom;
    const sal_Int64 nW = sal_Int64(rRight) - rLeft, nH = sal_Int64(rBottom) - rTop;
    const auto bounded = [](sal_Int64 n) { return sal_Int32(std::clamp<sal_Int64>(n, -1e9, 1e9)); };
    rLeft = bounded((nCentreX2 - nH) / 2);
    rRight = bounded((nCentreX2 + nH) / 2);
    rTop = bounded((nCentreY2 - nW) / 2);
    rBottom = bounded((nCentreY2 + nW) / 2);
}

class DocumentReader
{
public:
    DocumentReader(const std::vector<sal_uInt8>& rMain, const std::vector<sal_uInt8>& rUser)
        : maMain(rMain), maUser(rUser)
    {
    }

    // The document as its last edit left it: the slides, masters and notes of its slide
    // lists, headers and footers, movies, pictures, sounds, custom shows and show settings;
    // a missing document record or a slide size out of range throws FormatError, records
    // it does not know are passed over.
    Document Read()
    {
        ReadEditChain(CurrentEditOffset());
        const std::size_t nDocument = PersistOffset(mnDocPersistId);
        const Header aDoc = maMain.ReadHeader(nDocument, maMain.Size());
        if (aDoc.nType != RT_Document)
            throw FormatError("the document record is missing");
        Document aResult;
        aResult.nLastViewType = mnLastViewType;
        bool bMediaRead = false, bSoundsRead = false, bShowsRead = false, bSettingsRead = false;
        sal_uInt32 nNotesMaster = 0; // the notes master's persist id
        for (const Header& h : maMain.Children(aDoc))
        {
            if (h.nType == RT_DocumentAtom && h.nLength >= 16)
            {
                aResult.nSlideWidth = maMain.S32(h.nBody);
                aResult.nSlideHeight = maMain.S32(h.nBody + 4);
                aResult.nNotesWidth = maMain.S32(h.nBody + 8);
                aResult.nNotesHeight = maMain.S32(h.nBody + 12);
            }
            if (h.nType == RT_DocumentAtom && h.nLength >= 38)
            {
                nNotesMaster = maMain.U32(h.nBody + 24);
                aResult.bOmitTitlePlace = maMain.U8(h.nBody + 37) != 0;
            }
            if (h.nType == RT_HeadersFooters && h.IsContainer() && h.nInstance == 3)
                aResult.oSlideHeadersFooters = ReadHeadersFooters(h);
            else if (h.nType == RT_HeadersFooters && h.IsContainer() && h.nInstance == 4)
                aResult.oNotesHeadersFooters = ReadHeadersFooters(h);
            else if (h.nType == RT_SlideListWithText && h.IsContainer())
            {
                std::vector<Page>& rList = h.nInstance == 0   ? aResult.aSlides
                                           : h.nInstance == 1 ? aResult.aMasters
                                                              : aResult.aNotes;
                if (h.nInstance <= 2)
                    ReadSlideList(h, rList);
            }
            else if (h.nType == RT_ExObjList && h.IsContainer())
            {
                // The movies of the first list only, as the shapes' references name them.
                if (!bMediaRead)
                {
                    ReadMedia(h, aResult.aMedia);
                    ReadOleObjects(h, aResult.aOleObjects);
                }
                bMediaRead = true;
                ReadHyperlinkIds(h, aResult.aHyperlinkIds);
            }
            else if (h.nType == RT_DocInfoList && h.IsContainer() && aResult.aMacroProject.empty())
                aResult.aMacroProject = ReadMacroProject(h);
            else if (h.nType == RT_PPDrawingGroup && h.IsContainer())
                ReadPictureStore(h, aResult.aPictureOffsets);
            else if (h.nType == RT_NamedShows && h.IsContainer() && !bShowsRead)
            {
                ReadNamedShows(h, aResult.aNamedShows);
                bShowsRead = true;
            }
            else if (h.nType == RT_SlideShowDocInfoAtom && h.nLength >= 80 && !bSettingsRead)
            {
                ReadShowSettings(h, aResult.aShowSettings);
                bSettingsRead = true;
            }
            else if (h.nType == RT_Environment && h.IsContainer() && aResult.aFonts.empty())
                ReadFonts(h, aResult.aFonts);
            else if (h.nType == RT_SoundCollection && h.IsContainer() && !bSoundsRead)
            {
                ReadSounds(h, aResult.aSounds);
                bSoundsRead = true;
            }
        }
        if (aResult.nSlideWidth <= 0 || aResult.nSlideHeight <= 0 ||
            aResult.nSlideWidth > 0x7FFFFF || aResult.nSlideHeight > 0x7FFFFF)
            throw FormatError("the slide size is not sensible");
        for (std::vector<Page>* pList : {&aResult.aMasters, &aResult.aSlides, &aResult.aNotes})
            for (Page& r : *pList)
                ReadPage(r);
        if (nNotesMaster)
            ReadNotesMaster(nNotesMaster, aResult);
        // A shape whose click plays its media names the movie it stands for (the first of
        // that id).
        std::map<sal_uInt32, std::shared_ptr<const Media>> aMediaById;
        for (const auto& p : aResult.aMedia)
            aMediaById.emplace(p->nId, p);
        // A shape that refers to an embedded or linked object shows it.
        std::map<sal_uInt32, std::shared_ptr<const OleObject>> aOleById;
        for (const auto& p : aResult.aOleObjects)
            aOleById.emplace(p->nId, p);
        for (std::vector<Page>* pList : {&aResult.aMasters, &aResult.aSlides, &aResult.aNotes})
            for (Page& r : *pList)
                for (Shape& rShape : r.aShapes)
                {
                    if (const auto it = aMediaById.find(rShape.nExObjRef);
                        it != aMediaById.end() && rShape.oClick &&
                        rShape.oClick->nAction == IA_MEDIA)
                        rShape.pMedia = it->second;
                    if (const auto it = aOleById.find(rShape.nExObjRef);
                        rShape.nExObjRef && it != aOleById.end())
                        rShape.pOleObject = it->second;
                }
        // A shape that stands for one of its master's takes that shape's click and effect
        // when it has none of its own.
        for (Page& rSlide : aResult.aSlides)
            if (const Page* pMaster = aResult.FindMaster(rSlide.nMasterId))
                for (Shape& rShape : rSlide.aShapes)
                {
                    if (!rShape.nMasterShapeId || rShape.oAnimation)
                        continue;
                    for (const Shape& rFrom : pMaster->aShapes)
                        if (rFrom.nShapeId == rShape.nMasterShapeId)
                        {
                            rShape.oAnimation = rFrom.oAnimation;
                            if (!rShape.oClick)
                                rShape.oClick = rFrom.oClick;
                            break;
                        }
                }
        return aResult;
    }

private:
    std::size_t CurrentEditOffset()
    {
        if (maUser.Size() >= 20)
        {
            const Header h = maUser.ReadHeader(0, maUser.Size());
            if (h.nType != RT_CurrentUserAtom || h.nLength < 12)
                throw FormatError("the current user record is damaged");
            const sal_uInt32 nToken = maUser.U32(h.nBody + 4);
            if (nToken == HEADER_TOKEN_ENCRYPTED)
                throw FormatError("the presentation is encrypted");
            if (nToken != HEADER_TOKEN)
                throw FormatError("the current user record has an unknown token");
            return maUser.U32(h.nBody + 8);
        }
        // Without the current user: the last user edit of the main stream.
        std::size_t nFound = SIZE_MAX;
        for (std::size_t nPos = 0; nPos + 8 <= maMain.Size();)
        {
            const Header h = maMain.ReadHeader(nPos, maMain.Size());
            if (h.nType == RT_UserEditAtom)
                nFound = nPos;
            nPos = h.End();
        }
        if (nFound == SIZE_MAX)
            throw FormatError("the main stream has no user edit");
        return nFound;
    }

    void ReadEditChain(std::size_t nOffset)
    {
        std::set<std::size_t> aSeen;
        bool bNewest = true;
        while (true)
        {
            if (!aSeen.insert(nOffset).second)
                throw FormatError("the user edits form a cycle at " + hex(nOffset));
            const Header h = maMain.ReadHeader(nOffset, maMain.Size());
            if (h.nType != RT_UserEditAtom || h.nLength < 28)
                throw FormatError("no user edit at " + hex(nOffset));
            const sal_uInt32 nLastEdit = maMain.U32(h.nBody + 8);
            const sal_uInt32 nDirectory = maMain.U32(h.nBody + 12);
            if (bNewest)
            {
                mnDocPersistId = maMain.U32(h.nBody + 16);
                mnLastViewType = sal_uInt16(maMain.U16(h.nBody + 24));
            }
            bNewest = false;
            ReadPersistDirectory(nDirectory);
            if (nLastEdit == 0)
                break;
            nOffset = nLastEdit;
        }
    }

    void ReadPersistDirectory(std::size_t nOffset)
    {
        const Header h = maMain.ReadHeader(nOffset, maMain.Size());
        if (h.nType != RT_PersistDirectoryAtom)
            throw FormatError("no persist directory at " + hex(nOffset));
        for (std::size_t nPos = h.nBody; nPos < h.End();)
        {
            const sal_uInt32 nEntry = maMain.U32(nPos);
            const sal_uInt32 nFirst = nEntry & 0xFFFFF, nCount = nEntry >> 20;
            nPos += 4;
            if (sal_uInt64(nCount) * 4 > h.End() - nPos)
                throw FormatError("a persist directory entry runs past its record");
            for (sal_uInt32 i = 0; i < nCount; ++i, nPos += 4)
                // Newer edits come first in the chain and win.
                maPersist.emplace(nFirst + i, maMain.U32(nPos));
        }
    }

    std::size_t PersistOffset(sal_uInt32 nId) const
    {
        const auto it = maPersist.find(nId);
        if (it == maPersist.end())
            throw FormatError("the persist object " + std::to_string(nId) + " is not stored");
        if (it->second >= maMain.Size())
            throw FormatError("the persist object " + std::to_string(nId) +
                              " lies past the end of the stream");
        return it->second;
    }

    void ReadHyperlinkIds(const Header& rList, std::vector<sal_uInt32>& rIds) const
    {
        for (const Header& h : maMain.Children(rList))
        {
            if (h.nType != RT_ExHyperlink || !h.IsContainer())
                continue;
            const std::vector<Header> aParts = maMain.Children(h);
            const auto it = std::find_if(
                aParts.begin(), aParts.end(),
                [](const Header& r) { return r.nType == RT_ExHyperlinkAtom && r.nLength >= 4; });
            if (it == aParts.end())
                return;
            rIds.push_back(maMain.U32(it->nBody));
        }
    }

    // The movies of the external object list, each with its id, loop flag and file names from
    // its video container.
    void ReadMedia(const Header& rList, std::vector<std::shared_ptr<const Media>>& rMedia) const
    {
        for (const Header& h : maMain.Children(rList))
        {
            if ((h.nType != RT_ExAviMovie && h.nType != RT_ExMCIMovie) || !h.IsContainer())
                continue;
            for (const Header& v : maMain.Children(h))
            {
                if (v.nType != RT_ExVideoContainer || !v.IsContainer())
                    continue;
                Media aMedia;
                bool bAtom = false;
                for (const Header& c : maMain.Children(v))
                {
                    if (c.nType == RT_ExMediaAtom && c.nLength >= 8)
                    {
                        bAtom = true;
                        aMedia.nId = maMain.U32(c.nBody);
                        aMedia.bLoop = (maMain.U16(c.nBody + 4) & MEDIA_LOOP) != 0;
                    }
                    else if (c.nType == RT_CString && aMedia.aNames.size() < MAX_MEDIA_NAMES)
                        aMedia.aNames.push_back(maMain.String(c));
                }
                if (bAtom && rMedia.size() >= MAX_MEDIA)
                    throw FormatError("the external object list holds too many movies");
                if (bAtom)
                    rMedia.push_back(std::make_shared<const Media>(std::move(aMedia)));
                break;
            }
        }
    }

    // The embedded and linked objects of the list, each with the compound file of the storage
    // record its atom names through the persist directory.
    void ReadOleObjects(const Header& rList,
                        std::vector<std::shared_ptr<const OleObject>>& rObjects) const
    {
        for (const Header& h : maMain.Children(rList))
        {
            if ((h.nType != RT_ExEmbed && h.nType != RT_ExOleLink) || !h.IsContainer())
                continue;
            OleObject aObject;
            aObject.bLinked = h.nType == RT_ExOleLink;
            std::optional<sal_uInt32> oPersist;
            for (const Header& c : maMain.Children(h))
            {
                if (c.nType == RT_ExOleObjAtom && c.nLength >= 24)
                {
                    aObject.nId = maMain.U32(c.nBody + 8);
                    oPersist = maMain.U32(c.nBody + 16);
                }
                else if (c.nType == RT_CString && c.nInstance == 1)
                    aObject.aMenuName = maMain.String(c);
                else if (c.nType == RT_CString && c.nInstance == 2)
                    aObject.aProgId = maMain.String(c);
            }
            if (!oPersist)
                continue;
            if (rObjects.size() >= MAX_OLE_OBJECTS)
                throw FormatError("the external object list holds too many objects");
            aObject.aStorage =
                ReadOleStorage(*oPersist, "the embedded object " + std::to_string(aObject.nId));
            rObjects.push_back(std::make_shared<const OleObject>(std::move(aObject)));
        }
    }

    // An object's storage record: its compound file as it is (instance 0) or deflated after
    // its unpacked size (instance 1).
    std::vector<sal_uInt8> ReadOleStorage(sal_uInt32 nPersist, const std::string& aWhich) const
    {
        const std::size_t nOffset = PersistOffset(nPersist);
        const Header h = maMain.ReadHeader(nOffset, maMain.Size());
        if (h.nType != RT_ExOleObjStg)
            throw FormatError(aWhich + " has no storage record at " + hex(nOffset));
        const sal_uInt8* pBody = maMain.Data() + h.nBody;
        std::vector<sal_uInt8> aData;
        if (h.nInstance == 0)
            aData.assign(pBody, pBody + h.nLength);
        else
        {
            if (h.nLength < 4)
                throw FormatError(aWhich + "'s storage record is too short");
            const std::size_t nSize = maMain.U32(h.nBody), nPacked = h.nLength - 4;
            // Deflate packs at most 1032 to 1: a larger size is none the data can have.
            if (nSize > MAX_OLE_STORAGE_SIZE || nSize > (nPacked + 1) * DEFLATE_MAX_RATIO)
                throw FormatError(aWhich + "'s storage claims " + std::to_string(nSize) +
                                  " bytes unpacked from " + std::to_string(nPacked));
            aData.resize(nSize);
            uLongf nOut = uLongf(nSize);
            if (nSize == 0 || uncompress(aData.data(), &nOut, pBody + 4, uLong(nPacked)) != Z_OK ||
                nOut != nSize)
                throw FormatError(aWhich + "'s storage does not unpack to the size it gives");
        }
        if (!QotStorage::IsStorageFile(aData.data(), aData.size()))
            throw FormatError(aWhich + "'s storage is no compound file");
        return aData;
    }

    // The macro project: the storage record the macro atom names by its persist id, when the
    // atom says the document has macros.
    std::vector<sal_uInt8> ReadMacroProject(const Header& rList) const
    {
        for (const Header& h : maMain.Children(rList))
        {
            if (h.nType != RT_VBAInfo || !h.IsContainer())
                continue;
            for (const Header& c : maMain.Children(h))
                if (c.nType == RT_VBAInfoAtom && c.nLength >= 12)
                    return maMain.U32(c.nBody + 4) != 0
                               ? ReadOleStorage(maMain.U32(c.nBody), "the macro project")
                               : std::vector<sal_uInt8>();
        }
        return {};
    }

    // The custom shows: each named by its first string, its slides' persist ids in its slide
    // list; one without a name is none.
    void ReadNamedShows(const Header& rShows, std::vector<NamedShow>& rResult) const
    {
        for (const Header& h : maMain.Children(rShows))
        {
            if (h.nType != RT_NamedShow || !h.IsContainer())
                continue;
            if (rResult.size() >= MAX_NAMED_SHOWS)
                throw FormatError("the document holds too many custom shows");
            std::optional<NamedShow> oShow;
            for (const Header& c : maMain.Children(h))
            {
                if (c.nType == RT_CString && !oShow)
                    oShow = NamedShow{maMain.String(c), {}};
                else if (c.nType == RT_NamedShowSlides && oShow && oShow->aPersistIds.empty())
                    for (std::size_t p = c.nBody; p + 4 <= c.End(); p += 4)
                        oShow->aPersistIds.push_back(maMain.U32(p));
            }
            if (oShow && !oShow->aName.empty())
                rResult.push_back(std::move(*oShow));
        }
    }

    // Pen colour, restart time (not used), start and end slide, the show's name in a field of
    // 32 characters, flags.
    void ReadShowSettings(const Header& h, ShowSettings& r) const
    {
        for (std::size_t i = 0; i < r.aPenColor.size(); ++i)
            r.aPenColor[i] = sal_uInt8(maMain.U8(h.nBody + i));
        r.nStartSlide = sal_uInt16(maMain.U16(h.nBody + 8));
        r.nEndSlide = sal_Int16(maMain.S16(h.nBody + 10));
        constexpr std::size_t NAME_CHARACTERS = 32;
        r.aShowName.clear();
        for (std::size_t i = 0; i < NAME_CHARACTERS; ++i)
        {
            const char16_t c = char16_t(maMain.U16(h.nBody + 12 + 2 * i));
            if (c == 0)
                break;
            r.aShowName += c;
        }
        r.nFlags = maMain.U32(h.nBody + 76);
    }

    // The sounds of the sound collection: the first string of each its name, the third the
    // number it is referred to by, and its data when it has them.
    void ReadSounds(const Header& rCollection, std::vector<Sound>& rSounds) const
    {
        for (const Header& h : maMain.Children(rCollection))
        {
            if (h.nType != RT_Sound || !h.IsContainer())
                continue;
            if (rSounds.size() >= MAX_SOUNDS)
                throw FormatError("the sound collection holds too many sounds");
            Sound aSound;
            int nString = 0;
            for (const Header& c : maMain.Children(h))
            {
                if (c.nType == RT_CString)
                {
                    if (nString == 0)
                        aSound.aName = maMain.String(c);
                    else if (nString == 2)
                        aSound.aId = maMain.String(c);
                    ++nString;
                }
                else if (c.nType == RT_SoundData && !aSound.oData)
                    aSound.oData.emplace(maMain.Data() + c.nBody, maMain.Data() + c.End());
            }
            rSounds.push_back(std::move(aSound));
        }
    }

    // The picture store's entries: where each picture lies in the "Pictures" stream.
    void ReadPictureStore(const Header& rGroup, std::vector<sal_uInt32>& rOffsets) const
    {
        for (const Header& g : maMain.Children(rGroup))
            if (g.nType == RT_EscherDggContainer && g.IsContainer())
                for (const Header& b : maMain.Children(g))
                    if (b.nType == RT_EscherBStoreContainer && b.IsContainer())
                        for (const Header& e : maMain.Children(b))
                        {
                            if (rOffsets.size() >= MAX_PICTURES)
                                throw FormatError("the picture store holds too many pictures");
                            // An entry too short keeps its number with no picture.
                            rOffsets.push_back(e.nType == RT_EscherBSE && e.nLength >= 36
                                                   ? maMain.U32(e.nBody + 28)
                                                   : NO_PICTURE);
                        }
    }

    // The typefaces of the environment's font collection, in its order; a name runs to its
    // first null.
    void ReadFonts(const Header& rEnvironment, std::vector<std::u16string>& rFonts) const
    {
        for (const Header& c : maMain.ChildrenThatFit(rEnvironment))
        {
            if (c.nType != RT_FontCollection || !c.IsContainer())
                continue;
            for (const Header& h : maMain.ChildrenThatFit(c))
            {
                if (h.nType != RT_FontEntityAtom || rFonts.size() >= MAX_FONTS)
                    continue;
                std::u16string aName;
                // A record cut short is the font of no name (the text's own font).
                for (std::size_t i = 0; h.nLength >= FONT_ENTITY_SIZE && i < FONT_NAME_CHARACTERS;
                     ++i)
                {
                    const char16_t c16 = char16_t(maMain.U16(h.nBody + 2 * i));
                    if (c16 == 0)
                        break;
                    aName += c16;
                }
                rFonts.push_back(std::move(aName));
            }
            return;
        }
    }

    void ReadSlideList(const Header& rList, std::vector<Page>& rPages)
    {
        std::vector<TextBody>* pTexts = nullptr;
        TextBody* pText = nullptr;
        for (const Header& h : maMain.Children(rList))
        {
            if (h.nType == RT_SlidePersistAtom && h.nLength >= 16)
            {
                if (rPages.size() >= MAX_PAGES)
                    throw FormatError("the document lists too many pages");
                Page& r = rPages.emplace_back();
                r.nPersistId = maMain.U32(h.nBody);
                r.nSlideId = maMain.U32(h.nBody + 12);
                pTexts = &r.aListTexts;
                pText = nullptr;
            }
            else if (pTexts)
                ReadTextRecord(h, pTexts, pText);
        }
    }

    // One record of a text sequence: a header starts a text, characters and styles fill it.
    void ReadTextRecord(const Header& h, std::vector<TextBody>* pTexts, TextBody*& rpText)
    {
        switch (h.nType)
        {
        case RT_TextHeaderAtom:
            if (h.nLength >= 4)
            {
                rpText = &pTexts->emplace_back();
                rpText->nType = maMain.U32(h.nBody);
            }
            break;
        case RT_TextCharsAtom:
        case RT_TextBytesAtom:
        {
            if (!rpText)
                rpText = &pTexts->emplace_back();
            std::u16string aText;
            const bool bWide = h.nType == RT_TextCharsAtom;
            for (std::size_t p = h.nBody; p + (bWide ? 2 : 1) <= h.End(); p += bWide ? 2 : 1)
                aText += char16_t(bWide ? maMain.U16(p) : maMain.U8(p));
            SetText(*rpText, aText);
            break;
        }
        case RT_StyleTextPropAtom:
            if (rpText)
                ReadStyles(h, *rpText);
            break;
        default:
            break;
        }
    }

    static void SetText(TextBody& rBody, const std::u16string& rText)
    {
        rBody.aParagraphs.clear();
        std::u16string aPara;
        for (char16_t c : rText)
        {
            if (c == u'\r')
            {
                rBody.aParagraphs.push_back({aPara, 0, {}});
                aPara.clear();
            }
            else
                aPara += c == 0x0B ? u'\n' : c;
        }
        rBody.aParagraphs.push_back({aPara, 0, {}});
    }

    // Paragraph levels and character runs; a style record that does not add up is ignored,
    // the text stays as it is.
    void ReadStyles(const Header& h, TextBody& rBody) const
    {
        sal_uInt64 nTotal = 0;
        for (const TextParagraph& r : rBody.aParagraphs)
            nTotal += r.aText.size() + 1;
        try
        {
            std::size_t p = h.nBody;
            std::vector<std::pair<sal_uInt32, sal_uInt16>> aParaRuns;
            for (sal_uInt64 nDone = 0; nDone < nTotal;)
            {
                const sal_uInt32 nCount = maMain.U32(p);
                const sal_uInt16 nLevel = sal_uInt16(maMain.U16(p + 4));
                const sal_uInt32 nMask = maMain.U32(p + 6);
                p = SkipParagraphProps(p + 10, nMask, h.End());
                if (nCount == 0)
                    return;
                aParaRuns.emplace_back(nCount, nLevel);
                nDone += nCount;
            }
            std::vector<TextRun> aCharRuns;
            for (sal_uInt64 nDone = 0; nDone < nTotal && p < h.End();)
            {
                const sal_uInt32 nCount = maMain.U32(p);
                CharacterStyle aStyle;
                p = ReadCharacterProps(p + 4, h.End(), aStyle);
                if (nCount == 0)
                    return;
                TextRun r;
                r.nLength = nCount;
                r.bBold = (aStyle.nMask & aStyle.nFlags & CS_BOLD) != 0;
                r.bItalic = (aStyle.nMask & aStyle.nFlags & CS_ITALIC) != 0;
                r.bUnderline = (aStyle.nMask & aStyle.nFlags & CS_UNDERLINE) != 0;
                if (aStyle.nMask & CS_SIZE)
                    r.oFontSize = aStyle.nFontSize;
                if (aStyle.nMask & CS_COLOR)
                    r.oColor = aStyle.nColor;
                if (aStyle.nMask & CS_FONT)
                    r.oFont = aStyle.nFont;
                aCharRuns.push_back(r);
                nDone += nCount;
            }
            ApplyRuns(rBody, aParaRuns, aCharRuns);
        }
        catch (const FormatError&)
        {
            // The style record runs short: the text keeps no styles.
            cppo::logDroppedException();
        }
    }

    std::size_t SkipParagraphProps(std::size_t p, sal_uInt32 nMask, std::size_t nEnd) const
    {
        ParagraphStyle aIgnored;
        return ReadParagraphProps(p, nMask, nEnd, aIgnored);
    }

    // The paragraph properties the mask names, from the position on; alignment and spacing
    // are kept.
    std::size_t ReadParagraphProps(std::size_t p, sal_uInt32 nMask, std::size_t nEnd,
                                   ParagraphStyle& rStyle) const
    {
        rStyle.nMask = nMask;
        if (nMask & 0x000F)
            p += 2; // bullet flags
        if (nMask & 0x0080)
            p += 2; // bullet character
        if (nMask & 0x0010)
            p += 2; // bullet font
        if (nMask & 0x0040)
            p += 2; // bullet size
        if (nMask & 0x0020)
            p += 4; // bullet colour
        for (sal_uInt32 nBit : {0x0800u, 0x1000u, 0x2000u, 0x4000u, 0x0100u, 0x0400u, 0x8000u})
            if (nMask & nBit)
            {
                const sal_Int16 nValue = sal_Int16(maMain.S16(p));
                if (nBit == PS_ALIGN)
                    rStyle.nAlign = sal_uInt16(nValue);
                else if (nBit == PS_LINE_SPACING)
                    rStyle.nLineSpacing = nValue;
                else if (nBit == PS_SPACE_BEFORE)
                    rStyle.nSpaceBefore = nValue;
                else if (nBit == PS_SPACE_AFTER)
                    rStyle.nSpaceAfter = nValue;
                p += 2;
            }
        if (nMask & 0x100000)
            p += 2 + 4 * std::size_t(maMain.U16(p)); // tab stops
        if (nMask & 0x10000)
            p += 2; // font alignment
        if (nMask & 0xE0000)
            p += 2; // wrap flags
        if (nMask & 0x200000)
            p += 2; // text direction
        if (p > nEnd)
            throw FormatError("a paragraph style runs past its record");
        return p;
    }

    // A mask and the character properties it names, from the position on.
    std::size_t ReadCharacterProps(std::size_t p, std::size_t nEnd, CharacterStyle& rStyle) const
    {
        const sal_uInt32 nMask = maMain.U32(p);
        p += 4;
        rStyle.nMask = nMask;
        if (nMask & 0xFFFF)
        {
            rStyle.nFlags = maMain.U16(p);
            p += 2;
        }
        for (sal_uInt32 nBit : {CS_FONT, 0x200000u, 0x400000u, 0x800000u})
            if (nMask & nBit)
            {
                // the typeface, then the Asian, other and symbol fonts
                if (nBit == CS_FONT)
                    rStyle.nFont = sal_uInt16(maMain.U16(p));
                p += 2;
            }
        if (nMask & CS_SIZE)
        {
            rStyle.nFontSize = sal_uInt16(maMain.U16(p));
            p += 2;
        }
        if (nMask & CS_COLOR)
        {
            rStyle.nColor = maMain.U32(p);
            p += 4;
        }
        if (nMask & 0x80000)
            p += 2; // position
        if (nMask & 0x100000)
            p += 4;
        if (nMask & 0x1000000)
            p += 2;
        if (nMask & 0x2000000)
            p += 2;
        if (nMask & 0x4000000)
            p += 4;
        if (p > nEnd)
            throw FormatError("a character style runs past its record");
        return p;
    }

    static void ApplyRuns(TextBody& rBody,
                          const std::vector<std::pair<sal_uInt32, sal_uInt16>>& rParaRuns,
                          const std::vector<TextRun>& rCharRuns)
    {
        // Paragraph levels: each run covers its paragraphs' characters and their ends.
        std::size_t nRun = 0;
        sal_uInt64 nLeft = rParaRuns.empty() ? 0 : rParaRuns[0].first;
        for (TextParagraph& rPara : rBody.aParagraphs)
        {
            if (nRun < rParaRuns.size())
                rPara.nIndent = std::min<sal_uInt16>(rParaRuns[nRun].second, 8);
            sal_uInt64 nNeed = rPara.aText.size() + 1;
            while (nNeed && nRun < rParaRuns.size())
            {
                const sal_uInt64 n = std::min(nNeed, nLeft);
                nNeed -= n;
                nLeft -= n;
                if (!nLeft && ++nRun < rParaRuns.size())
                    nLeft = rParaRuns[nRun].first;
            }
        }
        // Character runs, cut at the paragraph ends.
        nRun = 0;
        nLeft = rCharRuns.empty() ? 0 : rCharRuns[0].nLength;
        for (TextParagraph& rPara : rBody.aParagraphs)
        {
            sal_uInt64 nNeed = rPara.aText.size() + 1;
            while (nNeed && nRun < rCharRuns.size())
            {
                const sal_uInt64 n = std::min(nNeed, nLeft);
                TextRun r = rCharRuns[nRun];
                r.nLength = sal_uInt32(std::min<sal_uInt64>(n, nNeed == n ? n - 1 : n));
                if (r.nLength)
                {
                    if (!rPara.aRuns.empty() && rPara.aRuns.back().SameLook(r))
                        rPara.aRuns.back().nLength += r.nLength;
                    else
                        rPara.aRuns.push_back(r);
                }
                nNeed -= n;
                nLeft -= n;
                if (!nLeft && ++nRun < rCharRuns.size())
                    nLeft = rCharRuns[nRun].nLength;
            }
        }
    }

    // The notes master only places the notes pages' objects: one the file does not hold
    // whole leaves the notes master as it is instead of refusing the slides.
    void ReadNotesMaster(sal_uInt32 nPersistId, Document& rDocument)
    {
        Page aPage;
        aPage.nPersistId = nPersistId;
        try
        {
            if (maMain.ReadHeader(PersistOffset(nPersistId), maMain.Size()).nType != RT_Notes)
                return;
            ReadPage(aPage);
        }
        catch (const FormatError&)
        {
            // a broken notes master stays as it is, as said above
            return;
        }
        rDocument.oNotesMaster = std::move(aPage);
    }

    void ReadPage(Page& rPage)
    {
        const Header h = maMain.ReadHeader(PersistOffset(rPage.nPersistId), maMain.Size());
        if (h.nType != RT_Slide && h.nType != RT_MainMaster && h.nType != RT_Notes)
            throw FormatError("the page " + std::to_string(rPage.nSlideId) + " is no slide record");
        rPage.bTitleMaster = h.nType == RT_Slide;
        const std::vector<TextBody>* pListTexts = &rPage.aListTexts;
        for (const Header& c : maMain.Children(h))
        {
            if (c.nType == RT_SlideAtom && c.nLength >= 24)
            {
                rPage.nLayoutGeom = maMain.S32(c.nBody);
                for (std::size_t n = 0; n < rPage.aLayoutPlaceholders.size(); ++n)
                    rPage.aLayoutPlaceholders[n] = sal_uInt8(maMain.U8(c.nBody + 4 + n));
                rPage.nMasterId = maMain.U32(c.nBody + 12);
                rPage.nNotesId = maMain.U32(c.nBody + 16);
                const sal_uInt32 nFlags = maMain.U16(c.nBody + 20);
                rPage.bFollowMasterObjects = (nFlags & SLIDE_FOLLOWS_MASTER_OBJECTS) != 0;
                rPage.bFollowMasterBackground = (nFlags & SLIDE_FOLLOWS_MASTER_BACKGROUND) != 0;
            }
            else if (c.nType == RT_CString && c.nInstance == 3 && h.nType == RT_Slide)
                rPage.aName = maMain.String(c);
            else if (c.nType == RT_NotesAtom && c.nLength >= 4)
                rPage.nMasterId = maMain.U32(c.nBody); // the slide these notes belong to
            else if (c.nType == RT_SSSlideInfoAtom && c.nLength >= 13)
            {
                SlideShowInfo& r = rPage.oShowInfo.emplace();
                r.nSlideTime = maMain.S32(c.nBody);
                r.nSoundRef = maMain.U32(c.nBody + 4);
                r.nDirection = sal_uInt8(maMain.U8(c.nBody + 8));
                r.nEffect = sal_uInt8(maMain.U8(c.nBody + 9));
                r.nFlags = sal_uInt16(maMain.U16(c.nBody + 10));
                r.nSpeed = sal_uInt8(maMain.U8(c.nBody + 12));
            }
            else if (c.nType == RT_TxMasterStyleAtom && h.nType == RT_MainMaster)
                ReadMasterStyle(c, rPage);
            else if (c.nType == RT_ColorSchemeAtom && c.nInstance == 1 && c.nLength >= 32)
            {
                rPage.aColorScheme.clear();
                for (std::size_t i = 0; i < 8; ++i)
                    rPage.aColorScheme.push_back(maMain.U32(c.nBody + 4 * i) & 0xFFFFFF);
            }
            else if (c.nType == RT_PPDrawing && c.IsContainer())
            {
                for (const Header& d : maMain.Children(c))
                    if (d.nType == RT_EscherDgContainer)
                        ReadShapes(d, rPage, pListTexts, 0);
            }
            else if (c.nType == RT_ProgTags && c.IsContainer())
                ReadProgTags(c, rPage);
            else if (c.nType == RT_HeadersFooters && c.IsContainer())
                rPage.oHeadersFooters = ReadHeadersFooters(c);
        }
    }

    // The atom's format and flags, and the user's date, the header and the footer by instance.
    HeadersFooters ReadHeadersFooters(const Header& rContainer) const
    {
        HeadersFooters r;
        for (const Header& h : maMain.Children(rContainer))
        {
            if (h.nType == RT_HeadersFootersAtom && h.nLength >= 4)
            {
                r.nFormat = sal_uInt16(maMain.U16(h.nBody));
                r.nFlags = sal_uInt16(maMain.U16(h.nBody + 2));
            }
            else if (h.nType == RT_CString && h.nInstance <= 2)
            {
                std::u16string& rText = h.nInstance == 0   ? r.aUserDate
                                        : h.nInstance == 1 ? r.aHeader
                                                           : r.aFooter;
                rText = maMain.String(h);
            }
        }
        return r;
    }

    // The binary tag of the newer extension holds the page's animation trees.
    void ReadProgTags(const Header& rTags, Page& rPage) const
    {
        for (const Header& t : maMain.Children(rTags))
        {
            if (t.nType != RT_ProgBinaryTag || !t.IsContainer())
                continue;
            const std::vector<Header> aParts = maMain.Children(t);
            bool bExtension = false;
            for (const Header& h : aParts)
                if (h.nType == RT_CString)
                {
                    bExtension = maMain.String(h) == PPT10_TAG;
                    break;
                }
            if (!bExtension)
                continue;
            std::size_t nRecords = 0;
            for (const Header& h : aParts)
                if (h.nType == RT_BinaryTagData && h.IsContainer())
                    for (const Header& n : maMain.Children(h))
                        if (n.nType == RT_ExtTimeNodeContainer && n.IsContainer())
                            rPage.aTimeNodes.push_back(ReadTree(n, 0, nRecords));
        }
    }

    RecordNode ReadTree(const Header& h, int nDepth, std::size_t& rRecords) const
    {
        if (nDepth > MAX_TREE_DEPTH)
            throw FormatError("the animation records at " + hex(h.nBody - 8) +
                              " are nested too deeply");
        if (++rRecords > MAX_TREE_RECORDS)
            throw FormatError("the animation trees of a page hold too many records");
        RecordNode aNode;
        aNode.nType = h.nType;
        aNode.nInstance = h.nInstance;
        aNode.bContainer = h.IsContainer();
        if (aNode.bContainer)
            for (const Header& c : maMain.Children(h))
                aNode.aChildren.push_back(ReadTree(c, nDepth + 1, rRecords));
        else // every header read lies within the stream
            aNode.aBody.assign(maMain.Data() + h.nBody, maMain.Data() + h.End());
        return aNode;
    }

    static AnimationInfo ReadAnimationInfo(const Reader& r, const Header& h)
    {
        AnimationInfo a;
        a.nDimColor = r.U32(h.nBody);
        a.nFlags = r.U32(h.nBody + 4);
        a.nSoundRef = r.U32(h.nBody + 8);
        a.nDelay = r.S32(h.nBody + 12);
        a.nOrder = sal_uInt16(r.U16(h.nBody + 16));
        a.nSlideCount = sal_uInt16(r.U16(h.nBody + 18));
        a.nBuildType = sal_uInt8(r.U8(h.nBody + 20));
        a.nFlyMethod = sal_uInt8(r.U8(h.nBody + 21));
        a.nFlyDirection = sal_uInt8(r.U8(h.nBody + 22));
        a.nAfterEffect = sal_uInt8(r.U8(h.nBody + 23));
        a.nSubEffect = sal_uInt8(r.U8(h.nBody + 24));
        a.nOleVerb = sal_uInt8(r.U8(h.nBody + 25));
        return a;
    }

    // Up to five levels, each with its paragraph and character properties; the levels of
    // the later text types carry their level number first.
    void ReadMasterStyle(const Header& h, Page& rPage) const
    {
        MasterTextStyle aStyle;
        aStyle.nTextType = h.nInstance;
        const sal_uInt32 nLevels = maMain.U16(h.nBody);
        if (nLevels > MAX_STYLE_LEVELS || h.nLength < 2)
            throw FormatError("the master text style at " + hex(h.nBody - 8) + " has " +
                              std::to_string(nLevels) + " levels");
        std::size_t p = h.nBody + 2;
        for (sal_uInt32 i = 0; i < nLevels; ++i)
        {
            if (h.nInstance >= TT_CenterBody)
                p += 2;
            p = ReadParagraphProps(p + 4, maMain.U32(p), h.End(),
                                   aStyle.aParagraphs.emplace_back());
            p = ReadCharacterProps(p, h.End(), aStyle.aLevels.emplace_back());
        }
        rPage.aTextStyles.push_back(std::move(aStyle));
    }

    // A group container starts with the group's own shape (its frame, anchor, turn and flips);
    // the shapes after it are its members, placed by that frame. The patriarch's container
    // (the drawing's first) is no group. Shapes nested deeper than the format's programs nest
    // them are left out.
    void ReadShapes(const Header& rContainer, Page& rPage, const std::vector<TextBody>* pListTexts,
                    int nDepth, const Placement& rPlacement = Placement(), sal_uInt32 nGroup = 0)
    {
        if (nDepth > MAX_DEPTH)
            return;
        Placement aChildren = rPlacement;
        sal_uInt32 nMembersGroup = nGroup;
        bool bFirst = rContainer.nType == RT_EscherSpgrContainer;
        for (const Header& h : maMain.Children(rContainer))
        {
            if (h.nType == RT_EscherSpgrContainer || h.nType == RT_EscherDgContainer)
                ReadShapes(h, rPage, pListTexts, nDepth + 1, aChildren, nMembersGroup);
            else if (h.nType == RT_EscherSpContainer)
            {
                Shape aGroup;
                std::array<sal_Int32, 4> aFrame{};
                bool bPatriarch = false;
                const Placement& rHere = bFirst ? rPlacement : aChildren;
                if (ReadShape(h, rPage, pListTexts, rHere, bFirst ? nGroup : nMembersGroup, &aGroup,
                              aFrame, bPatriarch) &&
                    bFirst)
                {
                    if (bPatriarch)
                        aChildren = rPlacement.Inner(aFrame, PlacedGroup(rPlacement, aGroup),
                                                     rPlacement.bMirrorX, rPlacement.bMirrorY);
                    else
                        aChildren =
                            OpenGroup(rPage, rPlacement, aGroup, aFrame, nGroup, nMembersGroup);
                }
            }
            else if (h.nType == RT_EscherSolverContainer && h.IsContainer())
                ReadConnectorRules(h, rPage);
            bFirst = false;
        }
    }

    static ShapeGroup PlacedGroup(const Placement& rPlacement, Shape aGroup)
    {
        rPlacement.Apply(aGroup);
        ShapeGroup a;
        a.nShapeId = aGroup.nShapeId;
        a.nLeft = aGroup.nLeft, a.nTop = aGroup.nTop;
        a.nRight = aGroup.nRight, a.nBottom = aGroup.nBottom;
        a.nRotation = aGroup.nRotation;
        return a;
    }

    // The group's record on the page, placed by its parent and unturned; the placement of its
    // members, mirrored as the group is flipped within its parent.
    static Placement OpenGroup(Page& rPage, const Placement& rPlacement, const Shape& rGroup,
                               const std::array<sal_Int32, 4>& rFrame, sal_uInt32 nParent,
                               sal_uInt32& rMembersGroup)
    {
        ShapeGroup aGroup = PlacedGroup(rPlacement, rGroup);
        unturnedAnchor(aGroup.nRotation, aGroup.nLeft, aGroup.nTop, aGroup.nRight, aGroup.nBottom);
        aGroup.nParent = nParent;
        rPage.aGroups.push_back(aGroup);
        rMembersGroup = sal_uInt32(rPage.aGroups.size());
        return rPlacement.Inner(rFrame, aGroup, rGroup.bFlipH != rPlacement.bMirrorX,
                                rGroup.bFlipV != rPlacement.bMirrorY);
    }

    // The solver's connector rules: which shapes each connector joins, at which sites.
    void ReadConnectorRules(const Header& rSolver, Page& rPage) const
    {
        for (const Header& h : maMain.ChildrenThatFit(rSolver))
        {
            if (h.nType != RT_EscherConnectorRule || h.nLength < CONNECTOR_RULE_SIZE ||
                rPage.aConnectorRules.size() >= MAX_CONNECTOR_RULES)
                continue;
            ConnectorRule& r = rPage.aConnectorRules.emplace_back();
            r.nStartShape = maMain.U32(h.nBody + 4);
            r.nEndShape = maMain.U32(h.nBody + 8);
            r.nConnector = maMain.U32(h.nBody + 12);
            r.nStartSite = maMain.U32(h.nBody + 16);
            r.nEndSite = maMain.U32(h.nBody + 20);
        }
    }

    // Reads one shape onto the page, its anchor placed, in the group given; a group's (or the
    // patriarch's) shape is no shape of the page: true, with its anchor and frame.
    bool ReadShape(const Header& rContainer, Page& rPage, const std::vector<TextBody>* pListTexts,
                   const Placement& rPlacement, sal_uInt32 nGroup, Shape* pGroup,
                   std::array<sal_Int32, 4>& rFrame, bool& rPatriarch)
    {
        if (rPage.aShapes.size() + rPage.aGroups.size() >= MAX_SHAPES)
            throw FormatError("a page holds too many shapes");
        Shape aShape;
        aShape.nGroup = nGroup;
        bool bGroupOrPatriarch = false;
        bool bBackground = false;
        bool bClick = false; // the shape's click, not its mouse-over action, was read
        for (const Header& h : maMain.Children(rContainer))
        {
            switch (h.nType)
            {
            case RT_EscherSp:
                if (h.nLength >= 8)
                {
                    aShape.nShapeType = h.nInstance;
                    aShape.nShapeId = maMain.U32(h.nBody);
                    const sal_uInt32 nFlags = maMain.U32(h.nBody + 4);
                    bGroupOrPatriarch = (nFlags & SP_GROUP_OR_PATRIARCH) != 0;
                    rPatriarch = (nFlags & SP_PATRIARCH) != 0;
                    bBackground = (nFlags & SP_BACKGROUND) != 0;
                    aShape.bFlipH = (nFlags & SP_FLIP_H) != 0;
                    aShape.bFlipV = (nFlags & SP_FLIP_V) != 0;
                }
                break;
            case RT_EscherOpt:
                if (bBackground)
                    ReadBackgroundFill(h, rPage);
                else
                {
                    ReadShapeProperties(h, aShape);
                    ReadComplexProperties(h, aShape);
                }
                break;
            case RT_EscherClientAnchor:
                // Top first; four 32-bit or, in the short form, 16-bit values.
                if (h.nLength >= 8)
                    ReadAnchor(h.nBody, h.nLength >= 16 ? 4 : 2, true, aShape);
                break;
            case RT_EscherChildAnchor:
                if (h.nLength >= 16)
                    ReadAnchor(h.nBody, 4, false, aShape);
                break;
            case RT_EscherSpgr:
                if (h.nLength >= 16)
                    for (int i = 0; i < 4; ++i)
                        rFrame[std::size_t(i)] = maMain.S32(h.nBody + 4 * std::size_t(i));
                break;
            case RT_EscherClientData:
                if (h.IsContainer())
                    for (const Header& c : maMain.ChildrenThatFit(h))
                    {
                        if (c.nType == RT_OEPlaceholderAtom && c.nLength >= 8)
                        {
                            aShape.nPlaceholderPosition = maMain.S32(c.nBody);
                            aShape.nPlaceholder = sal_uInt8(maMain.U8(c.nBody + 4));
                        }
                        // Instance 0 is the click; 1, the mouse passing over, stands in for
                        // it on a shape without one (the click is the only action a shape
                        // keeps).
                        else if (c.nType == RT_InteractiveInfo && c.IsContainer() &&
                                 (c.nInstance == 0 || !bClick))
                        {
                            // A click record without an action leaves the mouse-over's.
                            if (auto oAction = ReadInteraction(c))
                            {
                                aShape.oClick = std::move(oAction);
                                bClick = c.nInstance == 0;
                            }
                        }
                        else if (c.nType == RT_ExObjRefAtom && c.nLength >= 4)
                            aShape.nExObjRef = maMain.U32(c.nBody);
                        else if (c.nType == RT_AnimationInfo && c.IsContainer())
                            for (const Header& a : maMain.Children(c))
                                if (a.nType == RT_AnimationInfoAtom && a.nLength >= 28)
                                    aShape.oAnimation = ReadAnimationInfo(maMain, a);
                    }
                break;
            case RT_EscherClientTextbox:
                ReadTextbox(h, aShape, pListTexts);
                break;
            default:
                break;
            }
        }
        // The file turns a shape mirrored once after mirroring it about its turned middle; that
        // is mirroring it first and turning it the other way.
        if (aShape.bFlipH != aShape.bFlipV)
            aShape.nRotation = aShape.nRotation == INT32_MIN ? INT32_MAX : -aShape.nRotation;
        if (bGroupOrPatriarch)
        {
            *pGroup = std::move(aShape);
            return true;
        }
        if (!bBackground)
        {
            rPlacement.Apply(aShape);
            rPage.aShapes.push_back(std::move(aShape));
        }
        return false;
    }

    // The macro name (the first string) and the atom of an interaction; one without the
    // atom does nothing.
    std::optional<Interaction> ReadInteraction(const Header& rInfo) const
    {
        Interaction aResult;
        bool bAtom = false, bName = false;
        for (const Header& h : maMain.Children(rInfo))
        {
            if (h.nType == RT_CString && !bName)
            {
                bName = true;
                aResult.aMacro = maMain.String(h);
            }
            else if (h.nType == RT_InteractiveInfoAtom && h.nLength >= 13)
            {
                bAtom = true;
                aResult.nSoundRef = maMain.U32(h.nBody);
                aResult.nHyperlinkId = maMain.U32(h.nBody + 4);
                aResult.nAction = sal_uInt8(maMain.U8(h.nBody + 8));
                aResult.nOleVerb = sal_uInt8(maMain.U8(h.nBody + 9));
                aResult.nJump = sal_uInt8(maMain.U8(h.nBody + 10));
                aResult.nFlags = sal_uInt8(maMain.U8(h.nBody + 11));
                aResult.nHyperlinkType = sal_uInt8(maMain.U8(h.nBody + 12));
            }
        }
        if (!bAtom)
            return std::nullopt;
        return aResult;
    }

    // A shape's simple properties the import uses: its master's shape, its picture, fill and
    // text distances. Properties beyond the record are not read; a picture held in the record
    // itself (complex data) is not either.
    void ReadShapeProperties(const Header& h, Shape& rShape) const
    {
        for (std::size_t i = 0; i < h.nInstance && 6 * (i + 1) <= h.nLength; ++i)
        {
            const sal_uInt32 nFlagsAndId = maMain.U16(h.nBody + 6 * i);
            const sal_uInt32 nId = nFlagsAndId & 0x3FFF;
            const sal_uInt32 nValue = maMain.U32(h.nBody + 6 * i + 2);
            const bool bBlip = (nFlagsAndId & PROP_IS_BLIP) && !(nFlagsAndId & PROP_IS_COMPLEX);
            if (nId == PROP_MASTER_SHAPE)
                rShape.nMasterShapeId = nValue;
            else if (nId == PROP_ROTATION)
                rShape.nRotation = sal_Int32(nValue);
            else if (nId >= PROP_GEO_LEFT && nId <= PROP_GEO_BOTTOM)
                rShape.aGeometryFrame[nId - PROP_GEO_LEFT] = sal_Int32(nValue);
            else if (nId == PROP_PICTURE && bBlip)
                rShape.nPicture = nValue;
            else if (nId == PROP_FILL_BLIP && bBlip)
                rShape.nFillPicture = nValue;
            else if (nId == PROP_FILL_TYPE)
                rShape.oFillType = nValue;
            else if (nId == PROP_FILL_COLOR)
                rShape.oFillColor = nValue;
            else if (nId == PROP_FILL_BACK_COLOR)
                rShape.oFillBackColor = nValue;
            else if (nId == PROP_FILL_FLAGS && (nValue & FILL_FLAG_USE_FILLED))
                rShape.oFilled = (nValue & FILL_FLAG_FILLED) != 0;
            else if (nId >= PROP_TEXT_LEFT && nId <= PROP_TEXT_BOTTOM)
                rShape.aTextInsets[nId - PROP_TEXT_LEFT] = sal_Int32(nValue);
            else if (nId >= PROP_ADJUST_FIRST && nId <= PROP_ADJUST_LAST)
                rShape.aAdjust[nId - PROP_ADJUST_FIRST] = sal_Int32(nValue);
            else if (nId == PROP_LINE_COLOR)
                rShape.oLineColor = nValue;
            else if (nId == PROP_LINE_WIDTH)
                rShape.oLineWidth = nValue;
            else if (nId == PROP_LINE_DASH)
                rShape.oLineDash = nValue;
            else if (nId == PROP_LINE_FLAGS && (nValue & LINE_FLAG_USE_LINE))
                rShape.oLine = (nValue & LINE_FLAG_LINE) != 0;
            else
                ReadLineEndOrShade(nId, nValue, rShape);
        }
    }

    static void ReadLineEndOrShade(sal_uInt32 nId, sal_uInt32 nValue, Shape& rShape)
    {
        switch (nId)
        {
        case PROP_LINE_START_ARROW:
            rShape.aLineStart.nKind = nValue;
            break;
        case PROP_LINE_END_ARROW:
            rShape.aLineEnd.nKind = nValue;
            break;
        case PROP_LINE_START_WIDTH:
            rShape.aLineStart.nWidth = nValue;
            break;
        case PROP_LINE_START_LENGTH:
            rShape.aLineStart.nLength = nValue;
            break;
        case PROP_LINE_END_WIDTH:
            rShape.aLineEnd.nWidth = nValue;
            break;
        case PROP_LINE_END_LENGTH:
            rShape.aLineEnd.nLength = nValue;
            break;
        case PROP_FILL_ANGLE:
            rShape.oFillAngle = sal_Int32(nValue);
            break;
        case PROP_FILL_FOCUS:
            rShape.oFillFocus = sal_Int32(nValue);
            break;
        case PROP_SHADE_TYPE:
            rShape.oShadeType = nValue;
            break;
        default:
            if (nId >= PROP_FILL_TO_LEFT && nId <= PROP_FILL_TO_BOTTOM)
                rShape.aFillTo[nId - PROP_FILL_TO_LEFT] = sal_Int32(nValue);
            break;
        }
    }

    // The complex properties' data follows the six-byte entries, in their order, each as long
    // as its entry's value says; of them the freeform's vertices and segments are read.
    void ReadComplexProperties(const Header& h, Shape& rShape) const
    {
        std::size_t nData = h.nBody + 6 * std::size_t(h.nInstance);
        for (std::size_t i = 0; i < h.nInstance && 6 * (i + 1) <= h.nLength; ++i)
        {
            const sal_uInt32 nFlagsAndId = maMain.U16(h.nBody + 6 * i);
            if (!(nFlagsAndId & PROP_IS_COMPLEX))
                continue;
            const sal_uInt32 nLength = maMain.U32(h.nBody + 6 * i + 2);
            // Data cut short leaves the rest unread: the shape is drawn from what there is.
            if (nData > h.End() || nLength > h.End() - nData)
                return;
            const sal_uInt32 nId = nFlagsAndId & 0x3FFF;
            if (nId == PROP_VERTICES)
                ReadVertices(nData, nLength, rShape.aVertices);
            else if (nId == PROP_SEGMENT_INFO)
                ReadSegments(nData, nLength, rShape.aSegments);
            else if (nId == PROP_SHADE_COLORS)
                ReadShadeColors(nData, nLength, rShape.aShadeColors);
            nData += nLength;
        }
    }

    // An array: its count, its allocated count and its entries' size (0xFFF0 is the format's
    // short code for four bytes), then the entries; none where it does not fit its data.
    std::size_t ArrayEntries(std::size_t nPos, std::size_t nLength, std::size_t& rSize) const
    {
        if (nLength < 6)
            return 0;
        const std::size_t nCount = maMain.U16(nPos);
        rSize = maMain.U16(nPos + 4);
        if (rSize == 0xFFF0)
            rSize = 4;
        if (rSize == 0 || nCount > MAX_PATH_ENTRIES || nCount * rSize > nLength - 6)
            return 0;
        return nCount;
    }

    void ReadVertices(std::size_t nPos, std::size_t nLength,
                      std::vector<std::pair<sal_Int32, sal_Int32>>& rOut) const
    {
        std::size_t nSize = 0;
        const std::size_t nCount = ArrayEntries(nPos, nLength, nSize);
        if (nSize != 4 && nSize != 8)
            return;
        for (std::size_t i = 0; i < nCount; ++i)
        {
            const std::size_t p = nPos + 6 + i * nSize;
            rOut.emplace_back(nSize == 4 ? maMain.S16(p) : maMain.S32(p),
                              nSize == 4 ? maMain.S16(p + 2) : maMain.S32(p + 4));
        }
    }

    // Colours (as fill colours) with their places along the shade.
    void ReadShadeColors(std::size_t nPos, std::size_t nLength,
                         std::vector<std::pair<sal_uInt32, sal_Int32>>& rOut) const
    {
        std::size_t nSize = 0;
        const std::size_t nCount = ArrayEntries(nPos, nLength, nSize);
        if (nSize != 8)
            return;
        for (std::size_t i = 0; i < nCount; ++i)
            rOut.emplace_back(maMain.U32(nPos + 6 + 8 * i), maMain.S32(nPos + 10 + 8 * i));
    }

    void ReadSegments(std::size_t nPos, std::size_t nLength, std::vector<sal_uInt16>& rOut) const
    {
        std::size_t nSize = 0;
        const std::size_t nCount = ArrayEntries(nPos, nLength, nSize);
        if (nSize != 2)
            return;
        for (std::size_t i = 0; i < nCount; ++i)
            rOut.push_back(sal_uInt16(maMain.U16(nPos + 6 + 2 * i)));
    }

    // The fill type and colour among the background shape's properties: six bytes each (id,
    // value), as many as the record's instance says; complex data after them is not needed.
    void ReadBackgroundFill(const Header& h, Page& rPage) const
    {
        if (sal_uInt64(h.nInstance) * 6 > h.nLength)
            throw FormatError("the shape properties at " + hex(h.nBody - 8) +
                              " count more than their record holds");
        for (std::size_t i = 0; i < h.nInstance; ++i)
        {
            const sal_uInt32 nFlagsAndId = maMain.U16(h.nBody + 6 * i);
            const sal_uInt32 nId = nFlagsAndId & 0x3FFF;
            const sal_uInt32 nValue = maMain.U32(h.nBody + 6 * i + 2);
            // The picture by its number in the store; one held in the record itself is not
            // read.
            if (nId == PROP_FILL_BLIP && (nFlagsAndId & PROP_IS_BLIP) &&
                !(nFlagsAndId & PROP_IS_COMPLEX))
                rPage.oBackgroundBlip = nValue;
            if (nId == PROP_FILL_TYPE)
                rPage.oBackgroundFillType = nValue;
            else if (nId == PROP_FILL_COLOR)
                rPage.oBackgroundFillColor = nValue;
            else if (nId == PROP_FILL_BACK_COLOR)
                rPage.oBackgroundBackColor = nValue;
            else if (nId == PROP_FILL_ANGLE)
                rPage.oBackgroundAngle = sal_Int32(nValue);
            else if (nId >= PROP_FILL_TO_LEFT && nId <= PROP_FILL_TO_BOTTOM)
                rPage.aBackgroundFillTo[nId - PROP_FILL_TO_LEFT] = sal_Int32(nValue);
        }
    }

    void ReadAnchor(std::size_t nPos, int nSize, bool bTopFirst, Shape& rShape) const
    {
        auto value = [&](int i)
        { return nSize == 4 ? maMain.S32(nPos + 4 * i) : maMain.S16(nPos + 2 * i); };
        rShape.nTop = value(bTopFirst ? 0 : 1);
        rShape.nLeft = value(bTopFirst ? 1 : 0);
        rShape.nRight = value(2);
        rShape.nBottom = value(3);
    }

    void ReadTextbox(const Header& rBox, Shape& rShape, const std::vector<TextBody>* pListTexts)
    {
        std::vector<TextBody> aTexts;
        TextBody* pText = nullptr;
        for (const Header& h : maMain.ChildrenThatFit(rBox))
        {
            if (h.nType == RT_OutlineTextRefAtom && h.nLength >= 4)
            {
                // The text lives in the slide list, by index.
                const sal_uInt32 nIndex = maMain.U32(h.nBody);
                if (!pListTexts || nIndex >= pListTexts->size())
                    throw FormatError("a shape refers to the text " + std::to_string(nIndex) +
                                      ", which the slide does not have");
                rShape.aText = (*pListTexts)[nIndex];
                rShape.bHasText = true;
                return;
            }
            ReadTextRecord(h, &aTexts, pText);
        }
        if (!aTexts.empty())
        {
            rShape.aText = std::move(aTexts.front());
            rShape.bHasText = true;
        }
    }

    Reader maMain;
    Reader maUser;
    std::map<sal_uInt32, sal_uInt32> maPersist;
    sal_uInt32 mnDocPersistId = 0;
    sal_uInt16 mnLastViewType = 0;
};
} // namespace

std::u16string TextBody::PlainText() const
{
    std::u16string s;
    for (std::size_t i = 0; i < aParagraphs.size(); ++i)
        s += (i ? u"\n" : u"") + aParagraphs[i].aText;
    return s;
}

const RecordNode* RecordNode::FindChild(sal_uInt16 nChildType, const RecordNode* pAfter) const
{
    auto it = aChildren.begin();
    if (pAfter)
    {
        while (it != aChildren.end() && &*it != pAfter)
            ++it;
        if (it != aChildren.end())
            ++it;
    }
    for (; it != aChildren.end(); ++it)
        if (it->nType == nChildType)
            return &*it;
    return nullptr;
}

const Shape* Page::FindPlaceholder(std::initializer_list<sal_uInt8> aKinds) const
{
    for (const Shape& r : aShapes)
        if (std::find(aKinds.begin(), aKinds.end(), r.nPlaceholder) != aKinds.end())
            return &r;
    return nullptr;
}

std::optional<sal_uInt32> Page::ResolveColor(sal_uInt32 nColor) const
{
    const sal_uInt32 nIndex = nColor >> 24;
    if (nIndex == COLOR_IS_RGB)
        return nColor & 0xFFFFFF;
    if (nIndex < aColorScheme.size())
        return aColorScheme[nIndex];
    return std::nullopt;
}

std::optional<sal_uInt32> Page::ResolveFillColor(sal_uInt32 nColor) const
{
    if (nColor & FILL_SCHEME_INDEX)
        return (nColor & 0xFF) < aColorScheme.size() ? std::optional(aColorScheme[nColor & 0xFF])
                                                     : std::nullopt;
    // Other flags in the high byte name system colours the file does not hold.
    if (nColor >> 24)
        return std::nullopt;
    return nColor;
}

const Page* Document::FindMaster(sal_uInt32 nMasterId) const
{
    for (const Page& r : aMasters)
        if (r.nSlideId == nMasterId)
            return &r;
    return nullptr;
}

const Page& Document::BackgroundSource(const Page& rPage) const
{
    // Each step goes to another master; more steps than masters are a cycle.
    const Page* p = &rPage;
    for (std::size_t n = 0; n <= aMasters.size() && p->bFollowMasterBackground; ++n)
    {
        const Page* pNext = FindMaster(p->nMasterId);
        if (!pNext || pNext == p)
            break;
        p = pNext;
    }
    return *p;
}

const Page* Document::FindNotes(sal_uInt32 nSlideId) const
{
    for (const Page& r : aNotes)
        if (r.nMasterId == nSlideId)
            return &r;
    return nullptr;
}

namespace
{
// The ids of a picture record before its data: 1 or 2; 0 for a record of no picture.
std::size_t pictureIds(const Header& h)
{
    const auto ids = [&h](sal_uInt16 nOne) -> std::size_t {
        return h.nInstance == nOne ? 1 : h.nInstance == nOne + 1 ? 2 : 0;
    };
    switch (h.nType)
    {
    case RT_EscherBlipPNG:
        return ids(0x6E0);
    case RT_EscherBlipJPEG:
        return ids(0x46A) ? ids(0x46A) : ids(0x6E2);
    case RT_EscherBlipDIB:
        return ids(0x7A8);
    case RT_EscherBlipEMF:
        return ids(0x3D4);
    case RT_EscherBlipWMF:
        return ids(0x216);
    case RT_EscherBlipPICT:
        return ids(0x542);
    default:
        return 0;
    }
}

// A metafile's data after its header, unpacked when the header says so; nothing when the
// header's sizes do not fit the record or the data do not unpack to the size it gives.
std::optional<std::vector<sal_uInt8>> metafileData(const Reader& rReader, std::size_t nHeader,
                                                   std::size_t nEnd)
{
    if (nEnd - nHeader < METAFILE_HEADER_SIZE)
        return std::nullopt;
    const std::size_t nSize = rReader.U32(nHeader), nSaved = rReader.U32(nHeader + 28);
    const sal_uInt8 nCompression = sal_uInt8(rReader.U8(nHeader + 32));
    const std::size_t nData = nHeader + METAFILE_HEADER_SIZE;
    if (nSaved > nEnd - nData || nSize > MAX_METAFILE_SIZE)
        return std::nullopt;
    const sal_uInt8* pData = rReader.Data() + nData;
    if (nCompression == METAFILE_STORED)
        return std::vector<sal_uInt8>(pData, pData + nSaved);
    if (nCompression != METAFILE_DEFLATE)
        return std::nullopt;
    std::vector<sal_uInt8> aOut(nSize);
    uLongf nOut = uLongf(nSize);
    if (uncompress(aOut.data(), &nOut, pData, uLong(nSaved)) != Z_OK || nOut != nSize)
        return std::nullopt;
    return aOut;
}
// The placeable header a Windows metafile's file starts with, which its blip does not keep:
// the bounds, and the units an inch that give the size the metafile header has (in EMU);
// nothing when they do not make one.
std::optional<std::vector<sal_uInt8>> placeableHeader(const Reader& rReader, std::size_t nHeader)
{
    constexpr sal_Int64 EMU_PER_INCH = 914400;
    const sal_Int32 nLeft = rReader.S32(nHeader + 4), nTop = rReader.S32(nHeader + 8);
    const sal_Int32 nRight = rReader.S32(nHeader + 12), nBottom = rReader.S32(nHeader + 16);
    const sal_Int64 nWidthEmu = rReader.S32(nHeader + 20);
    const auto fits16 = [](sal_Int64 n) { return n >= -32768 && n <= 32767; };
    if (!fits16(nLeft) || !fits16(nTop) || !fits16(nRight) || !fits16(nBottom) || nRight <= nLeft ||
        nWidthEmu <= 0)
        return std::nullopt;
    const sal_Int64 nInch = (sal_Int64(nRight) - nLeft) * EMU_PER_INCH / nWidthEmu;
    if (nInch <= 0 || nInch > 0xFFFF)
        return std::nullopt;
    std::vector<sal_uInt8> a;
    const auto put16 = [&a](sal_uInt32 n)
    {
        a.push_back(sal_uInt8(n & 0xFF));
        a.push_back(sal_uInt8(n >> 8 & 0xFF));
    };
    put16(0xCDD7); // the key 0x9AC6CDD7
    put16(0x9AC6);
    put16(0); // no handle
    for (sal_Int32 n : {nLeft, nTop, nRight, nBottom})
        put16(sal_uInt32(n) & 0xFFFF);
    put16(sal_uInt32(nInch));
    put16(0); // reserved
    put16(0);
    sal_uInt32 nChecksum = 0;
    for (std::size_t i = 0; i < a.size(); i += 2)
        nChecksum ^= sal_uInt32(a[i]) | sal_uInt32(a[i + 1]) << 8;
    put16(nChecksum);
    return a;
}

} // namespace

std::optional<Picture> ReadPicture(const Document& rDocument,
                                   const std::vector<sal_uInt8>& rPictures, sal_uInt32 nBlip)
{
    if (nBlip == 0 || nBlip > rDocument.aPictureOffsets.size())
        return std::nullopt;
    const std::size_t nOffset = rDocument.aPictureOffsets[nBlip - 1];
    const Reader aReader(rPictures);
    try
    {
        const Header h = aReader.ReadHeader(nOffset, rPictures.size());
        // After the header one or, for the instances with the second, two 16-byte ids; then a
        // tag byte and the picture's file, or a metafile's header and its data.
        const std::size_t nIds = pictureIds(h);
        if (!nIds)
            return std::nullopt;
        Picture aPicture;
        aPicture.nType = h.nType;
        const std::size_t nAfterIds = h.nBody + 16 * nIds;
        if (h.End() <= nAfterIds)
            return std::nullopt;
        switch (h.nType)
        {
        case RT_EscherBlipEMF:
        case RT_EscherBlipWMF:
        case RT_EscherBlipPICT:
        {
            auto oData = metafileData(aReader, nAfterIds, h.End());
            if (!oData)
                return std::nullopt;
            if (h.nType == RT_EscherBlipPICT)
                aPicture.aData.assign(PICT_FILE_HEADER_SIZE, 0);
            else if (h.nType == RT_EscherBlipWMF)
                aPicture.aData =
                    placeableHeader(aReader, nAfterIds).value_or(std::vector<sal_uInt8>());
            aPicture.aData.insert(aPicture.aData.end(), oData->begin(), oData->end());
            break;
        }
        default:
            if (h.End() <= nAfterIds + 1)
                return std::nullopt;
            aPicture.aData.assign(rPictures.begin() + std::ptrdiff_t(nAfterIds + 1),
                                  rPictures.begin() + std::ptrdiff_t(h.End()));
            break;
        }
        return aPicture;
    }
    catch (const FormatError&)
    {
        // A picture that runs past the stream is no picture; the page keeps its background.
        return std::nullopt;
    }
}

Document ReadDocument(const std::vector<sal_uInt8>& rMain, const std::vector<sal_uInt8>& rUser)
{
    return DocumentReader(rMain, rUser).Read();
}

} // namespace qd::ppt
