#pragma once
// Task<T>: an asynchronous operation whose continuations resume on the main thread.
// A coroutine returning Task<T> starts at once and runs until its first suspension.
// A faulted task counts as completed and carries its error; awaiting it rethrows.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class TaskNotCompleted : public std::logic_error {
public:
    TaskNotCompleted() : std::logic_error("The task has not completed yet") {}
};

namespace detail {

/// Runs fn on the main thread: through the runtime's queue when there is one.
void PostContinuation(std::function<void()> fn);
/// Task frames that are suspended register here so a shutting-down runtime can free them.
void RegisterTaskFrame(std::coroutine_handle<> frame);
void UnregisterTaskFrame(std::coroutine_handle<> frame);
void LogUnobservedFault(const std::exception_ptr& error);

struct TaskStateBase {
    bool Completed = false;
    bool Observed = false;  // someone awaits or polls it, so a fault is not "unobserved"
    std::exception_ptr Error;
    std::vector<std::coroutine_handle<>> Continuations;

    void Finish() {
        Completed = true;
        auto continuations = std::move(Continuations);
        Continuations.clear();
        if (Error && !Observed && continuations.empty()) LogUnobservedFault(Error);
        for (auto h : continuations) PostContinuation([h]() mutable { h.resume(); });
    }
    void Fail(std::exception_ptr error) {
        Error = std::move(error);
        Finish();
    }
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> Value;
};

template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace detail

template <typename T = void>
class Task;

namespace detail {

/// Promise of a task coroutine; Promise is the derived promise type (for its frame handle).
template <typename T, typename Promise>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();

    TaskPromiseBase() { RegisterTaskFrame(Frame()); }
    ~TaskPromiseBase() { UnregisterTaskFrame(Frame()); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { State->Fail(std::current_exception()); }

private:
    std::coroutine_handle<> Frame() { return std::coroutine_handle<Promise>::from_promise(static_cast<Promise&>(*this)); }
};

/// What Task<T> and Task<void> share: the state and its queries, and the awaiter half.
template <typename T>
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool Valid() const { return static_cast<bool>(_state); }
    bool IsCompleted() const { return _state && _state->Completed; }
    bool IsFaulted() const { return IsCompleted() && _state->Error; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_state->Error; }
    std::exception_ptr Error() const { return _state ? _state->Error : nullptr; }
    /// Marks the task as looked after, so its fault is not logged as unobserved.
    void Observe() const { if (_state) _state->Observed = true; }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const {
        _state->Observed = true;
        _state->Continuations.push_back(h);
    }

    const std::shared_ptr<TaskState<T>>& State() const { return _state; }

protected:
    /// Throws TaskNotCompleted while running, and the task's error once faulted.
    void CheckResult() const {
        if (!IsCompleted()) throw TaskNotCompleted();
        _state->Observed = true;
        if (_state->Error) std::rethrow_exception(_state->Error);
    }
    static std::shared_ptr<TaskState<T>> Faulted(std::exception_ptr error) {
        auto s = std::make_shared<TaskState<T>>();
        s->Error = std::move(error);
        s->Completed = true;
        s->Observed = true;
        return s;
    }

    std::shared_ptr<TaskState<T>> _state;
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task : public detail::TaskHandle<T> {
public:
    struct promise_type : detail::TaskPromiseBase<T, promise_type> {
        Task get_return_object() { return Task(this->State); }
        template <typename U>
        void return_value(U&& value) {
            this->State->Value.emplace(std::forward<U>(value));
            this->State->Finish();
        }
    };

    using detail::TaskHandle<T>::TaskHandle;

    static Task FromResult(T value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Value.emplace(std::move(value));
        s->Completed = true;
        return Task(s);
    }
    static Task FromException(std::exception_ptr error) { return Task(Task::Faulted(std::move(error))); }

    /// The value; rethrows the task's error; throws TaskNotCompleted if it is still running.
    T& Result() const {
        this->CheckResult();
        return *this->_state->Value;
    }
    T await_resume() const { return Result(); }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void, promise_type> {
        Task get_return_object() { return Task(this->State); }
        void return_void() { this->State->Finish(); }
    };

    using detail::TaskHandle<void>::TaskHandle;

    static Task Completed() {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->Completed = true;
        return Task(s);
    }
    static Task FromException(std::exception_ptr error) { return Task(Faulted(std::move(error))); }

    void Result() const { CheckResult(); }
    void await_resume() const { Result(); }
};

/// A task completed by hand, on the main thread.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->Completed; }

    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    bool SetResult(U value) {
        if (_state->Completed) return false;
        _state->Value.emplace(std::move(value));
        _state->Finish();
        return true;
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    bool SetResult() {
        if (_state->Completed) return false;
        _state->Finish();
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (_state->Completed) return false;
        _state->Fail(std::move(error));
        return true;
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

/// Frees every task frame still suspended; the runtime calls it when it shuts down.
void DestroySuspendedTasks();
size_t SuspendedTaskCount();

}  // namespace engine
