package quordiv.applet;

import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Hashtable;
import java.util.Map;

/** Runs one applet of a document: its class (parameter "code") is loaded from its code base
 *  (parameter "codebase", relative to the document base) and driven through its life cycle,
 *  init, start, stop and destroy, on the caller's thread. An applet is a public class with a
 *  public constructor taking (java.net.URL documentBase, java.util.Map parameters), or none;
 *  each life cycle method it has is called when its turn comes; a java.awt.Component is put
 *  into the frame.
 *
 *  An applet is code from elsewhere, and this machine has no sandbox for it: only applets
 *  whose code base is a local file URL are run. */
public final class AppletExecutionContext {
    private final URL documentBase;
    private final Hashtable<String, String> parameters;
    private final java.awt.Container frame;
    private Class<?> appletClass;
    private Object applet;
    private boolean started;
    private boolean disposed;

    public AppletExecutionContext(URL documentBase, Hashtable<String, String> parameters,
                                  java.awt.Container frame, long reserved) {
        this.documentBase = documentBase;
        this.parameters = new Hashtable<>(parameters);
        this.frame = frame;
    }

    /** Loads the applet's class and makes the applet. */
    public void init() throws Exception {
        String code = parameters.get("code");
        if (code == null || code.isEmpty())
            throw new IllegalArgumentException("the applet names no code");
        if (code.endsWith(".class"))
            code = code.substring(0, code.length() - ".class".length());
        URL codeBase = codeBase();
        if (!"file".equals(codeBase.getProtocol()))
            throw new SecurityException("applets run from local code only, not from " + codeBase);
        appletClass = Class.forName(code, true, new URLClassLoader(new URL[] {codeBase},
                                                                   AppletExecutionContext.class.getClassLoader()));
        Object made = null;
        for (Constructor<?> c : appletClass.getConstructors()) {
            Class<?>[] p = c.getParameterTypes();
            if (p.length == 2 && p[0] == URL.class && p[1] == Map.class)
                made = construct(c, documentBase, java.util.Collections.unmodifiableMap(parameters));
        }
        applet = made != null ? made : construct(appletClass.getConstructor());
        if (applet instanceof java.awt.Component && frame != null) {
            frame.add((java.awt.Component) applet);
            frame.validate(); // a frame already shown lays out what it got
        }
    }

    /** Initialises and starts the applet. */
    public void startUp() throws Exception {
        call("init");
        sendStart();
    }

    public void sendStart() throws Exception {
        if (applet != null && !started) {
            call("start");
            started = true;
        }
    }

    public void sendStop() throws Exception {
        if (applet != null && started) {
            call("stop");
            started = false;
        }
    }

    public void appletResize(int width, int height) throws Exception {
        if (frame != null)
            frame.setSize(width, height);
        if (applet instanceof java.awt.Component)
            ((java.awt.Component) applet).setSize(width, height);
    }

    /** Stops, destroys, initialises and starts the same applet again. */
    public void restart() throws Exception {
        sendStop();
        call("destroy");
        startUp();
    }

    /** As restart, with the applet made anew from its class. */
    public void reload() throws Exception {
        sendStop();
        call("destroy");
        if (frame != null)
            frame.removeAll();
        init();
        startUp();
    }

    /** Stops and destroys the applet. */
    public void shutdown() throws Exception {
        sendStop();
        call("destroy");
    }

    /** The applet runs on the caller's thread: once shut down, there is nothing to wait for. */
    public void waitForDispose() {}

    public void dispose() {
        if (frame != null && applet instanceof java.awt.Component)
            frame.remove((java.awt.Component) applet);
        applet = null;
        disposed = true;
    }

    public boolean isDisposed() {
        return disposed;
    }

    private URL codeBase() throws Exception {
        String codeBase = parameters.get("codebase");
        URL base = codeBase == null ? new URL(documentBase, ".") : new URL(documentBase, codeBase);
        String text = base.toString();
        return text.endsWith("/") ? base : new URL(text + "/");
    }

    private static Object construct(Constructor<?> c, Object... args) throws Exception {
        try {
            return c.newInstance(args);
        } catch (InvocationTargetException e) {
            throw unwrap(e);
        }
    }

    private void call(String name) throws Exception {
        if (applet == null)
            return;
        Method m;
        try {
            m = appletClass.getMethod(name);
        } catch (NoSuchMethodException e) {
            return; // the applet does not take part in that step
        }
        try {
            m.invoke(applet);
        } catch (InvocationTargetException e) {
            throw unwrap(e);
        }
    }

    private static Exception unwrap(InvocationTargetException e) {
        Throwable cause = e.getCause();
        if (cause instanceof Exception)
            return (Exception) cause;
        if (cause instanceof Error)
            throw (Error) cause;
        return e;
    }
}
