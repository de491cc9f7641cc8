// How a master page entry gets its preview (rendered from a page, read from a template file's
// thumbnail, none) and its master page (an existing page, the container document's default,
// a template file's first master), each with a cost the container weighs.
#pragma once

#include <guikit/image.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QdDrawDocument;
class QdPage;

namespace qd
{
class DrawDocShell;
class PreviewRenderer;
} // namespace qd

namespace qd::toolpanel::controls
{
class PreviewProvider
{
public:
    virtual ~PreviewProvider() = default;
    virtual Image CreatePreview(sal_Int32 nWidth, QdPage* pPage, PreviewRenderer& rRenderer) = 0;
    virtual int GetCostIndex() = 0;
    virtual bool NeedsPageObject() = 0;
};

/** Renders the page into the width; cost 5. */
class PagePreviewProvider : public PreviewProvider
{
public:
    Image CreatePreview(sal_Int32 nWidth, QdPage* pPage, PreviewRenderer& rRenderer) override;
    int GetCostIndex() override { return 5; }
    bool NeedsPageObject() override { return true; }
};

/** The thumbnail stored in the template package, at its own size; cost 10. */
class TemplatePreviewProvider : public PreviewProvider
{
public:
    explicit TemplatePreviewProvider(const rtl::OUString& rsURL) : msURL(rsURL) {}
    Image CreatePreview(sal_Int32 nWidth, QdPage* pPage, PreviewRenderer& rRenderer) override;
    int GetCostIndex() override { return 10; }
    bool NeedsPageObject() override { return false; }

private:
    rtl::OUString msURL;
};

/** No preview; cost 0. */
class DefaultPagePreviewProvider : public PreviewProvider
{
public:
    Image CreatePreview(sal_Int32, QdPage*, PreviewRenderer&) override { return Image(); }
    int GetCostIndex() override { return 0; }
    bool NeedsPageObject() override { return false; }
};

class PageObjectProvider
{
public:
    virtual ~PageObjectProvider() = default;
    /** The master page; the container document may be null. */
    virtual QdPage* GetPageObject(QdDrawDocument* pContainerDocument) = 0;
    virtual int GetCostIndex() = 0;
    virtual bool IsEqual(PageObjectProvider& rProvider) = 0;
};

/** A page that exists already (not owned); cost 0. */
class ExistingPageProvider : public PageObjectProvider
{
public:
    explicit ExistingPageProvider(QdPage* pPage) : mpPage(pPage) {}
    QdPage* GetPageObject(QdDrawDocument*) override { return mpPage; }
    int GetCostIndex() override { return 0; }
    bool IsEqual(PageObjectProvider& rProvider) override;

private:
    QdPage* mpPage;
};

/** The master of the container document's first slide; cost 15. */
class DefaultPageObjectProvider : public PageObjectProvider
{
public:
    QdPage* GetPageObject(QdDrawDocument* pContainerDocument) override;
    int GetCostIndex() override { return 15; }
    bool IsEqual(PageObjectProvider& rProvider) override;
};

/** The first slide master of the template file, which stays loaded while the provider lives;
    cost 20. */
class TemplatePageObjectProvider : public PageObjectProvider
{
public:
    explicit TemplatePageObjectProvider(const rtl::OUString& rsURL);
    ~TemplatePageObjectProvider() override;
    QdPage* GetPageObject(QdDrawDocument* pContainerDocument) override;
    int GetCostIndex() override { return 20; }
    bool IsEqual(PageObjectProvider& rProvider) override;

private:
    /** The loaded presentation, or null when the file did not load as one. */
    DrawDocShell* LoadDocument(const rtl::OUString& rsFileName);

    rtl::OUString msURL;
    std::unique_ptr<DrawDocShell> mpDocumentShell;
};
} // namespace qd::toolpanel::controls
