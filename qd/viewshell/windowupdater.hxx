#pragma once

// Keeps the windows of a view shell in line with the complex-text-layout options: the language
// in which digits are drawn.

#include <itemstore/brdcst.hxx>
#include <uitools/ctloptions.hxx>

#include <vector>

class OutputDevice;
class QdDrawDocument;
class Window;

namespace qd
{
class ViewShell;

class WindowUpdater : public QfxListener
{
public:
    WindowUpdater();
    ~WindowUpdater() override;

    /** A null window and one already registered are ignored; a new one is updated once. */
    void RegisterWindow(::Window* pWindow);
    void UnregisterWindow(::Window* pWindow);

    void SetViewShell(ViewShell& rViewShell) { m_pViewShell = &rViewShell; }
    void SetDocument(QdDrawDocument* pDocument) { m_pDocument = pDocument; }

    /** Updates the device's digit language; with a document the document also reformats its
        text objects. */
    void Update(OutputDevice* pDevice, QdDrawDocument* pDocument = nullptr) const;
    void UpdateWindow(OutputDevice* pDevice) const;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    const std::vector<::Window*>& GetWindows() const { return m_aWindows; }

private:
    QvtCTLOptions m_aCTLOptions;
    ViewShell* m_pViewShell = nullptr;
    QdDrawDocument* m_pDocument = nullptr;
    std::vector<::Window*> m_aWindows;
};
} // namespace qd
