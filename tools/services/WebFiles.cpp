/*
 * Reads the built page into memory once and answers requests from there. load pairs each regular
 * file with its .gz neighbour, a content type and a tag made from its bytes; serve then only looks
 * names up in that map, so no request touches the disk. main calls load before the server listens
 * and installs serve as the fallback, so a rebuilt folder is seen only after the next start.
 */
#include "WebFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sha256.h"

namespace tenfold::services {
namespace {

// An empty file counts as read: copying no bytes marks the string stream as failed, not `in`. On a
// read error `out` may already hold part of the file.
bool readWhole(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// The length test comes first because the subtraction would wrap for a text shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Matching is by exact case, so "a.JS" falls through to the general binary type. Order doesn't
// matter here, as "a.json" does not end in ".js".
std::string contentTypeOf(const std::string& name) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".webmanifest", "application/manifest+json"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".css", "text/css; charset=utf-8"},
    };
    for (const auto& [extension, type] : kTypes)
        if (endsWith(name, extension)) return type;
    return "application/octet-stream";
}

std::optional<WebFiles> WebFiles::load(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    WebFiles files;
    std::error_code ec;
    // A folder that cannot be opened gives no entries and sets ec, which is checked after the
    // loop.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // Compressed copies are picked up with their originals, so asking for "/a.js.gz" by name
        // gives 404.
        if (endsWith(name, ".gz")) continue;
        File f;
        if (!readWhole(entry.path(), f.body)) {
            error = entry.path().string() + ": cannot be read";
            return std::nullopt;
        }
        const fs::path gz = entry.path().string() + ".gz";
        // A missing or unreadable .gz is no error: the field is left empty, which makes serve send
        // the plain body.
        if (fs::exists(gz) && !readWhole(gz, f.gzipped)) f.gzipped.clear();
        f.contentType = contentTypeOf(name);
        // The quotes belong to the ETag syntax. The tag depends on content alone, so a restart
        // with the same build still gives 304.
        f.etag = "\"" + sha256Hex(f.body).substr(0, 20) + "\"";
        files.files_.emplace(name, std::move(f));
    }
    if (ec) {
        error = folder + ": " + ec.message();
        return std::nullopt;
    }
    if (!files.files_.count("index.html")) {
        error = folder + ": no index.html (build the page with scripts/web build)";
        return std::nullopt;
    }
    return files;
}

HttpResponse WebFiles::serve(const HttpRequest& request) const {
    const std::string name = request.path == "/" ? "index.html" : request.path.substr(1);
    // Keys are bare file names, so "/a/b.js" is refused without a lookup.
    const auto it = name.find('/') == std::string::npos ? files_.find(name) : files_.end();
    if (it == files_.end()) return {404, "text/plain; charset=utf-8", "", {}};
    const File& f = it->second;
    // The headers are set before the tag is compared, so a 304 carries them too.
    HttpResponse r{200,
                   f.contentType,
                   "",
                   {{"Cache-Control", "no-cache"}, {"ETag", f.etag}, {"Vary", "Accept-Encoding"}}};
    if (request.header("if-none-match") == f.etag) {
        r.status = 304;
        return r;
    }
    if (!f.gzipped.empty() && request.header("accept-encoding").find("gzip") != std::string::npos) {
        r.body = f.gzipped;
        r.headers.emplace_back("Content-Encoding", "gzip");
    } else {
        r.body = f.body;
    }
    return r;
}

}  // namespace tenfold::services
