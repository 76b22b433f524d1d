package org.orv.demo.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.lang.management.ManagementFactory;
import java.nio.charset.StandardCharsets;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The demo game. It opens no window: it reports in one line who plays which version with which
 * game and asset folders, after checking that its library and its native file are there, and in
 * a second line the JVM options it was started with.
 *
 * Exit codes: 0 played, 1 crashed on request (a crash report is written) or an invalid profile
 * id, 2 the library class is missing, 3 the native file is missing.
 *
 * Like the real game from 1.20.2 on, a "--uuid" that is not 32 hex digits ends the game at once
 * with an uncaught "IllegalArgumentException: Invalid UUID string: ..." (no crash report).
 *
 * A crash is requested by the argument "--crash" (which the launcher's extra game arguments can
 * carry) or by a file named "crash-me" in the game folder. The argument's value or the file's
 * first line names the kind: "oom" (out of memory), "missing-class", "mixin" (a mod's mixin
 * that failed to apply) or "dependency" (a mod needing another one, reported by the mod loader
 * before the game starts, so without a crash report); anything else is the plain requested
 * crash. The mixin and dependency kinds also write logs/latest.log, as the real game does. "--stay-seconds N" keeps the game
 * running for N seconds, so that a launcher's process monitor has something to watch;
 * "--wait-for FILE" keeps it running until FILE exists (at most an hour), so that a test can look
 * at the running game first.
 *
 * A given token is also looked for in the process's own command line (/proc/self/cmdline),
 * which every local user can read: the status line says whether it was there.
 */
public final class DemoGame {
    static final String LIBRARY_CLASS = "org.orv.demo.lib.DemoLibrary";
    static final String NATIVE_FILE = "libdemo.so";

    private DemoGame() {}

    public static void main(String[] args) {
        System.exit(run(args));
    }

    public static int run(String[] args) {
        Map<String, String> options = parseOptions(args);
        checkProfileId(options.get("uuid"));
        String library = loadLibrary();
        if (library == null) {
            System.err.println("DemoGame: library class " + LIBRARY_CLASS
                    + " is missing from the class path");
            return 2;
        }
        String nativeFolder = findNativeFolder();
        if (nativeFolder == null) {
            System.err.println("DemoGame: native file " + NATIVE_FILE
                    + " is not in java.library.path ("
                    + System.getProperty("java.library.path", "") + ")");
            return 3;
        }
        System.out.println(statusLine(options, library));
        System.out.println(jvmLine());
        String gameDir = options.getOrDefault("gameDir", ".");
        if (options.containsKey("crash") || new File(gameDir, "crash-me").isFile()) {
            return crash(gameDir, options, crashKind(gameDir, options));
        }
        stay(options.get("stay-seconds"));
        waitFor(options.get("wait-for"));
        return 0;
    }

    /** "--name value" pairs; a switch followed by another switch (or nothing) maps to "". */
    static Map<String, String> parseOptions(String[] args) {
        Map<String, String> options = new LinkedHashMap<>();
        for (int i = 0; i < args.length; i++) {
            if (!args[i].startsWith("--") || args[i].length() == 2) continue;
            String name = args[i].substring(2);
            boolean hasValue = i + 1 < args.length && !args[i + 1].startsWith("--");
            options.put(name, hasValue ? args[++i] : "");
        }
        return options;
    }

    static void checkProfileId(String id) {
        if (id != null && !id.matches("[0-9a-fA-F]{32}")) {
            throw new IllegalArgumentException("Invalid UUID string: " + id);
        }
    }

    static String statusLine(Map<String, String> o, String library) {
        StringBuilder line = new StringBuilder("DemoGame: ");
        line.append(o.getOrDefault("username", "(no name)"))
                .append(" is playing ").append(o.getOrDefault("version", "(no version)"))
                .append(" | game folder ").append(o.getOrDefault("gameDir", "(none)"))
                .append(" | assets ").append(o.getOrDefault("assetsDir", "(none)"))
                .append(" index ").append(o.getOrDefault("assetIndex", "(none)"))
                .append(" | uuid ").append(o.getOrDefault("uuid", "(none)"));
        String token = o.getOrDefault("accessToken", "");
        // The token itself is a secret: only say whether one came.
        boolean offline = token.isEmpty() || token.equals("{}");
        line.append(" | access token ").append(offline ? "none (offline)" : "given");
        if (!offline) {
            line.append(inCommandLine(token) ? ", IN THE COMMAND LINE" : ", not in the command line");
        }
        if (o.containsKey("userType")) line.append(" | --userType ").append(o.get("userType"));
        if (o.containsKey("server")) {
            line.append(" | joining ").append(o.get("server")).append(':')
                    .append(o.getOrDefault("port", "25565"));
        }
        String injector = System.getProperty("orv.demo.injector");
        if (injector != null) line.append(" | authlib-injector agent for ").append(injector);
        if (o.containsKey("launchTarget")) {
            line.append(" | launch target ").append(o.get("launchTarget"));
        }
        line.append(" | library ").append(library);
        return line.toString();
    }

    /** The options the JVM itself was started with, so a launcher's JVM arguments can be seen. */
    static String jvmLine() {
        return "DemoGame: JVM arguments "
                + ManagementFactory.getRuntimeMXBean().getInputArguments();
    }

    static String loadLibrary() {
        try {
            Class<?> type = Class.forName(LIBRARY_CLASS);
            return (String) type.getMethod("describe").invoke(null);
        } catch (ReflectiveOperationException | LinkageError e) {
            return null;
        }
    }

