// The drawing layer's ruler over the toolkit's.

#include <shapekit/ruler.hxx>

#include <guikit/event.hxx>
#include <guikit/menu.hxx>

QvxRuler::QvxRuler(::Window* pParent, ::Window* pEditWin, sal_uInt16 nRulerFlags,
                   QfxBindings& rBindings, WinBits nStyle)
    : Ruler(pParent, nStyle), mpEditWin(pEditWin), mnRulerFlags(nRulerFlags), mrBindings(rBindings)
{
    Update();
}

void QvxRuler::SetNullOffsetLogic(long nLogic)
{
    mnNullLogic = nLogic;
    Update();
}

void QvxRuler::SetPagePosLogic(long nStart, long nLength)
{
    mnPageStartLogic = nStart;
    mnPageLengthLogic = nLength;
    Update();
}

void QvxRuler::Update()
{
    if (!mpEditWin)
        return;
    // The measured window's start along the ruler, both being children of one parent.
    SetWinPos(alongPixel(mpEditWin->GetPosPixel()) - alongPixel(GetPosPixel()));
    const Size aCm = mpEditWin->LogicToPixel(Size(1000, 1000));
    SetPixelsPerCm(IsHorizontal() ? aCm.Width() : aCm.Height());
    auto toPixel = [&](long nLogic)
    { return alongPixel(mpEditWin->LogicToPixel(Point(nLogic, nLogic))); };
    const long nPageStart = toPixel(mnPageStartLogic);
    SetPagePos(nPageStart, toPixel(mnPageStartLogic + mnPageLengthLogic) - nPageStart);
    SetNullOffset(toPixel(mnNullLogic) - nPageStart);
}

void QvxRuler::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU)
        return;
    PopupMenu aMenu;
    aMenu.InsertItem(MENU_CM, rtl::OUString(u"Centimeter"), MIB_RADIOCHECK);
    aMenu.InsertItem(MENU_INCH, rtl::OUString(u"Inch"), MIB_RADIOCHECK);
    aMenu.CheckItem(GetUnit() == FUNIT_INCH ? MENU_INCH : MENU_CM);
    switch (aMenu.Execute(this, rCEvt.GetMousePosPixel()))
    {
    case MENU_CM:
        SetUnit(FUNIT_CM);
        break;
    case MENU_INCH:
        SetUnit(FUNIT_INCH);
        break;
    default:
        break;
    }
}

void QvxRuler::ExtraDown()
{
    meTabKind = QvxRulerTabKind((meTabKind + 1) % (QVX_RULER_TAB_DECIMAL + 1));
}
