// Font requests to installed faces: fontconfig over a fixed set of font directories (so that the
// same request gives the same face on every machine with the packaged fonts), FreeType for the
// unscaled metrics.
#include "fontface.hxx"

#include <guikit/fontcover.hxx>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H

#include <rtl/string.hxx>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace guikit
{
namespace
{
// Exactly the faces of the font packages the office depends on (fonts-dejavu-core,
// fonts-liberation2, fonts-stix), so that machines with further fonts measure the same.
const char* const aFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf",
    "/usr/share/fonts/opentype/stix/STIXGeneral-Regular.otf",
    "/usr/share/fonts/opentype/stix/STIXGeneral-Bold.otf",
    "/usr/share/fonts/opentype/stix/STIXGeneral-Italic.otf",
    "/usr/share/fonts/opentype/stix/STIXGeneral-BoldItalic.otf",
};

// Held while faces are opened and closed, while glyphs are looked up, and for the queries of
// FamilyCoversCJK. It is not recursive: code that holds it must not call a method that takes it,
// which is why GetGlyph asks FreeType for the index itself instead of calling HasChar.
std::mutex& ftMutex()
{
    static std::mutex aMutex;
    return aMutex;
}

// Initialised on first use. A failure is remembered as null for the rest of the process; loadFace
// then returns no face and FontInstance::Get ends up with the fixed metric.
FT_Library ftLibrary()
{
    static FT_Library pLib = []
    {
        FT_Library p = nullptr;
        if (FT_Init_FreeType(&p) != 0)
            p = nullptr;
        return p;
    }();
    return pLib;
}

// Starts from an empty configuration, so no system font directory or substitution rule has a say
// in matching. A listed file that is not installed adds no face. The configuration is passed
// explicitly to each query and never made fontconfig's current one.
FcConfig* fcConfig()
{
    static FcConfig* pConfig = []
    {
        FcConfig* p = FcConfigCreate();
        for (const char* pFile : aFontFiles)
            FcConfigAppFontAddFile(p, reinterpret_cast<const FcChar8*>(pFile));
        FcConfigBuildFonts(p);
        return p;
    }();
    return pConfig;
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which the bytes of non-ASCII UTF-8 names are where char is signed.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One installed face, loaded once; glyph metrics cached.
class FreeTypeFace final : public FontFace
{
public:
    // Takes over pFace, which the destructor releases. maFileName is converted from maFile, so
    // maFile must stay declared before it.
    FreeTypeFace(FT_Face pFace, std::string aFile, int nIndex)
        : mpFace(pFace), maFile(std::move(aFile)),
          maFileName(rtl::OStringToOUString(rtl::OString(maFile.c_str()), RTL_TEXTENCODING_UTF8)),
          mnIndex(nIndex)
    {
        // FreeType reports 0 units per em for a face that is not scalable. The value is a divisor
        // in every conversion to logical units, so it must not be 0.
        mfUnitsPerEm = pFace->units_per_EM ? pFace->units_per_EM : 1000;
        const TT_OS2* pOS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(pFace, FT_SFNT_OS2));
        const TT_HoriHeader* pHhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(pFace, FT_SFNT_HHEA));
        // FreeType marks an absent OS/2 table with version 0xFFFF. The Windows ascent and descent
        // are preferred when at least one of them is set; otherwise the face's general values are
        // used.
        if (pOS2 && pOS2->version != 0xFFFF && (pOS2->usWinAscent || pOS2->usWinDescent))
        {
            mfAscent = pOS2->usWinAscent;
            mfDescent = pOS2->usWinDescent;
        }
        else
        {
            mfAscent = pFace->ascender;
            // FreeType's descender is normally negative, below the baseline, while Descent() is a
            // positive distance.
            mfDescent = -pFace->descender;
        }
        // A negative gap counts as none, so external leading cannot pull lines together.
        mfLineGap = pHhea ? std::max<double>(0, pHhea->Line_Gap) : 0;
    }

    ~FreeTypeFace() override
    {
        // Closing a face changes the library's list of open faces, which FT_New_Face in loadFace
        // changes too, so both happen under the same lock.
        std::lock_guard aGuard(ftMutex());
        FT_Done_Face(mpFace);
    }

    double UnitsPerEm() const override { return mfUnitsPerEm; }
    double Ascent() const override { return mfAscent; }
    double Descent() const override { return mfDescent; }
    double LineGap() const override { return mfLineGap; }
    // Every font metric reports it: converted once.
    rtl::OUString GetFileName() const override { return maFileName; }
    int GetFaceIndex() const override { return mnIndex; }

    bool HasChar(sal_uInt32 nChar) const override
    {
        std::lock_guard aGuard(ftMutex());
        // Index 0 is the missing-glyph entry, so it means that the face lacks the character.
        return FT_Get_Char_Index(mpFace, nChar) != 0;
    }

    // The lock must last until the metrics are copied: a face has a single glyph slot, which the
    // next load overwrites. It guards maGlyphs as well. A character the face lacks is measured as
    // glyph 0, its missing-glyph box.
    Glyph GetGlyph(sal_uInt32 nChar) const override
    {
        std::lock_guard aGuard(ftMutex());
        auto it = maGlyphs.find(nChar);
        if (it != maGlyphs.end())
            return it->second;
        Glyph g;
        const FT_UInt nIndex = FT_Get_Char_Index(mpFace, nChar);
        // Unscaled loading gives advance and outline in font units and needs no size set on the
        // face. If the load fails, the glyph stays without advance and ink, and that result is
        // cached too, so it is not tried again.
        if (FT_Load_Glyph(mpFace, nIndex,
                          FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        {
            FT_GlyphSlot pSlot = mpFace->glyph;
            g.fAdvance = static_cast<double>(pSlot->metrics.horiAdvance);
            if (pSlot->format == FT_GLYPH_FORMAT_OUTLINE && pSlot->outline.n_points > 0)
            {
                FT_BBox aBox;
                // FT_Outline_Get_BBox gives the exact extent of the curves, not of their control
                // points. A box without width or height counts as no ink.
                if (FT_Outline_Get_BBox(&pSlot->outline, &aBox) == 0 && aBox.xMax > aBox.xMin &&
                    aBox.yMax > aBox.yMin)
                {
                    g.bInk = true;
                    g.fXMin = static_cast<double>(aBox.xMin);
                    g.fXMax = static_cast<double>(aBox.xMax);
                    g.fYMin = static_cast<double>(aBox.yMin);
                    g.fYMax = static_cast<double>(aBox.yMax);
                }
            }
        }
        maGlyphs.emplace(nChar, g);
        return g;
    }

private:
    FT_Face mpFace;
    std::string maFile;
    rtl::OUString maFileName;
    int mnIndex;
    double mfUnitsPerEm;
    double mfAscent;
    double mfDescent;
    double mfLineGap;
    mutable std::unordered_map<sal_uInt32, Glyph> maGlyphs;
};

// A face that takes characters it lacks from fallback faces, scaled to its own em.
class FallbackFace : public FontFace
{
public:
    // The list must not be empty: the first face is the primary one and is used without a check.
    // The others are asked in list order.
    explicit FallbackFace(std::vector<std::shared_ptr<const FontFace>> aFaces)
        : maFaces(std::move(aFaces))
    {
    }

    // Units and line metrics come from the primary face alone, so a character taken from a
    // fallback does not change the line height.
    double UnitsPerEm() const override { return maFaces[0]->UnitsPerEm(); }
    double Ascent() const override { return maFaces[0]->Ascent(); }
    double Descent() const override { return maFaces[0]->Descent(); }
    double LineGap() const override { return maFaces[0]->LineGap(); }
    rtl::OUString GetFileName() const override { return maFaces[0]->GetFileName(); }
    int GetFaceIndex() const override { return maFaces[0]->GetFaceIndex(); }
    bool HasChar(sal_uInt32 nChar) const override
    {
        for (const auto& p : maFaces)
            if (p->HasChar(nChar))
                return true;
        return false;
    }
    Glyph GetGlyph(sal_uInt32 nChar) const override
    {
        // Measuring asks for the same characters all the time: look through the faces once.
        // ASCII, most of what formulas and dialogs measure, is read without the lock once
        // known (each slot written once, under the lock, before its flag).
        if (nChar < ASCII && maAsciiKnown[nChar].load(std::memory_order_acquire))
            return maAscii[nChar];
        {
            std::lock_guard aGuard(maGlyphsMutex);
            auto it = maGlyphs.find(nChar);
            if (it != maGlyphs.end())
                return it->second;
        }
        // Searched without the lock, so a slow load does not hold up readers of known glyphs. Two
        // threads may search for the same character; emplace keeps the first result and both
        // return that one.
        const Glyph g = findGlyph(nChar);
        std::lock_guard aGuard(maGlyphsMutex);
        auto aInserted = maGlyphs.emplace(nChar, g);
        // Only the thread whose emplace succeeded writes the slot. A second write could collide
        // with a reader that has already seen the flag and copies the glyph without a lock.
        if (nChar < ASCII && aInserted.second)
        {
            maAscii[nChar] = g;
            // The release store pairs with the acquire load at the top: a reader that sees true
            // also sees the complete glyph.
            maAsciiKnown[nChar].store(true, std::memory_order_release);
        }
        return aInserted.first->second;
    }
    // Searches in the same order as findGlyph, so it names the face whose glyph was measured, and
    // the primary one when no face has the character. The pointer is owned by this chain and must
    // not outlive it.
    const FontFace* FaceFor(sal_uInt32 nChar) const override
    {
        for (const auto& p : maFaces)
            if (p->HasChar(nChar))
                return p.get();
        return maFaces[0].get();
    }

protected:
    std::vector<std::shared_ptr<const FontFace>> maFaces;

private:
    Glyph findGlyph(sal_uInt32 nChar) const
    {
        for (const auto& p : maFaces)
            if (p->HasChar(nChar))
            {
                Glyph g = p->GetGlyph(nChar);
                // Brings the fallback's units to those of the primary face. With 2048 units here
                // and 1000 in the fallback the factor is 2.048, and an advance of 500 becomes
                // 1024.
                const double f = UnitsPerEm() / p->UnitsPerEm();
                g.fAdvance *= f;
                g.fXMin *= f;
                g.fXMax *= f;
                g.fYMin *= f;
                g.fYMax *= f;
                return g;
            }
        // No face has it: the primary face's missing-glyph box.
        return maFaces[0]->GetGlyph(nChar);
    }

    static constexpr sal_uInt32 ASCII = 128;
    mutable std::mutex maGlyphsMutex;
    // Guarded by maGlyphsMutex; mutable because the const GetGlyph fills it.
    mutable std::unordered_map<sal_uInt32, Glyph> maGlyphs;
    mutable Glyph maAscii[ASCII];
    // All flags start false, and none goes back to false once set.
    mutable std::atomic<bool> maAsciiKnown[ASCII] = {};
};

// The platform symbol font: its private-use characters stand for standard characters that the
// math faces have.
class SymbolFace final : public FallbackFace
{
public:
    using FallbackFace::FallbackFace;
    sal_uInt32 MapChar(sal_Unicode c) const override;
};

struct SymbolMapping
{
    sal_Unicode nPrivate;
    sal_Unicode nStandard;
};

const SymbolMapping aSymbolMap[] = {
    {0xE080, 0x2030}, {0xE081, 0x23DF}, {0xE082, 0x23DE}, {0xE083, 0x002B}, {0xE084, 0x003C},
    {0xE085, 0x003E}, {0xE086, 0x2A7D}, {0xE087, 0x2A7E}, {0xE089, 0x2208}, {0xE08A, 0x0192},
    {0xE08B, 0x2026}, {0xE08C, 0x2192}, {0xE08D, 0x221A}, {0xE08E, 0x221A}, {0xE08F, 0x221A},
    {0xE091, 0x02C6}, {0xE092, 0x02C7}, {0xE093, 0x02D8}, {0xE094, 0x00B4}, {0xE095, 0x0060},
    {0xE096, 0x02DC}, {0xE097, 0x02C9}, {0xE098, 0x2192}, {0xE09B, 0x22EF}, {0xE09E, 0x0028},
    {0xE09F, 0x0029}, {0xE0A0, 0x2220}, {0xE0A1, 0x22AF}, {0xE0A8, 0x002F}, {0xE0A9, 0x005C},
    {0xE0AA, 0x25A1}, {0xE0AC, 0x0393}, {0xE0AD, 0x0394}, {0xE0AE, 0x0398}, {0xE0AF, 0x039B},
    {0xE0B0, 0x039E}, {0xE0B1, 0x03A0}, {0xE0B2, 0x03A3}, {0xE0B3, 0x03A5}, {0xE0B4, 0x03A6},
    {0xE0B5, 0x03A8}, {0xE0B6, 0x03A9}, {0xE0C8, 0x03C3}, {0xE0C9, 0x03C4}, {0xE0CA, 0x03C5},
    {0xE0CB, 0x03C6}, {0xE0CC, 0x03C7}, {0xE0CD, 0x03C8}, {0xE0CE, 0x03C9}, {0xE0CF, 0x025B},
    {0xE0D0, 0x03D1}, {0xE0D1, 0x03D6}, {0xE0D3, 0x03C2}, {0xE0D4, 0x03D5}, {0xE0D5, 0x2202},
    {0xE0D6, 0x2129}, {0xE0D9, 0x22A4}, {0xE0DB, 0x2190}, {0xE0DC, 0x2191}, {0xE0DD, 0x2193},
};

// 0xE0B9 is the third in the run and gives 0x03B3, gamma. The run stops at rho because 0x03C2, the
// final sigma, comes next in Unicode, whereas 0xE0C8 stands for 0x03C3; the rest is in the table.
// A character found in neither comes back unchanged. The mapping cannot be reversed: 0xE08D,
// 0xE08E and 0xE08F all give 0x221A.
sal_uInt32 SymbolFace::MapChar(sal_Unicode c) const
{
    // The lowercase Greek letters alpha to rho in order.
    if (c >= 0xE0B7 && c <= 0xE0C7)
        return 0x03B1 + (c - 0xE0B7);
    for (const SymbolMapping& r : aSymbolMap)
        if (r.nPrivate == c)
            return r.nStandard;
    return c;
}

// Loads one file's face through the cache.
std::shared_ptr<const FontFace> loadFace(const std::string& rFile, int nIndex)
{
    static std::mutex aCacheMutex;
    static std::map<std::pair<std::string, int>, std::weak_ptr<const FontFace>> aCache;
    // Held for the whole load, so two threads cannot open the same file twice. ftMutex is taken
    // inside it; code that holds ftMutex must therefore not call loadFace.
    std::lock_guard aGuard(aCacheMutex);
    auto key = std::make_pair(rFile, nIndex);
    // The index operator adds an empty entry for a new key, whose lock() gives null, so the first
    // request and one after a failed load both go on to open the file.
    if (auto p = aCache[key].lock())
        return p;
    FT_Library pLib = ftLibrary();
    if (!pLib)
        return nullptr;
    FT_Face pFace = nullptr;
    {
        std::lock_guard aFtGuard(ftMutex());
        if (FT_New_Face(pLib, rFile.c_str(), nIndex, &pFace) != 0)
            return nullptr;
    }
    // From here the shared object owns pFace and closes it when destroyed.
    auto p = std::make_shared<const FreeTypeFace>(pFace, rFile, nIndex);
    // Faces stay loaded for the process: measuring is frequent and files are few.
    static std::vector<std::shared_ptr<const FontFace>> aKeep;
    aKeep.push_back(p);
    aCache[key] = p;
    return p;
}

// The bold and italic flags describe the face that was found, not the one asked for; faceOf
// compares the two.
struct Match
{
    std::string aFile;
    int nIndex = 0;
    bool bBold = false;
    bool bItalic = false;
};

// Fontconfig answers with its nearest font even for a family it does not know, so the result
// counts only when its family name is the requested one, ignoring case. Otherwise false is
// returned and the caller can try its next name.
bool matchFamily(const std::string& rFamily, bool bBold, bool bItalic, Match& rMatch)
{
    FcConfig* pConfig = fcConfig();
    FcPattern* pPat = FcPatternCreate();
    FcPatternAddString(pPat, FC_FAMILY, reinterpret_cast<const FcChar8*>(rFamily.c_str()));
    FcPatternAddInteger(pPat, FC_WEIGHT, bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pPat, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pPat, FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitutions must be done before FcFontMatch, which expects a pattern with its
    // defaults filled in.
    FcConfigSubstitute(pConfig, pPat, FcMatchPattern);
    FcDefaultSubstitute(pPat);
    FcResult eResult = FcResultNoMatch;
    FcPattern* pFound = FcFontMatch(pConfig, pPat, &eResult);
    FcPatternDestroy(pPat);
    if (!pFound)
        return false;
    bool bOk = false;
    FcChar8* pFamily = nullptr;
    FcChar8* pFile = nullptr;
    int nIndex = 0, nWeight = FC_WEIGHT_REGULAR, nSlant = FC_SLANT_ROMAN;
    if (FcPatternGetString(pFound, FC_FAMILY, 0, &pFamily) == FcResultMatch &&
        FcPatternGetString(pFound, FC_FILE, 0, &pFile) == FcResultMatch &&
        lower(reinterpret_cast<const char*>(pFamily)) == lower(rFamily))
    {
        // A property missing from the found pattern leaves its variable as set above: index 0,
        // regular, upright.
        FcPatternGetInteger(pFound, FC_INDEX, 0, &nIndex);
        FcPatternGetInteger(pFound, FC_WEIGHT, 0, &nWeight);
        FcPatternGetInteger(pFound, FC_SLANT, 0, &nSlant);
        // pFile points into pFound, so the path has to be copied before the pattern is destroyed.
        rMatch.aFile = reinterpret_cast<const char*>(pFile);
        rMatch.nIndex = nIndex;
        // Semibold faces count as bold, in line with requests, where WEIGHT_SEMIBOLD and above ask
        // for bold.
        rMatch.bBold = nWeight >= FC_WEIGHT_DEMIBOLD;
        rMatch.bItalic = nSlant != FC_SLANT_ROMAN;
        bOk = true;
    }
    FcPatternDestroy(pFound);
    return bOk;
}

// Names the office documents use, mapped onto the metric-compatible installed families.
struct Alias
{
    // Must be written in lower case, as it is compared with the lowered request.
    const char* pName;
    // Must be the name the font itself reports, since matchFamily rejects any other family.
    const char* pFamily;
};

const Alias aAliases[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"albany", "Liberation Sans"},
    {"arial unicode ms", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"thorndale", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"cumberland", "Liberation Mono"},
    {"sans", "DejaVu Sans"},
    {"sans-serif", "DejaVu Sans"},
    {"serif", "DejaVu Serif"},
    {"monospace", "DejaVu Sans Mono"},
};

// Expects a name that has already been lowered.
bool isSymbolName(const std::string& r)
{
    return r == "quorsymbol" || r == "lumivexsymbol" || r == "opensymbol" || r == "starsymbol" ||
           r == "symbol";
}

std::string trimmed(const std::string& r)
{
    size_t b = r.find_first_not_of(" \t");
    size_t e = r.find_last_not_of(" \t");
    // A name of only spaces and tabs becomes empty, which resolveUncached skips.
    return b == std::string::npos ? std::string() : r.substr(b, e - b + 1);
}

// Pitch is checked before the family class, so a fixed-pitch request of the roman class still gets
// the monospaced face.
const char* familyFallback(const Font& rFont)
{
    if (rFont.GetPitch() == PITCH_FIXED || rFont.GetFamily() == FAMILY_MODERN)
        return "Liberation Mono";
    if (rFont.GetFamily() == FAMILY_ROMAN)
        return "Liberation Serif";
    if (rFont.GetFamily() == FAMILY_SWISS)
        return "Liberation Sans";
    return "DejaVu Sans";
}

// The fake flags are written only when a face is returned. Bold italic DejaVu Serif finds the bold
// file, as the list has no italic one, so fake bold stays false and fake italic becomes true.
std::shared_ptr<const FontFace> faceOf(const std::string& rFamily, bool bBold, bool bItalic,
                                       bool& rFakeBold, bool& rFakeItalic)
{
    Match aMatch;
    if (!matchFamily(rFamily, bBold, bItalic, aMatch))
        return nullptr;
    auto p = loadFace(aMatch.aFile, aMatch.nIndex);
    if (p)
    {
        rFakeBold = bBold && !aMatch.bBold;
        rFakeItalic = bItalic && !aMatch.bItalic;
    }
    return p;
}
} // namespace

namespace
{
std::shared_ptr<const FontFace> resolveUncached(const Font& rFont, bool& rFakeBold,
                                                bool& rFakeItalic);

// A null face is stored as well, so a request that found nothing is not resolved again.
struct Resolved
{
    std::shared_ptr<const FontFace> pFace;
    bool bFakeBold;
    bool bFakeItalic;
};
} // namespace

std::shared_ptr<const FontFace> ResolveFontFace(const Font& rFont, bool& rFakeBold,
                                                bool& rFakeItalic)
{
    // Layout sets fonts very often; fontconfig matching is done once per distinct request, and
    // the request is looked up as it stands, without converting its name.
    using Key = std::tuple<rtl::OUString, bool, bool, int, int>;
    static std::mutex aMutex;
    static std::map<Key, Resolved> aCache;
    // The weight is reduced to bold or not, so requests that differ only within one of the two
    // groups share an entry. The size is not part of the key because faces are unscaled.
    const bool bBold = rFont.GetWeight() >= WEIGHT_SEMIBOLD;
    const bool bItalic = rFont.GetItalic() == ITALIC_OBLIQUE || rFont.GetItalic() == ITALIC_NORMAL;
    // Family class and pitch belong to the key because familyFallback chooses by them when none of
    // the names is found.
    Key aKey(rFont.GetName(), bBold, bItalic, static_cast<int>(rFont.GetFamily()),
             static_cast<int>(rFont.GetPitch()));
    {
        std::lock_guard aGuard(aMutex);
        auto it = aCache.find(aKey);
        if (it != aCache.end())
        {
            rFakeBold = it->second.bFakeBold;
            rFakeItalic = it->second.bFakeItalic;
            return it->second.pFace;
        }
    }
    // Resolved without the lock, as matching and opening files can be slow. Threads that miss
    // together do the work twice, and the first stored entry stays.
    std::shared_ptr<const FontFace> pFace = resolveUncached(rFont, rFakeBold, rFakeItalic);
    std::lock_guard aGuard(aMutex);
    aCache.emplace(std::move(aKey), Resolved{pFace, rFakeBold, rFakeItalic});
    return pFace;
}

namespace
{
// Tries the names of the request, separated by semicolons, from left to right; the first with a
// face wins and gets the fallback chain. If none has one, the family class decides, and null is
// returned when that fails too.
std::shared_ptr<const FontFace> resolveUncached(const Font& rFont, bool& rFakeBold,
                                                bool& rFakeItalic)
{
    // Cleared first, because faceOf leaves the flags alone when it finds nothing.
    rFakeBold = false;
    rFakeItalic = false;
    const bool bBold = rFont.GetWeight() >= WEIGHT_SEMIBOLD;
    const bool bItalic = rFont.GetItalic() == ITALIC_OBLIQUE || rFont.GetItalic() == ITALIC_NORMAL;
    const std::string aNames =
        rtl::OUStringToOString(rFont.GetName(), RTL_TEXTENCODING_UTF8).getStr();

    // Faces that supply characters the chosen one lacks, in a fixed order.
    auto withFallbacks = [&](std::shared_ptr<const FontFace> pMain,
                             bool bSymbol) -> std::shared_ptr<const FontFace>
    {
        // The fallbacks report their fake flags here, so that they do not overwrite those of the
        // main face, which the caller receives.
        bool bDummyB = false, bDummyI = false;
        // The main face must come first, as it supplies the metrics. loadFace returns the same
        // object for the same file, so comparing pointers is enough to keep the main face from
        // being listed twice.
        std::vector<std::shared_ptr<const FontFace>> aChain{pMain};
        for (const char* pFallback : {"DejaVu Sans", "STIXGeneral"})
            if (auto p = faceOf(pFallback, bBold, bItalic, bDummyB, bDummyI))
                if (p != pMain)
                    aChain.push_back(p);
        if (bSymbol)
            return std::make_shared<const SymbolFace>(std::move(aChain));
        return std::make_shared<const FallbackFace>(std::move(aChain));
    };

    size_t nPos = 0;
    // The position goes one past the separator, so it exceeds the size after the last name. For
    // "Foo; Arial" it is 0, then 4, then 11, and 11 is greater than the length of 10.
    while (nPos <= aNames.size())
    {
        size_t nEnd = aNames.find(';', nPos);
        if (nEnd == std::string::npos)
            nEnd = aNames.size();
        const std::string aName = trimmed(aNames.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
        if (aName.empty())
            continue;
        const std::string aLower = lower(aName);
        if (isSymbolName(aLower))
        {
            // The symbol font draws its characters with the math faces.
            if (auto p = faceOf("STIXGeneral", bBold, bItalic, rFakeBold, rFakeItalic))
                return withFallbacks(p, true);
            // Without a math face the symbol name is passed over and the next name is tried.
            continue;
        }
        // A name without an alias goes to matchFamily as it was written.
        std::string aFamily = aName;
        for (const Alias& r : aAliases)
            if (aLower == r.pName)
                aFamily = r.pFamily;
        if (auto p = faceOf(aFamily, bBold, bItalic, rFakeBold, rFakeItalic))
            return withFallbacks(p, false);
    }
    if (auto p = faceOf(familyFallback(rFont), bBold, bItalic, rFakeBold, rFakeItalic))
        return withFallbacks(p, false);
    return nullptr;
}
} // namespace

namespace
{
// A family covers CJK when one of its faces has an ideograph, a kana and a hangul syllable.
bool configCoversCJK(FcConfig* pConfig, const rtl::OString& rFamily)
{
    // Loading the system configuration can fail and give null.
    if (!pConfig)
        return false;
    FcPattern* pPat = FcPatternCreate();
    FcPatternAddString(pPat, FC_FAMILY, reinterpret_cast<const FcChar8*>(rFamily.getStr()));
    // Only the character sets are asked for; FcFontList gives the faces of the family, with no
    // nearest-font substitution.
    FcObjectSet* pObjects = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* pFonts = FcFontList(pConfig, pPat, pObjects);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPat);
    bool bCovers = false;
    for (int i = 0; pFonts && i < pFonts->nfont && !bCovers; ++i)
    {
        FcCharSet* pChars = nullptr;
        // All three characters must be in the same face; a family that spreads them over several
        // faces does not count. The character set belongs to the pattern and is not freed
        // separately.
        if (FcPatternGetCharSet(pFonts->fonts[i], FC_CHARSET, 0, &pChars) == FcResultMatch)
            bCovers = FcCharSetHasChar(pChars, 0x4E00) && FcCharSetHasChar(pChars, 0x3042) &&
                      FcCharSetHasChar(pChars, 0xAC00);
    }
    if (pFonts)
        FcFontSetDestroy(pFonts);
    return bCovers;
}

// Used only by FamilyCoversCJK. A family found only here can count as covering CJK, but
// ResolveFontFace does not take its faces from it.
FcConfig* systemConfig()
{
    // Loaded once, as FONTCONFIG_FILE names it; the office's faces stay the fixed set above.
    static FcConfig* pConfig = FcInitLoadConfigAndFonts();
    return pConfig;
}
} // namespace

// Looks at pitch and family class alone, so it gives the last-resort family even when a name in
// the request would have resolved.
rtl::OUString FallbackFamilyName(const Font& rFont)
{
    return rtl::OUString::createFromAscii(familyFallback(rFont));
}

bool FamilyCoversCJK(const rtl::OUString& rFamily)
{
    if (rFamily.isEmpty())
        return false;
    const rtl::OString aFamily = rtl::OUStringToOString(rFamily, RTL_TEXTENCODING_UTF8);
    // Covers the fontconfig queries of both configurations and the first load of the system one,
    // so concurrent callers take turns.
    std::lock_guard<std::mutex> aGuard(ftMutex());
    // The system configuration is loaded only when the fixed faces do not cover the family
    // already.
    return configCoversCJK(fcConfig(), aFamily) || configCoversCJK(systemConfig(), aFamily);
}
} // namespace guikit
