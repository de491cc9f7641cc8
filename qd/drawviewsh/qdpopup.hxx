// The context menu of a date, time, file or author field: its two types (fixed, variable) and
// its formats, the current ones checked; what the user checked becomes a new field.
#pragma once

#include <guikit/menu.hxx>

#include <memory>

class QvxFieldData;

class QdFieldPopup : public PopupMenu
{
public:
    /** The field is not owned and must outlive the menu; the language formats the dates and
        times the menu shows. */
    QdFieldPopup(const QvxFieldData* pField, sal_uInt16 nLanguage);

    /** The field the checked items describe, or null when they describe the field as it is
        (or the field is of another class, or a file field is not in a presentation or
        drawing document). */
    std::unique_ptr<QvxFieldData> TakeSelectedField();

private:
    void Fill(sal_uInt16 nLanguage);
    /** The first checked format item, or 0. */
    sal_uInt16 GetSelectedFormatItem() const;

    const QvxFieldData* mpField;
};
