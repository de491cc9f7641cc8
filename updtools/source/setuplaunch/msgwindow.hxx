// The setup launcher's message box as a toolkit dialog without an owner.
#pragma once

#include "setupapp.hxx"

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>

#include <string>
#include <vector>

/** The launcher's message box as a toolkit dialog without an owner: the title as caption, a
    symbol, the text, and one OK button, or Yes and No (Yes the default) for a question. Execute
    answers RET_OK, RET_YES or RET_NO, or RET_CANCEL when it was closed. */
class SetupMessageBox : public Dialog
{
public:
    enum class Kind
    {
        Error,
        Information,
        Question
    };

    SetupMessageBox(const std::string& rTitle, const std::string& rText, Kind eKind);
    ~SetupMessageBox() override;

    Kind GetKind() const { return m_eKind; }
    FixedText& GetMessageText() const { return *m_pText; }
    FixedImage& GetSymbol() const { return *m_pSymbol; }
    /** The buttons, left to right. */
    const std::vector<PushButton*>& GetButtons() const { return m_aButtons; }
    /** The button that ends the box with nResult, or null. */
    PushButton* GetButton(short nResult) const;

private:
    DECL_LINK(ClickHdl, Button*);

    Kind m_eKind;
    FixedImage* m_pSymbol;
    FixedText* m_pText;
    std::vector<PushButton*> m_aButtons;
    std::vector<short> m_aResults;
};

/** Makes the launcher show its messages and ask its question in SetupMessageBox windows. This
    toolkit has no screen, so only a scripted user can answer a window; with nobody to answer,
    the launcher's headless answers stand (the message on standard error, "no" to a question). */
void UseMessageWindows(SetupApp& rApp);
