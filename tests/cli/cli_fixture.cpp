/*
 * Fills the run folders for the command-line tests and turns placeholders in arguments into their
 * real paths, which are known only at run time.
 */
#include "cli_fixture.h"

#include "run_folder.h"

namespace orv::test {

CliFolders::CliFolders() {
    run.write("endpoints.ini", demo::endpoints_ini("http://127.0.0.1:9"));
    run.write(
        ".minecraft/versions/t/t.json",
        R"({"id":"t","mainClass":"a.Main","assetIndex":{"id":"t","url":"http://127.0.0.1:9/t"},)"
        R"("minecraftArguments":"--username ${auth_player_name} --accessToken ${auth_access_token}"})");
    empty.write("endpoints.ini", demo::endpoints_ini("http://127.0.0.1:9"));
}

std::string CliFolders::expand(std::string text) const {
    for (auto [key, value] : {std::pair{"{run}", &run}, std::pair{"{empty}", &empty}}) {
        std::string_view k = key;
        // Replaces each occurrence, so "{run}/missing" becomes the run folder's path followed by
        // "/missing".
        for (auto at = text.find(k); at != std::string::npos; at = text.find(k))
            text.replace(at, k.size(), value->path());
    }
    return text;
}

}  // namespace orv::test
