// The module's text attribute dialogs: characters (font, size, weight, posture, underline,
// colour, language), paragraphs (indents, spacing, alignment, line spacing, numbering start),
// the line spacing dialog and the bullets and numbering dialog.
#pragma once

#include <shapekit/attrfielddlg.hxx>

class QdrView;

namespace qd
{
// The paragraph dialog's own items beside the edit engine's.
inline constexpr sal_uInt16 ATTR_TABSTOP_OFFSET = 10005;     // int32: the left text indent
inline constexpr sal_uInt16 ATTR_NUMBER_NEWSTART = 28382;    // bool: numbering restarts here
inline constexpr sal_uInt16 ATTR_NUMBER_NEWSTART_AT = 28383; // int16: the restart's value

/** The fields of the character and of the paragraph dialog, also shown by the style dialogs. */
std::vector<QvxAttrField> CharacterFields();
std::vector<QvxAttrField> ParagraphFields();
std::vector<QvxAttrField> BulletFields();

class QdCharDlg : public QvxAttrFieldDialog
{
public:
    QdCharDlg(Window* pParent, const QfxItemSet& rInAttrs);
};

class QdParagraphDlg : public QvxAttrFieldDialog
{
public:
    QdParagraphDlg(Window* pParent, const QfxItemSet& rInAttrs);
};

/** The spacing of lines (bLineSpace) or of paragraphs. */
class QdLineSpacingDlg : public QvxAttrFieldDialog
{
public:
    QdLineSpacingDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bLineSpace);
};

/** The numbering rule of the paragraphs: bullets off, the kind of numbering, the bullet. */
class QdOutlineBulletDlg : public QvxAttrFieldDialog
{
public:
    QdOutlineBulletDlg(Window* pParent, const QfxItemSet& rInAttrs, const QdrView* pView);
    const QdrView* GetView() const { return mpView; }

private:
    const QdrView* mpView;
};
} // namespace qd
