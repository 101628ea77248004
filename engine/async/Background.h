/*
 * Carries a callable to a pool thread and its outcome back: the worker catches the result or the
 * exception, and a closure posted to the main thread's queue hands it to the task's source.
 */
#pragma once
// Runs blocking work on the runtime's pool; the task completes on the main thread.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/core/Runtime.h"

namespace engine {

template <typename F, typename R = std::invoke_result_t<F>>
Task<R> RunInBackground(F work) {
    Runtime& runtime = Runtime::Current();
    auto source = std::make_shared<TaskCompletionSource<R>>();
    Task<R> task = source->GetTask();
    MainThreadQueue& queue = runtime.Queue();
    // Counted before the submit, so a fast worker cannot reach EndWork first. EndWork in turn
    // follows Post, so the work stays counted until its completion is queued.
    queue.BeginWork();
    runtime.Pool().Submit([source, work = std::move(work), &queue]() mutable {
        std::exception_ptr error;
        if constexpr (std::is_void_v<R>) {
            try { work(); } catch (...) { error = std::current_exception(); }
            queue.Post([source, error] { error ? source->SetException(error) : source->SetResult(); });
        } else {
            // The optional spares R a default constructor. It stays empty when work throws, and
            // the posted closure reads it only when there is no error.
            std::optional<R> value;
            try { value.emplace(work()); } catch (...) { error = std::current_exception(); }
            queue.Post([source, error, value = std::move(value)]() mutable {
                error ? source->SetException(error) : source->SetResult(std::move(*value));
            });
        }
        queue.EndWork();
    });
    return task;
}

}  // namespace engine
