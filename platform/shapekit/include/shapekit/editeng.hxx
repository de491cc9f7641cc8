// The edit engine: paragraphs of text, each with its paragraph attributes, character attribute
// runs and style sheet, laid out in lines on the reference device as the painter lays out a
// text object's text.

#pragma once

#include <itemstore/itemset.hxx>
#include <shapekit/spellportions.hxx>
#include <basetools/color.hxx>
#include <basetools/errcode.hxx>
#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <vector>

class MapMode;
class OutputDevice;
class QfxItemPool;
class QfxStyleSheet;
class QfxStyleSheetPool;
class QfxStyleSheetBasePool;
class QvStream;
class QvxSearchItem;
namespace utl
{
// The transliterations of <utilkit/transliteration.hxx>.
enum TransliterationModules : sal_Int32;
} // namespace utl

inline constexpr sal_uInt16 EE_PARA_NOT_FOUND = 0xFFFF;
inline constexpr sal_uInt16 EE_PARA_ALL = 0xFFFF;
inline constexpr sal_uInt16 EE_INDEX_NOT_FOUND = 0xFFFF;
/** The most characters a paragraph holds and the most paragraphs a text holds: positions are
    16 bits, and 0xFFFF means "not found" or "all". */
inline constexpr sal_Int32 EE_PARA_MAX_LEN = 0xFFFE;
inline constexpr sal_Int32 EE_PARA_MAX_COUNT = 0xFFFE;
inline constexpr sal_uInt16 EE_PARA_START = 3989;
inline constexpr sal_uInt16 EE_PARA_END = 4004;
inline constexpr sal_uInt16 EE_CHAR_START = 4005;
inline constexpr sal_uInt16 EE_CHAR_END = 4034;
inline constexpr sal_uInt16 EE_FEATURE_FIELD = 4038;
inline constexpr sal_uInt16 EE_ITEMS_END = 4040;
/** The character a field stands on in a paragraph's text; the field item covers it. */
inline constexpr sal_Unicode CH_FEATURE = 0x01;

/** The formats the engine reads text in. */
enum EETextFormat
{
    EE_FORMAT_TEXT = 0x20,
    EE_FORMAT_RTF = 0x21,
    EE_FORMAT_BIN = 0x22,
    EE_FORMAT_HTML = 0x23,
    EE_FORMAT_XML = 0x24
};

/** A text range; (0, 0, 0xFFFF, 0xFFFF) is all text. */
struct ESelection
{
    sal_uInt16 nStartPara = 0;
    sal_uInt16 nStartPos = 0;
    sal_uInt16 nEndPara = 0;
    sal_uInt16 nEndPos = 0;

    ESelection() = default;
    ESelection(sal_uInt16 startPara, sal_uInt16 startPos, sal_uInt16 endPara, sal_uInt16 endPos)
        : nStartPara(startPara), nStartPos(startPos), nEndPara(endPara), nEndPos(endPos)
    {
    }
    ESelection(sal_uInt16 para, sal_uInt16 pos) : ESelection(para, pos, para, pos) {}

    bool HasRange() const { return nStartPara != nEndPara || nStartPos != nEndPos; }
    void Adjust();
    bool operator==(const ESelection& r) const
    {
        return nStartPara == r.nStartPara && nStartPos == r.nStartPos && nEndPara == r.nEndPara &&
               nEndPos == r.nEndPos;
    }
};

/** A position in the text: paragraph and index in it. */
struct EPosition
{
    sal_uInt16 nPara = EE_PARA_NOT_FOUND;
    sal_uInt16 nIndex = EE_INDEX_NOT_FOUND;
};

class EditEngine;
class EditLayout;
class EditView;
class QvxFieldItem;

/** What the engine's notification handler is told. */
enum EENotifyType
{
    EE_NOTIFY_TEXTMODIFIED = 1,
    EE_NOTIFY_PARAGRAPHINSERTED = 2,
    EE_NOTIFY_PARAGRAPHREMOVED = 3,
    EE_NOTIFY_TEXTVIEWSELECTIONCHANGED = 4
};

struct EENotify
{
    EENotifyType eNotificationType = EE_NOTIFY_TEXTMODIFIED;
    EditEngine* pEditEngine = nullptr;
    sal_uInt16 nParagraph = EE_PARA_ALL; // the paragraph concerned; all of them
};

