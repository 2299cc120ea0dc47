// A list of handlers called in the order they were connected. connect() gives a Connection whose
// destruction (or disconnect()) removes the handler. A handler removed while the signal is being
// raised is not called any more; one added then is called from the next raise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tenfold {

class Connection {
public:
    Connection() = default;
    Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto d = std::exchange(disconnect_, nullptr)) d();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Connection connect(Handler handler) {
        const std::uint64_t id = state_->next++;
        state_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->slots, [id](const Slot& slot) { return slot.id == id; });
        });
    }

    void emit(Args... args) const {
        const std::shared_ptr<State> state = state_;  // a handler may destroy the signal's owner
        const std::vector<Slot> snapshot = state->slots;
        for (const Slot& slot : snapshot) {
            const bool stillConnected = std::any_of(state->slots.begin(), state->slots.end(),
                                                    [&](const Slot& s) { return s.id == slot.id; });
            if (stillConnected) (*slot.handler)(args...);
        }
    }

    std::size_t size() const { return state_->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t next = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tenfold
