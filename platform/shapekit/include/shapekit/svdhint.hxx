// The hint a drawing model broadcasts, with the page and object it concerns.

#pragma once

#include <itemstore/hint.hxx>
#include <basetools/gen.hxx>

// Carries one change notice as a kind plus optional context: the page, the object and the
// rectangle concerned. The inline constructors fill in the kind alone or the kind and a page, and
// the setters can add or replace the rest afterwards.
class QdrPage;
class QdrObject;

enum QdrHintKind
{
    HINT_UNKNOWN = 0,
    HINT_LAYERCHG = 1,
    HINT_LAYERORDERCHG = 2,
    HINT_PAGEORDERCHG = 3,
    HINT_OBJCHG = 4,
    HINT_OBJINSERTED = 5,
    HINT_OBJREMOVED = 6,
    HINT_MODELCLEARED = 7,
    HINT_REFDEVICECHG = 8,
    HINT_DEFAULTTABCHG = 9,
    HINT_DEFFONTHGTCHG = 10,
    HINT_MODELSAVED = 11,
    HINT_SWITCHTOPAGE = 12,
    HINT_BEGEDIT = 13,
    HINT_ENDEDIT = 14
};

class QdrHint : public QfxHint
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrHint(QdrHintKind kind) : eHint(kind) {}
    QdrHint(QdrHintKind kind, const QdrPage* page) : eHint(kind), pPage(page) {}
    QdrHint(QdrHintKind kind, const QdrObject& object);

    QdrHintKind GetKind() const { return eHint; }
    void SetKind(QdrHintKind kind) { eHint = kind; }
    const QdrPage* GetPage() const { return pPage; }
    void SetPage(const QdrPage* page) { pPage = page; }
    const QdrObject* GetObject() const { return pObj; }
    void SetObject(const QdrObject* object) { pObj = object; }
    const Rectangle& GetRect() const { return aRect; }
    void SetRect(const Rectangle& rect) { aRect = rect; }

private:
    QdrHintKind eHint;
    // Stays null unless a constructor or SetPage supplies a page. The hint holds a bare pointer
    // and declares no destructor to delete it, so the page has to live as long as the hint is
    // read.
    const QdrPage* pPage = nullptr;
    const QdrObject* pObj = nullptr;
    Rectangle aRect;
};