/** Which attributes GetAttribs collects. */
inline constexpr sal_uInt8 GETATTRIBS_STYLESHEET = 0x01;
inline constexpr sal_uInt8 GETATTRIBS_PARAATTRIBS = 0x02;
inline constexpr sal_uInt8 GETATTRIBS_CHARATTRIBS = 0x04;
inline constexpr sal_uInt8 GETATTRIBS_ALL = 0xFF;

/** The word type GetWord looks for: letters and digits between other characters. */
inline constexpr sal_Int16 EE_WORDTYPE_DICTIONARY = 2;
/** Any word, the blanks around it left out. */
inline constexpr sal_Int16 EE_WORDTYPE_ANYWORD_IGNOREWHITESPACES = 1;

/** A character attribute over [nStart, nEnd) of one paragraph. */
struct EECharAttrib
{
    std::shared_ptr<QfxPoolItem> pItem;
    sal_uInt16 nStart = 0;
    sal_uInt16 nEnd = 0;
};

/** A misspelt word's range in a paragraph (end exclusive), as the online spelling marks it. */
struct EEWrongRange
{
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
    bool operator==(const EEWrongRange& r) const { return nStart == r.nStart && nEnd == r.nEnd; }
};

/** The spell checker the engine's online spelling asks, for a word in a language. */
class EditSpeller
{
public:
    virtual ~EditSpeller() = default;
    virtual bool isValid(const rtl::OUString& word, sal_uInt16 language) = 0;
    /** The proposals for a refused word, best first. */
    virtual std::vector<rtl::OUString> getAlternatives(const rtl::OUString& /*word*/,
                                                       sal_uInt16 /*language*/)
    {
        return {};
    }
};

/** What a spelling popup tells its caller the user chose for a misspelt word. */
enum SpellCallbackCommand : sal_uInt16
{
    SPELLCMD_IGNOREWORD = 1,      // ignore it for the rest of the session
    SPELLCMD_STARTSPELLDLG = 2,   // open the spelling dialog
    SPELLCMD_ADDTODICTIONARY = 3, // it went into a dictionary
};

/** The popup's callback argument. */
struct SpellCallbackInfo
{
    SpellCallbackCommand nCommand = SPELLCMD_IGNOREWORD;
    rtl::OUString aWord;
};

/** What HasSpellErrors finds in a text. */
enum EESpellState : sal_uInt16
{
    EE_SPELL_OK = 0,
    EE_SPELL_NOLANGUAGE = 1, // a word to check has no language set
    EE_SPELL_ERRORFOUND = 4
};

/** Status bit: the online spelling changed some paragraph's wrong-word list. */
inline constexpr sal_uInt32 EE_STAT_WRONGWORDCHANGED = 0x0080;

/** The status the engine's status handler is called with. */
struct EditStatus
{
    sal_uInt32 nStatusBits = 0;
};

/** One paragraph of text as engines and text objects keep it. */
struct EEParaData
{
    std::vector<EEWrongRange> aWrongs; // the spelling marks; cleared when the text changes
    rtl::OUString aText;
    std::shared_ptr<QfxItemSet> pParaAttribs; // may be null: no hard attributes
    std::vector<EECharAttrib> aCharAttribs;
    rtl::OUString aStyleName;
    sal_uInt16 nStyleFamily = 0;
    QfxStyleSheet* pStyle = nullptr;
};

/** A frozen copy of an engine's text. */
class EditTextObject
{
public:
    EditTextObject() = default;
    EditTextObject(const EditTextObject& r);
    EditTextObject& operator=(const EditTextObject&) = delete;
    virtual ~EditTextObject();

    virtual EditTextObject* Clone() const { return new EditTextObject(*this); }

    sal_uInt16 GetParagraphCount() const { return sal_uInt16(maParas.size()); }
    rtl::OUString GetText(sal_uInt16 para) const;
    const QfxItemSet* GetParaAttribs(sal_uInt16 para) const;
    void GetStyleSheet(sal_uInt16 para, rtl::OUString& name, sal_uInt16& family) const;
    void SetStyleSheet(sal_uInt16 para, const rtl::OUString& name, sal_uInt16 family);
    /** Whether a style sheet of that name and family is used, and renames it. */
    bool ChangeStyleSheetName(sal_uInt16 family, const rtl::OUString& oldName,
                              const rtl::OUString& newName);
    bool IsVertical() const { return mbVertical; }
    void SetVertical(bool vertical) { mbVertical = vertical; }

