// The document's Chinese conversion: its dialog and the run over every text of the document.
#pragma once

#include <tools/chineseconversion.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>

class QdDrawDocument;

namespace qd
{
class ChineseConversionDialog : public ModalDialog
{
public:
    enum ControlId : sal_uInt16
    {
        RB_TO_SIMPLIFIED = 1,
        RB_TO_TRADITIONAL,
        CB_WORDS
    };
    explicit ChineseConversionDialog(::Window* pParent);
    tools::ChineseDirection GetDirection() const;
    bool IsUseWords() const { return maWords.IsChecked(); }

private:
    RadioButton maTraditionalToSimplified;
    RadioButton maSimplifiedToTraditional;
    CheckBox maWords;
    OKButton maOK;
    CancelButton maCancel;
};

/** Every text of the slides, notes pages and masters converted, as one undo step; false when
    nothing changed (or the dictionaries are missing). */
bool ConvertDocumentChinese(QdDrawDocument& rDoc, tools::ChineseDirection eDirection, bool bWords);

/** The language of Asian text becomes the conversion's target: in every root style, in each
    derived style that sets it itself, and as the document's default. */
void ApplyLanguageToStyles(QdDrawDocument& rDoc, sal_uInt16 nLanguage);
} // namespace qd
