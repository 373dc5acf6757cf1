// The usual helper for std::visit with one lambda per alternative; with no
// catch-all branch, a new drawing operation fails to compile until every
// visitor (recorder, bounds, painter) handles it.
#pragma once

namespace quorv {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Clang before 17 does not deduce aggregate template arguments by itself.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace quorv
