// Binary CGM (the character-free encoding): elements of a 16-bit header (class, id, length)
// with their parameters in the precisions the metafile and picture descriptors set. Elements
// this reader does not draw are skipped by their length; any element that does not fit its
// parameters, or a file that ends before END METAFILE, fails the whole read.
#include <cgm/metafile.hxx>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace cgm
{
namespace
{
// Bounds for files from outside: a metafile whose drawing grows beyond these is refused rather
// than let run the process out of memory.
constexpr std::size_t MAX_POINTS = 8'000'000;
// add() applies this limit to one picture at a time, whereas the point limit covers the whole
// file, because m_nPoints is not reset between pictures.
constexpr std::size_t MAX_PRIMITIVES = 1'000'000;
constexpr std::size_t MAX_PICTURES = 10'000; // each becomes a page
// An arc becomes this many straight pieces whatever its size or sweep, so arc() adds 49 points for
// it, and each counts against MAX_POINTS.
constexpr int ARC_STEPS = 48;

// The layouts real() can decode. realFormOf() picks one from three numbers in the file and refuses
// other combinations. The fixed forms hold a signed whole part followed by an unsigned fraction of
// the same width.
enum class RealForm
{
    Float32,
    Float64,
    Fixed32,
    Fixed64,
};

// Everything a later element's parameters depend on.
struct Encoding
{
    // These values hold until an element replaces them, so a file that sets no precisions is read
    // with 16-bit integers, 8-bit colour components and fixed-point reals. BEGIN PICTURE returns
    // to the metafile's defaults, not to these.
    int nIntegerBits = 16;
    int nIndexBits = 16;
    int nColourBits = 8;
    int nColourIndexBits = 8;
    RealForm eReal = RealForm::Fixed32;
    // Decides how vdc() reads a coordinate: by eVdcReal when set, by nVdcIntegerBits otherwise.
    bool bRealVdc = false;
    int nVdcIntegerBits = 16;
    RealForm eVdcReal = RealForm::Fixed32;
    // The component values that directColour() maps to 0 and 255. They do not follow nColourBits:
    // if 16-bit components are used with the maximum left at 255, larger values clamp to full
    // intensity.
    std::array<double, 3> aExtentMin{0, 0, 0};
    std::array<double, 3> aExtentMax{255, 255, 255};
    bool bDirectColour = false;
    // When true, a width is a factor read with real(); when false, it is a length read with vdc().
    // The two can differ in size, so the mode must be known before the width is read.
    bool bScaledLineWidth = true;
    bool bScaledEdgeWidth = true;
};

// Thrown wherever reading cannot go on and caught only in Reader::read(), which adds the byte
// offset. The throwing code therefore needs neither the position nor any cleanup of the half-read
// metafile.
struct Fault
{
    // Each throw passes a string literal, so the pointer stays valid while the exception travels
    // and is not freed. A temporary string's buffer would not do here.
    const char* pWhat;
};

// A cursor over the parameters of one element. It holds references, so the bytes and the Encoding
// must outlive it, and a precision changed while an element is being handled applies to the very
// next read.
class Params
{
public:
    Params(const std::vector<std::uint8_t>& rData, const Encoding& rEnc)
        : m_rData(rData), m_rEnc(rEnc)
    {
    }

    // Lists carry no count, so polyline points and colour table entries are read until this turns
    // true. A remainder too short for a whole entry makes raw() throw.
    bool atEnd() const { return m_nPos >= m_rData.size(); }
    std::size_t left() const { return m_rData.size() - std::min(m_nPos, m_rData.size()); }

    // Takes the high byte first: 0x01 0x02 read as 16 bits gives 258. The width must be one to
    // eight whole bytes, and the remaining size is checked before the position moves.
    std::uint64_t raw(int nBits)
    {
        const std::size_t nBytes = std::size_t(nBits / 8);
        if (nBits % 8 != 0 || nBytes == 0 || nBytes > 8)
            throw Fault{"a precision the encoding does not allow"};
        if (left() < nBytes)
            throw Fault{"parameters shorter than the element needs"};
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < nBytes; ++i)
            n = n << 8 | m_rData[m_nPos++];
        return n;
    }
    std::int64_t signedOf(int nBits)
    {
        const std::uint64_t n = raw(nBits);
        // Two's complement for any width: at 16 bits 0xFFFF has the sign bit set and gives 65535 -
        // 65536 = -1, while 0x7FFF stays 32767.
        const std::uint64_t nSign = std::uint64_t(1) << (nBits - 1);
        return (n & nSign) ? std::int64_t(n) - std::int64_t(nSign << 1) : std::int64_t(n);
    }

    std::int64_t integer() { return signedOf(m_rEnc.nIntegerBits); }
    std::int64_t index() { return signedOf(m_rEnc.nIndexBits); }
    // Enumerations take 16 bits whatever integer precision is in force, so integer() cannot stand
    // in for this.
    int enumerated() { return int(signedOf(16)); }

    double real(RealForm eForm)
    {
        switch (eForm)
        {
        case RealForm::Float32:
            return finite(double(std::bit_cast<float>(std::uint32_t(raw(32)))));
        case RealForm::Float64:
            return finite(std::bit_cast<double>(raw(64)));
        case RealForm::Fixed32:
        {
            // The fraction is added to negative numbers too: -1.5 is stored as -2 and 32768, and
            // -2 + 32768 / 65536 gives -1.5. The whole part is read in its own statement because
            // the operands of one sum have no fixed order of evaluation.
            const double fWhole = double(signedOf(16));
            return fWhole + double(raw(16)) / 65536.0;
        }
        case RealForm::Fixed64:
        {
            const double fWhole = double(signedOf(32));
            return fWhole + double(raw(32)) / 4294967296.0;
        }
        }
        return 0;
    }
    double real() { return real(m_rEnc.eReal); }

    double vdc()
    {
        return m_rEnc.bRealVdc ? real(m_rEnc.eVdcReal) : double(signedOf(m_rEnc.nVdcIntegerBits));
    }
    Point point()
    {
        Point a;
        a.x = vdc();
        a.y = vdc();
        return a;
    }
    std::size_t pointSize() const
    {
        if (!m_rEnc.bRealVdc)
            return std::size_t(m_rEnc.nVdcIntegerBits / 8) * 2;
        return m_rEnc.eVdcReal == RealForm::Float64 || m_rEnc.eVdcReal == RealForm::Fixed64 ? 16
                                                                                            : 8;
    }

    Colour directColour()
    {
        Colour a;
        std::uint8_t* aOut[3] = {&a.r, &a.g, &a.b};
        for (int i = 0; i < 3; ++i)
        {
            const double fMin = m_rEnc.aExtentMin[i];
            const double fMax = m_rEnc.aExtentMax[i];
            const double f = double(raw(m_rEnc.nColourBits));
            // With an extent of 0 to 200, the value 100 gives 100 * 255 / 200 = 127.5, which
            // rounds to 128. An empty or reversed extent gives 0 instead of a division by zero,
            // but the component has been read by then, so the position stays right.
            const double fScaled = fMax > fMin ? (f - fMin) * 255.0 / (fMax - fMin) : 0.0;
            *aOut[i] = std::uint8_t(std::clamp(std::lround(fScaled), 0L, 255L));
        }
        return a;
    }
    std::uint64_t colourIndex() { return raw(m_rEnc.nColourIndexBits); }

    std::string string()
    {
        std::string aOut;
        // One byte holds lengths up to 254. The value 255 is no length but announces the long
        // form, and 0 gives an empty string.
        std::size_t n = std::size_t(raw(8));
        if (n < 255)
            return take(n);
        // The long form: 15-bit lengths, the top bit saying that another part follows.
        for (;;)
        {
            // The loop ends even if every word asks for another part: each pass uses up at least
            // these two bytes, and raw() throws once they run out.
            const std::uint64_t nWord = raw(16);
            aOut += take(std::size_t(nWord & 0x7FFF));
            if (!(nWord & 0x8000))
                return aOut;
        }
    }

private:
    static double finite(double f)
    {
        // Only the floating forms need this, as fixed-point bits cannot form a NaN or an infinity.
        // Refusing them here lets the arc and width arithmetic start from finite numbers.
        if (!std::isfinite(f))
            throw Fault{"a real number that is not finite"};
        return f;
    }
    std::string take(std::size_t n)
    {
        if (left() < n)
            throw Fault{"a string longer than its element"};
        std::string a(reinterpret_cast<const char*>(m_rData.data() + m_nPos), n);
        m_nPos += n;
        return a;
    }

    const std::vector<std::uint8_t>& m_rData;
    const Encoding& m_rEnc;
    std::size_t m_nPos = 0;
};

// The colours of indexed mode before a colour table changes them: background, foreground and
// the primaries.
std::vector<Colour> defaultColourTable()
{
    std::vector<Colour> a = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},
                             {0, 0, 255},     {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    // Indices 8 to 255 begin black. The table keeps this size from here on, which bounds the
    // indices that COLOUR TABLE can set and colour() can look up.
    a.resize(256, Colour{0, 0, 0});
    return a;
}

// Form 0 is floating and form 1 fixed. The other two numbers are widths in bits that add up to the
// size of the number: 9 + 23 = 32 with the sign counted in the 9, 12 + 52 = 64, and 16 + 16 = 32
// for the smaller fixed form.
RealForm realFormOf(int nForm, std::int64_t nExponent, std::int64_t nFraction)
{
    if (nForm == 0 && nExponent == 9 && nFraction == 23)
        return RealForm::Float32;
    if (nForm == 0 && nExponent == 12 && nFraction == 52)
        return RealForm::Float64;
    if (nForm == 1 && nExponent == 16 && nFraction == 16)
        return RealForm::Fixed32;
    if (nForm == 1 && nExponent == 32 && nFraction == 32)
        return RealForm::Fixed64;
    throw Fault{"a real precision the encoding does not allow"};
}

// Integers may be 8 bits wide, VDC integers not.
int precisionOf(std::int64_t n, bool bAllow8)
{
    // The result is later handed to raw() as a width, so only whole bytes may pass.
    if ((n == 8 && bAllow8) || n == 16 || n == 24 || n == 32)
        return int(n);
    throw Fault{"a precision the encoding does not allow"};
}

// Goes through the elements once, keeping the state in force beside a copy of the defaults. A
// change outside a picture reaches both, one inside a picture only the state in force, which the
// next BEGIN PICTURE overwrites. One object reads one file, as its flags and point count are not
// reset.
class Reader
{
public:
    Reader(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool read(Metafile& rOut, std::string& rError)
    {
        try
        {
            run(m_pData, m_nSize, false);
            // Running out of bytes between two elements is no error inside run(), since a nested
            // list of defaults ends that way. The test therefore stands here, and an empty file
            // fails it too.
            if (!m_bEnded)
                throw Fault{"the file ends before END METAFILE"};
        }
        catch (const Fault& rFault)
        {
            rError = "element at byte " + std::to_string(m_nElementOffset) + ": " + rFault.pWhat;
            return false;
        }
        // Assigned only after a complete read, so a failure leaves the caller's metafile as it
        // was.
        rOut = std::move(m_aFile);
        return true;
    }

private:
    // Reads the elements of [pData, pData + nSize); the metafile defaults replacement holds
    // elements too, which set the defaults every picture begins with.
    void run(const std::uint8_t* pData, std::size_t nSize, bool bDefaults)
    {
        std::size_t nPos = 0;
        // The flag stops the loop at END METAFILE, so bytes after that element are not looked at.
        while (nPos < nSize && !m_bEnded)
        {
            const std::size_t nStart = nPos;
            // Nested defaults lie in a copied parameter buffer, where a distance from m_pData
            // would mean nothing. A fault among them is reported at the offset of the enclosing
            // replacement element.
            if (!bDefaults)
                m_nElementOffset = std::size_t(pData + nPos - m_pData);
            if (nSize - nPos < 2)
                throw Fault{"a truncated element header"};
            // The top 4 bits are the class, the next 7 the id and the low 5 the length: 0x4028 is
            // class 4, id 1 with 8 bytes of parameters.
            const unsigned nHeader = unsigned(pData[nPos]) << 8 | pData[nPos + 1];
            nPos += 2;
            const int nClass = int(nHeader >> 12);
            const int nId = int((nHeader >> 5) & 0x7F);
            std::size_t nLength = nHeader & 0x1F;
            std::vector<std::uint8_t> aParams;
            bool bMore = false;
            // A length of 31 marks the long form, so 30 bytes is the longest short one. Each part
            // then has its own length word, whose top bit announces another part, and the parts
            // are joined before the element is interpreted.
            if (nLength == 31)
                bMore = true;
            else
                append(aParams, pData, nSize, nPos, nLength);
            while (bMore)
            {
                if (nSize - nPos < 2)
                    throw Fault{"a truncated long element"};
                const unsigned nWord = unsigned(pData[nPos]) << 8 | pData[nPos + 1];
                nPos += 2;
                bMore = (nWord & 0x8000) != 0;
                append(aParams, pData, nSize, nPos, nWord & 0x7FFF);
            }
            // A nested list of defaults also starts at position 0, hence the test of bDefaults.
            if (nStart == 0 && !bDefaults && !(nClass == 0 && nId == 1))
                throw Fault{"the file does not begin with BEGIN METAFILE"};
            element(nClass, nId, aParams, bDefaults);
        }
    }

    static void append(std::vector<std::uint8_t>& rTo, const std::uint8_t* pData, std::size_t nSize,
                       std::size_t& rPos, std::size_t nLength)
    {
        // Comparing with what is left, rather than adding to rPos, cannot overflow. It relies on
        // rPos not exceeding nSize.
        if (nSize - rPos < nLength)
            throw Fault{"parameters past the end of the file"};
        rTo.insert(rTo.end(), pData + rPos, pData + rPos + nLength);
        // Parameters are padded to a whole 16-bit word.
        rPos += nLength + (nLength % 2);
        // A last element of odd length may come without its padding byte. Unclamped, rPos would
        // then be nSize + 1 and the next nSize - rPos would wrap to a huge number.
        rPos = std::min(rPos, nSize);
    }

    void element(int nClass, int nId, const std::vector<std::uint8_t>& rData, bool bDefaults)
    {
        // Each element gets its own cursor, so parameters a handler leaves unread are dropped with
        // it and cannot shift the next element.
        Params a(rData, m_aEnc);
        switch (nClass)
        {
        case 0:
            delimiter(nId, a);
            break;
        case 1:
            descriptor(nId, a, rData);
            break;
        case 2:
            pictureDescriptor(nId, a);
            break;
        case 3:
            control(nId, a);
            break;
        case 4:
            // add() only asks for an open picture body, so it would let through a drawing element
            // in a replacement that stands inside one.
            if (bDefaults)
                throw Fault{"a drawing element among the defaults"};
            primitive(nId, a);
            break;
        case 5:
            attribute(nId, a);
            break;
        default: // escapes, external elements and the classes of later versions
            break;
        }
    }

    void delimiter(int nId, Params& a)
    {
        switch (nId)
        {
        case 1: // BEGIN METAFILE
            if (m_bBegun)
                throw Fault{"a second BEGIN METAFILE"};
            m_bBegun = true;
            m_aFile.aName = a.atEnd() ? std::string() : a.string();
            m_aDefaultEnc = m_aEnc;
            break;
        case 2: // END METAFILE
            if (m_pPicture)
                throw Fault{"END METAFILE within a picture"};
            m_bEnded = true;
            break;
        case 3: // BEGIN PICTURE
            if (m_pPicture)
                throw Fault{"BEGIN PICTURE within a picture"};
            if (m_aFile.aPictures.size() >= MAX_PICTURES)
                throw Fault{"more pictures than a metafile may have"};
            m_aFile.aPictures.emplace_back();
            // The list grows only here, while no picture is open, so this pointer is not left
            // dangling when the list moves its elements. It holds until END PICTURE.
            m_pPicture = &m_aFile.aPictures.back();
            m_pPicture->aName = a.atEnd() ? std::string() : a.string();
            // Every picture starts from the metafile's defaults.
            m_aEnc = m_aDefaultEnc;
            m_aAttr = m_aDefaultAttr;
            m_aColours = m_aDefaultColours;
            // The fields are copied one by one because assigning the whole default picture would
            // overwrite the name just read.
            m_pPicture->aFirst = m_aDefaultPicture.aFirst;
            m_pPicture->aSecond = m_aDefaultPicture.aSecond;
            m_pPicture->fMillimetresPerUnit = m_aDefaultPicture.fMillimetresPerUnit;
            m_pPicture->aBackground = m_aDefaultPicture.aBackground;
            m_bInBody = false;
            break;
        case 4: // BEGIN PICTURE BODY
            if (!m_pPicture)
                throw Fault{"BEGIN PICTURE BODY outside a picture"};
            m_bInBody = true;
            break;
        case 5: // END PICTURE
            if (!m_pPicture)
                throw Fault{"END PICTURE outside a picture"};
            m_pPicture = nullptr;
            m_bInBody = false;
            break;
        default:
            break;
        }
    }

    // Metafile descriptor elements change the defaults as much as the state in force.
    void descriptor(int nId, Params& a, const std::vector<std::uint8_t>& rData)
    {
        switch (nId)
        {
        case 2:
            m_aFile.aDescription = a.string();
            break;
        case 3:
            m_aEnc.bRealVdc = a.enumerated() == 1;
            break;
        case 4:
            // The new width is itself written in the old one: integer() finishes reading before
            // the assignment takes effect.
            m_aEnc.nIntegerBits = precisionOf(a.integer(), true);
            break;
        case 5:
        {
            const int nForm = a.enumerated();
            // Read in its own statement, as the order in which function arguments are evaluated is
            // unspecified and the fraction must come after the exponent.
            const std::int64_t nExp = a.integer();
            m_aEnc.eReal = realFormOf(nForm, nExp, a.integer());
            break;
        }
        case 6:
            m_aEnc.nIndexBits = precisionOf(a.integer(), true);
            break;
        case 7:
            m_aEnc.nColourBits = precisionOf(a.integer(), true);
            break;
        case 8:
            m_aEnc.nColourIndexBits = precisionOf(a.integer(), true);
            break;
        case 10: // COLOUR VALUE EXTENT: the minimum then the maximum of each component
            // The width comes from nColourBits, so a colour precision element must come before
            // this one to affect it.
            for (double& f : m_aEnc.aExtentMin)
                f = double(a.raw(m_aEnc.nColourBits));
            for (double& f : m_aEnc.aExtentMax)
                f = double(a.raw(m_aEnc.nColourBits));
            break;
        case 12: // METAFILE DEFAULTS REPLACEMENT
            if (m_bInDefaults)
                throw Fault{"defaults replacement within itself"};
            m_bInDefaults = true;
            // The nested elements pass through the same handlers, so a precision set by one
            // already applies to the next in the list. The flag keeps a replacement from nesting
            // in another; a fault leaves it set, but then the whole read fails.
            run(rData.data(), rData.size(), true);
            m_bInDefaults = false;
            break;
        default:
            break;
        }
        // Outside a picture the new state becomes what later pictures start from. Inside one it
        // lasts until the next BEGIN PICTURE.
        if (!m_pPicture)
        {
            m_aDefaultEnc = m_aEnc;
            m_aDefaultAttr = m_aAttr;
            m_aDefaultColours = m_aColours;
        }
    }

    void pictureDescriptor(int nId, Params& a)
    {
        // Outside a picture the values collect in m_aDefaultPicture, from which BEGIN PICTURE
        // copies them.
        Picture& rPic = m_pPicture ? *m_pPicture : m_aDefaultPicture;
        switch (nId)
        {
        case 1: // SCALING MODE: abstract or metric with millimetres per unit
        {
            // The factor is a 32-bit floating number whatever the real precision.
            const int nMode = a.enumerated();
            const double fFactor = a.atEnd() ? 0.0 : a.real(RealForm::Float32);
            // Metric scaling needs mode 1 and a positive factor; a missing factor was read as 0.
            // Otherwise the value is cleared, which also cancels a factor taken over from the
            // defaults.
            if (nMode == 1 && fFactor > 0)
                rPic.fMillimetresPerUnit = fFactor;
            else
                rPic.fMillimetresPerUnit.reset();
            break;
        }
        case 2:
            m_aEnc.bDirectColour = a.enumerated() == 1;
            break;
        case 3:
            m_aEnc.bScaledLineWidth = a.enumerated() == 1;
            break;
        case 5:
            m_aEnc.bScaledEdgeWidth = a.enumerated() == 1;
            break;
        case 6:
            rPic.aFirst = a.point();
            rPic.aSecond = a.point();
            break;
        case 7:
            // The background is read as direct components even when the other colours are indices.
            rPic.aBackground = a.directColour();
            break;
        default:
            break;
        }
        if (!m_pPicture)
            m_aDefaultEnc = m_aEnc;
    }

    void control(int nId, Params& a)
    {
        switch (nId)
        {
        case 1:
            m_aEnc.nVdcIntegerBits = precisionOf(a.integer(), false);
            break;
        case 2:
        {
            const int nForm = a.enumerated();
            const std::int64_t nExp = a.integer();
            m_aEnc.eVdcReal = realFormOf(nForm, nExp, a.integer());
            break;
        }
        default:
            break;
        }
        if (!m_pPicture)
            m_aDefaultEnc = m_aEnc;
    }

    Colour colour(Params& a)
    {
        if (m_aEnc.bDirectColour)
            return a.directColour();
        // The index is resolved at once and only the colour is kept, so a later COLOUR TABLE does
        // not alter attributes already set. An index beyond the table gives black, not a fault.
        const std::uint64_t n = a.colourIndex();
        return n < m_aColours.size() ? m_aColours[std::size_t(n)] : Colour{0, 0, 0};
    }

    // A width given as a factor of the nominal width: a thousandth of the picture's size.
    double width(Params& a, bool bScaled)
    {
        if (!bScaled)
            return std::abs(a.vdc());
        const Picture& rPic = m_pPicture ? *m_pPicture : m_aDefaultPicture;
        // With an extent from (0, 0) to (2000, 1000) the larger side is 2000, so a factor of 1.5
        // gives 1.5 * 2000 / 1000 = 3 units. The extent in force at this moment counts, as the
        // attribute keeps only the resulting length.
        const double fSize = std::max(std::abs(rPic.aSecond.x - rPic.aFirst.x),
                                      std::abs(rPic.aSecond.y - rPic.aFirst.y));
        return std::abs(a.real()) * fSize / 1000.0;
    }

    void attribute(int nId, Params& a)
    {
        Attributes& r = m_aAttr;
        switch (nId)
        {
        case 2:
            r.eLineType = lineType(a.index());
            break;
        case 3:
            r.fLineWidth = width(a, m_aEnc.bScaledLineWidth);
            break;
        case 4:
            r.aLineColour = colour(a);
            break;
        case 14:
            r.aTextColour = colour(a);
            break;
        case 15:
            r.fCharHeight = std::abs(a.vdc());
            break;
        case 18:
            // Values out of range are pulled to the nearest allowed one instead of failing the
            // read. What follows these two in the element is left unread.
            r.nHorizontalAlign = std::clamp(a.enumerated(), 0, 3);
            r.nVerticalAlign = std::clamp(a.enumerated(), 0, 5);
            break;
        case 22:
        {
            const int n = a.enumerated();
            // The range is tested before the cast, and an unknown style falls back to hollow.
            r.eInterior = n >= 0 && n <= 4 ? InteriorStyle(n) : InteriorStyle::Hollow;
            break;
        }
        case 23:
            r.aFillColour = colour(a);
            break;
        case 27:
            r.eEdgeType = lineType(a.index());
            break;
        case 28:
            r.fEdgeWidth = width(a, m_aEnc.bScaledEdgeWidth);
            break;
        case 29:
            r.aEdgeColour = colour(a);
            break;
        case 30:
            r.bEdgeVisible = a.enumerated() == 1;
            break;
        case 34: // COLOUR TABLE: the first index, then as many colours as follow
        {
            std::uint64_t nIndex = a.colourIndex();
            while (!a.atEnd())
            {
                const Colour aColour = a.directColour();
                // Colours past the end of the table are read but dropped: a start index of 254
                // followed by three colours sets 254 and 255 and discards the third.
                if (nIndex < m_aColours.size())
                    m_aColours[std::size_t(nIndex)] = aColour;
                ++nIndex;
            }
            break;
        }
        default:
            break;
        }
        if (!m_pPicture)
        {
            m_aDefaultAttr = m_aAttr;
            m_aDefaultColours = m_aColours;
        }
    }

    static LineType lineType(std::int64_t n)
    {
        // Lines and edges share this mapping; an index outside 1 to 5 is drawn solid.
        return n >= 1 && n <= 5 ? LineType(n) : LineType::Solid;
    }

    Primitive& add(Kind eKind)
    {
        if (!m_pPicture || !m_bInBody)
            throw Fault{"a drawing element outside a picture's body"};
        if (m_pPicture->aPrimitives.size() >= MAX_PRIMITIVES)
            throw Fault{"more drawing elements than a picture may have"};
        Primitive& r = m_pPicture->aPrimitives.emplace_back();
        r.eKind = eKind;
        // A copy of the attributes in force, so later attribute elements do not touch this
        // primitive. The returned reference should not be kept past the next add(), which may move
        // the list's elements.
        r.aAttributes = m_aAttr;
        return r;
    }

    void addPoint(Primitive& r, const Point& aPoint)
    {
        // Every stored point has to come through here, or the file-wide limit would not see it.
        if (++m_nPoints > MAX_POINTS)
            throw Fault{"more points than a metafile may have"};
        r.aPoints.push_back(aPoint);
    }

    void points(Params& a, Primitive& r, std::size_t nMinimum)
    {
        while (!a.atEnd())
            addPoint(r, a.point());
        if (r.aPoints.size() < nMinimum)
            throw Fault{"too few points"};
    }

    // Counterclockwise from fStart to fEnd (radians) on the ellipse of centre c and conjugate
    // half-diameters u, v.
    void arc(Primitive& r, Point c, Point u, Point v, double fStart, double fEnd)
    {
        // From 350 to 10 degrees the end becomes 370, giving a sweep of 20. Equal angles become a
        // full turn, not an empty arc.
        while (fEnd <= fStart)
            fEnd += 2 * std::numbers::pi;
        for (int i = 0; i <= ARC_STEPS; ++i)
        {
            const double t = fStart + (fEnd - fStart) * i / ARC_STEPS;
            addPoint(r, {c.x + u.x * std::cos(t) + v.x * std::sin(t),
                         c.y + u.y * std::cos(t) + v.y * std::sin(t)});
        }
    }

    // The parameter t of the ellipse point lying in direction (dx, dy) from the centre.
    static double parameterOf(Point u, Point v, double dx, double dy)
    {
        // Solves u * cos t + v * sin t = (dx, dy) up to a positive factor. With u = (2, 0), v =
        // (0, 1) and direction (1, 1), fDet is 2, fCos 0.5 and fSin 1, so t is about 1.107 rather
        // than the plain angle 0.785. A zero determinant means u and v are parallel and the system
        // has no unique solution, so the plain angle is taken.
        const double fDet = u.x * v.y - v.x * u.y;
        if (fDet == 0)
            return std::atan2(dy, dx);
        const double fCos = (v.y * dx - v.x * dy) / fDet;
        const double fSin = (u.x * dy - u.y * dx) / fDet;
        return std::atan2(fSin, fCos);
    }

    // A closed arc: 0 closes it as a pie through the centre, 1 as a chord. A chord of an arc
    // that is a straight line (three points on a line) encloses nothing: it stays that line,
    // as a polygon needs three points.
    Primitive& closedArc(Params& a, Primitive& r, Point c)
    {
        // Call this after the arc's points are in r: the centre has to come last, so that the
        // outline runs along the arc, to the centre and back. Any value other than 0 is treated as
        // a chord.
        const int nClose = a.enumerated();
        if (nClose == 0)
            addPoint(r, c);
        if (r.aPoints.size() >= 3)
            r.eKind = Kind::Polygon;
        return r;
    }

    void primitive(int nId, Params& a)
    {
        switch (nId)
        {
        case 1:
            points(a, add(Kind::Polyline), 2);
            break;
        case 2:
        {
            Primitive& r = add(Kind::Segments);
            points(a, r, 2);
            // A last point without a partner makes no segment, so it is dropped and the number of
            // points stays even.
            if (r.aPoints.size() % 2)
                r.aPoints.pop_back();
            break;
        }
        case 4: // TEXT: position, final flag, string
        case 5: // RESTRICTED TEXT: the box's extent first
        {
            Point aBox;
            if (nId == 5)
            {
                aBox.x = std::abs(a.vdc());
                aBox.y = std::abs(a.vdc());
            }
            const Point aAt = a.point();
            // The final flag is not kept, but it must be read to reach the string behind it.
            a.enumerated();
            Primitive& r = add(Kind::Text);
            r.aBox = aBox;
            addPoint(r, aAt);
            r.aText = a.string();
            break;
        }
        case 7:
            points(a, add(Kind::Polygon), 3);
            break;
        case 8: // POLYGON SET: points with edge flags; flags 2 and 3 close the polygon so far
        {
            Primitive& r = add(Kind::PolygonSet);
            while (!a.atEnd())
            {
                addPoint(r, a.point());
                const int nFlag = a.enumerated();
                // A break is the index of the next polygon's first point: six points closed after
                // the third and the sixth give {3}. The end of the last polygon is implied by the
                // end of the points.
                if ((nFlag == 2 || nFlag == 3) && !a.atEnd())
                    r.aBreaks.push_back(r.aPoints.size());
            }
            if (r.aPoints.size() < 3)
                throw Fault{"too few points"};
            break;
        }
        case 11:
        {
            Primitive& r = add(Kind::Rectangle);
            addPoint(r, a.point());
            addPoint(r, a.point());
            break;
        }
        case 12: // CIRCLE: centre and radius
        {
            const Point c = a.point();
            const double fRadius = std::abs(a.vdc());
            Primitive& r = add(Kind::Ellipse);
            addPoint(r, c);
            // A circle is stored as an ellipse with two perpendicular half-diameters of equal
            // length, in the same order as case 17: centre, then the two ends.
            addPoint(r, {c.x + fRadius, c.y});
            addPoint(r, {c.x, c.y + fRadius});
            break;
        }
        case 13: // CIRCULAR ARC 3 POINT (14: closed)
        case 14:
        {
            const Point p1 = a.point();
            const Point p2 = a.point();
            const Point p3 = a.point();
            Primitive& r = add(Kind::Polyline);
            threePointArc(r, p1, p2, p3);
            // Points on a line have no centre, so a pie is then closed through p2.
            if (nId == 14)
                closedArc(a, r, circleCentre(p1, p2, p3).value_or(p2));
            break;
        }
        case 15: // CIRCULAR ARC CENTRE (16: closed): centre, start and end directions, radius
        case 16:
        {
            const Point c = a.point();
            // Declarators are evaluated from left to right, so these reads follow the order of the
            // data. As arguments of one call they would not be sure to.
            const double dx1 = a.vdc(), dy1 = a.vdc(), dx2 = a.vdc(), dy2 = a.vdc();
            const double fRadius = std::abs(a.vdc());
            Primitive& r = add(Kind::Polyline);
            // With equal perpendicular half-diameters the parameter is the angle itself, so atan2
            // suffices where elliptical arcs need parameterOf(). Only the direction of each vector
            // matters, not its length.
            arc(r, c, {fRadius, 0}, {0, fRadius}, std::atan2(dy1, dx1), std::atan2(dy2, dx2));
            if (nId == 16)
                closedArc(a, r, c);
            break;
        }
        case 17: // ELLIPSE: centre and the ends of two conjugate diameters
        {
            Primitive& r = add(Kind::Ellipse);
            addPoint(r, a.point());
            addPoint(r, a.point());
            addPoint(r, a.point());
            break;
        }
        case 18: // ELLIPTICAL ARC (19: closed)
        case 19:
        {
            const Point c = a.point();
            const Point d1 = a.point();
            const Point d2 = a.point();
            const double dx1 = a.vdc(), dy1 = a.vdc(), dx2 = a.vdc(), dy2 = a.vdc();
            // The file gives the end points of the half-diameters, whereas arc() and parameterOf()
            // take them relative to the centre.
            const Point u{d1.x - c.x, d1.y - c.y};
            const Point v{d2.x - c.x, d2.y - c.y};
            Primitive& r = add(Kind::Polyline);
            arc(r, c, u, v, parameterOf(u, v, dx1, dy1), parameterOf(u, v, dx2, dy2));
            if (nId == 19)
                closedArc(a, r, c);
            break;
        }
        default: // markers, cell arrays and generalised drawing primitives are not drawn
            break;
        }
    }

    static std::optional<Point> circleCentre(Point a, Point b, Point c)
    {
        // Four times the signed area of the triangle, so close to zero when the points coincide or
        // lie on a line. For (0, 0), (2, 0) and (0, 2) it is 8, and the centre comes out as (1,
        // 1).
        const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
        if (std::abs(d) < 1e-12)
            return std::nullopt;
        const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y,
                     c2 = c.x * c.x + c.y * c.y;
        return Point{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                     (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    }

    // From p1 through p2 to p3; three points on a line give the straight line.
    void threePointArc(Primitive& r, Point p1, Point p2, Point p3)
    {
        const std::optional<Point> c = circleCentre(p1, p2, p3);
        if (!c)
        {
            addPoint(r, p1);
            addPoint(r, p3);
            return;
        }
        const double fRadius = std::hypot(p1.x - c->x, p1.y - c->y);
        const double t1 = std::atan2(p1.y - c->y, p1.x - c->x);
        const double t2 = std::atan2(p2.y - c->y, p2.x - c->x);
        const double t3 = std::atan2(p3.y - c->y, p3.x - c->x);
        // Counterclockwise from p1 to p3 unless that way misses p2.
        const auto ccw = [](double from, double to)
        {
            // Both angles come from atan2, so a negative difference is lifted into one turn: from
            // 3 to -3 it is -6 + 6.283 = 0.283.
            double d = to - from;
            while (d < 0)
                d += 2 * std::numbers::pi;
            return d;
        };
        // If p2 is met no later than p3, the counterclockwise way is right. Otherwise v is
        // mirrored and the angles negated, so that a growing parameter runs clockwise: with t1 =
        // 0, t2 = -pi/2 and t3 = pi it goes from 0 to pi and passes (0, -fRadius), which is p2.
        if (ccw(t1, t2) <= ccw(t1, t3))
            arc(r, *c, {fRadius, 0}, {0, fRadius}, t1, t1 + ccw(t1, t3));
        else
            arc(r, *c, {fRadius, 0}, {0, -fRadius}, -t1, -t1 + ccw(t3, t1));
    }

    // Not owned: the caller's buffer must stay in place until read() returns.
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nElementOffset = 0;
    std::size_t m_nPoints = 0;
    bool m_bBegun = false;
    bool m_bEnded = false;
    bool m_bInBody = false;
    bool m_bInDefaults = false;
    Metafile m_aFile;
    // Null while no picture is open, which is how the handlers tell a change of the defaults from
    // a change within a picture.
    Picture* m_pPicture = nullptr;
    Encoding m_aEnc;
    Encoding m_aDefaultEnc;
    Attributes m_aAttr;
    Attributes m_aDefaultAttr;
    std::vector<Colour> m_aColours = defaultColourTable();
    std::vector<Colour> m_aDefaultColours = defaultColourTable();
    Picture m_aDefaultPicture;
};

} // namespace

// Each call uses a fresh Reader, so no state passes from one file to the next. When it returns
// false, rError names the byte offset of the element and the cause.
bool ReadMetafile(const std::uint8_t* pData, std::size_t nSize, Metafile& rOut, std::string& rError)
{
    Reader aReader(pData, nSize);
    return aReader.read(rOut, rError);
}

} // namespace cgm
