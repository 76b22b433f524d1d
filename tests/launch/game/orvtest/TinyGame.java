package orvtest;

import java.lang.management.ManagementFactory;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

// A stand-in game: records what the launcher handed it into its working folder.
public class TinyGame {
    public static void main(String[] args) throws Exception {
        StringBuilder out = new StringBuilder();
        out.append("cwd=").append(Paths.get("").toAbsolutePath()).append('\n');
        out.append("appdata=").append(System.getenv("appdata")).append('\n');
        out.append("library_path=").append(System.getProperty("java.library.path")).append('\n');
        for (String a : args) out.append("arg=").append(a).append('\n');
        Files.write(Paths.get("tiny-game-out.txt"), out.toString().getBytes(StandardCharsets.UTF_8));
        // The JVM's own options, one a line, apart from what the game was handed.
        StringBuilder jvm = new StringBuilder();
        for (String a : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            jvm.append(a).append('\n');
        }
        Files.write(Paths.get("tiny-game-jvm.txt"), jvm.toString().getBytes(StandardCharsets.UTF_8));
        // Whatever its standard input holds after what the launch stub read.
        java.io.ByteArrayOutputStream in = new java.io.ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        for (int n; (n = System.in.read(buffer)) > 0;) in.write(buffer, 0, n);
        Files.write(Paths.get("tiny-game-stdin.txt"), in.toByteArray());
    }
}
