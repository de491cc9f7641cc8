// The paper table: standard paper sizes, which a size is, and the default paper.
#include <shapekit/paperinfo.hxx>

#include <i18npool/mslangid.hxx>

#include <algorithm>
#include <cstdlib>

namespace
{

struct PaperSize
{
    long nWidth;
    long nHeight;
};

constexpr PaperSize PAPER_SIZES[PAPER_COUNT] = {
    {29700, 42000}, // A3
    {21000, 29700}, // A4
    {14800, 21000}, // A5
    {25000, 35300}, // B4 (ISO)
    {17600, 25000}, // B5 (ISO)
    {21590, 27940}, // Letter
    {21590, 35560}, // Legal
    {27940, 43180}, // Tabloid
    {12500, 17600}, // B6 (ISO)
    {22900, 32400}, // C4
    {16200, 22900}, // C5
    {0, 0},         // user-defined
    {11400, 16200}, // C6
    {11400, 22900}, // C6/5
    {11000, 22000}, // DL
    {10500, 14800}, // A6
    {25700, 36400}, // B4 (JIS)
    {18200, 25700}, // B5 (JIS)
    {12800, 18200}, // B6 (JIS)
    {21000, 28000}, // screen 4:3
};

// Languages (with their country) whose users print on Letter.
constexpr sal_uInt16 LETTER_LANGUAGES[] = {
    0x0409, // English (USA)
    0x1009, // English (Canada)
    0x3409, // English (Philippines)
    0x2809, // English (Belize)
    0x0C0C, // French (Canada)
    0x080A, // Spanish (Mexico)
    0x540A, // Spanish (USA)
    0x340A, // Spanish (Chile)
    0x240A, // Spanish (Colombia)
    0x200A, // Spanish (Venezuela)
    0x500A, // Spanish (Puerto Rico)
    0x100A, // Spanish (Guatemala)
    0x140A, // Spanish (Costa Rica)
    0x180A, // Spanish (Panama)
    0x1C0A, // Spanish (Dominican Republic)
    0x440A, // Spanish (El Salvador)
    0x480A, // Spanish (Honduras)
    0x4C0A, // Spanish (Nicaragua)
};

bool near(long a, long b, long nTolerance)
{
    return std::labs(a - b) <= nTolerance;
}

} // namespace

Size QvxPaperInfo::GetPaperSize(QvxPaper ePaper)
{
    if (ePaper >= PAPER_COUNT)
        return Size(0, 0);
    return Size(PAPER_SIZES[ePaper].nWidth, PAPER_SIZES[ePaper].nHeight);
}

QvxPaper QvxPaperInfo::GetQvxPaper(const Size& rSize, bool bSloppy)
{
    const long nShort = std::min(rSize.Width(), rSize.Height());
    const long nLong = std::max(rSize.Width(), rSize.Height());
    const long nTolerance = bSloppy ? 100 : 0;
    for (sal_uInt16 i = 0; i < PAPER_COUNT; ++i)
        if (i != PAPER_USER && near(nShort, PAPER_SIZES[i].nWidth, nTolerance) &&
            near(nLong, PAPER_SIZES[i].nHeight, nTolerance))
            return QvxPaper(i);
    return PAPER_USER;
}

QvxPaper QvxPaperInfo::GetDefaultQvxPaper(sal_uInt16 nLanguage)
{
    const sal_uInt16 nReal = MsLangId::getRealLanguage(nLanguage);
    return std::find(std::begin(LETTER_LANGUAGES), std::end(LETTER_LANGUAGES), nReal) !=
                   std::end(LETTER_LANGUAGES)
               ? PAPER_LETTER
               : PAPER_A4;
}

QvxPaper QvxPaperInfo::GetDefaultQvxPaper()
{
    return GetDefaultQvxPaper(MsLangId::LANGUAGE_USER_INTERFACE);
}
