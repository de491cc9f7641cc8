#pragma once

// The module's drawing view over a document, as far as the clipboard, the format paintbrush,
// the view clipboard and the embedded-object client use it.

#include <shapekit/svdview.hxx>

#include <memory>

class QdDrawDocument;

namespace qd
{
class ViewClipboard;
class ViewShell;

class View : public QdrView
{
public:
    /** Keeps the document it was made for; the view shell may be null. */
    View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell = nullptr);
    ~View() override;

    QdDrawDocument& GetDoc() const { return mrDoc; }
    ViewShell* GetViewShell() const { return mpViewShell; }
    ViewClipboard& GetClipboard() const { return *mpClipboard; }

private:
    QdDrawDocument& mrDoc;
    ViewShell* mpViewShell;
    std::unique_ptr<ViewClipboard> mpClipboard;
};
} // namespace qd
