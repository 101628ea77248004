#pragma once
// Multicast event. Subscribers run in subscription order. The subscriber list is
// replaced as a whole on (un)subscribe, so a change during a raise does not disturb it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Scoped subscription: destroying it unsubscribes; Release() keeps it for good.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(_disconnect, nullptr)) d();
    }
    void Release() { _disconnect = nullptr; }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        uint64_t id = ++_state->NextId;
        auto list = std::make_shared<List>(*_state->Handlers);
        list->push_back({id, std::move(handler)});
        _state->Handlers = std::move(list);
        std::weak_ptr<State> weak = _state;
        return Connection([weak, id] {
            if (auto s = weak.lock()) {
                auto list = std::make_shared<List>();
                for (auto& entry : *s->Handlers)
                    if (entry.first != id) list->push_back(entry);
                s->Handlers = std::move(list);
            }
        });
    }

    /// Calls each subscriber of the list as it was when the raise began. An exception
    /// from a subscriber ends the raise and propagates to the raiser.
    void Raise(Args... args) const {
        auto list = _state->Handlers;  // keeps this raise's snapshot alive
        for (auto& entry : *list) entry.second(args...);
    }

    size_t SubscriberCount() const { return _state->Handlers->size(); }
    void Clear() { _state->Handlers = std::make_shared<List>(); }

private:
    using List = std::vector<std::pair<uint64_t, Handler>>;
    struct State {
        std::shared_ptr<List> Handlers = std::make_shared<List>();
        uint64_t NextId = 0;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
