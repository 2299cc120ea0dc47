// The built page served beside the services: each file with its content type and an ETag, gzip to a
// browser that takes it, 304 for a file the browser has, 404 for names outside the folder, and the
// services' own routes unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HttpProbe.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using testsupport::HttpProbe;
using testsupport::ServicesProcess;

// A page folder that lives as long as the object: the constructor creates and fills it, the
// destructor deletes it with its contents. The process id in the name keeps test processes running
// at the same time out of each other's folder. Declare it before the ServicesProcess that serves
// it, so that the folder is removed only after that object is destroyed.
struct PageFolder {
    std::filesystem::path dir;
    PageFolder() {
        dir = std::filesystem::temp_directory_path() / ("tenfold-web-page-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        write("index.html", "<!doctype html><title>Tenfold</title>");
        // The length is given because the literal starts with a zero byte: built from the pointer
        // alone the string would be empty. The test counts on these 8 bytes.
        write("tenfold.wasm", std::string("\0asm\1\0\0\0", 8));
        // Plain text, not a real archive, so the test can tell by the body that this file was sent
        // as it is stored.
        write("tenfold.wasm.gz", "pretend-gzip");
        write("sw.js", "self.addEventListener('fetch', () => {});");
    }
    ~PageFolder() { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& body) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a service starts.
        std::ofstream(dir / name, std::ios::binary) << body;
    }
};

// Finds a header's value by exact, case-sensitive name. The leading line break ties the match to
// the start of a line. A missing header gives an empty string, the same as an empty value.
std::string headerOf(const std::string& head, const std::string& name) {
    const auto at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // The 4 covers the line break before the name and the colon and space after it: for ETag found
    // at 15 the value starts at 15 + 4 + 4 = 23.
    const auto start = at + name.size() + 4;
    return head.substr(start, head.find("\r\n", start) - start);
}

HttpProbe::Reply fetch(int port, const std::string& path, const std::string& headers = "") {
    HttpProbe probe(port);
    probe.send(HttpProbe::get(path, headers));
    return probe.read();
}

TEST(WebPage, FilesComeWithTheirTypesCompressionAndRevalidation) {
    PageFolder page;
    ServicesProcess services({"--web", page.dir.string()});
    ASSERT_TRUE(services.started());
    const int port = services.port();

    const auto index = fetch(port, "/");
    ASSERT_EQ(index.status, 200);
    EXPECT_EQ(index.body, "<!doctype html><title>Tenfold</title>");
    EXPECT_EQ(headerOf(index.head, "Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(headerOf(index.head, "Cache-Control"), "no-cache");

    const auto plain = fetch(port, "/tenfold.wasm");
    EXPECT_EQ(headerOf(plain.head, "Content-Type"), "application/wasm");
    EXPECT_EQ(plain.body.size(), 8u) << "a browser that takes no gzip gets the file as it is";
    EXPECT_EQ(headerOf(plain.head, "Content-Encoding"), "");
    const auto packed = fetch(port, "/tenfold.wasm", "Accept-Encoding: gzip, deflate\r\n");
    EXPECT_EQ(packed.body, "pretend-gzip");
    EXPECT_EQ(headerOf(packed.head, "Content-Encoding"), "gzip");
    EXPECT_EQ(headerOf(fetch(port, "/sw.js").head, "Content-Type"), "text/javascript; charset=utf-8");

    // The tag goes back exactly as it came. Without one the request below would ask nothing, hence
    // the ASSERT.
    const std::string etag = headerOf(plain.head, "ETag");
    ASSERT_FALSE(etag.empty());
    const auto again = fetch(port, "/tenfold.wasm", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    // Climbs out of the folder, plain and percent-encoded (%2e%2e is \"..\"), a file that does not
    // exist and a subfolder that does not either.
    for (const char* outside :
         {"/../CMakeLists.txt", "/tenfold.wasm.gz/..", "/missing.js", "/sub/index.html", "/%2e%2e/x"})
        EXPECT_EQ(fetch(port, outside).status, 404) << outside;
    // The services answer beside the page.
    EXPECT_EQ(fetch(port, "/version.php").status, 200);
    EXPECT_EQ(headerOf(fetch(port, "/version.php").head, "Cache-Control"), "no-store");
}

TEST(WebPage, AFolderWithoutAPageStopsTheStart) {
    // The folder exists but holds no index.html, so it is the missing page that is tested and not
    // a wrong path.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tenfold-web-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ServicesProcess services({"--web", dir.string()});
    EXPECT_FALSE(services.started());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
