// The parts of animated shapes: recorded drawings split by their actions, rasterised with their
// transparency, and painted moved, scaled, turned, faded, recoloured and wiped.
#include "showshapes.hxx"

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorshow
{
namespace
{
using rtl::OUString;

// Decides where SplitShape sends an action: State is copied to every part, Text is cut into pieces
// that make parts of their own, and Drawing goes to the background alone.
enum class ActionKind
{
    State,
    Text,
    Drawing
};

// An action type not listed here counts as Drawing and so ends up in the background. A new type
// that changes how later actions draw has to be listed under State, or the text parts would be
// drawn without it.
ActionKind kindOf(const MetaAction& rAction)
{
    switch (rAction.GetType())
    {
    case META_TEXT_ACTION:
    case META_TEXTARRAY_ACTION:
    case META_STRETCHTEXT_ACTION:
    case META_TEXTRECT_ACTION:
    case META_TEXTLINE_ACTION:
        return ActionKind::Text;
    case META_MAPMODE_ACTION:
    case META_FONT_ACTION:
    case META_PUSH_ACTION:
    case META_POP_ACTION:
    case META_LINECOLOR_ACTION:
    case META_FILLCOLOR_ACTION:
    case META_TEXTCOLOR_ACTION:
    case META_TEXTFILLCOLOR_ACTION:
    case META_TEXTALIGN_ACTION:
    case META_TEXTLINECOLOR_ACTION:
    case META_CLIPREGION_ACTION:
    case META_ISECTRECTCLIPREGION_ACTION:
    case META_ISECTREGIONCLIPREGION_ACTION:
    case META_MOVECLIPREGION_ACTION:
    case META_RASTEROP_ACTION:
    case META_REFPOINT_ACTION:
    case META_COMMENT_ACTION:
        return ActionKind::State;
    default:
        return ActionKind::Drawing;
    }
}

bool isBlank(sal_Unicode c)
{
    return c == ' ' || c == '\t' || c == 0xA0 || c == '\n' || c == '\r';
}

// Follows the paragraphs' letters (blanks left out) as the drawn text goes by.
class ParagraphCursor
{
public:
    // Only the letters are kept, so blanks and line breaks that the layout adds or drops do not
    // upset the matching in Take.
    explicit ParagraphCursor(const std::vector<OUString>& rParagraphs)
    {
        for (const OUString& r : rParagraphs)
        {
            OUString aLetters;
            for (sal_Int32 i = 0; i < r.getLength(); ++i)
                if (!isBlank(r[i]))
                    aLetters += OUString(r[i]);
            maLetters.push_back(aLetters);
        }
    }
    // The paragraph the drawn text belongs to; its letters are used up. Text that is not the
    // next of the paragraphs' (a bullet, a number) belongs to the paragraph that comes.
    int Take(const OUString& rDrawn)
    {
        // The result is the paragraph of the first letter that matches; a letter that does not
        // match is passed over without moving the cursor. With the paragraphs "One" and "Two",
        // drawing "One" gives 0, a bullet after it matches nothing and gives 1, and "Two" then
        // gives 1 as well.
        int nFound = -1;
        for (sal_Int32 i = 0; i < rDrawn.getLength(); ++i)
        {
            if (isBlank(rDrawn[i]))
                continue;
            // A finished paragraph is left only when another letter is drawn, and paragraphs
            // without letters are skipped in the same loop, so mnPos is a valid index for the
            // comparison below.
            while (mnPara < maLetters.size() && mnPos >= maLetters[mnPara].getLength())
            {
                ++mnPara;
                mnPos = 0;
            }
            if (mnPara < maLetters.size() && maLetters[mnPara][mnPos] == rDrawn[i])
            {
                if (nFound < 0)
                    nFound = int(mnPara);
                ++mnPos;
            }
        }
        if (nFound >= 0)
            return nFound;
        // Looks ahead on a copy of the index, so the cursor stays where it is. Once the paragraphs
        // are used up the last one is taken, and without any paragraphs the result is 0.
        size_t n = mnPara;
        while (n < maLetters.size() && mnPos >= maLetters[n].getLength() &&
               n + 1 < maLetters.size())
            ++n;
        return maLetters.empty() ? 0 : int(std::min(n, maLetters.size() - 1));
    }

private:
    std::vector<OUString> maLetters;
    size_t mnPara = 0;
    sal_Int32 mnPos = 0;
};

// Owns its action, which is a clone or newly built, so a piece does not depend on the action it
// was cut from.
struct TextPiece
{
    std::unique_ptr<MetaAction> pAction;
    int nParagraph;
    bool bWordStart; // the piece begins a word (a word may be drawn in several pieces)
};

// The pieces one text action is drawn as at the grain: itself, or its words or letters when it
// carries the positions of its letters.
void piecesOf(const MetaAction& rAction, TextGrain eGrain, int nParagraph,
              std::vector<TextPiece>& rOut)
{
    const auto* pArray = rAction.GetType() == META_TEXTARRAY_ACTION
                             ? static_cast<const MetaTextArrayAction*>(&rAction)
                             : nullptr;
    // a recorded index or length beyond the text keeps the piece as it was drawn
    if (eGrain == TextGrain::Paragraph || !pArray || pArray->GetIndex() < 0 ||
        pArray->GetLen() < 0 ||
        pArray->GetIndex() + pArray->GetLen() > pArray->GetText().getLength() ||
        pArray->GetDXArray().size() < size_t(pArray->GetLen()))
    {
        rOut.push_back({rAction.Clone(), nParagraph, true});
        return;
    }
    const OUString& rText = pArray->GetText();
    const std::vector<sal_Int32>& rDX = pArray->GetDXArray();
    const sal_Int32 nStart = pArray->GetIndex(), nLen = pArray->GetLen();
    sal_Int32 i = 0;
    while (i < nLen)
    {
        // Blanks make no piece of their own; the gap they leave is kept because each piece is
        // placed by its offset from the start of the text.
        if (isBlank(rText[nStart + i]))
        {
            ++i;
            continue;
        }
        sal_Int32 j = i + 1;
        if (eGrain == TextGrain::Word)
            while (j < nLen && !isBlank(rText[nStart + j]))
                ++j;
        // An entry of the array is where its letter ends, measured from the start of the text, so
        // the entry before a piece is where the piece begins. For "ab cd" with 10, 20, 25, 35, 45
        // the word "cd" starts at i = 3: its point moves right by 25 and its own array becomes 10,
        // 20.
        const sal_Int32 nOffset = i > 0 ? rDX[size_t(i - 1)] : 0;
        std::vector<sal_Int32> aDX;
        for (sal_Int32 k = i; k < j; ++k)
            aDX.push_back(rDX[size_t(k)] - nOffset);
        const Point aAt(pArray->GetPoint().X() + nOffset, pArray->GetPoint().Y());
        const bool bWordStart =
            eGrain == TextGrain::Word || i == 0 || isBlank(rText[nStart + i - 1]);
        rOut.push_back({std::make_unique<MetaTextArrayAction>(aAt, rText.copy(nStart + i, j - i),
                                                              std::move(aDX), 0, j - i),
                        nParagraph, bWordStart});
        i = j;
    }
}

// The text an action really draws, for matching against the paragraphs. A length beyond the end is
// cut to what is left: in a text of 10 letters, index 4 and length 100 give the last 6.
OUString drawnText(const MetaAction& rAction)
{
    switch (rAction.GetType())
    {
    case META_TEXT_ACTION:
    {
        const auto& r = static_cast<const MetaTextAction&>(rAction);
        return r.GetText().copy(
            std::min(r.GetIndex(), r.GetText().getLength()),
            std::max<sal_Int32>(0, std::min(r.GetLen(), r.GetText().getLength() - r.GetIndex())));
    }
    case META_TEXTARRAY_ACTION:
    {
        const auto& r = static_cast<const MetaTextArrayAction&>(rAction);
        return r.GetText().copy(
            std::min(r.GetIndex(), r.GetText().getLength()),
            std::max<sal_Int32>(0, std::min(r.GetLen(), r.GetText().getLength() - r.GetIndex())));
    }
    case META_STRETCHTEXT_ACTION:
    {
        const auto& r = static_cast<const MetaStretchTextAction&>(rAction);
        return r.GetText().copy(
            std::min(r.GetIndex(), r.GetText().getLength()),
            std::max<sal_Int32>(0, std::min(r.GetLen(), r.GetText().getLength() - r.GetIndex())));
    }
    case META_TEXTRECT_ACTION:
        return static_cast<const MetaTextRectAction&>(rAction).GetText();
    default:
        return {};
    }
}

// Gives a part the map mode and size of the whole recording, so that parts rasterised separately
// share one scale and lie in register.
void copyFrame(const GDIMetaFile& rFrom, GDIMetaFile& rTo)
{
    rTo.SetPrefMapMode(rFrom.GetPrefMapMode());
    rTo.SetPrefSize(rFrom.GetPrefSize());
}
} // namespace

/* Contract: the parts together draw what the recording draws; the first part is the whole
   shape (no grain) or its background (every action but text); state actions (colours, fonts,
   map modes, clips) go to every part so that each draws as in the whole. */
std::vector<ShapePart> SplitShape(const GDIMetaFile& rDrawing,
                                  const std::vector<OUString>& rParagraphs, TextGrain eGrain)
{
    std::vector<ShapePart> aParts;
    if (eGrain == TextGrain::None)
    {
        ShapePart aWhole;
        aWhole.bWhole = true;
        aWhole.aDrawing = rDrawing;
        aParts.push_back(std::move(aWhole));
        return aParts;
    }
    // the pieces of text in drawing order, each with the state actions before it
    struct Step
    {
        // Just one of the three members is set in a step. The pointers refer to actions owned by
        // rDrawing, which stays unchanged during the split; a piece is named by its index because
        // aPieces may move its elements as it grows.
        const MetaAction* pState = nullptr; // a state action, for every part
        const MetaAction* pDrawing = nullptr;
        int nPiece = -1;
    };
    std::vector<Step> aSteps;
    std::vector<TextPiece> aPieces;
    ParagraphCursor aCursor(rParagraphs);
    int nLastParagraph = 0;
    // text drawn without letter positions is measured in the state it is drawn in, on a
    // device of a hundredth of a millimetre a pixel
    VirtualDevice aMeasure;
    aMeasure.SetReferenceDPI(2540, 2540);
    const bool bMeasure = eGrain == TextGrain::Word || eGrain == TextGrain::Letter;
    for (size_t i = 0; i < rDrawing.GetActionCount(); ++i)
    {
        const MetaAction& rAction = *rDrawing.GetAction(i);
        switch (kindOf(rAction))
        {
        case ActionKind::State:
            aSteps.push_back({&rAction, nullptr, -1});
            // The device has to go through the same state actions in the same order, pushes and
            // pops included, or a later text would be measured in the wrong font or map mode.
            if (bMeasure)
                rAction.Execute(&aMeasure);
            break;
        case ActionKind::Drawing:
            aSteps.push_back({nullptr, &rAction, -1});
            break;
        case ActionKind::Text:
        {
            // a text line (underline) goes with the text drawn before it
            const int nParagraph = rAction.GetType() == META_TEXTLINE_ACTION
                                       ? nLastParagraph
                                       : aCursor.Take(drawnText(rAction));
            nLastParagraph = nParagraph;
            const size_t nFirst = aPieces.size();
            const MetaAction* pText = &rAction;
            std::unique_ptr<MetaAction> pMeasured;
            // Plain text is measured only when it is not turned, because piecesOf moves a piece
            // along x alone. Turned text, or text whose index and length do not fit, stays in one
            // piece.
            if (const auto* pPlain = rAction.GetType() == META_TEXT_ACTION
                                         ? static_cast<const MetaTextAction*>(&rAction)
                                         : nullptr;
                pPlain && bMeasure && aMeasure.GetFont().GetOrientation() == 0 &&
                pPlain->GetLen() > 0 && pPlain->GetIndex() >= 0 &&
                pPlain->GetIndex() + pPlain->GetLen() <= pPlain->GetText().getLength())
            {
                std::vector<sal_Int32> aDX(size_t(pPlain->GetLen()));
                aMeasure.GetTextArray(pPlain->GetText(), aDX.data(), pPlain->GetIndex(),
                                      pPlain->GetLen());
                // The measured positions make the plain text a text array action, the one kind
                // piecesOf can cut. It needs to live only until piecesOf returns, since the pieces
                // copy what they need.
                pMeasured = std::make_unique<MetaTextArrayAction>(
                    pPlain->GetPoint(), pPlain->GetText(), std::move(aDX), pPlain->GetIndex(),
                    pPlain->GetLen());
                pText = pMeasured.get();
            }
            // An underline is passed at paragraph grain, which keeps it as one piece whatever the
            // grain of the text.
            piecesOf(*pText,
                     rAction.GetType() == META_TEXTLINE_ACTION ? TextGrain::Paragraph : eGrain,
                     nParagraph, aPieces);
            // A text made only of blanks may have given no pieces, in which case no step is added
            // for it.
            for (size_t k = nFirst; k < aPieces.size(); ++k)
                aSteps.push_back({nullptr, nullptr, int(k)});
            break;
        }
        }
    }
    // The background is added before any text and even if it stays empty: the replay below reaches
    // it through front(), and text parts have indexes from 1.
    ShapePart aBackground;
    copyFrame(rDrawing, aBackground.aDrawing);
    aParts.push_back(std::move(aBackground));
    // one part per paragraph, word or letter, in drawing order
    std::vector<int> aPartOfPiece(aPieces.size(), -1);
    int nWord = -1, nLetter = -1;
    std::vector<int> aWordsIn, aLettersIn;
    int nPrevParagraph = -1;
    for (size_t k = 0; k < aPieces.size(); ++k)
    {
        const TextPiece& r = aPieces[k];
        const int nPara = std::max(0, r.nParagraph);
        // The counters grow as paragraphs turn up, and the zeros they are filled with make the
        // numbering within each paragraph start at 0.
        if (size_t(nPara) >= aWordsIn.size())
        {
            aWordsIn.resize(size_t(nPara) + 1, 0);
            aLettersIn.resize(size_t(nPara) + 1, 0);
        }
        // At paragraph grain a part lasts as long as the paragraph stays the same, so pieces in
        // paragraphs 0, 0, 1 make two parts. At letter grain each piece starts a part.
        bool bNew = false;
        if (eGrain == TextGrain::Paragraph)
            bNew = nPara != nPrevParagraph;
        else if (eGrain == TextGrain::Word)
            bNew = r.bWordStart || nPara != nPrevParagraph;
        else
            bNew = true;
        // An underline comes from piecesOf marked as a word start, so without this it would become
        // a part of its own. Instead it joins the latest part of its paragraph: after the words
        // "one" and "two" it is drawn with "two".
        if (r.pAction->GetType() == META_TEXTLINE_ACTION && nPara == nPrevParagraph)
            bNew = false;
        nPrevParagraph = nPara;
        if (bNew)
        {
            ShapePart aPart;
            aPart.bText = true;
            aPart.nParagraph = nPara;
            if (eGrain != TextGrain::Paragraph)
            {
                aPart.nWord = ++nWord;
                aPart.nWordInParagraph = aWordsIn[size_t(nPara)]++;
            }
            if (eGrain == TextGrain::Letter)
            {
                aPart.nLetter = ++nLetter;
                // The first count runs on through the shape while the second restarts with the
                // paragraph: letters "ab" in paragraph 0 and "c" in paragraph 1 are numbered 0, 1,
                // 2 and 0, 1, 0.
                aPart.nLetterInParagraph = aLettersIn[size_t(nPara)]++;
            }
            copyFrame(rDrawing, aPart.aDrawing);
            aParts.push_back(std::move(aPart));
        }
        // The first piece makes a new part at any grain, because nPrevParagraph starts at -1 and
        // nPara is never negative. A piece therefore never falls to the background at index 0.
        aPartOfPiece[k] = int(aParts.size()) - 1;
    }
    // Replays the recording in its order, so each part gets the state changes that came before its
    // own actions and a push stays paired with its pop. The actions are cloned because each part's
    // drawing takes its own.
    for (const Step& r : aSteps)
    {
        if (r.pState)
            for (ShapePart& rPart : aParts)
                rPart.aDrawing.AddAction(r.pState->Clone());
        else if (r.pDrawing)
            aParts.front().aDrawing.AddAction(r.pDrawing->Clone());
        else if (r.nPiece >= 0 && aPartOfPiece[size_t(r.nPiece)] >= 0)
            aParts[size_t(aPartOfPiece[size_t(r.nPiece)])].aDrawing.AddAction(
                aPieces[size_t(r.nPiece)].pAction->Clone());
    }
    return aParts;
}

// An empty sprite, with a width of 0, is the answer for a rectangle without extent, a failed
// rasterisation and a part that covers nothing; PaintPart paints nothing for it.
PartSprite RasterizePart(const ShapePart& rPart, double fLogicWidth, double fLogicHeight,
                         double fLeft, double fTop, double fWidth, double fHeight)
{
    PartSprite aSprite;
    if (fLogicWidth <= 0.0 || fLogicHeight <= 0.0 || fWidth <= 0.0 || fHeight <= 0.0)
        return aSprite;
    // View pixels per logic unit: a shape 2000 units wide shown 100 pixels wide has the scale
    // 0.05. Dividing pixels by it gives logic units.
    const double fScaleX = fWidth / fLogicWidth, fScaleY = fHeight / fLogicHeight;
    // a margin of a quarter of the shape, at least 8 pixels, for lines and text that stand out
    const sal_Int32 nMarginX = sal_Int32(std::ceil(std::max(8.0, fWidth / 4.0)));
    const sal_Int32 nMarginY = sal_Int32(std::ceil(std::max(8.0, fHeight / 4.0)));
    // The image starts on a whole pixel. The fraction lost by rounding is not dropped but goes
    // into the move of the drawing below.
    const sal_Int32 nLeft = sal_Int32(std::lround(fLeft)) - nMarginX;
    const sal_Int32 nTop = sal_Int32(std::lround(fTop)) - nMarginY;
    const sal_Int32 nPixW = sal_Int32(std::ceil(fWidth)) + 2 * nMarginX;
    const sal_Int32 nPixH = sal_Int32(std::ceil(fHeight)) + 2 * nMarginY;
    GDIMetaFile aDrawing(rPart.aDrawing);
    // Moves a copy of the drawing in by the margin and the lost fraction. With fLeft 10.4, a
    // margin of 25 and the scale 0.05, nLeft is -15 and the drawing moves by 25.4 / 0.05 = 508
    // units.
    aDrawing.Move(std::lround((fLeft - nLeft) / fScaleX), std::lround((fTop - nTop) / fScaleY));
    aDrawing.SetPrefMapMode(MapMode(MAP_100TH_MM));
    // The size grows with the margins so that the scale stays the same: 100 pixels and two margins
    // of 25 make 150 pixels, which stand for 3000 units at 0.05. Keeping the old size would
    // stretch the drawing over the margins.
    aDrawing.SetPrefSize(Size(std::lround(nPixW / fScaleX), std::lround(nPixH / fScaleY)));
    const BitmapEx aImage = RasterizeMetaFileEx(aDrawing, Size(nPixW, nPixH));
    const Bitmap aColors = aImage.GetBitmap();
    const AlphaMask aMask = aImage.GetAlpha();
    Bitmap aColorsCopy(aColors);
    Bitmap::ScopedReadAccess pColors(aColorsCopy);
    // The loops below index by nPixW and nPixH, so an image of another size or one that cannot be
    // read gives an empty sprite.
    if (!pColors || aImage.GetSizePixel().Width() != nPixW ||
        aImage.GetSizePixel().Height() != nPixH)
        return aSprite;
    // crop to what the part covers
    sal_Int32 x0 = nPixW, y0 = nPixH, x1 = -1, y1 = -1;
    std::vector<sal_uInt8> aAlpha(size_t(nPixW) * size_t(nPixH));
    for (sal_Int32 y = 0; y < nPixH; ++y)
        for (sal_Int32 x = 0; x < nPixW; ++x)
        {
            // The mask holds transparency while the sprite holds opacity, hence the inversion. An
            // image without a mask is opaque all over.
            const sal_uInt8 a =
                aImage.IsAlpha() ? sal_uInt8(255 - aMask.GetTransparency(y, x)) : sal_uInt8(255);
            aAlpha[size_t(y) * nPixW + x] = a;
            if (a)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    // x1 is still -1 when no pixel had any opacity, and the crop rectangle would then be
    // meaningless.
    if (x1 < 0)
        return aSprite;
    // The position is in view pixels with the shape at rest; PaintPart applies the movement
    // relative to it. The bounds include their last pixel, so the sizes need the 1 added.
    aSprite.nLeft = nLeft + x0;
    aSprite.nTop = nTop + y0;
    aSprite.nWidth = x1 - x0 + 1;
    aSprite.nHeight = y1 - y0 + 1;
    aSprite.aColor.resize(size_t(aSprite.nWidth) * aSprite.nHeight);
    aSprite.aAlpha.resize(aSprite.aColor.size());
    for (sal_Int32 y = 0; y < aSprite.nHeight; ++y)
        for (sal_Int32 x = 0; x < aSprite.nWidth; ++x)
        {
            const BitmapColor c = pColors->GetColor(y0 + y, x0 + x);
            const size_t n = size_t(y) * aSprite.nWidth + x;
            aSprite.aColor[n] =
                (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
            aSprite.aAlpha[n] = aAlpha[size_t(y0 + y) * nPixW + x0 + x];
        }
    return aSprite;
}

namespace
{
// Each channel may differ by up to 24, so a red of 0x10 matches up to 0x28 but not 0x29. A
// negative nColor means that no colour is known, and nothing matches it.
bool near(sal_uInt32 a, sal_Int32 nColor)
{
    if (nColor < 0)
        return false;
    const sal_uInt32 b = sal_uInt32(nColor) & 0xFFFFFF;
    for (int nShift = 0; nShift <= 16; nShift += 8)
        if (std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > 24)
            return false;
    return true;
}

// The order decides when several colours apply. A dim colour replaces everything, and a text part
// takes only the character colour. Elsewhere the fill is tried before the line, so where both have
// nearly the same colour and both are changed, the pixels take the new fill colour.
sal_uInt32 recolor(sal_uInt32 c, bool bText, const ShapeState& rState, const ShapeColors& rColors)
{
    if (rState.oDimColor)
        return *rState.oDimColor;
    if (bText)
        return rState.oCharColor.value_or(c);
    if (rState.oFillColor && near(c, rColors.nFill))
        return *rState.oFillColor;
    if (rState.oLineColor && near(c, rColors.nLine))
        return *rState.oLineColor;
    if (rState.oCharColor && near(c, rColors.nChar))
        return *rState.oCharColor;
    return c;
}

// Mixes each channel with weights that add up to 255; the 127 rounds to the nearest value. White
// over black at 128 gives (255 * 128 + 127) / 255 = 128.
inline sal_uInt32 blend(sal_uInt32 nDst, sal_uInt32 nSrc, unsigned a)
{
    if (a >= 255)
        return nSrc;
    const unsigned b = 255 - a;
    const unsigned r = (((nSrc >> 16) & 0xFF) * a + ((nDst >> 16) & 0xFF) * b + 127) / 255;
    const unsigned g = (((nSrc >> 8) & 0xFF) * a + ((nDst >> 8) & 0xFF) * b + 127) / 255;
    const unsigned l = ((nSrc & 0xFF) * a + (nDst & 0xFF) * b + 127) / 255;
    return (r << 16) | (g << 8) | l;
}

// The shape shows at a point only if every wipe allows it: a wipe in hides what it has not reached
// yet, and a wipe out hides what it has reached. Without wipes everything shows.
bool wipesShow(const ShapeState& rState, double u, double v)
{
    for (const ShapeWipe& w : rState.aWipes)
    {
        const bool bReached = WipeReveals(w.nType, w.nSubtype, w.bForward, u, v, w.fProgress);
        if (w.bIn ? !bReached : bReached)
            return false;
    }
    return true;
}
} // namespace

/* Contract: only frame pixels the moved, scaled, turned and skewed part covers change; each
   takes the part's colour (recoloured as the state says) blended by its opacity, where the
   state's wipes show the shape. */
void PaintPart(SlideImage& rFrame, const PartSprite& rSprite, bool bText, const ShapeState& rState,
               const ShapeState& rBase, const ShapeColors& rColors, double fSlideWidth,
               double fSlideHeight)
{
    if (!rState.bVisible || rState.fOpacity <= 0.0 || rSprite.nWidth <= 0 || rFrame.nWidth <= 0)
        return;
    // An opacity of 0.5 becomes 128. One that rounds to 0 gets past the check above but paints
    // nothing, since each pixel's alpha then comes out as 0.
    const unsigned nOpacity = unsigned(std::lround(std::clamp(rState.fOpacity, 0.0, 1.0) * 255));
    const bool bRecolor =
        rState.oDimColor || rState.oFillColor || rState.oLineColor || rState.oCharColor;
    // the shape's own rectangle in view pixels, where its wipes are measured
    const double fBaseW = rBase.fWidth * fSlideWidth, fBaseH = rBase.fHeight * fSlideHeight;
    // fCx and fCy are the centre of the shape, so half the size is taken off. On a slide 1000
    // pixels wide, a centre of 0.5 and a width of 0.2 give the left edge 500 - 100 = 400.
    const double fBaseL = rBase.fCx * fSlideWidth - fBaseW / 2.0;
    const double fBaseT = rBase.fCy * fSlideHeight - fBaseH / 2.0;
    // values far beyond the slide (a formula may give any number) are kept in a range where
    // pixel arithmetic holds: the part is as far off the slide either way
    constexpr double FAR_OFF = 1e7; // pixels
    constexpr double MAX_SCALE = 1e4;
    // Infinity and NaN become 0, since clamp would let NaN through. As a shift that means no
    // movement; as a scale it means that nothing is painted.
    const auto bounded = [](double f, double fLimit)
    { return std::isfinite(f) ? std::clamp(f, -fLimit, fLimit) : 0.0; };
    // The scale is relative to the shape at rest, which is how the sprite was rasterised. The sign
    // is dropped, so a negative width does not mirror the part, and a base without width keeps the
    // scale 1.
    const double sx =
        rBase.fWidth > 0.0 ? std::fabs(bounded(rState.fWidth / rBase.fWidth, MAX_SCALE)) : 1.0;
    const double sy =
        rBase.fHeight > 0.0 ? std::fabs(bounded(rState.fHeight / rBase.fHeight, MAX_SCALE)) : 1.0;
    const double dx = bounded((rState.fCx - rBase.fCx) * fSlideWidth, FAR_OFF);
    const double dy = bounded((rState.fCy - rBase.fCy) * fSlideHeight, FAR_OFF);
    // The remainder makes full turns exactly 0, so a rotation of 720 degrees can still take the
    // move-only way below.
    const double fTurn =
        std::fmod(bounded(rState.fRotate, 1e9), 360.0) * 3.14159265358979323846 / 180.0;
    // The tangent grows without useful limit near 90 degrees, so it is bounded like a scale.
    const double fTanX = bounded(
        std::tan(std::fmod(bounded(rState.fSkewX, 1e9), 360.0) * 3.14159265358979323846 / 180.0),
        MAX_SCALE);
    const double fTanY = bounded(
        std::tan(std::fmod(bounded(rState.fSkewY, 1e9), 360.0) * 3.14159265358979323846 / 180.0),
        MAX_SCALE);
    const bool bMoveOnly = fTurn == 0.0 && std::fabs(sx - 1.0) < 1e-9 &&
                           std::fabs(sy - 1.0) < 1e-9 && fTanX == 0.0 && fTanY == 0.0;
    // Paints one frame pixel from a point given in view pixels of the shape at rest. The callers
    // keep x and y inside the frame; only the source point is checked here. The condition is
    // written as a negation so that NaN, which fails every comparison, is turned away too.
    const auto paintAt = [&](sal_Int32 x, sal_Int32 y, double fSrcX, double fSrcY)
    {
        // compared as doubles first: a far point is no integer
        const double fX = fSrcX - rSprite.nLeft, fY = fSrcY - rSprite.nTop;
        if (!(fX >= 0.0 && fY >= 0.0 && fX < rSprite.nWidth && fY < rSprite.nHeight))
            return;
        const sal_Int32 ix = sal_Int32(fX), iy = sal_Int32(fY);
        const size_t n = size_t(iy) * rSprite.nWidth + ix;
        // The sprite's own opacity and the state's multiply on the scale of 255: 128 and 128 give
        // 64.
        const unsigned a = rSprite.aAlpha[n] * nOpacity / 255;
        if (!a)
            return;
        // Wipes are measured at the source point, so they move, turn and scale with the shape. The
        // lower limit of 1 avoids dividing by zero for a flat shape such as a horizontal line.
        if (!rState.aWipes.empty() && !wipesShow(rState, (fSrcX - fBaseL) / std::max(1.0, fBaseW),
                                                 (fSrcY - fBaseT) / std::max(1.0, fBaseH)))
            return;
        const sal_uInt32 c =
            bRecolor ? recolor(rSprite.aColor[n], bText, rState, rColors) : rSprite.aColor[n];
        sal_uInt32& rOut = rFrame.aPixels[size_t(y) * rFrame.nWidth + x];
        rOut = blend(rOut, c, a);
    };
    if (bMoveOnly)
    {
        // The shift is rounded to whole pixels, so sprite pixels are copied one to one and edges
        // stay as sharp as they were rasterised.
        const sal_Int32 ox = sal_Int32(std::lround(dx)), oy = sal_Int32(std::lround(dy));
        // Clips the moved sprite to the frame. With nLeft 10, a shift of -15 and a width of 20 it
        // covers -5 to 14, so x runs from 0 to 14 and the first sprite column read is 0 + 15 - 10
        // = 5.
        const sal_Int32 y0 = std::max(0, rSprite.nTop + oy);
        const sal_Int32 y1 = std::min(rFrame.nHeight, rSprite.nTop + oy + rSprite.nHeight);
        const sal_Int32 x0 = std::max(0, rSprite.nLeft + ox);
        const sal_Int32 x1 = std::min(rFrame.nWidth, rSprite.nLeft + ox + rSprite.nWidth);
        // Without recolouring, wipes or fading, paintAt would come to a blend by the sprite's own
        // alpha, which the row loop does directly.
        const bool bPlain = !bRecolor && rState.aWipes.empty() && nOpacity == 255;
        for (sal_Int32 y = y0; y < y1; ++y)
        {
            if (bPlain)
            {
                // the common case of a moving shape: a straight blend of the rows
                const sal_uInt32* pSrc =
                    &rSprite.aColor[size_t(y - oy - rSprite.nTop) * rSprite.nWidth];
                const sal_uInt8* pAlpha =
                    &rSprite.aAlpha[size_t(y - oy - rSprite.nTop) * rSprite.nWidth];
                sal_uInt32* pDst = &rFrame.aPixels[size_t(y) * rFrame.nWidth];
                for (sal_Int32 x = x0; x < x1; ++x)
                {
                    const sal_Int32 k = x - ox - rSprite.nLeft;
                    if (pAlpha[k])
                        pDst[x] = blend(pDst[x], pSrc[k], pAlpha[k]);
                }
                continue;
            }
            // Half a pixel is added to aim at the centre of the source pixel, so that the
            // truncation in paintAt finds just that pixel.
            for (sal_Int32 x = x0; x < x1; ++x)
                paintAt(x, y, x - ox + 0.5, y - oy + 0.5);
        }
        return;
    }
    // the centre moves, the part turns, skews and scales round it: each frame pixel asks
    // where in the sprite it comes from
    const double fCx = rBase.fCx * fSlideWidth, fCy = rBase.fCy * fSlideHeight;
    const double fNewCx = fCx + dx, fNewCy = fCy + dy;
    const double c = std::cos(fTurn), s = std::sin(fTurn);
    // the sprite's corners where they land, for the frame rectangle to look at
    double fMinX = 1e300, fMinY = 1e300, fMaxX = -1e300, fMaxY = -1e300;
    for (const auto& [px, py] :
         {std::pair<double, double>{double(rSprite.nLeft), double(rSprite.nTop)},
          {double(rSprite.nLeft + rSprite.nWidth), double(rSprite.nTop)},
          {double(rSprite.nLeft), double(rSprite.nTop + rSprite.nHeight)},
          {double(rSprite.nLeft + rSprite.nWidth), double(rSprite.nTop + rSprite.nHeight)}})
    {
        // Scale, skew, turn and move, in this order; the loop over the frame undoes them in
        // reverse, so a change here needs its counterpart there. The four corners are enough for
        // the bounds because straight edges stay straight.
        double x = (px - fCx) * sx, y = (py - fCy) * sy;
        // Both skews start from the unskewed x and y. Feeding the new kx into ky would be a
        // different transformation, which fDet and the inverse below do not match.
        const double kx = x + fTanX * y, ky = y + fTanY * x;
        const double tx = kx * c - ky * s + fNewCx, ty = kx * s + ky * c + fNewCy;
        fMinX = std::min(fMinX, tx);
        fMaxX = std::max(fMaxX, tx);
        fMinY = std::min(fMinY, ty);
        fMaxY = std::max(fMaxY, ty);
    }
    const sal_Int32 x0 = std::max(0, sal_Int32(std::floor(fMinX)));
    const sal_Int32 x1 = std::min(rFrame.nWidth, sal_Int32(std::ceil(fMaxX)) + 1);
    const sal_Int32 y0 = std::max(0, sal_Int32(std::floor(fMinY)));
    const sal_Int32 y1 = std::min(rFrame.nHeight, sal_Int32(std::ceil(fMaxY)) + 1);
    // The loop below divides by sx and sy. A shape that grows from nothing has a scale of 0 at its
    // start and is left out here.
    if (sx < 1e-6 || sy < 1e-6) // too small to cover a pixel
        return;
    // The determinant of the two skews together. At 0 they press the part flat into a line and
    // cannot be undone, as with 45 degrees both ways: 1 - 1 * 1 = 0.
    const double fDet = 1.0 - fTanX * fTanY;
    if (std::fabs(fDet) < 1e-9)
        return;
    for (sal_Int32 y = y0; y < y1; ++y)
        for (sal_Int32 x = x0; x < x1; ++x)
        {
            // Going from the frame back to the sprite paints each frame pixel at most once, so an
            // enlarged part has no holes and a translucent one is not blended twice.
            const double tx = x + 0.5 - fNewCx, ty = y + 0.5 - fNewCy;
            // undo the turn, the skew and the scale
            const double kx = tx * c + ty * s, ky = -tx * s + ty * c;
            // Solves kx = ux + fTanX * uy and ky = uy + fTanY * ux for ux and uy.
            const double ux = (kx - fTanX * ky) / fDet, uy = (ky - fTanY * kx) / fDet;
            // The nearest sprite pixel is taken, without smoothing. At twice the size, a pixel
            // 10.5 to the right of the new centre reads the sprite 5.25 to the right of the old
            // one.
            paintAt(x, y, ux / sx + fCx, uy / sy + fCy);
        }
}
} // namespace quorshow
