#pragma once
// Scratch lists kept between frames, so a frame that walks a copy of a list allocates nothing once the
// copy has room for the longest list seen.
#include <algorithm>
#include <vector>

namespace pf {

// Makes `copy` equal to `list`, growing its room by doubling so a slowly growing list reallocates
// only a few times.
template <class T>
void copy_into(std::vector<T>& copy, const std::vector<T>& list) {
    if (copy.capacity() < list.size()) copy.reserve(std::max(list.size(), copy.capacity() * 2));
    copy.assign(list.begin(), list.end());
}

}  // namespace pf
