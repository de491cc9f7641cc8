// Binary CGM version 1: 16-bit integer VDC, 32-bit floating reals, direct colour. Attributes
// are all written at the start of a picture's body and then only where they change.
#include <cgm/metafile.hxx>

#include <algorithm>
#include <bit>
#include <cmath>

namespace cgm
{
namespace
{
// Gathers the parameters of one element before anything is written, because the header in front of
// them holds their length. The calls chain in the order the parameters take in the file.
class Element
{
public:
    Element(int nClass, int nId) : m_nClass(nClass), m_nId(nId) {}

    Element& u8(unsigned n)
    {
        m_aData.push_back(std::uint8_t(n));
        return *this;
    }
    Element& i16(int n)
    {
        // Values beyond 16 bits stick at the nearest limit instead of wrapping. The high byte goes
        // first: -1 becomes 0xFF 0xFF.
        const auto u = std::uint16_t(std::int16_t(std::clamp(n, -32768, 32767)));
        m_aData.push_back(std::uint8_t(u >> 8));
        m_aData.push_back(std::uint8_t(u));
        return *this;
    }
    Element& real(double f)
    {
        // Narrows to single precision and writes the bits with the high byte first: 1.0 becomes 3F
        // 80 00 00.
        const std::uint32_t n = std::bit_cast<std::uint32_t>(float(f));
        for (int nShift = 24; nShift >= 0; nShift -= 8)
            m_aData.push_back(std::uint8_t(n >> nShift));
        return *this;
    }
    // Clamped before rounding, so the conversion to int cannot overflow. Fractions are lost: 10.6
    // is written as 11.
    Element& vdc(double f) { return i16(int(std::lround(std::clamp(f, -32768.0, 32767.0)))); }
    Element& point(const Point& a) { return vdc(a.x).vdc(a.y); }
    Element& colour(const Colour& a) { return u8(a.r).u8(a.g).u8(a.b); }
    Element& string(const std::string& r)
    {
        if (r.size() < 255)
            u8(unsigned(r.size()));
        else
        {
            // The long form in parts of at most 32767 characters.
            u8(255);
            // A string of 40000 characters goes out as 32767 and 7233, with the top bit set only
            // in the first length word. The loop has no condition of its own; it leaves after the
            // part that reaches the end.
            for (std::size_t nPos = 0;;)
            {
                const std::size_t n = std::min<std::size_t>(r.size() - nPos, 0x7FFF);
                const bool bMore = nPos + n < r.size();
                const unsigned nWord = unsigned(n) | (bMore ? 0x8000u : 0u);
                u8(nWord >> 8).u8(nWord & 0xFF);
                m_aData.insert(m_aData.end(), r.begin() + std::ptrdiff_t(nPos),
                               r.begin() + std::ptrdiff_t(nPos + n));
                nPos += n;
                if (!bMore)
                    break;
            }
            return *this;
        }
        m_aData.insert(m_aData.end(), r.begin(), r.end());
        return *this;
    }

