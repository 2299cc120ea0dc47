// Buttons that open a web page in the system browser. Only an authored http or https address is
// handed over; anything else is refused and logged.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tenfold {

// Whether `url` may go to the browser: http:// or https:// with a host, no blanks or controls.
bool IsWebAddress(std::string_view url);
// Hands an address to the application's browser, or logs the refusal.
void OpenInBrowser(Runtime& rt, const std::string& url);

class OpenWebSite : public Component {
public:
    std::string url;  // authored
    void OpenSite(const std::string& address);
    void Open() { OpenSite(url); }
};

class Discord : public Component {
public:
    std::string invite;  // the community chat's invite link, authored
    void Open();
};

}  // namespace tenfold
