// Builds the update checker's main window from its dialog template's layout.
#include "mainwindow.hxx"

namespace
{
rtl::OUString ou(const char* pUtf8)
{
    return rtl::OUString::fromUtf8(pUtf8);
}

// The template's layout in pixels.
constexpr long WIDTH = 360, HEIGHT = 196, MARGIN = 10, LINE = 18, LABEL_WIDTH = 72;
} // namespace

UpdwatchMainWindow::UpdwatchMainWindow() : ModelessDialog(nullptr)
{
    SetText(ou("Kavrel Office 升级程序"));
    SetSizePixel(Size(WIDTH, HEIGHT));
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    const long nInner = WIDTH - 2 * MARGIN;

    // Children are owned by the window and deleted with it.
    m_pStatus = new FixedText(this);
    m_pStatus->SetId(IDC_STATUS);
    m_pStatus->SetText(ou("正在获取更新列表..."));
    m_pStatus->SetPosSizePixel(Point(MARGIN, MARGIN), Size(nInner, LINE));

    auto addLabel = [this](const char* pText, long nY)
    {
        auto* pLabel = new FixedText(this);
        pLabel->SetText(ou(pText));
        pLabel->SetPosSizePixel(Point(MARGIN, nY), Size(LABEL_WIDTH, LINE));
        m_aLabels.push_back(pLabel);
    };
    addLabel("更新列表", 36);
    m_pList = new ListBox(this);
    m_pList->SetId(IDC_UPDATE_LIST);
    m_pList->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH, 36), Size(nInner - LABEL_WIDTH, 84));
    m_pColumns = new HeaderBar(m_pList);
    m_pColumns->SetPosSizePixel(Point(1, 1), Size(nInner - LABEL_WIDTH - 2, LINE + 2));

    addLabel("当前进度", 132);
    m_pCurrent = new ProgressBar(this);
    m_pCurrent->SetId(IDC_CURRENT_PROGRESS);
    m_pCurrent->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH, 132), Size(nInner - LABEL_WIDTH, LINE));

    addLabel("总体进度", 158);
    m_pTotal = new ProgressBar(this);
    m_pTotal->SetId(IDC_TOTAL_PROGRESS);
    m_pTotal->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH, 158), Size(nInner - LABEL_WIDTH, LINE));

    for (sal_uInt16 i = 0; i < GetChildCount(); ++i)
        GetChild(i)->Show();
    m_pColumns->Show();
    // The template: neither visible nor enabled.
    Disable(false);
}

UpdwatchMainWindow::~UpdwatchMainWindow() = default;