    bool operator==(const EditTextObject& r) const;

    std::vector<EEParaData>& paras() { return maParas; }
    const std::vector<EEParaData>& paras() const { return maParas; }

private:
    std::vector<EEParaData> maParas;
    bool mbVertical = false;
};

class EditEngine
{
public:
    explicit EditEngine(QfxItemPool* pool);
    EditEngine(const EditEngine&) = delete;
    EditEngine& operator=(const EditEngine&) = delete;
    virtual ~EditEngine();

    QfxItemPool* GetEmptyItemSetPool() const { return mpPool; }
    QfxItemSet GetEmptyItemSet() const;

    sal_uInt16 GetParagraphCount() const { return sal_uInt16(maParas.size()); }
    rtl::OUString GetText(sal_uInt16 para) const;
    sal_uInt16 GetTextLen(sal_uInt16 para) const;
    /** All text, paragraphs separated by a line feed. */
    rtl::OUString GetText() const;
    rtl::OUString GetText(const ESelection& sel) const;
    /** The selected text as it shows: each field as its text (a link without one as its
        address), not its character. */
    rtl::OUString GetShownText(const ESelection& sel) const;
    sal_uInt32 GetTextLen() const;
    /** Replaces all text; line feeds separate paragraphs. */
    virtual void SetText(const rtl::OUString& text);
    virtual void SetText(const EditTextObject& text);
    virtual void Clear();
    /** Replaces all text with what the stream holds from its position on. Rich text (the only
        format read) gives paragraphs of plain text; formatting is dropped. On an error the
        text is left as it was: QVSTREAM_FORMAT_ERROR for damaged input, ERRCODE_IO_NOTSUPPORTED
        for another format or text beyond the engine's 16-bit positions. The base URL would
        resolve links; none are read. */
    ErrCode Read(QvStream& rInput, const rtl::OUString& rBaseURL, EETextFormat eFormat);
    /** Inserts a paragraph before para (EE_PARA_APPEND or past the end: appends). */
    virtual void InsertParagraph(sal_uInt16 para, const rtl::OUString& text);
    virtual void RemoveParagraph(sal_uInt16 para);
    void SetParagraphText(sal_uInt16 para, const rtl::OUString& text);

    /** Whether the text fits in place of the selection: no paragraph grows past
        EE_PARA_MAX_LEN characters, the text past EE_PARA_MAX_COUNT paragraphs. */
    bool CanInsertText(const rtl::OUString& text, const ESelection& sel) const;
    /** Replaces the selection by the text, line feeds starting paragraphs; nothing when it
        does not fit (CanInsertText). */
    void QuickInsertText(const rtl::OUString& text, const ESelection& sel);
    void QuickDelete(const ESelection& sel);
    /** Replaces the selection by a field: its character (CH_FEATURE) under the field item. */
    void QuickInsertField(const QfxPoolItem& field, const ESelection& sel);
    /** Replaces the selection by a line break: a line feed within the paragraph. */
    void QuickInsertLineBreak(const ESelection& sel);
    void QuickSetAttribs(const QfxItemSet& set, const ESelection& sel);
    void QuickRemoveCharAttribs(sal_uInt16 para, sal_uInt16 which = 0);
    /** The layout follows the text by itself; a full format lays out every paragraph anew
        (after a change the engine cannot see, such as a style sheet's attributes). */
    void QuickFormatDoc(bool full = false);

