// One residue's atom-name to position map, kept in insertion order (a handful of atoms, so a
// flat list is faster than a tree or a hash and enumerates in the order the atoms were read).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace Molecule::Model {

class ResidueDictionary {
public:
    using value_type = std::pair<std::string, engine::Vector3>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = std::vector<value_type>::iterator;

    // Adds the name unless it is already there (the first position of a name wins).
    bool Add(std::string_view name, const engine::Vector3& position) {
        if (find(name) != end()) return false;
        entries_.emplace_back(std::string(name), position);
        return true;
    }

    const_iterator find(std::string_view name) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == name) return it;
        return entries_.end();
    }
    iterator find(std::string_view name) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == name) return it;
        return entries_.end();
    }
    bool contains(std::string_view name) const { return find(name) != end(); }
    std::size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    const engine::Vector3& at(std::string_view name) const {
        auto it = find(name);
        if (it == end()) throw std::out_of_range("residue has no atom named " + std::string(name));
        return it->second;
    }
    // Inserts a zero position for a missing name, like a map.
    engine::Vector3& operator[](std::string_view name) {
        auto it = find(name);
        if (it != end()) return it->second;
        return entries_.emplace_back(std::string(name), engine::Vector3(0.0f)).second;
    }
    void reserve(std::size_t n) { entries_.reserve(n); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

private:
    std::vector<value_type> entries_;
};

}  // namespace Molecule::Model
