package com.tav.quor.accessibility;

/** The Java face of an accessible component object; a native one arrives as a proxy of this
 *  interface (see com.tav.quor.bridge.jni.Bridge). */
public interface XAccessible {
    /** The accessible context: a com.tav.quor.bridge.jni.NativeObject. */
    Object getAccessibleContext();
}