    void SetParaAttribs(sal_uInt16 para, const QfxItemSet& set);
    /** The paragraph's hard attributes (an empty set when it has none). */
    const QfxItemSet& GetParaAttribs(sal_uInt16 para) const;
    bool HasParaAttrib(sal_uInt16 para, sal_uInt16 which) const;
    const QfxPoolItem& GetParaAttrib(sal_uInt16 para, sal_uInt16 which) const;
    void RemoveAttribs(const ESelection& sel, bool removeParaAttribs, sal_uInt16 which = 0);
    const std::vector<EECharAttrib>& GetCharAttribs(sal_uInt16 para) const;
    /** The attributes of [start, end) of a paragraph as flags choose them: a character
        attribute covering only part of the range, or with different values in it, is don't
        care. */
    QfxItemSet GetAttribs(sal_uInt16 para, sal_uInt16 start, sal_uInt16 end,
                          sal_uInt8 flags = GETATTRIBS_ALL) const;
    /** Over several paragraphs; mode 0 with the style sheets, 1 hard attributes only, 2 the
        character attributes only. */
    QfxItemSet GetAttribs(const ESelection& sel, sal_uInt8 mode = 0) const;
    /** The ends of the paragraph's runs of equal character attributes, the last being its
        length. */
    void GetPortions(sal_uInt16 para, std::vector<sal_uInt16>& ends) const;

    /** The notification handler is called with an EENotify on every change of the text and
        of a view's selection. */
    void SetNotifyHdl(const Link& link) { maNotifyHdl = link; }
    const Link& GetNotifyHdl() const { return maNotifyHdl; }
    void CallNotify(EENotify& notify);

    /** Text geometry. Text is measured on the reference device (the engine's own pixel device
        until one is set), in its logical units, with the fonts its attributes give (the
        device's font where none does). Lines break at blanks to fit the paper width (0: no
        breaking, the text grows as wide as its lines); paragraph 0 is at the top, and
        paragraphs views do not show (IsParagraphShown) take no room. A paragraph is laid out
        again only when it changed; a new text (SetText, Clear) is laid out anew. */
    void SetRefDevice(OutputDevice* device) { mpRefDevice = device; }
    /** The colour the text stands on (COL_AUTO: not known). Text of automatic colour is
        painted in GetAutoColor(). */
    void SetBackgroundColor(const Color& color) { maBackgroundColor = color; }
    const Color& GetBackgroundColor() const { return maBackgroundColor; }
    /** White on a dark background, else black. */
    Color GetAutoColor() const;
    OutputDevice* GetRefDevice() const;
    const MapMode& GetRefMapMode() const;
    sal_uInt32 GetTextHeight() const;
    sal_uInt32 GetTextHeight(sal_uInt16 para) const;
    /** The width of the widest line, before adjustment moves it. */
    sal_uInt32 CalcTextWidth() const;
    Point GetDocPosTopLeft(sal_uInt16 para) const;
    /** The character's cell (edges inclusive) on its line; behind the text, an empty cell at
        the caret. */
    Rectangle GetCharacterBounds(const EPosition& pos) const;
    /** The caret position nearest to a point of the text, on the line under it. */
    EPosition FindDocPosition(const Point& docPos) const;
    sal_uInt16 GetLineCount(sal_uInt16 para) const;
    /** The characters of the line, the blanks a break leaves at its end among them. */
    sal_uInt16 GetLineLen(sal_uInt16 para, sal_uInt16 line) const;
    sal_uInt16 GetLineHeight(sal_uInt16 para, sal_uInt16 line) const;
    /** Paints the laid-out text on the device (in the reference device's unit) within the
        rectangle, the text's point rStartDocPos at its top left. */
    void Draw(OutputDevice& rOut, const Rectangle& rOutRect, const Point& rStartDocPos) const;
    /** How many times a paragraph has been laid out, for watching the layout's work. */
    sal_uInt32 GetParagraphLayoutCount() const;
    /** The word around the selection's start (an empty selection there when none). */
    ESelection GetWord(const ESelection& sel, sal_Int16 wordType) const;
    /** Where a word-wise caret move goes from the position. Forward: past the run of word
        characters (or of other non-blank characters) it stands before and the blanks after
        it; at a paragraph's end, to the next paragraph's start. Backward: past the blanks
        before it and the run before them, to the start of a word; at a paragraph's start, to
        the previous paragraph's end. The word delimiters, when set, end words as blanks do. */
    EPosition WordLeft(const EPosition& pos) const;
    EPosition WordRight(const EPosition& pos) const;
    /** The first match of the item's search string after (backward: before) the position, in
        that paragraph or the next (previous) ones; an empty selection at EE_PARA_NOT_FOUND
        when there is none. A match lies within one paragraph; the item decides case and
        whole words. */
    ESelection FindText(const QvxSearchItem& item, const EPosition& from, bool backward) const;
    /** Whether the text holds a match of the item. */
    bool HasText(const QvxSearchItem& item) const;
    /** Whether the text of the selection is one match of the item. */
    bool IsMatch(const QvxSearchItem& item, const ESelection& sel) const;

