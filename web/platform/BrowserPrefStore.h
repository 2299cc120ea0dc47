// The store on the browser's persistent storage (IndexedDB). The page reads every entry before the
// game starts (web/shell/store.js); each commit goes to the browser as one readwrite transaction with
// strict durability, so after a closed tab, a killed browser or a reload a commit is there whole or
// not at all. A transaction the browser refuses keeps its changes and they go with the next one.
#pragma once

#include <memory>
#include <string>

#include "platform/PrefStore.h"

namespace tenfold {

class BrowserPrefStore : public PrefStore {
public:
    // The entries the page read at start-up; entries that are not of the store's three kinds are
    // left out (and logged by the page), so a damaged entry reads as missing.
    static std::unique_ptr<BrowserPrefStore> open(std::string& error);
    // How many entries were left out as damaged.
    int damagedEntries() const { return damaged_; }

protected:
    bool persist(const PrefChanges& changes) override;
    StoreFault persistFault() const override { return {StoreProblem::Io, fault_}; }

private:
    int damaged_ = 0;
    std::string fault_;
};

}  // namespace tenfold
