// The common base of the readers that import a table given as HTML or rich text into a table
// of a data source: what they keep of the current cell, and the question asked when writing a
// row fails.

#pragma once

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class ODatabaseExport
{
public:
    ODatabaseExport() = default;
    virtual ~ODatabaseExport() = default;
    ODatabaseExport(const ODatabaseExport&) = delete;
    ODatabaseExport& operator=(const ODatabaseExport&) = delete;

    /** Asks whether to go on after a failed write: yes passes over later failures without a
        question, anything else stops the import. Nothing is asked once yes was answered. */
    void showInsertErrorQuestion(const com::tav::quor::qdbc::SQLException& rException);
    /** Empties the texts kept for the current cell; the flags stay. */
    void clearCellTexts();

    /** Set when the user stopped the import: the readers ignore the rest of their input. */
    bool isError() const { return m_bError; }
    bool isDontAskAgain() const { return m_bDontAskAgain; }

protected:
    rtl::OUString m_sTextToken; ///< the current cell's text
    rtl::OUString m_sNumToken;  ///< the cell's number option (the HTML parser's option 312)
    rtl::OUString m_sValToken;  ///< the cell's value option (option 311)
    bool m_bError = false;
    bool m_bDontAskAgain = false;
};

} // namespace dared
