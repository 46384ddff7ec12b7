#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "widgets/NimboApplication.h"

// Our handlers end an action with a NimboError when a setting or a database refuses, and the general error
// report shows it. Qt does not let an exception unwind through its event delivery (its state is left
// half-updated and the event's data leaks), so every handler Qt calls into is wrapped here: the report runs
// at the edge of our own code and Qt only ever sees a normal return.

// A member function as a slot: connect(button, &QAbstractButton::clicked, this, Guarded(this, &X::okClick)).
template <typename Object, typename Class, typename Result, typename... Args>
auto Guarded(Object* object, Result (Class::*handler)(Args...))
{
    return [object, handler](Args... args) {
        ReportErrors([&] { (object->*handler)(std::forward<Args>(args)...); });
    };
}

// Any callable as a slot. The return type keeps the wrapper callable with exactly the arguments the callable
// takes, so Qt drops a signal's extra arguments as it does for the callable itself.
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](
               auto&&... args) -> std::enable_if_t<std::is_invocable_v<Handler&, decltype(args)...>> {
        ReportErrors([&] { std::invoke(handler, std::forward<decltype(args)>(args)...); });
    };
}
