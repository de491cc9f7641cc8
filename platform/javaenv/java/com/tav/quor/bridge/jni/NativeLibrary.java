package com.tav.quor.bridge.jni;

import java.io.File;
import java.net.URISyntaxException;

/** Loads a native library of the office: lib{name}.so in the program directory, which holds
 *  classes/classes.jar, the jar of these classes. */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String name) {
        File jar;
        try {
            jar = new File(NativeLibrary.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        } catch (URISyntaxException e) {
            throw new UnsatisfiedLinkError("no program directory for " + name + ": " + e);
        }
        File program = jar.getParentFile().getParentFile();
        System.load(new File(program, "lib" + name + ".so").getPath());
    }
}
