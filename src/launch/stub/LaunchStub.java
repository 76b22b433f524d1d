package org.orv.launch;

import java.io.EOFException;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;

/**
 * First on the game's class path: reads the real main class and the game's arguments from
 * standard input and runs that class's main. The launcher keeps them off the command line,
 * where every local user could read the access token for as long as the game runs.
 *
 * The stream is text so that a shell here-document can carry it: the number of strings on a
 * line, then for each string its length in UTF-8 bytes on a line, the bytes, and a newline.
 * The first string is the main class. Exactly that much is read, unbuffered, so the game's own
 * System.in sees whatever follows.
 */
public final class LaunchStub {
    static final int MAX_STRINGS = 1 << 16;
    static final int MAX_LENGTH = 1 << 24;

    private LaunchStub() {}

    public static void main(String[] ignored) throws Throwable {
        String[] strings;
        try {
            strings = read(new FileInputStream(FileDescriptor.in));
        } catch (IOException e) {
            System.err.println("OrvLauncher launch stub: cannot read the game's arguments from "
                    + "standard input: " + e.getMessage());
            System.exit(2);
            return;
        }
        String[] args = new String[strings.length - 1];
        System.arraycopy(strings, 1, args, 0, args.length);
        Method main = mainOf(strings[0]);
        try {
            main.invoke(null, (Object) args);
        } catch (InvocationTargetException e) {
            // The game's own exception, reported and ending the JVM as if it had been started
            // directly.
            throw e.getCause();
        }
    }

    static Method mainOf(String name) throws ReflectiveOperationException {
        Class<?> type = Class.forName(name, false, ClassLoader.getSystemClassLoader());
        Method main = type.getMethod("main", String[].class);
        if (!Modifier.isStatic(main.getModifiers())) {
            throw new NoSuchMethodException(name + ".main is not static");
        }
        // A public main of a class that is not public may still be started, as Java does.
        main.setAccessible(true);
        return main;
    }

    static String[] read(InputStream in) throws IOException {
        int count = number(in, MAX_STRINGS);
        if (count < 1) throw new IOException("no main class");
        String[] out = new String[count];
        for (int i = 0; i < count; i++) {
            byte[] bytes = new byte[number(in, MAX_LENGTH)];
            for (int at = 0; at < bytes.length;) {
                int n = in.read(bytes, at, bytes.length - at);
                if (n < 0) throw new EOFException("stream ends inside string " + (i + 1));
                at += n;
            }
            if (in.read() != '\n') throw new IOException("string " + (i + 1) + " is not ended");
            out[i] = new String(bytes, StandardCharsets.UTF_8);
        }
        return out;
    }

    /** Decimal digits ended by a newline, at most `max`. */
    static int number(InputStream in, int max) throws IOException {
        long value = 0;
        int digits = 0;
        for (int c; (c = in.read()) != '\n'; digits++) {
            if (c < 0) throw new EOFException("stream ends inside a length");
            if (c < '0' || c > '9' || digits >= 9) throw new IOException("bad length");
            value = value * 10 + (c - '0');
        }
        if (digits == 0 || value > max) throw new IOException("bad length");
        return (int) value;
    }
}
