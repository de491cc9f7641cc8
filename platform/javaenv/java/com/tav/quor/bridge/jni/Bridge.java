package com.tav.quor.bridge.jni;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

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

    /** Calls on a Java interface of a native object go to its members of the same names. */
    private static final class Forward implements InvocationHandler {
        final NativeObject target;

        Forward(NativeObject target) {
            this.target = target;
        }

        @Override
        public Object invoke(Object proxy, Method method, Object[] args) {
            if (method.getDeclaringClass() == Object.class) {
                switch (method.getName()) {
                    case "equals":
                        return args[0] != null && target.equals(nativeOf(args[0]));
                    case "hashCode":
                        return target.hashCode();
                    default:
                        return "proxy of " + target.getTypeName();
                }
            }
            return target.invoke(method.getName(), args);
        }
    }

    /** A native object as Java sees it: a proxy of the Java interface of its type when this
     *  class loader has one, else the NativeObject itself. */
    static Object fromNative(NativeObject object) {
        Class<?> face;
        try {
            face = Class.forName(object.getTypeName(), false, Bridge.class.getClassLoader());
        } catch (ClassNotFoundException e) {
            return object;
        }
        if (!face.isInterface())
            return object;
        return Proxy.newProxyInstance(Bridge.class.getClassLoader(), new Class<?>[] {face},
                                      new Forward(object));
    }

    /** The native object behind a value, or null for a Java object. */
    static NativeObject nativeOf(Object value) {
        if (value instanceof NativeObject)
            return (NativeObject) value;
        if (value != null && Proxy.isProxyClass(value.getClass())
                && Proxy.getInvocationHandler(value) instanceof Forward)
            return ((Forward) Proxy.getInvocationHandler(value)).target;
        return null;
    }
}
