// The text attribute dialogs: character, paragraph, line spacing and bullet fields, each read from
// and written back into the item set.

#include <dialogs/textattrdlg.hxx>

#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/textitems.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <array>

namespace qd
{
namespace
{
using FieldKind = QvxAttrFieldKind;

// The cast is unchecked. The accessors below rely on the field tables further down pairing them
// with an id whose item really has that type; a getter placed beside the wrong id would read a
// foreign object.
template <class Item> const Item& as(const QfxPoolItem& rItem)
{
    return static_cast<const Item&>(rItem);
}
template <class Item> Item& as(QfxPoolItem& rItem)
{
    return static_cast<Item&>(rItem);
}

// A check box for a weight or posture: bold (italic) or normal.
sal_Int64 isBold(const QfxPoolItem& r)
{
    // Weights heavier than bold tick the box as well. The setter knows just two values, so a finer
    // weight is lost once it runs.
    return as<QvxWeightItem>(r).GetWeight() >= WEIGHT_BOLD ? 1 : 0;
}
void setBold(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxWeightItem>(r).SetWeight(n ? WEIGHT_BOLD : WEIGHT_NORMAL);
}
sal_Int64 isItalic(const QfxPoolItem& r)
{
    return as<QvxPostureItem>(r).GetPosture() != ITALIC_NONE ? 1 : 0;
}
void setItalic(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxPostureItem>(r).SetPosture(n ? ITALIC_NORMAL : ITALIC_NONE);
}

// Text indent, right indent and first-line offset sit in one item, so ParagraphFields lists the
// same id three times and tells the fields apart by these accessor pairs.
sal_Int64 textLeft(const QfxPoolItem& r)
{
    return as<QvxLRSpaceItem>(r).GetTxtLeft();
}
void setTextLeft(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxLRSpaceItem>(r).SetTxtLeft(long(n));
}
sal_Int64 right(const QfxPoolItem& r)
{
    return as<QvxLRSpaceItem>(r).GetRight();
}
void setRight(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxLRSpaceItem>(r).SetRight(long(n));
}
sal_Int64 firstLine(const QfxPoolItem& r)
{
    return as<QvxLRSpaceItem>(r).GetTxtFirstLineOfst();
}
void setFirstLine(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxLRSpaceItem>(r).SetTxtFirstLineOfst(short(n));
}
sal_Int64 upper(const QfxPoolItem& r)
{
    return as<QvxULSpaceItem>(r).GetUpper();
}
void setUpper(QfxPoolItem& r, sal_Int64 n)
{
    // The narrowing relies on the field's limits of 0 to 10000, well under the 65535 that
    // sal_uInt16 holds; a negative value would wrap to a huge distance.
    as<QvxULSpaceItem>(r).SetUpper(sal_uInt16(n));
}
sal_Int64 lower(const QfxPoolItem& r)
{
    return as<QvxULSpaceItem>(r).GetLower();
}
void setLower(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxULSpaceItem>(r).SetLower(sal_uInt16(n));
}
// Line spacing in percent of the line; 100 is single.
sal_Int64 propLineSpace(const QfxPoolItem& r)
{
    // A percentage is read just under the proportional rule. An item with another rule shows as
    // 100, so the field does not reveal its real spacing.
    const auto& rItem = as<QvxLineSpacingItem>(r);
    return rItem.GetInterLineSpaceRule() == QVX_INTER_LINE_SPACE_PROP ? rItem.GetPropLineSpace()
                                                                      : 100;
}
void setPropLineSpace(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxLineSpacingItem>(r).SetPropLineSpace(sal_uInt16(n));
}

// The bullets dialog's numbering kinds and bullet characters, by position in their lists.
constexpr std::array<sal_Int16, 6> aNumberings = {
    QVX_NUM_CHAR_SPECIAL,       QVX_NUM_ARABIC,      QVX_NUM_CHARS_UPPER_LETTER,
    QVX_NUM_CHARS_LOWER_LETTER, QVX_NUM_ROMAN_UPPER, QVX_NUM_ROMAN_LOWER};
// The order must match the labels in BulletFields: position 2 is 0x25BA here and Arrow there. The
// same holds for aNumberings, where position 1 goes with the label "1, 2, 3".
constexpr std::array<sal_Unicode, 4> aBullets = {0x2022, 0x2013, 0x25BA, 0x2713};

// Gives the zero-based position, or -1 for a value outside the list. T is deduced from both
// arguments, so the value must have exactly the array's element type.
template <class T, size_t N> sal_Int64 positionOf(const std::array<T, N>& rList, T aValue)
{
    const auto it = std::find(rList.begin(), rList.end(), aValue);
    return it == rList.end() ? -1 : sal_Int64(it - rList.begin());
}

// Every level of the rule changed alike.
template <class F> void forEachLevel(QfxPoolItem& r, F&& rChange)
{
    QvxNumRule& rRule = as<QvxNumBulletItem>(r).GetNumRule();
    for (sal_uInt16 i = 0; i < rRule.GetLevelCount(); ++i)
    {
        // The level is changed as a copy and takes effect through SetLevel; without that call the
        // change would be lost.
        QvxNumberFormat aFormat(rRule.GetLevel(i));
        rChange(aFormat);
        rRule.SetLevel(i, aFormat);
    }
}

sal_Int64 bulletsOff(const QfxPoolItem& r)
{
    return as<QvxNumBulletItem>(r).GetNumRule().IsBulletsOff() ? 1 : 0;
}
void setBulletsOff(QfxPoolItem& r, sal_Int64 n)
{
    as<QvxNumBulletItem>(r).GetNumRule().SetBulletsOff(n != 0);
}
sal_Int64 numbering(const QfxPoolItem& r)
{
    // Level 0 speaks for the whole rule. If deeper levels differ, the list still shows the first
    // level's kind, and setNumbering then gives them all the chosen one.
    return positionOf(aNumberings,
                      as<QvxNumBulletItem>(r).GetNumRule().GetLevel(0).GetNumberingType());
}
void setNumbering(QfxPoolItem& r, sal_Int64 n)
{
    // The index is used unchecked and must lie between 0 and 5; the -1 that numbering returns for
    // an unlisted kind may not be passed back in.
    forEachLevel(r, [n](QvxNumberFormat& rFormat)
                 { rFormat.SetNumberingType(aNumberings[size_t(n)]); });
}
sal_Int64 bullet(const QfxPoolItem& r)
{
    return positionOf(aBullets, as<QvxNumBulletItem>(r).GetNumRule().GetLevel(0).GetBulletChar());
}
void setBullet(QfxPoolItem& r, sal_Int64 n)
{
    // Needs a position from 0 to 3. The numbering kind is a separate choice, made through
    // setNumbering.
    forEachLevel(r, [n](QvxNumberFormat& rFormat) { rFormat.SetBulletChar(aBullets[size_t(n)]); });
}
// The languages the character dialog offers, by name; their ids are the system's language
// ids. A text in a language not listed shows no choice and keeps its language.
struct Language
{
    LanguageType nId;
    const char16_t* pName;
};
// A position in this table is what the field shows, while the item stores the id, so entries can
// be reordered without changing what a text holds. The array size must equal the number of
// entries: a larger one would leave entries with a null name for languageChoices to append.
constexpr std::array<Language, 27> aLanguages = {{
    {0x00FF, u"[None]"},
    {0x0401, u"Arabic"},
    {0x0804, u"Chinese (simplified)"},
    {0x0404, u"Chinese (traditional)"},
    {0x0405, u"Czech"},
    {0x0406, u"Danish"},
    {0x0413, u"Dutch (Netherlands)"},
    {0x0C09, u"English (Australia)"},
    {0x0809, u"English (UK)"},
    {0x0409, u"English (USA)"},
    {0x040B, u"Finnish"},
    {0x040C, u"French (France)"},
    {0x0407, u"German (Germany)"},
    {0x0408, u"Greek"},
    {0x040D, u"Hebrew"},
    {0x040E, u"Hungarian"},
    {0x0410, u"Italian (Italy)"},
    {0x0411, u"Japanese"},
    {0x0412, u"Korean"},
    {0x0414, u"Norwegian (Bokmål)"},
    {0x0415, u"Polish"},
    {0x0416, u"Portuguese (Brazil)"},
    {0x0816, u"Portuguese (Portugal)"},
    {0x0419, u"Russian"},
    {0x0C0A, u"Spanish (Spain)"},
    {0x041D, u"Swedish (Sweden)"},
    {0x041F, u"Turkish"},
}};

// The field takes a bare pointer to the choices, so the joined text is built once and kept in a
// static string; a local one would be gone on return and leave the pointer dangling.
const char16_t* languageChoices()
{
    static const rtl::OUString aChoices = []
    {
        rtl::OUStringBuffer aBuffer;
        // The separator goes before a name unless the buffer is still empty, giving
        // "[None]|Arabic|Chinese (simplified)" and so on with no empty entry at either end. A name
        // may therefore not contain the separator itself.
        for (const Language& r : aLanguages)
            aBuffer.append(rtl::OUString(aBuffer.getLength() == 0 ? u"" : u"|") + r.pName);
        return aBuffer.makeStringAndClear();
    }();
    return aChoices.getStr();
}

// The result is a position in aLanguages, which is also the position in the joined choices: id
// 0x0409 gives 9, English (USA).
sal_Int64 language(const QfxPoolItem& r)
{
    const LanguageType nId = as<QvxLanguageItem>(r).GetLanguage();
    const auto it = std::find_if(aLanguages.begin(), aLanguages.end(),
                                 [nId](const Language& rLanguage) { return rLanguage.nId == nId; });
    return it == aLanguages.end() ? -1 : sal_Int64(it - aLanguages.begin());
}
void setLanguage(QfxPoolItem& r, sal_Int64 n)
{
    // The way back from position to id: 9 stores 0x0409. The position must be between 0 and 26.
    as<QvxLanguageItem>(r).SetLanguage(aLanguages[size_t(n)].nId);
}
} // namespace

// Weight, posture and language need accessors because the field's number is not the item's own
// value; the limits 0 and 1 of the check boxes are what isBold and isItalic return. The remaining
// fields name no accessors and leave the value to the base dialog.
std::vector<QvxAttrField> CharacterFields()
{
    return {{EE_CHAR_FONTINFO, u"~Font", FieldKind::Text},
            {EE_CHAR_FONTHEIGHT, u"~Size", FieldKind::FontSize, nullptr, 100, 100000},
            {EE_CHAR_WEIGHT, u"~Bold", FieldKind::Check, nullptr, 0, 1, &isBold, &setBold},
            {EE_CHAR_ITALIC, u"~Italic", FieldKind::Check, nullptr, 0, 1, &isItalic, &setItalic},
            {EE_CHAR_UNDERLINE, u"~Underline", FieldKind::Choice, u"None|Single|Double|Dotted"},
            {EE_CHAR_COLOR, u"Font ~colour", FieldKind::Colour},
            {EE_CHAR_LANGUAGE, u"~Language", FieldKind::Choice, languageChoices(), 0, 0, &language,
             &setLanguage}};
}

// QdLineSpacingDlg picks its fields out of this list by id, so a changed id or a removed spacing
// field alters that dialog too.
std::vector<QvxAttrField> ParagraphFields()
{
    return {{EE_PARA_LRSPACE, u"~Before text", FieldKind::Length, nullptr, -100000, 100000,
             &textLeft, &setTextLeft},
            {EE_PARA_LRSPACE, u"After ~text", FieldKind::Length, nullptr, -100000, 100000, &right,
             &setRight},
            {EE_PARA_LRSPACE, u"~First line", FieldKind::Length, nullptr, -100000, 100000,
             &firstLine, &setFirstLine},
            {EE_PARA_ULSPACE, u"Above ~paragraph", FieldKind::Length, nullptr, 0, 10000, &upper,
             &setUpper},
            {EE_PARA_ULSPACE, u"Below p~aragraph", FieldKind::Length, nullptr, 0, 10000, &lower,
             &setLower},
            {EE_PARA_JUST, u"~Alignment", FieldKind::Choice, u"Left|Right|Justified|Centred"},
            {EE_PARA_SBL, u"~Line spacing (%)", FieldKind::Number, nullptr, 50, 400, &propLineSpace,
             &setPropLineSpace}};
}

// Three fields edit different sides of one numbering item: a flag of the rule, the kind of its
// levels and their bullet character.
std::vector<QvxAttrField> BulletFields()
{
    return {{EE_PARA_NUMBULLET, u"Bullets ~off", FieldKind::Check, nullptr, 0, 1, &bulletsOff,
             &setBulletsOff},
            {EE_PARA_NUMBULLET, u"~Numbering", FieldKind::Choice,
             u"Bullet|1, 2, 3|A, B, C|a, b, c|I, II, III|i, ii, iii", 0, 0, &numbering,
             &setNumbering},
            {EE_PARA_NUMBULLET, u"~Bullet", FieldKind::Choice,
             u"\u2022 Bullet|\u2013 Dash|\u25BA Arrow|\u2713 Tick", 0, 0, &bullet, &setBullet}};
}

QdCharDlg::QdCharDlg(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Character"), rInAttrs, CharacterFields())
{
}

QdParagraphDlg::QdParagraphDlg(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(
          pParent, rtl::OUString(u"Paragraph"), rInAttrs,
          []
          {
              // The restart fields join a copy made here and not the shared list, which keeps them
              // out of the presentation style dialog.
              std::vector<QvxAttrField> aFields = ParagraphFields();
              aFields.push_back({ATTR_NUMBER_NEWSTART, u"~Restart numbering", FieldKind::Check});
              aFields.push_back(
                  {ATTR_NUMBER_NEWSTART_AT, u"~Start with", FieldKind::Number, nullptr, 0, 9999});
              return aFields;
          }())
{
}

QdLineSpacingDlg::QdLineSpacingDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bLineSpace)
    : QvxAttrFieldDialog(
          pParent, rtl::OUString(bLineSpace ? u"Line Spacing" : u"Paragraph Spacing"), rInAttrs,
          [bLineSpace]
          {
              const std::vector<QvxAttrField> aAll = ParagraphFields();
              std::vector<QvxAttrField> aFields;
              for (const QvxAttrField& r : aAll)
                  if ((r.nWhich == EE_PARA_SBL) == bLineSpace &&
                      (r.nWhich == EE_PARA_SBL || r.nWhich == EE_PARA_ULSPACE))
                      aFields.push_back(r);
              return aFields;
          }())
{
}

// The view has no part in building the fields. Its pointer is stored for GetView, so the view must
// outlive any use made of it there.
QdOutlineBulletDlg::QdOutlineBulletDlg(Window* pParent, const QfxItemSet& rInAttrs,
                                       const QdrView* pView)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Bullets and Numbering"), rInAttrs,
                         BulletFields()),
      mpView(pView)
{
}
} // namespace qd
