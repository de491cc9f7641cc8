// The database front end's message box for SQL errors, warnings, questions and notices, and
// the dialog listing every entry of an error chain with its state and code.

#pragma once

#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/treelist.hxx>

#include <memory>
#include <vector>

namespace dared
{

using ErrorKind = dbtools::SQLExceptionInfo::TYPE;

/** The picture of an entry kind: an image resource id, normal or high contrast. */
class IImageProvider
{
public:
    virtual sal_uInt16 provideImage(bool bHighContrast) const = 0;
    virtual ~IImageProvider() = default;
};

class ILabelProvider
{
public:
    virtual rtl::OUString provideLabel() const = 0;
    virtual ~ILabelProvider() = default;
};

/** One displayed entry of an error chain. */
struct ErrorChainEntry
{
    ErrorKind eKind = ErrorKind::Undefined;
    std::shared_ptr<IImageProvider> pImage;
    std::shared_ptr<ILabelProvider> pLabel;
    /** The details line of a context. */
    bool bSubEntry = false;
    rtl::OUString aMessage;
    rtl::OUString aSQLState;
    /** Decimal; empty for the code 0. */
    rtl::OUString aErrorCode;
};
using ErrorChain = std::vector<ErrorChainEntry>;

/** The providers of one chain, made on first request and shared by its entries. */
class ErrorChainProviders
{
public:
    std::shared_ptr<IImageProvider> getImageProvider(ErrorKind eKind);
    std::shared_ptr<ILabelProvider> getLabelProvider(ErrorKind eKind, bool bDetails);

private:
    std::shared_ptr<IImageProvider> m_aImages[3];
    std::shared_ptr<ILabelProvider> m_aLabels[3];
    std::shared_ptr<ILabelProvider> m_pDetailsLabel;
};

/** The chain's entries in order; a context with details is followed by a details entry. */
void collectErrorChain(const dbtools::SQLExceptionInfo& rError, ErrorChainProviders& rProviders,
                       ErrorChain& rChain);
/** The text without the prefix the database library puts before its own messages (and the
    blanks after it). */
rtl::OUString stripMessagePrefix(const rtl::OUString& rText);
/** The details of an SQL context; empty for anything else. */
rtl::OUString contextDetails(const com::tav::quor::orv::Any& rError);

class OSQLMessageBox : public ButtonDialog
{
public:
    enum MessageKind
    {
        KindInfo = 0,
        KindError = 1,
        KindWarning = 2,
        KindQuery = 3,
        KindFromChain = 4
    };
    static constexpr sal_uInt16 RET_HELP = 10;
    static constexpr sal_uInt16 RET_MORE = 5;
    static constexpr sal_uInt32 UID_MORE = 38844;
    /** The prefix the database library puts before its own messages. */
    static constexpr char16_t MESSAGE_PREFIX[] = u"[Quor Base]";

    OSQLMessageBox(Window* pParent, const dbtools::SQLExceptionInfo& rException,
                   WinBits nStyle = WB_OK | WB_DEF_OK, const rtl::OUString& rHelpURL = {});
    /** A context of the title with the message as its details, followed by the additional
        information's chain when given. */
    OSQLMessageBox(Window* pParent, const rtl::OUString& rTitle, const rtl::OUString& rMessage,
                   WinBits nStyle = WB_OK | WB_DEF_OK, MessageKind eKind = KindInfo,
                   const dbtools::SQLExceptionInfo* pAdditionalInfo = nullptr);
    ~OSQLMessageBox() override;

    MessageKind imageKind() const { return m_eImageKind; }
    FixedImage& image() const { return *m_pImage; }
    FixedText& primaryText() const { return *m_pPrimary; }
    FixedText& secondaryText() const { return *m_pSecondary; }
    const ErrorChain& chain() const { return m_aChain; }
    bool hasMoreButton() const { return GetPushButton(RET_MORE) != nullptr; }

private:
    DECL_LINK(OnMoreClicked, void*);
    void impl_initialise(WinBits nStyle, MessageKind eKind);
    void impl_setImage(MessageKind eKind);
    void impl_createButtons(WinBits nStyle);
    void impl_layoutControls();
    void impl_addMoreButton();

    std::unique_ptr<FixedImage> m_pImage;
    std::unique_ptr<FixedText> m_pPrimary;
    std::unique_ptr<FixedText> m_pSecondary;
    rtl::OUString m_aHelpURL;
    ErrorChain m_aChain;
    MessageKind m_eImageKind = KindInfo;
};

class OExceptionChainDialog : public ModalDialog
{
public:
    /** The state of an invalid value for a conversion: the chain gets an explanation. */
    static constexpr char16_t STATE_INVALID_CHARACTER_VALUE[] = u"22018";

    OExceptionChainDialog(Window* pParent, const ErrorChain& rChain);
    ~OExceptionChainDialog() override;

    QvTreeListBox& entryList() const { return *m_pList; }
    MultiLineEdit& description() const { return *m_pDescription; }
    const ErrorChain& chain() const { return m_aChain; }

private:
    DECL_LINK(OnEntrySelected, void*);
    void insertEntry(bool bHighContrast, size_t nIndex, const ErrorChainEntry& rEntry);

    std::unique_ptr<FixedText> m_pListLabel;
    std::unique_ptr<QvTreeListBox> m_pList;
    std::unique_ptr<FixedText> m_pDescLabel;
    std::unique_ptr<MultiLineEdit> m_pDescription;
    std::unique_ptr<OKButton> m_pOK;
    ErrorChain m_aChain;
};

/** The message box on the error, parented to the window; nothing for an empty error. */
void ShowSQLMessage(const dbtools::SQLExceptionInfo& rError, Window* pParent);

} // namespace dared
