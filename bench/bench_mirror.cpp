// The download benchmark's mirror: the loopback test mirror filled with generated asset
// objects of 1-16 KB (or of one size, --size), with a fixed latency per request. Writes the object
// list in the forms the compared downloaders read (and the name of the middle object to slow.txt),
// serves their index at /idx/bench.json, prints "PORT <n>" and serves until stdin closes. A line
// "drip <n>" on stdin serves the middle object at n bytes per second from then on, "clear" ends
// that; each is answered with a line "ok".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "download/part_file.h"
#include "support/loopback_mirror.h"

namespace {

struct Options {
    int count = 2000;
    int latency_ms = 20;
    int size = 0;  // every object this many bytes; 0: 1-16 KB each
    std::string out = ".";
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--count") o.count = std::atoi(argv[i + 1]);
        if (key == "--latency") o.latency_ms = std::atoi(argv[i + 1]);
        if (key == "--out") o.out = argv[i + 1];
        if (key == "--size") o.size = std::atoi(argv[i + 1]);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    orv::test::LoopbackMirror mirror;
    std::ofstream urls(o.out + "/urls.txt"), aria(o.out + "/aria2.txt"), curl(o.out + "/curl.cfg");
    std::string index = "{\"objects\": {";  // also served, for trying the "assets" command
    std::string slow_path;
    unsigned seed = 12345;
    for (int i = 0; i < o.count; ++i) {
        seed = seed * 1103515245u + 12345u;
        size_t size = o.size > 0 ? static_cast<size_t>(o.size) : 1024 + (seed >> 8) % (15 * 1024);
        std::string content(size, '\0');
        for (size_t k = 0; k < size; ++k) content[k] = static_cast<char>((seed >> 3) + k * 31 + i);
        // Objects of one size would repeat after 256: the number makes each its own (of one
        // width, or "1" followed by a generated '0' could match "10").
        std::string number = std::to_string(i);
        number.insert(0, 10 - std::min<size_t>(number.size(), 10), '0');
        content.replace(0, std::min(number.size(), size), number, 0, size);
        std::string hash = orv::download::数据SHA1(content);
        std::string path = "/assets/" + hash.substr(0, 2) + "/" + hash;
        std::string url = mirror.base() + path;
        index += (i ? ", \"" : "\"") + std::string("bench/") + std::to_string(i) +
                 "\": {\"hash\": \"" + hash + "\", \"size\": " + std::to_string(size) + "}";
        mirror.put(path, std::move(content));
        urls << url << " " << hash << "\n";
        if (i == o.count / 2) {
            slow_path = path;
            std::ofstream(o.out + "/slow.txt") << hash << "\n";
        }
        aria << url << "\n  out=" << hash << "\n";
        curl << "url = \"" << url << "\"\noutput = \"" << hash << "\"\n";
    }
    mirror.put("/idx/bench.json", index + "}}");
    urls.close();
    aria.close();
    curl.close();
    mirror.set_latency(std::chrono::milliseconds(o.latency_ms));
    std::cout << "PORT " << mirror.port() << std::endl;
    for (std::string command; std::cin >> command;) {
        if (command == "drip") {
            int rate = 0;
            std::cin >> rate;
            mirror.drip(slow_path, rate);
        } else if (command == "clear") {
            mirror.clear_faults();
        }
        std::cout << "ok" << std::endl;
    }
    return 0;
}