    void to(std::vector<std::uint8_t>& rOut) const
    {
        const unsigned nHead = unsigned(m_nClass) << 12 | unsigned(m_nId) << 5;
        const auto word = [&rOut](unsigned n)
        {
            rOut.push_back(std::uint8_t(n >> 8));
            rOut.push_back(std::uint8_t(n));
        };
        // 30 is the limit because 31 in the length field marks the long form. The length leaves
        // out the padding byte: 3 bytes are announced as 3 and take up 4.
        if (m_aData.size() <= 30)
        {
            word(nHead | unsigned(m_aData.size()));
            rOut.insert(rOut.end(), m_aData.begin(), m_aData.end());
            if (m_aData.size() % 2)
                rOut.push_back(0);
            return;
        }
        word(nHead | 31);
        // Partitions of an even length but the last, so that the data stay word aligned.
        constexpr std::size_t PART = 32766;
        for (std::size_t nPos = 0; nPos < m_aData.size();)
        {
            // For 40000 bytes the parts are 32766 and 7234, and only the first length word carries
            // the top bit.
            const std::size_t n = std::min(PART, m_aData.size() - nPos);
            const bool bMore = nPos + n < m_aData.size();
            word(unsigned(n) | (bMore ? 0x8000u : 0u));
            rOut.insert(rOut.end(), m_aData.begin() + std::ptrdiff_t(nPos),
                        m_aData.begin() + std::ptrdiff_t(nPos + n));
            nPos += n;
        }
        if (m_aData.size() % 2)
            rOut.push_back(0);
    }

private:
    int m_nClass;
    int m_nId;
    std::vector<std::uint8_t> m_aData;
};

// Appends to a vector it does not own, which must outlive it. It remembers the attributes last
// written, so primitives have to be written in drawing order.
class Writer
{
public:
    explicit Writer(std::vector<std::uint8_t>& rOut) : m_rOut(rOut) {}

    void metafile(const Metafile& rFile)
    {
        // BEGIN METAFILE has to come first and the descriptors before the pictures. No precision
        // is written for integers, coordinates or colours: they keep the 16 and 8 bits that also
        // stand as initial values in the reader's Encoding.
        put(Element(0, 1).string(rFile.aName));
        put(Element(1, 1).i16(1));
        put(Element(1, 2).string(rFile.aDescription));
        // Reals as 32-bit floating point numbers: the scale factor is a hundredth.
        put(Element(1, 5).i16(0).i16(9).i16(23));
        // The drawing set.
        put(Element(1, 11).i16(1).i16(-1).i16(0));
        for (const Picture& rPic : rFile.aPictures)
            picture(rPic);
        put(Element(0, 2));
    }

private:
    void put(const Element& r) { r.to(m_rOut); }

    void picture(const Picture& rPic)
    {
        put(Element(0, 3).string(rPic.aName));
        // Without a factor no scaling mode is written, which leaves the picture without a metric
        // scale when it is read.
        if (rPic.fMillimetresPerUnit)
            put(Element(2, 1).i16(1).real(*rPic.fMillimetresPerUnit));
        // Direct colours and absolute widths, matching what attributes() writes: three components
        // for a colour and a coordinate for a width. If a mode changes here, those calls must
        // change with it.
        put(Element(2, 2).i16(1));
        put(Element(2, 3).i16(0));
        put(Element(2, 5).i16(0));
        put(Element(2, 6).point(rPic.aFirst).point(rPic.aSecond));
        if (rPic.aBackground)
            put(Element(2, 7).colour(*rPic.aBackground));
        put(Element(0, 4));
        // A reader returns to the metafile's defaults at each picture, so the attributes written
        // for the previous one no longer hold.
        m_bFirst = true;
        for (const Primitive& r : rPic.aPrimitives)
            primitive(r);
        put(Element(0, 5));
    }

    // Besides comparing, it stores the new value in rNow, so it must be called once for each
    // value. While m_bFirst is set it reports a change even for equal values.
    template <class T> bool changed(T& rNow, const T& rNew)
    {
        if (!m_bFirst && rNow == rNew)
            return false;
        rNow = rNew;
        return true;
    }

