// The framework's printer: a printer with an item set of print options, and its own stored
// form (so a document can keep its printer).

#pragma once

#include <guikit/print.hxx>
#include <itemstore/itemset.hxx>

#include <memory>

class QvStream;
class Window;

class QfxPrinter : public Printer
{
public:
    // Takes over the options (not null).
    explicit QfxPrinter(std::unique_ptr<QfxItemSet> pOptions);
    QfxPrinter(std::unique_ptr<QfxItemSet> pOptions, const rtl::OUString& rPrinterName);
    QfxPrinter(std::unique_ptr<QfxItemSet> pOptions, const JobSetup& rSetup);

    // A printer read from its stored form, or null when the stream does not hold one (the
    // options are then dropped).
    static std::unique_ptr<QfxPrinter> Create(QvStream& rStream,
                                              std::unique_ptr<QfxItemSet> pOptions);
    QvStream& Store(QvStream& rStream) const;
    std::unique_ptr<QfxPrinter> Clone() const;

    // Starts a job of the name. With bAskAboutTransparentObjects (the pages to print hold
    // transparent objects) the person is asked first whether to reduce the transparency: yes
    // prints those objects opaque, no as they are, cancel starts nothing. False when no job
    // was started.
    bool InitJob(Window* pUIParent, const rtl::OUString& rJobName,
                 bool bAskAboutTransparentObjects);

    const QfxItemSet& GetOptions() const { return *mpOptions; }
    // Copies the items of the set into the options.
    void SetOptions(const QfxItemSet& rNewOptions);

private:
    std::unique_ptr<QfxItemSet> mpOptions;
};
