#include "download/mirror_rules.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace orv::download {
namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(MirrorRules, LibraryAddressesMoveToTheMirrorIgnoringCase) {
    auto ep = test::test_endpoints();
    // The last case has the known host in its path only, so a match must be at the start. Plain
    // http also ends up as https, because the mirror's base replaces the scheme.
    const Case cases[] = {
        {"https://libraries.minecraft.net/a/b/1/b-1.jar",
         "https://mirror.test/maven/a/b/1/b-1.jar"},
        {"http://libraries.minecraft.net/a/b/1/b-1.jar", "https://mirror.test/maven/a/b/1/b-1.jar"},
        {"HTTPS://Libraries.Minecraft.NET/a.jar", "https://mirror.test/maven/a.jar"},
        {"https://files.minecraftforge.net/maven/f.jar", "https://mirror.test/maven/f.jar"},
        {"http://FILES.minecraftforge.net/maven/f.jar", "https://mirror.test/maven/f.jar"},
        {"https://elsewhere.test/libraries.minecraft.net",
         "https://elsewhere.test/libraries.minecraft.net"},
    };
    for (const Case& c : cases) EXPECT_EQ(规则_库地址(c.in, ep), c.out) << c.in;
}

TEST(MirrorRules, RepositoryBaseAndAssetIndexRules) {
    auto ep = test::test_endpoints();
    // The closing slash stays, so a library path can be appended directly.
    EXPECT_EQ(规则_库仓库基址("https://Files.MinecraftForge.net/maven/", ep),
              "https://mirror.test/maven/");
    EXPECT_EQ(规则_资源索引地址("https://launchermeta.mojang.com/v1/i.json", ep),
              "https://mirror.test/v1/i.json");
    // The asset-index rule respects case.
    EXPECT_EQ(规则_资源索引地址("https://LauncherMeta.mojang.com/v1/i.json", ep),
              "https://LauncherMeta.mojang.com/v1/i.json");
    EXPECT_EQ(地址_原生库("a/b/1/b-1-natives.jar", ep),
              "https://mirror.test/libraries/a/b/1/b-1-natives.jar");
}

}  // namespace
}  // namespace orv::download
