// The update checker's main window: status text, the update list and the progress bars.
#pragma once

#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/headbar.hxx>
#include <guikit/prgsbar.hxx>

#include <memory>
#include <string>
#include <vector>

/** The update checker's main window, dialog template 105 on the toolkit: status text, the
    update list with its column titles, the current and the overall progress bar. The template
    is invisible and disabled, and nothing shows it. */
class UpdwatchMainWindow : public ModelessDialog
{
public:
    enum : sal_uInt16
    {
        IDC_CURRENT_PROGRESS = 1000,
        IDC_UPDATE_LIST = 1001,
        IDC_TOTAL_PROGRESS = 1002,
        IDC_STATUS = 1003
    };
    static constexpr sal_uInt32 TEMPLATE_ID = 105;

    UpdwatchMainWindow();
    ~UpdwatchMainWindow() override;

    FixedText& GetStatusText() const { return *m_pStatus; }
    ProgressBar& GetCurrentProgress() const { return *m_pCurrent; }
    ProgressBar& GetTotalProgress() const { return *m_pTotal; }
    /** The update list (1001); its column titles sit in GetListColumns. */
    ListBox& GetUpdateList() const { return *m_pList; }
    HeaderBar& GetListColumns() const { return *m_pColumns; }
    /** The labels beside the list and the bars, in this order. */
    const std::vector<FixedText*>& GetLabels() const { return m_aLabels; }

private:
    FixedText* m_pStatus;
    ListBox* m_pList;
    HeaderBar* m_pColumns;
    ProgressBar* m_pCurrent;
    ProgressBar* m_pTotal;
    std::vector<FixedText*> m_aLabels;
};
