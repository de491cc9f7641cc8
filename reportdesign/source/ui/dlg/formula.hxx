// The formula dialog: one report formula edited with the report engine's function list
// (category, function, its arguments) and the report's fields as references; the engine's
// parser checks it before OK stores it.
#pragma once

#include <misc/functionmanager.hxx>
#include <reportjob/formulaparser.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>

#include <memory>
#include <vector>

namespace rptui
{
class FormulaDialog;

/** An edit that tells the dialog it is the one references go into. */
class FormulaPartEdit : public Edit
{
public:
    FormulaPartEdit(FormulaDialog& rOwner, Window* pParent);
    void GetFocus() override;

private:
    FormulaDialog& m_rOwner;
};

class FormulaDialog : public ModalDialog
{
public:
    /** The row set is a property set with Command, CommandType and ActiveConnection (the
        report definition serves); the connection, when given, is the one its fields are
        read on. */
    FormulaDialog(
        Window* pParent, std::shared_ptr<FunctionManager> pFunctionManager,
        const rtl::OUString& rFormula,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    ~FormulaDialog() override;

    /** The formula with its leading "=". */
    rtl::OUString getCurrentFormula() const;
    /** Replaces the formula's selection; returns the selection's new end. */
    sal_Int32 replaceSelection(const rtl::OUString& rText);
    Selection getSelection() const;
    void setSelection(sal_Int32 nA, sal_Int32 nB);
    const FunctionManager& getFunctionManager() const { return *m_pFunctionManager; }
    /** Ends the dialog: 1 with OK, else 0. A formula that does not parse keeps the dialog
        open (false) with the parser's message shown and the place it names selected. */
    bool doClose(bool bOk);
    /** True when the formula parses; else shows why and selects where. */
    bool checkFormula();
    const FormulaParser& getFormulaParser() const { return m_aParser; }
    const FormulaOpCodeMapper& getFormulaOpCodeMapper() const
    {
        return m_aParser.getFormulaOpCodeMapper();
    }
    FixedText& getStatusLine() const { return *m_pStatus; }

    /** The function shown, null when none is chosen. */
    const FunctionDescription* getSelectedFunction() const;
    /** Shows the function's arguments (the category and list follow). */
    void selectFunction(const rtl::OUString& rName);
    /** The call of the shown function with the argument texts, into the formula's selection. */
    void insertFunction();
    /** "[NAME]" of the chosen field into the edit that had the focus last. */
    void insertField();
    void setCurrentEdit(Edit* pEdit) { m_pCurrentEdit = pEdit; }

    ListBox& getCategories() const { return *m_pCategories; }
    ListBox& getFunctions() const { return *m_pFunctions; }
    ListBox& getFields() const { return *m_pFields; }
    Edit& getFormulaEdit() const { return *m_pFormula; }
    Edit& getArgument(size_t n) const { return *m_aArguments[n].pEdit; }
    FixedText& getArgumentLabel(size_t n) const { return *m_aArguments[n].pLabel; }
    size_t getArgumentRows() const { return m_aArguments.size(); }
    FixedText& getSignature() const { return *m_pSignature; }
    PushButton& getInsertButton() const { return *m_pInsert; }

private:
    struct ArgumentRow
    {
        std::unique_ptr<FixedText> pLabel;
        std::unique_ptr<FormulaPartEdit> pEdit;
    };
    void fillCategory();
    void fillFields(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    void showFunction();
    void layout();

    DECL_LINK(OnCategorySelected, void*);
    DECL_LINK(OnFunctionSelected, void*);
    DECL_LINK(OnFunctionDoubleClick, void*);
    DECL_LINK(OnInsertClicked, void*);
    DECL_LINK(OnFieldDoubleClick, void*);
    DECL_LINK(OnOK, void*);

    std::shared_ptr<FunctionManager> m_pFunctionManager;
    std::unique_ptr<FixedText> m_pCategoryLabel;
    std::unique_ptr<ListBox> m_pCategories;
    std::unique_ptr<FixedText> m_pFunctionLabel;
    std::unique_ptr<ListBox> m_pFunctions;
    std::unique_ptr<FixedText> m_pSignature;
    std::unique_ptr<FixedText> m_pDescription;
    std::vector<ArgumentRow> m_aArguments;
    std::unique_ptr<PushButton> m_pInsert;
    std::unique_ptr<FixedText> m_pFieldLabel;
    std::unique_ptr<ListBox> m_pFields;
    std::unique_ptr<FixedText> m_pFormulaLabel;
    std::unique_ptr<FormulaPartEdit> m_pFormula;
    std::unique_ptr<FixedText> m_pStatus;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    const FunctionDescription* m_pShown = nullptr;
    Edit* m_pCurrentEdit = nullptr;
    FormulaParser m_aParser;
};

/** Edits rFormula (a stored report formula) in the formula dialog; true after OK, with the
    dialog's formula stored as "rpt:" expression in rFormula. False at once without a parent
    window. */
bool runFormulaDialog(
    rtl::OUString& rFormula, Window* pParent,
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet,
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
} // namespace rptui
