/*
 * Loads the two authored addresses from links.json, failing on a malformed one while the content
 * is read, and copies each to its button when that button starts. Opening a page checks the
 * address again, because url and invite are public fields and OpenSite takes whatever string it is
 * given.
 */
#include "navigation/WebLinks.h"

#include "core/ContentReader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Takes the authored address and shows the button only when there is one.
void followAuthored(SceneObject& button, std::string& address, const std::string& authored) {
    address = authored;
    // The button is only switched off here, so one that was already inactive stays so even with an
    // address.
    if (address.empty()) button.setActive(false);
}

}  // namespace

WebLinks WebLinks::read(const std::string& dir) {
    const ContentFile file = ContentFile::read(dir + "/links.json");
    const ContentEntry root = file.root();
    root.onlyKeys({"website", "community"});
    WebLinks links;
    links.website = root.text("website");
    links.community = root.text("community");
    for (const auto& [key, address] : {std::pair{"website", links.website}, {"community", links.community}})
        if (!address.empty() && !IsWebAddress(address))
            root.fail(key, "needs an http or https address, or nothing");
    return links;
}

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    // Read as signed char, UTF-8 bytes from 0x80 up could be negative and fall under c <= ' '.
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

void OpenWebSite::onStarted() {
    followAuthored(object(), url, runtime().statics<WebLinks>().website);
}

void Discord::onStarted() {
    followAuthored(object(), invite, runtime().statics<WebLinks>().community);
}

void OpenWebSite::OpenSite(const std::string& address) {
    OpenInBrowser(runtime(), address);
}

void Discord::Open() {
    OpenInBrowser(runtime(), invite);
}

}  // namespace tenfold
