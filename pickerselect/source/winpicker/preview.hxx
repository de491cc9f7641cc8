// The picker's preview: a bitmap (the bytes of a Windows bitmap file) shown beside the file
// list of the running dialog. Before the dialog is shown the preview keeps the picture and the
// wish to be visible; once it is shown a preview window stands right of the file list, which
// is narrowed to half the room.

#pragma once

#include <orv/Any.hxx>
#include <guikit/bitmap.hxx>
#include <orv/Sequence.hxx>

#include <memory>
#include <mutex>

class Window;
class PreviewWindow;

class PreviewBase
{
public:
    virtual ~PreviewBase() = default;
    virtual sal_Int32 getTargetColorDepth() { return 0; }
    virtual sal_Int32 getAvailableWidth() { return 0; }
    virtual sal_Int32 getAvailableHeight() { return 0; }
    // Format 1 (a bitmap file's bytes) only; an empty image clears the picture.
    virtual void setImage(sal_Int16 nImageFormat, const com::tav::quor::orv::Any& rImage);
    virtual bool setShowState(bool bShowState);
    virtual bool getShowState() { return false; }
    void getImage(sal_Int16& rImageFormat, com::tav::quor::orv::Any& rImage) const;
    bool getWishedShowState() const { return m_bShowState; }
    virtual Window* getWindowHandle() const { return nullptr; }

protected:
    com::tav::quor::orv::Any m_aImage;
    sal_Int16 m_nImageFormat = 1;
    bool m_bShowState = false;
};

class CDIBPreview : public PreviewBase
{
public:
    CDIBPreview(Window* pParent, bool bShowWindow);
    ~CDIBPreview() override;
    sal_Int32 getTargetColorDepth() override;
    sal_Int32 getAvailableWidth() override;
    sal_Int32 getAvailableHeight() override;
    void setImage(sal_Int16 nImageFormat, const com::tav::quor::orv::Any& rImage) override;
    bool setShowState(bool bShowState) override;
    bool getShowState() override;
    Window* getWindowHandle() const override;
    // The dialog went: the window with it, the picture stays.
    void windowGone();

    // Decoded under the lock: the picture the window paints, empty when the bytes are not a
    // complete bitmap file.
    Bitmap getBitmap() const;

private:
    mutable std::mutex m_aMutex;
    Bitmap m_aBitmap;
    std::unique_ptr<PreviewWindow> m_pWindow;
};

// Keeps the current preview and places its window in the running dialog.
class CPreviewAdapterHolder
{
public:
    CPreviewAdapterHolder();
    ~CPreviewAdapterHolder();

    com::tav::quor::orv::Sequence<sal_Int16> getSupportedImageFormats() const;
    sal_Int32 getTargetColorDepth() { return m_pPreview->getTargetColorDepth(); }
    sal_Int32 getAvailableWidth() { return m_pPreview->getAvailableWidth(); }
    sal_Int32 getAvailableHeight() { return m_pPreview->getAvailableHeight(); }
    void setImage(sal_Int16 nFormat, const com::tav::quor::orv::Any& rImage)
    {
        m_pPreview->setImage(nFormat, rImage);
    }
    bool setShowState(bool bShowState);
    bool getShowState() { return m_pPreview->getShowState(); }

    void notifyParentWindow(Window* pDialog);
    void notifyParentShow(bool bShow);
    void notifyParentSizeChanged() { rearrangeLayout(); }
    PreviewBase& currentPreview() const { return *m_pPreview; }

private:
    void rearrangeLayout();

    std::unique_ptr<PreviewBase> m_pPreview;
    Window* m_pDialog = nullptr;
    long m_nRightMargin = 0;
};