    // Change of case.
    /** Transliterates the selection's text a piece of equal attributes at a time, each in its
        language: the attributes stay on the text they covered, also where it grows or shrinks.
        The selection over the changed text, from its start to its end. */
    ESelection TransliterateText(const ESelection& sel, utl::TransliterationModules mode);

    virtual void SetStyleSheet(sal_uInt16 para, QfxStyleSheet* sheet);
    QfxStyleSheet* GetStyleSheet(sal_uInt16 para) const;
    void SetStyleSheetPool(QfxStyleSheetPool* pool) { mpStyleSheetPool = pool; }
    QfxStyleSheetPool* GetStyleSheetPool() const { return mpStyleSheetPool; }

    EditTextObject* CreateTextObject() const;
    EditTextObject* CreateTextObject(sal_uInt16 para, sal_uInt16 count = 1) const;

    void SetUpdateMode(bool update) { mbUpdate = update; }
    bool GetUpdateMode() const { return mbUpdate; }
    bool IsModified() const { return mbModified; }
    void ClearModifyFlag() { mbModified = false; }
    void SetModified()
    {
        mbModified = true;
        ++mnChangeCount;
    }
    /** Counts the changes of the text and its attributes: an equal count is the same text. */
    sal_uInt32 GetChangeCount() const { return mnChangeCount; }
    void SetControlWord(sal_uInt32 word) { mnControl = word; }
    sal_uInt32 GetControlWord() const { return mnControl; }
    void SetPaperSize(const Size& size) { maPaperSize = size; }
    const Size& GetPaperSize() const { return maPaperSize; }
    // The characters that end a word for word-wise cursor moves and selection.
    void SetWordDelimiters(const rtl::OUString& delimiters) { maWordDelimiters = delimiters; }
    const rtl::OUString& GetWordDelimiters() const { return maWordDelimiters; }
    void SetDefTab(sal_uInt16 tab) { mnDefTab = tab; }
    sal_uInt16 GetDefTab() const { return mnDefTab; }
    void SetVertical(bool vertical) { mbVertical = vertical; }
    bool IsVertical() const { return mbVertical; }
    void SetDefaultLanguage(sal_uInt16 lang) { mnDefLanguage = lang; }
    /** The language of the text at para, pos: the character attribute 4019 there, else the
        paragraph's, else the default language. */
    sal_uInt16 GetLanguage(sal_uInt16 para, sal_uInt16 pos) const;
    sal_uInt16 GetDefaultLanguage() const { return mnDefLanguage; }
    void EnableUndo(bool enable) { mbUndo = enable; }
    bool IsUndoEnabled() const { return mbUndo; }
    void SetAsianCompressionMode(sal_uInt16 mode) { mnAsianCompression = mode; }
    sal_uInt16 GetAsianCompressionMode() const { return mnAsianCompression; }
    void SetKernAsianPunctuation(bool on) { mbKernAsian = on; }

