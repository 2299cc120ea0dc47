// Buttons that open a web page in the system browser. The addresses are authored in links.json
// ("website", "community"); a button whose address is left empty is not shown. Only an http or https
// address is handed over; anything else is refused and logged.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tenfold {

// Whether `url` may go to the browser: http:// or https:// with a host, no blanks or controls.
bool IsWebAddress(std::string_view url);
// Hands an address to the application's browser, or logs the refusal.
void OpenInBrowser(Runtime& rt, const std::string& url);

// The authored addresses, empty where none is authored.
struct WebLinks {
    std::string website;
    std::string community;  // the community chat's invite link
    // links.json of the content folder; an address that is neither empty nor a web address stops
    // the start naming its entry.
    static WebLinks read(const std::string& dir);
};

class OpenWebSite : public Component {
public:
    std::string url;  // the authored website
    void onStarted() override;
    void OpenSite(const std::string& address);
    void Open() { OpenSite(url); }
};

class Discord : public Component {
public:
    std::string invite;  // the authored community link
    void onStarted() override;
    void Open();
};

}  // namespace tenfold
