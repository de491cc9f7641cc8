// The metrics of the font a device actually uses for a request.
#ifndef GUIKIT_METRIC_HXX
#define GUIKIT_METRIC_HXX

#include <guikit/font.hxx>

// The font a device actually uses for a request, with its vertical metrics in the device's
// logical unit. The name is that of the request (the family a caller asked for), so that callers
// comparing names see their own; GetFileName tells which installed face was used.
class FontMetric : public Font
{
public:
    FontMetric();

    long GetAscent() const { return mnAscent; }
    void SetAscent(long n) { mnAscent = n; }
    long GetDescent() const { return mnDescent; }
    void SetDescent(long n) { mnDescent = n; }
    // Space above the glyphs inside the ascent (accents of capitals).
    long GetIntLeading() const { return mnIntLeading; }
    void SetIntLeading(long n) { mnIntLeading = n; }
    // Recommended gap between lines, outside ascent + descent.
    long GetExtLeading() const { return mnExtLeading; }
    void SetExtLeading(long n) { mnExtLeading = n; }
    // Ascent + descent.
    long GetLineHeight() const { return mnAscent + mnDescent; }
    long GetSlant() const { return mnSlant; }
    void SetSlant(long n) { mnSlant = n; }

    const rtl::OUString& GetFileName() const { return maFileName; }
    void SetFileName(const rtl::OUString& r) { maFileName = r; }

    bool operator==(const FontMetric& rOther) const;
    bool operator!=(const FontMetric& rOther) const { return !(*this == rOther); }

private:
    long mnAscent;
    long mnDescent;
    long mnIntLeading;
    long mnExtLeading;
    long mnSlant;
    rtl::OUString maFileName;
};

#endif
