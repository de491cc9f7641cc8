package com.tav.quor.comp.beans;

import com.tav.quor.bridge.jni.NativeLibrary;

/** The AWT component an office window is shown in (natives in beannative). */
public class LocalOfficeWindow extends java.awt.Canvas {
    private static final long serialVersionUID = 1L;

    static {
        NativeLibrary.load("beannative");
    }

    /** The window system of the native window (6: the X Window System). */
    public native int getNativeWindowSystemType();

    /** The native window of this component, or 0. */
    public native long getNativeWindow();
}
