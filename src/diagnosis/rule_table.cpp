/*
 * Holds the known crash causes as data, with no matching logic of its own. 诊断 takes the rules in
 * table order and tries each on all materials before moving to the next, so a rule's position is
 * its priority. Each row gives an id, a pattern, the cause with {} for a captured name, the cause
 * used when no name was captured, and the advice.
 */
#include "diagnosis/rule_table.h"

namespace orv::diagnosis {

namespace {

// Shared by the two out-of-memory rules. heap-reserve needs the opposite advice, a smaller 最大内存,
// and so carries its own text.
constexpr std::string_view 调大内存 =
    "在设置中把 最大内存 调大（不超过本机内存的一半到三分之二），或减少模组和高清材质包。";
constexpr std::string_view 换Java = "在设置中选择与这个游戏版本相配的 Java，再启动。";
constexpr std::string_view 查前置 = "按提示安装或更换所需的模组版本，再启动。";
// Used for a damaged archive and for a missing class, since either can come from a bad game file
// or a bad mod; the text therefore covers both.
constexpr std::string_view 检查文件 =
    "用启动器检查并重新下载游戏文件；若损坏的是模组，请重新下载该模组。";

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. In a
// pattern, a capturing group means "this is the name": 试规则 puts the first non-empty one in place
// of {}, so groups that only bundle alternatives must be written (?:...). For damaged-file,
// "Invalid or corrupt jarfile a.jar" yields "文件 a.jar 已损坏", while "error in opening zip file"
// captures nothing and yields the general sentence.
const std::vector<规则>& 规则表() {
    // Keep broad rules below specific ones: a log with both "Duplicate mods found" and a mod's jar
    // in its stack trace must report duplicate-mod, not stack-top-mod. Where the general cause is
    // "", each alternative of the pattern has to capture a name, or the player would get an empty
    // cause. In stack-top-mod, a skipped jar name counts only when -, _, a dot or a digit follows
    // it: forge-1.jar is passed over, forgery-1.jar is not. The graphics rule looks for a driver
    // DLL at most 4000 characters after the access violation, so a later mention does not count.
    static const std::vector<规则> 表{
        {"heap-reserve", R"(Could not reserve enough space for (?:\d+KB )?object heap)", "",
         "最大内存 设得比本机能给出的内存还大，Java 无法启动（32 位 Java 最多只能用约 1.5 GB）",
         "在设置中把 最大内存 调小，或改用 64 位 Java。"},
        {"oom-metaspace", R"(OutOfMemoryError: (?:Metaspace|Compressed class space))", "",
         "Java 的类元数据空间（Metaspace）用完了，通常是模组很多", 调大内存},
        {"oom-heap", R"(OutOfMemoryError: (?:Java heap space|GC overhead limit exceeded))", "",
         "游戏的内存用完了（Java heap space）", 调大内存},
        {"launchwrapper-new-java",
         R"(ClassLoaders\$AppClassLoader cannot be cast to (?:class )?java\.net\.URLClassLoader)",
         "",
         "这个版本（旧 Forge / LaunchWrapper）只能在 Java 8 上运行，而启动用的是 Java 9 "
         "或更新的版本",
         "在设置中选择 Java 8，再启动。"},
        {"java-8-modules", R"(Unrecognized option: --add-(?:opens|exports|modules))", "",
         "这个版本需要 Java 9 或更新的版本（启动参数含 Java 模块选项），而启动用的是 Java 8",
         换Java},
        {"java-too-old",
         R"(UnsupportedClassVersionError|compiled by a more recent version of the Java Runtime|Unsupported class file major version)",
         "", "游戏或模组需要比当前更新的 Java（类文件版本过高）", 换Java},
        {"duplicate-mod",
         R"(Duplicate mod ID: ?'?([\w.-]+)|Mod ID: '([^']+)' from mod files|Duplicate mods found|Found duplicate mods|DuplicateModsFoundException)",
         "模组 {} 装了两份（mods 文件夹中有重复的模组）", "mods 文件夹中有重复的模组",
         "删去 mods 文件夹中重复的一份（通常保留较新的版本）。"},
        {"mod-wrong-game-version",
         R"(Mod '([^']+)' \([^)]*\) \S+ requires [^\n]*? of (?:mod )?'Minecraft' \(minecraft\))",
         "模组 {} 是为另一个游戏版本制作的", "", "换用与当前游戏版本相配的模组版本，或删去它。"},
        {"mod-wrong-loader",
         R"((?:File|Mod File) (\S+?) is (?:a|an) (?:Fabric|Forge|Quilt|NeoForge) mod and cannot be loaded|needs language provider (\S+))",
         "模组 {} 是为另一个模组加载器制作的", "", "换用为当前加载器制作的模组版本，或删去它。"},
        {"mod-dependency",
         R"(Mod '([^']+)' \([^)]*\)[^\n]*? requires [^\n]*?(?:which is missing|wrong versions? (?:is|are) present)|Requested by: '([^']+)'|MissingModsException: Mod (\S+)|\bMod (\S+) requires \S+ [^\n]*\n\W*Currently, )",
         "模组 {} 需要另一个模组（或它的另一个版本）", "", 查前置},
        {"mixin-failed",
         R"(Mixin apply (?:for mod (\S+) )?failed ([\w.-]+?)\.mixins?\.json|Mixin \[([\w.-]+?)\.mixins?\.json:[^\]]*\][^\n]*FAILED during APPLY|MixinApplyError)",
         "模组 {} 的 Mixin 没能应用到游戏上（模组与游戏或其他模组不兼容）",
         "某个模组的 Mixin 没能应用到游戏上（模组与游戏或其他模组不兼容）",
         "把该模组更新到与游戏版本相配的版本，或删去它再试。"},
        {"damaged-file",
         R"(Invalid or corrupt jarfile (\S+)|java\.util\.zip\.Zip(?:Exception|Error)|zip END header not found|error in opening zip file)",
         "文件 {} 已损坏", "游戏的某个 jar 文件（游戏本体、库或模组）已损坏", 检查文件},
        {"natives-missing",
         R"(no (\S+) in java\.library\.path|(\S+) is not in java\.library\.path|UnsatisfiedLinkError)",
         "找不到本地库 {}（java.library.path 中没有它）", "找不到游戏需要的本地库",
         "用启动器检查游戏文件，让它重新解压本地库。"},
        {"graphics-driver",
         R"(Pixel format not accelerated|GLFW error|No OpenGL context|WGL: The driver does not appear to support OpenGL|Couldn't set pixel format|EXCEPTION_ACCESS_VIOLATION[\s\S]{0,4000}?(?:ig\w+\.dll|nvoglv\w+\.dll|atio\w+\.dll)|^# C\s+\[(?:libnvidia|libGL|libEGL|radeonsi|iris|i965|nouveau)[^\]]*\])",
         "", "显卡驱动或 OpenGL 出错，游戏无法建立窗口",
         "更新或重装显卡驱动；双显卡的电脑请让游戏使用独立显卡。"},
        {"port-in-use",
         R"(FAILED TO BIND TO PORT|Failed to bind to port|BindException: Address already in use)",
         "", "游戏内置服务器要用的端口已被别的程序占用",
         "关闭占用该端口的程序（或已在运行的另一个游戏），再试。"},
        {"bad-path",
         R"(InvalidPathException: [^\n]*|AccessDeniedException: (\S+)|FileSystemException: (\S+?):? [^\n]*(?:Read-only file system|Permission denied))",
         "游戏无法使用路径 {}（没有权限或路径不合法）",
         "游戏无法使用某个路径（路径含不能用的字符）",
         "把游戏目录移到不含特殊字符、自己有写权限的位置。"},
        {"suspected-mod",
         R"(^\s*Suspected Mods?:[ \t]*(?:\r?\n[ \t]+)?(?!none|unknown)([^\s,][^\n]*))",
         "崩溃报告指出可能出错的模组: {}", "", "把该模组更新到最新版本，或暂时删去它再试。"},
        {"missing-class", R"((?:NoClassDefFoundError|ClassNotFoundException): ([\w./$-]+))",
         "找不到类 {}：游戏文件或某个模组不完整，或缺少它需要的前置模组", "", 检查文件},
        // Only when nothing else is known: the mod whose code stands topmost in the stack
        // trace, skipping the game's, its loaders' and their libraries' jars.
        {"stack-top-mod",
         R"(^\s*at [\w.$/]+\([^)\n]*\) ~?\[(?!(?:client|server|minecraft|forge|fmlloader|fmlcore|javafmllanguage|lowcodelanguage|mclanguage|modlauncher|mixin|bootstraplauncher|securejarhandler|eventbus|fabric-loader|neoforge|loader|authlib|datafixerupper|brigadier|netty|guava|lwjgl|jopt-simple)[-_.\d])([\w.+-]+?\.jar))",
         "崩溃时调用栈最上面是模组文件 {} 的代码，它最可能与崩溃有关", "",
         "把该模组更新到最新版本，或暂时删去它再试。"},
    };
    return 表;
}

}  // namespace orv::diagnosis
