// The window of the table designer: the column grid above a splitter and the properties of the
// current column below it, with the clipboard commands going to the half that has the focus.

#pragma once

#include <tabledesign/tablecontroller.hxx>

#include <control/fielddesccontrol.hxx>
#include <controller/dataview.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/split.hxx>

namespace dared
{

class OTableEditorCtrl;

/** The property editor of the table design: the page of column properties over the
    controller's types, connection and formatter; a change goes to the grid as a cell change. */
class OTableFieldControl : public OFieldDescControl
{
public:
    OTableFieldControl(Window* pParent, OTableDesignHelpBar* pHelpBar,
                       OTableController& rController);
    ~OTableFieldControl() override;

    void setEditor(OTableEditorCtrl* pEditor) { m_pEditor = pEditor; }
    /** The name and the type are the grid's: their rows never show here. */
    void ShowRow(sal_uInt16 nRow) override;

    orv::Reference<com::tav::quor::util::XNumberFormatter> GetFormatter() override;
    com::tav::quor::lang::Locale GetLocale() const override;
    void NotifyValueChanged(sal_Int32 nRow, sal_uInt16 nValueId) override;
    void MarkModified(bool bModified) override;
    const TypeInfoMap& GetTypeInfoMap() const override;
    TOTypeInfoSP GetTypeInfoAt(sal_Int32 nPos) const override;
    bool IsReadOnly() const override;
    bool AllowsAutoIncrementStatement() const override;
    rtl::OUString GetAutoIncrementStatement() const override;
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> GetDatabaseMetaData() override;
    orv::Reference<com::tav::quor::qdbc::XConnection> GetConnection() override;

    void setPaneReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }

private:
    OTableController& m_rController;
    OTableEditorCtrl* m_pEditor = nullptr;
    bool m_bReadOnly = false;
};

/** The lower half: a header, the property page and the help bar beside or below it. */
class OTableFieldDescWin : public TabPage, public IClipboardTest
{
public:
    OTableFieldDescWin(Window* pParent, OTableController& rController);
    ~OTableFieldDescWin() override;

    void showDescription(TableFieldDescription* pField);
    void saveDescription(TableFieldDescription* pField);
    void setPaneReadOnly(bool bReadOnly);
    OTableFieldControl& getGeneralPage() { return m_aGeneral; }
    OTableDesignHelpBar& getHelpBar() { return m_aHelpBar; }

    bool canCut() const override;
    bool canCopy() const override;
    bool canPaste() const override;
    bool ownsFocus() const override { return HasChildPathFocus(); }
    void copySelection() override;
    void cutSelection() override;
    void pasteClipboard() override {}

    void Resize() override;
    void Paint(const Rectangle& rRect) override;
    long PreNotify(NotifyEvent& rNEvt) override;

private:
    FixedText m_aHeader;
    OTableDesignHelpBar m_aHelpBar;
    OTableFieldControl m_aGeneral;
    bool m_bHelpBarActive = false;
};

/** The grid above a splitter three pixels high and the field window below it. */
class OTableBorderWindow : public Window
{
public:
    OTableBorderWindow(Window* pParent, OTableController& rController);
    ~OTableBorderWindow() override;

    OTableEditorCtrl* GetEditorCtrl() const { return m_pEditor; }
    OTableFieldDescWin* GetDescWin() const { return m_pFieldDesc; }
    Splitter& GetSplitter() { return m_aSplitter; }

    void Resize() override;
    void GetFocus() override;

private:
    DECL_LINK(SplitHdl, Splitter*);

    Splitter m_aSplitter;
    OTableFieldDescWin* m_pFieldDesc;
    OTableEditorCtrl* m_pEditor;
};

class OTableDesignView : public ODataView, public IClipboardTest
{
public:
    /** Which half had the focus last. */
    enum FocusedChild
    {
        DESCRIPTION = 0,
        EDITOR = 1,
        NONE = 2
    };

    OTableDesignView(Window* pParent, OTableController& rController,
                     const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OTableDesignView() override;

    void initialize() override;
    void setReadOnly(bool bReadOnly);
    void resyncFieldWindow();
    const com::tav::quor::lang::Locale& getLocale() const { return m_aLocale; }
    OTableEditorCtrl* GetEditorCtrl() const { return m_pWin ? m_pWin->GetEditorCtrl() : nullptr; }
    OTableFieldDescWin* GetDescWin() const { return m_pWin ? m_pWin->GetDescWin() : nullptr; }
    OTableBorderWindow* GetBorderWindow() const { return m_pWin; }
    FocusedChild focusedChild() const { return m_eChildFocus; }

    bool canCut() const override;
    bool canCopy() const override;
    bool canPaste() const override;
    bool ownsFocus() const override { return HasChildPathFocus(); }
    void copySelection() override;
    void cutSelection() override;
    void pasteClipboard() override;

    void GetFocus() override;
    long PreNotify(NotifyEvent& rNEvt) override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    IClipboardTest* focusedPart() const;

    com::tav::quor::lang::Locale m_aLocale;
    OTableBorderWindow* m_pWin;
    FocusedChild m_eChildFocus = NONE;
};

} // namespace dared