    void attributes(const Attributes& r)
    {
        Attributes& c = m_aNow;
        if (changed(c.eLineType, r.eLineType))
            put(Element(5, 2).i16(int(r.eLineType)));
        if (changed(c.fLineWidth, r.fLineWidth))
            put(Element(5, 3).vdc(r.fLineWidth));
        if (changed(c.aLineColour, r.aLineColour))
            put(Element(5, 4).colour(r.aLineColour));
        if (changed(c.aTextColour, r.aTextColour))
            put(Element(5, 14).colour(r.aTextColour));
        if (changed(c.fCharHeight, r.fCharHeight))
            put(Element(5, 15).vdc(r.fCharHeight));
        // The single | makes both calls run. With || a changed horizontal value would skip the
        // second call and leave an outdated vertical one in m_aNow. The two zeros are reals in the
        // form metafile() declared.
        if (changed(c.nHorizontalAlign, r.nHorizontalAlign) |
            changed(c.nVerticalAlign, r.nVerticalAlign))
            put(Element(5, 18).i16(r.nHorizontalAlign).i16(r.nVerticalAlign).real(0).real(0));
        if (changed(c.eInterior, r.eInterior))
            put(Element(5, 22).i16(int(r.eInterior)));
        if (changed(c.aFillColour, r.aFillColour))
            put(Element(5, 23).colour(r.aFillColour));
        if (changed(c.eEdgeType, r.eEdgeType))
            put(Element(5, 27).i16(int(r.eEdgeType)));
        if (changed(c.fEdgeWidth, r.fEdgeWidth))
            put(Element(5, 28).vdc(r.fEdgeWidth));
        if (changed(c.aEdgeColour, r.aEdgeColour))
            put(Element(5, 29).colour(r.aEdgeColour));
        if (changed(c.bEdgeVisible, r.bEdgeVisible))
            put(Element(5, 30).i16(r.bEdgeVisible ? 1 : 0));
        // Cleared only after the last test, since each changed() call above depends on it.
        m_bFirst = false;
    }

    void primitive(const Primitive& r)
    {
        // Attributes apply to the elements after them, so they have to be written before the
        // primitive.
        attributes(r.aAttributes);
        switch (r.eKind)
        {
        case Kind::Polyline:
        case Kind::Segments:
        case Kind::Polygon:
        {
            Element a(4, r.eKind == Kind::Polyline ? 1 : r.eKind == Kind::Segments ? 2 : 7);
            for (const Point& p : r.aPoints)
                a.point(p);
            put(a);
            break;
        }
        case Kind::PolygonSet:
        {
            // Each polygon's last point closes it (edge flag 3), the others draw on (1).
            Element a(4, 8);
            // The breaks rise with the points: one walk over both.
            std::size_t nBreak = 0;
            for (std::size_t i = 0; i < r.aPoints.size(); ++i)
            {
                // Six points with breaks {3}: the third point (i = 2) matches the break and gets
                // flag 3, at i = 3 the break is passed, and the sixth closes as the last. Breaks
                // at 0 or repeated ones are skipped without effect.
                while (nBreak < r.aBreaks.size() && r.aBreaks[nBreak] <= i)
                    ++nBreak;
                const bool bLast = i + 1 == r.aPoints.size() ||
                                   (nBreak < r.aBreaks.size() && r.aBreaks[nBreak] == i + 1);
                a.point(r.aPoints[i]).i16(bLast ? 3 : 1);
            }
            put(a);
            break;
        }
        case Kind::Rectangle:
        case Kind::Ellipse:
        {
            // The points are already stored in the order of the file, for an ellipse the centre
            // and then the two ends. A circle that was read comes out as an ellipse too.
            Element a(4, r.eKind == Kind::Rectangle ? 11 : 17);
            for (const Point& p : r.aPoints)
                a.point(p);
            put(a);
            break;
        }
        case Kind::Text:
            // Restricted text belongs to version 2: a box is not written.
            if (!r.aPoints.empty())
                put(Element(4, 4).point(r.aPoints.front()).i16(1).string(r.aText));
            break;
        }
    }

    std::vector<std::uint8_t>& m_rOut;
    // What a reader of the output would have in force at this point, except while m_bFirst is set.
    Attributes m_aNow;
    bool m_bFirst = true;
};

} // namespace

std::vector<std::uint8_t> WriteMetafile(const Metafile& rFile)
{
    std::vector<std::uint8_t> aOut;
    Writer(aOut).metafile(rFile);
    return aOut;
}

} // namespace cgm
