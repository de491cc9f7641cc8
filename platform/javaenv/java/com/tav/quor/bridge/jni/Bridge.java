package com.tav.quor.bridge.jni;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/** What the native side of the bridge asks of Java objects: their types and calls by name. */
public final class Bridge {
    private Bridge() {}

    static String[] typesOf(Object target) {
        return target instanceof OrvObject ? ((OrvObject) target).getOrvTypes() : null;
    }

    static Object invoke(Object target, String name, Object[] args) throws Throwable {
        for (Method m : target.getClass().getMethods()) {
            if (m.getName().equals(name) && m.getParameterCount() == args.length) {
                try {
                    return m.invoke(target, args);
                } catch (InvocationTargetException e) {
                    throw e.getCause();
                } catch (IllegalArgumentException e) {
                    throw new OrvException("com.tav.quor.orv.RuntimeException",
                            "arguments of the wrong kind for " + name + ": " + e.getMessage(), null);
                }
            }
        }
        throw new OrvException("com.tav.quor.orv.RuntimeException",
                target.getClass().getName() + " has no method " + name + " with " + args.length
                        + " arguments", null);
    }

    static String describe(Throwable t) {
        return t.getMessage() == null ? t.getClass().getName()
                                      : t.getClass().getName() + ": " + t.getMessage();
    }
}
