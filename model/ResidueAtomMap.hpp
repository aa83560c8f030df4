// Residue number to the indices of its atoms, enumerated in the order the numbers first occurred
// (later helpers walk it in that order). Keyed by number only: atoms of several chains that share
// a number share an entry.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Molecule::Model {

class ResidueAtomMap {
public:
    struct Entry {
        int number = 0;
        std::vector<int> atoms;
    };
    using const_iterator = std::vector<Entry>::const_iterator;

    bool contains(int number) const { return slots_.count(number) != 0; }
    std::size_t count(int number) const { return slots_.count(number); }
    // Null when the number has no entry.
    const std::vector<int>* find(int number) const {
        auto it = slots_.find(number);
        return it == slots_.end() ? nullptr : &entries_[it->second].atoms;
    }
    std::vector<int>* find(int number) {
        auto it = slots_.find(number);
        return it == slots_.end() ? nullptr : &entries_[it->second].atoms;
    }
    const std::vector<int>& at(int number) const {
        auto* atoms = find(number);
        if (!atoms) throw std::out_of_range("no residue numbered " + std::to_string(number));
        return *atoms;
    }
    // The entry's atom list, made empty at the end when the number is new.
    std::vector<int>& operator[](int number) { return entries_[Slot(number)].atoms; }
    // Position of the number's entry in enumeration order, added at the end when new.
    std::size_t Slot(int number) {
        auto [it, added] = slots_.try_emplace(number, entries_.size());
        if (added) entries_.push_back(Entry{number, {}});
        return it->second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& entry(std::size_t slot) const { return entries_[slot]; }
    Entry& entry(std::size_t slot) { return entries_[slot]; }
    void clear() {
        entries_.clear();
        slots_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, std::size_t> slots_;
};

}  // namespace Molecule::Model
