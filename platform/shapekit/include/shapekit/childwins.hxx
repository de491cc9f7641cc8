// The drawing layer's child windows that the modules register: 3D effects, fontwork, the colour
// bar, bitmap mask, gallery and image map (each with its own header), search, the hyperlink
// bar and dialog, and Edu.
//
// Simulated: the windows without a header of their own are not built, so each is registered
// under its id and its factory makes no child window; switching one on leaves the frame
// without it.

#pragma once

#include <appframe/childwin.hxx>
#include <shapekit/bmpmask.hxx>
#include <shapekit/colorbar.hxx>
#include <shapekit/float3d.hxx>
#include <shapekit/fontwork.hxx>
#include <shapekit/gallerybrowser.hxx>
#include <shapekit/imapdlg.hxx>

class QfxModule;

/** A child window factory that answers that the window cannot be made (null). */
QfxChildWindow* QvxCreateNoChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                       QfxChildWinInfo* pInfo);

#define QVX_DECL_UNBUILT_CHILDWINDOW(Class, Id)                                                    \
    class Class                                                                                    \
    {                                                                                              \
    public:                                                                                        \
        static sal_uInt16 GetChildWindowId() { return Id; }                                        \
        static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0)  \
        {                                                                                          \
            QfxChildWindow::RegisterChildWindow(                                                   \
                bVisible, pModule,                                                                 \
                QfxChildWinFactory{&QvxCreateNoChildWindow, Id, 0xFFFF, nFlags, {}});              \
        }                                                                                          \
    }

QVX_DECL_UNBUILT_CHILDWINDOW(QvxSearchDialogWrapper, 5961);
QVX_DECL_UNBUILT_CHILDWINDOW(QvxHyperlinkDlgWrapper, 10361);
QVX_DECL_UNBUILT_CHILDWINDOW(QvxHlinkDlgWrapper, 5678);
QVX_DECL_UNBUILT_CHILDWINDOW(EduChildWindow, 6734);
