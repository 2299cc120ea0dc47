// The game's process-wide components, handed to rules code as references. The game's wiring
// provides each manager once, before any frame runs; get<T>() then always finds it, so rules code
// holds a reference instead of looking up and checking for null. A component the game was built
// without (the save or the network clock of a test world) is asked for with find<T>().
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/Runtime.h"

namespace tenfold {

class GameContext {
public:
    explicit GameContext(Runtime& rt) : rt_(rt) {}

    template <class T>
    T& get() const {
        if (T* t = rt_.instance<T>()) return *t;
        throw std::logic_error(std::string("the game was wired without ") + typeid(T).name());
    }
    template <class T>
    T* find() const {
        return rt_.instance<T>();
    }
    // Registers the component as the game's T (a duplicate created later destroys itself).
    template <class T>
    void provide(T& component) {
        rt_.setInstance<T>(&component);
    }
    Runtime& runtime() const { return rt_; }

private:
    Runtime& rt_;
};

inline GameContext gameContext(Runtime& rt) {
    return GameContext(rt);
}

}  // namespace tenfold
