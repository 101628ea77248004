#pragma once
// Routine: a coroutine that runs across frames, owned by one component.
// Inside one: co_await WaitFrame{}, WaitSeconds{s}, WaitUntil{pred}, or a Task.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/Task.h"

namespace engine {

struct WaitFrame {};
struct WaitSeconds {
    double Seconds;
};
struct WaitUntil {
    std::function<bool()> Predicate;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Frame, Seconds, Until };
        WaitKind Kind = WaitKind::None;
        double Seconds = 0;        // for Seconds: how long, counted from WaitStart
        double WaitStart = 0;      // scaled time when the wait began
        int64_t WaitFrameIndex = 0;  // frame in which the wait began
        std::function<bool()> Until;
        std::exception_ptr Error;
        bool Done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            Done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        template <typename T>
        struct TaskAwaiter {
            Task<T> Awaited;
            bool await_ready() const noexcept { return Awaited.IsCompleted(); }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            decltype(auto) await_resume() const {
                if constexpr (std::is_void_v<T>) Awaited.Result();
                else return T(Awaited.Result());
            }
        };

        Suspend await_transform(WaitFrame);
        Suspend await_transform(WaitSeconds wait);
        Suspend await_transform(WaitUntil wait);
        template <typename T>
        TaskAwaiter<T> await_transform(Task<T> task) {
            task.Observe();
            if (!task.IsCompleted()) {
                BeginWait(WaitKind::Until);
                Until = [task] { return task.IsCompleted(); };
            }
            return TaskAwaiter<T>{std::move(task)};
        }

        /// True when the wait is over at this phase of the current frame.
        bool Ready(double now, int64_t frame);

    private:
        void BeginWait(WaitKind kind);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Hands the frame to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    Handle _handle;
};

/// Names one started routine; stopping a finished or null handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t _id = 0;
};

}  // namespace engine
