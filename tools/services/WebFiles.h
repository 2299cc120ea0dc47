// The built page (scripts/web build puts it in build/web/), served beside the services so that one
// process on one port is the whole game: each file with its content type, compressed where the
// browser takes gzip (the build leaves a .gz beside each large file), and an ETag, so a browser
// asks again each time (Cache-Control: no-cache) and gets 304 while the build is the same.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "HttpServer.h"

namespace tenfold::services {

class WebFiles {
public:
    // Reads every file of the folder (not its subfolders); nullopt with a reason when the folder
    // cannot be read or holds no index.html.
    static std::optional<WebFiles> load(const std::string& folder, std::string& error);
    // "/" is index.html; any other path names a file of the folder, or is 404.
    HttpResponse serve(const HttpRequest& request) const;
    std::size_t size() const { return files_.size(); }

private:
    struct File {
        std::string contentType, body, gzipped, etag;
    };
    std::map<std::string, File> files_;
};

std::string contentTypeOf(const std::string& fileName);

}  // namespace tenfold::services