    static String findNativeFolder() {
        String path = System.getProperty("java.library.path", "");
        for (String folder : path.split(File.pathSeparator)) {
            if (!folder.isEmpty() && new File(folder, NATIVE_FILE).isFile()) return folder;
        }
        return null;
    }

    /** The kind of crash asked for: the "--crash" value, else the first line of "crash-me". */
    static String crashKind(String gameDir, Map<String, String> options) {
        String kind = options.getOrDefault("crash", "");
        if (kind.isEmpty()) {
            try {
                byte[] text = Files.readAllBytes(Paths.get(gameDir, "crash-me"));
                kind = new String(text, StandardCharsets.UTF_8).split("\n", 2)[0];
            } catch (IOException | RuntimeException e) {
                kind = "";
            }
        }
        return kind.trim();
    }

    /** The cause's lines as the game or its mod loader would write them, by kind. */
    static String crashCause(String kind) {
        switch (kind) {
            case "oom":
                return "Description: Exception ticking world\n\n"
                        + "java.lang.OutOfMemoryError: Java heap space\n"
                        + "\tat org.orv.demo.game.DemoGame.tick(DemoGame.java)\n";
            case "missing-class":
                return "Description: Initializing game\n\n"
                        + "java.lang.NoClassDefFoundError: org/orv/demo/gone/GoneRenderer\n"
                        + "\tat org.orv.demo.game.DemoGame.init(DemoGame.java)\n"
                        + "Caused by: java.lang.ClassNotFoundException: "
                        + "org.orv.demo.gone.GoneRenderer\n";
            case "mixin":
                return "Description: Initializing game\n\n"
                        + "org.spongepowered.asm.mixin.throwables.MixinApplyError: Mixin "
                        + "[demomod.mixins.json:DemoGameMixin] from phase [DEFAULT] in config "
                        + "[demomod.mixins.json] FAILED during APPLY\n"
                        + "\tat org.orv.demo.game.DemoGame.init(DemoGame.java)\n";
            default:
                return "Description: Crash requested by the player\n\n"
                        + "java.lang.IllegalStateException: crash requested\n"
                        + "\tat org.orv.demo.game.DemoGame.crash(DemoGame.java)\n";
        }
    }

    static final String DEPENDENCY_LOG = "[main/ERROR]: Incompatible mods found!\n"
            + "A potential solution has been determined, this may resolve your problem:\n"
            + "\t - Install demolib, version 2.0 or later.\n"
            + "More details:\n"
            + "\t - Mod 'Demo Mod' (demomod) 1.0 requires version 2.0 or later of demolib, "
            + "which is missing!\n";

    static boolean writeText(File file, String text) {
        File folder = file.getParentFile();
        if (folder != null && !folder.isDirectory() && !folder.mkdirs()) {
            System.err.println("DemoGame: cannot create " + folder);
            return false;
        }
        try (Writer out = new OutputStreamWriter(new FileOutputStream(file),
                     StandardCharsets.UTF_8)) {
            out.write(text);
            return true;
        } catch (IOException e) {
            System.err.println("DemoGame: cannot write " + file + ": " + e.getMessage());
            return false;
        }
    }

    static int crash(String gameDir, Map<String, String> options, String kind) {
        File log = new File(gameDir, "logs/latest.log");
        if (kind.equals("dependency")) {
            System.err.print(DEPENDENCY_LOG);
            writeText(log, DEPENDENCY_LOG);
            return 1;
        }
        if (kind.equals("mixin")) {
            writeText(log, "[main/WARN]: Mixin apply for mod demomod failed "
                    + "demomod.mixins.json:DemoGameMixin -> org.orv.demo.game.DemoGame\n");
        }
        File folder = new File(gameDir, "crash-reports");
        String stamp = new SimpleDateFormat("yyyy-MM-dd_HH.mm.ss").format(new Date());
        File report = new File(folder, "crash-" + stamp + "-client.txt");
        for (int n = 2; report.exists(); n++) {
            report = new File(folder, "crash-" + stamp + "-client-" + n + ".txt");
        }
        String text = "---- Demo Game Crash Report ----\n"
                + "Time: " + new Date() + "\n"
                + crashCause(kind) + "\n"
                + "Version: " + options.getOrDefault("version", "") + "\n"
                + "Java: " + System.getProperty("java.version") + "\n";
        if (!writeText(report, text)) return 1;
        System.err.println("DemoGame: crashed on request; report " + report.getPath());
        return 1;
    }

    /** Whether the text stands in this process's command line; true when it cannot be read. */
    static boolean inCommandLine(String text) {
        try {
            byte[] line = Files.readAllBytes(Paths.get("/proc/self/cmdline"));
            return new String(line, StandardCharsets.UTF_8).contains(text);
        } catch (IOException | RuntimeException e) {
            return true;
        }
    }

    static void waitFor(String file) {
        if (file == null || file.isEmpty()) return;
        try {
            for (int i = 0; i < 36000 && !new File(file).exists(); i++) Thread.sleep(100);
        } catch (InterruptedException e) {
            // An interrupt just ends the wait.
        }
    }

    static void stay(String seconds) {
        if (seconds == null) return;
        try {
            long s = Long.parseLong(seconds.trim());
            if (s > 0) Thread.sleep(Math.min(s, 3600) * 1000L);
        } catch (NumberFormatException | InterruptedException e) {
            // A bad value or an interrupt just ends the stay.
        }
    }
}
