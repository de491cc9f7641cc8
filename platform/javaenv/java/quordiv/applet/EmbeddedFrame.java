package quordiv.applet;

/** The container an applet is shown in, standing for the office window that holds it, where
 *  AWT makes no native frames (no display, a headless machine): a lightweight container that
 *  keeps the window's handle (-1 for a window without one). */
public final class EmbeddedFrame extends java.awt.Container {
    private static final long serialVersionUID = 1L;
    private final int handle;
    private boolean disposed;

    public EmbeddedFrame(int handle) {
        this.handle = handle;
    }

    public int getHandle() {
        return handle;
    }

    public void dispose() {
        removeAll();
        disposed = true;
    }

    public boolean isDisposed() {
        return disposed;
    }
}
