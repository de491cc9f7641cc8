// A mix-in for windows that own a tool box: keeps its images in step with the symbol size of
// the options and with a dark background, its button style with the options, and tells the
// owner how much the tool box's size changed.

#pragma once

#include <guikit/event.hxx>
#include <guikit/image.hxx>
#include <guikit/toolbox.hxx>

namespace dared
{

class OToolBoxHelper
{
public:
    OToolBoxHelper();
    /** A copy takes over the state and listens to nothing itself. */
    OToolBoxHelper(const OToolBoxHelper& rOther);
    OToolBoxHelper& operator=(const OToolBoxHelper& rOther);
    virtual ~OToolBoxHelper();

    /** The tool box's size changed by the difference (new minus old, in pixels). */
    virtual void onToolBoxSizeChanged(const Size& rDifference) = 0;
    virtual ImageList fetchImageList(sal_Int16 nSymbolsSize, bool bHiContrast) const = 0;
    virtual void setToolBox(ToolBox* pToolBox);

    /** Takes new images when the symbol size or the background's darkness changed. */
    void checkImageList();
    ToolBox* getToolBox() const { return m_pToolBox; }
    bool isToolBoxHiContrast() const { return m_bIsHiContrast; }
    sal_Int16 getSymbolsSize() const { return m_nSymbolsSize; }

    DECL_LINK(ConfigOptionsChanged, void*);
    DECL_LINK(SettingsChanged, VclWindowEvent*);

    /** Fits the tool box to the size it needs for its lines. */
    static void AdjustToolBoxSize(ToolBox* pToolBox);

private:
    bool m_bIsHiContrast = false;
    sal_Int16 m_nSymbolsSize = -1;
    ToolBox* m_pToolBox = nullptr;
    bool m_bListening = false;
};

} // namespace dared
