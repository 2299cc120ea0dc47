/*
 * Hands an address to the browser only after checking its scheme, the first character after it and
 * then every byte; both button classes go through the same function, so neither skips the check.
 */
#include "navigation/WebLinks.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tenfold {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up do not compare as negative
    // and count as controls.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

void OpenInBrowser(Runtime& rt, const std::string& url) {
    if (!IsWebAddress(url)) {
        rt.log().write("refused to open a page that is not a web address: " + url);
        return;
    }
    rt.app().openUrl(url);
}

void OpenWebSite::OpenSite(const std::string& address) {
    OpenInBrowser(runtime(), address);
}

void Discord::Open() {
    OpenInBrowser(runtime(), invite);
}

}  // namespace tenfold
