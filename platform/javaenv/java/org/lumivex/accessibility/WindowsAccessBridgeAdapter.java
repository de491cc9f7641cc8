package org.lumivex.accessibility;

import com.tav.quor.accessibility.XAccessible;
import com.tav.quor.bridge.jni.NativeLibrary;
import com.tav.quor.bridge.jni.NativeObject;

import java.util.ArrayList;
import java.util.List;

/** The office side of the accessibility bridge: the natives (accessjni) report every top window
 *  the office shows or hides. Here the reports are kept in order, each as
 *  "register|revoke handle name-of-the-accessible-object", for assistive technology to read. */
public final class WindowsAccessBridgeAdapter {
    private static final List<String> REPORTS = new ArrayList<>();

    static {
        NativeLibrary.load("accessjni");
    }

    private WindowsAccessBridgeAdapter() {}

    /** The process identifier the virtual machine service wants (null when the bridge's
     *  methods cannot be found). */
    public static native byte[] getProcessID();

    /** Maps the office's accessible objects into this machine (the address of the machine
     *  object) and starts the reports. */
    public static native boolean createMapping(long virtualMachine);

    public static void registerTopWindow(int handle, XAccessible accessible) {
        report("register", handle, accessible);
    }

    public static void revokeTopWindow(int handle, XAccessible accessible) {
        report("revoke", handle, accessible);
    }

    public static synchronized String[] takeReports() {
        String[] all = REPORTS.toArray(new String[0]);
        REPORTS.clear();
        return all;
    }

    private static synchronized void report(String what, int handle, XAccessible accessible) {
        Object context = accessible.getAccessibleContext();
        Object name = ((NativeObject) context).invoke("getAccessibleName");
        REPORTS.add(what + " " + handle + " " + name);
    }
}
