// Appending any number of elements to a list in the order given.
#pragma once

#include <vector>

namespace ListExtensions {

template <class T, class... U>
void AddMany(std::vector<T>& list, U&&... elements) {
    list.reserve(list.size() + sizeof...(elements));
    (list.push_back(std::forward<U>(elements)), ...);
}

}  // namespace ListExtensions
