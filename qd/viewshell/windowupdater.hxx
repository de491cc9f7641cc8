// Keeps the windows of a view shell in line with the complex-text-layout options: the language
// in which digits are drawn.
#pragma once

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

    void SetViewShell(ViewShell& rViewShell) { mpViewShell = &rViewShell; }
    void SetDocument(QdDrawDocument* pDocument) { mpDocument = pDocument; }

    /** Updates the device's digit language; with a document the document also reformats its
        text objects. */
    void Update(OutputDevice* pDevice, QdDrawDocument* pDocument = nullptr) const;
    void UpdateWindow(OutputDevice* pDevice) const;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    const std::vector<::Window*>& GetWindows() const { return maWindows; }

private:
    QvtCTLOptions maCTLOptions;
    ViewShell* mpViewShell = nullptr;
    QdDrawDocument* mpDocument = nullptr;
    std::vector<::Window*> maWindows;
};
} // namespace qd
