package org.example.bean;

/** Asks both LocalOfficeWindow classes for their window system and native window. */
public final class BeanCalls {
    private BeanCalls() {}

    private static String nativeWindow(java.util.function.LongSupplier call) {
        try {
            return "window " + call.getAsLong();
        } catch (RuntimeException e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }

    public static String[] run() {
        com.tav.quor.beans.LocalOfficeWindow plain = new com.tav.quor.beans.LocalOfficeWindow();
        com.tav.quor.comp.beans.LocalOfficeWindow comp = new com.tav.quor.comp.beans.LocalOfficeWindow();
        return new String[] {
            String.valueOf(plain.getNativeWindowSystemType()),
            String.valueOf(comp.getNativeWindowSystemType()),
            nativeWindow(plain::getNativeWindow),
            nativeWindow(comp::getNativeWindow),
            String.valueOf(java.awt.GraphicsEnvironment.isHeadless()),
        };
    }
}
