// The dialog that sends SQL statements unchanged to an open connection, one at a time: a
// numbered log of their outcomes and a history of the statements run that can be recalled.

#pragma once

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/textlines.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <uitools/editsyntaxhighlighter.hxx>
#include <basetools/link.hxx>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

/** A list box that draws each entry itself, cut with an ellipsis at its end when it does not
    fit, so long statements stay readable at their start. */
class LargeEntryListBox : public ListBox
{
public:
    explicit LargeEntryListBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    void Paint(const Rectangle& rRect) override;
};

/** A multi-line edit that breaks its lines at its width and keeps the caret's line in view,
    scrolling down to it when the text grows below the field. */
template <class Base> class WrappingEdit : public Base
{
public:
    using Base::Base;
    void Paint(const Rectangle& rRect) override;
    /** The lines shown now, top to bottom, as they are drawn. */
    std::vector<rtl::OUString> GetShownLines() const;

private:
    std::vector<std::pair<sal_Int32, sal_Int32>> ImplShownRanges() const;
    Rectangle ImplTextArea() const;
    mutable size_t m_nTopLine = 0;
};

template <class Base> Rectangle WrappingEdit<Base>::ImplTextArea() const
{
    const Size aSize = this->GetSizePixel();
    return Rectangle(Point(3, 2),
                     Size(std::max(aSize.Width() - 6, 1L), std::max(aSize.Height() - 4, 1L)));
}

template <class Base>
std::vector<std::pair<sal_Int32, sal_Int32>> WrappingEdit<Base>::ImplShownRanges() const
{
    const rtl::OUString aText = this->GetText();
    const Rectangle aArea = ImplTextArea();
    auto aLines = guikit::GetTextLineRanges(*this, aText, aArea.GetWidth(),
                                            TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_MULTILINE |
                                                TEXT_DRAW_WORDBREAK);
    if (aLines.empty())
        return aLines;
    const long nLineHeight = std::max(this->ImplLineHeight(), 1L);
    const size_t nVisible = size_t(std::max(aArea.GetHeight() / nLineHeight, 1L));
    // The caret's line: the last one starting at or before it.
    const sal_Int32 nCaret = this->GetSelection().Max();
    size_t nCaretLine = 0;
    for (size_t i = 0; i < aLines.size(); ++i)
        if (aLines[i].first <= nCaret)
            nCaretLine = i;
    if (nCaretLine < m_nTopLine)
        m_nTopLine = nCaretLine;
    else if (nCaretLine >= m_nTopLine + nVisible)
        m_nTopLine = nCaretLine + 1 - nVisible;
    m_nTopLine = std::min(m_nTopLine, aLines.size() - 1);
    const size_t nEnd = std::min(aLines.size(), m_nTopLine + nVisible);
    return {aLines.begin() + long(m_nTopLine), aLines.begin() + long(nEnd)};
}

template <class Base> std::vector<rtl::OUString> WrappingEdit<Base>::GetShownLines() const
{
    const rtl::OUString aText = this->GetText();
    std::vector<rtl::OUString> aShown;
    for (const auto& [nStart, nLen] : ImplShownRanges())
        aShown.push_back(aText.copy(nStart, nLen));
    return aShown;
}

template <class Base> void WrappingEdit<Base>::Paint(const Rectangle&)
{
    this->ImplDrawField(Rectangle(Point(), this->GetSizePixel()));
    const Rectangle aArea = ImplTextArea();
    const long nLineHeight = this->ImplLineHeight();
    long nY = aArea.Top();
    for (const rtl::OUString& rLine : GetShownLines())
    {
        this->DrawText(Rectangle(Point(aArea.Left(), nY), Size(aArea.GetWidth(), nLineHeight)),
                       rLine, TEXT_DRAW_LEFT | TEXT_DRAW_TOP);
        nY += nLineHeight;
    }
}

class DirectSQLDialog : public ModalDialog
{
public:
    /** Local ids of the controls. */
    enum : sal_uInt16
    {
        FL_STATEMENT = 1,
        FT_STATEMENT = 2,
        ME_STATEMENT = 3,
        PB_EXECUTE = 4,
        FT_HISTORY = 5,
        LB_HISTORY = 6,
        FL_STATUS = 7,
        ME_STATUS = 8,
        FL_BUTTONS = 9,
        PB_HELP = 10,
        PB_CLOSE = 11
    };
    static constexpr size_t HISTORY_LIMIT = 20;
    static constexpr sal_uInt16 STR_COMMAND_EXECUTED = 19293;
    static constexpr sal_uInt16 STR_CONNECTION_LOST = 19294;

    /** The connection must be set; the dialog holds it and never closes it. */
    DirectSQLDialog(Window* pParent,
                    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConn);
    ~DirectSQLDialog() override;

    using StatementEdit = WrappingEdit<MultiLineEditSyntaxHighlight>;
    using StatusOutput = WrappingEdit<MultiLineEdit>;

    StatementEdit& statementEdit() const { return *m_pSQL; }
    PushButton& executeButton() const { return *m_pExecute; }
    LargeEntryListBox& historyList() const { return *m_pHistory; }
    StatusOutput& statusOutput() const { return *m_pStatus; }
    PushButton& closeButton() const { return *m_pClose; }
    const std::deque<rtl::OUString>& statementHistory() const { return m_aStatementHistory; }
    const std::deque<rtl::OUString>& displayHistory() const { return m_aNormalizedHistory; }

    /** Puts the entry at nPos back into the editor; outside the history nothing happens. */
    void recallHistoryEntry(sal_Int32 nPos, bool bSelectListEntry);
    /** The connection went away: tells the user and closes the dialog by a posted event. */
    void connectionDisposed();

private:
    class DisposeListener;

    DECL_LINK(OnRunClicked, void*);
    DECL_LINK(OnCloseRequested, void*);
    DECL_LINK(OnHistorySelected, void*);
    DECL_LINK(OnStatementChanged, void*);

    void runCurrentStatement();
    void executeStatementText(const rtl::OUString& rStatement);
    void appendStatusLine(const rtl::OUString& rMessage);
    void appendToHistory(const rtl::OUString& rStatement);
    void layoutControls();

    osl::Mutex m_aMutex;
    std::unique_ptr<FixedLine> m_pFrame;
    std::unique_ptr<FixedText> m_pSQLLabel;
    std::unique_ptr<StatementEdit> m_pSQL;
    std::unique_ptr<PushButton> m_pExecute;
    std::unique_ptr<FixedText> m_pHistoryLabel;
    std::unique_ptr<LargeEntryListBox> m_pHistory;
    std::unique_ptr<FixedLine> m_pStatusFrame;
    std::unique_ptr<StatusOutput> m_pStatus;
    std::unique_ptr<FixedLine> m_pButtonSeparator;
    std::unique_ptr<HelpButton> m_pHelp;
    std::unique_ptr<PushButton> m_pClose;

    std::deque<rtl::OUString> m_aStatementHistory;
    std::deque<rtl::OUString> m_aNormalizedHistory;
    sal_Int32 m_nStatusCount = 1;
    sal_uInt32 m_nCloseEvent = 0;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<DisposeListener> m_xListener;
};

} // namespace dared