    void SetSpeller(std::shared_ptr<EditSpeller> speller) { mpSpeller = std::move(speller); }
    const std::shared_ptr<EditSpeller>& GetSpeller() const { return mpSpeller; }
    /** The handler is called with an EditStatus when the spelling marks change. */
    void SetStatusEventHdl(const Link& link) { maStatusHdl = link; }
    const Link& GetStatusEventHdl() const { return maStatusHdl; }
    /** Checks every word of every paragraph in the default language and renews the marks;
        tells the status handler (EE_STAT_WRONGWORDCHANGED) when some paragraph's marks
        changed. Without a speller nothing is marked. */
    void CompleteOnlineSpelling();
    const std::vector<EEWrongRange>& GetWrongList(sal_uInt16 para) const;
    /** The marks of every place the word stands marked, for a word to be ignored. */
    void RemoveWrongWord(const rtl::OUString& word);
    /** Whether the text holds a word the speller refuses, or one with no language to check
        it in (the language attribute "don't know"); words in no language (LANGUAGE_NONE) are
        not checked. Without a speller the text is all right. */
    EESpellState HasSpellErrors() const;
    /** The next sentence from the view's caret (its selection's end) on that holds a refused
        word: its portions, and the view selects it. A sentence ends after '.', '!' or '?' and
        the spaces after them, or with its paragraph; it starts no earlier than the caret.
        False, with no portions and the selection kept, when no refused word follows. */
    bool SpellSentence(EditView& rView, qvx::SpellPortions& rPortions, bool bGrammar = false);
    /** Puts the sentence SpellSentence gave last, as the dialog changed it, into the text
        through the view, changing only the portions whose text differs; the sentence stays
        selected. Nothing happens when that text has changed meanwhile. */
    void ApplyChangedSentence(EditView& rView, const qvx::SpellPortions& rPortions);
    bool IsKernAsianPunctuation() const { return mbKernAsian; }
    /** Called by a view for each paragraph it paints, after its first line, with the line's
        start in the device's coordinates. */
    virtual void PaintingFirstLine(sal_uInt16 /*para*/, const Point& /*start*/, OutputDevice&) {}
    /** Whether views show the paragraph; a collapsed outline hides its deeper paragraphs. */
    virtual bool IsParagraphShown(sal_uInt16 /*para*/) const { return true; }

protected:
    /** As Read; gives each paragraph's outline level (0 .. 9) besides. */
    ErrCode ReadWithLevels(QvStream& rInput, EETextFormat eFormat, std::vector<sal_Int16>& rLevels);
    /** Hooks the outliner uses to keep its paragraph records in step. */
    virtual void ParagraphInserted(sal_uInt16 /*para*/) {}
    virtual void ParagraphDeleted(sal_uInt16 /*para*/) {}
    virtual void ParagraphsCleared() {}
    /** Puts the paragraphs first .. last before target, a position of the text before the
        move outside first .. last + 1. */
    void MoveParagraphRange(sal_uInt16 first, sal_uInt16 last, sal_uInt16 target);
    /** What the layout takes besides the paragraphs: attributes under every paragraph's own
        (null: the pool's defaults), a paragraph's outline depth for its numbering (-1: none),
        and what a field shows (a URL field its representation, others nothing). */
    virtual const QfxItemSet* GetLayoutBaseSet() const { return nullptr; }
    virtual sal_Int16 GetLayoutDepth(sal_uInt16 /*para*/) const { return -1; }
    virtual rtl::OUString GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16 para,
                                             sal_uInt16 pos, std::optional<Color>& color) const;

    std::vector<EEParaData> maParas;

private:
    friend class EditLayout;
    friend class EditView;
    /** The layout of the text, brought up to date. */
    EditLayout& layout() const;
    void ensureOneParagraph();
    /** Deletes the selection for an insertion; the place to insert at, within the text. */
    ESelection clearForInsert(const ESelection& sel);
    void textChanged(EENotifyType type = EE_NOTIFY_TEXTMODIFIED, sal_uInt16 para = EE_PARA_ALL);

    QfxItemPool* mpPool;
    QfxStyleSheetPool* mpStyleSheetPool = nullptr;
    mutable std::unique_ptr<QfxItemSet> mpEmptySet;
    bool mbUpdate = true;
    bool mbModified = false;
    sal_uInt32 mnChangeCount = 0;
    bool mbVertical = false;
    bool mbUndo = false;
    bool mbKernAsian = false;
    sal_uInt32 mnControl = 0;
    Size maPaperSize{0, 0};
    sal_uInt16 mnDefTab = 1250;
    rtl::OUString maWordDelimiters{u" .,;:-'`\"()<>"};
    sal_uInt16 mnDefLanguage = 0;
    sal_uInt16 mnAsianCompression = 0;
    std::shared_ptr<EditSpeller> mpSpeller;
    qvx::SpellPortions maLastSpellPortions;
    ESelection maLastSpellSentence;
    Link maStatusHdl;
    Link maNotifyHdl;
    OutputDevice* mpRefDevice = nullptr;
    Color maBackgroundColor{COL_AUTO};
    mutable std::unique_ptr<OutputDevice> mpOwnRefDevice;
    mutable std::unique_ptr<EditLayout> mpLayout;
};
